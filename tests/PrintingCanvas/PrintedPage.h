#pragma once
// A page printed to a PostScript file, rasterised by Ghostscript at the form resolution and read back, with
// the margin of its imageable area found by a red line the test drew from (100, 300) to (600, 300).
#include <cstddef>
#include <string>
#include <vector>

class PrintedPage {
public:
    // Rasterises the file into ppm next to it; false with the reason when that fails.
    bool Read(const std::string& ps, const std::string& ppm, std::string& why);
    // The pixels of the form's rectangle (page pixels less the margin) that pass the test.
    template <typename Test>
    int Count(int left, int top, int right, int bottom, Test test) const
    {
        const int shift = m_margin < 0 ? 0 : m_margin;
        int n = 0;
        for (int y = top + shift < 0 ? 0 : top + shift; y < bottom + shift && y < m_height; ++y)
            for (int x = left + shift < 0 ? 0 : left + shift; x < right + shift && x < m_width; ++x)
                n += test(&m_rgb[(static_cast<std::size_t>(y) * m_width + x) * 3]) ? 1 : 0;
        return n;
    }
    int Width() const { return m_width; }

    static bool Red(const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }
    static bool Green(const unsigned char* p) { return p[0] < 90 && p[1] > 150 && p[2] < 90; }
    static bool Blue(const unsigned char* p) { return p[0] < 90 && p[1] < 90 && p[2] > 180; }
    static bool Dark(const unsigned char* p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; }
    static bool White(const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_margin = -1;
    std::vector<unsigned char> m_rgb;
};
