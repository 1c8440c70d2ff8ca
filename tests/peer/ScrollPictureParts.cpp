#include "peer/ScrollPictureParts.h"

#include <cstring>

namespace {

// The common part as the spec gives it, the class fields, then the common values and the class's own.
Bytes classRecord(const ControlSpec& spec, uint8_t type, uint32_t fixed, const std::vector<FormField>& part,
                  const Bytes& classValues)
{
    const Bytes values = Concat({ControlCommonValues(spec.caption, spec.name), classValues});
    std::vector<FormField> fields = {
        {0, 4, fixed + static_cast<uint32_t>(values.size())},
        {4, 4, spec.backColor},
        {20, 4, spec.foreColor},
        {48, 4, static_cast<uint32_t>(spec.tabIndex)},
        {60, 2, static_cast<uint16_t>(spec.height)},
        {62, 2, static_cast<uint16_t>(spec.left)},
        {68, 2, static_cast<uint16_t>(spec.top)},
        {70, 2, static_cast<uint16_t>(spec.width)},
    };
    fields.insert(fields.end(), part.begin(), part.end());
    Bytes record = ControlDefinitionRecord(type, spec.flags, 0, spec.objectId, fixed, fields);
    record.insert(record.end(), values.begin(), values.end());
    return record;
}

} // namespace

std::vector<FormField> ClassPartFields(const ScrollBarPart& part)
{
    return {{90, 4, part.largeChange},
            {94, 4, static_cast<uint32_t>(part.max)},
            {98, 4, static_cast<uint32_t>(part.min)},
            {102, 4, part.smallChange},
            {106, 4, static_cast<uint32_t>(part.value)}};
}

std::vector<FormField> ClassPartFields(const PicturePart& part)
{
    uint32_t rotation = 0;
    std::memcpy(&rotation, &part.rotation, sizeof rotation);
    return {{90, 4, part.transparentColor}, {94, 4, rotation},     {98, 1, part.clipControls},
            {99, 1, part.scrollBars},       {100, 1, part.stretch}, {101, 1, part.transparent}};
}

Bytes PictureClassValues(const Bytes& picture, const Bytes& disabled, const Bytes& down)
{
    Bytes values = FormAbsent();
    for (const Bytes* bytes : {&picture, &disabled, &down}) {
        const Bytes value = bytes->empty() ? FormAbsent() : FormBinary(*bytes);
        values.insert(values.end(), value.begin(), value.end());
    }
    const Bytes last = FormAbsent();
    values.insert(values.end(), last.begin(), last.end());
    return values;
}

Bytes ScrollBarRecord(ControlSpec spec, bool vertical, const ScrollBarPart& part)
{
    return classRecord(spec, vertical ? kTypeVScrollBar : kTypeHScrollBar, 110, ClassPartFields(part), {});
}

Bytes PictureRecord(ControlSpec spec, const PicturePart& part, const Bytes& classValues)
{
    return classRecord(spec, kTypePicture, 103, ClassPartFields(part), classValues);
}
