// A print job's pages reach paper through the Java library's print service: printed to a file, the
// PostScript is rasterised by Ghostscript and the page shows the text, the lines and the pictures drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <FreeImage.h>

#include "support/AppTestSupport.h"
#include "FontTestSupport.h"
#include "PrintedPage.h"
#include "TestImages.h"
#include "applic/RunTimeState.h"
#include "applic/ThinCache.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "vomos/Directories.h"
#include "PrintingCanvas/CPrintingCanvas.h"
#include "PrintingCanvas/PrintService.h"
#include "cfont/CFont.h"
#include "vrnprnt/PrintJob.h"

namespace {

// A job printed to a PostScript file and rasterised at the form resolution. Every page drawn here has a red
// line from (100, 300) to (600, 300), which tells where the page's imageable area starts.
class PrintToFile : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        ASSERT_NE(mkdtemp(m_dir), nullptr);
        m_ps = std::string(m_dir) + "/page.ps";
        m_ppm = std::string(m_dir) + "/page.ppm";
        m_job = StartPrintJob(m_ps.c_str(), true, 0, 0);
        CSurface* surface = nullptr;
        ASSERT_TRUE(GetSurfaceAndOffsets(m_job, &surface, nullptr, nullptr, nullptr));
        m_canvas = new CPrintingCanvas(surface, m_job);
    }
    void TearDown() override
    {
        delete m_canvas;
        AbortPrintJob(m_job);
        if (!HasFailure()) {
            std::remove(m_ps.c_str());
            std::remove(m_ppm.c_str());
            rmdir(m_dir);
        } else {
            std::printf("page kept at %s\n", m_ppm.c_str());
        }
        FontTest::TearDown();
    }
    void DrawMarginLine()
    {
        const CanvasPen thick{0, 3, 0, 0x0000FF};
        m_canvas->SetLineAttributes(&thick);
        m_canvas->MoveTo(100, 300);
        m_canvas->LineTo(600, 300);
    }
    // Ends the job, prints it and reads the page back.
    void PrintPage()
    {
        m_canvas->Reset();
        delete m_canvas;
        m_canvas = nullptr;
        RegisterPrintService();
        ASSERT_EQ(EndPrintJob(m_job), 0u);
        std::string why;
        ASSERT_TRUE(m_page.Read(m_ps, m_ppm, why)) << why;
    }
    template <typename Test>
    int Count(int left, int top, int right, int bottom, Test test) const
    {
        return m_page.Count(left, top, right, bottom, test);
    }
    static constexpr auto Red = PrintedPage::Red;
    static constexpr auto Green = PrintedPage::Green;
    static constexpr auto Blue = PrintedPage::Blue;
    static constexpr auto Dark = PrintedPage::Dark;
    static constexpr auto White = PrintedPage::White;

    char m_dir[24] = "/tmp/vornprintXXXXXX";
    std::string m_ps;
    std::string m_ppm;
    uint32_t m_job = 0;
    CPrintingCanvas* m_canvas = nullptr;
    PrintedPage m_page;
};

TEST_F(PrintToFile, APrintedPageShowsItsTextAndLines)
{
    CFont* font = CFont::Create("Arial", 24, true, false, false, false, 0, 0, true);
    ASSERT_NE(font, nullptr);
    m_canvas->SelectFont(font);
    font->DecRef();
    m_canvas->SetTextColor(0);
    Rect box{100, 100, 500, 160};
    m_canvas->DrawText("PRINTED", -1, box, 0);
    DrawMarginLine();
    m_canvas->LineTo(600, 500);
    ASSERT_NO_FATAL_FAILURE(PrintPage());

    EXPECT_GT(Count(590, 320, 610, 490, Red), 150) << "the vertical line";
    // The text in black within its box, nothing dark elsewhere above the line.
    EXPECT_GT(Count(100, 100, 500, 160, Dark), 300) << "the text";
    EXPECT_EQ(Count(520, 0, m_page.Width(), 280, Dark), 0);
}

// Pictures of the session's cache reach the page with their pixels: stretched into their rectangle, or at
// their size from an offset inside it, a kind the print service cannot read converted on the way; a
// picture the cache does not hold leaves its rectangle empty.
TEST_F(PrintToFile, APrintedPageShowsThePicturesDrawnOnIt)
{
    CRunTimeTestAccess::install(nullptr, true);
    CRunTimeState* runtime = AppRunTime();
    ASSERT_EQ(runtime->GetTemporaryCacheFile().Create(vosGetTempPath()), 0u);
    ThinCacheHooks hooks;
    SetPictureCacheHooks(hooks);
    runtime->GetThinCache().SetHooks(hooks);
    runtime->GetThinCache().Configure(false, 0);
    auto cached = [](const Bytes& bytes) {
        CInUsePic* picture = nullptr;
        EXPECT_EQ(CreatePictureFromValue(&picture, bytes.data(), static_cast<uint32_t>(bytes.size()), 0, true, 0, 0),
                  VR_OK);
        return picture;
    };
    CInUsePic* blue = cached(EncodeImage(FIF_PNG, 16, 16, Plain<0x0000FF>));
    // Green on the left half, red on the right: drawn from an offset of 20, only the red shows.
    CInUsePic* halves = cached(EncodeImage(FIF_JP2, 40, 40, [](int x, int) -> uint32_t {
        return x < 20 ? 0x00FF00 : 0xFF0000;
    }));
    const Bytes greenPng = EncodeImage(FIF_PNG, 16, 16, Plain<0x00FF00>);
    CInUsePic* uncached = nullptr;
    ASSERT_EQ(CInUsePic::Make(greenPng.data(), static_cast<uint32_t>(greenPng.size()), PICTURE_ANY, &uncached), VR_OK);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(halves, nullptr);

    EXPECT_EQ(DrawPicture(blue, m_canvas, Rect{100, 100, 228, 228}, 0, 0, true, PICTURE_SRCCOPY, PICTURE_NO_COLOR, 1),
              VR_OK);
    // Drawn twice: the job keeps its bytes once.
    EXPECT_EQ(DrawPicture(blue, m_canvas, Rect{400, 100, 416, 116}, 0, 0, false, PICTURE_SRCCOPY, PICTURE_NO_COLOR, 1),
              VR_OK);
    EXPECT_EQ(DrawPicture(halves, m_canvas, Rect{100, 400, 140, 440}, 20, 0, false, PICTURE_SRCCOPY, PICTURE_NO_COLOR,
                          1),
              VR_OK);
    EXPECT_EQ(DrawPicture(uncached, m_canvas, Rect{400, 400, 500, 500}, 0, 0, true, PICTURE_SRCCOPY, PICTURE_NO_COLOR,
                          1),
              VR_OK);
    CSurface* surface = m_canvas->GetSurface();
    EXPECT_EQ(static_cast<CPrintSurface*>(surface)->images().size(), 2u);
    DrawMarginLine();
    ASSERT_NO_FATAL_FAILURE(PrintPage());

    EXPECT_GT(Count(104, 104, 224, 224, Blue), 120 * 120 * 9 / 10) << "the stretched picture";
    EXPECT_EQ(Count(80, 80, 98, 250, Blue) + Count(232, 80, 300, 250, Blue), 0) << "blue outside its rectangle";
    EXPECT_GT(Count(402, 102, 414, 114, Blue), 12 * 12 * 9 / 10) << "the picture at its size";
    EXPECT_GT(Count(102, 402, 118, 438, Red), 16 * 36 * 9 / 10) << "the right half from the offset";
    EXPECT_EQ(Count(96, 396, 160, 444, Green), 0) << "the left half lies before the offset";
    EXPECT_EQ(Count(122, 396, 160, 444, Red), 0) << "the picture is clipped to its rectangle";
    EXPECT_EQ(Count(400, 400, 500, 500, White), 100 * 100) << "a picture the cache does not hold";

    ReleasePictureRef(&blue);
    ReleasePictureRef(&halves);
    ReleasePictureRef(&uncached);
    CRunTimeTestAccess::remove();
}

} // namespace
