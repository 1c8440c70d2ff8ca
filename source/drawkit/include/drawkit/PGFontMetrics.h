#pragma once
// Wrappers of the Java records of values: the text metrics of a font, the character format of styled
// text and the final settings of the interpreter output window. Each reads its Java fields once, when it
// is made, and keeps the values (the output window's are written to the ini file at once).
#include <cstdint>

#include "drawkit/JavaObject.h"

namespace Java {

// The fields of a Java PGFontMetrics, by their Java names.
struct FontMetricsFields {
    float tmHeight;
    float tmHeightTextBox;
    float tmAscent;
    float tmDescent;
    float tmInternalLeading;
    float tmExternalLeading;
    float tmAveCharWidth;
    float tmMaxCharWidth;
    float tmWeight;
    float tmOverhang;
    float tmDigitizedAspectX;
    float tmDigitizedAspectY;
    int32_t tmFirstChar;
    int32_t tmLastChar;
    int32_t tmDefaultChar;
    int32_t tmBreakChar;
    bool tmItalic;
    bool tmUnderlined;
    bool tmStruckOut;
    int8_t tmPitchAndFamily;
    int8_t tmCharSet;
    float smFontSize;
    bool smIsBold;
    int32_t xcolor;
};

class PGFontMetrics : public Object {
public:
    explicit PGFontMetrics(jobject metrics);
    ~PGFontMetrics() override;
    // The mapped wrapper, or a new one; null only when it cannot be allocated.
    static PGFontMetrics* fromJava(jobject metrics);

    const FontMetricsFields& getFields() const { return m_fields; }
    // The widths of the Java array tmCharWidths (null and 0 when it could not be read).
    const int32_t* getCharWidths() const { return m_pCharWidths; }
    int32_t getCharWidthCount() const { return m_charWidthCount; }
    // The face, or null.
    const char* getFontName() const { return m_pFontName; }

private:
    FontMetricsFields m_fields{};
    int32_t* m_pCharWidths = nullptr;
    int32_t m_charWidthCount = 0;
    char* m_pFontName = nullptr;
};

// The character format of styled text (the text box's styleGetCharacterFormat).
class PGStyledCharacterMetrics : public Object {
public:
    explicit PGStyledCharacterMetrics(jobject metrics);
    ~PGStyledCharacterMetrics() override;
    static PGStyledCharacterMetrics* fromJava(jobject metrics);

    int32_t getColor() const { return m_color; }
    bool isBold() const { return m_bold; }
    bool isItalic() const { return m_italic; }
    bool isUnderline() const { return m_underline; }
    bool isStrikeThrough() const { return m_strikeThrough; }
    int32_t getSize() const { return m_size; }
    const char* getFaceName() const { return m_pFaceName; }

private:
    int32_t m_color = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeThrough = false;
    int32_t m_size = 0;
    char* m_pFaceName = nullptr;
};

// The output window's final settings: the constructor writes them to "VornInterpreterOutputViewer".
class PGWriteDialogMetrics : public Object {
public:
    explicit PGWriteDialogMetrics(jobject metrics);
    static PGWriteDialogMetrics* fromJava(jobject metrics);
};

} // namespace Java
