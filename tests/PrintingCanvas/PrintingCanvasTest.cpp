// The printing canvas on a print job's surface: pen and brush keep one saved level, paints become the
// surface's lines, frames and text chunks, and what paper cannot do is refused.
#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "PrintingCanvas/CPrintingCanvas.h"
#include "cfont/CFont.h"
#include "general/SystemValues.h"
#include "vrnprnt/PrintJob.h"

namespace {

class PrintingCanvas : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        m_job = StartPrintJob("out.pdf", true, 30, 40);
        ASSERT_TRUE(GetSurfaceAndOffsets(m_job, &m_surface, &m_x, &m_y, nullptr));
    }
    void TearDown() override
    {
        AbortPrintJob(m_job);
        FontTest::TearDown();
    }
    std::vector<PrintOperation>& Ops() { return static_cast<CPrintSurface*>(m_surface)->page(); }
    // The operations of a kind, in order.
    std::vector<PrintOperation> Of(PrintOperation::Kind kind)
    {
        std::vector<PrintOperation> out;
        for (const PrintOperation& op : Ops())
            if (op.kind == kind)
                out.push_back(op);
        return out;
    }
    uint32_t m_job = 0;
    CSurface* m_surface = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
};

TEST_F(PrintingCanvas, AJobGivesItsSurfaceAndOffsetsUntilItEnds)
{
    EXPECT_EQ(m_x, 30);
    EXPECT_EQ(m_y, 40);
    CSurface* none = nullptr;
    EXPECT_FALSE(GetSurfaceAndOffsets(m_job + 1000, &none, nullptr, nullptr, nullptr));
    EXPECT_EQ(none, nullptr);
    const uint32_t other = StartPrintJob("printer", false, 0, 0);
    EXPECT_NE(other, m_job);
    // Without a print service a job cannot print, and it is gone afterwards.
    SetPrintService(nullptr);
    EXPECT_EQ(EndPrintJob(other), 14010u);
    EXPECT_EQ(EndPrintJob(other), 14001u);
    EXPECT_FALSE(GetSurfaceAndOffsets(other, &none, nullptr, nullptr, nullptr));
}

TEST_F(PrintingCanvas, FillsAndPensKeepOneSavedLevel)
{
    CPrintingCanvas canvas(m_surface, m_job);
    canvas.SetFillStyle(2);
    EXPECT_EQ(canvas.GetBrush(), (CSurfaceBrush{0xA0A0A0, 0, 0}));
    canvas.SetFillStyle(5);
    EXPECT_EQ(canvas.GetBrush(), (CSurfaceBrush{0xA0A0A0, 1, 0}));
    EXPECT_EQ(m_surface->currentBrush(), (CSurfaceBrush{0xA0A0A0, 1, 0}));
    // Two changes and a release leave the first change's brush, not the one from before both.
    canvas.ReleaseBrush();
    EXPECT_EQ(m_surface->currentBrush(), (CSurfaceBrush{0xA0A0A0, 0, 0}));
    canvas.SetFillColorStyle(0x123456, 3);
    EXPECT_EQ(m_surface->currentBrush(), (CSurfaceBrush{0x123456, 5, 0}));

    const CanvasPen red{0, 3, 0, 0x0000FF};
    const CanvasPen blue{0, 1, 2, 0xFF0000};
    canvas.SetLineAttributes(&red);
    canvas.SetLineAttributes(&blue);
    EXPECT_EQ(m_surface->currentPen(), (CSurfacePen{0xFF0000, 2, 1}));
    canvas.ReleasePen();
    EXPECT_EQ(m_surface->currentPen(), (CSurfacePen{0x0000FF, 0, 3}));
}

TEST_F(PrintingCanvas, APaintBecomesLinesFramesAndPlacedText)
{
    CPrintingCanvas canvas(m_surface, m_job);
    CFont* font = CFont::Create("Arial", 10, true, false, false, false, 0, 0, true);
    ASSERT_NE(font, nullptr);
    canvas.SelectFont(font);
    font->DecRef();
    canvas.MoveTo(5, 6);
    canvas.LineTo(50, 6);
    canvas.LineTo(50, 60);
    Rect box{100, 100, 300, 140};
    canvas.DrawText("Total\tdue", -1, box, 0x40);
    Rect frame{0, 0, 20, 10};
    canvas.DrawBorder(frame, 0x2, 0xF);
    EXPECT_EQ(canvas.GetPixelColor(1, 1), 0);
    canvas.FloodFill(nullptr, false, 1, 1, 0, 0);

    const std::vector<PrintOperation> lines = Of(PrintOperation::Line);
    ASSERT_EQ(lines.size(), 2u + 8u);
    EXPECT_EQ(std::vector<int32_t>(lines[0].values, lines[0].values + 4), (std::vector<int32_t>{5, 6, 50, 6}));
    EXPECT_EQ(std::vector<int32_t>(lines[1].values, lines[1].values + 4), (std::vector<int32_t>{50, 6, 50, 60}));
    // The sunken frame's outer top-left in the shadow colour, its outer bottom-right in the highlight.
    const std::vector<PrintOperation> pens = Of(PrintOperation::Pen);
    ASSERT_GE(pens.size(), 8u);
    EXPECT_EQ(static_cast<uint32_t>(pens[pens.size() - 9].values[0]), ResolveColor(0x80000010));
    EXPECT_EQ(static_cast<uint32_t>(pens[pens.size() - 5].values[0]), ResolveColor(0x80000014));

    const std::vector<PrintOperation> texts = Of(PrintOperation::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Total");
    EXPECT_EQ(texts[0].values[0], 100);
    EXPECT_EQ(texts[0].values[1], 100);
    EXPECT_EQ(texts[1].text, "due");
    EXPECT_GT(texts[1].values[0], texts[0].values[2]);
    const std::vector<PrintOperation> fonts = Of(PrintOperation::Font);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].values[1], 1);  // bold
}

} // namespace
