/*
 * Builds the binary records of forms, controls and menus, and the requests that carry or address
 * them. Each record is a zeroed fixed part, into which PutFormField writes numbers at given
 * offsets, followed by its tagged values. FormRecord turns each ControlSpec into bytes with
 * ControlRecord and hands the pieces to FormDefinitionRecord, which joins them and fills in the
 * sizes. The result goes into CreateFormRequest; a menu is built with MenuSection and passed in as
 * finished bytes.
 */
#include "peer/FormRecords.h"

#include "peer/ScriptedPeer.h"
#include "peer/ServerValues.h"

#include <cstring>

namespace {

// The size of a form's fixed part; its values begin at this offset.
constexpr uint32_t kHeaderSize = 88;

} // namespace

void PutFormField(Bytes& bytes, const FormField& field)
{
    // Grows the record when the field lies beyond its end, with zeros in any gap. The value is
    // written low byte first: 258 in two bytes becomes 2, 1. A later field at the same offset
    // replaces an earlier one.
    if (bytes.size() < field.offset + field.size)
        bytes.resize(field.offset + field.size);
    for (uint32_t i = 0; i < field.size; ++i)
        bytes[field.offset + i] = static_cast<uint8_t>(field.value >> (8 * i));
}

Bytes FormAbsent()
{
    // A missing value still takes this one byte, so the values after it keep their places.
    return Bytes{0x24};
}

Bytes FormString(const std::string& text)
{
    // A tag, the text and a nul: "Ab" takes four bytes. The nul is there already, since the buffer
    // starts out zeroed.
    Bytes value(text.size() + 2, 0);
    value[0] = 25;
    std::memcpy(value.data() + 1, text.data(), text.size());
    return value;
}

Bytes FormBinary(const Bytes& bytes)
{
    // A tag, a four-byte length and the bytes, so 3 bytes of content take 8. No nul is added, as
    // the length marks the end.
    Bytes value(5 + bytes.size(), 0);
    value[0] = 11;
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    std::memcpy(value.data() + 1, &length, 4);
    if (!bytes.empty())
        std::memcpy(value.data() + 5, bytes.data(), bytes.size());
    return value;
}

Bytes FormValuesAbsent()
{
    // One absent mark for each of the six values of a form that FormRecord lists.
    return Bytes(6, 0x24);
}

Bytes FormDefinitionRecord(const FormRecordSpec& spec)
{
    Bytes record(kHeaderSize, 0);
    record.insert(record.end(), spec.values.begin(), spec.values.end());
    // Must be taken before the menu is added, as it is the offset where the values end and the
    // menu starts: 94 with six absent values.
    const uint32_t valuesEnd = static_cast<uint32_t>(record.size());
    record.insert(record.end(), spec.menu.begin(), spec.menu.end());
    uint32_t controlSize = 0;
    for (const Bytes& control : spec.controls) {
        record.insert(record.end(), control.begin(), control.end());
        controlSize += static_cast<uint32_t>(control.size());
    }
    PutFormField(record, {0, 4, valuesEnd});
    PutFormField(record, {54, 4, static_cast<uint32_t>(spec.menu.size())});
    PutFormField(record, {58, 4, controlSize});
    // The caller's fields come last, so they can replace even the sizes worked out above.
    for (const FormField& field : spec.header)
        PutFormField(record, field);
    return record;
}

Bytes ControlDefinitionRecord(uint8_t type, uint16_t flags, uint32_t parentIndex, uint32_t objectId,
                              uint32_t length, const std::vector<FormField>& fields)
{
    // At least the 90 bytes common to all controls, because the type is written at 89. The length
    // field takes the caller's number as it is, even when that is smaller.
    Bytes record(length < 90 ? 90 : length, 0);
    PutFormField(record, {0, 4, length});
    PutFormField(record, {36, 4, parentIndex});
    PutFormField(record, {56, 4, objectId});
    PutFormField(record, {72, 2, flags});
    PutFormField(record, {89, 1, type});
    for (const FormField& field : fields)
        PutFormField(record, field);
    return record;
}

Bytes ControlCommonValues(const std::string& caption, const std::string& name)
{
    const auto text = [](const std::string& t) { return t.empty() ? FormAbsent() : FormString(t); };
    // The order is fixed: name, two absent values, caption and ten more absent ones, 14 in all.
    // With both texts empty this is 14 bytes.
    Bytes values = Concat({text(name), FormAbsent(), FormAbsent(), text(caption)});
    values.resize(values.size() + 10, 0x24);
    return values;
}

// The size of the fixed part for each type, the 90 common bytes included. It must reach past the
// last class field: the text box's last one is a single byte at 106, hence 107.
uint32_t ControlFixedSize(uint8_t type)
{
    switch (type) {
    case ControlSpec::kButton:
        return 96;
    case ControlSpec::kTextBox:
        return 107;
    case ControlSpec::kHScrollBar:
    case ControlSpec::kVScrollBar:
        return 110;
    case ControlSpec::kPicture:
        return 103;
    case ControlSpec::kListBox:
        return 101;
    case ControlSpec::kComboBox:
        return 100;
    case ControlSpec::kTable:
        return 141;
    case ControlSpec::kEditMask:
        return 99;
    case ControlSpec::kRichText:
        return 113;
    case ControlSpec::kDockBar:
        return 107;
    case ControlSpec::kDockContainer:
        return 104;
    case ControlSpec::kCodeEditor:
        return 123;
    case ControlSpec::kCheckBox:
    case ControlSpec::kLabel:
    case ControlSpec::kOption:
    case ControlSpec::kProgressBar:
        return 94;
    case ControlSpec::kGroupBox:
    case ControlSpec::kSheet:
        return 92;
    case ControlSpec::kFrame:
        return 116;
    case ControlSpec::kStatusLine:
        return 112;
    case ControlSpec::kMaskedButton:
        return 224;
    case ControlSpec::kFolder:
        return 106;
    default:
        return 90;
    }
}

Bytes ControlRecord(const ControlSpec& spec)
{
    const uint32_t fixed = ControlFixedSize(spec.type);
    Bytes classValues = spec.classValues;
    // When the caller gives no class values, the types below get as many absent marks as they have
    // values.
    if (classValues.empty() && spec.type == ControlSpec::kButton)
        classValues = Bytes(3, 0x24); // picture, pictureDisabled, pictureDown
    // A picture's string, its three pictures and its last string.
    if (classValues.empty() && spec.type == ControlSpec::kPicture)
        classValues = Bytes(5, 0x24);
    // The masked button's picture-control values and its five pictures; a sheet's tab icon.
    if (classValues.empty() && spec.type == ControlSpec::kMaskedButton)
        classValues = Bytes(10, 0x24);
    if (classValues.empty() && spec.type == ControlSpec::kSheet)
        classValues = Bytes(1, 0x24);
    // A list box's five tree pictures, which a combo box's list reads too.
    if (classValues.empty() && (spec.type == ControlSpec::kListBox || spec.type == ControlSpec::kComboBox))
        classValues = Bytes(5, 0x24);
    const Bytes values = Concat({ControlCommonValues(spec.caption, spec.name), classValues});
    // The length covers the values too: a button without texts or pictures has 96 + 14 + 3 = 113
    // bytes.
    const uint32_t length = fixed + static_cast<uint32_t>(values.size());
    std::vector<FormField> fields = {
        {4, 4, spec.backColor},
        {20, 4, spec.foreColor},
        {48, 4, static_cast<uint32_t>(spec.tabIndex)},
        {60, 2, static_cast<uint16_t>(spec.height)},
        {62, 2, static_cast<uint16_t>(spec.left)},
        {68, 2, static_cast<uint16_t>(spec.top)},
        {70, 2, static_cast<uint16_t>(spec.width)},
    };
    // Added behind the common fields, so a caller's field wins at the same offset. Its offset must
    // lie within the fixed part, or the record grows and the values no longer start where that
    // part ends.
    fields.insert(fields.end(), spec.fields.begin(), spec.fields.end());
    Bytes record = ControlDefinitionRecord(spec.type, spec.flags, 0, spec.objectId, fixed, fields);
    // Written after the caller's fields, so the length at 0 is the true total and replaces the
    // fixed size passed in above.
    PutFormField(record, {0, 4, length});
    record.insert(record.end(), values.begin(), values.end());
    return record;
}

Bytes FormRecord(const FormSpec& spec)
{
    FormRecordSpec record;
    const auto text = [](const std::string& t) { return t.empty() ? FormAbsent() : FormString(t); };
    // A form has its caption first and its name second, the reverse of a control.
    record.values = Concat({text(spec.caption), text(spec.name), FormAbsent(), FormAbsent(), FormAbsent(), FormAbsent()});
    record.header = {
        {8, 4, spec.eventMask},
        {12, 4, spec.eventMaskHigh},
        {18, 2, spec.flags},
        {24, 4, spec.objectId},
        {42, 4, spec.backColor},
        {66, 2, static_cast<uint16_t>(spec.clientHeight)},
        {68, 2, static_cast<uint16_t>(spec.clientWidth)},
        {72, 2, static_cast<uint16_t>(spec.left)},
        {78, 2, static_cast<uint16_t>(spec.top)},
        {83, 1, spec.borderStyle},
    };
    // Behind the fields above, so that a test can replace one of them or set an offset that
    // FormSpec has no member for.
    record.header.insert(record.header.end(), spec.header.begin(), spec.header.end());
    for (const ControlSpec& control : spec.controls)
        record.controls.push_back(ControlRecord(control));
    record.menu = spec.menu;
    return FormDefinitionRecord(record);
}

Bytes MenuRecord(const MenuSpec& spec)
{
    Bytes fixed(42, 0);
    PutFormField(fixed, {4, 4, static_cast<uint32_t>(spec.standardCommand)});
    PutFormField(fixed, {12, 2, spec.command});
    PutFormField(fixed, {16, 4, spec.level});
    PutFormField(fixed, {20, 4, static_cast<uint32_t>(spec.enabledThreshold)});
    PutFormField(fixed, {24, 4, static_cast<uint32_t>(spec.visibleThreshold)});
    PutFormField(fixed, {28, 1, spec.modifiers});
    PutFormField(fixed, {34, 1, spec.events});
    PutFormField(fixed, {35, 1, spec.key});
    PutFormField(fixed, {36, 1, spec.checked});
    PutFormField(fixed, {37, 1, spec.enabled});
    PutFormField(fixed, {38, 1, spec.hasSubItems});
    PutFormField(fixed, {40, 1, spec.visible});
    PutFormField(fixed, {41, 1, spec.windowList});
    const auto text = [](const std::string& t) { return t.empty() ? FormAbsent() : FormString(t); };
    Bytes record = Concat({fixed, text(spec.name), text(spec.caption),
                           spec.picture.empty() ? FormAbsent() : FormBinary(spec.picture)});
    // The length is known only once the texts and the picture are in place. Here the caller's
    // fields follow it, so unlike in ControlRecord they can replace the length.
    PutFormField(record, {0, 4, static_cast<uint32_t>(record.size())});
    for (const FormField& field : spec.fields)
        PutFormField(record, field);
    return record;
}

Bytes MenuSection(const std::vector<MenuSpec>& items)
{
    Bytes section;
    // The records follow each other without a count or separator; each one's length leads to the
    // next, and the depth of an item is in its level field.
    for (const MenuSpec& item : items) {
        const Bytes record = MenuRecord(item);
        section.insert(section.end(), record.begin(), record.end());
    }
    return section;
}

Bytes CreateFormRequest(uint8_t depth, uint32_t applicationId, const Bytes& record)
{
    // The whole form record travels as one binary value, followed by a 0 byte.
    return ScriptedPeer::RequestRecord(138, 0, depth, applicationId, Concat({BinaryValue(record), {0}}));
}

Bytes ShowFormRequest(uint8_t depth, uint32_t formId, bool modal)
{
    return ScriptedPeer::RequestRecord(14, modal ? 1 : 0, depth, formId, {0, 0});
}

Bytes SetPropertyRequest(uint8_t depth, uint32_t objectId, uint16_t property, const Bytes& value)
{
    // The property number goes into the signed option of the request; the cast keeps the 16 bits
    // of numbers above 32767.
    return ScriptedPeer::RequestRecord(64, int16_t(property), depth, objectId, value);
}

Bytes GetPropertyRequest(uint8_t depth, uint32_t objectId, uint16_t property, uint16_t format)
{
    // No value is sent, but a place for one in the format the caller expects back.
    return ScriptedPeer::RequestRecord(3, int16_t(property), depth, objectId, Concat({OutValue(format), {0}}));
}

Bytes UnloadFormRequest(uint8_t depth, uint32_t formId)
{
    return ScriptedPeer::RequestRecord(17, 0, depth, formId, Concat({{0}, OutValue(7)}));
}
