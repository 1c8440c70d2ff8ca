/*
 * Reads typed values out of a request's parameter and writes typed answers into its out record.
 * The readers mostly pick an element through CommandElement, which treats a single value like a
 * list of one, and then accept only the formats they can convert. The writers check first whether
 * the record can take the answer, and the plain-value ones keep its mode while replacing its
 * content. Refusals come back as result codes, or as null from the readers that return pointers.
 */
#include "applic/RequestValues.h"

#include "applic/ProgramLog.h"
#include "general/DskParamOps.h"
#include "vomos/VomLog.h"
#include "vomutil/DskParam.h"

#include <cstring>

// A value that is not a list answers for index 0 only. The result points into the parameter and is
// not a copy.
DskParam* CommandElement(DskParam* value, uint32_t n)
{
    if (!value)
        return nullptr;
    if (value->header.format != DSKPARAMLIST)
        return n == 0 ? value : nullptr;
    // The index must lie below both the stated count and the size of the item array, so a count
    // larger than the array cannot lead past its end.
    if (n >= value->body.list.count || n >= DSK_MAX_LIST_ITEMS)
        return nullptr;
    return value->body.list.items[n];
}

// Capped like the index in CommandElement, so a loop up to this count stays within the items.
uint32_t CommandValueCount(const DskParam* value)
{
    if (!value || value->header.format == DSK_FMT_NONE)
        return 0;
    if (value->header.format != DSKPARAMLIST)
        return 1;
    return value->body.list.count < DSK_MAX_LIST_ITEMS ? value->body.list.count : DSK_MAX_LIST_ITEMS;
}

const char* CommandText(DskParam* value, uint32_t n)
{
    return value ? GetParamString(value, n) : nullptr;
}

// On failure the result is left untouched, so a caller can preset a default.
VRESULT CommandInteger(DskParam* value, uint32_t n, int32_t* result)
{
    const DskParam* element = CommandElement(value, n);
    if (!element)
        return VR_WRONG_PARAM_TYPE;
    switch (element->header.format) {
    case DSK_FMT_INTEGER:
    case DSK_FMT_U32_16:
    case DSK_FMT_U32_17:
        *result = static_cast<int32_t>(element->body.integer);
        return VR_OK;
    default:
        return VR_WRONG_PARAM_TYPE;
    }
}

const void* CommandPictureBytes(DskParam* value, uint32_t n, uint32_t* length)
{
    *length = 0;
    DskParam* element = CommandElement(value, n);
    if (!element)
        return nullptr;
    // The bytes returned are the pair inside the element itself, so they last only as long as the
    // parameter does.
    if (element->header.format == DSK_FMT_PICTURE_REF) {
        *length = sizeof element->body.pair;
        return &element->body.pair;
    }
    return GetParamBinary(element, length);
}

VRESULT CommandBoolean(DskParam* value, uint32_t n, bool* result)
{
    const DskParam* element = CommandElement(value, n);
    if (!element)
        return VR_WRONG_PARAM_TYPE;
    if (element->header.format == DSK_FMT_BOOLEAN) {
        *result = element->body.boolean != 0;
        return VR_OK;
    }
    if (element->header.format == DSK_FMT_INTEGER) {
        *result = element->body.integer != 0;
        return VR_OK;
    }
    return VR_WRONG_PARAM_TYPE;
}

VRESULT CommandReal(DskParam* value, uint32_t n, double* result)
{
    const DskParam* element = CommandElement(value, n);
    if (!element)
        return VR_WRONG_PARAM_TYPE;
    switch (element->header.format) {
    case DSK_FMT_DOUBLE:
        *result = element->body.doubleValue;
        return VR_OK;
    case DSK_FMT_FLOAT:
        *result = element->body.floatValue;
        return VR_OK;
    // The cast to signed comes before the widening: 0xFFFFFFFF becomes -1.0, not 4294967295.0.
    case DSK_FMT_INTEGER:
        *result = static_cast<int32_t>(element->body.integer);
        return VR_OK;
    default:
        return VR_WRONG_PARAM_TYPE;
    }
}

// The element must not be null. Floating-point values and texts do not count as scalar here.
bool IsScalarValue(const DskParam* element)
{
    switch (element->header.format) {
    case DSK_FMT_BOOLEAN:
    case DSK_FMT_CHARACTER:
    case DSK_FMT_BYTE:
    case DSK_FMT_INTEGER:
        return true;
    default:
        return false;
    }
}

VRESULT CommandObjectId(DskParam* value, uint32_t n, uint32_t* result)
{
    const DskParam* element = CommandElement(value, n);
    if (!element)
        return VR_WRONG_PARAM_TYPE;
    switch (element->header.format) {
    case DSK_FMT_INTEGER:
    case DSK_FMT_CONTROL_ID:
        *result = element->body.integer;
        return VR_OK;
    default:
        return VR_WRONG_PARAM_TYPE;
    }
}

namespace {

// A value object in the out record is released before the record takes a plain value.
void releaseValueObject(DskParam* out)
{
    if (vomutilHoldsValueObject(out))
        DeleteDskParam(out, 1);
}

// A list with elements is no place for one plain value: written over, its elements would be lost.
bool refusesPlainValue(const DskParam* out)
{
    // An empty list has no elements to lose, so it passes and may be overwritten.
    if (out->header.format != DSKPARAMLIST || out->body.list.count == 0)
        return false;
    ProgramLog().log("Answer refused: the out value is a list of %u values", unsigned(out->body.list.count));
    return true;
}

} // namespace

VRESULT SetOutBoolean(DskParam* out, bool value)
{
    if (!out || refusesPlainValue(out))
        return VR_WRONG_PARAM_TYPE;
    // The mode is read before the release, which may change the header, and is then given to the
    // new value.
    const uint8_t mode = out->header.mode;
    releaseValueObject(out);
    return MakeParamBoolean(out, value, mode);
}

VRESULT SetOutInteger(DskParam* out, int32_t value)
{
    if (!out || refusesPlainValue(out))
        return VR_WRONG_PARAM_TYPE;
    const uint8_t mode = out->header.mode;
    releaseValueObject(out);
    return MakeParamInteger(out, static_cast<uint32_t>(value), mode);
}

VRESULT SetOutDouble(DskParam* out, double value)
{
    if (!out || refusesPlainValue(out))
        return VR_WRONG_PARAM_TYPE;
    const uint8_t mode = out->header.mode;
    releaseValueObject(out);
    out->header = {DSK_FMT_DOUBLE, mode, 0};
    out->body.doubleValue = value;
    return VR_OK;
}

VRESULT SetOutText(DskParam* out, const char* text)
{
    // Both lengths leave out the terminator, so an answer of equal length still fits: over an
    // input text of 5 characters, 5 are accepted and 6 are refused. A null answer counts as length
    // 0.
    if (!out)
        return VR_WRONG_PARAM_TYPE;
    // An input C string is the server's own text inside its message: a longer answer has no room there.
    if (out->header.format == DSKCSTRING && out->header.mode <= DSK_MODE_INPUT_1 && out->body.cstring &&
        std::strlen(text ? text : "") > std::strlen(out->body.cstring)) {
        ProgramLog().log("Answer of %zu characters refused: the out value is an input text of %zu",
                         std::strlen(text ? text : ""), std::strlen(out->body.cstring));
        return VR_BUFFER_TOO_SMALL;
    }
    return SetParamString(out, text);
}
