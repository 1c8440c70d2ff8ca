// How skins draw: the nine-part window image, the control border in its five styles, the combo box's drop
// button, the four browse buttons and the scroll-bar thumb. Nothing here allocates: every picture is drawn
// where it is.
#include <initializer_list>
#include "applic/RunTimeState.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"

namespace {

// Draws skins on a canvas from pictures they already hold, choosing a picture by state and
// computing its rectangle. The window image underlies much of this: it draws corners, top and
// bottom edges, sides and then the centre, and serves both the picture border style and the
// scroll-bar thumb. A missing picture is simply not drawn. Where a rectangle is passed by
// reference, painting a border can shrink it, so that the caller goes on with the space inside.
constexpr uint32_t kNoTransparentColor = 0xFFFFFFFFu;
constexpr uint32_t kEdgeSunken = 10;
constexpr uint32_t kEdgeRaised = 5;
constexpr uint32_t kBorderAllSidesAdjust = 0x200F;
constexpr uint32_t kButtonFaceColor = kSystemColorFlag | 15;

void Draw(CInUsePic* picture, CCanvas* canvas, const Rect& r, bool stretch)
{
    if (picture)
        DrawPicture(picture, canvas, r, 0, 0, stretch, PICTURE_SRCCOPY, kNoTransparentColor, 0);
}

// The corner's reserved height: the edge's height, or the corner's own when it is taller and the side
// picture below it is at least as wide.
int32_t CornerHeight(const CInUsePic* corner, const CInUsePic* side, int32_t edgeHeight)
{
    const int32_t height = SkinPictureHeight(corner);
    // With an edge 4 high and a corner 10 high and 6 wide, a side picture 6 wide gives 10, while
    // one 5 wide gives 4.
    if (height > edgeHeight && side && SkinPictureWidth(side) >= SkinPictureWidth(corner))
        return height;
    return edgeHeight;
}

bool TilesEdgesByHand()
{
    const CRunTimeState* runtime = AppRunTime();
    // Without a run-time state the level counts as 0, so the edges are stretched.
    const int32_t level = runtime ? runtime->GetOsLevel() : 0;
    return level == 1 || level == 2;
}

void DrawSideEdge(CInUsePic* picture, CCanvas* canvas, const Rect& edge, bool byHand)
{
    // Corners that meet or overlap leave no side to draw.
    if (!picture || edge.bottom <= edge.top)
        return;
    if (!byHand) {
        Draw(picture, canvas, edge, true);
        return;
    }
    const int32_t step = SkinPictureHeight(picture);
    // A step of zero would keep the loop below from ever ending.
    if (step <= 0)
        return;
    for (int32_t y = edge.top; y < edge.bottom; y += step) {
        // The last piece is cut at the edge's end: a picture 10 high on an edge from 0 to 25 gets
        // 0 to 10, 10 to 20 and 20 to 25.
        const int32_t bottom = y + step < edge.bottom ? y + step : edge.bottom;
        Draw(picture, canvas, Rect{edge.left, y, edge.right, bottom}, false);
    }
}

} // namespace

void CSkinWindowImage::Paint(CCanvas* canvas, Rect& r, bool fillCentre) const
{
    const int32_t top = SkinPictureHeight(m_top);
    const int32_t bottom = SkinPictureHeight(m_bottom);

    const int32_t tl = CornerHeight(m_topLeft, m_left, top);
    const int32_t topLeftWidth = SkinPictureWidth(m_topLeft);
    Draw(m_topLeft, canvas, Rect{r.left, r.top, r.left + topLeftWidth, r.top + tl}, false);
    const int32_t tr = CornerHeight(m_topRight, m_right, top);
    const int32_t topRightWidth = SkinPictureWidth(m_topRight);
    Draw(m_topRight, canvas, Rect{r.right - topRightWidth, r.top, r.right, r.top + tr}, false);
    // The top edge fills the width between the corners but keeps its own height, even where a
    // corner reaches further down.
    Draw(m_top, canvas, Rect{r.left + topLeftWidth, r.top, r.right - topRightWidth, r.top + top}, true);

    const int32_t bl = CornerHeight(m_bottomLeft, m_left, bottom);
    const int32_t bottomLeftWidth = SkinPictureWidth(m_bottomLeft);
    Draw(m_bottomLeft, canvas, Rect{r.left, r.bottom - bl, r.left + bottomLeftWidth, r.bottom}, false);
    const int32_t br = CornerHeight(m_bottomRight, m_right, bottom);
    const int32_t bottomRightWidth = SkinPictureWidth(m_bottomRight);
    Draw(m_bottomRight, canvas, Rect{r.right - bottomRightWidth, r.bottom - br, r.right, r.bottom}, false);
    Draw(m_bottom, canvas, Rect{r.left + bottomLeftWidth, r.bottom - bottom, r.right - bottomRightWidth, r.bottom},
         true);

    const bool byHand = TilesEdgesByHand();
    const int32_t left = SkinPictureWidth(m_left);
    const int32_t right = SkinPictureWidth(m_right);
    // Each side starts and ends at the heights reserved for its corners, which is why those are
    // worked out first.
    DrawSideEdge(m_left, canvas, Rect{r.left, r.top + tl, r.left + left, r.bottom - bl}, byHand);
    DrawSideEdge(m_right, canvas, Rect{r.right - right, r.top + tr, r.right, r.bottom - br}, byHand);

    // The centre is bounded by the edge pictures, not the corners. In a 100 by 50 rectangle at
    // 0,0, sides 3 wide, a top of 20 and a bottom of 4 give 3,20 to 97,46.
    const Rect centre{r.left + left, r.top + top, r.right - right, r.bottom - bottom};
    // Without filling, the caller gets the centre back in r; with filling, r stays as it was.
    if (!fillCentre) {
        r = centre;
        return;
    }
    // A centre picture takes precedence over the colour.
    if (m_centre)
        Draw(m_centre, canvas, centre, true);
    else if (m_centreColor != kSkinNoColor && centre.right > centre.left && centre.bottom > centre.top)
        canvas->FillRect(centre, m_centreColor);
}

void CSkinControl::PaintBorder(CCanvas* canvas, Rect& r, uint8_t controlBorderStyle) const
{
    // The skin's style is used only when AppliesBorder accepts the control's own; otherwise the
    // control's style is drawn.
    const uint8_t style = AppliesBorder(controlBorderStyle) ? m_borderStyle : controlBorderStyle;
    switch (style) {
    case 1:
        canvas->DrawSolidBorder(r, m_lineColor);
        // Steps inside the line just drawn: 0,0 to 50,20 becomes 1,1 to 49,19.
        r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        return;
    case 2:
        canvas->DrawBorder(r, kEdgeSunken, kBorderAllSidesAdjust);
        // Unlike style 1, nothing is subtracted here; r goes to DrawBorder together with the
        // adjust flag.
        return;
    case 3:
        canvas->DrawBorder(r, kEdgeRaised, kBorderAllSidesAdjust);
        return;
    case 4:
        // Passing false leaves the centre unpainted and turns r into the area inside the frame.
        m_frame.Paint(canvas, r, false);
        return;
    default:
        return;
    }
}

void CSkinComboBox::PaintDropButton(CCanvas* canvas, const Rect& r, bool enabled, bool pressed, bool hot) const
{
    CInUsePic* picture = nullptr;
    // Hot and pressed together have a picture of their own; if it is absent, SelectImage decides
    // from the three states.
    if (hot && pressed && m_dropHotPressed)
        picture = m_dropHotPressed;
    else
        picture = m_dropButton.SelectImage(enabled, pressed, hot);
    if (!picture)
        return;
    const int32_t w = SkinPictureWidth(picture);
    const int32_t h = SkinPictureHeight(picture);
    // With a picture border the button keeps its own size, centred vertically and set in from the
    // right: a picture 10 high in a height of 20 starts 5 down.
    if (m_borderStyle == 4) {
        const int32_t top = r.top + (r.bottom - r.top - h) / 2;
        const int32_t right = r.right - static_cast<int32_t>(m_dropInset);
        Draw(picture, canvas, Rect{right - w, top, right, top + h}, false);
        return;
    }
    // The other styles keep the button's width but stretch it to the height inside the border. For
    // style 2, a picture 16 wide in 0,0 to 100,20 is drawn at 82,2 to 98,18.
    const int32_t b = m_borderStyle == 1 ? 1 : (m_borderStyle == 2 || m_borderStyle == 3) ? 2 : 0;
    Draw(picture, canvas, Rect{r.right - b - w, r.top + b, r.right - b, r.bottom - b}, true);
}

void CSkinBrowseButtons::Paint(CCanvas* canvas, const Rect& r, bool enabled, bool pressed,
                               int32_t activeButton) const
{
    const int32_t width = r.right - r.left;
    if (width <= 0)
        return;
    const int32_t part = width / 4;
    const int32_t extra = width % 4;
    int32_t left = r.left;
    for (int32_t n = 1; n <= 4; ++n) {
        // The remainder goes one pixel each to the first buttons, so the four fill the width
        // exactly: 102 gives 26, 26, 25 and 25.
        const int32_t right = left + part + (n <= extra ? 1 : 0);
        const CSkinButtonSimple& set = m_buttons[n - 1];
        CInUsePic* picture = nullptr;
        // A state without its own picture falls through to the next test and in the end to the
        // normal picture. Buttons count from 1, so an activeButton of 0 marks none.
        if (!enabled && set.m_disabled)
            picture = set.m_disabled;
        else if (pressed && activeButton == n && set.m_pressed)
            picture = set.m_pressed;
        else if (activeButton == n && set.m_hot)
            picture = set.m_hot;
        else
            picture = set.m_normal;
        Draw(picture, canvas, Rect{left, r.top, right, r.bottom}, true);
        left = right;
    }
}

bool CSkinScrollBar::PaintPart(CCanvas* canvas, const Rect& r, bool enabled, bool pressed, bool hot) const
{
    const CSkinWindowImage* image = nullptr;
    if (!enabled && m_thumbDisabled)
        image = m_thumbDisabled;
    else if (pressed && m_thumbPressed)
        image = m_thumbPressed;
    else if (hot && m_thumbHot)
        image = m_thumbHot;
    else
        image = m_thumb;
    // False tells the caller that nothing was drawn.
    if (!image)
        return false;
    // An image with neither centre picture nor colour would leave its middle unpainted, so the
    // whole area is filled first and the image's edges are drawn over it.
    if (!image->m_centre && !image->HasCentreColor())
        canvas->FillRect(r, m_frame.HasCentreColor() ? m_frame.m_centreColor : kButtonFaceColor);
    // Paint takes a rectangle it may change, so it gets a copy.
    Rect inside = r;
    image->Paint(canvas, inside, true);
    return true;
}
