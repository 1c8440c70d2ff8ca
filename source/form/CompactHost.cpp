// The compact host: a form of a compact application, known only by its name, that holds the application's
// other forms as a small device's screen does, and its parts, picture controls known by theirs. The client
// never makes a host; the server's forms are one when their names say so.
#include "form/CFormCompactHost.h"

#include <cstring>

#include "applic/CApplication.h"
#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/PictureInfo.h"
#include "guiObjects/ProgramResources.h"

namespace {

constexpr const char* kHostName = "Compact Host Form";
constexpr uint32_t kPropertyVisible = 62;
constexpr uint32_t kIconKeyboardHidden = 104;
constexpr uint32_t kIconKeyboardShown = 105;

// The form a window lies on at the top, or none when that is no form.
CForm* outermostForm(CWindow* window)
{
    CWindow* top = window ? window->GetOutermost() : nullptr;
    return top && top->IsForm() ? static_cast<CForm*>(top) : nullptr;
}

} // namespace

bool CFormCompactHost::IsHost() const
{
    CApplication* application = m_form.GetApplication();
    return application && application->IsCompact() && std::strcmp(m_form.GetName(), kHostName) == 0;
}

CControl* CFormCompactHost::FindPart(const char* name) const
{
    if (!name || !IsHost())
        return nullptr;
    for (CControl* c = m_form.GetFirstControl(); c; c = c->GetNextControl()) {
        if (std::strcmp(c->GetName(), name) == 0)
            return c;
    }
    return nullptr;
}

void CFormCompactHost::ShowKeyboard(bool show)
{
    CWindow* keyboard = FindPart("Compact Keyboard");
    CControl* icon = FindPart("Compact Keyboard Icon");
    if (keyboard) {
        DskParam visible{};
        MakeParamBoolean(&visible, show);
        keyboard->SetProperty(kPropertyVisible, &visible);
        // The keyboard lies over whatever the hosted form shows beneath it.
        if (show)
            keyboard->MoveAfter(nullptr);
    }
    if (!icon)
        return;
    // A picture that cannot be loaded leaves the icon as it was.
    if (CInUsePic* picture = LoadIconResource(show ? kIconKeyboardShown : kIconKeyboardHidden, PICTURE_ICON))
        DialogControlOf(icon).SetPictureObject(picture);
}

void CFormCompactHost::CloseIfEmpty(CApplication* application)
{
    CForm* first = application->GetFormChain();
    if (!first)
        return;
    // A compact host goes with the last form it showed.
    if (!first->GetNextForm() && std::strcmp(first->GetName(), kHostName) == 0) {
        first->Destroy();
        return;
    }
    first->GetOutermost()->Invalidate();
}

CControl* CForm::FindCompactPart(CWindow* window, const char* name)
{
    CApplication* application = window ? window->GetApplication() : nullptr;
    if (!application || !application->IsCompact())
        return nullptr;
    CForm* top = outermostForm(window);
    return top ? top->m_compactHost.FindPart(name) : nullptr;
}

void CForm::ShowCompactKeyboard(CWindow* form, bool show)
{
    CApplication* application = form ? form->GetApplication() : nullptr;
    if (!application || !application->IsCompact())
        return;
    if (CForm* top = outermostForm(form))
        top->m_compactHost.ShowKeyboard(show);
}
