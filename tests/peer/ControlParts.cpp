/*
 * Turns the typed parts of a control into offset, size and value entries for PutFormField, and
 * builds the picture values of a button. The entries start at 90, behind the bytes that all
 * controls share.
 */
#include "peer/ControlParts.h"

std::vector<FormField> ClassPartFields(const LabelPart& part)
{
    return {{90, 1, part.alignment}, {91, 1, part.autoSize}, {92, 1, part.transparent}, {93, 1, part.wordWrap}};
}

std::vector<FormField> ClassPartFields(const CheckBoxPart& part)
{
    return {{90, 1, part.alignment}, {91, 1, part.readOnly}, {92, 1, part.transparent}, {93, 1, part.value}};
}

std::vector<FormField> ClassPartFields(const ButtonPart& part)
{
    return {{90, 1, part.autoSize}, {91, 1, part.butonPicture}, {92, 1, part.cancel},
            {93, 1, part.isDefault}, {94, 1, part.style},        {95, 1, part.value}};
}

std::vector<FormField> ClassPartFields(const TextBoxPart& part)
{
    // The signed members are cast to the width of their field, so decimals of -1 is stored as two
    // bytes of 255.
    return {{90, 4, static_cast<uint32_t>(part.maxLength)},
            {94, 2, static_cast<uint16_t>(part.decimals)},
            {96, 1, part.alignment},
            {97, 1, part.autoTab},
            {98, 1, part.caseMode},
            {99, 1, part.dataType},
            {100, 1, part.integralHeight},
            {101, 1, part.password},
            {102, 1, part.readOnly},
            {103, 1, part.scrollBars},
            {104, 1, part.scrollHorizontal},
            {105, 1, part.scrollVertical},
            {106, 1, part.selectionStyle}};
}

Bytes ButtonPictureValues(const Bytes& picture, const Bytes& disabled, const Bytes& down)
{
    Bytes values;
    // An empty picture still takes its one-byte place, so the order stays fixed: a picture of 4
    // bytes with the other two empty gives 9 + 1 + 1 = 11 bytes.
    for (const Bytes* bytes : {&picture, &disabled, &down}) {
        const Bytes value = bytes->empty() ? FormAbsent() : FormBinary(*bytes);
        values.insert(values.end(), value.begin(), value.end());
    }
    return values;
}
