// Writes the picture fuzz target's seeds, one picture of every kind the client decodes, each after the
// byte that asks for kind 0: seed_writer <directory>.
#include <FreeImage.h>

#include <cstdio>
#include <string>

#include "TestImages.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"bmp", EncodeImage(FIF_BMP, 8, 8, Quarters)},
        {"bmp-rle", EncodeRleBmp(8, 8, Quarters)},
        {"bmp-core", MakeTwoColourBmp(8, 8, 0, 0xFFFFFF, 12)},
        {"bmp-v5", MakeTwoColourBmp(8, 8, 0, 0xFFFFFF, 124)},
        {"bmp-rle4-16bit", MakeRunLengthBmpAtSixteenBits()},
        {"jpeg", EncodeImage(FIF_JPEG, 8, 8, Quarters)},
        {"png", EncodeImage(FIF_PNG, 8, 8, Quarters)},
        {"gif", EncodeImage(FIF_GIF, 8, 8, Quarters)},
        {"tiff", EncodeImage(FIF_TIFF, 8, 8, Quarters)},
        {"jp2", EncodeImage(FIF_JP2, 32, 32, Quarters)},
        {"icon", MakeIconFile(1, 8, 8, 0xFF0000)},
        {"cursor", MakeIconFile(2, 8, 8, 0x00FF00)},
        {"svg", MakeSvg(20, 10)},
    };
    for (const auto& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out)
            return 1;
        std::fputc(0, out);
        std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), out);
        std::fclose(out);
    }
    return 0;
}
