// Reads any bytes as a form definition record; an accepted record has every value, section and control
// record inside it, which the walk below touches to the last byte.
#include "controlbase/FormDefinition.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

uint32_t touch(const uint8_t* bytes, uint32_t length)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < length; ++i)
        sum += bytes[i];
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    // An exact copy, so that a read past the record is a read past the block.
    auto* copy = static_cast<uint8_t*>(vosPrivateHeap().alloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    FormDefinition d;
    if (ReadFormDefinition(copy, static_cast<uint32_t>(size), d) == VR_OK) {
        uint32_t sum = 0;
        for (const char* text : {d.caption, d.name, d.skinCategoryName})
            sum += text ? static_cast<uint32_t>(std::strlen(text)) : 0;
        for (const FormDefinitionBinary* value : {&d.mouseCursor, &d.icon, &d.backBrush})
            sum += value->present ? touch(value->data, value->length) : 0;
        sum += touch(copy + d.menuOffset, d.menuSize);
        uint32_t end = d.controlOffset;
        ForEachControlDefinition(copy, d, [&](uint32_t index, const ControlDefinitionRef& c) {
            if (c.offset != end || c.length < CONTROL_DEF_MINIMUM ||
                (c.parentIndex >= 0 && static_cast<uint32_t>(c.parentIndex) >= index))
                std::abort();
            sum += touch(copy + c.offset, c.length);
            end += c.length;
            return true;
        });
        if (end != d.controlOffset + d.controlSize)
            std::abort();
        // Kept, so that the reads are not optimised away.
        if (sum == 0xFFFFFFFF)
            vomLog("form definition checksum %u", sum);
    }
    vosPrivateHeap().free(copy);
    return 0;
}
