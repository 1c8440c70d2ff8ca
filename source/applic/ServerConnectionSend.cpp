// Sending the client's requests in thin-client mode: the records written into the batch, the decision to
// flush it, the write of a finished message and the wait for the server's reply.
#include "applic/ServerConnection.h"

#include <cstring>

#include "ClientRecords.h"
#include "applic/AppFormServices.h"
#include "applic/CApplication.h"
#include "applic/DialogueTrace.h"
#include "applic/EventNames.h"
#include "applic/InternalEvents.h"
#include "applic/RunTimeState.h"
#include "datastrm/CWriteDataStream.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/protocol/ClientMessages.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomos/CodePage.h"
#include "vomos/Event.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"
#include "win32/Time.h"

using namespace ClientRecords;

namespace {

// Compared with the age of the batch, not with the time since the last move; the other two move
// events use the application's own mouse move time.
constexpr uint32_t kPainterMoveThresholdMs = 200;
constexpr uint8_t kFlagObjectId = 0x1;
constexpr uint8_t kFlagName = 0x2;
constexpr int32_t kWaitPointer = 11;
constexpr int32_t kArrowPointer = 1;

bool isInteger(const DskParam* value, uint32_t expected)
{
    return value && value->header.format == DSK_FMT_INTEGER && value->body.integer == expected;
}

// Written byte by byte, low byte first, so the record header has the same layout whatever order
// the machine or the receiver uses: 0x0102 becomes 02 01.
void putLittle16(uint8_t* at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void putLittle32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

// An in-out value, or a list holding one (a control's event puts its id before the key the server may
// change).
bool takesReply(const DskParam* value)
{
    if (!value)
        return false;
    if (value->header.mode >= DSK_MODE_INOUT)
        return true;
    if (value->header.format != DSKPARAMLIST)
        return false;
    // The count is cut to the size of the items array, so a larger one can't lead the loop past
    // its end.
    const uint32_t count = value->body.list.count < DSK_MAX_LIST_ITEMS ? value->body.list.count : DSK_MAX_LIST_ITEMS;
    // Looks one level down only: an in-out value inside a nested list doesn't count.
    for (uint32_t i = 0; i < count; ++i) {
        const DskParam* element = value->body.list.items[i];
        if (element && element->header.mode >= DSK_MODE_INOUT)
            return true;
    }
    return false;
}

// The name a queued record carries, read back into out in the local code page; empty when it has none
// or it does not end inside the record. Characters the code page cannot hold become '?'.
void queuedRecordName(const CWriteDataReceiver& batch, uint32_t recordOffset, char* out, std::size_t capacity)
{
    out[0] = '\0';
    const uint8_t* record = batch.Data() + recordOffset;
    const uint32_t length = getLittle32(record + kRecordLengthOffset);
    // The stored length is checked against the batch before the name is read. The caller must
    // already have made sure that the fixed header itself lies inside the batch.
    if (!(record[3] & kFlagName) || length < kRecordHeaderSize || recordOffset + length > batch.GetDataLength())
        return;
    uint32_t at = kRecordHeaderSize + ((record[3] & kFlagObjectId) ? 6u : 0u);
    const uint32_t width = batch.CharWidth() == 2 || batch.CharWidth() == 4 ? batch.CharWidth() : 1;
    const bool swaps = batch.Swaps();
    std::size_t used = 0;
    for (; at + width <= length; at += width) {
        uint32_t unit = 0;
        for (uint32_t i = 0; i < width; ++i) {
            // With swapped order the bytes are taken from the end of the unit: for width 2, the
            // stored bytes 00 41 give 0x41.
            const uint32_t byte = record[at + (swaps ? width - 1 - i : i)];
            unit |= byte << (8 * i);
        }
        if (unit == 0) {
            out[used] = '\0';
            return;
        }
        // One place is kept for the nul. A name too long for out is cut, but the walk goes on, as
        // only a nul inside the record makes it valid.
        if (used + 1 < capacity)
            out[used++] = char(width == 1 ? uint8_t(unit) : cp1252FromUnicode(unit));
    }
    out[0] = '\0'; // no nul inside the record
}

} // namespace

// Appends one record to the pending batch. Unless the request waits or a move rule flushes it, it
// stays queued and VR_OK comes back at once; otherwise the whole batch is sent and the call
// returns only after the wait for the reply.
uint32_t CServerConnection::SendRequest(uint32_t command, int32_t option, CBaseObject* target, const char* name,
                                   DskParam* param1, DskParam* param2, uint32_t* objectId, bool wait)
{
    // During a reconnect or without a connection the request is dropped, not queued, and the
    // caller still gets VR_OK.
    if (m_reconnecting || m_closedByServer || !m_pConnection)
        return VR_OK;

    const uint32_t now = GetTickCount();
    bool flushes = wait;
    if (!flushes && command == ClientMessage::Event &&
        (option == int32_t(EventNumber::MouseMove) || option == int32_t(EventNumber::PainterMouseMove) ||
         option == int32_t(EventNumber::DragOver))) {
        const bool painterMove = option == int32_t(EventNumber::PainterMouseMove);
        const uint32_t threshold = painterMove ? kPainterMoveThresholdMs : m_application.GetMouseMoveTime();
        const uint32_t batchTime = m_batchTime;
        // A batch time of 0 means no event has been queued yet. With a threshold of 200 and a
        // batch begun at tick 1000, a move at 1200 stays queued and one at 1201 flushes.
        if (batchTime != 0 && now - batchTime > threshold) {
            flushes = true;
        } else if (option == int32_t(EventNumber::DragOver)) {
            // A young batch keeps a DragOver only if this element is the integer 1; a missing or
            // different value sends it at once.
            flushes = !isInteger(listElement(param1, -1), 1);
        } else if (option == int32_t(EventNumber::MouseMove) && !m_firstMoveSent) {
            const DskParam* first = listElement(param1, 0);
            if (first && first->header.format == DSK_FMT_CONTROL_ID && isInteger(listElement(param1, 1), 1)) {
                m_firstMoveSent = true;
                flushes = true;
            }
        }
    }

    const uint32_t targetId = target ? target->GetObjectId() : 0;
    bool coalesced = false;
    // The outcome only keeps the request out of the trace: the new record is appended below either
    // way.
    if (!wait && target)
        coalesced = CoalesceEvent(targetId, command, option);

    if (!m_pendingBatch.HasBatch()) {
        // With nothing queued there is nothing to flush, so no empty message goes out and no reply
        // is awaited.
        if (command == REQ_SEND_BATCH)
            return VR_OK;
        auto* batch = new (std::nothrow) CWriteDataReceiver(m_receiverFlag, m_receiverMarker);
        // Room for the transport header is reserved ahead of the first record, which is why
        // lengths for the trace subtract it.
        if (!batch || batch->Capacity() == 0 || !batch->ReserveHeader(m_pConnection->HeaderSize())) {
            delete batch;
            return VR_OUT_OF_MEMORY;
        }
        m_pendingBatch.Set(batch);
    }
    CWriteDataReceiver* batch = m_pendingBatch.Get();

    const uint32_t lastQueued = m_lastRecordOffset;
    uint32_t recordOffset = 0;
    uint32_t recordLength = 0;
    {
        // The header has one byte for the command and two for the option, so larger values would
        // be cut. The unsigned cast makes a negative option fail the test too.
        if (command >= 256 || uint32_t(option) >= 65535)
            ReportAssertion("command < 256 && option < 65535", __FILE__, __LINE__);
        // A numbered event goes out without its name; the number in the option identifies it.
        const bool withName =
            name && *name && !(command == ClientMessage::Event && option >= 1 && option < int32_t(EventNumber::Count));
        uint8_t header[kRecordHeaderSize] = {};
        header[0] = uint8_t(command);
        putLittle16(header + 1, uint16_t(option));
        header[3] = uint8_t((objectId ? kFlagObjectId : 0) | (withName ? kFlagName : 0));
        putLittle32(header + 4, targetId);
        // The depth the client will have once the batch is sent. At depth 0 the record says 1, the
        // send raises m_depth to 1, and the reply for depth 1 brings it back to 0.
        header[8] = uint8_t(m_depth + 1);
        recordOffset = batch->GetDataLength();
        batch->WriteBytes(header, kRecordHeaderSize);
        // objectId points at the 6-byte id as two words: its 16-bit part, then its 32-bit part.
        if (objectId)
            batch->WriteObjectId(uint16_t(objectId[0]), objectId[1]);
        if (withName)
            batch->WriteString(name);
        batch->StoreMessageData(param1);
        batch->StoreMessageData(param2);
        if (batch->GetDataLength() < recordOffset + kRecordHeaderSize) {
            // The batch could not grow: what it holds is no longer a whole message.
            m_pendingBatch.Clear();
            m_batchTime = 0;
            m_lastRecordOffset = 0;
            return VR_OUT_OF_MEMORY;
        }
        recordLength = batch->GetDataLength() - recordOffset;
        // The length is known only after the values are stored, so it is filled in afterwards. The
        // address is worked out anew from the offset because the writes may have moved the buffer.
        putLittle32(batch->Data() + recordOffset + kRecordLengthOffset, recordLength);
    }

    // Notices of the window handle are never traced.
    if (m_pTrace && m_pTrace->IsOpen() && !coalesced && (flushes || m_pTrace->GetLevel() == TRACE_LEVEL_ALL) &&
        !(command == ClientMessage::PropertyChange && option == int32_t(WindowProperty::Hwnd))) {
        const uint32_t batchLength = batch->GetDataLength() - m_pConnection->HeaderSize();
        const char* traceName = name;
        if (command == ClientMessage::Event && option >= 1 && option < int32_t(EventNumber::Count))
            traceName = EventTableName(uint32_t(option));
        if (command == REQ_SEND_BATCH && m_pTrace->GetLevel() != TRACE_LEVEL_ALL && lastQueued != 0 &&
            lastQueued + kRecordHeaderSize <= batch->GetDataLength()) {
            // The line describes the last queued record.
            const uint8_t* last = batch->Data() + lastQueued;
            const uint32_t lastOption = last[1] | last[2] << 8;
            char lastName[256];
            queuedRecordName(*batch, lastQueued, lastName, sizeof lastName);
            const char* lastTraceName = lastName[0] ? lastName : nullptr;
            if (last[0] == ClientMessage::Event && lastOption >= 1 && lastOption < EventNumber::Count)
                lastTraceName = EventTableName(lastOption);
            m_pTrace->TraceSend(m_application.FindObject(getLittle32(last + 4)), m_depth,
                                getLittle32(last + kRecordLengthOffset), batchLength, last[0], lastOption, nullptr,
                                lastTraceName, flushes);
        } else {
            m_pTrace->TraceSend(target, m_depth, recordLength, batchLength, command, uint32_t(option), param1,
                                traceName, flushes);
        }
    }

    if (!flushes) {
        // Only the first event sets the time, so a steady stream of moves can't keep putting off
        // the flush. Tick 0 is stored as 1, since 0 means unset.
        if (command == ClientMessage::Event && m_batchTime == 0)
            m_batchTime = now ? now : 1;
        m_lastRecordOffset = recordOffset;
        return VR_OK;
    }

    CWriteDataReceiver* message = TakeBatch().message;
    const uint8_t depth = m_depth;
    // Raised before the write, because a reply processed at depth 0 is dropped as unexpected.
    m_depth = uint8_t(depth + 1);
    m_postArrival = false;
    WakeReadThread();
    const uint32_t sent = SendMessage(message);
    if (sent != VR_OK) {
        m_depth = depth;
        m_application.NoteSendResult(sent);
        return sent;
    }
    // Only records the caller gave for an answer take the reply's values: an input record may point at
    // text the server must not write over.
    return WaitForReply(depth, takesReply(param1) ? param1 : nullptr, takesReply(param2) ? param2 : nullptr);
}

// Takes over the stream whatever the outcome. On success its prepared buffer lives on as
// m_pLastSent; on failure it is freed.
uint32_t CServerConnection::SendMessage(CWriteDataReceiver* stream)
{
    if (!stream)
        return VR_OUT_OF_MEMORY;
    if (!m_pConnection) {
        delete stream;
        return VR_NOT_CONNECTED;
    }
    uint32_t length = stream->GetDataLength();
    uint8_t* buffer = stream->TakeBuffer();
    delete stream;
    const bool compress = AppRunTime() && AppRunTime()->GetUseCompression();
    // Buffer and length are passed by address, as preparing may change both; from here on only the
    // updated values count.
    uint32_t result = m_pConnection->WritePrepare(&buffer, &length, compress);
    if (result != VR_OK) {
        vosPrivateHeap().free(buffer);
        m_application.CloseConnection();
        return result;
    }
    m_lastWriteTime = GetTickCount();
    result = m_pConnection->Write(buffer, length);
    // This message isn't counted yet, so the hand-shake expects the server's count to equal
    // m_messagesSent and leaves the repeat to this code. The same prepared bytes go out on the new
    // connection.
    if (result != VR_OK && Reconnect(true) && m_pConnection) {
        m_lastWriteTime = GetTickCount();
        result = m_pConnection->Write(buffer, length);
    }
    if (result != VR_OK) {
        vosPrivateHeap().free(buffer);
        m_application.CloseConnection();
        return VR_FORCED_OFF;
    }
    // Kept whole and prepared, so that a reconnect can send it again as it was.
    vosPrivateHeap().free(m_pLastSent);
    m_pLastSent = buffer;
    m_lastSentLength = length;
    // Counted only once written. If a later read fails and the server's count is one lower,
    // Reconnect knows this message was lost and sends m_pLastSent again.
    ++m_messagesSent;
    return VR_OK;
}

// Runs the server's messages until one brings m_depth back to the given depth. Requests handled on
// the way may send and wait themselves, each such wait ending at its own, higher depth.
uint32_t CServerConnection::WaitForReply(uint8_t depth, DskParam* out1, DskParam* out2)
{
    uint32_t since = GetTickCount();
    uint32_t result = VR_OK;
    bool answered = false;
    bool waitPointer = false;
    while (m_runReadThread && m_application.GetState() != APP_STATE_ENDED && m_pInputEvent) {
        // Set again on each pass, since processing a message turns it on: while this loop waits,
        // the input event alone announces an arrival.
        m_postArrival = false;
        if (m_pInputEvent->wait(1000) == VOS_WAIT_OBJECT_0) {
            m_application.DropDownloadProgress();
            m_postArrival = true;
            result = ProcessReceivedMessage(out1, out2);
            // Tested before the result, so a reply that carries an error still counts as the
            // answer and leaves the connection open. An error without a reply closes it.
            if (m_depth == depth) {
                answered = true;
                break;
            }
            if (result != VR_OK) {
                m_application.CloseConnection();
                break;
            }
            since = GetTickCount();
            continue;
        }
        if (m_messageArriving)
            m_application.ShowDownloadProgress();
        if (!waitPointer) {
            // The user sees that the client waits for the server.
            waitPointer = true;
            AppFormServices().SetCursorForWindow(kWaitPointer);
        }
        // Thirty seconds without a processed message or a keep-alive in this wait. A failed
        // keep-alive gets one reconnect and one more try before the connection is closed.
        if (GetTickCount() - since > 30000 && !m_reconnecting) {
            if (WriteKeepAlive() != VR_OK && !(Reconnect(true) && WriteKeepAlive() == VR_OK)) {
                m_application.CloseConnection();
                result = VR_FORCED_OFF;
                break;
            }
            since = GetTickCount();
        }
    }
    m_postArrival = true;
    if (waitPointer)
        AppFormServices().SetCursorForWindow(kArrowPointer);
    if (!answered && m_depth > depth) {
        // The reply will never come: the depth goes back to where this send found it.
        m_depth = depth;
    }
    if (result != VR_OK)
        m_application.NoteSendResult(result);
    return result;
}
