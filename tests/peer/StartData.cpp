/*
 * Writes an object's start data as a fixed sequence of fields and wraps it as a parameter value.
 * StartDataValues has WriteStartData fill one writer, turns its content into a binary block, and
 * serializes that through a second writer whose bytes it returns.
 */
#include "peer/StartData.h"

#include "datastrm/CWriteDataStream.h"
#include "vomutil/DskParam.h"

void WriteStartData(CWriteDataUniversal& out, uint32_t objectId, char kind, uint8_t formShowing, bool notInterruptible,
                    const Bytes& icon)
{
    out.WriteUInt32(objectId);
    out.WriteVornStringValue("Arial"); // font name and size
    out.WriteFloat(9.0f);
    out.WriteByte(1);
    out.WriteUInt32(17); // server application number
    out.WriteUInt32(3);  // owner application
    out.WriteUInt32(0);
    // The closing 0 makes the single character a nul-terminated string.
    const char letter[2] = {kind, 0};
    out.WriteStringAsUTF8(letter);
    out.WriteByte(0);
    out.WriteByte(formShowing);
    out.WriteByte(notInterruptible ? 1 : 0);
    out.WriteVornStringValue(nullptr);
    out.WriteUInt32(0);
    out.WriteByte(0);
    out.WriteBinaryValue(icon.empty() ? nullptr : icon.data(), static_cast<uint32_t>(icon.size()));
}

Bytes StartDataValues(uint32_t objectId, char kind)
{
    CWriteDataUniversal data(200);
    WriteStartData(data, objectId, kind);
    DskParam value{};
    data.MakeBinaryBlockParam(&value);
    // The mode is set between building the block and StoreMessageData, which takes the finished
    // parameter.
    value.header.mode = DSK_MODE_INPUT;
    CWriteDataReceiver wire(1, 1234);
    wire.StoreMessageData(&value);
    wire.WriteByte(0);
    return Bytes(wire.Data(), wire.Data() + wire.GetDataLength());
}
