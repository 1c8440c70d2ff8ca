// The forms' answers to the window layer: each one reads or acts on the CForm behind the window.
#include "FormServiceAnswers.h"

#include "form/CForm.h"
#include "window/FormServices.h"

namespace {

CForm* asForm(CWindow* window)
{
    return window && window->IsForm() ? static_cast<CForm*>(window) : nullptr;
}

class CFormServiceAnswers : public CFormServices {
public:
    bool IsUnloading(CWindow* window) override
    {
        CForm* form = asForm(window);
        return form && form->GetLoadState() == FORM_UNLOADING;
    }
    bool TakeResizePending(CWindow* window) override
    {
        CForm* form = asForm(window);
        return form && form->TakeResizePosted();
    }
    uint32_t SendEvent(CWindow* window, uint32_t event, CWindow* source) override
    {
        CForm* form = asForm(window);
        return form ? form->SendEvent(event, source, nullptr, nullptr) : 0;
    }
};

CFormServiceAnswers g_answers;

} // namespace

CFormServices& FormServiceAnswers()
{
    return g_answers;
}
