/*
 * Keeps shared CFont objects in a global table and hands out counted uses of them. Create looks
 * for an equal font under the global lock and otherwise builds one, enters it and lets the
 * substitution rules replace the values in force. The requested name, size, weight and slant stay
 * beside those in force: the former identify the font and answer its properties, the latter are
 * what its metrics are loaded with. Fonts stay in the table whatever their count, until ClearCache
 * deletes them and then drops the dialog fonts and substitution rules.
 */
#include "cfont/CFont.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "applic/ProgramLog.h"
#include "cfont/DialogFonts.h"
#include "cfont/FontSubstitution.h"
#include "general/DskParamOps.h"
#include "general/ReportAssertion.h"
#include "vomos/Array.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

namespace {

const char* WeightText(bool bold)
{
    return bold ? "bold" : "regular";
}

const char* SlantText(bool italic)
{
    return italic ? "italic" : "regular";
}

// The name without leading blanks, or null when nothing else is left.
const char* SkipBlanks(const char* name)
{
    if (!name)
        return nullptr;
    while (*name == ' ')
        ++name;
    return *name ? name : nullptr;
}

// The boolean of a value: its boolean, character or integer body.
bool ValueBoolean(const DskParam* value)
{
    switch (value->header.format) {
    case DSK_FMT_BOOLEAN:
        return value->body.boolean != 0;
    case DSK_FMT_CHARACTER:
    case DSK_FMT_BYTE:
        return value->body.byte != 0;
    case DSK_FMT_INTEGER:
        return value->body.integer != 0;
    default:
        return false;
    }
}

// An integer body is read as signed, so 0xFFFFFFFF gives -1 and a rotation can be negative.
// Formats without a number give 0.
double ValueDouble(const DskParam* value)
{
    switch (value->header.format) {
    case DSK_FMT_DOUBLE:
        return value->body.doubleValue;
    case DSK_FMT_FLOAT:
        return value->body.floatValue;
    case DSK_FMT_INTEGER:
        return static_cast<int32_t>(value->body.integer);
    default:
        return 0;
    }
}

} // namespace

// The memory comes zeroed, and since the operator is noexcept a null from it makes the new
// expression yield null without running the constructor. Create relies on that for its check.
void* CFont::operator new(std::size_t size) noexcept
{
    return VornPrivateHeap().allocZeroed(size);
}

void CFont::operator delete(void* block) noexcept
{
    VornPrivateHeap().free(block);
}

// m_pNameInForce is not freed because it is borrowed: it points to m_pName or to the name in a
// substitution record.
CFont::~CFont()
{
    VornPrivateHeap().free(m_pWidths);
    VornPrivateHeap().free(m_pName);
    VornGlobalLock lock;
    VornFontTable().remove(this);
}

// Compares the requested values, not those in force, so a substituted font is found again by what
// was asked for. The name ignores case and counts up to kMaxNameLength characters, the length
// Create cuts it to; sizes and rotations must be exactly equal.
bool CFont::Matches(const char* name, float size, bool bold, bool italic, bool strikeOut, bool underline,
                    float textRotation, float charRotation, bool substitutable) const
{
    return m_size == size && m_bold == bold && m_italic == italic && m_strikeOut == strikeOut &&
           m_underline == underline && m_textRotation == textRotation && m_charRotation == charRotation &&
           m_substitutable == substitutable && strncasecmp(m_pName, name, kMaxNameLength) == 0 &&
           std::strlen(m_pName) == std::min<std::size_t>(std::strlen(name), kMaxNameLength);
}

CFont* CFont::Create(const char* name, float size, bool bold, bool italic, bool strikeOut, bool underline,
                     float textRotation, float charRotation, bool substitutable)
{
    name = SkipBlanks(name);
    if (!name)
        return nullptr;
    CFont* font = nullptr;
    uint32_t ordinal = 0;
    bool logCreation = false;
    {
        // The search and the insertion share one hold of the lock; otherwise two threads could
        // both miss and enter equal fonts. LoadFontSubstitutions takes the same lock again, so it
        // has to allow nesting within a thread.
        VornGlobalLock lock;
        const CApplication* application = CApplication::ApplicationFromThread();
        // Settled before the search because substitutable is part of what Matches compares. In a
        // compact application the font is stored, and later found, as not substitutable. Otherwise
        // the rules must be loaded before ApplySubstitution runs below.
        if (application && application->IsCompact())
            substitutable = false;
        else if (substitutable && g_logCFontCreations == 0)
            LoadFontSubstitutions();

        Array<CFont, 20>& table = VornFontTable();
        for (uint32_t i = 0; i < table.count(); ++i) {
            CFont* found = table.at(i);
            if (found && found->Matches(name, size, bold, italic, strikeOut, underline, textRotation, charRotation,
                                        substitutable)) {
                // This use belongs to the caller, who gives it back with DecRef.
                ++found->m_useCount;
                return found;
            }
        }

        font = new CFont;
        if (!font)
            return nullptr;
        const std::size_t length = std::min<std::size_t>(std::strlen(name), kMaxNameLength);
        font->m_pName = static_cast<char*>(VornPrivateHeap().alloc(length + 1));
        if (!font->m_pName) {
            delete font;
            return nullptr;
        }
        std::memcpy(font->m_pName, name, length);
        font->m_pName[length] = '\0';
        font->m_pNameInForce = font->m_pName;
        // The values in force start equal to the requested ones, so a font that no rule matches is
        // used as asked.
        font->m_size = font->m_sizeInForce = size;
        font->m_bold = font->m_boldInForce = bold;
        font->m_italic = font->m_italicInForce = italic;
        font->m_strikeOut = strikeOut;
        font->m_underline = underline;
        font->m_textRotation = textRotation;
        font->m_charRotation = charRotation;
        font->m_substitutable = substitutable;
        font->m_useCount = 2;  // the table's and the creator's
        // Positions for insertAt and removeAt count from 1, while at() counts from 0; count() + 1
        // therefore appends.
        table.insertAt(font, table.count() + 1);
        if (substitutable) {
            ordinal = ApplySubstitution(font);
            logCreation = g_logCFontCreations == 1;
        }
    }
    // Written after the lock is released, from the ordinal and flag noted under it. Rule 1 turning
    // Arial 8.25 into a bold Dialog 10.25 logs "Create-Font: Arial:8.25:regular:regular =
    // Dialog:10.25:bold:regular [#1]".
    if (logCreation) {
        if (ordinal != 0)
            ProgramLog().info("Create-Font: %s:%g:%s:%s = %s:%g:%s:%s [#%u]", font->m_pName, font->m_size,
                              WeightText(font->m_bold), SlantText(font->m_italic), font->m_pNameInForce,
                              font->m_sizeInForce, WeightText(font->m_boldInForce),
                              SlantText(font->m_italicInForce), ordinal);
        else
            ProgramLog().info("Create-Font: %s:%g:%s:%s = unmatched", font->m_pName, font->m_size,
                              WeightText(font->m_bold), SlantText(font->m_italic));
    }
    return font;
}

// Keeps the pointer and makes no copy, so name must stay valid for as long as the font may be
// used.
void CFont::SetInForce(const char* name, float size, bool bold, bool italic)
{
    m_pNameInForce = name;
    m_sizeInForce = size;
    m_boldInForce = bold;
    m_italicInForce = italic;
}

void CFont::AddRef()
{
    VornGlobalLock lock;
    ++m_useCount;
}

void CFont::DecRef()
{
    VornGlobalLock lock;
    // The table's own use stays: a font is only freed at shutdown.
    if (m_useCount > 1)
        --m_useCount;
}

// Answers the values the font was requested with, even when a substitution has put others in
// force. The mode is read first because writing the double replaces the whole header. An unknown
// property is reported and value is left as it was.
uint32_t CFont::GetProperty(uint32_t property, DskParam* value) const
{
    const uint8_t mode = value->header.mode;
    switch (property) {
    case FONT_PROP_BOLD:
        MakeParamBoolean(value, m_bold != 0, mode);
        break;
    case FONT_PROP_ITALIC:
        MakeParamBoolean(value, m_italic != 0, mode);
        break;
    case FONT_PROP_NAME:
        SetParamString(value, m_pName);
        break;
    case FONT_PROP_SIZE:
        value->header = {DSK_FMT_DOUBLE, mode, 0};
        value->body.doubleValue = m_size;
        break;
    case FONT_PROP_UNDERLINE:
        MakeParamBoolean(value, m_underline != 0, mode);
        break;
    case FONT_PROP_STRIKEOUT:
        MakeParamBoolean(value, m_strikeOut != 0, mode);
        break;
    default:
        ReportAssertion("false", "cfont", __LINE__);
        break;
    }
    return 0;
}

// Copies all the requested attributes, changes the one named by property and asks Create for the
// result, which carries a use for the caller. Null means there is no other font to switch to: the
// value changes nothing, the property is unknown or Create failed. Window and font property codes
// share the cases.
CFont* CFont::CreateVariant(uint32_t property, const DskParam* value) const
{
    const char* name = m_pName;
    float size = m_size;
    bool bold = m_bold != 0;
    bool italic = m_italic != 0;
    bool underline = m_underline != 0;
    bool strikeOut = m_strikeOut != 0;
    float textRotation = m_textRotation;
    float charRotation = m_charRotation;
    bool same = false;
    switch (property) {
    case WindowProperty::DrawFontBold:
    case FONT_PROP_BOLD:
        bold = ValueBoolean(value);
        same = bold == (m_bold != 0);
        break;
    case WindowProperty::DrawFontItalic:
    case FONT_PROP_ITALIC:
        italic = ValueBoolean(value);
        same = italic == (m_italic != 0);
        break;
    case WindowProperty::DrawFontName:
    case FONT_PROP_NAME:
        name = GetParamString(const_cast<DskParam*>(value), 0);
        // The comparison sees the name as given. With leading blanks, " Arial" differs from
        // "Arial" here, but Create strips them and may answer this same font with one more use.
        same = !name || strcasecmp(name, m_pName) == 0;
        break;
    case WindowProperty::DrawFontSize:
    case FONT_PROP_SIZE:
        size = static_cast<float>(ValueDouble(value));
        same = size == m_size;
        break;
    case WindowProperty::DrawFontUnderline:
    case FONT_PROP_UNDERLINE:
        underline = ValueBoolean(value);
        same = underline == (m_underline != 0);
        break;
    case WindowProperty::DrawFontStrikethru:
    case FONT_PROP_STRIKEOUT:
        strikeOut = ValueBoolean(value);
        same = strikeOut == (m_strikeOut != 0);
        break;
    case DRAW_PROP_TEXT_ROTATION:
        textRotation = static_cast<float>(ValueDouble(value));
        same = textRotation == m_textRotation;
        break;
    case DRAW_PROP_CHAR_ROTATION:
        charRotation = static_cast<float>(ValueDouble(value));
        same = charRotation == m_charRotation;
        break;
    default:
        ReportAssertion("false", "cfont", __LINE__);
        return nullptr;
    }
    if (same)
        return nullptr;
    return Create(name, size, bold, italic, strikeOut, underline, textRotation, charRotation, true);
}

bool CFont::IsLive(const void* font)
{
    VornGlobalLock lock;
    return font && VornFontTable().includes(static_cast<const CFont*>(font));
}

void CFont::ClearCache()
{
    VornGlobalLock lock;
    Array<CFont, 20>& table = VornFontTable();
    // The count is read afresh on each pass because the destructor also removes entries. Use
    // counts are ignored, so pointers held elsewhere are dead afterwards.
    while (table.count() > 0) {
        CFont* font = table.at(0);
        table.removeAt(1);
        delete font;  // also takes it out of the table, were it there twice
    }
    // The dialog cache holds plain pointers to the fonts just deleted and must be emptied. The
    // substitution records go last, since names in force may point into them while fonts exist.
    ForgetDialogFonts();
    ResetFontSubstitutions();
}
