/*
 * Scrolls a target window continuously, at a pace set by how far the mouse is from a small popup
 * showing a direction icon. Run creates the popup; Start centres it on the mouse, registers it in
 * the application's input state, takes mouse tracking and starts a timer. OnSetCursor turns the
 * mouse's place into m_speedX and m_speedY, and OnTimer reads them to send scroll requests to the
 * target. Destroy stops the tracking and takes the popup out of the input state again.
 */
#include "window/CMouseWheel.h"

#include <cmath>

#include "applic/CApplication.h"
#include "applic/WindowTimers.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ProgramResources.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowGlobals.h"
#include "window/WindowPeers.h"

namespace {

constexpr int32_t kSize = 32;
// Both the offset that centres the popup on the mouse and the radius of the circle in which
// nothing scrolls.
constexpr int32_t kHalf = 16;
constexpr uint32_t kExToolTopmost = 0x88;
constexpr uint32_t kStylePopup = 0x80000000;
constexpr uint32_t kPeriodMs = 20;
constexpr int32_t kScrollThumbTrack = 5;
// Direction cursors of the program's cursor resources.
constexpr int32_t kBoth = 45, kHorizontal = 46, kVertical = 47;
constexpr int32_t kWest = 48, kNorth = 49, kEast = 50, kSouth = 51;
constexpr int32_t kNorthWest = 52, kSouthWest = 53, kNorthEast = 54, kSouthEast = 55;
// Direction icons of the program's icon resources, drawn as they are.
constexpr uint32_t kIconBoth = 42, kIconHorizontal = 43, kIconVertical = 44;
constexpr int32_t kIconKind = 3;
constexpr uint32_t kSourceCopy = 0xCC0020;
constexpr uint32_t kNoTransparentColour = 0xFFFFFFFF;

bool barShown(const CWindowScrollBar* bar)
{
    return bar && bar->m_shown;
}

} // namespace

CMouseWheel::CMouseWheel(CApplication* application, CWindow* target) : m_pTarget(target)
{
    SetApplication(application);
    SetName("-MouseWheel-");
}

// The target must not be null, since Start reads its scroll bars without a check. A nonzero result
// from Start means the window was not created, and the object is then destroyed here.
void CMouseWheel::Run(CApplication* application, CWindow* target)
{
    auto* wheel = new CMouseWheel(application, target);
    if (!wheel)
        return;
    if (wheel->Start() != 0)
        wheel->Destroy();
}

// The popup keeps a pointer to its target and uses it on each timer tick, so the mode has to end
// when that window goes. The popup's own passing is excluded by the comparison with window.
void CMouseWheel::OnWindowGone(CApplication* application, const CWindow* window)
{
    auto* wheel = application ? static_cast<CMouseWheel*>(application->GetInputState().GetMouseWheelWindow()) : nullptr;
    if (wheel && wheel != window && wheel->m_pTarget == window)
        application->EndMouseWheelMode();
}

uint32_t CMouseWheel::Start()
{
    // The input state holds one wheel window, so a running mode is ended before this popup is
    // created and registered.
    if (m_pApplication)
        m_pApplication->EndMouseWheelMode();
    const int32_t x = g_lastMouseScreenX.load() - kHalf;
    const int32_t y = g_lastMouseScreenY.load() - kHalf;
    const uint32_t result = Create(kExToolTopmost, nullptr, kStylePopup, x, y, kSize, kSize, nullptr);
    if (result != 0)
        return result;
    SetVisible(true);
    if (m_pApplication)
        m_pApplication->GetInputState().SetMouseWheelWindow(this);
    SetTrackingWindow(this);
    m_tracking = true;
    // The positions are kept as fractions from here on, because a slow scroll moves less than one
    // unit per tick. They are not read from the bar again while the mode runs.
    if (const CWindowScrollBar* bar = m_pTarget->GetScrollBar(0); barShown(bar))
        m_positionX = bar->m_pos;
    if (const CWindowScrollBar* bar = m_pTarget->GetScrollBar(1); barShown(bar))
        m_positionY = bar->m_pos;
    SetWindowTimer(this, TIMER_MOUSE_WHEEL, kPeriodMs);
    return 0;
}

int32_t CMouseWheel::BaseCursor() const
{
    const bool horizontal = m_pTarget->HasHorzScrollBar();
    const bool vertical = m_pTarget->HasVertScrollBar();
    if (horizontal && vertical)
        return kBoth;
    return horizontal ? kHorizontal : kVertical;
}

// Besides choosing the cursor this sets the scroll speeds, which stay in force for the timer until
// the next call.
int64_t CMouseWheel::OnSetCursor(uint32_t hit)
{
    (void)hit;
    const int32_t base = BaseCursor();
    const int32_t mx = g_lastMouseScreenX.load();
    const int32_t my = g_lastMouseScreenY.load();
    const int32_t left = m_left;
    const int32_t top = m_top;
    const int32_t right = left + kSize;
    const int32_t bottom = top + kSize;
    const int32_t cx = left + kHalf;
    const int32_t cy = top + kHalf;
    m_speedX = 0;
    m_speedY = 0;
    int32_t cursor = base;
    // Inside the circle both speeds stay 0. In the popup's corners, outside the circle, the cursor
    // can already be diagonal while the speeds are still 0: at left + 1, top + 1 the distance is
    // about 21.
    if (std::hypot(double(mx - cx), double(my - cy)) > double(kHalf)) {
        // Speed is the signed distance beyond the popup's edge, so 10 pixels left of it gives -10
        // and a mouse between left and right gives 0.
        if (mx < left)
            m_speedX = mx - left;
        else if (mx >= right)
            m_speedX = mx - right;
        if (my < top)
            m_speedY = my - top;
        else if (my >= bottom)
            m_speedY = my - bottom;
        const bool withinX = mx >= left && mx < right;
        const bool withinY = my >= top && my < bottom;
        if (base == kHorizontal) {
            cursor = mx < left ? kWest : (mx < right ? kHorizontal : kEast);
        } else if (base == kVertical) {
            cursor = my < top ? kNorth : (my < bottom ? kVertical : kSouth);
        } else if (withinX && my < top) {
            cursor = kNorth;
        } else if (withinX && my >= bottom) {
            cursor = kSouth;
        } else if (withinY && mx < left) {
            cursor = kWest;
        } else if (withinY && mx >= right) {
            cursor = kEast;
        } else if (mx == cx) {
            cursor = kBoth;
        } else if (mx < cx) {
            cursor = my < cy ? kNorthWest : kSouthWest;
        } else {
            cursor = my < cy ? kNorthEast : kSouthEast;
        }
    }
    m_cursor = cursor;
    SetCustomCursor(static_cast<uint32_t>(cursor));
    return 1;
}

void CMouseWheel::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)window, (void)clip, (void)mode;
    const bool horizontal = barShown(m_pTarget->GetScrollBar(0));
    const bool vertical = barShown(m_pTarget->GetScrollBar(1));
    const uint32_t icon = horizontal && vertical ? kIconBoth : horizontal ? kIconHorizontal : kIconVertical;
    // The loader keeps the icon for the process and logs an icon it cannot find.
    CInUsePic* picture = LoadIconResource(icon, kIconKind);
    if (!picture || !canvas)
        return;
    DrawPicture(picture, canvas, Rect{0, 0, kSize, kSize}, 0, 0, false, kSourceCopy, kNoTransparentColour, 0);
}

void CMouseWheel::OnTimer(uint32_t timerId)
{
    if (timerId != TIMER_MOUSE_WHEEL) {
        CWindow::OnTimer(timerId);
        return;
    }
    // The vertical axis goes first. The bar is fetched anew for each axis, so the horizontal step
    // sees what the vertical scroll did to it.
    for (int32_t axis : {1, 0}) {
        const int32_t speed = axis == 1 ? m_speedY : m_speedX;
        const CWindowScrollBar* bar = m_pTarget->GetScrollBar(axis);
        if (speed == 0 || !barShown(bar))
            continue;
        double& position = axis == 1 ? m_positionY : m_positionX;
        // The step grows exponentially with distance: 15 pixels give exp(-4), about 0.018 units a
        // tick, 75 pixels give exactly 1, and 120 pixels give about 20.
        const double step = std::exp(std::abs(speed) / 15.0 - 5.0);
        position += speed > 0 ? step : -step;
        // The clamp has to come before the cast, because far from the popup the step can exceed
        // what an int32_t holds.
        position = std::fmin(std::fmax(position, double(bar->m_min)), double(bar->m_max));
        m_pTarget->OnScroll(axis, kScrollThumbTrack, static_cast<int32_t>(position), 1);
    }
}

void CMouseWheel::StopTracking()
{
    // Makes a second call harmless, as Destroy calls this again after CancelTracking.
    if (!m_tracking)
        return;
    m_tracking = false;
    KillWindowTimer(this, TIMER_MOUSE_WHEEL);
    SetVisible(false);
}

bool CMouseWheel::CancelTracking()
{
    StopTracking();
    return true;
}

void CMouseWheel::Destroy()
{
    StopTracking();
    // The entry is cleared only if it still names this popup, so a newer one stays registered.
    if (m_pApplication && m_pApplication->GetInputState().GetMouseWheelWindow() == this)
        m_pApplication->GetInputState().SetMouseWheelWindow(nullptr);
    CWindow::Destroy();
}
