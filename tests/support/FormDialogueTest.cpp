#include "support/FormDialogueTest.h"

#include <memory>

#include "control/ControlRegistration.h"
#include "form/ControlServices.h"

void ShownForm::Place(int32_t width, int32_t height)
{
    SetGeometry(0, 0, width, height);
    SetClientArea(0, 0, width, height);
    m_created = true;
    m_shown = true;
    m_visible = true;
}

void FormDialogueTest::SetUpForm(uint32_t formId)
{
    DialogueTest::SetUp();
    CApplication::SetThreadApplication(m_app);
    RegisterControls();
    form = new ShownForm(m_app);
    form->SetObjectId(formId);
    m_app->RegisterObject(form);
    form->Place(300, 200);
    form->SetLoadState(FORM_LOADED);
}

void FormDialogueTest::TearDownForm()
{
    m_app->UnregisterObject(form);
    form->Destroy();
    RegisterControlServices(nullptr);
    CApplication::SetThreadApplication(nullptr);
}

std::vector<Bytes> FormDialogueTest::Serve(std::size_t count, const std::function<void()>& client)
{
    auto received = std::make_shared<std::vector<Bytes>>();
    Script([this, count, received]() {
        bool passed = true;
        for (std::size_t i = 0; i < count; ++i) {
            Bytes body;
            passed = ReceiveMessage(&body) && passed;
            received->push_back(body);
            passed = m_peer->SendBody(ServerReply(1)) && passed;
        }
        return passed;
    });
    client();
    EXPECT_TRUE(ScriptPassed());
    return *received;
}
