#pragma once
// What the application's skin commands ask of the skins and the forms, which lie above it. The forms
// register their answers at start-up; until they do, no skin can be made and there are no forms to re-style.
#include <cstdint>

#include "general/ResultCodes.h"

class CApplication;
class CSkinApp;
class CSkinControl;
struct DskParam;

struct AppSkinServices {
    // A new application skin read from the value of command 152 (a skin block) or 153 (a form skin of the
    // older layout): 0 with the skin, else the reader's error and none.
    VRESULT (*make)(uint32_t command, DskParam* value, CSkinApp** skin);
    void (*destroy)(CSkinApp* skin);
    // Whether the skin holds any form or control skin.
    bool (*hasSkins)(const CSkinApp* skin);
    // The skin's first control skin of the type that has no skin name, or null.
    CSkinControl* (*defaultControlSkin)(const CSkinApp* skin, uint32_t controlType);
    // The default frame, then every form of the chain oldest first, takes the skin in force again.
    void (*applyFrameStyles)(CApplication& application, bool flag);
    // The windows waiting on the deferred lists forget the skins they took from the application.
    void (*forgetSkins)(CApplication& application);
};

// The registered services, or none.
const AppSkinServices* GetAppSkinServices();
// The forms register theirs (null takes them back); the caller keeps the record alive.
void RegisterAppSkinServices(const AppSkinServices* services);
