#pragma once
// The dialogue test with a form of the server's in its application: loaded and shown, 300 by 200, with
// the controls' makers registered.
#include <cstdint>

#include "support/WindowDialogueSupport.h"
#include "form/CForm.h"

class ShownForm : public CForm {
public:
    explicit ShownForm(CApplication* application) : CForm(application) {}
    // Created and shown, its client area the whole form.
    void Place(int32_t width, int32_t height);
    void SetLoadingControls(bool on) { m_loadingControls = on; }
};

class FormDialogueTest : public WindowDialogueTest {
protected:
    // For the fixture's SetUp: the dialogue, and the form under the server id.
    void SetUpForm(uint32_t formId);
    // For the fixture's TearDown, which ends with WindowDialogueTest::TearDown.
    void TearDownForm();

    ShownForm* form = nullptr;
};
