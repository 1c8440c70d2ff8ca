#pragma once
// Doubles for the picture tests without Java: an application on the test's thread whose Java object
// records the images it is asked to load (and what kind of file each was), a drawing kit that records
// what it draws, and a runtime with its picture cache over a temporary file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "applic/InternalEvents.h"
#include "drawkit/PGDraw.h"
#include "guiObjects/CCanvas.h"
#include "TestImages.h"
#include "vomos/XHeap.h"

struct LoadedImage {
    std::string loader;   // "image", "brush" or "transparent"
    int32_t type;         // GetPictureType of the bytes loaded
    int32_t color;        // the transparent colour, for "transparent"
    int32_t id;
    Bytes bytes;
};

struct DrawnImage {
    std::string how;      // "image" or "tile"
    Rect r;
    int32_t image;
    int32_t mode;         // drawImage's mode
    int32_t x;
    int32_t y;
};

class PictureKit : public Java::PGDraw {
public:
    void drawImage(Java::Graphics*, const Rect& r, int32_t image, int32_t mode, int32_t x, int32_t y) override
    {
        drawn.push_back({"image", r, image, mode, x, y});
    }
    void drawImageTile(Java::Graphics*, const Rect& r, int32_t image, int32_t x, int32_t y) override
    {
        drawn.push_back({"tile", r, image, 0, x, y});
    }
    int32_t mgetPixelColor(int32_t image, int32_t x, int32_t y) override
    {
        pixelAsked.push_back({image, x, y});
        return 0x123456;
    }
    void* mcreateByteBufferFromRegion(const Rect& r, uint32_t& size) override;
    void pdrawFloodFill(Java::Graphics*, int32_t x, int32_t y, int32_t kind, int32_t color, const Rect& clip,
                        const Java::Point& offset) override
    {
        fills.push_back({x, y, kind, color, clip, offset});
    }

    struct Fill {
        int32_t x, y, kind, color;
        Rect clip;
        Java::Point offset;
    };
    std::vector<DrawnImage> drawn;
    std::vector<std::vector<int32_t>> pixelAsked;
    std::vector<Fill> fills;
    Bytes screenBytes;  // what a capture of the screen answers; empty: none
};

class ImageJavaApp : public Java::PGApplication {
public:
    ImageJavaApp() : Java::PGApplication(nullptr) {}
    int32_t loadImage(const void* bytes, int32_t length) override { return record("image", bytes, length, -1); }
    int32_t loadBrush(const void* bytes, int32_t length) override { return record("brush", bytes, length, -1); }
    int32_t loadImageWithTransparentColor(const void* bytes, int32_t length, int32_t, int32_t color, bool) override
    {
        return record("transparent", bytes, length, color);
    }
    Java::PGDraw* getDrawKit() override { return &kit; }
    // The queue that would deliver a posted window message frees its record; this one drops it.
    void postInternalEvent(uint32_t id, uint32_t, int64_t data1, int64_t) override
    {
        if (id == IE_WINDOW_MESSAGE)
            vosPrivateHeap().free(reinterpret_cast<void*>(static_cast<uintptr_t>(data1)));
    }

    std::vector<LoadedImage> loaded;
    PictureKit kit;
    bool refuse = false;  // the loaders give no image

private:
    int32_t record(const char* loader, const void* bytes, int32_t length, int32_t color);
};

// A canvas on the recording kit with a stand-in graphics object it never hands to Java.
class KitCanvas : public CCanvas {
public:
    KitCanvas(Java::PGDraw* kit, Java::Graphics* graphics)
    {
        m_pPGDraw = kit;
        m_pGraphics = graphics;
    }
    void SetPatternDrawing(bool on) { m_patternDrawing = on; }
};

// The application on the test's thread with its recording Java object, and the runtime with its cache.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Thread* thread = nullptr;
    CApplication* app = nullptr;
    ImageJavaApp* javaApp = nullptr;
    Java::Graphics2D graphics;
};
