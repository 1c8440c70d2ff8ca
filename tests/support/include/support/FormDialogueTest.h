#pragma once
// The dialogue test with a form of the server's in its application: loaded and shown, 300 by 200, with
// the controls' makers registered; and the peer's answers to what the client sends meanwhile.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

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
    // The peer answers each message the client sends while it works: the messages it took.
    std::vector<Bytes> Serve(std::size_t count, const std::function<void()>& client);

    ShownForm* form = nullptr;
};
