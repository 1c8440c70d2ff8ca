/*
 * Turns a printed PostScript file into pixels that tests can count. Read has Ghostscript write a
 * PPM, loads it, then finds the red line. The margin taken from that line shifts the rectangles of
 * later Count calls.
 */
#include "PrintedPage.h"

#include <cstdlib>
#include <fstream>

namespace {

// A binary PPM read whole: width, height and RGB bytes; false when it is not one.
bool ReadPpm(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb)
{
    std::ifstream in(path, std::ios::binary);
    // Header tokens, past the comments Ghostscript writes.
    auto token = [&in]() {
        std::string word;
        while (in >> word && word[0] == '#')
            in.ignore(1 << 16, '\n');
        return word;
    };
    const std::string magic = token();
    width = std::atoi(token().c_str());
    height = std::atoi(token().c_str());
    const int maxValue = std::atoi(token().c_str());
    if (magic != "P6" || width <= 0 || height <= 0 || maxValue != 255)
        return false;
    // Exactly one whitespace byte ends the header; skipping more could swallow pixel bytes that
    // look like spaces.
    in.get();
    rgb.resize(static_cast<size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<size_t>(in.gcount()) == rgb.size();
}

} // namespace

bool PrintedPage::Read(const std::string& ps, const std::string& ppm, std::string& why)
{
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r96 -sOutputFile=" + ppm + " " + ps;
    if (std::system(command.c_str()) != 0) {
        why = "Ghostscript could not rasterise " + ps;
        return false;
    }
    if (!ReadPpm(ppm, m_width, m_height, m_rgb)) {
        why = "no page in " + ppm;
        return false;
    }
    // Count applies no shift while m_margin is negative, so y is a raw page row here.
    for (int y = 0; y < m_height && m_margin < 0; ++y)
        if (Count(0, y, m_width, y + 1, Red) > 300)
            m_margin = y;
    if (m_margin < 300) {
        why = "no horizontal red line on the page";
        return false;
    }
    // The line was drawn at y = 300, so a first red row of 340 leaves a margin of 40.
    m_margin -= 300;
    return true;
}
