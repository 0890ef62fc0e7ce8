// bmp_fixture_dump <dir>: writes every reader fixture to <dir>/<name>.bmp, as seeds for a
// fuzzer's corpus.
#include <exception>
#include <filesystem>
#include <iostream>

#include "bmpfile/Bmp24.h"
#include "support/BmpFixtures.h"

// Exits with 2 for a wrong argument count, 1 when building or writing a fixture throws, and 0
// otherwise. Fixtures written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bmp_fixture_dump <dir>\n";
        return 2;
    }
    try {
        const std::filesystem::path dir(argv[1]);
        // Missing parent directories are made too, and an existing directory is accepted.
        std::filesystem::create_directories(dir);
        for (const auto& fixture : floater::testing::AllBmpFixtures()) {
            floater::bmpfile::WriteFile(dir / (fixture.name + ".bmp"), fixture.file);
        }
    } catch (const std::exception& error) {
        std::cerr << "bmp_fixture_dump: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
