// The compact host: a form of a compact application, known only by its name, that holds the application's
// other forms as a small device's screen does, and its parts, picture controls known by theirs. The client
// never makes a host; the server's forms are one when their names say so.
#include <cstring>

#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/ControlServices.h"
#include "general/DskParamOps.h"
#include "general/PictureInfo.h"
#include "guiObjects/ProgramResources.h"

namespace {

constexpr const char* kHostName = "Compact Host Form";
constexpr uint32_t kPropertyVisible = 62;
constexpr uint32_t kIconKeyboardHidden = 104;
constexpr uint32_t kIconKeyboardShown = 105;

} // namespace

CWindow* CForm::FindCompactPart(CWindow* window, const char* name)
{
    if (!window || !name)
        return nullptr;
    CApplication* application = window->GetApplication();
    if (!application || !application->IsCompact())
        return nullptr;
    CWindow* top = window->GetOutermost();
    if (!top->IsForm() || std::strcmp(top->GetName(), kHostName) != 0)
        return nullptr;
    CControlServices& controls = ControlServices();
    for (CWindow* c = static_cast<CForm*>(top)->m_firstControl; c; c = controls.GetNextControl(c)) {
        if (std::strcmp(c->GetName(), name) == 0)
            return c;
    }
    return nullptr;
}

void CForm::ShowCompactKeyboard(CWindow* form, bool show)
{
    CApplication* application = form ? form->GetApplication() : nullptr;
    if (!application || !application->IsCompact())
        return;
    CWindow* keyboard = FindCompactPart(form, "Compact Keyboard");
    CWindow* icon = FindCompactPart(form, "Compact Keyboard Icon");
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
        ControlServices().SetPictureObject(icon, picture);
}
