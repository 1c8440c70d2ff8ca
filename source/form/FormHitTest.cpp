// Which part of a form's frame lies under the mouse: the edges and corners that size it, the caption that
// moves it, its caption buttons and system-menu icon, and the menu bar with a maximised child's buttons;
// and the sizing cursors over the edges.
#include "applic/CApplication.h"
#include "form/CForm.h"
#include "FormFrame.h"
#include "general/SystemValues.h"
#include "window/WindowPeers.h"

namespace {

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
constexpr int32_t kHitChildIcon = 103;
constexpr int32_t kHitChildMinimise = 108;
constexpr int32_t kHitChildRestore = 109;
constexpr int32_t kHitChildClose = 120;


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

int32_t CForm::HitTestFrame(int32_t screenX, int32_t screenY)
{
    Rect absolute{};
    GetAbsoluteRect(absolute);
    const int32_t x = screenX - absolute.left;
    const int32_t y = screenY - absolute.top;
    const int32_t w = GetWidthField();
    const int32_t h = GetHeightField();
    const Rect& menu = m_menuBarRect;
    const bool menuBar = HasMenuBar();
    CForm* child = m_activeMdiChild;
    const bool childMaximised = child && child->m_windowState == FORM_STATE_MAXIMISED;
    const int32_t check = GetSystemMetric(kMetricMenuCheckWidth);
    const FrameMetrics frame = GetFrameMetrics(this);

    if (!frame.ownFrame) {
        if (childMaximised) {
            const int32_t row = GetSystemMetric(kMetricMenuHeight);
            if (child->m_controlBox && y >= menu.top && y < menu.top + row && x >= menu.left &&
                x < menu.left + 2 * check)
                return kHitChildIcon;
            if (menuBar && y > menu.bottom - row && y < menu.bottom) {
                const int32_t r = menu.right;
                if (x >= r - kButtonsRoom && x < r - 2) {
                    if (x > r - 18)
                        return kHitChildClose;
                    if (child->m_maxBox && x > r - 36)
                        return kHitChildRestore;
                    if (child->m_minBox && x > r - 52)
                        return kHitChildMinimise;
                }
            }
        }
        return y > menu.top && y < menu.bottom && menuBar ? kHitMenu : kHitNowhere;
    }

    const bool maximised = m_maximizing || m_windowState == FORM_STATE_MAXIMISED;
    if (!maximised && m_windowState != FORM_STATE_MINIMISED) {
        const int32_t edge = edgeCode(x, y, w, h);
        if (edge != kHitNowhere)
            return m_borderStyle == 2 ? edge : kHitBorder;
    }
    const int32_t captionTop = frame.borderOffset;
    const int32_t captionBottom = frame.borderOffset + frame.captionHeight;
    if (y >= captionTop && y < captionBottom) {
        if (!m_controlBox)
            return kHitCaption;
        int32_t right = w;
        const int32_t closeWidth = frame.closeWidth > 0 ? frame.closeWidth : frame.captionHeight;
        if (x >= right - closeWidth)
            return m_allowFormClose ? kHitClose : kHitCaption;
        right -= closeWidth;
        if (m_maxBox || m_minBox) {
            // The painter draws a glyph there whenever the skin has no restore picture.
            if (m_maxBox || frame.hasDisabledRestore || !frame.hasRestorePicture) {
                const int32_t width = frame.hasRestorePicture ? frame.restoreWidth : frame.captionHeight - 6;
                if (x >= right - width)
                    return m_maxBox ? kHitMaximise : kHitCaption;
                right -= width;
            }
            const int32_t width = frame.minimizeWidth > 0 ? frame.minimizeWidth : frame.captionHeight - 6;
            if (x >= right - width)
                return m_minBox ? kHitMinimise : kHitCaption;
        }
        if (frame.plain)
            return x < GetSystemMetric(kMetricSmallIconWidth) + kEdge ? kHitSystemMenu : kHitCaption;
        return x < frame.topLeftWidth ? kHitSystemMenu : kHitCaption;
    }
    if (!(y < menu.bottom && menuBar))
        return kHitNowhere;
    if (!child || !childMaximised || !child->m_controlBox)
        return kHitMenu;
    const int32_t row = GetSystemMetric(kMetricMenuHeight);
    if (y >= menu.bottom - row) {
        // The plain frame draws the child's buttons as glyphs of the menu row's height.
        int32_t right = w - 2;
        if (x >= right - row)
            return child->m_allowFormClose ? kHitChildClose : kHitMenu;
        right -= row;
        if (x >= right - row)
            return child->m_maxBox ? kHitChildRestore : kHitMenu;
        right -= row;
        if (x >= right - row)
            return child->m_minBox ? kHitChildMinimise : kHitMenu;
    }
    if (y < menu.top + row && x < GetSystemMetric(kMetricSmallIconWidth) + check / 2 - 3)
        return kHitChildIcon;
    return kHitMenu;
}

int64_t CForm::OnNcHitTest(int32_t x, int32_t y)
{
    const int32_t code = HitTestFrame(x, y);
    if (code == kHitNowhere)
        return CWindow::OnNcHitTest(x, y);
    if (code == kHitSystemMenu || code == kHitMinimise || code == kHitMaximise || code == kHitClose || code > 100)
        return kHitBorder;
    return code;
}

int64_t CForm::OnSetCursor(uint32_t hit)
{
    if (m_frameDragEvent != 0 && m_dragHitCode != 0)
        hit = m_dragHitCode;
    // A drag-and-drop operation, the application's own pointer and context-help mode keep their cursor.
    CApplication* application = m_pApplication;
    const bool applicationCursor = application && (application->GetDragWindow() ||
                                                    application->GetMousePointer() != 0 ||
                                                    application->IsInContextHelp());
    if (applicationCursor || !GetFrameMetrics(this).ownFrame)
        return CWindow::OnSetCursor(hit);
    int32_t pointer = 0;
    switch (hit) {
    case kHitLeft:
    case kHitRight:
        pointer = CURSOR_SIZE_WE;
        break;
    case kHitTop:
    case kHitBottom:
        pointer = CURSOR_SIZE_NS;
        break;
    case kHitTopLeft:
    case kHitBottomRight:
        pointer = CURSOR_SIZE_NWSE;
        break;
    case kHitTopRight:
    case kHitBottomLeft:
        pointer = CURSOR_SIZE_NESW;
        break;
    default:
        return CWindow::OnSetCursor(hit);
    }
    SetCursorForWindow(pointer);
    return 1;
}
