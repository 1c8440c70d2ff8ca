// The control classes' services to the forms: making a control of a class, the links of the forms'
// control lists, and the loading of a control from its record.
#include "control/ControlRegistration.h"

#include <iterator>

#include "control/CBaseControl.h"
#include "control/CButton.h"
#include "control/CCheckBox.h"
#include "control/CControl.h"
#include "control/CLabel.h"
#include "control/CPicture.h"
#include "control/CProgressBar.h"
#include "control/CUnsupportedControl.h"
#include "form/CForm.h"
#include "form/ControlServices.h"

namespace {

// The makers of the classes whose components lie above the control base.
ControlMaker g_makers[static_cast<uint32_t>(ControlClass::Unsupported) + 1] = {};

CControl* control(CWindow* window)
{
    // The forms hold only windows these services made.
    return static_cast<CControl*>(window);
}

class CControlClasses : public CControlServices {
public:
    CWindow* MakeControl(ControlClass kind, uint32_t argument, CForm* owner) override
    {
        CControl* made = nullptr;
        switch (kind) {
        case ControlClass::BaseControl:
            made = new CBaseControl();
            break;
        case ControlClass::Unsupported:
            made = new CUnsupportedControl(argument);
            break;
        case ControlClass::Button:
            made = new CButton;
            break;
        case ControlClass::CheckBox:
            made = new CCheckBox;
            break;
        case ControlClass::Label:
            made = new CLabel;
            break;
        case ControlClass::ProgressBar:
            made = new CProgressBar;
            break;
        default:
            if (static_cast<uint32_t>(kind) >= std::size(g_makers) || !g_makers[static_cast<uint32_t>(kind)])
                return nullptr;
            made = g_makers[static_cast<uint32_t>(kind)](argument);
            break;
        }
        if (made)
            made->SetOwnerForm(owner);
        return made;
    }
    CWindow* GetNextControl(CWindow* window) override { return control(window)->GetNextControl(); }
    void SetNextControl(CWindow* window, CWindow* next) override { control(window)->SetNextControl(control(next)); }
    uint32_t GetDialogItemId(CWindow* window) override { return control(window)->GetDialogItemId(); }
    bool HasOwnFont(CWindow* window) override { return control(window)->GetOwnFont() != nullptr; }
    // A control without a font of its own draws with its form's in force.
    void FollowFormFont(CWindow* window) override
    {
        control(window)->RecalcGeometry();
        control(window)->Invalidate();
    }
    uint32_t LoadFromDefinition(CWindow* window, uint8_t* record, uint32_t length, CWindow* parent,
                                uint32_t loadLevel) override
    {
        return control(window)->LoadFromDefinition(record, length, parent, loadLevel);
    }
    void OnFormLoaded(CWindow* window) override { control(window)->OnFormLoaded(); }
    void ReleasePictures(CWindow* window) override { control(window)->ReleasePictures(false); }
    bool IsPushButton(CWindow* window) override { return control(window)->IsPushButton(); }
    bool IsDefaultButton(CWindow* window) override { return control(window)->IsDefaultButton(); }
    bool IsCancelButton(CWindow* window) override { return control(window)->IsCancelButton(); }
    uint32_t OnMnemonic(CWindow* window, uint32_t key) override { return control(window)->OnMnemonic(key); }
    void Click(CWindow* window) override { control(window)->Click(); }
    void SetFont(CWindow* window, CFont* font) override { control(window)->SetFont(font); }
    uint32_t CreateDialogLabel(CWindow* window, CWindow* parent, const Rect& rect, const char* text, uint32_t itemId,
                               uint32_t style) override
    {
        if (window->GetType() != WINDOW_TYPE_LABEL)
            return kNoControlWindow;
        return static_cast<CLabel*>(window)->CreateDialogLabel(parent, rect, text, itemId, style);
    }
    uint32_t CreateInternalLabel(CWindow* window, CWindow* parent, const Rect& rect, bool visible) override
    {
        if (window->GetType() != WINDOW_TYPE_LABEL && window->GetType() != WINDOW_TYPE_PROGRESS_BAR)
            return kNoControlWindow;
        return static_cast<CLabel*>(window)->CreateInternalLabel(parent, rect, visible);
    }
    uint32_t CreateDialogButton(CWindow* window, CForm* form, const Rect& rect, const char* title, bool isDefault,
                                bool cancel, uint32_t itemId) override
    {
        if (window->GetType() != WINDOW_TYPE_BUTTON)
            return kNoControlWindow;
        return static_cast<CButton*>(window)->CreateDialogButton(form, rect, title, isDefault, cancel, itemId);
    }
    uint32_t CreateDialogCheckBox(CWindow* window, CForm* form, const Rect& rect, const char* title, uint32_t itemId,
                                  uint32_t style) override
    {
        if (window->GetType() != WINDOW_TYPE_CHECK_BOX)
            return kNoControlWindow;
        return static_cast<CCheckBox*>(window)->CreateDialogCheckBox(form, rect, title, itemId, style);
    }
    void SetPictureObject(CWindow* window, CInUsePic* picture) override
    {
        if (window && window->GetType() == WINDOW_TYPE_PICTURE)
            static_cast<CPicture*>(window)->SetPictureObject(picture);
    }
    uint32_t CreateMsgBoxImage(CWindow* window, CForm* form, const Rect& rect, uint32_t style) override
    {
        if (window->GetType() != WINDOW_TYPE_PICTURE)
            return kNoControlWindow;
        return static_cast<CPicture*>(window)->CreateMsgBoxImage(form, rect, style);
    }
};

CControlClasses g_controlClasses;

} // namespace

void RegisterControlClass(ControlClass kind, ControlMaker maker)
{
    if (static_cast<uint32_t>(kind) < std::size(g_makers))
        g_makers[static_cast<uint32_t>(kind)] = maker;
}

void RegisterControls()
{
    RegisterControlServices(&g_controlClasses);
}
