// floater_snapshot [--desktop] <program> <frames-folder> <seconds> <out.png>
// Prints the PNG's path. Used by run.sh where there is no display to show the program on.
#include <exception>
#include <iostream>

#include "Arguments.h"
#include "Snapshot.h"

int main(int argc, char** argv) {
    const auto args = floater::snapshot::parseArguments(argc, argv);
    if (!args) return 2;
    try {
        return floater::snapshot::takeSnapshot(*args);
    } catch (const std::exception& e) {
        std::cerr << "floater_snapshot: " << e.what() << "\n";
        return 1;
    }
}
