// The MDI client window of a frame form: its making, its scrolling, and its going.
#include "form/CMdiClient.h"

#include "applic/CApplication.h"
#include "form/CForm.h"
#include "window/CWindowScrollBar.h"

namespace {

constexpr int32_t kLineUp = 0;
constexpr int32_t kLineDown = 1;
constexpr int32_t kPageUp = 2;
constexpr int32_t kPageDown = 3;
constexpr int32_t kThumbTrack = 4;
constexpr int32_t kThumbPosition = 5;
constexpr int32_t kTop = 6;
constexpr int32_t kBottom = 7;
constexpr int32_t kEndScroll = 8;

constexpr uint32_t kNoticeHorzPos = 102;
constexpr uint32_t kNoticeVertPos = 103;

} // namespace

CMdiClient::CMdiClient(CApplication* application, CForm* frame)
{
    m_pApplication = application;
    SetName("MdiClient");
    Unlink();
    if (frame)
        SetParent(frame, false);
    m_eventMask = 0;
}

CMdiClient::~CMdiClient()
{
    CWindow* parent = GetParent();
    if (parent && parent->IsForm()) {
        CForm* frame = static_cast<CForm*>(parent);
        if (frame->GetMdiClient() == this)
            frame->SetMdiClient(nullptr);
    }
    if (m_pApplication)
        m_pApplication->UnregisterObject(this);
}

uint32_t CMdiClient::GetType() const
{
    return WINDOW_TYPE_MDI_CLIENT;
}

int64_t CMdiClient::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    CWindowScrollBar* record = GetScrollBar(bar);
    if (!record || (bar != 0 && bar != 1))
        return 0;
    const int32_t old = record->m_pos;
    int32_t next = old;
    switch (code) {
    case kLineUp:
        next = old - record->m_smallChange * count;
        break;
    case kLineDown:
        next = old + record->m_smallChange * count;
        break;
    case kPageUp:
        next = old - record->m_largeChange;
        break;
    case kPageDown:
        next = old + record->m_largeChange;
        break;
    case kThumbPosition:
        next = position;
        break;
    case kTop:
        next = 0;
        break;
    case kBottom:
        next = record->m_max;
        break;
    default:
        break;
    }
    if (code != kBottom && next > record->m_max)
        next = record->m_max;
    if (next < 0)
        next = 0;
    if (next != old && code != kThumbTrack && code != kEndScroll) {
        SetScrollPos(bar, next);
        const int32_t moved = old - record->m_pos;
        CWindow* frame = GetParent();
        if (frame && moved != 0)
            frame->NotifyPropertyChangeInteger(bar == 0 ? kNoticeHorzPos : kNoticeVertPos, record->m_pos);
        ScrollBy(bar == 0 ? moved : 0, bar == 0 ? 0 : moved);
    }
    // TODO: a position of 0 lays the MDI client out again once MDI frames are laid out.
    return 0;
}
