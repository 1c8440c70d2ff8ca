/*
 * Keeps the state of a surface that needs no device, while the drawing calls have empty bodies.
 * The clip rectangle, text angles and transform are stored as given, and drawStringRotated relies
 * on the stored angles to put them back after drawing. Images have two records: a list of the
 * indexes in use and a list of key and index pairs. newImageIndx can fill both, addImageIndx fills
 * only the first, and the two lookups change neither.
 */
#include "vomdraw/Surface.h"

// The drawing operations of the base draw nothing: a surface without a device has nowhere to draw.

void CSurface::queryValue(int32_t, int32_t* value)
{
    // A null pointer is allowed; otherwise the caller gets a defined 0 instead of whatever its
    // variable held.
    if (value)
        *value = 0;
}

void CSurface::drawText(const char*, SurfaceRect&, uint32_t) {}

void CSurface::drawString(const char* text, int32_t x, int32_t y)
{
    constexpr uint32_t kNoClip = 0x100;
    SurfaceRect r{x, y, 32767, 32767};
    drawText(text, r, kNoClip);
}

bool CSurface::DrawTextChunks(Array<CSurfaceTextChunk, 2>&, SurfaceRect&, uint32_t)
{
    return false;
}

void CSurface::defineImage(uint32_t, const uint8_t*, uint32_t, int32_t, int32_t, int32_t) {}
void CSurface::drawImage(const SurfaceRect&, uint32_t, int32_t, int32_t, int32_t) {}
void CSurface::drawTextBaseLine(int32_t, int32_t, uint32_t, const SurfaceRect*, const char*, int32_t) {}
void CSurface::drawArc(const SurfaceRect&, int32_t, int32_t, int32_t, int32_t) {}
void CSurface::drawChord(const SurfaceRect&, int32_t, int32_t, int32_t, int32_t) {}
void CSurface::drawFocusRect(const SurfaceRect&) {}
void CSurface::drawLine(int32_t, int32_t, int32_t, int32_t) {}
void CSurface::drawRectangle(const SurfaceRect&) {}
void CSurface::drawRoundRectangle(const SurfaceRect&, int32_t, int32_t) {}
void CSurface::fillRect(const SurfaceRect&, uint32_t) {}
void CSurface::TextOut(const char*, SurfaceRect&, uint32_t) {}
void CSurface::TextOutSplit(const char*, SurfaceRect&, uint32_t) {}

void CSurface::drawStringRotated(const char* text, int32_t x, int32_t y, float angle)
{
    // Both old angles are read first, because setTextRotation overwrites the members and no other
    // copy exists.
    const float textAngle = m_textAngle;
    const float charAngle = m_charAngle;
    setTextRotation(angle, angle);
    drawString(text, x, y);
    setTextRotation(textAngle, charAngle);
}

void CSurface::drawEllipse(const SurfaceRect&) {}
void CSurface::fillPolygon(const SurfacePoint*, int32_t) {}
void CSurface::floodFill(int32_t, int32_t, uint32_t, int32_t) {}
void CSurface::drawSolidBorder(const SurfaceRect&, uint32_t) {}
void CSurface::drawPie(const SurfaceRect&, int32_t, int32_t, int32_t, int32_t) {}
void CSurface::drawPolygon(const SurfacePoint*, int32_t) {}
void CSurface::drawPolyline(const SurfacePoint*, int32_t) {}
void CSurface::SetClipRect(const SurfaceRect* r)
{
    // Null leaves a value-initialised rectangle, so the previous clip does not linger.
    m_clipRect = r ? *r : SurfaceRect{};
}
void CSurface::setBackColor(uint32_t) {}
void CSurface::setBackMode(int32_t) {}
void CSurface::setTextAlign(uint32_t) {}
void CSurface::setTextColor(uint32_t) {}

void CSurface::setTextRotation(float textAngle, float charAngle)
{
    m_textAngle = textAngle;
    m_charAngle = charAngle;
}

void CSurface::setTransform(const float values[6])
{
    for (int i = 0; i < 6; ++i)
        m_transform[i] = values[i];
    m_hasTransform = true;
}

void CSurface::setPatternBrush(const uint8_t*, uint32_t, uint32_t) {}

void CSurface::addImageIndx(uint32_t index)
{
    // An index already listed is not added again, so it keeps its one position.
    if (getImageIndx(index) < 0)
        m_imageIndexes.push_back(index);
}

// Answers the 0-based position in the list, not the index itself: with 4 and 9 listed, 9 gives 1.
// An unlisted index gives -1.
int32_t CSurface::getImageIndx(uint32_t index) const
{
    for (size_t i = 0; i < m_imageIndexes.size(); ++i)
        if (m_imageIndexes[i] == index)
            return static_cast<int32_t>(i);
    return -1;
}

uint32_t CSurface::newImageIndx(uint32_t key)
{
    // Takes one more than the largest listed index: 3, 7, 5 gives 8, and an empty list gives 1.
    // Counting starts at 1 because keyedImageIndx answers 0 for "none".
    uint32_t index = 1;
    for (uint32_t known : m_imageIndexes)
        if (known >= index)
            index = known + 1;
    m_imageIndexes.push_back(index);
    // Key 0 means no key: the index is still listed, but no pair is stored and keyedImageIndx
    // cannot find it.
    if (key != 0)
        m_imageKeys.emplace_back(key, index);
    return index;
}

uint32_t CSurface::keyedImageIndx(uint32_t key) const
{
    if (key == 0)
        return 0;
    // The first pair wins when the same key was given to newImageIndx more than once.
    for (const auto& [known, index] : m_imageKeys)
        if (known == key)
            return index;
    return 0;
}
