#pragma once
// The client's shared font: one record per face, size, weight, slant, underline, strike-out and
// rotations, kept in the global font table for the whole run and handed out by use count. Metrics and
// character widths are asked of the Java side once, when first needed; texts are measured from them.
#include <cstddef>
#include <cstdint>

#include "general/protocol/Properties.h"

class CWriteDataStream;
struct DskParam;

// The window properties that make a font variant.
constexpr uint32_t FONT_PROP_BOLD = WindowProperty::FontBold;
constexpr uint32_t FONT_PROP_ITALIC = WindowProperty::FontItalic;
constexpr uint32_t FONT_PROP_NAME = WindowProperty::FontName;
constexpr uint32_t FONT_PROP_SIZE = WindowProperty::FontSize;
constexpr uint32_t FONT_PROP_UNDERLINE = WindowProperty::FontUnderline;
constexpr uint32_t FONT_PROP_STRIKEOUT = WindowProperty::FontStrikethru;
constexpr uint32_t DRAW_PROP_TEXT_ROTATION = WindowProperty::DrawTextRotation;
constexpr uint32_t DRAW_PROP_CHAR_ROTATION = WindowProperty::DrawTextCharRotation;

class CFont {
public:
    // The face name as kept, at most this many characters.
    static constexpr uint32_t kMaxNameLength = 31;
    // The highest code whose width the server may ask for; the width table never grows beyond it.
    static constexpr uint32_t kMaxWidthCode = 0xFFFF;
    // The size of the metrics block's buffer.
    static constexpr uint32_t kMetricsBlockSize = 600;

    // The font found in the table or made, with one use for the caller; none for a blank name or without
    // memory.
    static CFont* Create(const char* name, float size, bool bold, bool italic, bool strikeOut, bool underline,
                         float textRotation, float charRotation, bool substitutable);
    // A font like this one with one property changed (the boolean, text or double of the value), with one
    // use for the caller; none when the value is the one the font already has.
    CFont* CreateVariant(uint32_t property, const DskParam* value) const;
    // Frees every font at shutdown.
    static void ClearCache();
    // Whether the address is a font of the table, so that one the server hands back can be trusted.
    static bool IsLive(const void* font);

    // Use count + 1 / - 1 under the global mutex; a font whose count falls to 1 stays in the table.
    void AddRef();
    void DecRef();
    uint32_t GetUseCount() const { return m_useCount; }

    // 26 bold, 27 italic, 28 name, 29 size, 30 underline, 31 strike-out: the values asked for. 0.
    uint32_t GetProperty(uint32_t property, DskParam* value) const;

    // Loads the metrics and the widths of codes 0 to 255, once; 0, or 14001 when no width table can be had.
    uint32_t LoadMetrics();
    int16_t GetHeight();  // 14 while the metrics cannot be had
    int16_t GetAscent();
    int16_t GetDescent();
    int16_t GetAveCharWidth();
    int32_t GetAveCharWidthInt();
    int16_t GetExternalLeading();
    int16_t GetInternalLeading();
    // The width of a code, 0 above the last character; callers load the metrics first.
    int16_t GetCharWidth(uint32_t code);
    // Loads the widths of a code range (and writes them to the stream when one is given); 0, 14001 without
    // metrics or memory, 14008 for a range the table does not take.
    uint32_t LoadWidthRange(CWriteDataStream* stream, uint32_t first, uint32_t last);
    void WriteCharWidths(CWriteDataStream* stream, uint32_t first, uint32_t last) const;
    // The metrics block for the server, as one binary value.
    uint32_t GetMetricsParam(DskParam* param);
    // Measures a text with the Windows DrawText flags; width is the wrap limit in and the extent out.
    uint32_t GetTextExtent(const char* text, uint32_t flags, int32_t* width, int32_t* height, bool measureOnly);

    const char* GetName() const { return m_pName; }
    const char* GetNameInForce() const { return m_pNameInForce; }
    float GetSize() const { return m_size; }
    float GetSizeInForce() const { return m_sizeInForce; }
    float GetTextRotation() const { return m_textRotation; }
    float GetCharRotation() const { return m_charRotation; }
    bool IsBold() const { return m_bold != 0; }
    bool IsBoldInForce() const { return m_boldInForce != 0; }
    bool IsItalic() const { return m_italic != 0; }
    bool IsItalicInForce() const { return m_italicInForce != 0; }
    bool IsUnderline() const { return m_underline != 0; }
    bool IsStrikeOut() const { return m_strikeOut != 0; }
    bool IsSubstitutable() const { return m_substitutable != 0; }
    bool GetSubstituted() const { return m_substituted != 0; }
    uint32_t GetLastChar() const { return m_lastChar; }
    uint32_t GetLastLoaded() const { return m_lastLoaded; }
    uint32_t GetBreakChar() const { return m_breakChar; }
    uint32_t GetDefaultChar() const { return m_defaultChar; }
    int16_t GetOverhang() const { return m_overhang; }
    int16_t GetEightAveWidths() const { return m_eightAveWidths; }

    // What a substitution sets on a font that it matched.
    void SetInForce(const char* name, float size, bool bold, bool italic);
    void SetSubstituted() { m_substituted = 1; }

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

private:
    CFont() = default;
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    bool Matches(const char* name, float size, bool bold, bool italic, bool strikeOut, bool underline,
                 float textRotation, float charRotation, bool substitutable) const;
    // Grows the width table to hold codes up to last (new entries -1); false without memory.
    bool GrowWidths(uint32_t last);
    // Width of a code for the measuring loop, loading what is missing; -1 when it cannot be had.
    int32_t MeasureWidth(uint32_t code);

    float m_charRotation = 0;
    float m_size = 0;
    float m_sizeInForce = 0;
    float m_textRotation = 0;
    char* m_pName = nullptr;              // the face asked for, on the private heap
    const char* m_pNameInForce = nullptr; // the name, or the face of the substitution that applied
    uint32_t m_useCount = 2;
    uint64_t m_nativeHandle = 0;          // no native font is made
    int16_t* m_pWidths = nullptr;         // by code; -1 not loaded yet
    uint32_t m_widthCount = 0;            // entries of the width table
    uint32_t m_breakChar = 0;
    uint32_t m_defaultChar = 0;
    uint32_t m_lastChar = 0;
    uint32_t m_lastLoaded = 0;
    int16_t m_ascent = 0;
    int16_t m_descent = 0;
    int16_t m_aveCharWidth = 0;
    int16_t m_eightAveWidths = 0;
    int16_t m_externalLeading = 0;
    int16_t m_internalLeading = 0;
    int16_t m_overhang = 0;
    int16_t m_height = 0;                 // 0 while the metrics are not loaded
    uint8_t m_bold = 0;
    uint8_t m_boldInForce = 0;
    uint8_t m_italic = 0;
    uint8_t m_italicInForce = 0;
    uint8_t m_strikeOut = 0;
    uint8_t m_underline = 0;
    uint8_t m_substitutable = 0;
    uint8_t m_substituted = 0;
};
