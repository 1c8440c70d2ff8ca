// An MDI frame: the client window that holds its children, their cascade, the client's layout with its own
// scroll bars, the frame's active child and its caption.
#include "form/CFormMdiFrame.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "applic/CApplication.h"
#include "applic/ErrorMessage.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "FormFrame.h"
#include "general/DskParamOps.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kStyleClientWindow = 0x52000000;  // child, visible, clipping its children
constexpr uint32_t kNotifyPropertyChange = 15;
constexpr uint32_t kPropertyMdiClientRect = 124;
constexpr uint32_t kPropertyActiveChild = 115;
constexpr uint32_t kPropertyHorzPos = 102;
constexpr uint32_t kPropertyVertPos = 103;
constexpr int32_t kSmallChange = 20;
// How far the bars let the view go past the outermost child.
constexpr int32_t kOverscroll = 100;

int32_t atLeastZero(int32_t value)
{
    return value < 0 ? 0 : value;
}

// The scroll bar's maximum for content reaching extent in a view of size page, scrolled by position.
int32_t barMaximum(int32_t position, int32_t extent, int32_t page)
{
    // Nothing is scrolled away and everything fits, so there is nothing to scroll.
    if (position == 0 && extent <= page)
        return 0;
    // The extent is measured in the view as it is scrolled now, which is why the position is
    // added. At position 0, with content to 900 in a page of 600, the maximum is 300 + 100 = 400.
    if (extent > page)
        return position + (extent - page) + kOverscroll;
    // The content ends inside the page although the view is scrolled. At position 50 with a page
    // of 600, an extent of 580 gives 50 + 80 = 130 and an extent of 450 gives 50: the maximum does
    // not fall below the current position.
    return position + std::max(extent - page + kOverscroll, 0);
}

// The page doubles as the large change, so a page step moves by one view. Position and track
// position are set alike.
void setBar(CMdiClient* client, int32_t bar, int32_t maximum, int32_t page, int32_t position)
{
    uint32_t info[SIW_COUNT] = {};
    info[SIW_MASK] = SIF_ALL;
    info[SIW_MIN] = 0;
    info[SIW_MAX] = static_cast<uint32_t>(maximum);
    info[SIW_PAGE] = static_cast<uint32_t>(page);
    info[SIW_LARGE] = static_cast<uint32_t>(page);
    info[SIW_SMALL] = kSmallChange;
    info[SIW_POS] = static_cast<uint32_t>(position);
    info[SIW_TRACK] = static_cast<uint32_t>(position);
    client->SetScrollInfo(bar, info, true);
}

} // namespace

// Returns the existing client, or makes one once the frame has its own window; before that, and on
// failure, the result is null. The client starts at the size of the frame's client area.
CMdiClient* CFormMdiFrame::CreateClient()
{
    if (m_client)
        return m_client;
    if (!m_form.m_created)
        return nullptr;
    auto* client = new CMdiClient(m_form.m_pApplication, &m_form);
    // Set before Create, so that code running during the creation and asking the frame for its
    // client gets this one.
    m_client = client;
    const uint32_t created = client->Create(0, nullptr, kStyleClientWindow, 0, 0, atLeastZero(m_form.GetClientWidth()),
                                            atLeastZero(m_form.GetClientHeight()), &m_form);
    if (created != 0) {
        // The pointer is cleared and the client unlinked before the delete; its destructor then
        // finds no parent frame to update.
        m_client = nullptr;
        client->Unlink();
        delete client;
        ShowErrorMessage(created, VR_FORM_NO_WINDOW, "MdiClient");
        return nullptr;
    }
    NotifyClientRect(client);
    return client;
}

// Places a new child one step beyond its visible siblings, taking the largest left and the largest
// top separately. With siblings at (0, 0), (24, 24) and (100, 10) and a step of 24 the result is
// (124, 48). The first child gets (0, 0).
void CFormMdiFrame::GetCascadePosition(CForm* child, int32_t& x, int32_t& y) const
{
    x = 0;
    y = 0;
    const int32_t caption = child->m_frame.GetCascadeStep();
    bool any = false;
    int32_t right = 0;
    int32_t bottom = 0;
    for (CForm* f = m_form.m_pApplication ? m_form.m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f == child || f->m_mdiFrame != &m_form || !f->m_visible)
            continue;
        // The first sibling sets the value instead of being compared with 0, so positions left of
        // or above the client count too: a lone sibling at left -30 leads to -6 with a step of 24.
        right = any ? std::max(right, f->m_normalRect.left) : f->m_normalRect.left;
        bottom = any ? std::max(bottom, f->m_normalRect.top) : f->m_normalRect.top;
        any = true;
    }
    if (!any)
        return;
    x = right + caption;
    y = bottom + caption;
}

// A rectangle given here makes the client's place a fixed one: from then on m_clientRectSet keeps
// layouts to the last requested rectangle. Until one is given, the client fills the free area of
// the frame.
void CFormMdiFrame::UpdateClient(const Rect* rect)
{
    if (!m_client || m_form.m_closing.IsUnloadQueryActive())
        return;
    // No layout takes place while one of the frame's children is being maximised; Realign keeps to
    // the same rule.
    for (CForm* f = m_form.m_pApplication ? m_form.m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f->m_mdiFrame == &m_form && f->m_maximizing)
            return;
    }
    if (rect)
        m_clientRectSet = true;
    if (m_form.m_loadState == FORM_UNLOADING)
        return;
    if (m_clientRectSet) {
        LayoutClient(m_client, rect);
        return;
    }
    // A minimised frame has no useful free area, so the client keeps its last size until the frame
    // is restored.
    if (m_form.m_windowState == FORM_STATE_MINIMISED)
        return;
    const Rect free = m_form.GetFreeClientRect();
    LayoutClient(m_client, &free);
}

// Measures the children, decides which bars are needed, scrolls back where a bar goes, sets the
// bars, moves the client and then tells frame and children. The order matters: the bars' pages
// depend on the room left by each other, and the client area depends on the bars. A null rectangle
// repeats the last request.
void CFormMdiFrame::LayoutClient(CMdiClient* client, const Rect* rect)
{
    if (!client)
        return;
    CApplication* application = m_form.m_pApplication;
    // Stored before the test for a minimised frame, so a request made in that state is kept for
    // the next layout.
    if (rect)
        client->m_requestedRect = *rect;
    const Rect q = client->m_requestedRect;
    if (m_form.m_windowState == FORM_STATE_MINIMISED)
        return;

    int32_t children = 0;
    bool maximised = false;
    int32_t cx = 0;
    int32_t cy = 0;
    for (CForm* f = application ? application->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f->m_mdiFrame != &m_form || !f->m_visible || !f->m_created)
            continue;
        ++children;
        // A maximised child rules out both bars, so the extents of the remaining children no
        // longer matter.
        if (f->m_maximizing || f->m_windowState == FORM_STATE_MAXIMISED) {
            maximised = true;
            break;
        }
        Rect r{};
        f->GetRectInParent(r);
        cx = std::max(cx, r.right);
        cy = std::max(cy, r.bottom);
    }

    int32_t w = q.right - q.left;
    int32_t h = q.bottom - q.top;
    int32_t sx = client->GetClientScroll(0);
    int32_t sy = client->GetClientScroll(1);
    const int32_t bw = m_form.GetVertScrollBarWidth();
    const int32_t bh = m_form.GetHorzScrollBarHeight();
    bool horz = false;
    bool vert = false;
    if (children > 0 && !maximised) {
        // Each bar takes room from the other direction and may make the second one necessary. With
        // 800 by 600, bars of 17 and content to 790 by 650, the vertical bar comes first and
        // leaves 783; 790 no longer fits, so the horizontal bar follows and leaves a height of
        // 583. Bars are only switched on in here, so the loop ends after three rounds at the
        // latest.
        for (bool changed = true; changed;) {
            changed = false;
            // The position is added because cx is measured in the scrolled view. A bar also stays
            // as long as the view is scrolled, or there would be no way back to the start.
            if (!horz && (sx >= 1 || sx + cx > w)) {
                horz = true;
                h = atLeastZero(h - bh);
                changed = true;
            }
            if (!vert && (sy >= 1 || sy + cy > h)) {
                vert = true;
                w = atLeastZero(w - bw);
                changed = true;
            }
        }
    }
    // The view is still scrolled but gets no bar, as when a child was maximised or the last one
    // went. The content has to return to the start before the bar disappears.
    if (!vert && sy > 0) {
        m_form.NotifyPropertyChangeInteger(kPropertyVertPos, 0);
        client->ScrollBy(0, sy);
        sy = 0;
    }
    if (!horz && sx > 0) {
        m_form.NotifyPropertyChangeInteger(kPropertyHorzPos, 0);
        if (client->IsCreated()) {
            m_form.OnChildActivate(nullptr);
            if (m_activeChild)
                m_activeChild->OnChildActivate(nullptr);
            client->ScrollBy(sx, 0);
            client->Invalidate();
            for (CForm* f = application ? application->GetFormChain() : nullptr; f; f = f->m_nextForm) {
                if (f->m_mdiFrame == &m_form)
                    f->NotifyPositionChanged();
            }
            // Place and size stay the same; SWP_FRAMECHANGED makes the window work out its
            // non-client area again, now without the bar.
            client->SetWindowPos(client->GetLeft(), client->GetTop(), client->GetWidthField(),
                                 client->GetHeightField(), SWP_FRAMECHANGED, 0);
            client->RedrawNow();
        }
        sx = 0;
    }
    // w and h have already lost the room of the other bar, so each page is what can really be
    // seen. A bar that is not needed gets a maximum of 0.
    setBar(client, 0, horz ? barMaximum(sx, cx, w) : 0, w, sx);
    setBar(client, 1, vert ? barMaximum(sy, cy, h) : 0, h, sy);
    // RecalcGeometry, GetMaximizedRect and the tiling read m_shown to know the room the bars take,
    // so it must be right before the client is moved or recalculated below.
    if (CWindowScrollBar* bar = client->GetScrollBar(0))
        bar->m_shown = horz;
    if (CWindowScrollBar* bar = client->GetScrollBar(1))
        bar->m_shown = vert;
    // Setting the bars may have changed the position, for instance to fit a smaller maximum. Both
    // positions are then reported, even if just one differs.
    if (client->GetClientScroll(0) != sx || client->GetClientScroll(1) != sy) {
        m_form.NotifyPropertyChangeInteger(kPropertyHorzPos, client->GetClientScroll(0));
        m_form.NotifyPropertyChangeInteger(kPropertyVertPos, client->GetClientScroll(1));
    }
    Rect now{};
    client->GetRectInParent(now);
    // The client is moved, and its rectangle reported, only on a real change; repeated layouts
    // send no further requests for the same place.
    if (std::memcmp(&now, &q, sizeof now) != 0) {
        client->SetWindowPos(q.left, q.top, q.right - q.left, q.bottom - q.top, SWP_NOZORDER | SWP_NOACTIVATE, 0);
        client->SetParent(&m_form, true);
        client->InvalidateFrame();
        NotifyClientRect(client);
    } else {
        // The bars may have come or gone without a move: the client area follows them.
        client->RecalcGeometry();
    }
    m_form.NotifyPositionChanged();
    for (CForm* f = application ? application->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f->m_mdiFrame == &m_form && f->m_visible && f->m_created)
            f->SendGeometryChange(false);
    }
}

// Reports the client's place as left, top, right and bottom, not as width and height: left 10 with
// a width of 300 gives 310 as the third value. Nothing is sent for a frame without an object id,
// or for one that is deleted or unloading.
void CFormMdiFrame::NotifyClientRect(CMdiClient* client)
{
    CApplication* application = m_form.m_pApplication;
    if (!client || m_form.GetObjectId() == 0 || m_form.m_closing.IsDeleted() || m_form.m_loadState == FORM_UNLOADING ||
        !application)
        return;
    DskParam values[4];
    MakeParamInteger(&values[0], static_cast<uint32_t>(client->GetLeft()));
    MakeParamInteger(&values[1], static_cast<uint32_t>(client->GetTop()));
    MakeParamInteger(&values[2], static_cast<uint32_t>(client->GetLeft() + client->GetWidthField()));
    MakeParamInteger(&values[3], static_cast<uint32_t>(client->GetTop() + client->GetHeightField()));
    DskParam list;
    for (uint32_t i = 0; i < 4; ++i)
        MakeParamListElement(&list, i, &values[i]);
    list.body.list.count = 4;
    application->SendRequest(kNotifyPropertyChange, static_cast<int32_t>(kPropertyMdiClientRect), &m_form, nullptr,
                             &list, nullptr, nullptr, false);
}

// The pointer and the id are compared separately: a change between two children with the same id,
// such as 0, updates the pointer without a notification. An unloading frame keeps what it has.
void CFormMdiFrame::SetActiveChild(CForm* child)
{
    if (m_form.m_loadState == FORM_UNLOADING || m_activeChild == child)
        return;
    const uint32_t id = child ? child->GetObjectId() : 0;
    if (id != m_activeChildId) {
        m_activeChildId = id;
        m_form.NotifyPropertyChangeInteger(kPropertyActiveChild, static_cast<int32_t>(id));
    }
    m_activeChild = child;
}

// A call for a child that is not the active one changes nothing, so a late call from an earlier
// child cannot wipe out its successor. During unloading the pointer is still cleared, but no
// notification is sent.
void CFormMdiFrame::ClearActiveChild(CForm* child)
{
    if (child != m_activeChild)
        return;
    if (m_form.m_loadState != FORM_UNLOADING && m_activeChildId != 0) {
        m_activeChildId = 0;
        m_form.NotifyPropertyChangeInteger(kPropertyActiveChild, 0);
    }
    m_activeChild = nullptr;
    if (!m_client)
        return;
    // While another enabled, visible child remains, the caption is left alone; its activation
    // rebuilds it through OnMdiChildActivated. With none left, the old child's name has to go now.
    for (CForm* f = m_form.m_pApplication ? m_form.m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f->m_mdiFrame == &m_form && f->m_enabled && f->m_visible)
            return;
    }
    m_form.RefreshFrameCaption();
    m_form.Invalidate();
}

// Puts the active child's text in brackets after the frame's own: "Orders" with the child
// "Invoice" becomes "Orders - [Invoice]". A frame with a client but no object id takes the
// application's MDI caption instead. A child without text adds nothing.
void CFormMdiFrame::BuildCaption()
{
    CApplication* application = m_form.m_pApplication;
    const char* caption = m_form.m_caption;
    std::string text =
        m_form.GetObjectId() == 0 && m_client && application ? application->GetMdiCaption() : (caption ? caption : "");
    if (m_activeChild) {
        char* childText = nullptr;
        if (m_activeChild->GetText(childText) > 0 && childText && *childText) {
            text += " - [";
            text += childText;
            text += "]";
        }
    }
    m_form.m_hasCaptionText = true;
    const char* current = m_form.m_pPeer ? "" : (m_form.GetCaption() ? m_form.GetCaption() : "");
    // The qualified call runs the base class's SetText even if CForm has its own.
    if (text != current)
        m_form.CWindow::SetText(text.c_str());
    m_form.PaintOffScreen(1, nullptr);
}

// Looks for the next child that is visible, showing and enabled up its tree. Forward starts just
// below the active child in the sibling order; backward starts at the bottom and climbs until it
// meets the active one. Returns false when none is found.
bool CFormMdiFrame::ActivateNextChild(bool forward)
{
    CMdiClient* client = m_client;
    if (!client)
        return false;
    CForm* active = m_activeChild;
    auto eligible = [&](CWindow* w) {
        return w->IsForm() && w != active && w->IsVisible() && w->IsShowing() && w->IsEnabledUpTree();
    };
    CWindow* target = nullptr;
    if (forward) {
        CWindow* from = active && active->GetParent() == client ? active->GetNextLower() : client->GetTopChild();
        for (CWindow* w = from; w && !target; w = w->GetNextLower()) {
            if (eligible(w))
                target = w;
        }
    } else {
        for (CWindow* w = client->GetBottomChild(); w && w != active && !target; w = w->GetNextHigher()) {
            if (eligible(w))
                target = w;
        }
    }
    if (!target)
        return false;
    auto* next = static_cast<CForm*>(target);
    // The maximised state passes to the next child if that has a maximise box; otherwise the
    // active one is restored. This comes before ActivateMdiChild, which returns at once if the
    // child has become active by then.
    if (active && active->m_windowState == FORM_STATE_MAXIMISED) {
        if (next->m_maxBox) {
            next->ArrangeMdiChild(nullptr);
        } else {
            active->SetVisibleCommand(9);
            BringFormToFront(next);
        }
    }
    next->ActivateMdiChild();
    // Relinking the child just left changes its place among its siblings, which is the order the
    // next call walks. Backward steps do not do this.
    if (forward && active && active->GetParent() == client) {
        active->SetParent(client, false);
        active->InvalidateFrame();
    }
    return true;
}

// Lays the client out again without a new request: at the last requested rectangle if one was set,
// otherwise in the frame's current free area.
void CFormMdiFrame::Realign()
{
    if (!m_client || m_form.m_closing.IsUnloadQueryActive() || m_form.m_loadState == FORM_UNLOADING)
        return;
    for (CForm* f = m_form.m_pApplication ? m_form.m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f->m_mdiFrame == &m_form && f->m_maximizing)
            return;
    }
    if (m_clientRectSet) {
        LayoutClient(m_client, nullptr);
        return;
    }
    if (m_form.m_windowState == FORM_STATE_MINIMISED)
        return;
    const Rect free = m_form.GetFreeClientRect();
    LayoutClient(m_client, &free);
}

// The destructor clears the frame's pointer only if the client is still linked to the frame, so it
// is cleared here as well. Calling this without a client is harmless.
void CFormMdiFrame::DeleteClient()
{
    delete m_client;
    m_client = nullptr;
}

// This and the functions below let other classes reach the frame part, m_mdi, through the form.
CMdiClient* CForm::CreateMdiClient()
{
    return m_mdi.CreateClient();
}

void CForm::UpdateMdiClient(const Rect* rect)
{
    m_mdi.UpdateClient(rect);
}

void CForm::LayoutMdiClient(CMdiClient* client, const Rect* rect)
{
    m_mdi.LayoutClient(client, rect);
}

void CForm::NotifyMdiClientRect(CMdiClient* client)
{
    m_mdi.NotifyClientRect(client);
}

void CForm::SetActiveChild(CForm* child)
{
    m_mdi.SetActiveChild(child);
}

void CForm::ClearActiveChild(CForm* child)
{
    m_mdi.ClearActiveChild(child);
}

void CForm::BuildMdiCaption()
{
    m_mdi.BuildCaption();
}

bool CForm::ActivateNextMdiChild(bool forward)
{
    // A child passes the step on to its frame, so the call works from either.
    return (m_mdiFrame ? m_mdiFrame : this)->m_mdi.ActivateNextChild(forward);
}
