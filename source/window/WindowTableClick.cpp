// A press in a table's cell editor soon after a click on the table is the table's double click.
#include "WindowDispatch.h"
#include "applic/CApplication.h"
#include "drawkit/JavaObject.h"
#include "general/ProcessFlags.h"
#include "general/protocol/Events.h"
#include "win32/Time.h"
#include "window/CWindow.h"
#include "window/CWindowTable.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

bool CWindow::CheckTableDoubleClick(uint64_t wParam, int64_t lParam)
{
    CWindow* table = this;
    while (table && (table->m_cellControl || table->GetObjectId() == 0))
        table = table->GetParent();
    CWindowTable* hooks = table && table != this ? table->AsTable() : nullptr;
    if (!hooks)
        return false;
    // In thin-client mode a table that sends no double clicks keeps its click time.
    if (g_isThinClient && !table->IsEventEnabled(EventNumber::DblClick))
        return false;
    const uint32_t last = hooks->TakeLastClick();
    if (last == 0)
        return false;
    const uint32_t now = GetTickCount();
    const uint32_t elapsed = now >= last ? now - last : last - now;
    // Within the system's double-click time, however long that is.
    if (elapsed > GetDoubleClickTime())
        return false;
    Java::Point point{LowSigned(lParam), HighSigned(lParam)};
    ClientToScreen(point);
    table->ScreenToClient(point);
    SetMouseDownWindow(table);
    SetTrackingWindow(table);
    table->OnMouseMessage(WM_LBUTTONDBLCLK, wParam, point.x, point.y);
    return true;
}
