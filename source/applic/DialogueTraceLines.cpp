/*
 * Turns the events of the dialogue into trace lines: records received, records sent, the ends of
 * both directions and the first error. Each method returns early when no trace is open, builds its
 * text in a CTraceText and hands it to WriteTraceLine with a direction mark and a flag that says
 * whether the line takes a new message number. The level decides how much is shown: below
 * TRACE_LEVEL_ALL, the record methods write just the line that completes a message or batch.
 */
#include "applic/DialogueTrace.h"

#include "applic/EventNames.h"
#include "applic/TraceNames.h"
#include "applic/TraceText.h"
#include "general/protocol/ClientMessages.h"
#include "general/protocol/Properties.h"

namespace {

constexpr std::size_t kBlanksPerDepth = 4;

// The name that goes with a sent request: the one it carries, or an event's name from the table for an
// event whose name does not travel.
void appendSentName(CTraceText& text, uint32_t command, uint32_t option, const char* name)
{
    // An event number within the table takes its name from there even if a name was passed: the
    // passed name is used for other commands and for event numbers outside the table.
    const bool tableEvent = command == ClientMessage::Event && option >= 1 && option < kEventCount;
    if (name != nullptr && *name != '\0' && !tableEvent) {
        text.AppendOutside(name);
        return;
    }
    if (command == ClientMessage::Event)
        text.Append(EventTableName(option));
}

} // namespace

// With one line per record the record's own length is shown; with one line per message, the length
// of the whole message.
uint32_t CDialogueTrace::pickLength(uint32_t recordLength, uint32_t messageLength) const
{
    return m_level >= TRACE_LEVEL_ALL ? recordLength : messageLength;
}

// messageHasLine makes the first line written for a message take its number and the rest continue
// it. With three records at the full level, the first is numbered and two follow without; at the
// lower level the last alone is written, numbered. The caller must start each message with false
// and pass the same flag to TraceEndSend.
void CDialogueTrace::TraceReceived(const CBaseObject* target, uint32_t processingDepth, uint8_t recordDepth,
                                   uint32_t recordLength, uint32_t messageLength, uint32_t command,
                                   uint32_t option, DskParam* param1, bool lastRecord, bool& messageHasLine)
{
    if (!IsOpen() || (!lastRecord && m_level < TRACE_LEVEL_ALL))
        return;
    CTraceText text;
    text.AppendBlanks(kBlanksPerDepth * processingDepth);
    text.AppendFormat(" #=%u Received (len=%u) ", unsigned{recordDepth}, pickLength(recordLength, messageLength));
    AppendRequestName(target, command, option, text, param1);
    WriteTraceLine(TRACE_RECEIVED, !messageHasLine, text.c_str());
    messageHasLine = true;
}

void CDialogueTrace::TraceFirstError(uint32_t error)
{
    if (!IsOpen())
        return;
    CTraceText text;
    // The "#=" column holds the error number here, not a depth.
    text.AppendFormat(" #=%u ******** First Error occurred ", error);
    WriteTraceLine(TRACE_RECEIVED, false, text.c_str());
}

void CDialogueTrace::TraceEndReceive(uint32_t processingDepth, uint8_t requestDepth, uint32_t replyLength,
                                     uint32_t batchLength)
{
    if (!IsOpen())
        return;
    CTraceText text;
    text.AppendBlanks(kBlanksPerDepth * processingDepth);
    text.AppendFormat(" #=%u End receive (len=%u)", unsigned{requestDepth}, pickLength(replyLength, batchLength));
    WriteTraceLine(TRACE_SENT, true, text.c_str());
}

void CDialogueTrace::TraceEndSend(uint8_t replyDepth, uint32_t recordLength, uint32_t messageLength,
                                  bool& messageHasLine)
{
    if (!IsOpen())
        return;
    CTraceText text;
    // A reply at depth 0 answers nothing the client sent; it stands at the margin.
    text.AppendBlanks(replyDepth > 0 ? kBlanksPerDepth * (replyDepth - 1u) : 0);
    text.AppendFormat(" #=%u End send (len=%u)", unsigned{replyDepth}, pickLength(recordLength, messageLength));
    WriteTraceLine(TRACE_RECEIVED, !messageHasLine, text.c_str());
    messageHasLine = true;
}

void CDialogueTrace::TraceSend(const CBaseObject* target, uint32_t processingDepth, uint32_t recordLength,
                               uint32_t batchLength, uint32_t command, uint32_t option, DskParam* param1,
                               const char* name, bool flushes)
{
    if (!IsOpen() || (!flushes && m_level < TRACE_LEVEL_ALL))
        return;
    // The peer handle is reported on its own and would flood the trace.
    if (command == ClientMessage::PropertyChange && option == WindowProperty::Hwnd)
        return;
    CTraceText text;
    text.AppendBlanks(kBlanksPerDepth * processingDepth);
    text.AppendFormat(" #=%u Send (len=%u) ", processingDepth + 1, pickLength(recordLength, batchLength));
    AppendMessageName(target, command, option, param1, text);
    appendSentName(text, command, option, name);
    // Records that do not flush are written without a number; the record that flushes the batch
    // takes it, so those lines stand above their message line.
    WriteTraceLine(TRACE_SENT, flushes, text.c_str());
}
