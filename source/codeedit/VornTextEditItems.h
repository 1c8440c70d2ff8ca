/*
 * Gives typed access to the items of a parameter list and writes an integer into a result record.
 * A caller wraps the list in CItems, runs Check with one letter per item, and reads values only
 * after it has answered VR_OK, because the typed readers test neither the format nor a null item.
 * CItems keeps a bare pointer and frees nothing, so the list must outlive it. SetResultInteger
 * stands apart and needs no list.
 */
#pragma once
// The items of a host service's parameter list, each read with its format checked, and the result
// record's integer.
#include <cstdint>
#include <cstring>

#include "general/Rect.h"
#include "general/ResultCodes.h"
#include "vomutil/DskParam.h"

constexpr uint16_t FMT_POINTER = 26;
constexpr uint16_t FMT_RECT = 40;

class CItems {
public:
    explicit CItems(DskParam* params) : m_params(params) {}
    bool IsList() const { return m_params && m_params->header.format == DSKPARAMLIST; }
    // Anything but a list counts as 0 items, which in turn makes At answer null for any index.
    uint32_t Count() const { return IsList() ? m_params->body.list.count : 0; }
    DskParam* At(uint32_t i) const { return i < Count() ? m_params->body.list.items[i] : nullptr; }
    bool Is(uint32_t i, uint16_t format) const { return At(i) && At(i)->header.format == format; }
    int32_t Int(uint32_t i) const { return static_cast<int32_t>(At(i)->body.integer); }
    char* Text(uint32_t i) const { return At(i)->body.cstring; }
    void* Pointer(uint32_t i) const
    {
        void* pointer = nullptr;
        // The pointer's bytes are copied out of the raw body, so the body is never read through a
        // pointer of another type.
        std::memcpy(&pointer, At(i)->body.raw, sizeof pointer);
        return pointer;
    }
    Rect RectAt(uint32_t i) const
    {
        int32_t v[4];
        std::memcpy(v, At(i)->body.raw, sizeof v);
        return Rect{v[0], v[1], v[2], v[3]};
    }
    DskBinaryBlock& Block(uint32_t i) const { return At(i)->body.binaryBlockPtr; }
    // The formats of every item ("IRI"); 15617, 15613 or 15611 when they do not match.
    uint32_t Check(const char* shape) const
    {
        if (!IsList())
            return VR_VTE_NO_LIST;
        // The length must match exactly: "IRI" refuses a list of 2 or 4 items before any format is
        // looked at.
        if (Count() != std::strlen(shape))
            return VR_VTE_ITEM_COUNT;
        for (uint32_t i = 0; shape[i]; ++i) {
            uint16_t format = 0;
            switch (shape[i]) {
            case 'I': format = DSK_FMT_INTEGER; break;
            case 'B': format = DSK_FMT_BOOLEAN; break;
            case 'T': format = DSKCSTRING; break;
            case 'P': format = DSK_FMT_WORD_PAIR; break;
            case 'A': format = DSK_FMT_INTEGER_ARRAY; break;
            case 'F': format = DSK_FMT_FLOAT; break;
            case 'X': format = FMT_POINTER; break;
            case 'K': format = DSKBINARYBLOCKPOINTER; break;
            case 'R': format = FMT_RECT; break;
            default: break;
            }
            if (!Is(i, format))
                return VR_VTE_WRONG_ITEM;
        }
        return VR_OK;
    }

private:
    DskParam* m_params;
};

// 15618 when the result record is absent or holds something other than an integer.
inline uint32_t SetResultInteger(DskParam* result, int32_t value)
{
    if (!result || (result->header.format != DSK_FMT_INTEGER && result->header.format != DSK_FMT_NONE))
        return VR_VTE_NO_RESULT;
    // An empty record becomes an integer one here; a refused record is left as it was.
    result->header.format = DSK_FMT_INTEGER;
    result->body.integer = static_cast<uint32_t>(value);
    return VR_OK;
}
