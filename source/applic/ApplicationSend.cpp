// Sending the client's requests and events in thin-client mode: the pending batch, its records, the
// decision to flush, the write of a finished message and the wait for the server's reply.
#include <cstring>

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "datastrm/CWriteDataStream.h"
#include "applic/DialogueTrace.h"
#include "applic/EventNames.h"
#include "applic/InternalEvents.h"
#include "applic/PmapEntry.h"
#include "general/ProcessFlags.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "applic/WindowBase.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomos/CodePage.h"
#include "vomos/Event.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"
#include "win32/Time.h"

namespace {

constexpr uint32_t kCommandEvent = 2;
constexpr uint32_t kCommandPropertyNotice = 15;
constexpr uint32_t kEventDragOver = 9;
constexpr uint32_t kEventMouseMove = 21;
constexpr uint32_t kEventPainterMouseMove = 66;
constexpr uint32_t kEventSelect = 29;
// An event answered 1010 counts as delivered for its sender.
constexpr uint32_t kEventNotTaken = 1010;
constexpr uint32_t kPainterMoveThresholdMs = 200;
constexpr uint32_t kPropertyHwnd = 36; // "hwnd": notices of it are never traced
// Record header: command, option, flags, target, depth, record length.
constexpr uint32_t kRecordHeaderSize = 13;
constexpr uint32_t kRecordLengthOffset = 9;
constexpr uint8_t kFlagObjectId = 0x1;
constexpr uint8_t kFlagName = 0x2;

// The element at index of a list value (negative: from the end); null when there is none.
DskParam* listElement(DskParam* list, int index)
{
    if (!list || list->header.format != DSKPARAMLIST)
        return nullptr;
    const uint32_t count = list->body.list.count < DSK_MAX_LIST_ITEMS ? list->body.list.count : DSK_MAX_LIST_ITEMS;
    const int at = index < 0 ? int(count) + index : index;
    if (at < 0 || uint32_t(at) >= count)
        return nullptr;
    return list->body.list.items[at];
}

bool isInteger(const DskParam* value, uint32_t expected)
{
    return value && value->header.format == DSK_FMT_INTEGER && value->body.integer == expected;
}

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

bool takesReply(const DskParam* value)
{
    return value && value->header.mode >= DSK_MODE_INOUT;
}

uint32_t getLittle32(const uint8_t* at)
{
    return at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24;
}

// The name a queued record carries, read back into out in the local code page; empty when it has none
// or it does not end inside the record. Characters the code page cannot hold become '?'.
void queuedRecordName(const CWriteDataReceiver& batch, uint32_t recordOffset, char* out, std::size_t capacity)
{
    out[0] = '\0';
    const uint8_t* record = batch.Data() + recordOffset;
    const uint32_t length = getLittle32(record + kRecordLengthOffset);
    if (!(record[3] & kFlagName) || length < kRecordHeaderSize || recordOffset + length > batch.GetDataLength())
        return;
    uint32_t at = kRecordHeaderSize + ((record[3] & kFlagObjectId) ? 6u : 0u);
    const uint32_t width = batch.CharWidth() == 2 || batch.CharWidth() == 4 ? batch.CharWidth() : 1;
    const bool swaps = batch.Swaps();
    std::size_t used = 0;
    for (; at + width <= length; at += width) {
        uint32_t unit = 0;
        for (uint32_t i = 0; i < width; ++i) {
            const uint32_t byte = record[at + (swaps ? width - 1 - i : i)];
            unit |= byte << (8 * i);
        }
        if (unit == 0) {
            out[used] = '\0';
            return;
        }
        if (used + 1 < capacity)
            out[used++] = char(width == 1 ? uint8_t(unit) : cp1252FromUnicode(unit));
    }
    out[0] = '\0'; // no nul inside the record
}

} // namespace

const char* CApplication::GetEventName(uint32_t event) const
{
    if (event == EVENT_USER)
        return m_userEventName.c_str();
    return EventTableName(event);
}

const char* CApplication::GetSendableEventName(uint32_t event, const CWindowBase*) const
{
    if (m_countedRequestDepth > 0 || (event == 24 && m_paintEventsHeld) || m_debugState || IsEnding() ||
        m_pendingError != 0)
        return nullptr;
    return GetEventName(event);
}

uint32_t CApplication::SendEvent(CBaseObject* target, uint32_t event, DskParam* param1, DskParam* param2,
                                 const char* name)
{
    ++m_eventsInProgress;
    // TODO: an event of a window that is being painted at that moment waits too, once windows keep their
    // painting mark.
    bool wait = event >= kEventCount || EventNameTable[event].wait != 0;
    if (event == kEventSelect && g_isThinClient) {
        const DskParam* second = listElement(param1, 1);
        if (second && second->header.mode == DSK_MODE_INOUT)
            wait = false;
    }
    if (!name && event == EVENT_USER)
        name = m_userEventName.c_str();
    const uint32_t result = SendRequest(kCommandEvent, int32_t(event), target, name, param1, param2, nullptr, wait);
    NoteSendResult(result);
    --m_eventsInProgress;
    return result == kEventNotTaken ? VR_OK : result;
}

uint32_t SendToPmap(uint32_t command, int32_t option, CBaseObject* target, const char* name, DskParam* param1,
                    DskParam* param2, const uint32_t* objectId)
{
    if (g_isThinClient || !g_sendToPmap) {
        ReportAssertion("g_isThinClient == false && g_sendToPmap != NULL", __FILE__, __LINE__);
        return VR_NOT_CONNECTED;
    }
    return reinterpret_cast<PmapFromGuiProc>(g_sendToPmap)(target ? target->GetObjectId() : 0, command,
                                                            uint32_t(option), name, param1, param2, objectId);
}

uint32_t CApplication::SendRequest(uint32_t command, int32_t option, CBaseObject* target, const char* name,
                                   DskParam* param1, DskParam* param2, uint32_t* objectId, bool wait)
{
    if (!g_isThinClient) {
        // The presentation-map library answers at once, whatever the wait flag.
        const uint32_t result = SendToPmap(command, option, target, name, param1, param2, objectId);
        if (result != VR_OK)
            NoteSendResult(result);
        return result;
    }
    if (m_connection.m_reconnecting || m_connection.m_closedByServer || !m_connection.m_pConnection)
        return VR_OK;

    const uint32_t now = GetTickCount();
    bool flushes = wait;
    if (!flushes && command == kCommandEvent &&
        (option == int32_t(kEventMouseMove) || option == int32_t(kEventPainterMouseMove) ||
         option == int32_t(kEventDragOver))) {
        const uint32_t threshold = option == int32_t(kEventPainterMouseMove) ? kPainterMoveThresholdMs : m_mouseMoveTime;
        const uint32_t batchTime = m_connection.m_batchTime;
        if (batchTime != 0 && now - batchTime > threshold) {
            flushes = true;
        } else if (option == int32_t(kEventDragOver)) {
            flushes = !isInteger(listElement(param1, -1), 1);
        } else if (option == int32_t(kEventMouseMove) && !m_connection.m_firstMoveSent) {
            const DskParam* first = listElement(param1, 0);
            if (first && first->header.format == DSK_FMT_CONTROL_ID && isInteger(listElement(param1, 1), 1)) {
                m_connection.m_firstMoveSent = true;
                flushes = true;
            }
        }
    }

    const uint32_t targetId = target ? target->GetObjectId() : 0;
    bool coalesced = false;
    if (!wait && target)
        coalesced = CoalesceEvent(targetId, command, option);

    if (!m_connection.m_pendingBatch.HasBatch()) {
        if (command == REQ_SEND_BATCH)
            return VR_OK;
        auto* batch = new (std::nothrow) CWriteDataReceiver(m_connection.m_receiverFlag, m_connection.m_receiverMarker);
        if (!batch || batch->Capacity() == 0 || !batch->ReserveHeader(m_connection.m_pConnection->HeaderSize())) {
            delete batch;
            return VR_OUT_OF_MEMORY;
        }
        m_connection.m_pendingBatch.Set(batch);
    }
    CWriteDataReceiver* batch = m_connection.m_pendingBatch.Get();

    const uint32_t lastQueued = m_connection.m_lastRecordOffset;
    uint32_t recordOffset = 0;
    uint32_t recordLength = 0;
    {
        if (command >= 256 || uint32_t(option) >= 65535)
            ReportAssertion("command < 256 && option < 65535", __FILE__, __LINE__);
        const bool withName = name && *name && !(command == kCommandEvent && option >= 1 && option <= 75);
        uint8_t header[kRecordHeaderSize] = {};
        header[0] = uint8_t(command);
        putLittle16(header + 1, uint16_t(option));
        header[3] = uint8_t((objectId ? kFlagObjectId : 0) | (withName ? kFlagName : 0));
        putLittle32(header + 4, targetId);
        header[8] = uint8_t(m_connection.m_depth + 1);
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
            m_connection.m_pendingBatch.Clear();
            m_connection.m_batchTime = 0;
            m_connection.m_lastRecordOffset = 0;
            return VR_OUT_OF_MEMORY;
        }
        recordLength = batch->GetDataLength() - recordOffset;
        putLittle32(batch->Data() + recordOffset + kRecordLengthOffset, recordLength);
    }

    if (m_connection.m_pTrace && m_connection.m_pTrace->IsOpen() && !coalesced && (flushes || m_connection.m_pTrace->GetLevel() == TRACE_LEVEL_ALL) &&
        !(command == kCommandPropertyNotice && option == int32_t(kPropertyHwnd))) {
        const uint32_t batchLength = batch->GetDataLength() - m_connection.m_pConnection->HeaderSize();
        const char* traceName = name;
        if (command == kCommandEvent && option >= 1 && option <= 75)
            traceName = EventTableName(uint32_t(option));
        if (command == REQ_SEND_BATCH && m_connection.m_pTrace->GetLevel() != TRACE_LEVEL_ALL && lastQueued != 0 &&
            lastQueued + kRecordHeaderSize <= batch->GetDataLength()) {
            // The line describes the last queued record.
            const uint8_t* last = batch->Data() + lastQueued;
            const uint32_t lastOption = last[1] | last[2] << 8;
            char lastName[256];
            queuedRecordName(*batch, lastQueued, lastName, sizeof lastName);
            const char* lastTraceName = lastName[0] ? lastName : nullptr;
            if (last[0] == kCommandEvent && lastOption >= 1 && lastOption <= 75)
                lastTraceName = EventTableName(lastOption);
            m_connection.m_pTrace->TraceSend(FindObject(getLittle32(last + 4)), m_connection.m_depth, getLittle32(last + kRecordLengthOffset),
                                batchLength, last[0], lastOption, nullptr, lastTraceName, flushes);
        } else {
            m_connection.m_pTrace->TraceSend(target, m_connection.m_depth, recordLength, batchLength, command, uint32_t(option), param1,
                                traceName, flushes);
        }
    }

    if (!flushes) {
        if (command == kCommandEvent && m_connection.m_batchTime == 0)
            m_connection.m_batchTime = now ? now : 1;
        m_connection.m_lastRecordOffset = recordOffset;
        return VR_OK;
    }

    CWriteDataReceiver* message = m_connection.m_pendingBatch.Take();
    m_connection.m_batchTime = 0;
    m_connection.m_lastRecordOffset = 0;
    const uint8_t depth = m_connection.m_depth;
    m_connection.m_depth = uint8_t(depth + 1);
    m_connection.m_postArrival = false;
    WakeReadThread();
    const uint32_t sent = SendMessage(message);
    if (sent != VR_OK) {
        m_connection.m_depth = depth;
        NoteSendResult(sent);
        return sent;
    }
    // Only records the caller gave for an answer take the reply's values: an input record may point at
    // text the server must not write over.
    return WaitForReply(depth, takesReply(param1) ? param1 : nullptr, takesReply(param2) ? param2 : nullptr);
}

bool CApplication::CoalesceEvent(uint32_t targetId, uint32_t command, int32_t option)
{
    if (!m_connection.m_pendingBatch.HasBatch() || !m_connection.m_pConnection)
        return false;
    const uint32_t property = uint32_t(option);
    if (command == kCommandEvent) {
        if (option != 24 && option != int32_t(kEventMouseMove) && option != int32_t(kEventPainterMouseMove) &&
            option != int32_t(kEventDragOver))
            return false;
    } else if (command == kCommandPropertyNotice) {
        static const uint32_t kKept[] = {1040, 1825, 1827, 1818, 1918, 1824, 1819, 1816, 1802, 1872};
        for (uint32_t kept : kKept)
            if (property == kept)
                return false;
    } else if (command != 33) {
        return false;
    }

    CWriteDataReceiver* batch = m_connection.m_pendingBatch.Get();
    const uint32_t start = m_connection.m_pConnection->HeaderSize();
    bool removed = false;
    uint32_t rememberedText = 0; // offset + 1 of the latest queued text notice, 0 when none
    uint32_t at = start;
    uint32_t previous = 0; // the record before the one looked at, 0 when none
    uint32_t rememberedPrevious = 0;
    auto removeAt = [&](uint32_t offset, uint32_t length) -> bool {
        const uint32_t end = batch->GetDataLength();
        removed = true;
        if (offset + length >= end) {
            // The last record: the batch ends where it began; the records before it stay.
            batch->SetLength(offset);
            m_connection.m_lastRecordOffset = previous;
            return false;
        }
        std::memmove(batch->Data() + offset, batch->Data() + offset + length, end - offset - length);
        batch->SetLength(end - length);
        if (m_connection.m_lastRecordOffset >= offset + length)
            m_connection.m_lastRecordOffset -= length;
        if (rememberedText > offset + 1)
            rememberedText -= length;
        if (rememberedPrevious > offset)
            rememberedPrevious -= length;
        return true;
    };
    while (at + kRecordHeaderSize <= batch->GetDataLength()) {
        const uint8_t* record = batch->Data() + at;
        const uint32_t length = getLittle32(record + kRecordLengthOffset);
        if (length < kRecordHeaderSize || at + length > batch->GetDataLength())
            break; // our own records always carry their length; stop rather than misread
        const uint32_t queuedOption = record[1] | record[2] << 8;
        bool remove = false;
        if (record[0] == command && getLittle32(record + 4) == targetId) {
            if (command == kCommandPropertyNotice && queuedOption == 1822) {
                // Kept on sight; only the latest one may go once the walk is done.
                if (property == 1822) {
                    rememberedText = at + 1;
                    rememberedPrevious = previous;
                }
            } else {
                if (command == kCommandPropertyNotice &&
                    (queuedOption == 1824 || queuedOption == 1819 || queuedOption == 1816 || queuedOption == 1802))
                    rememberedText = 0;
                remove = queuedOption == property || (property == 1916 && queuedOption == 1918);
            }
        }
        if (!remove) {
            previous = at;
            at += length;
            continue;
        }
        if (!removeAt(at, length))
            return true;
    }
    if (property == 1822 && command == kCommandPropertyNotice && rememberedText != 0) {
        const uint32_t offset = rememberedText - 1;
        previous = rememberedPrevious;
        if (offset + kRecordHeaderSize <= batch->GetDataLength())
            removeAt(offset, getLittle32(batch->Data() + offset + kRecordLengthOffset));
    }
    return removed;
}

uint32_t CApplication::SendMessage(CWriteDataReceiver* stream)
{
    if (!stream)
        return VR_OUT_OF_MEMORY;
    if (!m_connection.m_pConnection) {
        delete stream;
        return VR_NOT_CONNECTED;
    }
    uint32_t length = stream->GetDataLength();
    uint8_t* buffer = stream->TakeBuffer();
    delete stream;
    const bool compress = AppRunTime() && AppRunTime()->GetUseCompression();
    uint32_t result = m_connection.m_pConnection->WritePrepare(&buffer, &length, compress);
    if (result != VR_OK) {
        vosPrivateHeap().free(buffer);
        CloseConnection();
        return result;
    }
    m_connection.m_lastWriteTime = GetTickCount();
    result = m_connection.m_pConnection->Write(buffer, length);
    if (result != VR_OK && Reconnect(true) && m_connection.m_pConnection) {
        m_connection.m_lastWriteTime = GetTickCount();
        result = m_connection.m_pConnection->Write(buffer, length);
    }
    if (result != VR_OK) {
        vosPrivateHeap().free(buffer);
        CloseConnection();
        return VR_FORCED_OFF;
    }
    // Kept whole and prepared, so that a reconnect can send it again as it was.
    vosPrivateHeap().free(m_connection.m_pLastSent);
    m_connection.m_pLastSent = buffer;
    m_connection.m_lastSentLength = length;
    ++m_connection.m_messagesSent;
    return VR_OK;
}

uint32_t CApplication::WaitForReply(uint8_t depth, DskParam* out1, DskParam* out2)
{
    uint32_t since = GetTickCount();
    uint32_t result = VR_OK;
    bool answered = false;
    while (m_connection.m_runReadThread && m_state != APP_STATE_ENDED && m_connection.m_pInputEvent) {
        m_connection.m_postArrival = false;
        if (m_connection.m_pInputEvent->wait(1000) == VOS_WAIT_OBJECT_0) {
            // TODO: the download-progress form is removed here once it exists.
            m_connection.m_postArrival = true;
            result = ProcessReceivedMessage(out1, out2);
            if (m_connection.m_depth == depth) {
                answered = true;
                break;
            }
            if (result != VR_OK) {
                CloseConnection();
                break;
            }
            since = GetTickCount();
            continue;
        }
        if (m_connection.m_messageArriving)
            ShowDownloadProgress();
        // TODO: mouse pointer 11 for the window under the mouse, with the windows.
        if (GetTickCount() - since > 30000 && !m_connection.m_reconnecting) {
            if (WriteKeepAlive() != VR_OK && !(Reconnect(true) && WriteKeepAlive() == VR_OK)) {
                CloseConnection();
                result = VR_FORCED_OFF;
                break;
            }
            since = GetTickCount();
        }
    }
    m_connection.m_postArrival = true;
    if (!answered && m_connection.m_depth > depth) {
        // The reply will never come: the depth goes back to where this send found it.
        m_connection.m_depth = depth;
    }
    if (result != VR_OK)
        NoteSendResult(result);
    return result;
}

uint32_t CApplication::WriteKeepAlive()
{
    if (!m_connection.m_pConnection)
        return VR_NOT_CONNECTED;
    const uint32_t size = m_connection.m_pConnection->HeaderSize();
    uint8_t message[12] = {};
    const uint32_t word = m_connection.m_receiverMarker == BYTE_ORDER_NATIVE ? size : __builtin_bswap32(size);
    std::memcpy(message, &word, 4);
    m_connection.m_lastWriteTime = GetTickCount();
    return m_connection.m_pConnection->Write(message, size);
}

void CApplication::NoteSendResult(uint32_t result)
{
    if (result != VR_ABORTED && result != VR_APP_NOT_STARTED && result != VR_FORCED_OFF)
        return;
    m_pendingError = result;
    if (result == VR_ABORTED)
        return;
    if (result == VR_FORCED_OFF)
        SetState(APP_STATE_ENDING);
    if (m_termination == APP_TERMINATION_NONE)
        m_termination = APP_TERMINATION_ASKED;
    if (m_busyCount == 0)
        CheckTermination();
}

void CApplication::PurgeQueuedRequests(const CWindowBase* window)
{
    if (!window || !m_connection.m_pendingBatch.HasBatch() || !m_connection.m_pConnection)
        return;
    CWriteDataReceiver* batch = m_connection.m_pendingBatch.Get();
    const uint32_t start = m_connection.m_pConnection->HeaderSize();
    uint32_t at = start;
    uint32_t previous = 0;
    while (at + kRecordHeaderSize <= batch->GetDataLength()) {
        const uint32_t length = getLittle32(batch->Data() + at + kRecordLengthOffset);
        const uint32_t end = batch->GetDataLength();
        if (length < kRecordHeaderSize || at + length > end)
            break;
        const CBaseObject* target = FindObject(getLittle32(batch->Data() + at + 4));
        // TODO: records of the window's children go too, once windows know their parents.
        if (!target || !target->IsWindow() || target != static_cast<const CBaseObject*>(window)) {
            previous = at;
            at += length;
            continue;
        }
        if (at + length >= end) {
            batch->SetLength(at);
            m_connection.m_lastRecordOffset = previous;
            return;
        }
        std::memmove(batch->Data() + at, batch->Data() + at + length, end - at - length);
        batch->SetLength(end - length);
        if (m_connection.m_lastRecordOffset >= at + length)
            m_connection.m_lastRecordOffset -= length;
    }
}
