#pragma once
// The window image (eight border pictures, a centre picture and a centre colour that frame a rectangle
// and fill it) and the button image set (one picture per state). Both hold one reference to each of their
// pictures.
#include <cstddef>
#include <cstdint>

#include "general/Rect.h"
#include "general/ResultCodes.h"

class CCanvas;
class CInUsePic;
class CSkinStream;

// A colour that is not set.
constexpr uint32_t kSkinNoColor = 0x80000000u;

// Picture kinds the readers ask for: as the bytes show, a plain bitmap, a tiled pattern.
constexpr int32_t kSkinPictureAsIs = 0;
constexpr int32_t kSkinPicturePlain = 99;
constexpr int32_t kSkinPictureTiled = 100;

// Width and height of a picture, 0 without one.
int32_t SkinPictureWidth(const CInUsePic* picture);
int32_t SkinPictureHeight(const CInUsePic* picture);

class CSkinWindowImage {
public:
    CSkinWindowImage() = default;
    virtual ~CSkinWindowImage();
    CSkinWindowImage(const CSkinWindowImage&) = delete;
    CSkinWindowImage& operator=(const CSkinWindowImage&) = delete;
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // The window image record with the picture kind of its border pictures.
    VRESULT Read(CSkinStream& stream, int32_t kind);

    // Frames the rectangle. With fillCentre the centre gets its picture or colour and r stays; without,
    // the centre is left alone and r becomes the inner rectangle.
    void Paint(CCanvas* canvas, Rect& r, bool fillCentre) const;

    // No border picture and no centre picture (the colour does not count).
    bool IsEmpty() const;
    int32_t GetTopHeight() const;
    int32_t GetBottomHeight() const;
    int32_t GetLeftWidth() const;
    int32_t GetRightWidth() const;
    bool HasCentreColor() const { return m_centreColor != kSkinNoColor; }
    // The centre picture when it is tiled, else none.
    CInUsePic* GetTiledCentre() const;
    // Takes over the caller's reference; an old picture is released.
    void SetCentre(CInUsePic* picture);
    void SetCentreColor(uint32_t color) { m_centreColor = color; }
    // Releases every picture and forgets the colour.
    void Clear();

    // In the order of the wire record.
    CInUsePic* m_bottomLeft = nullptr;
    CInUsePic* m_bottomRight = nullptr;
    CInUsePic* m_bottom = nullptr;
    CInUsePic* m_left = nullptr;
    CInUsePic* m_right = nullptr;
    CInUsePic* m_topLeft = nullptr;
    CInUsePic* m_topRight = nullptr;
    CInUsePic* m_top = nullptr;
    CInUsePic* m_centre = nullptr;
    CInUsePic* m_scaledCopy = nullptr;
    uint32_t m_centreColor = kSkinNoColor;

    // The eight border pictures in record order.
    CInUsePic** BorderPicture(int index);
    CInUsePic* const* BorderPicture(int index) const;
};

class CSkinButtonSimple {
public:
    CSkinButtonSimple() = default;
    virtual ~CSkinButtonSimple();
    CSkinButtonSimple(const CSkinButtonSimple&) = delete;
    CSkinButtonSimple& operator=(const CSkinButtonSimple&) = delete;
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    VRESULT Read(CSkinStream& stream);
    // Disabled when not enabled; pressed, then hot, then normal when pressed; hot, then normal when hot;
    // else normal. None when the set has no picture for it.
    CInUsePic* SelectImage(bool enabled, bool pressed, bool hot) const;
    bool IsEmpty() const { return !m_disabled && !m_pressed && !m_hot && !m_normal; }

    CInUsePic* m_disabled = nullptr;
    CInUsePic* m_pressed = nullptr;
    CInUsePic* m_hot = nullptr;  // the mouse is over it
    CInUsePic* m_normal = nullptr;
};
