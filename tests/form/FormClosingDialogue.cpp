// How a form goes, as the server sees it: the unload question (command 51) with its unload mode and the
// answer that keeps or closes the form, the server's own unload (request 17) without a question, the
// termination's questions with request 32 on a refusal, the end of the application after its last form,
// and a window whose handler waits on the server kept alive whatever the server destroys meanwhile.
// Every record checked whole as the server reads it.
#include "support/WindowDialogueSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "form/CForm.h"
#include "form/FormRegistration.h"
#include "general/ResultCodes.h"
#include "peer/ScriptedPeer.h"

namespace {

constexpr uint32_t kFormId = 7001;
constexpr uint32_t kSecondId = 7002;
constexpr uint32_t kWindowId = 7003;
constexpr uint32_t kOtherId = 7004;

// The question as the client sends it: the mode, and the in/out answer preset to true.
Bytes question(uint32_t target, uint32_t mode)
{
    return ClientRecordBytes(51, 0, target, Concat({IntegerValue(mode), {0x80 | 7, 1}}));
}

// The server's answer: no value for the mode, the Boolean for the answer.
Bytes answer(bool mayUnload)
{
    return ServerReply(1, 0, Concat({{0}, BooleanValue(mayUnload)}));
}

// A form of the server's with a control box, in the form list, that tells when it is freed.
class ClosingForm : public CForm {
public:
    ClosingForm(CApplication* application, uint32_t id, bool* freed) : CForm(application), m_freed(freed)
    {
        SetObjectId(id);
        application->RegisterObject(this);
        LinkIntoFormChain();
        m_controlBox = true;
        m_visible = true;
        m_loadState = FORM_LOADED;
    }
    ~ClosingForm() override { *m_freed = true; }
    void SetAllowClose(bool on) { m_allowFormClose = on; }
    void SetControlBox(bool on) { m_controlBox = on; }

private:
    bool* m_freed;
};

// A window on the form whose method waits on the server (an event) and notes what it finds of itself
// once the answer is back; its request 52 puts it on the deferred list.
class WaitingWindow : public CWindow {
public:
    WaitingWindow(CWindow* form, bool* freed) : m_form(form), m_freed(freed) { SetParent(form, true); }
    ~WaitingWindow() override { *m_freed = true; }
    uint32_t GetType() const override { return 1; }
    CWindow* GetForm() override { return m_form; }
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out) override
    {
        if (command == 52) {
            m_pApplication->DeleteWindowLater(this);
            return VR_OK;
        }
        if (command != 65)
            return CWindow::ProcessRequest(command, option, in, out);
        m_pApplication->SendRequest(2, 4, this, nullptr, nullptr, nullptr, nullptr, true);
        aliveAfterWait = !*m_freed && m_pApplication->IsDeferred(this);
        return VR_OK;
    }
    bool aliveAfterWait = false;

private:
    CWindow* m_form;
    bool* m_freed;
};

class FormClosingTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        WindowDialogueTest::SetUp();
        RegisterForms();
        form = new ClosingForm(m_app, kFormId, &freed);
    }
    void TearDown() override
    {
        if (!freed)
            delete form;
        WindowDialogueTest::TearDown();
    }
    // The peer answers each of the client's messages in turn: the messages it took.
    std::vector<Bytes> Serve(const std::vector<Bytes>& answers, const std::function<void()>& client)
    {
        auto received = std::make_shared<std::vector<Bytes>>();
        Script([this, answers, received]() {
            bool passed = true;
            for (const Bytes& reply : answers) {
                Bytes body;
                passed = ReceiveMessage(&body) && passed;
                received->push_back(body);
                passed = m_peer->SendBody(reply) && passed;
            }
            return passed;
        });
        client();
        EXPECT_TRUE(ScriptPassed());
        return *received;
    }

    ClosingForm* form = nullptr;
    bool freed = false;
};

TEST_F(FormClosingTest, TheQuestionTellsWhyAndTheAnswerKeepsOrClosesTheForm)
{
    struct Case {
        const char* what;
        uint32_t mode;
        std::function<bool(ClosingForm*)> close;
    } cases[] = {
        {"close button or Alt+F4", 0, [](ClosingForm* f) { return f->RequestClose(); }},
        {"closed from outside", 3,
         [this](ClosingForm* f) {
             f->CloseForm();
             // A form closed at once is gone already.
             return freed || f->GetLoadState() == FORM_UNLOADING;
         }},
        {"end of the session", 2, [](ClosingForm* f) { return f->CloseAllForms(false); }},
        {"end of the session, closed", 3, [](ClosingForm* f) { return f->CloseAllForms(true); }},
    };
    for (const Case& c : cases) {
        for (const bool allowed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (allowed ? ", allowed" : ", refused"));
            m_app->SetState(APP_STATE_RUNNING);
            bool closed = false;
            const std::vector<Bytes> sent = Serve({answer(allowed)}, [&] { closed = c.close(form); });
            EXPECT_EQ(sent, std::vector<Bytes>{question(kFormId, c.mode)});
            EXPECT_EQ(freed, allowed);
            if (!allowed) {
                EXPECT_FALSE(closed);
                EXPECT_EQ(form->GetLoadState(), FORM_LOADED);
                EXPECT_EQ(m_app->GetFormChain(), form);
                continue;
            }
            EXPECT_TRUE(closed);
            EXPECT_EQ(m_app->GetFormChain(), nullptr);
            EXPECT_EQ(m_app->FindObject(kFormId), nullptr);
            freed = false;
            form = new ClosingForm(m_app, kFormId, &freed);
        }
    }
}

TEST_F(FormClosingTest, AFormThatMayNotBeClosedByTheUserAsksNothing)
{
    for (const bool allowClose : {false, true}) {
        form->SetAllowClose(allowClose);
        form->SetControlBox(!allowClose);
        EXPECT_FALSE(form->RequestClose());
    }
    EXPECT_FALSE(freed);
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesSent(), 0u);
}

TEST_F(FormClosingTest, OwnedFormsAreAskedFirstAndARefusalKeepsTheOwner)
{
    bool ownedFreed = false;
    auto* owned = new ClosingForm(m_app, kSecondId, &ownedFreed);
    owned->SetOwnerForm(form);
    const std::vector<Bytes> sent = Serve({answer(false)}, [&] { EXPECT_FALSE(form->RequestClose()); });
    EXPECT_EQ(sent, std::vector<Bytes>{question(kSecondId, 0)});
    EXPECT_FALSE(freed);
    EXPECT_FALSE(ownedFreed);

    // Both agree: the owned form goes with its owner.
    const std::vector<Bytes> again =
        Serve({answer(true), answer(true)}, [&] { EXPECT_TRUE(form->RequestClose()); });
    EXPECT_EQ(again, (std::vector<Bytes>{question(kSecondId, 0), question(kFormId, 0)}));
    EXPECT_TRUE(freed);
    EXPECT_TRUE(ownedFreed);
    EXPECT_EQ(m_app->GetFormChain(), nullptr);
}

TEST_F(FormClosingTest, TheServersUnloadDuringTheQuestionUnloadsTheFormOnceItsHandlerReturns)
{
    Bytes unloadReply;
    Script([&] {
        Bytes asked;
        if (!ReceiveMessage(&asked) || asked != question(kFormId, 0))
            return ScriptFails("no question");
        // The server unloads the form before it answers, then says no.
        m_peer->SendBody(ScriptedPeer::RequestRecord(17, 0, 1, kFormId, Concat({{0}, OutValue(7)})));
        return ReceiveMessage(&unloadReply) && m_peer->SendBody(answer(false));
    });
    EXPECT_TRUE(form->RequestClose());
    ASSERT_TRUE(ScriptPassed());
    // Request 17 answered true; the form was not freed under its own close.
    EXPECT_EQ(unloadReply, Concat({{0, 1}, Le32(0), {0}, {0xC0 | 7, 1}}));
    EXPECT_EQ(form->GetLoadState(), FORM_UNLOADING);
    EXPECT_EQ(m_app->GetFormChain(), nullptr);
    EXPECT_FALSE(freed);
    m_app->RunDeferredDeletes(nullptr);
    EXPECT_TRUE(freed);
}

TEST_F(FormClosingTest, TheLastFormUnloadedByTheServerEndsTheApplicationUnlessZeroFormsAreAllowed)
{
    struct Case {
        const char* what;
        bool allowZeroForms;
        bool hiddenFormLeft;
        uint32_t state;
    } cases[] = {{"last form", false, false, APP_STATE_ENDING},
                 {"zero forms allowed", true, false, APP_STATE_RUNNING},
                 {"a hidden form of the server's left", false, true, APP_STATE_RUNNING}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_app->SetState(APP_STATE_RUNNING);
        m_app->SetAllowZeroForms(c.allowZeroForms);
        bool hiddenFreed = false;
        ClosingForm* hidden = c.hiddenFormLeft ? new ClosingForm(m_app, kSecondId, &hiddenFreed) : nullptr;
        if (hidden)
            hidden->SetVisible(false);
        const uint32_t sentBefore = m_app->GetServerConnection().GetMessagesSent();
        Bytes reply;
        Script([&] {
            m_peer->SendBody(ScriptedPeer::RequestRecord(17, 0, 1, kFormId, Concat({{0}, OutValue(7)})));
            return ReceiveMessage(&reply);
        });
        ProcessNext();
        ASSERT_TRUE(ScriptPassed());
        EXPECT_EQ(reply, Concat({{0, 1}, Le32(0), {0}, {0xC0 | 7, 1}}));
        // No question went: the server's own unload is not asked about.
        EXPECT_EQ(m_app->GetServerConnection().GetMessagesSent(), sentBefore + 1);
        m_app->CloseIfNoForms();
        EXPECT_TRUE(freed);
        EXPECT_EQ(m_app->GetState(), c.state);
        if (hidden)
            delete hidden;
        freed = false;
        form = new ClosingForm(m_app, kFormId, &freed);
    }
}

TEST_F(FormClosingTest, TerminationAsksEveryTopLevelFormAndARefusalSendsRequest32)
{
    bool secondFreed = false;
    auto* second = new ClosingForm(m_app, kSecondId, &secondFreed);
    m_app->SetState(APP_STATE_RUNNING);
    m_app->SetTermination(APP_TERMINATION_ASKED);
    // The newest form heads the list: it is asked first and goes; the other refuses.
    const std::vector<Bytes> sent = Serve({answer(true), answer(false), ServerReply(1)},
                                          [&] { EXPECT_FALSE(m_app->CheckTermination()); });
    EXPECT_EQ(sent, (std::vector<Bytes>{question(kSecondId, 1), question(kFormId, 1),
                                        ClientRecordBytes(32, 0, 0, {0, 0})}));
    EXPECT_TRUE(secondFreed);
    EXPECT_FALSE(freed);
    EXPECT_EQ(m_app->GetTermination(), APP_TERMINATION_NONE);
    EXPECT_EQ(m_app->GetState(), APP_STATE_RUNNING);
    (void)second;

    m_app->SetTermination(APP_TERMINATION_ASKED);
    Serve({answer(true)}, [&] { EXPECT_TRUE(m_app->CheckTermination()); });
    EXPECT_TRUE(freed);
    EXPECT_EQ(m_app->GetState(), APP_STATE_ENDING);
}

TEST_F(FormClosingTest, AWindowWaitingOnTheServerOutlivesItsDeletionUntilItsHandlerReturns)
{
    bool waitingFreed = false;
    bool otherFreed = false;
    auto* waiting = new WaitingWindow(form, &waitingFreed);
    auto* other = new WaitingWindow(form, &otherFreed);
    for (auto [window, id] : {std::pair{waiting, kWindowId}, std::pair{other, kOtherId}}) {
        window->SetApplication(m_app);
        window->SetObjectId(id);
        m_app->RegisterObject(window);
    }
    Script([&] {
        m_peer->SendBody(ScriptedPeer::RequestRecord(65, 1, 1, kWindowId, {0, 0}));
        Bytes event;
        if (!ReceiveMessage(&event) || ClientRecords(event).size() != 1)
            return ScriptFails("no event");
        const uint8_t depth = ClientRecords(event)[0].depth;
        // While the method waits for the event's answer the server deletes the window and another one.
        Bytes replies[2];
        m_peer->SendBody(ScriptedPeer::RequestRecord(52, 0, depth, kWindowId, {0, 0}));
        if (!ReceiveMessage(&replies[0]))
            return false;
        m_peer->SendBody(ScriptedPeer::RequestRecord(52, 0, depth, kOtherId, {0, 0}));
        if (!ReceiveMessage(&replies[1]))
            return false;
        Bytes methodReply;
        return m_peer->SendBody(ServerReply(depth)) && ReceiveMessage(&methodReply);
    });
    ProcessNext();
    ASSERT_TRUE(ScriptPassed());
    // The other deletion ran the deferred deletions while the method waited: the waiting window lived
    // to the end of its handler, and goes with the next run.
    EXPECT_FALSE(waitingFreed);
    EXPECT_TRUE(waiting->aliveAfterWait);
    m_app->RunDeferredDeletes(nullptr);
    EXPECT_TRUE(waitingFreed);
    EXPECT_TRUE(otherFreed);
}

} // namespace
