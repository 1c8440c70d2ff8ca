// The server's requests to a form: its properties, the controls it creates on request, the popup menu's
// bounds and the mark that its load event counts as sent; the rest goes to the window's requests.
#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "form/CForm.h"
#include "controlbase/CControl.h"
#include "controlbase/FormDefinition.h"
#include "form/MenuDefinition.h"
#include "form/MenuItem.h"
#include "applic/RequestValues.h"
#include "general/protocol/Requests.h"
#include "general/DskParamOps.h"
#include "vomos/VomLog.h"

namespace {

// Sorts a request by its command number; the option's meaning depends on the command, a property
// number for one and a menu index for another. Most cases hand over to one method and return its
// result. Creating a control is the long path: the record is checked, its parent looked up, the
// control made and loaded, and only then aligned and reported. The painter and load states of the
// form are changed here as well.
constexpr uint32_t kGetProperty = 3;
constexpr uint32_t kPopupMenu = 13;
constexpr uint32_t kShow = 14;
constexpr uint32_t kUnloadForm = 17;
constexpr uint32_t kCreateControlNow = 19;
constexpr uint32_t kSetSkin = 20;
constexpr uint32_t kSetFormSkin = 21;
constexpr uint32_t kSetApplicationSkin = 22;
constexpr uint32_t kCreateControl = 50;
constexpr uint32_t kDeleteForm = 52;
constexpr uint32_t kLoadCalled = 53;
constexpr uint32_t kSetProperty = 64;

// Byte offset in the control record of a 32-bit field that is set to 0 for a painter form already
// shown.
constexpr uint32_t kControlDesignMetrics = 8;
constexpr uint32_t kPainterLoadLevel = 0x7FFFFFFF;


// The lowest byte goes first whatever the machine's own order, and p needs no alignment:
// 0x11223344 is stored as 44 33 22 11.
void storeLittle32(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
}

} // namespace

uint32_t CForm::ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out)
{
    switch (command) {
    case kGetProperty:
        // The value goes into the first parameter; a server that leaves it empty and sends its out value
        // second gets it there.
        return GetProperty(option, in && in->header.format != DSK_FMT_NONE ? in : out);
    case kSetProperty:
        return SetProperty(option, in);
    case kPopupMenu:
        return PopupMenu(static_cast<int32_t>(option), in);
    case ServerRequest::MenuDelete:
        return DeleteMenuItem(static_cast<int32_t>(option));
    case ServerRequest::LoadMenu:
        return InsertMenuItem(static_cast<int32_t>(option), in);
    case ServerRequest::Menu: {
        int32_t index = -1;
        // The option names the menu request, so the item's index has to come from the value.
        if (const VRESULT read = CommandInteger(in, 0, &index); read != VR_OK)
            return read;
        return ProcessMenuRequest(option, index, out);
    }
    case kShow:
        return ShowOnRequest(option, in);
    case kCreateControlNow:
    case kCreateControl:
        // The command is passed along because the request may have to be forwarded unchanged to
        // another form.
        return CreateControlOnRequest(command, option, in, out);
    case kSetSkin:
    case kSetFormSkin:
    case kSetApplicationSkin:
        return SetSkinOnRequest(command, in);
    case kUnloadForm:
        return m_closing.UnloadForm(out);
    case kDeleteForm:
        return m_closing.DeleteForm();
    case kLoadCalled:
        // Only a form not loaded, or just sending its load event, moves to loaded. A form that is
        // unloading is not brought back.
        if (option == 0 && (m_loadState == FORM_NOT_LOADED || m_loadState == FORM_SENDING_LOAD))
            m_loadState = FORM_LOADED;
        return VR_OK;
    default:
        return CWindow::ProcessRequest(command, option, in, out);
    }
}

uint32_t CForm::CreateControlOnRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out)
{
    uint32_t length = 0;
    // A missing parameter gives a null record, which then fails the length check below.
    auto* record = static_cast<uint8_t*>(in ? GetParamBinary(in, &length) : nullptr);
    // The record names its own length: it must hold the common part and lie inside the value.
    const uint32_t declared = record && length >= CONTROL_DEF_MINIMUM ? FormDefLoad32(record) : 0;
    // A null or too short record counts as length 0 and fails the first test. A record that
    // declares 240 bytes in a value of 200 fails the second.
    if (declared < CONTROL_DEF_MINIMUM || declared > length) {
        ProgramLog().log("Control record of %u bytes (its length field %u) refused for form %s", length, declared,
                         GetName());
        return VR_SERVER_RECORD_CUT;
    }

    // A parent on another form makes it that form's request.
    CWindow* parent = this;
    const uint32_t parentId = FormDefLoad32(record + CONTROL_DEF_PARENT_INDEX);
    // Id 0, an unknown id or an object that is no window leaves the form itself as the parent.
    CBaseObject* object = parentId && m_pApplication ? m_pApplication->FindObject(parentId) : nullptr;
    if (object && object->IsWindow()) {
        auto* window = static_cast<CWindow*>(object);
        CWindow* form = window->GetForm();
        if (form && form != this && form->IsForm())
            return form->ProcessRequest(command, option, in, out);
        if (form == this)
            parent = window;
    }

    CControl* control = CreateControl(record[CONTROL_DEF_TYPE], this);
    if (!control)
        return VR_OUT_OF_MEMORY;
    // Written into the request's own bytes, and before LoadFromDefinition reads them.
    if (m_painterState == PAINTER_SHOWN)
        storeLittle32(record + kControlDesignMetrics, 0);
    // The first control moves the form from PAINTER_BY_PROPERTY to PAINTER_CREATING; later ones
    // find it there.
    if (m_painterState == PAINTER_BY_PROPERTY)
        m_painterState = PAINTER_CREATING;
    const uint32_t loadLevel = m_painterState != PAINTER_NONE ? kPainterLoadLevel : 0;
    // The declared length is passed on, so bytes of the value behind the record are not counted as
    // part of it.
    if (const uint32_t result = control->LoadFromDefinition(record, declared, parent, loadLevel);
        result != VR_OK) {
        // A control that already has a parent is taken down through Destroy; one that was never
        // attached is simply deleted.
        if (control->GetParentBase())
            control->Destroy();
        else
            delete control;
        return result;
    }
    control->OnFormLoaded();
    // While a painter form is creating its controls, the container is not realigned for each one.
    if (m_painterState != PAINTER_CREATING)
        control->RealignContainer();
    control->SendGeometryChange(false);
    // A control without a peer of its own appears only through a repaint.
    if (!control->GetPeer())
        control->InvalidateFrame();
    return VR_OK;
}
