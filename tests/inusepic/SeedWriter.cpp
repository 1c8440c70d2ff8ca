// Writes the picture fuzz target's seeds, one picture of every kind the client decodes, each after the
// byte that asks for kind 0, and those of the image library's formats again as "<name>-convert" after
// the byte that asks for the conversion from that format: seed_writer <directory>.
#include <FreeImage.h>

#include <cstdio>
#include <string>

#include "TestImages.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // The conversion's formats in the target's order: BMP, PNG, JPEG, TIFF, GIF, JPEG 2000; -1 none.
    const struct {
        const char* name;
        Bytes bytes;
        int format;
    } seeds[] = {
        {"bmp", EncodeImage(FIF_BMP, 8, 8, Quarters), 0},
        {"bmp-rle", EncodeRleBmp(8, 8, Quarters), 0},
        {"bmp-core", MakeTwoColourBmp(8, 8, 0, 0xFFFFFF, 12), 0},
        {"bmp-v5", MakeTwoColourBmp(8, 8, 0, 0xFFFFFF, 124), 0},
        {"bmp-rle4-16bit", MakeRunLengthBmpAtSixteenBits(), 0},
        {"jpeg", EncodeImage(FIF_JPEG, 8, 8, Quarters), 2},
        {"png", EncodeImage(FIF_PNG, 8, 8, Quarters), 1},
        {"gif", EncodeImage(FIF_GIF, 8, 8, Quarters), 4},
        {"tiff", EncodeImage(FIF_TIFF, 8, 8, Quarters), 3},
        {"jp2", EncodeImage(FIF_JP2, 32, 32, Quarters), 5},
        {"icon", MakeIconFile(1, 8, 8, 0xFF0000), -1},
        {"cursor", MakeIconFile(2, 8, 8, 0x00FF00), -1},
        {"svg", MakeSvg(20, 10), -1},
    };
    auto write = [&argv](const std::string& name, int first, const Bytes& bytes) {
        const std::string path = std::string(argv[1]) + "/" + name;
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out)
            return false;
        std::fputc(first, out);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        return true;
    };
    for (const auto& seed : seeds) {
        if (!write(seed.name, 0, seed.bytes))
            return 1;
        if (seed.format >= 0 && !write(std::string(seed.name) + "-convert", 0x80 + seed.format, seed.bytes))
            return 1;
    }
    return 0;
}
