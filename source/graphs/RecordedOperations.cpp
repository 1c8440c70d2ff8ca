// The list of drawing operations that a window with auto-redraw keeps: recording with the drawing state
// it started from, dropping what newer operations paint over, cutting back, undo and the replay.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "graphs/CGraphicsContext.h"
#include "inusepic/CInUsePic.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"

namespace {

// A property's index in the tracking array is its number less kFirstTracked, so the tracked
// properties must stay one unbroken range. GC_PROP_DRAW_WINDOW lies outside it, so its entries are
// never merged or dropped by pruning.
constexpr int32_t kFirstTracked = GC_PROP_FILL_COLOR;
constexpr int32_t kLastTracked = GC_PROP_DRAW_WIDTH;
constexpr int32_t kTracked = kLastTracked - kFirstTracked + 1;

bool isPropertyEntry(uint32_t number)
{
    return number >= GC_PROP_FILL_COLOR && number <= GC_PROP_DRAW_WINDOW;
}

bool isDrawingEntry(uint32_t number)
{
    return (number >= GC_DRAW_ARC && number <= GC_DRAW_TEXT_IN) || number == GC_DRAW_LINE ||
           number == GC_DRAW_POINT;
}

bool isRealProperty(uint32_t number)
{
    return number == GC_PROP_FONT_SIZE || number == GC_PROP_TEXT_ROTATION || number == GC_PROP_CHAR_ROTATION;
}

bool isBooleanProperty(uint32_t number)
{
    return number == GC_PROP_FONT_BOLD || number == GC_PROP_FONT_ITALIC || number == GC_PROP_FONT_UNDERLINE ||
           number == GC_PROP_FONT_STRIKETHRU;
}

// A length of 0 still allocates one byte, so a null result means only that memory ran out. The
// caller owns the block and must return it to the private heap.
char* copyBytes(const void* bytes, std::size_t length)
{
    char* copy = static_cast<char*>(vosPrivateHeap().alloc(length ? length : 1));
    if (copy && length)
        std::memcpy(copy, bytes, length);
    return copy;
}

char* copyText(const char* text)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    char* copy = copyBytes(text, length + 1);
    if (copy)
        copy[length] = '\0';
    return copy;
}

// Counts from the offset of slots, because OperationList already declares one slot and sizeof
// would count it twice. With 8-byte pointers, a capacity of 20 takes the header plus 160 bytes.
std::size_t listBytes(int32_t capacity)
{
    return offsetof(OperationList, slots) + static_cast<std::size_t>(capacity) * sizeof(RecordedOperation*);
}

// What the walk over the list knows of one property.
struct Tracked {
    bool known = false;
    uint32_t integer = 0;
    float real = 0;
    const char* text = nullptr;
    // Index of the earlier entry that set this property and that no kept drawing has relied on
    // yet, or -1. It stays valid during the walk because entries are dropped only at higher
    // indexes.
    int32_t pendingSetter = -1;
};

// The properties each kind of drawing depends on.
void markNeeded(Tracked* tracked, Tracked& fontName, uint32_t number)
{
    // Clearing the setter pins the earlier entry: a kept drawing needs its value, so a later
    // change must stay an entry of its own instead of being written back into the earlier one.
    auto need = [tracked](uint32_t property) { tracked[property - kFirstTracked].pendingSetter = -1; };
    switch (number) {
    case GC_DRAW_CHORD:
    case GC_DRAW_ELLIPSE:
    case GC_DRAW_FILLED_RECTANGLE:
    case GC_DRAW_PIE:
    case GC_DRAW_ROUND_RECTANGLE:
    case GC_DRAW_FILLED_POLYGON:
        need(GC_PROP_FILL_COLOR);
        need(GC_PROP_FILL_STYLE);
        [[fallthrough]];
    case GC_DRAW_ARC:
    case GC_DRAW_LINE:
    case GC_DRAW_POINT:
    case GC_DRAW_RECTANGLE:
    case GC_DRAW_GRID:
    case GC_DRAW_GRID_IN_RECT:
    case GC_DRAW_SOLID_RECTANGLE:
    case GC_DRAW_POLYGON:
        need(GC_PROP_DRAW_MODE);
        need(GC_PROP_DRAW_STYLE);
        need(GC_PROP_DRAW_WIDTH);
        return;
    case GC_DRAW_FLOOD_FILL:
        need(GC_PROP_FILL_COLOR);
        need(GC_PROP_FILL_STYLE);
        need(GC_PROP_DRAW_MODE);
        return;
    case GC_DRAW_TEXT_AT:
    case GC_DRAW_TEXT_IN:
        need(GC_PROP_FONT_BOLD);
        need(GC_PROP_FONT_ITALIC);
        need(GC_PROP_FONT_UNDERLINE);
        need(GC_PROP_FONT_STRIKETHRU);
        need(GC_PROP_FONT_SIZE);
        need(GC_PROP_TEXT_ROTATION);
        need(GC_PROP_CHAR_ROTATION);
        need(GC_PROP_TEXT_ALIGN);
        fontName.pendingSetter = -1;
        return;
    default:
        return;
    }
}

struct Box {
    float left, top, right, bottom;
    // Suits boxes, whose right and bottom may coincide with those of the covering rectangle. The
    // half-open test below suits single points: with right = 10, a point at x = 10 is outside
    // while a box ending at 10 is inside.
    bool containsEdgesIncluded(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool containsHalfOpen(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
};

} // namespace

// Frees an entry together with what it owns, which depends on its number. The value is a union, so
// its text may be freed only for a font name; for other properties the same bytes hold a number.
void CGraphicsContext::FreeOperation(RecordedOperation* entry)
{
    if (!entry)
        return;
    if (entry->number == GC_PROP_FONT_NAME)
        vosPrivateHeap().free(entry->value.text);
    if (entry->number == GC_DRAW_FILLED_POLYGON || entry->number == GC_DRAW_POLYGON)
        vosPrivateHeap().free(entry->params.points);
    if (entry->number == GC_DRAW_TEXT_AT || entry->number == GC_DRAW_TEXT_IN)
        vosPrivateHeap().free(entry->params.text);
    // The entry gives up one reference to its picture, except when the picture reports itself
    // static.
    if ((entry->number == GC_DRAW_PICTURE_AT || entry->number == GC_DRAW_PICTURE_IN) && entry->params.pPicture &&
        !entry->params.pPicture->IsStatic())
        entry->params.pPicture->Release();
    vosPrivateHeap().free(entry);
}

// Appends one entry with its own copies of text and points, creating the list on first use. A full
// list and a failed allocation both return VR_OUT_OF_MEMORY. The order matters: room is made
// first, then older entries are pruned, then the new one is added, so that pruning cannot meet the
// new entry itself.
uint32_t CGraphicsContext::RecordOperation(uint32_t number, uint32_t value, float real, const char* text,
                                           const DrawParams* params)
{
    if (!isPropertyEntry(number) && !isDrawingEntry(number)) {
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
    if (!m_pOperations) {
        // Zeroed memory gives the new list its count of 0.
        auto* list = static_cast<OperationList*>(vosPrivateHeap().allocZeroed(listBytes(kSlotStep)));
        if (!list)
            return VR_OUT_OF_MEMORY;
        // The values are positional and must follow the declaration order of InitialDrawState,
        // where strikethru comes before underline. The font name is a separate copy owned by the
        // list, so later changes to m_fontName do not reach it.
        list->initial = InitialDrawState{m_fontBold,  m_fontItalic, m_fontStrikethru, m_fontUnderline,
                                         m_fontSize,  m_textRotation, m_charRotation, m_drawMode,
                                         m_drawStyle, m_textAlign,  m_drawWidth,     m_drawWindow,
                                         m_fillStyle, m_fillColor,  copyText(m_fontName)};
        if (!list->initial.fontName) {
            vosPrivateHeap().free(list);
            return VR_OUT_OF_MEMORY;
        }
        list->capacity = kSlotStep;
        m_pOperations = list;
    }
    // With 49999 entries one more is accepted; with 50000 the call is refused until the list is
    // cut back.
    if (m_pOperations->count >= kMaxOperations)
        return VR_OUT_OF_MEMORY;
    // Grows only when the block is really full: at count 20 and capacity 20 it becomes 40, but a
    // list pruned back to 20 in a block of 40 keeps its block.
    if (m_pOperations->count != 0 && m_pOperations->count % kSlotStep == 0 &&
        m_pOperations->count >= m_pOperations->capacity) {
        const int32_t capacity = m_pOperations->capacity + kSlotStep;
        auto* grown = static_cast<OperationList*>(vosPrivateHeap().alloc(listBytes(capacity)));
        if (!grown)
            return VR_OUT_OF_MEMORY;
        // Copies the header and the used slots only, which also brings over the old capacity, so
        // that is set afterwards. The list moves to a new address here, and pointers to the old
        // block must not be kept across a call.
        std::memcpy(grown, m_pOperations, listBytes(m_pOperations->count));
        grown->capacity = capacity;
        vosPrivateHeap().free(m_pOperations);
        m_pOperations = grown;
    }

    // Pruning removes older entries for good, so it is limited to these states of the context. The
    // new operation's own draw mode and fill style count here, not those the older entries were
    // drawn with.
    if (number == GC_DRAW_FILLED_RECTANGLE || number == GC_DRAW_SOLID_RECTANGLE) {
        if (m_canPrune && m_drawMode == 13 && m_fillStyle == 0 && !m_batchDrawing)
            PruneCoveredOperations(params);
    } else if (number == GC_DRAW_LINE) {
        if (m_canPrune && m_drawMode == 13 && !m_batchDrawing)
            PruneDuplicateLine(params);
    }

    auto* entry = static_cast<RecordedOperation*>(vosPrivateHeap().allocZeroed(sizeof(RecordedOperation)));
    if (!entry)
        return VR_OUT_OF_MEMORY;
    entry->number = number;
    if (isPropertyEntry(number)) {
        if (number == GC_PROP_FONT_NAME) {
            entry->value.text = copyText(text);
            if (!entry->value.text) {
                vosPrivateHeap().free(entry);
                return VR_OUT_OF_MEMORY;
            }
        } else if (isRealProperty(number)) {
            entry->value.real = real;
        } else {
            // Booleans are stored as 0 or 1 so that pruning can compare them as plain integers: 5
            // and 1 both become 1 and count as the same value.
            entry->value.integer = isBooleanProperty(number) ? (value != 0 ? 1 : 0) : value;
        }
    } else {
        // This copy is shallow, so the two pointers are cleared at once. Otherwise FreeOperation
        // could later free the caller's memory.
        entry->params = params ? *params : DrawParams{};
        entry->params.points = nullptr;
        entry->params.text = nullptr;
        // Not measured yet: a text's extent is known once it has been drawn.
        entry->params.extentLeft = 0;
        // Right below left marks the extent as unmeasured. PruneCoveredOperations tests for left
        // <= right, so a text not yet drawn is kept.
        entry->params.extentRight = -1;
        if ((number == GC_DRAW_FILLED_POLYGON || number == GC_DRAW_POLYGON) && params && params->pointCount > 0) {
            entry->params.points = reinterpret_cast<DrawPoint*>(
                copyBytes(params->points, static_cast<std::size_t>(params->pointCount) * sizeof(DrawPoint)));
            // Nothing but the entry itself has been allocated at this point, so freeing the block
            // alone is enough.
            if (!entry->params.points) {
                vosPrivateHeap().free(entry);
                return VR_OUT_OF_MEMORY;
            }
        }
        if (number == GC_DRAW_TEXT_AT || number == GC_DRAW_TEXT_IN) {
            entry->params.text = copyText(params ? params->text : nullptr);
            if (!entry->params.text) {
                vosPrivateHeap().free(entry);
                return VR_OUT_OF_MEMORY;
            }
        }
    }
    // The slot is free because the growth step ran earlier and pruning can only lower the count.
    m_pOperations->slots[m_pOperations->count++] = entry;
    return VR_OK;
}

namespace {

// Frees the entry and closes the gap: dropping index 2 of 5 moves two pointers down. The next
// entry then sits at the same index, so a walking caller must continue without advancing.
void dropAt(OperationList* list, int32_t index)
{
    CGraphicsContext::FreeOperation(list->slots[index]);
    std::memmove(&list->slots[index], &list->slots[index + 1],
                 static_cast<std::size_t>(list->count - index - 1) * sizeof(RecordedOperation*));
    --list->count;
}

} // namespace

// Walks the list once from oldest to newest, following the property values as a replay would. It
// drops drawings that lie inside the new rectangle, changes that repeat the value in force, and
// changes that can be folded into an earlier one. For fill colour A, a covered rectangle, fill
// colour B: the rectangle goes, B is written into A's entry, and one entry remains.
void CGraphicsContext::PruneCoveredOperations(const DrawParams* params)
{
    if (!m_pOperations || !params)
        return;
    // The corners may come in either order, while the Box tests need left <= right and top <=
    // bottom.
    Box r{std::min(params->x1, params->x2), std::min(params->y1, params->y2), std::max(params->x1, params->x2),
          std::max(params->y1, params->y2)};
    // In draw style 5 the covered area is one unit smaller on each side: 10,10 to 50,40 counts as
    // 11,11 to 49,39. A rectangle less than two units wide or high turns inside out and covers
    // nothing.
    if (m_drawStyle == 5)
        r = Box{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};

    OperationList* list = m_pOperations;
    Tracked tracked[kTracked];
    Tracked fontName;
    auto slot = [&tracked](uint32_t property) -> Tracked& { return tracked[property - kFirstTracked]; };
    // Width, style and font size start from the list's initial state, so a first change to the
    // same value is dropped as a repeat. The setter stays -1 because no entry made that value. The
    // other properties start unknown, so their first change is kept.
    slot(GC_PROP_DRAW_WIDTH) = Tracked{true, list->initial.drawWidth, 0, nullptr, -1};
    slot(GC_PROP_DRAW_STYLE) = Tracked{true, list->initial.drawStyle, 0, nullptr, -1};
    slot(GC_PROP_FONT_SIZE) = Tracked{true, 0, list->initial.fontSize, nullptr, -1};

    int32_t i = 0;
    while (i < list->count) {
        RecordedOperation* entry = list->slots[i];
        const uint32_t number = entry->number;
        if (number == GC_PROP_FONT_NAME) {
            // Font names that differ only in case count as the same font.
            if (fontName.known && strcasecmp(fontName.text, entry->value.text) == 0) {
                dropAt(list, i);
                continue;
            }
            fontName.known = true;
            if (fontName.pendingSetter >= 0) {
                // Swapped rather than copied: the earlier entry takes the new name, and the old
                // name is freed along with the dropped entry. Each string keeps exactly one owner.
                std::swap(list->slots[fontName.pendingSetter]->value.text, entry->value.text);
                fontName.text = list->slots[fontName.pendingSetter]->value.text;
                dropAt(list, i);
                continue;
            }
            fontName.text = entry->value.text;
            fontName.pendingSetter = i++;
            continue;
        }
        if (number >= GC_PROP_FILL_COLOR && number <= GC_PROP_DRAW_WIDTH) {
            Tracked& t = slot(number);
            const bool real = isRealProperty(number);
            // Sizes and rotations are compared as floats and the rest as integers, since both
            // share the bytes of the union.
            const bool same = t.known && (real ? t.real == entry->value.real : t.integer == entry->value.integer);
            if (same) {
                dropAt(list, i);
                continue;
            }
            t.known = true;
            t.integer = entry->value.integer;
            t.real = entry->value.real;
            if (t.pendingSetter >= 0) {
                // Copying the whole union is fine here because the only value owning memory, the
                // font name, was handled above.
                list->slots[t.pendingSetter]->value = entry->value;
                dropAt(list, i);
                continue;
            }
            t.pendingSetter = i++;
            continue;
        }
        if (!isDrawingEntry(number)) {
            ++i;
            continue;
        }
        const DrawParams& p = entry->params;
        // Compares the width in force at this point of the list with the context's present width.
        // A shape drawn with width 5 can reach beyond its coordinates and is kept when the new
        // rectangle is drawn with width 1.
        const bool thinEnough = slot(GC_PROP_DRAW_WIDTH).integer <= m_drawWidth;
        const Tracked& rotation = slot(GC_PROP_TEXT_ROTATION);
        const bool unrotated = !rotation.known || rotation.real == 0.0f;
        bool inside = false;
        switch (number) {
        case GC_DRAW_ARC:
            inside = thinEnough && r.containsHalfOpen(p.x1, p.y1) && r.containsHalfOpen(p.x2, p.y2);
            break;
        case GC_DRAW_CHORD:
        case GC_DRAW_ELLIPSE:
        case GC_DRAW_FILLED_RECTANGLE:
        case GC_DRAW_PIE:
        case GC_DRAW_ROUND_RECTANGLE:
        case GC_DRAW_SOLID_RECTANGLE:
        case GC_DRAW_RECTANGLE:
            inside = thinEnough && r.containsEdgesIncluded(p.x1, p.y1) && r.containsEdgesIncluded(p.x2, p.y2);
            break;
        case GC_DRAW_FILLED_POLYGON:
        case GC_DRAW_POLYGON:
            // Polygons must have been drawn with width 1 exactly, and the loop stops at the first
            // vertex outside.
            inside = slot(GC_PROP_DRAW_WIDTH).integer == 1;
            for (int32_t k = 0; inside && k < p.pointCount; ++k)
                inside = r.containsHalfOpen(p.points[k].x, p.points[k].y);
            break;
        case GC_DRAW_LINE: {
            // The last point drawn lies one unit short of the end, towards the start.
            const float lastX = p.x2 > p.x1 ? p.x2 - 1 : p.x2 < p.x1 ? p.x2 + 1 : p.x2;
            const float lastY = p.y2 > p.y1 ? p.y2 - 1 : p.y2 < p.y1 ? p.y2 + 1 : p.y2;
            // For a cover from x = 0 to 10, a line from 2 to 10 on a covered row ends at 9 and
            // counts as inside, although its stated end does not.
            inside = thinEnough && r.containsHalfOpen(p.x1, p.y1) && r.containsHalfOpen(lastX, lastY);
            break;
        }
        case GC_DRAW_POINT:
            inside = thinEnough && r.containsHalfOpen(p.x1, p.y1);
            break;
        case GC_DRAW_PICTURE_AT:
            // A picture drawn at a point has no second corner in its parameters, so its own size
            // supplies it. An entry without a picture is kept.
            inside = p.pPicture && r.containsEdgesIncluded(p.x1, p.y1) &&
                     r.containsEdgesIncluded(p.x1 + static_cast<float>(p.pPicture->GetWidth()),
                                             p.y1 + static_cast<float>(p.pPicture->GetHeight()));
            break;
        case GC_DRAW_PICTURE_IN:
            inside = r.containsEdgesIncluded(p.x1, p.y1) && r.containsEdgesIncluded(p.x2, p.y2);
            break;
        case GC_DRAW_TEXT_AT:
            // The extent is in pixels while the rectangle is in the server's unit, so they are
            // compared in scale mode 0 only.
            inside = unrotated && m_scaleMode == 0 && p.extentLeft <= p.extentRight &&
                     r.containsEdgesIncluded(static_cast<float>(p.extentLeft), static_cast<float>(p.extentTop)) &&
                     r.containsEdgesIncluded(static_cast<float>(p.extentRight), static_cast<float>(p.extentBottom));
            break;
        case GC_DRAW_TEXT_IN:
            inside = unrotated && r.containsEdgesIncluded(p.x1, p.y1) && r.containsEdgesIncluded(p.x2, p.y2);
            break;
        // Flood fills and grids end here and are kept, as inside stays false.
        default:
            break;
        }
        if (inside) {
            dropAt(list, i);
            continue;
        }
        // Only a drawing that stays pins its properties. A covered one was dropped above without
        // doing so, which lets the changes made for it be folded together.
        markNeeded(tracked, fontName, number);
        ++i;
    }
}

// Drops each earlier line with the same end points before the new one is recorded. Direction
// counts: 0,0 to 10,0 does not match 10,0 to 0,0. The older line must have had the present width
// and, unless the new style is 0, the present style too.
void CGraphicsContext::PruneDuplicateLine(const DrawParams* params)
{
    if (!m_pOperations || !params)
        return;
    OperationList* list = m_pOperations;
    // Lines recorded before any style or width entry were drawn with the initial values, so the
    // walk starts from those.
    uint32_t style = list->initial.drawStyle;
    uint32_t width = list->initial.drawWidth;
    int32_t i = 0;
    while (i < list->count) {
        const RecordedOperation* entry = list->slots[i];
        if (entry->number == GC_PROP_DRAW_STYLE) {
            style = entry->value.integer;
        } else if (entry->number == GC_PROP_DRAW_WIDTH) {
            width = entry->value.integer;
        } else if (entry->number == GC_DRAW_LINE) {
            const DrawParams& p = entry->params;
            if (p.x1 == params->x1 && p.y1 == params->y1 && p.x2 == params->x2 && p.y2 == params->y2 &&
                width == m_drawWidth && (m_drawStyle == 0 || m_drawStyle == style)) {
                dropAt(list, i);
                continue;
            }
        }
        ++i;
    }
}

// Keeps the first entries and frees the rest from the end. A keep at or above the count changes
// nothing; zero or less empties the list and allows pruning again, even when there is no list.
void CGraphicsContext::TrimOperations(int32_t keep)
{
    if (keep <= 0) {
        keep = 0;
        m_canPrune = 1;
    }
    if (!m_pOperations)
        return;
    while (m_pOperations->count > keep) {
        --m_pOperations->count;
        FreeOperation(m_pOperations->slots[m_pOperations->count]);
    }
    // An empty list is released whole, initial state included, so the next recording takes a new
    // snapshot. Whoever still needs the initial state must read it before this.
    if (m_pOperations->count == 0) {
        vosPrivateHeap().free(m_pOperations->initial.fontName);
        vosPrivateHeap().free(m_pOperations);
        m_pOperations = nullptr;
    }
}

// Sets the drawing state back to that of the list's start. The list keeps its own font name, since
// each repaint may come back here.
void CGraphicsContext::RestoreInitialState()
{
    if (!m_pOperations)
        return;
    const InitialDrawState& s = m_pOperations->initial;
    m_drawMode = s.drawMode;
    m_drawStyle = s.drawStyle;
    m_textAlign = s.textAlign;
    m_drawWidth = s.drawWidth;
    m_drawWindow = s.drawWindow;
    m_fillStyle = s.fillStyle;
    m_fillColor = s.fillColor;
    // The font fields are compared first so that m_fontChanged is raised only for a real
    // difference, not on each repaint.
    const bool sameFont = std::strcmp(m_fontName ? m_fontName : "", s.fontName ? s.fontName : "") == 0 &&
                          m_fontSize == s.fontSize && m_fontBold == s.bold && m_fontItalic == s.italic &&
                          m_fontUnderline == s.underline && m_fontStrikethru == s.strikethru &&
                          m_textRotation == s.textRotation && m_charRotation == s.charRotation;
    if (sameFont)
        return;
    // The copy is made before the current name is freed, so when memory runs out the context still
    // holds a valid name.
    char* name = copyText(s.fontName);
    if (name) {
        vosPrivateHeap().free(m_fontName);
        m_fontName = name;
    }
    m_fontSize = s.fontSize;
    m_fontBold = s.bold;
    m_fontItalic = s.italic;
    m_fontUnderline = s.underline;
    m_fontStrikethru = s.strikethru;
    m_textRotation = s.textRotation;
    m_charRotation = s.charRotation;
    m_fontChanged = 1;
}

// The count is the number of entries to keep, not to remove: Undo(3) on a list of 8 leaves the
// first 3. Zero empties the list and restores the initial state, and a negative count empties it
// only.
void CGraphicsContext::Undo(int32_t count)
{
    if (!m_pOperations)
        return;
    // Must come before the trimming, which frees the list and the initial state with it.
    if (count == 0)
        RestoreInitialState();
    if (count < 0) {
        // Every entry goes; the drawing state stays as it is.
        while (m_pOperations->count > 0) {
            --m_pOperations->count;
            FreeOperation(m_pOperations->slots[m_pOperations->count]);
        }
        TrimOperations(0);
    } else {
        TrimOperations(count);
    }
    // The redraw follows the trimming so that it sees the shortened list, and the properties are
    // sent last, with the values then in force.
    if (m_pWindow)
        m_pWindow->RedrawNow();
    NotifyDrawProperties();
}

// Sends the values without checking which have changed, so it can follow any change of the state.
void CGraphicsContext::NotifyDrawProperties()
{
    CWindow* w = m_pWindow;
    if (!w)
        return;
    w->NotifyPropertyChangeInteger(GC_PROP_FILL_COLOR, static_cast<int32_t>(m_fillColor));
    w->NotifyPropertyChangeInteger(GC_PROP_FILL_STYLE, m_fillStyle);
    w->NotifyPropertyChangeBoolean(GC_PROP_FONT_BOLD, m_fontBold);
    w->NotifyPropertyChangeBoolean(GC_PROP_FONT_ITALIC, m_fontItalic);
    w->NotifyPropertyChangeString(GC_PROP_FONT_NAME, m_fontName ? m_fontName : "");
    w->NotifyPropertyChangeReal(GC_PROP_FONT_SIZE, m_fontSize);
    w->NotifyPropertyChangeBoolean(GC_PROP_FONT_UNDERLINE, m_fontUnderline);
    w->NotifyPropertyChangeBoolean(GC_PROP_FONT_STRIKETHRU, m_fontStrikethru);
    w->NotifyPropertyChangeReal(GC_PROP_TEXT_ROTATION, m_textRotation);
    w->NotifyPropertyChangeReal(GC_PROP_CHAR_ROTATION, m_charRotation);
    w->NotifyPropertyChangeInteger(GC_PROP_DRAW_MODE, m_drawMode);
    w->NotifyPropertyChangeInteger(GC_PROP_DRAW_STYLE, m_drawStyle);
    w->NotifyPropertyChangeInteger(GC_PROP_TEXT_ALIGN, m_textAlign);
    w->NotifyPropertyChangeInteger(GC_PROP_DRAW_WIDTH, m_drawWidth);
    w->NotifyPropertyChangeInteger(GC_PROP_DRAW_WINDOW, m_drawWindow);
}

void CGraphicsContext::ReplayOnPaint()
{
    if (!m_pOperations)
        return;
    // During a batch this call only clears the flag and invalidates the frame. The replay is left
    // to a later call, which finds the flag down.
    if (m_batchDrawing) {
        m_batchDrawing = 0;
        if (m_pWindow)
            m_pWindow->InvalidateFrame();
        return;
    }
    // The entries hold only changes, so the replay must start from the state that the first of
    // them was recorded against.
    RestoreInitialState();
    ExecuteMethod(GC_REPLAY, nullptr, true);
}

uint32_t CGraphicsContext::ReplayList(CCanvas* canvas, DrawCaches& caches, const Rect* paintArea,
                                      const Java::Point& origin)
{
    if (!m_pOperations)
        return VR_OK;
    // The list pointer and count are read again on each round, so the loop ends if a step releases
    // or shortens the list. The results of the steps are not looked at, and one that fails does
    // not stop the rest.
    for (int32_t i = 0; m_pOperations && i < m_pOperations->count; ++i) {
        RecordedOperation* entry = m_pOperations->slots[i];
        if (isPropertyEntry(entry->number)) {
            // The union is passed as integer and as float, but as text only for a font name; for
            // other numbers those bytes are not a pointer.
            SetDrawProperty(entry->number, entry->value.integer, entry->value.real,
                            entry->number == GC_PROP_FONT_NAME ? entry->value.text : nullptr, true);
        } else if (isDrawingEntry(entry->number)) {
            // The recorded parameters themselves are passed, not a copy, so a text extent written
            // during drawing stays in the entry for later pruning.
            Replay(canvas, entry->number, &entry->params, true, caches, paintArea, origin);
        } else {
            ReportAssertion("false", __FILE__, __LINE__);
        }
    }
    return VR_OK;
}
