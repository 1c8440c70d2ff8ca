// The application's icons and drag cursor, and the release of the pictures and fonts it was handed.
#include "applic/AppPictures.h"

#include "applic/AppFormServices.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "applic/ThinCache.h"
#include "general/DskParamOps.h"
#include "applic/RequestValues.h"

namespace {

// Turns icon values and resource numbers into pictures by way of the thin cache's hooks, and hands
// pictures and fonts back the same way. The free functions look the hooks up on each call; without
// a runtime or the hook in question they do nothing, or answer null or false. The application's
// fields each hold one use of a picture or font, given up when another takes its place. A new icon
// value replaces the large and the small icon together, and the forms in the chain are then told.
constexpr uint32_t kAppIconGroup = 2;
constexpr int32_t kIconKind = 3;
constexpr int32_t kSmallIconKind = 98;

const ThinCacheHooks* pictureHooks()
{
    CRunTimeState* runtime = AppRunTime();
    return runtime ? &runtime->GetThinCache().GetHooks() : nullptr;
}

// The bytes of an icon value: a list's first element, the eight bytes of a picture-cache reference, or
// the binary of any other value.
const uint8_t* iconBytes(DskParam* value, uint32_t* length)
{
    *length = 0;
    DskParam* element = CommandElement(value, 0);
    if (!element)
        return nullptr;
    // The pointer returned for a reference leads into the value itself, so the bytes last no
    // longer than the value does.
    if (element->header.format == DSK_FMT_PICTURE_REF) {
        *length = sizeof element->body.pair;
        return reinterpret_cast<const uint8_t*>(&element->body.pair);
    }
    return static_cast<const uint8_t*>(GetParamBinary(element, length));
}

} // namespace

void ReleaseAppPicture(CInUsePic** picture)
{
    if (!picture || !*picture)
        return;
    const ThinCacheHooks* hooks = pictureHooks();
    if (hooks && hooks->releasePicture)
        hooks->releasePicture(*picture);
    *picture = nullptr;
}

void ReleaseAppFont(void* font)
{
    const ThinCacheHooks* hooks = pictureHooks();
    if (font && hooks && hooks->releaseFont)
        hooks->releaseFont(font);
}

// Option 1 asks about a font; any other option is taken as a picture. Without the hooks nothing
// counts as live.
bool IsLiveAppObject(uint32_t option, const void* object)
{
    const ThinCacheHooks* hooks = pictureHooks();
    if (!hooks)
        return false;
    if (option == 1)
        return hooks->isLiveFont && hooks->isLiveFont(object);
    return hooks->isLivePicture && hooks->isLivePicture(object);
}

CInUsePic* MakeAppPicture(const uint8_t* bytes, uint32_t length)
{
    const ThinCacheHooks* hooks = pictureHooks();
    if (!bytes || length == 0 || !hooks || !hooks->makePicture)
        return nullptr;
    void* picture = nullptr;
    uint16_t kind = 0;
    if (hooks->makePicture({bytes, length, 0, 0, 0, 0}, &picture, &kind) != VR_OK)
        return nullptr;
    return static_cast<CInUsePic*>(picture);
}

CInUsePic* LoadAppResourcePicture(uint32_t id, int32_t kind)
{
    const ThinCacheHooks* hooks = pictureHooks();
    if (!hooks || !hooks->loadResourcePicture)
        return nullptr;
    return static_cast<CInUsePic*>(hooks->loadResourcePicture(id, kind));
}

// Loads the icons on first use. If the large one could not be loaded, the field stays null and the
// next call tries again, which is why the small one is released before it is loaded: an earlier
// attempt may have left one.
CInUsePic* CApplication::GetAppIcon()
{
    if (m_pAppIcon)
        return m_pAppIcon;
    // The program's icon is one static picture for every application; the small one is the caller's.
    m_pAppIcon = LoadAppResourcePicture(kAppIconGroup, kIconKind);
    ReleaseAppPicture(&m_pSmallAppIcon);
    m_pSmallAppIcon = LoadAppResourcePicture(kAppIconGroup, kSmallIconKind);
    return m_pAppIcon;
}

void CApplication::NotifyFormsOfAppIcon()
{
    CAppFormServices& forms = AppFormServices();
    for (CForm* form = m_pFormChain; form; form = forms.GetNextForm(form))
        forms.OnAppIconChanged(form);
}

VRESULT CApplication::SetAppIcon(DskParam* value)
{
    uint32_t length = 0;
    const uint8_t* bytes = iconBytes(value, &length);
    ReleaseAppPicture(&m_pAppIcon);
    ReleaseAppPicture(&m_pSmallAppIcon);
    CRunTimeState* runtime = AppRunTime();
    // Without usable bytes the program's own icon comes back: both fields are null by now, so
    // GetAppIcon loads them instead of returning what it had.
    if (!bytes || length == 0 || !runtime) {
        GetAppIcon();
        NotifyFormsOfAppIcon();
        return VR_OK;
    }
    void* large = nullptr;
    const VRESULT result = runtime->CreatePictureFromValue(&large, bytes, length, kIconKind, true, 0, 0);
    m_pAppIcon = static_cast<CInUsePic*>(large);
    if (result != VR_OK)
        return result;
    void* small = nullptr;
    // A failure here is not reported: the large icon stands, and the small one stays null from the
    // release above.
    if (runtime->CreatePictureFromValue(&small, bytes, length, kSmallIconKind, true, 0, 0) == VR_OK)
        m_pSmallAppIcon = static_cast<CInUsePic*>(small);
    NotifyFormsOfAppIcon();
    return VR_OK;
}

void CApplication::SetDefaultFont(CFont* font)
{
    void* old = m_pDefaultFont;
    m_pDefaultFont = font;
    // Setting the same font again releases nothing, unlike SetDragCursor, where the same picture
    // gives one use back.
    if (old != font)
        ReleaseAppFont(old);
}

void CApplication::SetDragCursor(CInUsePic* picture)
{
    // The same picture again brings one more use, which goes with the old reference.
    CInUsePic* old = m_pDragCursor;
    m_pDragCursor = picture;
    ReleaseAppPicture(&old);
}
