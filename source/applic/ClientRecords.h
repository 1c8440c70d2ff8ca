#pragma once
// The client's request records as they wait in the batch: the header's layout, its little-endian words,
// and the list elements the decisions to flush or wait look at.
#include <cstdint>

#include "vomutil/DskParam.h"

namespace ClientRecords {

// Record header: command, option, flags, target, depth, record length.
constexpr uint32_t kRecordHeaderSize = 13;
constexpr uint32_t kRecordLengthOffset = 9;

inline uint32_t getLittle32(const uint8_t* at)
{
    return at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24;
}

// The element at index of a list value (negative: from the end); null when there is none.
inline DskParam* listElement(DskParam* list, int index)
{
    if (!list || list->header.format != DSKPARAMLIST)
        return nullptr;
    const uint32_t count = list->body.list.count < DSK_MAX_LIST_ITEMS ? list->body.list.count : DSK_MAX_LIST_ITEMS;
    const int at = index < 0 ? int(count) + index : index;
    if (at < 0 || uint32_t(at) >= count)
        return nullptr;
    return list->body.list.items[at];
}

} // namespace ClientRecords
