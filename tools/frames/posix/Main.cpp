#include <malloc.h>

#include <string>
#include <vector>

#include "Tool.h"

int main(int argc, char** argv) {
    // Canvases, bands and decoded frames are large and short-lived, some freed by other
    // threads than made them: each goes back to the system when freed, instead of glibc
    // raising its mmap threshold and keeping them in every thread's arena.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    return floater::frames::RunTool(std::vector<std::string>(argv + 1, argv + argc));
}
