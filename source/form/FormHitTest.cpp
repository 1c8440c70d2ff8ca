// Which part of a form's frame lies under the mouse: the edges and corners that size it, the caption that
// moves it, its caption buttons and system-menu icon, and the menu bar with a maximised child's buttons;
// and the sizing cursors over the edges.
#include "form/CFormFrame.h"

#include "applic/CApplication.h"
#include "form/CForm.h"
#include "FormFrame.h"
#include "general/SystemValues.h"
#include "window/WindowPeers.h"

namespace {

// Measured inward from each side. The plain frame also adds it to the icon width when it looks for
// the system-menu icon.
constexpr int32_t kEdge = 7;
constexpr int32_t kMetricSmallIconWidth = 49;
constexpr int32_t kButtonsRoom = 50;

constexpr int32_t kHitNowhere = 0;
constexpr int32_t kHitCaption = 2;
constexpr int32_t kHitSystemMenu = 3;
constexpr int32_t kHitMenu = 5;
constexpr int32_t kHitMinimise = 8;
constexpr int32_t kHitMaximise = 9;
constexpr int32_t kHitLeft = 10;
constexpr int32_t kHitRight = 11;
constexpr int32_t kHitTop = 12;
constexpr int32_t kHitTopLeft = 13;
constexpr int32_t kHitTopRight = 14;
constexpr int32_t kHitBottom = 15;
constexpr int32_t kHitBottomLeft = 16;
constexpr int32_t kHitBottomRight = 17;
constexpr int32_t kHitBorder = 18;
constexpr int32_t kHitClose = 20;
// NonClientCode recognises the codes for a maximised child's icon and buttons by their being above
// 100, so a new one has to stay in that range.
constexpr int32_t kHitChildIcon = 103;
constexpr int32_t kHitChildMinimise = 108;
constexpr int32_t kHitChildRestore = 109;
constexpr int32_t kHitChildClose = 120;


// Corners come out of the order of the tests: the left band is tried first, then top, right and
// bottom. With w = 200 the left band is x 0 to 6 and the right band starts at 194. There is no
// test for points outside the frame, so a negative x counts as left.
int32_t edgeCode(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (x < kEdge)
        return y > h - kEdge ? kHitBottomLeft : y < kEdge ? kHitTopLeft : kHitLeft;
    if (y < kEdge)
        return x > w - kEdge ? kHitTopRight : kHitTop;
    if (x > w - kEdge)
        return y > h - kEdge ? kHitBottomRight : kHitRight;
    if (y > h - kEdge)
        return kHitBottom;
    return kHitNowhere;
}

} // namespace

int32_t CFormFrame::HitTest(int32_t screenX, int32_t screenY) const
{
    CForm& form = m_form;
    Rect absolute{};
    form.GetAbsoluteRect(absolute);
    const int32_t x = screenX - absolute.left;
    const int32_t y = screenY - absolute.top;
    const int32_t w = form.GetWidthField();
    const int32_t h = form.GetHeightField();
    const Rect& menu = m_menuBarRect;
    const bool menuBar = form.HasMenuBar();
    CForm* child = form.GetActiveMdiChild();
    const bool childMaximised = child && child->GetWindowState() == FORM_STATE_MAXIMISED;
    const int32_t check = GetSystemMetric(kMetricMenuCheckWidth);
    const FrameMetrics frame = GetMetrics();

    // Without a frame of its own the form answers just for the menu bar and a maximised child's
    // icon and buttons. The rest is kHitNowhere, which makes OnNcHitTest ask CWindow.
    if (!frame.ownFrame) {
        if (childMaximised) {
            const int32_t row = GetSystemMetric(kMetricMenuHeight);
            if (child->HasControlBox() && y >= menu.top && y < menu.top + row && x >= menu.left &&
                x < menu.left + 2 * check)
                return kHitChildIcon;
            if (menuBar && y > menu.bottom - row && y < menu.bottom) {
                const int32_t r = menu.right;
                if (x >= r - kButtonsRoom && x < r - 2) {
                    // Offsets count back from the bar's right edge. With r = 400 and both boxes
                    // present, close is 383 to 397, restore 365 to 382 and minimise 350 to 364,
                    // since kButtonsRoom cuts the last one off at 350.
                    if (x > r - 18)
                        return kHitChildClose;
                    if (child->HasMaxBox() && x > r - 36)
                        return kHitChildRestore;
                    if (child->HasMinBox() && x > r - 52)
                        return kHitChildMinimise;
                }
            }
        }
        return y > menu.top && y < menu.bottom && menuBar ? kHitMenu : kHitNowhere;
    }

    const bool maximised = form.IsMaximizing() || form.GetWindowState() == FORM_STATE_MAXIMISED;
    // A maximised or minimised form has no sizing bands, so points near its edges go on to the
    // caption and menu tests.
    if (!maximised && form.GetWindowState() != FORM_STATE_MINIMISED) {
        const int32_t edge = edgeCode(x, y, w, h);
        // Border style 2 is the one that gets a direction. The other styles get kHitBorder, for
        // which GetSizingCursor has no cursor.
        if (edge != kHitNowhere)
            return form.GetBorderStyle() == 2 ? edge : kHitBorder;
    }
    const int32_t captionTop = frame.borderOffset;
    const int32_t captionBottom = frame.borderOffset + frame.captionHeight;
    if (y >= captionTop && y < captionBottom) {
        // Without a control box there are no buttons or icon to find, so the whole caption moves
        // the form.
        if (!form.HasControlBox())
            return kHitCaption;
        int32_t right = w;
        const int32_t closeWidth = frame.closeWidth > 0 ? frame.closeWidth : frame.captionHeight;
        // A close button that may not be used keeps its place but answers as caption. The two
        // buttons after it follow the same rule.
        if (x >= right - closeWidth)
            return form.AllowsFormClose() ? kHitClose : kHitCaption;
        right -= closeWidth;
        // The buttons are walked from right to left, and testing the left edge is enough because
        // points further right have already returned. With w = 300 and widths 20, 18 and 18, close
        // starts at 280, maximise at 262 and minimise at 244.
        if (form.HasMaxBox() || form.HasMinBox()) {
            // The painter draws a glyph there whenever the skin has no restore picture.
            if (form.HasMaxBox() || frame.hasDisabledRestore || !frame.hasRestorePicture) {
                const int32_t width = frame.hasRestorePicture ? frame.restoreWidth : frame.captionHeight - 6;
                if (x >= right - width)
                    return form.HasMaxBox() ? kHitMaximise : kHitCaption;
                right -= width;
            }
            const int32_t width = frame.minimizeWidth > 0 ? frame.minimizeWidth : frame.captionHeight - 6;
            if (x >= right - width)
                return form.HasMinBox() ? kHitMinimise : kHitCaption;
        }
        if (frame.plain)
            return x < GetSystemMetric(kMetricSmallIconWidth) + kEdge ? kHitSystemMenu : kHitCaption;
        return x < frame.topLeftWidth ? kHitSystemMenu : kHitCaption;
    }
    if (!(y < menu.bottom && menuBar))
        return kHitNowhere;
    if (!child || !childMaximised || !child->HasControlBox())
        return kHitMenu;
    const int32_t row = GetSystemMetric(kMetricMenuHeight);
    // The buttons sit in the lowest row of the bar, which matters when the menu has wrapped. With
    // w = 300 and row = 20, close starts at 278, restore at 258 and minimise at 238.
    if (y >= menu.bottom - row) {
        // The plain frame draws the child's buttons as glyphs of the menu row's height.
        int32_t right = w - 2;
        if (x >= right - row)
            return child->AllowsFormClose() ? kHitChildClose : kHitMenu;
        right -= row;
        if (x >= right - row)
            return child->HasMaxBox() ? kHitChildRestore : kHitMenu;
        right -= row;
        if (x >= right - row)
            return child->HasMinBox() ? kHitChildMinimise : kHitMenu;
    }
    // The child's icon belongs to the first row of the bar, while its buttons belong to the last.
    if (y < menu.top + row && x < GetSystemMetric(kMetricSmallIconWidth) + check / 2 - 3)
        return kHitChildIcon;
    return kHitMenu;
}

// Turns the icon and button codes into the plain border code and passes the others through: 109
// becomes 18, 12 stays 12. Code that must know which button was hit uses HitTestFrame instead.
int64_t CFormFrame::NonClientCode(int32_t hit)
{
    if (hit == kHitSystemMenu || hit == kHitMinimise || hit == kHitMaximise || hit == kHitClose || hit > 100)
        return kHitBorder;
    return hit;
}

int32_t CForm::HitTestFrame(int32_t x, int32_t y)
{
    return m_frame.HitTest(x, y);
}

int64_t CForm::OnNcHitTest(int32_t x, int32_t y)
{
    const int32_t code = m_frame.HitTest(x, y);
    if (code == kHitNowhere)
        return CWindow::OnNcHitTest(x, y);
    return CFormFrame::NonClientCode(code);
}

int32_t CFormFrame::GetSizingCursor(uint32_t& hit) const
{
    // During a drag the stored code replaces the one passed in, so the cursor does not change when
    // the mouse leaves the edge. The parameter is a reference, so OnSetCursor hands the replaced
    // code on to CWindow too.
    if (m_dragEvent != 0 && m_dragHitCode != 0)
        hit = m_dragHitCode;
    // A drag-and-drop operation, the application's own pointer and context-help mode keep their cursor.
    CApplication* application = m_form.GetApplication();
    const bool applicationCursor = application && (application->GetInputState().GetDragWindow() ||
                                                    application->GetMousePointer() != 0 ||
                                                    application->IsInContextHelp());
    if (applicationCursor || !GetMetrics().ownFrame)
        return 0;
    switch (hit) {
    case kHitLeft:
    case kHitRight:
        return CURSOR_SIZE_WE;
    case kHitTop:
    case kHitBottom:
        return CURSOR_SIZE_NS;
    case kHitTopLeft:
    case kHitBottomRight:
        return CURSOR_SIZE_NWSE;
    case kHitTopRight:
    case kHitBottomLeft:
        return CURSOR_SIZE_NESW;
    default:
        return 0;
    }
}

int64_t CForm::OnSetCursor(uint32_t hit)
{
    const int32_t pointer = m_frame.GetSizingCursor(hit);
    // Zero means the frame has no cursor to offer here, and the base class chooses.
    if (pointer == 0)
        return CWindow::OnSetCursor(hit);
    SetCursorForWindow(pointer);
    return 1;
}
