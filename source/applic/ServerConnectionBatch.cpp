// The batch of queued requests: superseded records removed before they go, a window's records removed
// when it goes, the batch set aside and put back, and the posting thread's look at how long it has waited.
#include "applic/ServerConnection.h"

#include <cstring>

#include "ClientRecords.h"
#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "datastrm/CWriteDataStream.h"
#include "general/protocol/ClientMessages.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "thintcp/ThinTcpConnection.h"
#include "win32/Time.h"

using namespace ClientRecords;

// Edits the unsent batch in place: a transport header, then records back to back, each carrying
// its command, a 16-bit option, its target's id and its own length. A new request can push out
// older records it supersedes, and a window can take its records with it. The batch can also be
// set aside with its time and last-record offset, then joined with what was queued meanwhile. Code
// that shifts bytes must keep m_lastRecordOffset on the start of the last record, 0 meaning none.
// The batch time drives the flush check, and 0 switches that off.
bool CServerConnection::CoalesceEvent(uint32_t targetId, uint32_t command, int32_t option)
{
    if (!m_pendingBatch.HasBatch() || !m_pConnection)
        return false;
    const uint32_t property = uint32_t(option);
    if (command == ClientMessage::Event) {
        // Only these four events replace an older one; any other leaves the queue untouched.
        if (option != int32_t(EventNumber::Paint) && option != int32_t(EventNumber::MouseMove) &&
            option != int32_t(EventNumber::PainterMouseMove) && option != int32_t(EventNumber::DragOver))
            return false;
    } else if (command == ClientMessage::PropertyChange) {
        // A new change of one of these properties leaves all older records queued, so the walk is
        // not even started.
        static const uint32_t kKept[] = {
            ListBoxProperty::ItemSelected, TableProperty::ColumnWidth, TableProperty::RowHeight,
            TableProperty::Selected,       TextBoxProperty::TextDifference, TableProperty::TopSheet,
            TableProperty::Sheet,          TableProperty::Row,          TableProperty::Column,
            TableProperty::RemoveItem};
        for (uint32_t kept : kKept)
            if (property == kept)
                return false;
    } else if (command != ClientMessage::WindowPosition) {
        return false;
    }

    CWriteDataReceiver* batch = m_pendingBatch.Get();
    const uint32_t start = m_pConnection->HeaderSize();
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
            m_lastRecordOffset = previous;
            return false;
        }
        // With records at 100, 140 and 200 and the end at 260, removing the one at 140 moves 60
        // bytes down, makes the end 200 and takes m_lastRecordOffset from 200 to 140.
        std::memmove(batch->Data() + offset, batch->Data() + offset + length, end - offset - length);
        batch->SetLength(end - length);
        if (m_lastRecordOffset >= offset + length)
            m_lastRecordOffset -= length;
        if (rememberedText > offset + 1)
            rememberedText -= length;
        if (rememberedPrevious > offset)
            rememberedPrevious -= length;
        return true;
    };
    while (at + kRecordHeaderSize <= batch->GetDataLength()) {
        const uint8_t* record = batch->Data() + at;
        const uint32_t length = getLittle32(record + kRecordLengthOffset);
        // A length below the header size, such as 0, would also keep the walk on the same spot for
        // ever.
        if (length < kRecordHeaderSize || at + length > batch->GetDataLength())
            break; // our own records always carry their length; stop rather than misread
        // The record holds only the low 16 bits of the option, low byte first: 0x34 0x12 reads as
        // 0x1234. A requested option outside 0 to 65535 therefore matches nothing.
        const uint32_t queuedOption = record[1] | record[2] << 8;
        bool remove = false;
        if (record[0] == command && getLittle32(record + 4) == targetId) {
            if (command == ClientMessage::PropertyChange && queuedOption == TableProperty::Text) {
                // Kept on sight; only the latest one may go once the walk is done.
                if (property == TableProperty::Text) {
                    rememberedText = at + 1;
                    rememberedPrevious = previous;
                }
            } else {
                // A queued change of sheet, row or column parts the earlier text notice from the
                // new one, so the earlier one must stay. With Text, Row queued and a new Text
                // coming, nothing is removed; with Row, Text queued, that Text goes.
                if (command == ClientMessage::PropertyChange &&
                    (queuedOption == TableProperty::TopSheet || queuedOption == TableProperty::Sheet ||
                     queuedOption == TableProperty::Row || queuedOption == TableProperty::Column))
                    rememberedText = 0;
                // A whole new text also makes the queued text differences of the same target
                // pointless.
                remove = queuedOption == property ||
                         (property == TextBoxProperty::Text && queuedOption == TextBoxProperty::TextDifference);
            }
        }
        if (!remove) {
            previous = at;
            at += length;
            continue;
        }
        // The offset is not advanced after a removal, because the following record has slid down
        // to it.
        if (!removeAt(at, length))
            return true;
    }
    if (property == TableProperty::Text && command == ClientMessage::PropertyChange && rememberedText != 0) {
        const uint32_t offset = rememberedText - 1;
        // removeAt takes the new last record from previous, which by now belongs to the end of the
        // walk and not to the remembered notice.
        previous = rememberedPrevious;
        if (offset + kRecordHeaderSize <= batch->GetDataLength())
            removeAt(offset, getLittle32(batch->Data() + offset + kRecordLengthOffset));
    }
    return removed;
}

namespace {

// Whether the target is the window or lies inside it.
bool isWindowOrInside(const CBaseObject* target, const CWindowBase* window)
{
    if (!target || !target->IsWindow())
        return false;
    // Climbs the parent chain, so a control nested at any depth counts as inside the window.
    for (const CWindowBase* w = static_cast<const CWindowBase*>(target); w; w = w->GetParentBase()) {
        if (w == window)
            return true;
    }
    return false;
}

} // namespace

// Looks up each record's target by id and drops those that are the window or lie within it. Ids
// that FindObject cannot resolve are kept, so this must run while the window and its children can
// still be found and their parent links are intact.
void CServerConnection::PurgeQueuedRequests(const CWindowBase* window)
{
    if (!window || !m_pendingBatch.HasBatch() || !m_pConnection)
        return;
    CWriteDataReceiver* batch = m_pendingBatch.Get();
    const uint32_t start = m_pConnection->HeaderSize();
    uint32_t at = start;
    uint32_t previous = 0;
    while (at + kRecordHeaderSize <= batch->GetDataLength()) {
        const uint32_t length = getLittle32(batch->Data() + at + kRecordLengthOffset);
        const uint32_t end = batch->GetDataLength();
        if (length < kRecordHeaderSize || at + length > end)
            break;
        const CBaseObject* target = m_application.FindObject(getLittle32(batch->Data() + at + 4));
        if (!isWindowOrInside(target, window)) {
            previous = at;
            at += length;
            continue;
        }
        if (at + length >= end) {
            batch->SetLength(at);
            m_lastRecordOffset = previous;
            return;
        }
        std::memmove(batch->Data() + at, batch->Data() + at + length, end - at - length);
        batch->SetLength(end - length);
        if (m_lastRecordOffset >= at + length)
            m_lastRecordOffset -= length;
    }
}

// Hands the message over to the caller together with its bookkeeping, and clears both fields so
// that requests made in the meantime start a fresh batch. The result goes back through
// PutBatchBack.
CServerConnection::QueuedBatch CServerConnection::TakeBatch()
{
    QueuedBatch taken{m_pendingBatch.Take(), m_batchTime, m_lastRecordOffset};
    m_batchTime = 0;
    m_lastRecordOffset = 0;
    return taken;
}

void CServerConnection::PutBatchBack(QueuedBatch aside)
{
    if (!aside.message)
        return;
    // The newer batch and its two values must be taken out before the older ones overwrite them.
    CWriteDataReceiver* newer = m_pendingBatch.Take();
    const uint32_t newerTime = m_batchTime;
    const uint32_t newerLast = m_lastRecordOffset;
    m_pendingBatch.Set(aside.message);
    m_batchTime = aside.time;
    m_lastRecordOffset = aside.lastRecordOffset;
    if (!newer)
        return;
    // Requests queued during the wait go behind the ones set aside, in the order they were made.
    const uint32_t header = m_pConnection ? m_pConnection->HeaderSize() : 0;
    const uint32_t start = aside.message->GetDataLength();
    if (newer->GetDataLength() > header) {
        // The newer header is skipped, since the joined message already has one. With a header of
        // 8, 100 bytes set aside and 60 newer ones, 52 are appended; a newer last record at 40
        // ends up at 100 + 40 - 8 = 132.
        aside.message->WriteBytes(newer->Data() + header, newer->GetDataLength() - header);
        if (aside.message->GetDataLength() != start + newer->GetDataLength() - header) {
            // The batch could not grow: drop the newer records rather than send half of one.
            aside.message->SetLength(start);
        } else {
            if (newerLast >= header)
                m_lastRecordOffset = start + newerLast - header;
            // The older time wins, so the wait is counted from the earlier batch; the newer one
            // serves only when none was running.
            if (m_batchTime == 0)
                m_batchTime = newerTime;
        }
    }
    delete newer;
}

// Answers true once per batch time, as it clears the time when the threshold is reached. waitMs is
// written only when a batch is still waiting; on every other path the caller's value stays.
bool CServerConnection::FlushDue(uint32_t threshold, uint32_t* waitMs)
{
    if (!m_pInputEvent || m_reconnecting || !m_pendingBatch.HasBatch() || m_batchTime == 0 || m_expectedLength != 0)
        return false;
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32 ms, which leaves 18 to wait for a threshold of 50.
    const uint32_t elapsed = GetTickCount() - m_batchTime;
    if (elapsed >= threshold) {
        m_batchTime = 0;
        return true;
    }
    *waitMs = threshold - elapsed;
    return false;
}
