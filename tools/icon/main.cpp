// Draws floater.exe's icon: the demo figure's first frame at the sizes Windows shows (16 and
// 32 px in lists and title bars, 48 px in Explorer's icon views, 256 px in its largest),
// written as one .ico file into the path named on the command line.
#include <array>
#include <exception>
#include <iostream>
#include <vector>

#include "Ghost.h"
#include "IcoFile.h"
#include "IconPicture.h"
#include "bmpfile/Bmp24.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: floater_icon OUTPUT.ico\n";
        return 2;
    }
    try {
        const floater::demo::Canvas frame = floater::demo::DrawGhost(0);
        std::vector<floater::icon::IconPicture> pictures;
        for (const int size : std::array{16, 32, 48, 256}) {
            pictures.push_back(floater::icon::ScaleFigure(frame, size));
        }
        floater::bmpfile::WriteFile(argv[1], floater::icon::EncodeIco(pictures));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "floater_icon: " << e.what() << '\n';
        return 1;
    }
}
