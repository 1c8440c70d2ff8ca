/*
 * Packs each editor call into parameter items, sends it to the host under a service number and
 * unpacks the answer. CParams builds the item list on the stack, and Call hands it to the callback
 * together with the handle and control. Answers come back in the result item or in the list's own
 * items, which the host may overwrite. Pointers placed in the items are borrowed, so lists, text
 * copies and buffers must live until Call returns. Methods that need an answer take 0 as success.
 */
#include "CEditHost.h"

#include "vomutil/DskParam.h"

#include <array>
#include <cstring>

namespace {

constexpr uint16_t FMT_POINTER = 26;
constexpr uint16_t FMT_RECT = 40;

// A parameter list of up to ten items on the stack.
class CParams {
public:
    CParams() { m_list.header.format = DSKPARAMLIST; }
    DskParam* List() { return &m_list; }
    // Reads an item back after the call. The list points at these same items, so whatever the host
    // wrote there shows here, which Metrics relies on.
    DskParam& Item(size_t i) { return m_items[i]; }

    CParams& Int(int32_t value)
    {
        DskParam& p = Next(DSK_FMT_INTEGER);
        // The cast keeps the bits, so -1 travels as 0xFFFFFFFF and Metrics can cast it back to a
        // signed value.
        p.body.integer = static_cast<uint32_t>(value);
        return *this;
    }
    CParams& Bool(bool value)
    {
        Next(DSK_FMT_BOOLEAN).body.boolean = value ? 1 : 0;
        return *this;
    }
    CParams& Float(float value)
    {
        Next(DSK_FMT_FLOAT).body.floatValue = value;
        return *this;
    }
    CParams& Text(const char* text)
    {
        // Only the address is stored, so the text must outlive the call. Clipboard passes a
        // writable buffer the same way.
        Next(DSKCSTRING).body.cstring = const_cast<char*>(text);
        return *this;
    }
    CParams& Pointer(void* pointer)
    {
        DskParam& p = Next(FMT_POINTER);
        std::memcpy(p.body.raw, &pointer, sizeof pointer);
        return *this;
    }
    CParams& Point(int32_t x, int32_t y)
    {
        DskParam& p = Next(DSK_FMT_WORD_PAIR);
        p.body.pair.first = static_cast<uint32_t>(x);
        p.body.pair.second = static_cast<uint32_t>(y);
        return *this;
    }
    CParams& Rect(const SEditRect& r)
    {
        DskParam& p = Next(FMT_RECT);
        int32_t values[4] = {r.left, r.top, r.right, r.bottom};
        std::memcpy(p.body.raw, values, sizeof values);
        return *this;
    }
    CParams& Array(const int32_t* values, uint16_t count)
    {
        DskParam& p = Next(DSK_FMT_INTEGER_ARRAY);
        p.body.intArray.count = count;
        // The caller must keep count within intArray.items; SetScrollInfo passes 8.
        std::memcpy(p.body.intArray.items, values, sizeof(int32_t) * count);
        return *this;
    }

private:
    DskParam& Next(uint16_t format)
    {
        // The count picks both the item and its pointer slot, so items go out in call order.
        // CEditHost::Text builds the longest list, with nine of the ten items.
        DskParam& p = m_items[m_list.body.list.count];
        p.header.format = format;
        // The list points into this object, so a CParams must not be copied or moved once it has
        // items.
        m_list.body.list.items[m_list.body.list.count++] = &p;
        return p;
    }

    DskParam m_list;
    std::array<DskParam, 10> m_items;
};

}  // namespace

uint32_t CEditHost::Call(uint32_t service, DskParam* params, DskParam* result)
{
    if (!m_callback)
        return VRNEDIT_BAD_HANDLE;
    return m_callback(m_handle, m_control, service, params, result);
}

uint32_t CEditHost::ChooseFont(const char* name, float size, bool bold, bool italic)
{
    CParams p;
    p.Text(name).Float(size).Bool(bold).Bool(italic);
    return Call(HS_CHOOSE_FONT, p.List(), nullptr);
}

bool CEditHost::Metrics(SEditMetrics& metrics)
{
    CParams p;
    for (int i = 0; i < 7; ++i)
        p.Int(0);
    if (Call(HS_METRICS, p.List(), nullptr) != 0)
        return false;
    auto value = [&](size_t i) { return static_cast<int32_t>(p.Item(i).body.integer); };
    // A height below 1 fails before metrics is touched, so the caller keeps its earlier values.
    if (value(1) < 1)
        return false;
    metrics.spaceWidth = value(0) > 0 ? value(0) : 1;
    metrics.height = value(1);
    metrics.ascent = value(2);
    // If the host reports 0 for both widths, spaceWidth becomes 1 and averageWidth takes that 1.
    metrics.averageWidth = value(6) > 0 ? value(6) : metrics.spaceWidth;
    return true;
}

SEditRect CEditHost::ClientRect()
{
    DskParam result;
    result.header.format = FMT_RECT;
    SEditRect rect;
    // On failure rect keeps its zero defaults, which is an empty rectangle.
    if (Call(HS_CLIENT_RECT, nullptr, &result) == 0) {
        int32_t values[4];
        std::memcpy(values, result.body.raw, sizeof values);
        rect = SEditRect{values[0], values[1], values[2], values[3]};
    }
    return rect;
}

void CEditHost::Erase(int ref, const SEditRect& rect, uint32_t colour)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    CParams p;
    p.Int(ref).Rect(rect).Int(static_cast<int32_t>(colour));
    Call(HS_ERASE, p.List(), nullptr);
}

void CEditHost::Rectangle(int ref, const SEditRect& rect, uint32_t line, uint32_t fill)
{
    CParams p;
    p.Int(ref).Rect(rect).Int(static_cast<int32_t>(line)).Int(static_cast<int32_t>(fill));
    Call(HS_RECTANGLE, p.List(), nullptr);
}

void CEditHost::Line(int ref, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    CParams move;
    move.Int(ref).Point(x1, y1);
    // The start point goes ahead in a call of its own, because the line call carries only the end
    // point and the colour.
    Call(HS_MOVE_TO, move.List(), nullptr);
    CParams line;
    line.Int(ref).Point(x2, y2).Int(static_cast<int32_t>(colour));
    Call(HS_LINE_TO, line.List(), nullptr);
}

void CEditHost::Text(int ref, int32_t x, int32_t baseline, const SEditRect& clip, const char* text, int32_t length,
                     uint32_t fore, uint32_t back)
{
    // The host reads the text up to its terminator.
    std::string copy(text, static_cast<size_t>(length));
    CParams p;
    p.Int(ref).Point(x, baseline).Int(2).Rect(clip).Text(copy.c_str()).Int(length).Bool(false);
    p.Int(static_cast<int32_t>(fore)).Int(static_cast<int32_t>(back));
    Call(HS_TEXT, p.List(), nullptr);
}

bool CEditHost::Positions(const char* text, int32_t length, std::vector<int32_t>& positions)
{
    // One entry more than there are bytes, so the vector is never empty, even for length 0. It is
    // sized before data() is taken, since a later resize could move the storage.
    positions.assign(static_cast<size_t>(length) + 1, 0);
    std::string copy(text, static_cast<size_t>(length));
    CParams p;
    p.Text(copy.c_str()).Int(length).Pointer(positions.data());
    DskParam result;
    result.header.format = DSK_FMT_INTEGER;
    return Call(HS_POSITIONS, p.List(), &result) == 0;
}

void CEditHost::SetScrollInfo(int bar, int32_t minimum, int32_t maximum, int32_t page, int32_t position)
{
    int32_t info[8] = {127, minimum, maximum, page, page, 1, position, position};
    CParams p;
    p.Int(bar).Array(info, 8).Bool(true);
    Call(HS_SET_SCROLL_INFO, p.List(), nullptr);
}

void CEditHost::InvalidateAll()
{
    DskParam none;
    none.header.format = DSK_FMT_NULL;
    Call(HS_INVALIDATE, &none, nullptr);
}

std::string CEditHost::Clipboard()
{
    DskParam result;
    result.header.format = DSK_FMT_INTEGER;
    {
        // The first call gives no buffer and only asks for the length.
        CParams p;
        p.Text(nullptr).Int(0).Int(0);
        if (Call(HS_GET_CLIPBOARD, p.List(), &result) != 0)
            return {};
    }
    int32_t length = static_cast<int32_t>(result.body.integer);
    // Anything above 1 << 26, which is 67108864 bytes, is answered like an empty clipboard.
    if (length <= 0 || length > (1 << 26))
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    CParams p;
    p.Text(text.data()).Int(length + 1).Int(0);
    if (Call(HS_GET_CLIPBOARD, p.List(), &result) != 0)
        return {};
    // Cuts at the first terminator: a reported length of 5 allocates 6 bytes and "hello" keeps 5.
    // It also trims the tail if the second call delivers less than the first announced.
    text.resize(std::strlen(text.c_str()));
    return text;
}

void CEditHost::PutClipboard(const std::string& text)
{
    CParams p;
    p.Text(text.c_str()).Int(static_cast<int32_t>(text.size())).Bool(false);
    Call(HS_PUT_CLIPBOARD, p.List(), nullptr);
}

void CEditHost::StartTimer(uint32_t id, uint32_t interval)
{
    CParams p;
    p.Int(static_cast<int32_t>(id)).Int(static_cast<int32_t>(interval));
    DskParam result;
    result.header.format = DSK_FMT_INTEGER;
    Call(HS_START_TIMER, p.List(), &result);
}

void CEditHost::StopTimer(uint32_t id)
{
    DskParam item;
    item.header.format = DSK_FMT_INTEGER;
    item.body.integer = id;
    Call(HS_STOP_TIMER, &item, nullptr);
}

void CEditHost::Changed()
{
    CParams p;
    p.Int(1);
    Call(HS_CHANGED, p.List(), nullptr);
}

void CEditHost::StateChanged(int32_t value)
{
    CParams p;
    p.Int(value);
    Call(HS_STATE_CHANGED, p.List(), nullptr);
}

bool CEditHost::HasFocus()
{
    DskParam result;
    result.header.format = DSK_FMT_INTEGER;
    // A failed call reads as no focus, and so does any value other than 1.
    return Call(HS_HAS_FOCUS, nullptr, &result) == 0 && result.body.integer == 1;
}

void CEditHost::PartnerDisplay(const SEditPartnerDisplay& record)
{
    DskParam item;
    item.header.format = FMT_POINTER;
    const void* pointer = &record;
    // The item carries the record's address, not its fields, so the record has to stay alive
    // during the call.
    std::memcpy(item.body.raw, &pointer, sizeof pointer);
    Call(HS_PARTNER_DISPLAY, &item, nullptr);
}
