// Reads request values until the message ends, then the same bytes as reply values into records of
// every kind a caller provides.
#include "datastrm/CReadDataStream.h"
#include "general/DskParamOps.h"
#include "vomos/XHeap.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The limit bounds the work per input and keeps every cast of size to uint32_t below free of
    // truncation.
    if (size > 65536)
        return 0;
    // The copy has exactly the message's length, so a reader that runs past the end also leaves
    // the allocation. Both passes below read this same copy.
    auto* copy = static_cast<uint8_t*>(vosPrivateHeap().alloc(size));
    if (size)
        std::memcpy(copy, data, size);
    CReadDataReceiver request(copy, uint32_t(size));
    while (!request.IsEof() && !request.HasOverrun()) {
        const uint32_t before = request.Position();
        DskParam* value = request.UnloadMessageData(nullptr);
        DeleteDskParam(value, 0);
        // A value that consumes no bytes would leave the loop's condition unchanged, and it would
        // never end.
        if (request.Position() == before)
            break;
    }

    const uint16_t formats[] = {DSK_FMT_ANY, DSK_FMT_INTEGER, DSK_FMT_CHAR_BLOCK, DSKVORNSTRING, DSKPARAMLIST,
                                DSK_FMT_VORN_BINARY, DSKBINARYBLOCKPOINTER, DSK_FMT_UTF8_BUFFER, DSK_FMT_INTEGER_ARRAY};
    char text[16];
    uint8_t bytes[16];
    for (uint16_t format : formats) {
        // Each format gets its own reader, so every kind of record meets the input from its first
        // byte.
        CReadDataReceiver reply(copy, uint32_t(size));
        DskParam* record = AllocateDskParam(format);
        DskParam* element = nullptr;
        record->header.format = format;
        switch (format) {
        case DSK_FMT_ANY:
            paramCreateVornAny(record, DSK_CREATE_FLAGS, nullptr);
            break;
        case DSKVORNSTRING:
            paramCreateVornString(record, "", 0, 8, DSK_CREATE_FLAGS);
            break;
        case DSK_FMT_VORN_BINARY:
            paramCreateVornBinary(record, nullptr, 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
            break;
        case DSK_FMT_CHAR_BLOCK:
            record->body.charBlockPtr = {text, 0, sizeof text, 0};
            break;
        case DSKBINARYBLOCKPOINTER:
            record->body.binaryBlockPtr = {bytes, 0, sizeof bytes, 0};
            break;
        case DSK_FMT_UTF8_BUFFER:
            record->body.utf8 = {text, sizeof text, 0, 0};
            break;
        case DSKPARAMLIST: {
            // The list's single element accepts any kind of value. Its pointer is also kept
            // outside the record, for the comparison after the replies.
            element = AllocateDskParam(DSK_FMT_ANY);
            paramCreateVornAny(element, DSK_CREATE_FLAGS, nullptr);
            record->body.list.count = 1;
            record->body.list.items[0] = element;
            break;
        }
        default:
            break;
        }
        reply.UnloadMessageReply(record);
        // The second reply lands in a record that the first has already filled, which tests
        // replacing a value as well as filling a fresh one.
        reply.UnloadMessageReply(record);
        // records that point into the message are not owned; drop the pointers before deleting
        if (record->header.format == DSKBINARYBLOCKPOINTER || record->header.format == DSK_FMT_CHAR_BLOCK ||
            record->header.format == DSK_FMT_UTF8_BUFFER)
            record->header.format = DSK_FMT_NONE;
        // a list must still hold its element, untouched by what came
        if (element && (record->header.format != DSKPARAMLIST || record->body.list.count != 1 ||
                        record->body.list.items[0] != element))
            std::abort();
        DeleteDskParam(record, 0);
    }
    // The copy goes last, because block records may point into it until their format is reset
    // above.
    vosPrivateHeap().free(copy);
    return 0;
}
