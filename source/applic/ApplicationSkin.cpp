// The application skin of commands 152 and 153: read anew, taken by every form, and the old one given up.
#include <atomic>

#include "applic/AppSkinServices.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"

namespace {

std::atomic<const AppSkinServices*> g_skinServices{nullptr};

// A form without a skin of its own takes the application's button skin.
constexpr uint32_t kDefaultSkinControlType = 3;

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

} // namespace

const AppSkinServices* GetAppSkinServices()
{
    return g_skinServices.load();
}

void RegisterAppSkinServices(const AppSkinServices* services)
{
    g_skinServices = services;
}

uint32_t CApplication::SetApplicationSkin(uint32_t command, DskParam* value, DskParam* second)
{
    (void)second;
    const AppSkinServices* services = GetAppSkinServices();
    if (!services)
        return VR_OK;
    const bool hadSkins = m_pSkinApp && services->hasSkins(m_pSkinApp);
    CSkinApp* made = nullptr;
    bool present = false;
    if (const VRESULT found = FindSkinValue(value, &present); found != VR_OK)
        return found;
    if (present) {
        // Read first: a block that cannot be read changes nothing on the screen.
        const VRESULT result = services->make(command, value, &made);
        if (result != VR_OK)
            return result;
    }
    CSkinApp* old = m_pSkinApp;
    const CRunTimeState* runtime = AppRunTime();
    if (made && old && runtime && runtime->GetOsLevel() <= 2) {
        // Older systems drop the skin in use from every frame before they take the new one.
        m_pSkinApp = nullptr;
        services->applyFrameStyles(*this, hadSkins);
        services->forgetSkins(*this);
        services->destroy(old);
        old = nullptr;
    }
    m_pSkinApp = made;
    services->applyFrameStyles(*this, hadSkins || (made && services->hasSkins(made)));
    services->forgetSkins(*this);
    if (old)
        services->destroy(old);
    return VR_OK;
}

CSkinControl* CApplication::GetDefaultSkinEntry() const
{
    const AppSkinServices* services = GetAppSkinServices();
    if (!m_pSkinApp || !services)
        return nullptr;
    return services->defaultControlSkin(m_pSkinApp, kDefaultSkinControlType);
}

void CApplication::ReleaseApplicationSkin()
{
    const AppSkinServices* services = GetAppSkinServices();
    if (m_pSkinApp && services)
        services->destroy(m_pSkinApp);
    m_pSkinApp = nullptr;
}
