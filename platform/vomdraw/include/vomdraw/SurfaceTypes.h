#pragma once
// The records a surface is drawn with: rectangles and points in the surface's units, the pen, the brush,
// the font and one laid-out chunk of text.
#include <cstddef>
#include <cstdint>
#include <string>

struct SurfaceRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct SurfacePoint {
    int32_t x = 0;
    int32_t y = 0;
};

// Colours are COLORREF values (red in the low byte).
constexpr uint32_t SURFACE_PEN_SOLID = 0;
constexpr uint32_t SURFACE_PEN_NULL = 5;
constexpr uint32_t SURFACE_BRUSH_SOLID = 0;
constexpr uint32_t SURFACE_BRUSH_NULL = 1;
constexpr uint32_t SURFACE_BRUSH_KEEP = 99;  // a brush the surface does not pass on

struct CSurfacePen {
    uint32_t color = 0;
    uint32_t style = SURFACE_PEN_SOLID;
    int32_t width = 1;
    bool operator==(const CSurfacePen&) const = default;
};

struct CSurfaceBrush {
    uint32_t color = 0xFFFFFF;
    uint32_t style = SURFACE_BRUSH_SOLID;
    uint32_t hatch = 0;
    bool operator==(const CSurfaceBrush&) const = default;
};

struct CSurfaceFont {
    std::string faceName = "Arial";
    float size = 8.25f;  // points
    bool bold = false;
    bool italic = false;
    bool strikeThrough = false;
    bool underline = false;
    bool operator==(const CSurfaceFont&) const = default;
};

// One piece of laid-out text: its characters, where it starts, and how it joins the one before.
class CSurfaceTextChunk {
public:
    static constexpr uint32_t kNewLine = 0x1;       // starts a new line
    static constexpr uint32_t kContinuation = 0x2;  // goes on the line of the one before, wherever it lies
    static constexpr uint32_t kMnemonic = 0x4;      // the chunk is a mnemonic character

    // A chunk on the private heap (the holder deletes it), or none for a text beyond kMaxLength or no memory.
    static CSurfaceTextChunk* create(const char* text, uint32_t length, int32_t x, int32_t y, uint32_t flags,
                                     int32_t width = 0);
    static constexpr uint32_t kMaxLength = 0x10000;

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    const std::string& text() const { return m_text; }
    int32_t x() const { return m_x; }
    int32_t y() const { return m_y; }
    // The chunk's width in pixels, as the layout measured it.
    int32_t width() const { return m_width; }
    bool startsLine() const { return (m_flags & kNewLine) != 0; }
    bool continues() const { return (m_flags & kContinuation) != 0; }
    bool isMnemonic() const { return (m_flags & kMnemonic) != 0; }
    // The highlighted characters (start and count); count 0 for none.
    void setHighlight(uint32_t start, uint32_t count);
    uint32_t highlightStart() const { return m_highlightStart; }
    uint32_t highlightCount() const { return m_highlightCount; }

private:
    CSurfaceTextChunk() = default;
    std::string m_text;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    uint32_t m_flags = 0;
    uint32_t m_highlightStart = 0;
    uint32_t m_highlightCount = 0;
};
