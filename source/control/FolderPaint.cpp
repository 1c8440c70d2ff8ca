// The folder's tab strip: the classic tabs with their cut corners, the current tab raised and opened into
// its sheet, the frame round the sheet area, the captions and icons and the focus mark. The sheets paint
// themselves as child windows.
#include "control/CFolder.h"

#include "cfont/CFont.h"
#include "control/CGroupBox.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "inusepic/CInUsePic.h"
#include "painter/ControlPainterChoice.h"

namespace {

constexpr uint32_t kShadowColor = 0x80000010;
constexpr uint32_t kHighlightColor = 0x80000014;
constexpr uint32_t kHotColor = 0x80000018;
constexpr uint32_t kSystemFace = 0x8000000F;
constexpr uint32_t kNoOwnColor = 0x80000000;
constexpr int32_t kPrintMode = 2;
constexpr uint8_t kBottom = 3;
constexpr uint32_t kTextFormat = 0x40;
constexpr uint32_t kCentred = 0x41;

void line(CCanvas* canvas, uint32_t color, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const CanvasPen pen{0, 1, 0, ResolveColor(color)};
    canvas->SetLineAttributes(&pen);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

} // namespace

// Draws icon, text and focus mark inside the rectangle given by PaintClassic. The text size stays
// 0 without a caption or font, so the icon can still be placed alone.
void CFolder::PaintCaption(CCanvas* canvas, const FolderTab& tab, Rect text, bool current)
{
    auto* sheet = static_cast<CGroupBox*>(tab.sheet);
    const char* caption = sheet->GetCaption();
    int32_t tw = 0;
    int32_t th = 0;
    CFont* font = GetFont();
    if (caption && *caption && font)
        font->GetTextExtent(caption, kTextFormat, &tw, &th, true);
    CInUsePic* icon = sheet->GetTabIcon();
    int32_t textLeft = text.left;
    if (icon && m_tabHeight > 7) {
        // The icon is limited to the tab height less 7 and is not enlarged beyond its own height:
        // a 32 pixel icon in a tab of height 23 is drawn at 16.
        const int32_t s = std::min<int32_t>(m_tabHeight - 7, static_cast<int32_t>(icon->GetHeight()));
        const int32_t top = text.top + (text.bottom - s - text.top) / 2 + 2;
        // Alignment 0 centres icon and text as one block. With 100 pixels of room, an icon of 16
        // and text of 40, the block starts (100 - 16 - 40 - 2) / 2 = 21 pixels in.
        const int32_t left = m_tabsAlignment == 0 ? text.left + (text.right - s - tw - text.left - 2) / 2 : text.left;
        canvas->DrawPicture(icon, Java::Point{left, top}, s);
        textLeft = left + s + 3;
        // Alignment 2 leaves the icon at the left and centres the text alone; the maximum keeps
        // the text from running into the icon.
        if (m_tabsAlignment == 2)
            textLeft = std::max(left + (text.right - tw - left) / 2, left + s + 2);
    }
    if (caption && *caption) {
        Rect r{textLeft, text.top + 2, text.right, text.bottom};
        if (th < r.bottom - r.top)
            r.top = r.top + (r.bottom - th - r.top) / 2;
        // With an icon the text start is already worked out, so centring again would shift it. A
        // caption wider than its room starts at the left, which keeps its beginning readable.
        const bool centred = m_tabsAlignment != 1 && !icon && tw < r.right - r.left;
        sheet->SelectForeColor(canvas);
        canvas->DrawText(caption, -1, r, centred ? kCentred : kTextFormat);
    }
    if (current && IsFocusedMark())
        canvas->DrawFocusRect(Rect{text.left, text.top + 4, text.right - 2, text.bottom});
}

void CFolder::PaintClassic(CCanvas* canvas, const Rect& r)
{
    const int32_t T = m_tabHeight;
    const int32_t R = m_tabRows;
    const int32_t G = FolderRowStagger(m_linesMode);
    const bool bottom = m_tabsPosition == kBottom;
    // Everything is worked out as if the strip lay at the top; the bottom strip mirrors it.
    auto my = [&](int32_t y) { return bottom ? r.top + r.bottom - 1 - y : y; };
    CWindow* currentSheet = GetCurrentSheet();
    const uint32_t sheetOwn = currentSheet ? currentSheet->GetBackColorField() : kNoOwnColor;
    const uint32_t sheetColor = sheetOwn != kNoOwnColor ? sheetOwn : m_tabActiveColor;
    // S is the line where the strip meets the sheet area, and E the right edge of the frame, moved
    // in to leave room for the staggered rows behind. Two rows of height 20 put S 40 pixels below
    // the top.
    const int32_t S = r.top + T * R;
    const int32_t E = r.right - (R - 1) * G - 1;
    // These two lines fill the 2 pixel gap that LayoutTabs leaves between strip and sheet, in the
    // sheet's colour, so that the current tab runs into its sheet.
    line(canvas, sheetColor, r.left + 1, my(S), E, my(S));
    line(canvas, sheetColor, r.left + 1, my(S + 1), E, my(S + 1));
    const int32_t count = static_cast<int32_t>(m_tabs.size());
    const int32_t currentRow =
        m_current >= 1 && m_current <= count ? m_tabs[static_cast<size_t>(m_current - 1)].row : 0;
    const CControlPainterChoice painter(nullptr, false);
    // Hidden tabs are skipped, and the next visible one decides. This relies on the tabs of a row
    // standing together in the list.
    auto lastInRow = [&](int32_t i) {
        for (int32_t j = i + 1; j <= count; ++j) {
            const FolderTab& next = m_tabs[static_cast<size_t>(j - 1)];
            if (next.width > 0 && next.row > 0)
                return next.row != m_tabs[static_cast<size_t>(i - 1)].row;
        }
        return true;
    };
    const bool stretchLast = !(m_tabsRaggedRight && m_linesMode != 0) && m_arrows == 0;
    auto drawTab = [&](int32_t i) {
        FolderTab& tab = m_tabs[static_cast<size_t>(i - 1)];
        // v counts rows outwards from the sheet, with the current tab's row as 1. With three rows
        // and row 2 current, row 2 gives 1, row 3 gives 2, and row 1 gives 0, which wraps to 3.
        int32_t v = R > 1 ? tab.row - (currentRow > 0 ? currentRow : 1) + 1 : 1;
        if (v < 1)
            v += R;
        const int32_t rowStart = r.left + (v - 1) * G;
        const bool last = lastInRow(i);
        // The last tab is stretched to the row's end. The new width is stored in the tab itself,
        // so painting changes what later readers of m_tabs see until the next layout.
        if (last && stretchLast) {
            const int32_t end = r.right - (R - v) * G - 1;
            tab.width = static_cast<int16_t>(end - (rowStart + tab.x));
        }
        const bool current = i == m_current;
        int32_t L = rowStart + tab.x;
        int32_t Rt = L + tab.width - (last ? 0 : 1);
        int32_t Yo = r.top + (R - v) * T;
        const int32_t Yr = Yo + T;
        // Tabs of the back rows also reach down to the sheet and are covered by the rows in front,
        // which is why the drawing order matters. The current tab goes one pixel further and
        // breaks the frame line.
        const int32_t Yi = current ? S : S - 1;
        // The current tab grows by 3 pixels over its neighbours, but not past the left edge or the
        // row's end. It grows outwards only with several rows, since a single row has no space
        // above it.
        if (current) {
            if (R > 1)
                Yo -= 3;
            if (L > r.left)
                L -= 3;
            if (!last)
                Rt += 3;
        }
        const uint32_t own = current ? m_tabActiveColor : m_tabInactiveColor;
        uint32_t fill = own != kSystemFace ? own : tab.sheet->GetBackColor();
        if (i == m_hotTab && !current)
            fill = kHotColor;
        painter->PaintFolderTab(canvas, FolderTabFace{.left = L, .right = Rt, .outer = my(Yo), .inner = my(Yi),
                                                      .fill = fill, .sheetColor = sheetColor,
                                                      .position = m_tabsPosition, .current = current});
        // The frame is drawn together with the current tab because its line must leave a gap
        // between the tab's two edges. At the bottom light and shadow change places for the
        // mirrored lines.
        if (current) {
            const uint32_t edge = bottom ? kShadowColor : kHighlightColor;
            const uint32_t far = bottom ? kHighlightColor : kShadowColor;
            if (L > r.left)
                line(canvas, edge, r.left, my(S - 1), L, my(S - 1));
            if (E != Rt)
                line(canvas, edge, Rt + 1, my(S - 1), E, my(S - 1));
            line(canvas, kShadowColor, E, my(S - 1), E, my(r.bottom));
            line(canvas, far, E, my(r.bottom - 1), r.left - 1, my(r.bottom - 1));
            line(canvas, kHighlightColor, r.left, my(r.bottom - 1), r.left, my(S - 1));
        }
        const int32_t textTop = std::min(my(Yo), my(Yr - 1));
        const int32_t textBottom = std::max(my(Yo), my(Yr - 1));
        PaintCaption(canvas, tab, Rect{L + 4, textTop, Rt - 1, textBottom}, current);
    };
    // The current tab's row is drawn last, next to the sheet area; the current tab after all others.
    const int32_t firstRow = R > 1 && currentRow > 0 ? (currentRow - 1 == 0 ? R : currentRow - 1) : 1;
    // Rows go from back to front: with three rows and row 2 current the order is 1, 3, 2.
    for (int32_t k = 0; k < R; ++k) {
        const int32_t row = (firstRow - 1 + k) % R + 1;
        for (int32_t i = 1; i <= count; ++i) {
            const FolderTab& tab = m_tabs[static_cast<size_t>(i - 1)];
            if (i != m_current && tab.row == row && tab.width > 0)
                drawTab(i);
        }
    }
    // Without a visible current tab there is no gap to leave, so the line along the sheet area is
    // drawn in one piece.
    if (currentRow > 0 && m_tabs[static_cast<size_t>(m_current - 1)].width > 0)
        drawTab(m_current);
    else
        line(canvas, bottom ? kShadowColor : kHighlightColor, r.left, my(S - 1), E, my(S - 1));
    canvas->ReleaseBrush();
}

void CFolder::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    // These are the states LayoutTabs leaves when there is no strip to show. The background is
    // then erased here only if ErasesBackground says it is not done already.
    if (m_tabHeight < 1 || m_tabRows == 0 || m_tabs.empty()) {
        if (!ErasesBackground())
            EraseBackground(canvas, window, clip, false);
        return;
    }
    (void)mode;
    if (mode != kPrintMode)
        EraseBackground(canvas, window, clip, false);
    // The font must be selected before the captions are drawn, as PaintCaption uses it for
    // measuring but does not select it.
    canvas->SelectFont(GetFont());
    // Tabs at the sides are left to the classic strip's top and bottom forms for now.
    if (m_tabsPosition == 0 || m_tabsPosition == kBottom)
        PaintClassic(canvas, window);
}
