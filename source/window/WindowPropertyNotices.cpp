// The notices of a property that changed on the client's side (request 15 "Notify property change"):
// one value of the property's type, queued with the application's other requests without a reply.
#include "applic/CApplication.h"
#include "general/DskParamOps.h"
#include "general/protocol/ClientMessages.h"
#include "general/protocol/Properties.h"
#include "window/CWindow.h"

void CWindow::NotifyPropertyChange(uint32_t property, DskParam* value)
{
    if (GetObjectId() == 0 || m_destroying || !GetForm() || !m_pApplication || IsFormUnloading())
        return;
    m_pApplication->SendRequest(ClientMessage::PropertyChange, static_cast<int32_t>(property), this, nullptr, value, nullptr,
                                nullptr, false);
}

void CWindow::NotifyPropertyChangeInteger(uint32_t property, int32_t value)
{
    DskParam param;
    MakeParamInteger(&param, static_cast<uint32_t>(value));
    NotifyPropertyChange(property, &param);
}

void CWindow::NotifyPropertyChangeBoolean(uint32_t property, int32_t value)
{
    DskParam param;
    MakeParamBoolean(&param, value != 0);
    NotifyPropertyChange(property, &param);
}

void CWindow::NotifyPropertyChangeString(uint32_t property, const char* text)
{
    DskParam param;
    // The sender copies the text into the batch.
    MakeParamText(&param, const_cast<char*>(text ? text : ""));
    NotifyPropertyChange(property, &param);
}

void CWindow::NotifyPropertyChangeReal(uint32_t property, double value)
{
    DskParam param;
    param.header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    param.body.doubleValue = value;
    NotifyPropertyChange(property, &param);
}

void CWindow::NotifyPropertyChangeObject(uint32_t property, const CWindow* window)
{
    DskParam param;
    param.header.mode = DSK_MODE_INPUT_1;
    SetParamObjectId(&param, window);
    NotifyPropertyChange(property, &param);
}

void CWindow::NotifyHwndChange(uint32_t property, uint64_t handle)
{
    (void)property;
    DskParam param;
    MakeParamInt64(&param, handle);
    NotifyPropertyChange(WindowProperty::Hwnd, &param);
}
