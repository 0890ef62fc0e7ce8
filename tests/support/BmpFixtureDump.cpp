// bmp_fixture_dump <dir>: writes every reader fixture to <dir>/<name>.bmp, as seeds for a
// fuzzer's corpus.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "support/BmpFixtures.h"

namespace {

void writeFile(const std::filesystem::path& path, const floater::testing::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bmp_fixture_dump <dir>\n";
        return 2;
    }
    try {
        const std::filesystem::path dir(argv[1]);
        std::filesystem::create_directories(dir);
        for (const auto& fixture : floater::testing::AllBmpFixtures()) {
            writeFile(dir / (fixture.name + ".bmp"), fixture.file);
        }
    } catch (const std::exception& error) {
        std::cerr << "bmp_fixture_dump: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
