// A print job's pages reach paper through the Java library's print service: printed to a file, the
// PostScript is rasterised by Ghostscript and the page shows the text and the lines drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "FontTestSupport.h"
#include "PrintingCanvas/CPrintingCanvas.h"
#include "PrintingCanvas/PrintService.h"
#include "cfont/CFont.h"
#include "vrnprnt/PrintJob.h"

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
    in.get();
    rgb.resize(static_cast<size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<size_t>(in.gcount()) == rgb.size();
}

class PrintToFile : public FontTest {};

TEST_F(PrintToFile, APrintedPageShowsItsTextAndLines)
{
    char dir[] = "/tmp/vornprintXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string ps = std::string(dir) + "/page.ps";
    const std::string ppm = std::string(dir) + "/page.ppm";

    const uint32_t job = StartPrintJob(ps.c_str(), true, 0, 0);
    CSurface* surface = nullptr;
    ASSERT_TRUE(GetSurfaceAndOffsets(job, &surface, nullptr, nullptr, nullptr));
    auto* canvas = new CPrintingCanvas(surface, job);
    CFont* font = CFont::Create("Arial", 24, true, false, false, false, 0, 0, true);
    ASSERT_NE(font, nullptr);
    canvas->SelectFont(font);
    font->DecRef();
    canvas->SetTextColor(0);
    Rect box{100, 100, 500, 160};
    canvas->DrawText("PRINTED", -1, box, 0);
    const CanvasPen thick{0, 3, 0, 0x0000FF};
    canvas->SetLineAttributes(&thick);
    canvas->MoveTo(100, 300);
    canvas->LineTo(600, 300);
    canvas->LineTo(600, 500);
    canvas->Reset();
    delete canvas;

    RegisterPrintService();
    ASSERT_EQ(EndPrintJob(job), 0u);
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r96 -sOutputFile=" + ppm + " " + ps;
    ASSERT_EQ(std::system(command.c_str()), 0) << "Ghostscript could not rasterise " << ps;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(ReadPpm(ppm, width, height, rgb));

    // The page's imageable area starts at its margin; the form's pixels are the page's at 96 dpi.
    auto pixel = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; };
    auto count = [&](int left, int top, int right, int bottom, auto test) {
        int n = 0;
        for (int y = std::max(0, top); y < std::min(height, bottom); ++y)
            for (int x = std::max(0, left); x < std::min(width, right); ++x)
                n += test(pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto red = [](const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; };
    auto dark = [](const unsigned char* p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; };
    // Where the red line lies on the page tells the margin.
    int lineRow = -1;
    for (int y = 0; y < height && lineRow < 0; ++y)
        if (count(0, y, width, y + 1, red) > 300)
            lineRow = y;
    ASSERT_GE(lineRow, 300) << "no horizontal red line on the page";
    const int margin = lineRow - 300;
    EXPECT_GT(count(margin + 590, margin + 320, margin + 610, margin + 490, red), 150) << "the vertical line";
    // The text in black within its box, nothing dark elsewhere above the line.
    EXPECT_GT(count(margin + 100, margin + 100, margin + 500, margin + 160, dark), 300) << "the text";
    EXPECT_EQ(count(margin + 520, margin, width, margin + 280, dark), 0);
    if (!HasFailure()) {
        std::remove(ps.c_str());
        std::remove(ppm.c_str());
        rmdir(dir);
    } else {
        std::printf("page kept at %s\n", ppm.c_str());
    }
}

} // namespace
