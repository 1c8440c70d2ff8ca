/*
 * Builds the control records of scroll bars and pictures for form tests. ScrollBarRecord and
 * PictureRecord work on their own copy of the spec, set its type, replace its fields with those
 * ClassPartFields makes from the part, and leave the encoding to ControlRecord.
 */
#include "peer/ScrollPictureParts.h"

#include <cstring>

std::vector<FormField> ClassPartFields(const ScrollBarPart& part)
{
    // The casts keep the bits of a negative value, so -1 goes out as FFFFFFFF.
    return {{90, 4, part.largeChange},
            {94, 4, static_cast<uint32_t>(part.max)},
            {98, 4, static_cast<uint32_t>(part.min)},
            {102, 4, part.smallChange},
            {106, 4, static_cast<uint32_t>(part.value)}};
}

std::vector<FormField> ClassPartFields(const PicturePart& part)
{
    uint32_t rotation = 0;
    // Copies the four bytes unchanged, where a cast could convert the value.
    std::memcpy(&rotation, &part.rotation, sizeof rotation);
    return {{90, 4, part.transparentColor}, {94, 4, rotation},     {98, 1, part.clipControls},
            {99, 1, part.scrollBars},       {100, 1, part.stretch}, {101, 1, part.transparent}};
}

Bytes PictureClassValues(const Bytes& picture, const Bytes& disabled, const Bytes& down)
{
    // The result always has five values: absent, the three pictures in order, absent. An empty
    // picture is written as absent so that those after it keep their places.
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
    spec.type = vertical ? ControlSpec::kVScrollBar : ControlSpec::kHScrollBar;
    spec.fields = ClassPartFields(part);
    return ControlRecord(spec);
}

Bytes PictureRecord(ControlSpec spec, const PicturePart& part, const Bytes& classValues)
{
    spec.type = ControlSpec::kPicture;
    spec.fields = ClassPartFields(part);
    spec.classValues = classValues;
    return ControlRecord(spec);
}
