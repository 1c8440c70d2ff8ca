// Reading the form definition record: the header's fields, the typed values and the checks of both
// sections, all before the form builds anything from it.
#include "controlbase/FormDefinition.h"

#include <cmath>
#include <cstring>

#include "applic/ProgramLog.h"
#include "general/ReportAssertion.h"
#include "vomos/VomLog.h"

namespace {

// Every refusal answers with the same result code, so the log line is what tells the faults apart.
VRESULT refuse(const char* fault)
{
    ProgramLog().log("Form definition refused: %s", fault);
    return VR_SERVER_RECORD_CUT;
}

// Copies the fixed fields without checking them. The caller must already have made sure that the
// record holds a whole header.
void readHeader(const uint8_t* r, FormDefinition& d)
{
    d.valuesEnd = FormDefLoad32(r + FORM_DEF_VALUES_END);
    d.loadLevel = FormDefLoad32(r + FORM_DEF_LOAD_LEVEL);
    // The mask is stored as two 32-bit halves; the high one is widened before the shift, so low 1
    // and high 1 give 0x100000001.
    d.eventMask = FormDefLoad32(r + FORM_DEF_EVENT_MASK_LOW) |
                  (static_cast<uint64_t>(FormDefLoad32(r + FORM_DEF_EVENT_MASK_HIGH)) << 32);
    d.flags = FormDefLoad16(r + FORM_DEF_FLAGS);
    d.mdiFrameId = FormDefLoad32(r + FORM_DEF_MDI_FRAME_ID);
    d.objectId = FormDefLoad32(r + FORM_DEF_OBJECT_ID);
    std::memcpy(d.objectKey, r + FORM_DEF_OBJECT_KEY, sizeof d.objectKey);
    d.timestamp[0] = FormDefLoad32(r + FORM_DEF_TIMESTAMP);
    d.timestamp[1] = FormDefLoad32(r + FORM_DEF_TIMESTAMP + 4);
    d.backColor = FormDefLoad32(r + FORM_DEF_BACK_COLOR);
    d.fontMetrics = FormDefLoad32(r + FORM_DEF_FONT_METRICS);
    d.enabledThreshold = FormDefLoad32(r + FORM_DEF_ENABLED_THRESHOLD);
    d.menuSize = FormDefLoad32(r + FORM_DEF_MENU_SIZE);
    d.controlSize = FormDefLoad32(r + FORM_DEF_CONTROL_SIZE);
    d.allowDocking = FormDefLoad16(r + FORM_DEF_ALLOW_DOCKING);
    // Sizes and positions go through a signed 16-bit type, so that a stored 0xFFF6 is read as -10.
    // The two minimum sizes are taken without this cast.
    d.clientHeight = static_cast<int16_t>(FormDefLoad16(r + FORM_DEF_CLIENT_HEIGHT));
    d.clientWidth = static_cast<int16_t>(FormDefLoad16(r + FORM_DEF_CLIENT_WIDTH));
    d.windowHeight = static_cast<int16_t>(FormDefLoad16(r + FORM_DEF_WINDOW_HEIGHT));
    d.left = static_cast<int16_t>(FormDefLoad16(r + FORM_DEF_LEFT));
    d.minimumHeight = FormDefLoad16(r + FORM_DEF_MINIMUM_HEIGHT);
    d.minimumWidth = FormDefLoad16(r + FORM_DEF_MINIMUM_WIDTH);
    d.top = static_cast<int16_t>(FormDefLoad16(r + FORM_DEF_TOP));
    d.windowWidth = static_cast<int16_t>(FormDefLoad16(r + FORM_DEF_WINDOW_WIDTH));
    d.backBrushStyle = r[FORM_DEF_BACK_BRUSH_STYLE];
    d.borderStyle = r[FORM_DEF_BORDER_STYLE];
    d.mousePointer = r[FORM_DEF_MOUSE_POINTER];
    d.scrollBars = r[FORM_DEF_SCROLL_BARS];
    d.windowState = r[FORM_DEF_WINDOW_STATE];
    d.ignoreSkin = r[FORM_DEF_IGNORE_SKIN];
}

// Walks the control section: every record holds at least the common part inside the section, and a
// parent given by index names a record before it, so that the parent exists when the child is made.
VRESULT checkControls(const uint8_t* r, FormDefinition& d)
{
    // Offsets are kept in 64 bits, so adding a record's length cannot wrap round.
    uint64_t offset = d.controlOffset;
    const uint64_t end = static_cast<uint64_t>(d.controlOffset) + d.controlSize;
    uint32_t index = 0;
    while (offset < end) {
        // The common part must fit before the length, flags or parent index are read from it.
        if (end - offset < CONTROL_DEF_MINIMUM)
            return refuse("a control record is cut");
        const uint32_t length = FormDefLoad32(r + offset + CONTROL_DEF_LENGTH);
        // The lower bound also keeps the walk moving: a length of 0 would stay on the same record
        // forever.
        if (length < CONTROL_DEF_MINIMUM || length > end - offset)
            return refuse("a control record's length does not fit its section");
        if (FormDefLoad16(r + offset + CONTROL_DEF_FLAGS) & CONTROL_FLAG_PARENT_BY_INDEX) {
            const uint32_t parent = FormDefLoad32(r + offset + CONTROL_DEF_PARENT_INDEX);
            // Record 3 may name 0, 1 or 2. Record 0 can name no parent by index at all.
            if (parent >= index)
                return refuse("a control's parent record does not come before it");
        }
        offset += length;
        ++index;
    }
    // The count is stored only after every record has passed.
    d.controlCount = index;
    return VR_OK;
}

} // namespace

// Reads one tagged string and moves the cursor past its terminator. An absent string succeeds with
// null, while false means the values ended too early. The text points into the record, which must
// outlive it.
bool FormValueReader::ReadString(const char*& text)
{
    text = nullptr;
    if (cursor >= end)
        return false;
    const uint8_t tag = *cursor++;
    if (tag == FORM_VALUE_ABSENT)
        return true;
    if (tag != FORM_VALUE_STRING)
        ReportAssertion("typ == DSKVORNSTRING", __FILE__, __LINE__);
    // The search stops at the end of the values, so an unterminated string cannot run on into the
    // menu section.
    const void* nul = std::memchr(cursor, 0, static_cast<std::size_t>(end - cursor));
    if (!nul)
        return false;
    text = reinterpret_cast<const char*>(cursor);
    cursor = static_cast<const uint8_t*>(nul) + 1;
    return true;
}

// Reads a tag, a four-byte length and that many bytes, which stay in the record. The present flag
// tells an absent value from one of length 0, as both succeed.
bool FormValueReader::ReadBinary(FormDefinitionBinary& value)
{
    value = FormDefinitionBinary{};
    if (cursor >= end)
        return false;
    const uint8_t tag = *cursor++;
    if (tag == FORM_VALUE_ABSENT)
        return true;
    if (tag != FORM_VALUE_BINARY)
        ReportAssertion("typ == DSKBINARY", __FILE__, __LINE__);
    if (end - cursor < 4)
        return false;
    uint32_t length = 0;
    // The length may lie at any address after the strings, so it is copied rather than read
    // through a pointer.
    std::memcpy(&length, cursor, 4);
    cursor += 4;
    // Compared with the bytes left rather than added to the cursor, so a huge length cannot push
    // the pointer out of range.
    if (length > static_cast<uint64_t>(end - cursor))
        return false;
    value.data = cursor;
    value.length = length;
    value.present = true;
    cursor += length;
    return true;
}

// The record is laid out as header, typed values, menu section, control section, and each part is
// checked before the next is located from it. After a refusal the definition may be partly filled,
// so its fields count only with VR_OK.
VRESULT ReadFormDefinition(const uint8_t* record, uint32_t length, FormDefinition& definition)
{
    definition = FormDefinition{};
    if (!record || length < FORM_DEF_HEADER_SIZE)
        return refuse("the record is shorter than its header");
    readHeader(record, definition);
    // The marker is tested before the range check, so that the log names the unresolved reference
    // and not a bad length.
    if (definition.valuesEnd == FORM_DEF_CACHE_REFERENCE)
        return refuse("a cache reference was not resolved");
    if (definition.valuesEnd < FORM_DEF_HEADER_SIZE || definition.valuesEnd > length)
        return refuse("the typed values run past the record");

    FormValueReader values{record + FORM_DEF_HEADER_SIZE, record + definition.valuesEnd};
    // The order of the reads is the order in the record: each value starts where the one before
    // ended, and the first failure stops the chain.
    if (!values.ReadString(definition.caption) || !values.ReadString(definition.name) ||
        !values.ReadString(definition.skinCategoryName) || !values.ReadBinary(definition.mouseCursor) ||
        !values.ReadBinary(definition.icon) || !values.ReadBinary(definition.backBrush))
        return refuse("a typed value runs past the values");

    definition.menuOffset = definition.valuesEnd;
    // The sums are made in 64 bits: a values end of 100 with a menu size of 0xFFFFFFFF would wrap
    // to 99 in 32 bits and pass.
    const uint64_t menuEnd = static_cast<uint64_t>(definition.menuOffset) + definition.menuSize;
    if (menuEnd > length || menuEnd + definition.controlSize > length)
        return refuse("a section runs past the record");
    // The cut to 32 bits loses nothing, as the end of the menu is at most the record's length.
    definition.controlOffset = static_cast<uint32_t>(menuEnd);
    return checkControls(record, definition);
}

// Computes value * factor / unit * multiplier. Width 100 with a unit of 6 gives 400 / 6 * 2 =
// 133.33, cut to 133. The unit must not be 0, which ScalesDesignUnits rules out for the two
// callers below.
int16_t ScaleDesignUnits(int32_t value, int32_t factor, uint32_t unit, double multiplier)
{
    // Multiplied as unsigned, because signed overflow is undefined; the product wraps to 32 bits
    // instead.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(factor));
    // The small addition keeps a positive result that rounding left just under a whole number from
    // being cut one too low.
    double scaled = std::trunc(static_cast<double>(product) / unit * multiplier + 1e-6);
    // Pinned to the 32-bit range before the cut, as a double beyond it has no integer value to cut.
    if (scaled > 2147483647.0)
        scaled = 2147483647.0;
    if (scaled < -2147483648.0)
        scaled = -2147483648.0;
    // Only the low 16 bits are kept: 40000 becomes -25536.
    return static_cast<int16_t>(static_cast<int32_t>(scaled));
}

namespace {

// With these metrics scaling would change nothing: widths get 4 / 8 * 2 and heights 8 / 16 * 2,
// both 1.
constexpr uint32_t kBaseFontMetrics = 0x00100008;

} // namespace

bool ScalesDesignUnits(uint32_t metrics)
{
    // The low half divides widths and the high half heights, so metrics with either half 0 turn
    // scaling off for both.
    return metrics != 0 && metrics != kBaseFontMetrics && (metrics & 0xFFFF) != 0 && (metrics >> 16) != 0;
}

int16_t ScaleDesignWidth(int32_t value, uint32_t metrics)
{
    return ScalesDesignUnits(metrics) ? ScaleDesignUnits(value, 4, metrics & 0xFFFF, 8.0 * 0.25)
                                      : static_cast<int16_t>(value);
}

// With a high half of 13 a height of 100 becomes 800 / 13 * 2 = 123.08, cut to 123. Unscaled
// values are still cut to 16 bits.
int16_t ScaleDesignHeight(int32_t value, uint32_t metrics)
{
    return ScalesDesignUnits(metrics) ? ScaleDesignUnits(value, 8, metrics >> 16, 16.0 * 0.125)
                                      : static_cast<int16_t>(value);
}
