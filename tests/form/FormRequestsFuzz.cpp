// libFuzzer target: the server's form requests over an application with every control class the client
// builds, each value read from the bytes as the client reads a request's values. Input: steps, each a
// kind byte, the target (u32 little-endian: an object id, 0 the newest form, 0x80000000 and up the newest
// form's control of that place in its list, for controls whose windows are not made yet and so have no
// id), an option (u16) and one value.
// Kinds: request 138 to the application (the whole form load with its controls), 19 and 50 (a control on
// request), 6 (the geometry of a list of ids, into an out value of the option's size), a method that takes
// the server's values (the option chooses from the table below: 235 the registered keys, 89 the window as a
// picture of a kind, 248 a control's skin, 229 and 236 events by name, 226 move, 214 the scroll range, the
// form's backdrop picture and font, ...), 64 (a property of the option's number), 20 to 22 (the skins, by
// the option), 14 (shown, never modal), 52 (the window deleted) and 3 (a property read). The forms go again
// after each input.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "control/CPicture.h"
#include "control/ControlRegistration.h"
#include "datastrm/CReadDataStream.h"
#include "form/CForm.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "scroll/ScrollRegistration.h"
#include "textedit/TextEditRegistration.h"
#include "vomos/CallBacks.h"
#include "win32/Tls.h"

namespace {

constexpr uint32_t kCreateForm = 138;
constexpr uint32_t kCreateControlNow = 19;
constexpr uint32_t kCreateControl = 50;
constexpr uint32_t kResynch = 6;
constexpr uint32_t kMethodCall = 18;
constexpr uint32_t kSetProperty = 64;
constexpr uint32_t kSetSkin = 20;
constexpr uint32_t kShow = 14;
constexpr uint32_t kDelete = 52;
constexpr uint32_t kGetProperty = 3;
constexpr uint32_t kByPlace = 0x80000000;
// The methods that take the server's values; printing (210) is left out, as it reaches the printers.
constexpr uint32_t kMethods[] = {235, 89, 248, 229, 236, 226, 214, 1, 14, 15, 45, 46, 102, 223, 228, 238, 241, 243,
                                 272, 277, 285, 311, 99, 316};
constexpr uint32_t kStepHeader = 7;
constexpr uint32_t kMaxAnswer = 4096;

uint32_t little32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

CBaseObject* targetOf(CApplication& app, uint32_t id)
{
    CForm* newest = app.GetFormChain();
    if (id == 0)
        return newest;
    if (id >= kByPlace) {
        CWindow* control = newest ? newest->GetFirstCreated() : nullptr;
        for (uint32_t place = id - kByPlace; control && place > 0; --place)
            control = control->GetNextCreated();
        return control;
    }
    CBaseObject* object = app.FindObject(id);
    return object && object->IsWindow() ? object : nullptr;
}

void step(CApplication& app, uint8_t kind, uint32_t id, uint32_t option, DskParam* in)
{
    DskParam* out = AllocateDskParam(DSK_FMT_ANY);
    if (kind == 3) {
        const std::vector<uint8_t> room(option < kMaxAnswer ? option : kMaxAnswer);
        paramCreateVornBinary(out, room.data(), static_cast<uint32_t>(room.size()), DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
    } else {
        paramCreateVornAny(out, DSK_CREATE_FLAGS, nullptr);
    }
    out->header.mode = DSK_MODE_OUTPUT;
    if (kind == 0) {
        app.ProcessRequest(kCreateForm, 0, in, out);
    } else if (CBaseObject* target = targetOf(app, id)) {
        switch (kind) {
        case 1:
            target->ProcessRequest(kCreateControlNow, option, in, out);
            break;
        case 2:
            target->ProcessRequest(kCreateControl, option, in, out);
            break;
        case 3:
            target->ProcessRequest(kResynch, option, in, out);
            break;
        case 4:
            target->ProcessRequest(kMethodCall, kMethods[option % std::size(kMethods)], in, out);
            break;
        case 5:
            target->ProcessRequest(kSetProperty, option, in, out);
            break;
        case 6:
            target->ProcessRequest(kSetSkin + option % 3, 0, in, out);
            break;
        case 7:
            target->ProcessRequest(kShow, 0, in, out);
            break;
        case 8:
            target->ProcessRequest(kDelete, option, in, out);
            break;
        default:
            target->ProcessRequest(kGetProperty, option, in, out);
            break;
        }
    }
    DeleteDskParam(out, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The requests run on the application's own thread, as the client runs them.
    if (vosGetVornThreadStore() == TLS_OUT_OF_INDEXES)
        vosSetVornThreadStore(TlsAlloc());
    RegisterForms();
    RegisterControls();
    RegisterScrollControls();
    RegisterTextEditControls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    // An exact copy, so that a read past the steps is a read past the allocation.
    std::vector<uint8_t> message(data, data + size);
    auto* app = new CApplication("Fuzz", "Forms", 0);
    CApplication::SetThreadApplication(app);
    size_t at = 0;
    while (at + kStepHeader <= message.size()) {
        const uint8_t* header = message.data() + at;
        const uint8_t kind = header[0] % 10;
        const uint32_t id = little32(header + 1);
        const uint32_t option = uint32_t(header[5]) | uint32_t(header[6]) << 8;
        at += kStepHeader;
        CReadDataReceiver stream(message.data() + at, static_cast<uint32_t>(message.size() - at));
        DskParam* in = stream.UnloadMessageData(nullptr);
        at += stream.Position();
        step(*app, kind, id, option, in);
        DeleteDskParam(in, 0);
        if (stream.HasOverrun())
            break;
    }
    app->DestroyAllForms();
    app->DestroyDeferredNow();
    CApplication::SetThreadApplication(nullptr);
    delete app;
    // The font table keeps every font a record named; empty it so that it does not grow run by run.
    CFont::ClearCache();
    return 0;
}
