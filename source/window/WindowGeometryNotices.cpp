// The geometry notice (request 33 "Notify Window size/posn"): the window's geometry refreshed from its
// peer and reported when it changed, never for a change the server made itself, and moved to the end of
// the unsent batch when a notice of the window still waits there.
#include <cstring>

#include "applic/CApplication.h"
#include "drawkit/JavaObject.h"
#include "drawkit/PGWindow.h"
#include "general/DskParamOps.h"
#include "general/protocol/ClientMessages.h"
#include "window/CWindow.h"
#include "window/FormServices.h"

namespace {

constexpr uint32_t kGeometryValues = 8;

} // namespace

void CWindow::ReadGeometry(int16_t* geometry, bool withoutPeer)
{
    if (m_pPeer || withoutPeer) {
        Rect outer{};
        CWindow* parent = GetParent();
        if (!parent) {
            Rect bounds{};
            if (m_pPeer && m_pPeer->getBounds(bounds))
                SetGeometry(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
            outer = Rect{m_left, m_top, m_left + m_width, m_top + m_height};
        } else {
            GetAbsoluteRect(outer);
        }
        // The outer corner in client coordinates is the client area's offset, negated.
        Java::Point corner{outer.left, outer.top};
        ScreenToClient(corner);
        m_clientX = static_cast<int16_t>(-corner.x);
        m_clientY = static_cast<int16_t>(-corner.y);
        const int32_t width = outer.right > outer.left ? outer.right - outer.left : outer.left - outer.right;
        const int32_t height = outer.bottom > outer.top ? outer.bottom - outer.top : outer.top - outer.bottom;
        m_width = static_cast<int16_t>(width);
        m_height = static_cast<int16_t>(height);
        if (parent) {
            Java::Point inParent{outer.left, outer.top};
            parent->ScreenToClient(inParent);
            m_left = static_cast<int16_t>(inParent.x + parent->GetClientScroll(0));
            m_top = static_cast<int16_t>(inParent.y + parent->GetClientScroll(1));
        }
        if (m_clientWidth < 0)
            m_clientWidth = 0;
        if (m_clientHeight < 0)
            m_clientHeight = 0;
    }
    if (!geometry)
        return;
    const int16_t values[kGeometryValues] = {static_cast<int16_t>(GetClientWidth()),
                                             static_cast<int16_t>(GetClientHeight()),
                                             m_left,
                                             m_top,
                                             m_width,
                                             m_height,
                                             m_clientX,
                                             m_clientY};
    std::memcpy(geometry, values, sizeof values);
}

void CWindow::SendGeometryChange(bool force)
{
    CWindow* form = GetForm();
    if (form && FormServices().IsUnloading(form))
        return;
    if (IsForm() && IsFormMinimized())
        return;
    int16_t geometry[kGeometryValues];
    ReadGeometry(geometry, false);
    if (m_updateLock || GetObjectId() == 0 || !m_pApplication || (form && form->HasLoadingMark()))
        return;

    bool send = force || AlwaysReportsGeometry();
    if (!send) {
        // A notice of this window still waiting in the batch goes, so that the new one ends the batch.
        if (m_pApplication->GetFilteringWindow()) {
            if (!m_pApplication->GetServerConnection().CoalesceEvent(GetObjectId(), ClientMessage::WindowPosition, 0)) {
                // The server's own request moved the window: it knows the geometry already.
                std::memcpy(m_reported, geometry, sizeof geometry);
                return;
            }
        } else if (std::memcmp(geometry, m_reported, sizeof geometry) == 0 &&
                   !m_pApplication->GetServerConnection().CoalesceEvent(GetObjectId(), ClientMessage::WindowPosition, 0)) {
            return;
        }
        send = true;
    }

    std::memcpy(m_reported, geometry, sizeof geometry);
    uint8_t bytes[2 * kGeometryValues];
    for (uint32_t i = 0; i < kGeometryValues; ++i) {
        const uint16_t word = static_cast<uint16_t>(geometry[i]);
        bytes[2 * i] = static_cast<uint8_t>(word);
        bytes[2 * i + 1] = static_cast<uint8_t>(word >> 8);
    }
    DskParam value;
    MakeParamBinaryBlock(&value, bytes, sizeof bytes);
    m_pApplication->SendRequest(ClientMessage::WindowPosition, 0, this, nullptr, &value, nullptr, nullptr, false);
}

void CWindow::OnSizeChanged(int32_t kind)
{
    if (m_pApplication && m_pApplication->IsSizeReporting() && !IsForm())
        SendGeometryChange(false);
    DefaultProc(5, static_cast<uint64_t>(kind), 0);
}
