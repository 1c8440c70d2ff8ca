// A control's server requests: the commands mapped onto its operations, the indexed and table
// operations only some classes have, and the events it raises through its form.
#include "controlbase/CControl.h"

#include "applic/CApplication.h"
#include "applic/CBaseObject.h"
#include "controlbase/CControlHost.h"
#include "general/DskParamOps.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Requests.h"
#include "vomutil/DskParam.h"

namespace {

// Only the table answers these; anything else reaching them is an impossible state.
uint32_t notATable(int line)
{
    ReportAssertion("false", "control", line);
    return 0;
}

} // namespace

uint32_t CControl::ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out)
{
    switch (command) {
    case ServerRequest::IndexedGetProperty:
        return GetIndexedProperty(option, in, out);
    case ServerRequest::GetProperty:
        return GetProperty(option, in);
    case ServerRequest::CallMethod:
    case ServerRequest::CallMethod2:
        return CallMethod(option, in, out);
    case ServerRequest::Delete:
        // Nothing queued for the control or its children may reach the server after it is gone.
        if (m_pApplication)
            m_pApplication->GetServerConnection().PurgeQueuedRequests(this);
        Delete(false);
        return 0;
    case ServerRequest::IndexedSetProperty:
        return SetIndexedProperty(option, in, out);
    case ServerRequest::SetProperty:
        return SetProperty(option, in);
    case ServerRequest::ColumnProperty:
        return ApplyColumnPropertyAt(option, in);
    case ServerRequest::RowProperty:
        return ApplyRowPropertyAt(option, in);
    case ServerRequest::SheetMethod:
        return CallSheetMethod(option, in, out);
    case ServerRequest::CellProperty:
        return SetCellPropertyAt(option, in);
    case ServerRequest::ColumnPropertyAt:
        return SetColumnPropertyAt(option, in);
    case ServerRequest::RowPropertyAt:
        return SetRowPropertyAt(option, in);
    case ServerRequest::SheetProperty:
        return SetSheetPropertyAt(option, in);
    default:
        return CWindow::ProcessRequest(command, option, in, out);
    }
}

uint32_t CControl::GetIndexedProperty(uint32_t, DskParam*, DskParam*)
{
    return notATable(__LINE__);
}

uint32_t CControl::SetIndexedProperty(uint32_t, DskParam*, DskParam*)
{
    return notATable(__LINE__);
}

uint32_t CControl::ApplyColumnPropertyAt(uint32_t, DskParam*)
{
    return notATable(__LINE__);
}

uint32_t CControl::ApplyRowPropertyAt(uint32_t, DskParam*)
{
    return notATable(__LINE__);
}

uint32_t CControl::CallSheetMethod(uint32_t, DskParam*, DskParam*)
{
    return notATable(__LINE__);
}

uint32_t CControl::SetCellPropertyAt(uint32_t, DskParam*)
{
    return notATable(__LINE__);
}

uint32_t CControl::SetColumnPropertyAt(uint32_t, DskParam*)
{
    return notATable(__LINE__);
}

uint32_t CControl::SetRowPropertyAt(uint32_t, DskParam*)
{
    return notATable(__LINE__);
}

uint32_t CControl::SetSheetPropertyAt(uint32_t, DskParam*)
{
    return notATable(__LINE__);
}

uint32_t CControl::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    // A table's cell editor tells the table, which speaks for it; an inner part tells its control.
    if (m_cellControl || IsOwnedPart()) {
        CWindow* parent = GetParent();
        return parent ? parent->OnChildEvent(this, event, parameters, result) : 0;
    }
    if (GetObjectId() == 0 || m_eventsDisabled || m_deleting || !m_pForm)
        return 0;

    // The control's own id goes first.
    DskParam id{};
    id.header.mode = DSK_MODE_INPUT_1;
    SetParamObjectId(&id, this);
    if (!parameters)
        return m_pForm->SendEvent(event, this, &id, result);
    if (parameters->header.format != DSKPARAMLIST) {
        DskParam pair{};
        MakeParamList2(&pair, &id, parameters);
        return m_pForm->SendEvent(event, this, &pair, result);
    }
    DskParamList& list = parameters->body.list;
    constexpr uint32_t kCapacity = sizeof list.items / sizeof list.items[0];
    if (list.count >= kCapacity)
        return m_pForm->SendEvent(event, this, parameters, result);
    // Shifted for the call, and put back as it was afterwards.
    const uint16_t count = list.count;
    for (uint32_t i = count; i > 0; --i)
        list.items[i] = list.items[i - 1];
    list.items[0] = &id;
    list.count = static_cast<uint16_t>(count + 1);
    const uint32_t sent = m_pForm->SendEvent(event, this, parameters, result);
    for (uint32_t i = 0; i < count; ++i)
        list.items[i] = list.items[i + 1];
    list.items[count] = nullptr;
    list.count = count;
    return sent;
}
