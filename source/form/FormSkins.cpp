// The skins of a form: its own form skin and application skin from the server's requests, the application
// skin the form's skins come from, and what the application's skin commands ask of the forms.
#include <initializer_list>

#include "applic/AppSkinServices.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "form/CForm.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"
#include "skins/CSkinApp.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinStream.h"

namespace {

constexpr uint32_t kSetSkin = 20;
constexpr uint32_t kSetFormSkin = 21;
constexpr uint32_t kAppSetSkin = 153;

// Whether a skin value is there: none without a value; a value that holds no bytes is refused.
VRESULT FindSkinValue(DskParam* value, bool* present)
{
    *present = false;
    if (!value || value->header.format == DSK_FMT_NONE)
        return VR_OK;
    uint32_t length = 0;
    if (!GetParamBinary(value, &length))
        return VR_WRONG_PARAM_TYPE;
    *present = true;
    return VR_OK;
}

// A form skin of the older layout (20) or of the record that begins with its entry type (21).
VRESULT ReadFormSkin(uint32_t command, DskParam* in, CSkinForm** made)
{
    *made = nullptr;
    CSkinStream stream(in);
    if (command == kSetSkin) {
        CSkinFormOnlyOld* skin = new CSkinFormOnlyOld;
        if (!skin)
            return VR_OUT_OF_MEMORY;
        const VRESULT result = skin->ReadOldFormat(stream);
        if (result != VR_OK) {
            delete skin;
            return result;
        }
        *made = skin;
        return VR_OK;
    }
    CSkinForm* skin = new CSkinForm;
    if (!skin)
        return VR_OUT_OF_MEMORY;
    const VRESULT result = skin->Read(stream, true);
    if (result != VR_OK) {
        delete skin;
        return result;
    }
    *made = skin;
    return VR_OK;
}

VRESULT MakeApplicationSkin(uint32_t command, DskParam* value, CSkinApp** made)
{
    *made = nullptr;
    CSkinApp* skin = new CSkinApp;
    if (!skin)
        return VR_OUT_OF_MEMORY;
    const VRESULT result = command == kAppSetSkin ? skin->AddOldFormSkin(value) : skin->Load(value);
    if (result != VR_OK) {
        delete skin;
        return result;
    }
    *made = skin;
    return VR_OK;
}

void DestroyApplicationSkin(CSkinApp* skin)
{
    delete skin;
}

bool ApplicationSkinHasSkins(const CSkinApp* skin)
{
    return skin && skin->HasSkins();
}

CSkinControl* ApplicationDefaultControlSkin(const CSkinApp* skin, uint32_t controlType)
{
    return skin ? skin->FindDefaultControlSkin(controlType) : nullptr;
}

void ApplyFrameStyles(CApplication& application, bool flag)
{
    if (CForm* frame = application.GetDefaultMdiFrame())
        frame->ApplyFrameStyle(flag);
    // The chain holds the newest form first; the oldest goes first.
    uint32_t count = 0;
    for (CForm* form = application.GetFormChain(); form; form = form->GetNextForm())
        ++count;
    for (uint32_t n = count; n >= 1; --n) {
        CForm* form = application.GetFormChain();
        for (uint32_t i = 1; i < n && form; ++i)
            form = form->GetNextForm();
        if (form && form != application.GetDefaultMdiFrame())
            form->ApplyFrameStyle(flag);
    }
}

// A window and the windows below it choose their skins again.
void ChooseSkinsAgain(CWindow* window)
{
    if (window->IsForm())
        static_cast<CForm*>(window)->SelectSkin();
    else
        window->ApplySkin(false);
    for (CWindow* child = window->GetFirstCreated(); child; child = child->GetNextCreated())
        ChooseSkinsAgain(child);
}

void ForgetSkins(CApplication& application)
{
    // The windows waiting for their deletion are off the chain and out of sight: none of them may keep a
    // skin that is about to go.
    for (const Array<CWindowBase, 2>* list : {&application.GetDeferredWindows(), &application.GetDeferredForms()}) {
        for (uint32_t i = 0; i < list->count(); ++i) {
            if (CWindowBase* window = list->at(i))
                ChooseSkinsAgain(static_cast<CWindow*>(window));
        }
    }
}

const AppSkinServices kFormSkinServices{MakeApplicationSkin, DestroyApplicationSkin, ApplicationSkinHasSkins,
                                        ApplicationDefaultControlSkin, ApplyFrameStyles, ForgetSkins};

} // namespace

void RegisterFormSkins()
{
    RegisterAppSkinServices(&kFormSkinServices);
}

CSkinApp* CForm::GetSkinApplication()
{
    if (m_appSkin)
        return m_appSkin;
    if (m_painterState != PAINTER_NONE || !m_pApplication)
        return nullptr;
    return m_pApplication->GetApplicationSkin();
}

uint32_t CForm::SetSkinOnRequest(uint32_t command, DskParam* in)
{
    if (command == kSetSkin || command == kSetFormSkin) {
        CSkinForm* made = nullptr;
        bool present = false;
        if (const VRESULT found = FindSkinValue(in, &present); found != VR_OK)
            return found;
        if (present) {
            const VRESULT result = ReadFormSkin(command, in, &made);
            if (result != VR_OK)
                return result;
        }
        CSkinForm* old = m_formSkin;
        m_formSkin = made;
        ApplyFrameStyle(false);
        delete old;
        return VR_OK;
    }

    const bool hadSkins = m_appSkin && m_appSkin->HasSkins();
    CSkinApp* made = nullptr;
    bool present = false;
    if (const VRESULT found = FindSkinValue(in, &present); found != VR_OK)
        return found;
    if (present) {
        const VRESULT result = MakeApplicationSkin(0, in, &made);
        if (result != VR_OK)
            return result;
    }
    CSkinApp* old = m_appSkin;
    const CRunTimeState* runtime = AppRunTime();
    if (made && old && runtime && runtime->GetOsLevel() <= 2) {
        // Older systems drop the skin in use from the frame before they take the new one.
        m_appSkin = nullptr;
        ApplyFrameStyle(hadSkins);
        delete old;
        old = nullptr;
    }
    m_appSkin = made;
    ApplyFrameStyle(hadSkins || (made && made->HasSkins()));
    delete old;
    return VR_OK;
}
