#pragma once
// Windows of a test class in the application of a dialogue test, registered under server object ids: they
// take the property requests as a control does and raise their events to the server; and the values and
// records as the server writes and reads them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/DialogueTestSupport.h"
#include "applic/CApplication.h"
#include "peer/ServerRecords.h"
#include "peer/ServerValues.h"
#include "window/CWindow.h"

class ServerWindow : public CWindow {
public:
    explicit ServerWindow(uint32_t type = 1) : m_type(type) {}
    uint32_t GetType() const override { return m_type; }
    // Notices go only for a window that has a form.
    CWindow* GetForm() override { return formOf ? formOf : hasForm ? this : nullptr; }
    bool AlwaysReportsGeometry() override { return alwaysReports; }
    int32_t GetAlignment() override { return alignment; }
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out) override
    {
        if (command == 64)
            return SetProperty(option, in);
        if (command == 3)
            return GetProperty(option, out);
        return CWindow::ProcessRequest(command, option, in, out);
    }
    uint32_t FireEvent(uint32_t event, DskParam* parameters, DskParam* result) override
    {
        return m_pApplication ? m_pApplication->SendEvent(this, event, parameters, result) : 0;
    }
    int64_t OnSetCursor(uint32_t hit) override
    {
        ++cursorChoices;
        return CWindow::OnSetCursor(hit);
    }
    // Created and shown at the given place, its client area the whole window.
    void Place(CWindow* parent, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        if (parent)
            SetParent(parent, true);
        SetGeometry(left, top, width, height);
        SetClientArea(0, 0, width, height);
        StoreReportedGeometry();
        m_created = true;
        m_shown = true;
        m_visible = true;
    }
    void SetCreatedFlag(bool on) { m_created = on; }
    void SetDestroyingFlag(bool on) { m_destroying = on; }

    bool hasForm = true;
    CWindow* formOf = nullptr;  // a form other than the window itself, when a test gives one
    bool alwaysReports = false;
    int32_t alignment = 0;
    int cursorChoices = 0;

private:
    uint32_t m_type;
};

// The dialogue test with windows in its application.
class WindowDialogueTest : public DialogueTest {
protected:
    void TearDown() override;
    // A window registered under the server id, in the application.
    void Register(ServerWindow& window, uint32_t objectId);
    // The server sends the body; the client processes it and replies: the reply's body.
    Bytes Exchange(const Bytes& body);
    // Request 31 flushes the batch, or nothing when none is queued: the body the server received.
    Bytes FlushBody();
    // The peer takes one message for each answer and gives it, while the client works: the messages it took.
    std::vector<Bytes> Serve(const std::vector<Bytes>& answers, const std::function<void()>& client);
    // The peer answers each of the count messages the client sends while it works: the messages it took.
    std::vector<Bytes> Serve(std::size_t count, const std::function<void()>& client);
    // The window messages posted since the count before, taken and freed: (message, wParam).
    std::vector<std::pair<uint32_t, int64_t>> TakePosted(std::size_t before);
    // Frees the window messages posted since the last TakePosted, which no test took.
    void FreeUntakenPosted() { TakePosted(m_postedSeen); }

private:
    std::vector<ServerWindow*> m_registered;
    std::size_t m_postedSeen = 0;  // the posted events that TakePosted has gone through
};
