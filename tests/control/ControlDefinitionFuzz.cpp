// Reads any bytes as one control definition record of the base control or of a placeholder (the type at
// offset 89 picks it), under a form of an application on the thread; a refused record leaves nothing, an
// accepted one is made and taken down again.
#include <cstdlib>
#include <cstring>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "control/CBaseControl.h"
#include "control/CUnsupportedControl.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "vomos/XHeap.h"

namespace {

constexpr uint32_t kTypeAt = 89;

CApplication* fuzzApplication()
{
    static CApplication* application = [] {
        auto* made = new CApplication("Fuzz", "Controls", 0);
        CApplication::SetThreadApplication(made);
        RegisterControls();
        return made;
    }();
    return application;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    CApplication* application = fuzzApplication();
    // An exact copy, so that a read past the record is a read past the block.
    auto* copy = static_cast<uint8_t*>(vosPrivateHeap().alloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    const uint8_t type = size > kTypeAt ? copy[kTypeAt] : 0;
    CForm* form = new CForm(application);
    CControl* control = type == WindowType::BaseControl ? static_cast<CControl*>(new CBaseControl())
                                                         : new CUnsupportedControl(type);
    control->SetOwnerForm(form);
    const uint32_t level = size > 0 ? copy[0] & 7 : 0;
    const uint32_t result = control->LoadFromDefinition(copy, static_cast<uint32_t>(size), nullptr, level);
    // A refused record makes no window; an accepted one is registered under the form.
    if (result != 0 && control->IsCreated())
        std::abort();
    control->Destroy();
    form->Destroy();
    // The font table keeps every font a record named; emptied, it does not grow run by run.
    CFont::ClearCache();
    vosPrivateHeap().free(copy);
    return 0;
}
