#pragma once
// The skin tests' fixture: the pictures' test application (no Java) with the stream's picture builder,
// PNG pictures of a chosen size, and a canvas that records what a skin draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "SkinBlocks.h"
#include "guiObjects/CCanvas.h"

class CInUsePic;

// A PNG of the size (one picture per size: the cache shares equal bytes).
const SkinBytes& PngOfSize(int width, int height);

struct CanvasCall {
    std::string what;  // "image", "tile", "fill", "line", "edge"
    Rect r;
    bool stretch;
    uint32_t value;    // colour or edge; the picture's width * 1000 + height for pictures
};

class RecordingCanvas : public CCanvas {
public:
    int32_t DrawImage(CCanvas*, CInUsePic* picture, const Rect& r, int32_t, int32_t, bool stretch, uint32_t,
                      uint32_t) override;
    int32_t DrawImageTile(CCanvas*, CInUsePic* picture, const Rect& r, int32_t, int32_t) override;
    void FillRect(const Rect& r, uint32_t color) override { calls.push_back({"fill", r, false, color}); }
    void DrawSolidBorder(const Rect& r, uint32_t color) override { calls.push_back({"line", r, false, color}); }
    void DrawBorder(const Rect& r, uint32_t edge, uint32_t) override { calls.push_back({"edge", r, false, edge}); }
    std::vector<CanvasCall> calls;
};

class SkinTest : public PictureTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A picture of the size with one reference for the test.
    CInUsePic* Picture(int width, int height);
};

bool operator==(const Rect& a, const Rect& b);
std::ostream& operator<<(std::ostream& out, const Rect& r);
