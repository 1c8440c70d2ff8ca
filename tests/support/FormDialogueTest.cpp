/*
 * Prepares a form for dialogue tests: SetUpForm registers it under the given id and places it at
 * 300 by 200, where Place sets the created, shown and visible flags directly. TearDownForm
 * unregisters the form before destroying it.
 */
#include "support/FormDialogueTest.h"

#include "control/ControlRegistration.h"
#include "controlbase/ControlMakers.h"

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
    ForgetControlMakers();
    CApplication::SetThreadApplication(nullptr);
}
