// Reading a dialog template: every field is taken through a bounds check, so that a damaged resource
// answers false instead of reading past its end.
#include "form/DialogTemplate.h"

#include <cstring>

#include "general/DialogTemplateIds.h"
#include "vomos/CodePage.h"

namespace {

// A cursor over the template's bytes, which it does not own. m_at never passes m_length, so
// m_length - m_at cannot wrap below zero, and the size checks rely on that.
class CTemplateReader {
public:
    CTemplateReader(const uint8_t* bytes, std::size_t length) : m_bytes(bytes), m_length(length) {}

    // The end itself is a valid position, from which the next read fails. A refused seek leaves
    // the position as it was.
    bool Seek(std::size_t at)
    {
        if (at > m_length)
            return false;
        m_at = at;
        return true;
    }
    std::size_t At() const { return m_at; }
    // Rounds up, counted from the start of the template: for a boundary of 4, position 18 becomes
    // 21 / 4 * 4 = 20, and 20 stays 20.
    bool AlignTo(std::size_t boundary) { return Seek((m_at + boundary - 1) / boundary * boundary); }

    bool U16(uint16_t& value)
    {
        if (m_length - m_at < 2)
            return false;
        value = static_cast<uint16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
        m_at += 2;
        return true;
    }
    // Low half first. When only the high half is missing, value is untouched but the position has
    // already moved by two, so a failed read is not to be retried.
    bool U32(uint32_t& value)
    {
        uint16_t low = 0;
        uint16_t high = 0;
        if (!U16(low) || !U16(high))
            return false;
        value = low | (uint32_t(high) << 16);
        return true;
    }
    bool I16(int16_t& value)
    {
        uint16_t raw = 0;
        if (!U16(raw))
            return false;
        value = static_cast<int16_t>(raw);
        return true;
    }
    bool U8(uint8_t& value)
    {
        if (m_at >= m_length)
            return false;
        value = m_bytes[m_at++];
        return true;
    }
    // A nul-terminated UTF-16 string, in the local character set.
    bool String(std::string& text)
    {
        const std::size_t begin = m_at;
        uint16_t unit = 1;
        while (unit != 0) {
            if (!U16(unit))
                return false;
        }
        // Leaves out the terminator: "OK" takes 6 bytes in the template, and bytes is 4.
        const std::size_t bytes = m_at - begin - 2;
        // Three bytes for each UTF-16 unit are enough even for UTF-8, as a surrogate pair needs
        // four for its two units. "OK" gets 4 / 2 * 3 + 1 = 7 bytes, cut down afterwards to the
        // length converted; an empty string skips the conversion and ends up empty.
        text.assign(bytes / 2 * 3 + 1, '\0');
        std::size_t converted = 0;
        if (bytes > 0 && intlConvertString(INTL_UTF16_LE, m_bytes + begin, bytes, INTL_LOCAL_CODE_PAGE, text.data(),
                                           text.size(), &converted) != INTL_OK)
            return false;
        text.resize(converted);
        return true;
    }
    // None (0), an ordinal (0xFFFF and a u16) or a string.
    bool NameOrOrdinal(std::string& text, uint16_t& ordinal)
    {
        ordinal = 0;
        text.clear();
        uint16_t first = 0;
        if (!Seek(m_at) || m_length - m_at < 2)
            return false;
        // Only looks at the first unit without moving on, because in the string case it is the
        // first character and String has to read it again.
        first = static_cast<uint16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
        if (first == 0)
            return U16(first);
        if (first == 0xFFFF)
            return U16(first) && U16(ordinal);
        return String(text);
    }

private:
    const uint8_t* m_bytes;
    std::size_t m_length;
    std::size_t m_at = 0;
};

// Items start on a four-byte boundary. The two formats differ in field order and in the width of
// the id: the extended one has a leading value that is skipped, then the extended style, the style
// and a 32-bit id; the plain one has the style first and a 16-bit id.
bool readItem(CTemplateReader& reader, bool extended, DialogTemplateItem& item)
{
    if (!reader.AlignTo(4))
        return false;
    const std::size_t base = reader.At();
    uint32_t skipped = 0;
    if (extended) {
        uint32_t id = 0;
        if (!reader.U32(skipped) || !reader.U32(skipped) || !reader.U32(item.style) || !reader.I16(item.x) ||
            !reader.I16(item.y) || !reader.I16(item.cx) || !reader.I16(item.cy) || !reader.U32(id))
            return false;
        item.id = id;
    } else {
        uint16_t id = 0;
        if (!reader.U32(item.style) || !reader.U32(skipped) || !reader.I16(item.x) || !reader.I16(item.y) ||
            !reader.I16(item.cx) || !reader.I16(item.cy) || !reader.U16(id))
            return false;
        item.id = id;
    }
    (void)base;
    uint16_t atom = 0;
    if (!reader.NameOrOrdinal(item.className, atom))
        return false;
    if (atom == DLG_CLASS_BUTTON || atom == DLG_CLASS_EDIT || atom == DLG_CLASS_STATIC)
        item.classAtom = atom;
    else if (item.className == "Button")
        item.classAtom = DLG_CLASS_BUTTON;
    else if (item.className == "Static")
        item.classAtom = DLG_CLASS_STATIC;
    // A title given as an ordinal is read only to get past it; item.title then stays empty.
    uint16_t titleOrdinal = 0;
    if (!reader.NameOrOrdinal(item.title, titleOrdinal))
        return false;
    uint16_t extra = 0;
    if (!reader.U16(extra))
        return false;
    // The creation data, counted in units of two bytes.
    return extra == 0 || (reader.AlignTo(2) && reader.Seek(reader.At() + std::size_t(extra) * 2));
}

} // namespace

// Reads header, optional font and items strictly in order, since each field's place depends on the
// length of those before it. On false, out may be partly filled and should not be used.
bool ParseDialogTemplate(const uint8_t* bytes, std::size_t length, DialogTemplate& out)
{
    out = DialogTemplate{};
    if (!bytes)
        return false;
    CTemplateReader reader(bytes, length);
    uint16_t version = 0;
    uint16_t signature = 0;
    if (!reader.U16(version) || !reader.U16(signature))
        return false;
    out.extended = version == 1 && signature == 0xFFFF;
    uint16_t count = 0;
    int16_t unused = 0;
    uint32_t skipped = 0;
    if (out.extended) {
        if (!reader.U32(skipped) || !reader.U32(out.exStyle) || !reader.U32(out.style) || !reader.U16(count))
            return false;
    } else {
        // In the plain format the four bytes just read as version and signature are the style, so
        // reading starts over from 0.
        if (!reader.Seek(0) || !reader.U32(out.style) || !reader.U32(out.exStyle) || !reader.U16(count))
            return false;
    }
    // The dialog's own position is read past and dropped; only its size is kept.
    if (!reader.I16(unused) || !reader.I16(unused) || !reader.I16(out.cx) || !reader.I16(out.cy))
        return false;
    std::string name;
    uint16_t ordinal = 0;
    // The menu and the window class come before the title and are read only to reach it.
    if (!reader.NameOrOrdinal(name, ordinal) || !reader.NameOrOrdinal(name, ordinal) ||
        !reader.NameOrOrdinal(out.title, ordinal))
        return false;
    // The font fields are present only when this style bit is set; reading them without it would
    // take the first item's bytes for a font.
    if (out.style & DLG_STYLE_SETFONT) {
        out.hasFont = true;
        if (!reader.U16(out.pointSize))
            return false;
        if (out.extended) {
            uint8_t italic = 0;
            uint8_t charset = 0;
            if (!reader.U16(out.weight) || !reader.U8(italic) || !reader.U8(charset))
                return false;
            out.italic = italic != 0;
        }
        if (!reader.String(out.face))
            return false;
    }
    // The count is 16 bits wide, so a damaged one makes at most 65535 items before the reads fail.
    out.items.resize(count);
    for (DialogTemplateItem& item : out.items) {
        if (!readItem(reader, out.extended, item))
            return false;
    }
    return true;
}

// Units are quarters of cw, rounded to the nearest pixel with halves away from zero: 7 units at cw
// 6 give (42 + 2) / 4 = 11, and -7 give -11. The 64-bit product keeps the multiplication from
// overflowing.
int32_t DialogUnitsToPixelsX(int32_t units, int32_t cw)
{
    const int64_t product = int64_t(units) * cw;
    return static_cast<int32_t>(product >= 0 ? (product + 2) / 4 : (product - 2) / 4);
}

// The same rounding in eighths of ch: 7 units at ch 13 give (91 + 4) / 8 = 11.
int32_t DialogUnitsToPixelsY(int32_t units, int32_t ch)
{
    const int64_t product = int64_t(units) * ch;
    return static_cast<int32_t>(product >= 0 ? (product + 4) / 8 : (product - 4) / 8);
}

// Both names must match exactly, including case. 0 means not found, which is also the answer for a
// null library or name.
uint32_t DialogTemplateResourceId(const char* library, const char* name)
{
    for (const DialogTemplateId& entry : kDialogTemplateIds) {
        if (!library || std::strcmp(entry.library, library) != 0)
            continue;
        if (entry.name && name && std::strcmp(entry.name, name) == 0)
            return entry.id;
    }
    return 0;
}
