#pragma once
// The items of a code editor method, read in order with their formats and ranges checked; the first
// failure is kept, so that nothing reaches the library before every item has passed.
#include <cstdint>
#include <cstring>

#include "applic/RequestValues.h"
#include "general/ResultCodes.h"
#include "vomutil/DskParam.h"

// The items of a method, read in order; the first failure is kept.
class CMethodItems {
public:
    CMethodItems(DskParam* in, uint32_t count) : m_in(in)
    {
        if (!in || in->header.format != DSKPARAMLIST)
            m_answer = count == 1 && in ? VR_OK : VR_VTE_NO_LIST;
        else if (CommandValueCount(in) != count)
            m_answer = VR_VTE_ITEM_COUNT;
    }
    uint32_t Answer() const { return m_answer; }
    bool Ok() const { return m_answer == VR_OK; }
    int32_t Int(uint32_t n, int32_t minimum, int32_t maximum, uint32_t rangeCode = VR_VTE_OUT_OF_RANGE)
    {
        int32_t value = 0;
        if (!Ok())
            return 0;
        if (CommandInteger(m_in, n, &value) != VR_OK)
            m_answer = VR_VTE_WRONG_ITEM;
        else if (value < minimum || value > maximum)
            m_answer = rangeCode;
        return value;
    }
    bool Bool(uint32_t n)
    {
        bool value = false;
        if (Ok() && CommandBoolean(m_in, n, &value) != VR_OK)
            m_answer = VR_VTE_WRONG_ITEM;
        return value;
    }
    // An item of any format that must be there.
    DskParam* Element(uint32_t n)
    {
        DskParam* element = Ok() ? CommandElement(m_in, n) : nullptr;
        if (Ok() && !element)
            m_answer = VR_VTE_WRONG_ITEM;
        return element;
    }
    // A text in any string format; notEmpty refuses an empty one with 15612.
    const char* Text(uint32_t n, bool notEmpty = false)
    {
        if (!Ok())
            return "";
        const char* text = CommandText(m_in, n);
        if (!text) {
            m_answer = VR_VTE_WRONG_ITEM;
            return "";
        }
        if (notEmpty && !*text)
            m_answer = VR_VTE_OUT_OF_RANGE;
        return text;
    }

private:
    DskParam* m_in;
    uint32_t m_answer = VR_OK;
};

inline uint64_t Address(const char* text)
{
    return reinterpret_cast<uintptr_t>(text);
}

inline void Put32(uint64_t* block, size_t offset, int32_t value)
{
    std::memcpy(reinterpret_cast<char*>(block) + offset, &value, sizeof value);
}
