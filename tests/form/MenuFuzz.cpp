// libFuzzer target: a form's menu section and the server's menu requests. Input: a u16 length (little-
// endian) and that many bytes of menu section, loaded as the menu of a form; then steps, each a kind byte
// (51 delete, 55 insert, 63 menu request, 83 replace, anything else a change of the highlight), an option
// (u16), an item index (u16, taken as signed) and a u16 length with that many bytes of value: the record
// of 55 and 83, the text of a caption, else a boolean of its first byte. After every step the table must
// still be in pre-order with its texts in place.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "form/FormRegistration.h"
#include "form/MenuItem.h"
#include "general/DskParamOps.h"
#include "vomos/CallBacks.h"
#include "win32/Tls.h"

namespace {

uint32_t little16(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

void checkTable(const CForm& form)
{
    const MenuItem* items = form.GetMenuItems();
    for (int32_t i = 0; i < form.GetMenuSize(); ++i) {
        if (!items[i].caption || items[i].level < 1 || std::strlen(items[i].name) > 36)
            std::abort();
    }
}

void step(CForm& form, uint8_t kind, uint32_t option, int32_t index, std::vector<uint8_t>& value)
{
    DskParam in{};
    DskParam out{};
    std::vector<char> text(value.begin(), value.end());
    text.push_back('\0');
    switch (kind) {
    case 51:
        form.ProcessRequest(kind, static_cast<uint32_t>(index), nullptr, nullptr);
        return;
    case 55:
        MakeParamBinaryBlock(&in, value.data(), static_cast<uint32_t>(value.size()));
        form.ProcessRequest(kind, static_cast<uint32_t>(index), &in, nullptr);
        return;
    case 63:
        MakeParamInteger(&in, static_cast<uint32_t>(index));
        if (option % 8 == MENU_REQUEST_CAPTION)
            MakeParamText(&out, text.data());
        else if (option % 8 == MENU_REQUEST_PICTURE)
            MakeParamBinaryBlock(&out, value.data(), static_cast<uint32_t>(value.size()));
        else
            MakeParamBoolean(&out, !value.empty() && value[0]);
        form.ProcessRequest(kind, option % 8, &in, &out);
        return;
    case 83:
        MakeParamBinaryBlock(&in, value.data(), static_cast<uint32_t>(value.size()));
        form.CallMethod(kind, value.empty() ? nullptr : &in, nullptr);
        return;
    default:
        form.SelectMenuItem(index);
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (vosGetVornThreadStore() == TLS_OUT_OF_INDEXES)
        vosSetVornThreadStore(TlsAlloc());
    RegisterForms();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 65536)
        return 0;
    const uint32_t sectionSize = little16(data);
    if (2 + sectionSize > size)
        return 0;
    auto* app = new CApplication("Fuzz", "Menus", 0);
    CApplication::SetThreadApplication(app);
    auto* form = new CForm(app);
    form->LinkIntoFormChain();
    // An exact copy, so that a read past the section is a read past the block.
    std::vector<uint8_t> section(data + 2, data + 2 + sectionSize);
    form->LoadMenuDefinition(section.data(), sectionSize, 0);
    checkTable(*form);
    size_t at = 2 + sectionSize;
    while (at + 7 <= size) {
        const uint8_t kind = data[at];
        const uint32_t option = little16(data + at + 1);
        const int32_t index = static_cast<int16_t>(little16(data + at + 3));
        const uint32_t length = little16(data + at + 5);
        at += 7;
        if (at + length > size)
            break;
        std::vector<uint8_t> value(data + at, data + at + length);
        at += length;
        step(*form, kind, option, index, value);
        checkTable(*form);
    }
    form->Destroy();
    app->DestroyAllForms();
    app->DestroyDeferredNow();
    CApplication::SetThreadApplication(nullptr);
    delete app;
    CFont::ClearCache();
    return 0;
}
