/*
 * Creates parameter records and releases them together with what they hold. Release runs in two
 * steps: the format in the header picks how the content goes, then the record returns to the
 * private heap it was allocated from. With keep set, the second step only marks the record
 * DSK_FMT_NONE, so its memory stays with the caller.
 */
#include "general/DskParamOps.h"

#include "vomos/Assert.h"
#include "vomos/XHeap.h"

DskParam* AllocateDskParam(uint16_t format)
{
    // Zeroed bytes, not the constructor: a small record is shorter than the type.
    auto* record = static_cast<DskParam*>(vosPrivateHeap().allocZeroed(dskRecordSize(format)));
    if (record == nullptr)
        vosAssertFail("Vorn.exe Assertion failed", "pDsk != NULL", "vornpg", "DskParamAlloc.cpp", __LINE__);
    return record;
}

void DeleteDskParam(DskParam* record, int keep)
{
    if (record == nullptr)
        return;
    switch (record->header.format) {
    case DSK_FMT_ANY:
        paramDeleteVornAny(record, keep);
        break;
    case DSKVORNSTRING:
        paramDeleteVornString(record, keep);
        break;
    case DSK_FMT_VORN_BINARY:
        paramDeleteVornBinary(record, keep);
        break;
    case DSK_FMT_VORN_STRING_UTF8:
        paramDeleteVornStringUtf8(record, keep);
        break;
    case DSKPARAMLIST: {
        DskParamList& list = record->body.list;
        const uint32_t count = list.count < DSK_MAX_LIST_ITEMS ? list.count : DSK_MAX_LIST_ITEMS;
        for (uint32_t i = 0; i < count; ++i) {
            // The slot is emptied before the recursion. Elements go with keep 0, so their memory
            // is freed even when the list record itself is kept.
            DskParam* element = list.items[i];
            list.items[i] = nullptr;
            // A list never holds itself; an element pointing back would be freed twice.
            if (element != nullptr && element != record)
                DeleteDskParam(element, 0);
        }
        list.count = 0;
        break;
    }
    default:
        break;
    }
    if (keep) {
        record->header.format = DSK_FMT_NONE;
        return;
    }
    vosPrivateHeap().free(record);
}
