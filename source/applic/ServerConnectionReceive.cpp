// The walk over a message from the server: its request records, the server's reply to the client's own
// request, and the client's reply to the server's message.
#include "applic/ServerConnection.h"

#include "applic/CApplication.h"
#include "applic/DialogueTrace.h"
#include "applic/ProgramLog.h"
#include "applic/ReportError.h"
#include "datastrm/CReadDataStream.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/protocol/RequestTable.h"
#include "general/protocol/Requests.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomos/Event.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"

namespace {

void freeParam(DskParam* value)
{
    if (value)
        DeleteDskParam(value, 0);
}

} // namespace

bool CServerConnection::WaitForMessageBody()
{
    // A message announced but not yet read: wait for its body (the read thread ends a dead one itself).
    bool waited = false;
    while (m_messageArriving && IsReading()) {
        waited = true;
        if (m_pInputEvent->wait(1000) == VOS_WAIT_OBJECT_0)
            break;
        m_application.ShowDownloadProgress();
    }
    return waited;
}

uint32_t CServerConnection::ProcessReceivedMessage(DskParam* out1, DskParam* out2)
{
    m_readEventSignalled = false;
    if (m_pInputEvent)
        m_pInputEvent->reset();

    if (m_readResult != VR_OK) {
        const uint32_t readError = m_readResult;
        if (Reconnect(false))
            return VR_OK;
        m_readResult = readError;
        m_application.CloseConnection();
        return VR_FORCED_OFF;
    }

    uint8_t* buffer = m_pReadBuffer.exchange(nullptr);
    const uint32_t length = m_readBufferLength;
    m_readBufferLength = 0;
    m_expectedLength = 0;
    if (buffer)
        ++m_messagesReceived;
    // The buffer is ours now: the read thread may read the next message while the requests run.
    if (g_isThinClient && m_pReadEvent && !m_readEventSignalled) {
        m_readEventSignalled = true;
        m_pReadEvent->cause();
    }
    if (!buffer)
        return VR_OK;

    CReadDataReceiver stream(buffer, length);
    const bool tracing = m_pTrace && m_pTrace->IsOpen();
    bool messageHasLine = false;
    uint32_t command = 0;
    int32_t option = 0;
    uint8_t depth = 0;
    uint32_t target = 0;
    bool haveHeader = false;
    bool haveRequest = false;
    uint32_t firstError = VR_OK;
    uint32_t result = VR_OK;
    bool endedWithReply = false;

    while (!stream.IsEof()) {
        const uint32_t recordStart = stream.Position();
        const uint8_t type = stream.ReadByte();
        if (type == MessageRecord::Reply) {
            endedWithReply = true;
            const uint8_t replyDepth = stream.ReadByte();
            uint32_t replyResult = stream.ReadUInt32();
            if (stream.HasOverrun()) {
                ProgramLog().log("Server reply record cut short (%u bytes) - dropped", length - recordStart);
                break;
            }
            if (m_depth == 0) {
                // Nothing of ours waits: lowering the depth would wrap it.
                ProgramLog().log("Server reply at depth %u while no request waits - dropped", unsigned(replyDepth));
                break;
            }
            if (replyDepth != m_depth)
                ReportAssertion("m_depth == depth", __FILE__, __LINE__);
            --m_depth;
            if (replyResult == VR_OK) {
                DskParam scratch;
                uint32_t read = stream.UnloadMessageReply(out1 ? out1 : &scratch);
                const uint32_t read2 = stream.UnloadMessageReply(out2 ? out2 : &scratch);
                DeleteDskParam(&scratch, 1);
                if (read == VR_OK)
                    read = read2;
                if (read != VR_OK) {
                    ProgramLog().log("Server reply's out values run past the message (%u bytes)", length);
                    replyResult = VR_SERVER_RECORD_CUT;
                }
            }
            if (tracing)
                m_pTrace->TraceEndSend(replyDepth, stream.Position() - recordStart, length, messageHasLine);
            if (!stream.IsEof())
                ReportAssertion("readStream.IsEof()", __FILE__, __LINE__);
            result = replyResult;
            break;
        }

        // The header goes into the kept values only once it has been read whole.
        uint32_t newCommand = command;
        int32_t newOption = option;
        uint8_t newDepth = depth;
        uint32_t newTarget = target;
        if (type == MessageRecord::Repeat || type == MessageRecord::Short) {
            if (!haveHeader) {
                // Nothing to run it as: the server still learns of it, at the depth the client is at.
                ProgramLog().log("Server record %u without a request before it - not run, answered %u", unsigned(type),
                                 VR_NOT_HANDLED);
                depth = m_depth;
                haveRequest = true;
                firstError = VR_NOT_HANDLED;
                break;
            }
            if (type == MessageRecord::Short) {
                newCommand = stream.ReadByte();
                newOption = int16_t(stream.ReadUInt16());
            }
        } else {
            newCommand = type;
            newOption = int16_t(stream.ReadUInt16());
            newDepth = stream.ReadByte();
            newTarget = stream.ReadUInt32();
        }
        if (!stream.HasOverrun()) {
            command = newCommand;
            option = newOption;
            depth = newDepth;
            target = newTarget;
        }
        if (stream.HasOverrun()) {
            ProgramLog().log("Server request record cut short (%u of %u bytes) - not run", length - recordStart,
                             length);
            // The reply carries the depth of the request before it, else the depth the client is at.
            if (!haveHeader)
                depth = m_depth;
            haveRequest = true;
            if (firstError == VR_OK)
                firstError = VR_SERVER_RECORD_CUT;
            break;
        }
        haveHeader = true;
        haveRequest = true;

        DskParam* param1 = stream.UnloadMessageData(nullptr);
        DskParam* param2 = command == ServerRequest::SetProperty ? nullptr : stream.UnloadMessageData(nullptr);
        if (stream.HasOverrun()) {
            // Values that run past the message or that the reader refused (it said why): the request is not
            // run, the server still gets its reply.
            const uint32_t refusal = stream.Refusal();
            if (refusal == VR_OK)
                ProgramLog().log("Values of server request %u run past the message (%u bytes) - not run", command, length);
            freeParam(param1);
            freeParam(param2);
            if (firstError == VR_OK)
                firstError = refusal != VR_OK ? refusal : VR_SERVER_RECORD_CUT;
            break;
        }
        const bool last = stream.IsEof();
        if (RequestEndsMessage(command) && !last)
            ReportAssertion("readStream.IsEof()", __FILE__, __LINE__);
        if (tracing)
            m_pTrace->TraceReceived(m_application.FindObject(target), m_depth, depth, stream.Position() - recordStart,
                                    length, command, uint32_t(option), param1, last, messageHasLine);

        const uint32_t dispatched = m_application.DispatchRequest(target, command, option, param1, param2);
        if (dispatched != VR_OK && firstError == VR_OK) {
            firstError = dispatched;
            if (tracing)
                m_pTrace->TraceFirstError(dispatched);
        }
        if (!last) {
            freeParam(param1);
            freeParam(param2);
            continue;
        }
        haveRequest = false;
        if (!RequestGetsReply(command)) {
            freeParam(param1);
            freeParam(param2);
            firstError = VR_OK;
            break;
        }
        result = SendReply(depth, firstError, param1, param2);
        freeParam(param1);
        freeParam(param2);
        firstError = VR_OK;
        break;
    }

    // A message that broke off after its requests began still owes the server its reply, or the server
    // would wait for ever.
    if (haveRequest && !endedWithReply && result == VR_OK && RequestGetsReply(command))
        result = SendReply(depth, firstError == VR_OK ? VR_SERVER_RECORD_CUT : firstError, nullptr, nullptr);
    else if (endedWithReply && firstError != VR_OK)
        ReportError(0xFFFFFFFF, firstError, nullptr, nullptr);

    // A block record of the waiting caller's without a buffer of its own takes the whole message over;
    // what the stream still holds is ours.
    stream.ReleaseBuffer();
    return result;
}

uint32_t CServerConnection::SendReply(uint8_t depth, uint32_t result, DskParam* param1, DskParam* param2)
{
    if (!m_pConnection)
        return VR_NOT_CONNECTED;
    CWriteDataReceiver* reply = TakeBatch().message;
    if (!reply) {
        reply = new (std::nothrow) CWriteDataReceiver(m_receiverFlag, m_receiverMarker);
        if (!reply || reply->Capacity() == 0 || !reply->ReserveHeader(m_pConnection->HeaderSize())) {
            delete reply;
            m_application.CloseConnection();
            return VR_OUT_OF_MEMORY;
        }
    }
    const uint32_t replyStart = reply->GetDataLength();
    reply->WriteByte(MessageRecord::Reply);
    reply->WriteByte(depth);
    reply->WriteUInt32(result);
    if (result == VR_OK) {
        reply->StoreMessageReply(param1);
        reply->StoreMessageReply(param2);
    }
    if (m_pTrace && m_pTrace->IsOpen())
        m_pTrace->TraceEndReceive(m_depth, depth, reply->GetDataLength() - replyStart,
                                  reply->GetDataLength() - m_pConnection->HeaderSize());
    return SendMessage(reply);
}
