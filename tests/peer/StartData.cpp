#include "peer/StartData.h"

#include "datastrm/CWriteDataStream.h"
#include "vomutil/DskParam.h"

Bytes StartDataValues(uint32_t objectId, char kind)
{
    CWriteDataUniversal data(200);
    data.WriteUInt32(objectId);
    data.WriteVornStringValue("Arial"); // font name and size
    data.WriteFloat(9.0f);
    data.WriteByte(1);
    data.WriteUInt32(17); // server application number
    data.WriteUInt32(3);  // owner application
    data.WriteUInt32(0);
    const char letter[2] = {kind, 0};
    data.WriteStringAsUTF8(letter);
    data.WriteByte(0);
    data.WriteByte(0);
    data.WriteByte(0);
    data.WriteVornStringValue(nullptr);
    data.WriteUInt32(0);
    data.WriteByte(0);
    data.WriteBinaryValue(nullptr, 0);
    DskParam value{};
    data.MakeBinaryBlockParam(&value);
    value.header.mode = DSK_MODE_INPUT;
    CWriteDataReceiver wire(1, 1234);
    wire.StoreMessageData(&value);
    wire.WriteByte(0);
    return Bytes(wire.Data(), wire.Data() + wire.GetDataLength());
}
