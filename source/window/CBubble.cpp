/*
 * Shows a short text in a topmost popup that appears without being activated and hides itself by
 * timer. CalcLayout measures the text and places the window near the mouse, whereas Show takes a
 * given rectangle and uncovers only the part beyond the owner's visible client area. Both store
 * the text, create the window through CreateAt and start the timer; Paint then works from the
 * stored text, colours, font and offset. A nonzero answer means the window was not created, and
 * the caller destroys the object.
 */
#include "window/CBubble.h"

#include <algorithm>
#include <cstring>

#include "applic/CApplication.h"
#include "applic/WindowTimers.h"
#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/ScreenServices.h"
#include "window/WindowGlobals.h"

namespace {

constexpr uint32_t kColorInfoText = 0x80000017;
constexpr uint32_t kColorInfoBackground = 0x80000018;
constexpr uint32_t kExToolTopmost = 0x88;
constexpr uint32_t kStylePopup = 0x80000000;
constexpr uint32_t kShowNoActivate = 4;
constexpr int32_t kMetricCursorHeight = 14;
constexpr uint32_t kWrapFlags = 0x950;
constexpr uint32_t kSingleLineFlags = 0x960;
constexpr uint32_t kHelpTimeMs = 5000;
constexpr uint32_t kCutOffTimeMs = 3000;
constexpr size_t kShortText = 30;

} // namespace

CBubble::CBubble(CApplication* application, CWindow* owner)
    : m_pOwner(owner), m_textColor(ResolveColor(kColorInfoText))
{
    SetApplication(application);
    SetName("-bubble-");
    m_backColor = ResolveColor(kColorInfoBackground);
}

// Texts of up to 30 bytes get the base time, longer ones 10 ms per byte on top: 40 bytes with a
// base of 5000 give 5400 ms.
uint32_t CBubble::DisplayTime(const char* text, uint32_t baseMs)
{
    const size_t length = text ? std::strlen(text) : 0;
    return length <= kShortText ? baseMs : static_cast<uint32_t>(10 * length) + baseMs;
}

Rect CBubble::PlaceAtMouse(int32_t mouseX, int32_t mouseY, int32_t width, int32_t height, const Rect& work,
                           int32_t cursorHeight)
{
    // A position, metric or extent that is not known answers a huge value; no screen is larger than this.
    constexpr int32_t kLargest = 32767;
    mouseX = std::clamp(mouseX, -kLargest, kLargest);
    mouseY = std::clamp(mouseY, -kLargest, kLargest);
    width = std::clamp(width, 0, kLargest);
    height = std::clamp(height, 0, kLargest);
    cursorHeight = std::clamp(cursorHeight, 0, kLargest);
    // The gap to the mouse is six tenths of the cursor height, 19 pixels for a cursor of 32.
    const int32_t below = 6 * cursorHeight / 10;
    int32_t y = mouseY + below;
    // The bubble goes above the mouse only if it would pass the bottom of the work area and the
    // mouse is in the lower half. With a bottom of 1040, the mouse at 1000, a cursor of 32 and a
    // height of 20, 1052 is too low, so y becomes 1000 - 19 - 20 = 961.
    if (mouseY + cursorHeight + height > work.bottom && mouseY > work.bottom / 2) {
        y = mouseY - below - height;
        if (y < 0) {
            // y is negative here, so the bubble loses the part above the screen and its lower edge
            // stays clear of the mouse.
            height += y;
            y = 0;
        }
    }
    int32_t x = mouseX;
    if (x + width > work.right)
        x = work.right - width;
    return Rect{x, y, x + width, y + height};
}

uint32_t CBubble::CreateAt(const Rect& screen)
{
    const uint32_t result = Create(kExToolTopmost, nullptr, kStylePopup, screen.left, screen.top,
                                   screen.right - screen.left, screen.bottom - screen.top, nullptr);
    if (result != 0)
        return result;
    m_visible = true;
    ShowWindow(kShowNoActivate);
    return 0;
}

uint32_t CBubble::Show(const char* text, CFont* font, const Rect& screen, uint32_t backColor, uint32_t textColor)
{
    m_backColor = backColor;
    m_textColor = textColor;
    m_text.assign(text ? text : "");
    m_pFont = font;
    int32_t x = screen.left;
    if (m_pOwner) {
        // The owner's client area, in its outermost window and clipped by what of it shows.
        Rect client{0, 0, m_pOwner->GetClientWidth(), m_pOwner->GetClientHeight()};
        Java::Point origin{0, 0};
        m_pOwner->ClientToScreen(origin);
        Rect outer{};
        m_pOwner->GetOutermost()->GetAbsoluteRect(outer);
        OffsetRect(client, origin.x - outer.left, origin.y - outer.top);
        Rect visible{};
        if (m_pOwner->GetVisibleRect(visible))
            IntersectRect(client, client, visible);
        // The window starts at the right edge of what shows of the owner, so the bubble covers
        // only the text that is cut off there.
        Java::Point edge{client.right, 0};
        m_pOwner->GetOutermost()->ClientToScreen(edge);
        x = edge.x;
    }
    // Paint moves the text left by this much to keep it in line with screen.left: with screen.left
    // at 100 and the edge at 180 the offset is 80.
    m_textOffset = x - screen.left;
    const uint32_t result = CreateAt(Rect{x, screen.top, screen.right, screen.bottom});
    if (result != 0)
        return result;
    SetWindowTimer(this, TIMER_BUBBLE_HELP, DisplayTime(m_text.c_str(), kCutOffTimeMs));
    return 0;
}

uint32_t CBubble::CalcLayout(const char* text)
{
    const int32_t mouseX = g_lastMouseScreenX.load();
    const int32_t mouseY = g_lastMouseScreenY.load();
    Rect monitor{};
    Rect work{};
    GetWorkAreaRect(GetMonitorRectAtPoint(mouseX, mouseY, monitor), work);
    // Half the work area goes in as the widest line before wrapping, and the measured width comes
    // back in the same variable.
    int32_t width = (work.right - work.left) / 2;
    int32_t height = 0;
    if (CFont* font = GetDialogFont(DIALOG_FONT_STATUS))
        font->GetTextExtent(text, kWrapFlags, &width, &height, true);
    const Rect placed =
        PlaceAtMouse(mouseX, mouseY, width + 4, height + 2, work, GetSystemMetric(kMetricCursorHeight));
    m_text.assign(text ? text : "");
    const uint32_t result = CreateAt(placed);
    if (result != 0)
        return result;
    SetWindowTimer(this, TIMER_BUBBLE_HELP, DisplayTime(m_text.c_str(), kHelpTimeMs));
    return 0;
}

void CBubble::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)window, (void)clip, (void)mode;
    if (!canvas)
        return;
    // With a positive offset the rectangle begins left of the window, so the left border and the
    // start of the text are cut off.
    Rect r{-m_textOffset, 0, m_width, m_height};
    canvas->DrawSolidBorder(r, 0);
    r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    canvas->FillRect(r, ResolveColor(m_backColor));
    canvas->SetTextColor(m_textColor);
    if (!m_pFont)
        m_pFont = GetDialogFont(DIALOG_FONT_STATUS);
    if (m_pFont)
        canvas->SelectFont(m_pFont);
    canvas->DrawText(m_text.c_str(), static_cast<int32_t>(m_text.length()), r,
                     m_textOffset != 0 ? kSingleLineFlags : kWrapFlags);
}

void CBubble::OnTimer(uint32_t timerId)
{
    if (timerId == TIMER_BUBBLE_HELP) {
        // The timer only hides the bubble; the object stays, since the application still holds a
        // pointer to it.
        SetVisible(false);
        return;
    }
    CWindow::OnTimer(timerId);
}

void CBubble::OnDestroy()
{
    KillWindowTimer(this, TIMER_BUBBLE_HELP);
    CWindow::OnDestroy();
}
