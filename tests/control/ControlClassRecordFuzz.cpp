// Reads any bytes as the definition record of one control class (VORN_FUZZ_CONTROL_TYPE) on a form: the
// record is refused or makes the control, whose window goes again with the form.
#include <cstdlib>
#include <cstring>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "control/CPicture.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "controlbase/ControlMakers.h"
#include "vomos/XHeap.h"
#ifdef VORN_FUZZ_SCROLL
#include "scroll/ScrollRegistration.h"
#endif
#ifdef VORN_FUZZ_TEXTEDIT
#include "textedit/TextEditRegistration.h"
#endif
#ifdef VORN_FUZZ_LIST
#include "list/ListRegistration.h"
#endif
#ifdef VORN_FUZZ_EDITMASK
#include "editmask/EditMaskRegistration.h"
#endif
#ifdef VORN_FUZZ_CODEEDIT
#include "codeedit/CodeEditRegistration.h"
#endif
#ifdef VORN_FUZZ_RICHTEXT
#include "RichText/RichTextRegistration.h"
#endif
#ifdef VORN_FUZZ_COMBO
#include "combo/ComboRegistration.h"
#include "list/ListRegistration.h"
#include "textedit/TextEditRegistration.h"
#endif
#ifdef VORN_FUZZ_DOCK
#include "dock/DockRegistration.h"
#endif

namespace {

CApplication* application()
{
    static CApplication* made = [] {
        auto* app = new CApplication("Fuzz", "Controls", 0);
        CApplication::SetThreadApplication(app);
        RegisterControls();
#ifdef VORN_FUZZ_SCROLL
        RegisterScrollControls();
#endif
#ifdef VORN_FUZZ_TEXTEDIT
        RegisterTextEditControls();
#endif
#ifdef VORN_FUZZ_LIST
        RegisterListControls();
#endif
#ifdef VORN_FUZZ_EDITMASK
        RegisterEditMaskControls();
#endif
#ifdef VORN_FUZZ_CODEEDIT
        RegisterCodeEditControls();
#endif
#ifdef VORN_FUZZ_RICHTEXT
        RegisterRichTextControls();
#endif
#ifdef VORN_FUZZ_COMBO
        RegisterTextEditControls();
        RegisterListControls();
        RegisterComboControls();
#endif
#ifdef VORN_FUZZ_DOCK
        RegisterDockControls();
#endif
        return app;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    CApplication* app = application();
    // An exact copy, so that a read past the record is a read past the block.
    auto* copy = static_cast<uint8_t*>(vosPrivateHeap().alloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    auto* form = new CForm(app);
    CControl* control = form->CreateControl(VORN_FUZZ_CONTROL_TYPE, form);
    if (control) {
        const uint32_t result = control->LoadFromDefinition(copy, static_cast<uint32_t>(size), form, 0);
        // A control refused before it joined the tree belongs to nobody.
        if (result != 0 && !control->GetParentBase())
            delete control;
    }
    form->Destroy();
    // The font table keeps every font a record named; empty it so that it does not grow run by run.
    CFont::ClearCache();
    vosPrivateHeap().free(copy);
    return 0;
}
