// Reads any bytes as a table's definition record on a form: the record is refused or makes the table,
// whose sheets go again with the form.
#include <cstdlib>
#include <cstring>

#include "TableFuzzSupport.h"
#include "cfont/CFont.h"
#include "controlbase/CControl.h"
#include "controlbase/ControlMakers.h"
#include "form/CForm.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/XHeap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    CApplication* app = TableFuzzApplication();
    // An exact copy, so that a read past the record is a read past the block.
    auto* copy = static_cast<uint8_t*>(vosPrivateHeap().alloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    auto* form = new CForm(app);
    CControl* control = form->CreateControl(WindowType::Table, form);
    if (control) {
        const uint32_t result = control->LoadFromDefinition(copy, static_cast<uint32_t>(size), form, 0);
        if (result != 0 && !control->GetParentBase())
            delete control;
    }
    form->Destroy();
    CFont::ClearCache();
    vosPrivateHeap().free(copy);
    return 0;
}
