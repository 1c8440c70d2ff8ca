#pragma once
// Plays one of the platform's SVG drawings (picture kind 97) onto a surface, through the surface's
// operations. The drawing is an SVG document whose root carries the platform's namespace; the player reads
// the part of SVG that such drawings use:
//   <svg width height>            the drawing's size in its own units (else the view box's size)
//   <g>                           fill, stroke and font settings for its children, a "transform" (matrix,
//                                 translate, scale, rotate) and "vorn:clip" = "left top right bottom"
//   <rect> (rx, ry), <ellipse>, <circle>, <line>, <polygon>, <polyline>
//   <text>                        at x, y on its base line; with "vorn:rect" = "left top right bottom" and
//                                 "vorn:flags" the text-format flags, into that rectangle; "text-anchor"
//                                 middle or end anchors it at x; "vorn:angle" turns it (degrees)
//   <image>                       x, y, width, height and "href" (or "xlink:href") of a base64 data
//                                 address; "vorn:index" names the image so that a later <image> with
//                                 that index and no address draws it again
// Presentation attributes: fill, stroke (colours or none), stroke-width, "vorn:hatch" (a hatched brush of
// that style), font-family, font-size (points; px as 3/4 of a point), font-weight, font-style,
// text-decoration. Anything else is passed over. Bad input is refused, never trusted: the text, the
// nesting, the count of elements, points and image bytes are bounded and every value is read in full or
// the element is skipped.
#include "vomdraw/Surface.h"

#include <cstdint>
#include <string_view>

class CMetaFilePlayerSVG {
public:
    static constexpr uint32_t kMaxTextLength = 8 * 1024 * 1024;
    static constexpr uint32_t kMaxElements = 100000;
    static constexpr uint32_t kMaxDepth = 32;
    static constexpr uint32_t kMaxPoints = 16384;
    static constexpr uint32_t kMaxImageBytes = 4 * 1024 * 1024;
    static constexpr uint32_t kMaxTextChars = 4096;

    // On the drawing's text, which must outlive the player; it is not copied.
    CMetaFilePlayerSVG(const char* text, uint32_t length);

    // The text is a drawing the player reads: an <svg> root with the platform's namespace.
    bool isValid() const { return m_valid; }
    // The drawing's size in its own units; 0 when it gives none.
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

    // Draws the drawing in its own units onto the surface: the caller maps those onto the rectangle that
    // the picture fills (a scale and the rectangle's top-left on the target). False for a text that is not
    // a drawing; a drawing broken part-way is drawn up to the fault.
    bool play(CSurface* surface, const SurfaceRect& rect);

    // The elements drawn and the ones passed over in the last play.
    uint32_t elementsDrawn() const { return m_drawn; }
    uint32_t elementsSkipped() const { return m_skipped; }

private:
    std::string_view m_text;
    bool m_valid = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_drawn = 0;
    uint32_t m_skipped = 0;
};
