#pragma once
// The holder of an application's batch of queued client requests: one growing message that it owns
// until the batch is taken to be sent.
class CWriteDataReceiver;

class PendingBatch {
public:
    PendingBatch() = default;
    ~PendingBatch();
    PendingBatch(const PendingBatch&) = delete;
    PendingBatch& operator=(const PendingBatch&) = delete;

    bool HasBatch() const { return m_pMessage != nullptr; }
    CWriteDataReceiver* Get() const { return m_pMessage; }
    // Takes a new message; one held already is deleted first.
    void Set(CWriteDataReceiver* message);
    // Hands the message to the caller, who owns it from now on.
    CWriteDataReceiver* Take();
    void Clear();

private:
    CWriteDataReceiver* m_pMessage = nullptr;
};
