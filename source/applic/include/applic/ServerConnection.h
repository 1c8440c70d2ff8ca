#pragma once
// An application's connection to its server in thin-client mode: the transport, the read thread and its
// hand-over of one message at a time, the message counters, the batch of queued requests, the keep-alive
// and the reconnect. The application owns it; what the dialogue asks of the application (the dispatch of
// requests, its state, the boxes shown to the user) the connection asks of its owner.
#include <atomic>
#include <cstdint>
#include <string>

#include "PendingBatch.h"
#include "general/protocol/ByteOrder.h"

class CApplication;
class CBaseObject;
class CForm;
class CDialogueTrace;
class CWindowBase;
class CWriteDataReceiver;
class Event;
class Thread;
class ThinTcpConnection;
struct DskParam;

class CServerConnection {
public:
    explicit CServerConnection(CApplication& application) : m_application(application) {}
    // Stops the read thread before anything it uses goes, then frees what the dialogue holds.
    ~CServerConnection();
    CServerConnection(const CServerConnection&) = delete;
    CServerConnection& operator=(const CServerConnection&) = delete;

    // --- the transport
    // The connect procedure: the transport, the hand-shake with its checks and an optional redirection, the
    // encryption, the keep-alive timer and the read thread; true when the session is up (or in standard
    // mode), false after a failure already reported.
    bool Connect();
    // A new transport opened to the server: 0, 14140, 14001 or the transport's error.
    uint32_t StartWinsock();
    ThinTcpConnection* GetTransport() const { return m_pConnection; }
    // The transport marked closing (its abort flag), when there is one: the server ends the session.
    void RequestClose();
    // Command 159: the server ended the session; nothing is sent or re-established after it.
    void MarkClosedByServer() { m_closedByServer = true; }
    // Tests: a connection made elsewhere (already through its hand-shake); makes the two events and
    // starts the read thread.
    bool Attach(ThinTcpConnection* connection, uint32_t receiverMarker, uint8_t receiverFlag);
    // Ends this thread's use of the transport while the read thread may still be in it: an SSL/TLS
    // connection only gets its abort flag, for the session to be closed once the read thread has
    // stopped (StopReadThread, the connection's end); any other is closed at once.
    void GiveUpTransport();
    // No more reading and no reconnect in progress: the marks the end of the connection clears.
    void StopReadingAndReconnecting()
    {
        m_runReadThread = false;
        m_reconnecting = false;
    }

    // --- the client-file download
    // What the server's record said: the list's entries carry MD5 digests; the installer writes a log.
    bool HasDownloadDigests() const { return m_downloadDigests; }
    bool WantsInstallerLog() const { return m_installerLog; }
    // The server proved who it is: SSL/TLS with its certificate checked.
    bool IsServerAuthenticated() const;
    uint32_t GetReceiverMarker() const { return m_receiverMarker; }
    uint8_t GetReceiverFlag() const { return m_receiverFlag; }
    // The download the server requires, under "thinlock.fil": true when the session goes on.
    bool DownloadUnderLock();
    // The pre-download the server offers, under "prelock.fil": false only when its closing request failed.
    bool PreDownloadUnderLock();
    // The installer started to show a text (this client must be replaced, another one is downloading); 0
    // or the system's error.
    uint32_t StartMessageInstaller(const std::string& text);

    // --- reconnecting
    // Re-establishes the session after a failed read or write (duringWrite); false: the caller gives the
    // connection up.
    bool Reconnect(bool duringWrite);
    void SetReconnectAllowed(bool on) { m_reconnectAllowed = on; }
    // Tests: the reconnect's pauses between attempts and its clock; null puts the system's back.
    static void SetReconnectTiming(void (*pause)(uint32_t milliseconds), uint32_t (*tick)());

    // --- the keep-alive
    // Application timer 1010: a keep-alive once a whole interval has passed without a write.
    void SendKeepAlive();
    uint32_t GetKeepAliveInterval() const { return m_keepAliveInterval; }
    void SetLastWriteTime(uint32_t tick) { m_lastWriteTime = tick; }

    // --- the read thread and its hand-over
    bool StartReadThread();
    // Stops the read thread and waits for it (bounded), as the end of the application needs.
    void StopReadThread();
    void ReadThreadLoop();
    uint32_t ReadNextMessage();
    void WakeReadThread();
    bool IsReadThreadRunning() const { return m_readThreadRunning; }
    // The read thread leaves its loop at its next look.
    void StopReading() { m_runReadThread = false; }
    // The read thread is to run and the transport is connected.
    bool IsReading() const;
    Event* GetInputEvent() const { return m_pInputEvent; }
    void SetInputEvent(Event* event) { m_pInputEvent = event; }
    bool IsReconnecting() const { return m_reconnecting; }
    // The message being read: its expected length, how much of it has arrived and when its body began.
    uint32_t GetExpectedLength() const { return m_expectedLength; }
    uint32_t GetReceivedLength() const { return __atomic_load_n(&m_receivedLength, __ATOMIC_RELAXED); }
    uint32_t GetReadStartTick() const { return __atomic_load_n(&m_readStartTick, __ATOMIC_RELAXED); }
    // Notifications wait while the connection is being re-established.
    bool AreNotificationsDeferred() const { return m_notificationsDeferred; }
    void SetNotificationsDeferred(bool on) { m_notificationsDeferred = on; }
    // A message announced but not yet read: waits for its body, the download progress shown meanwhile;
    // true when there was one to wait for.
    bool WaitForMessageBody();

    // --- the dialogue
    // Processes the message in the read buffer; out values go to the waiting request's records.
    uint32_t ProcessReceivedMessage(DskParam* out1, DskParam* out2);
    // A request queued in the batch, or the batch sent with it and the reply waited for.
    uint32_t SendRequest(uint32_t command, int32_t option, CBaseObject* target, const char* name, DskParam* param1,
                         DskParam* param2, uint32_t* objectId, bool wait);
    uint32_t SendMessage(CWriteDataReceiver* stream);
    uint32_t WaitForReply(uint8_t depth, DskParam* out1, DskParam* out2);
    // A header-only message written straight through the transport; 0 or the write's error.
    uint32_t WriteKeepAlive();
    uint8_t GetProcessingDepth() const { return m_depth; }
    uint32_t GetMessagesSent() const { return m_messagesSent; }
    uint32_t GetMessagesReceived() const { return m_messagesReceived; }
    // Tests: a trace of the caller's, taken over, in place of the one the connect procedure opens; false
    // (the trace stays the caller's) when there is one already.
    bool HasTrace() const { return m_pTrace != nullptr; }
    bool SetTrace(CDialogueTrace* trace)
    {
        if (m_pTrace)
            return false;
        m_pTrace = trace;
        return true;
    }
    // The hand-shake's session value, which the sign-on sends again.
    uint32_t GetSessionValue() const { return m_sessionValue; }

    // --- the batch of queued requests
    // The batch with its time and the offset of its last record, as it is taken out or set aside.
    struct QueuedBatch {
        CWriteDataReceiver* message;
        uint32_t time;
        uint32_t lastRecordOffset;
    };
    bool CoalesceEvent(uint32_t targetId, uint32_t command, int32_t option);
    // Removes the queued records of a window that goes.
    void PurgeQueuedRequests(const CWindowBase* window);
    // The batch taken out whole: the caller owns its message, and the connection queues anew.
    QueuedBatch TakeBatch();
    // A batch set aside comes back; what was queued meanwhile goes behind it.
    void PutBatchBack(QueuedBatch aside);
    // The posting thread's look: true, with the batch time cleared, once the batch has waited the threshold;
    // otherwise the wait is shortened to what is left of it.
    bool FlushDue(uint32_t threshold, uint32_t* waitMs);
    PendingBatch& GetPendingBatch() { return m_pendingBatch; }
    uint32_t GetBatchTime() const { return m_batchTime; }
    void SetBatchTime(uint32_t tick) { m_batchTime = tick; }

private:
    // Puts another connection in place and deletes the old one; the stop hook reads it under the global mutex.
    void ReplaceConnection(ThinTcpConnection* connection);
    // The reconnect's parts: the read thread stopped and the broken connection closed (false when the
    // thread did not end); the hand-shake on the new connection, 0 or the number to show.
    bool StopReadingForReconnect();
    uint32_t ReconnectHandshake(bool duringWrite, uint32_t headerSize, bool* resend, bool* continueRead);
    // The notice shown while the session is re-established, and its end.
    void ShowReconnectForm();
    void DropReconnectForm();
    // The client's reply to a server message, behind the queued requests; sent at once.
    uint32_t SendReply(uint8_t depth, uint32_t result, DskParam* param1, DskParam* param2);

    CApplication& m_application;
    ThinTcpConnection* m_pConnection = nullptr;
    // the batch of queued requests; its time is cleared by the posting thread
    PendingBatch m_pendingBatch;
    std::atomic<uint32_t> m_batchTime{0};
    uint32_t m_lastRecordOffset = 0;
    bool m_firstMoveSent = false;
    // requests of the client's waiting for their replies
    uint8_t m_depth = 0;
    // the message read, handed over between the read thread and the event thread
    std::atomic<uint8_t*> m_pReadBuffer{nullptr};
    uint32_t m_readBufferLength = 0;
    std::atomic<uint32_t> m_expectedLength{0};
    // Written by the connection as the body arrives, read by the event thread for the progress.
    uint32_t m_receivedLength = 0;
    uint32_t m_readStartTick = 0;
    // The header of the message being read (length, checksum, hook word), kept so that a reconnect can
    // continue its body on the new connection.
    int32_t m_readHeaderLength = 0;
    uint32_t m_readHeaderChecksum = 0;
    uint32_t m_readHeaderWord = 0;
    uint32_t m_readResult = 0;
    Event* m_pReadEvent = nullptr;
    Event* m_pInputEvent = nullptr;
    // Marks shared by the event thread, the read thread and the posting thread.
    std::atomic<bool> m_runReadThread{true};
    std::atomic<bool> m_readThreadRunning{false};
    std::atomic<bool> m_readEventSignalled{false};
    std::atomic<bool> m_postArrival{false};
    std::atomic<bool> m_messageArriving{false};
    std::atomic<bool> m_reconnecting{false};
    std::atomic<bool> m_notificationsDeferred{false};
    bool m_closedByServer = false;
    CForm* m_pReconnectForm = nullptr;
    bool m_downloadDigests = false;
    bool m_installerLog = false;
    Thread* m_pReadThread = nullptr;
    // the last message written, prepared as it went out, for a resend after a reconnect
    uint8_t* m_pLastSent = nullptr;
    uint32_t m_lastSentLength = 0;
    // the dialogue's counters and the keep-alive
    uint32_t m_messagesSent = 0;
    uint32_t m_messagesReceived = 0;
    std::atomic<uint32_t> m_lastWriteTime{0};
    uint32_t m_keepAliveInterval = 300000;
    // the server's byte order and character width, the reconnect setting and the trace
    uint32_t m_receiverMarker = BYTE_ORDER_NATIVE;
    uint8_t m_receiverFlag = 1;
    bool m_reconnectAllowed = true;
    CDialogueTrace* m_pTrace = nullptr;
    // hand-shake values kept for the sign-on and a reconnect
    uint32_t m_startTick = 0;
    uint32_t m_serverSessionNumber = 0;
    uint32_t m_sessionValue = 0;
};
