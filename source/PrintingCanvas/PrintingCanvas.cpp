// The printing canvas's drawing operations: each goes to the print surface; pen and brush keep one saved
// level each, and what paper cannot do is refused.
#include "PrintingCanvas/CPrintingCanvas.h"

#include "cfont/CFont.h"
#include "general/ReportAssertion.h"
#include "general/SystemValues.h"
#include "drawkit/PGDraw.h"
#include "guiObjects/Regions.h"
#include "applic/RunTimeState.h"
#include "general/PictureInfo.h"
#include "inusepic/CInUsePic.h"
#include "vomos/XHeap.h"

#include <cstring>
#include <utility>

namespace {

// Reset puts this into the back and text colours.
constexpr uint32_t kNoColor = 0x80000000;
constexpr int32_t kRecordingKind = 1;
// This and kClipped are bits of the options given to DrawTextBaseLine.
constexpr uint32_t kOpaque = 2;
constexpr uint32_t kClipped = 4;

SurfaceRect ToSurface(const Rect& r)
{
    return SurfaceRect{r.left, r.top, r.right, r.bottom};
}

// The canvas's points as the surface's.
std::vector<SurfacePoint> ToSurface(const Java::Point* points, int32_t count)
{
    std::vector<SurfacePoint> out;
    // Null points give an empty list whatever count says, and the polygon calls then pass a count
    // of 0.
    for (int32_t i = 0; points && i < count; ++i)
        out.push_back(SurfacePoint{points[i].x, points[i].y});
    return out;
}

// Callers pass __LINE__, so the report tells which operation was refused.
void Refuse(int line)
{
    ReportAssertion("false", "PrintingCanvas", line);
}

} // namespace

// The surface is borrowed, not owned. It may be null, in which case drawing does nothing while the
// canvas's own pen, brush and position still change.
CPrintingCanvas::CPrintingCanvas(CSurface* surface, uint32_t id) : m_pSurface(surface), m_id(id) {}

CPrintingCanvas::~CPrintingCanvas()
{
    // The base's destructor must not reach the surface: it goes with the job.
    m_pSurface = nullptr;
}

void CPrintingCanvas::SetTransform(float m11, float m12, float m21, float m22, float dx, float dy)
{
    const float values[6] = {m11, m12, m21, m22, dx, dy};
    if (m_pSurface)
        m_pSurface->setTransform(values);
}

void CPrintingCanvas::DrawArc(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (m_pSurface)
        m_pSurface->drawArc(ToSurface(r), x1, y1, x2, y2);
}

void CPrintingCanvas::DrawChord(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (m_pSurface)
        m_pSurface->drawChord(ToSurface(r), x1, y1, x2, y2);
}

void CPrintingCanvas::DrawPie(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (m_pSurface)
        m_pSurface->drawPie(ToSurface(r), x1, y1, x2, y2);
}

void CPrintingCanvas::DrawPolygon(const Java::Point* points, int32_t count)
{
    if (!m_pSurface || count < 1)
        return;
    const std::vector<SurfacePoint> surfacePoints = ToSurface(points, count);
    m_pSurface->drawPolygon(surfacePoints.data(), static_cast<int32_t>(surfacePoints.size()));
}

void CPrintingCanvas::DrawPolyline(const Java::Point* points, int32_t count)
{
    if (!m_pSurface || count < 1)
        return;
    const std::vector<SurfacePoint> surfacePoints = ToSurface(points, count);
    m_pSurface->drawPolyline(surfacePoints.data(), static_cast<int32_t>(surfacePoints.size()));
}

void CPrintingCanvas::DrawRoundRectangle(const Rect& r, int32_t width, int32_t height)
{
    if (m_pSurface)
        m_pSurface->drawRoundRectangle(ToSurface(r), width, height);
}

void CPrintingCanvas::DrawHatchedFrame(uint32_t, const Rect&, bool, uint32_t, int32_t)
{
    Refuse(__LINE__);
}

// Accepts exactly one of the two option bits; anything else is reported. An opaque call with a
// rectangle is split in two, background first and text over it.
void CPrintingCanvas::DrawTextBaseLine(int32_t x, int32_t y, uint32_t options, const Rect* r, const char* text,
                                       int32_t length)
{
    if (options != kOpaque && options != kClipped)
        Refuse(__LINE__);
    if (!m_pSurface)
        return;
    SurfaceRect box{};
    if (r)
        box = ToSurface(*r);
    if ((options & kOpaque) && r) {
        m_pSurface->fillRect(box, ResolveColor(m_backColor));
        // The background is already painted, so the surface must not be asked for it again:
        // options 2 arrives there as 0. Without a rectangle the 2 is passed on, and 4 is passed on
        // in either case.
        options &= ~kOpaque;
    }
    m_pSurface->drawTextBaseLine(x, y, options, r ? &box : nullptr, text, length);
}

void CPrintingCanvas::DrawTextRotated(const char* text, int32_t length, const Java::Point& at, int32_t,
                                      float angle1, float angle2)
{
    if (!m_pSurface || !text)
        return;
    // The far corner is set to 32767 because the caller gives only a starting point and no box.
    Rect r{at.x, at.y, 32767, 32767};
    if (IsRecordingSurface()) {
        // The recording takes the text whole and turns it by the first angle.
        const std::string whole = length < 0 ? std::string(text) : std::string(text, strnlen(text, length));
        m_pSurface->drawStringRotated(whole.c_str(), at.x, at.y, static_cast<float>(static_cast<int32_t>(angle1)));
        return;
    }
    // Must come before DrawText, which carries no angles itself.
    m_pSurface->setTextRotation(static_cast<float>(static_cast<int32_t>(angle1)),
                                static_cast<float>(static_cast<int32_t>(angle2)));
    DrawText(text, length, r, 0x100);
}

bool CPrintingCanvas::GetClipRegion(Java::Shape*& region)
{
    if (!m_pSurface)
        return false;
    const SurfaceRect box = m_pSurface->GetClipBox2();
    // A box of four zeros means there is no clip; the answer is then false and region is left as
    // it was.
    if (box.left == 0 && box.top == 0 && box.right == 0 && box.bottom == 0)
        return false;
    ResetRegionToRect(region, Rect{box.left, box.top, box.right, box.bottom});
    return region != nullptr;
}

void CPrintingCanvas::CopyCanvasRegion(CCanvas*, const Rect&, int32_t, int32_t)
{
    // A screen buffer has no bytes a print surface could take here.
    Refuse(__LINE__);
}

void CPrintingCanvas::DrawBorder(const Rect& r, uint32_t edge, uint32_t flags)
{
    constexpr uint32_t kSides = 0x1 | 0x2 | 0x4 | 0x8;
    constexpr uint32_t kEtched = 6;
    if (flags & kSides) {
        // The style depends only on edge: with bit 0x2 or 0x8 it is 2, otherwise 3. An edge of 0xA
        // gives 2 and an edge of 0x5 gives 3.
        Draw3DFrame(r, (edge & (0x2 | 0x8)) ? 2 : 3);
        return;
    }
    if (edge == kEtched && (flags & 0x2))
        Draw3DFrame(r, 3);
}

void CPrintingCanvas::DrawRectangle(const Rect& r)
{
    if (m_pSurface)
        m_pSurface->drawRectangle(ToSurface(r));
}

void CPrintingCanvas::DrawFocusRect(const Rect& r)
{
    if (m_pSurface)
        m_pSurface->drawFocusRect(ToSurface(r));
}

// A recording surface gets the text whole and leaves line breaking to whoever plays it back. For
// other surfaces LayoutTextChunks splits it into placed pieces first.
void CPrintingCanvas::DrawText(const char* text, int32_t length, Rect& r, uint32_t flags)
{
    if (!m_pSurface || !text)
        return;
    // A negative length means the text ends with a zero byte. Otherwise at most length bytes are
    // read, fewer if a zero comes first, so the text needs no closing zero.
    const std::string whole = length < 0 ? std::string(text) : std::string(text, strnlen(text, length));
    // Copied before LayoutTextChunks is given r, so the surface sees the rectangle as it was
    // passed in.
    SurfaceRect box = ToSurface(r);
    if (IsRecordingSurface()) {
        m_pSurface->drawText(whole.c_str(), box, flags);
        return;
    }
    Array<CSurfaceTextChunk, 2> chunks;
    LayoutTextChunks(whole.c_str(), r, flags, chunks);
    m_pSurface->DrawTextChunks(chunks, box, flags);
    // The pieces belong to this method and are freed only after the surface has drawn them. The
    // array counts from 1.
    for (uint32_t i = 1; i <= chunks.count(); ++i)
        delete chunks.atGet(i);
}

void CPrintingCanvas::DrawEllipse(const Rect& r)
{
    if (m_pSurface)
        m_pSurface->drawEllipse(ToSurface(r));
}

void CPrintingCanvas::FillRect(const Rect& r, uint32_t color)
{
    if (m_pSurface)
        m_pSurface->fillRect(ToSurface(r), ResolveColor(color));
}

void CPrintingCanvas::EraseRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color)
{
    Rect r{x, y, x + width, y + height};
    // A negative size reaches left or up from the starting point: x 10 with width -4 gives 10 to
    // 6, swapped to 6 to 10.
    if (width < 0)
        std::swap(r.left, r.right);
    if (height < 0)
        std::swap(r.top, r.bottom);
    FillRect(r, color);
}

void CPrintingCanvas::DrawSolidBorder(const Rect& r, uint32_t color)
{
    if (m_pSurface)
        m_pSurface->drawSolidBorder(ToSurface(r), ResolveColor(color));
}

int32_t CPrintingCanvas::GetPixelColor(int32_t, int32_t)
{
    Refuse(__LINE__);
    return 0;
}

int32_t CPrintingCanvas::GetViewportOrigin(Java::Point& point)
{
    // A page has no scrolled view, so the origin is fixed at 0, 0.
    point = Java::Point{0, 0};
    return 0;
}

bool CPrintingCanvas::IsRecordingSurface()
{
    return m_pSurface && m_pSurface->getSurfaceKind() == kRecordingKind;
}

// The current position is kept here and not in the surface, which gets both ends of each line. The
// position moves on even without a surface, so a following LineTo joins up.
void CPrintingCanvas::LineTo(int32_t x, int32_t y)
{
    if (m_pSurface)
        m_pSurface->drawLine(m_currentX, m_currentY, x, y);
    m_currentX = x;
    m_currentY = y;
}

void CPrintingCanvas::MoveTo(int32_t x, int32_t y)
{
    m_currentX = x;
    m_currentY = y;
}

// Brings the canvas back to its state before colours, brush, font, clip and pen were chosen. The
// colours and the back mode are only set in the fields here, while the brush and pen are also sent
// to the surface.
void CPrintingCanvas::Reset()
{
    m_backColor = kNoColor;
    m_textColor = kNoColor;
    m_backMode = -1;
    ResetDrawMode();
    ReleaseBrush();
    ReleaseFont();
    ReleaseClip();
    ReleasePen();
}

void CPrintingCanvas::ReleaseBrush()
{
    if (m_brushSaved) {
        m_brush = m_savedBrush;
        m_brushSaved = false;
    }
    // Sent even when nothing was saved, so the surface is sure to hold the canvas's brush
    // afterwards.
    if (m_pSurface)
        m_pSurface->setBrush(m_brush);
}

void CPrintingCanvas::ReleaseFont()
{
    if (m_pSurface)
        m_pSurface->releaseFont();
    CCanvas::ReleaseFont();
}

void CPrintingCanvas::ReleaseClip()
{
    CCanvas::ReleaseClip();
}

// A non-null m_pPen doubles as the sign that m_savedPen holds a pen to go back to. The pen in
// force is sent in either case, which also replaces one set through SetSurfacePen.
void CPrintingCanvas::ReleasePen()
{
    if (m_pPen) {
        m_pen = m_savedPen;
        m_pPen = nullptr;
    }
    if (m_pSurface)
        m_pSurface->setPen(m_pen);
}

// The surface clips to rectangles only, so a region is reduced to its bounding box: an L-shaped
// one lets drawing through in its empty corner too. With no region, no drawing kit or no box, the
// surface is given null.
void CPrintingCanvas::SetClipArea(Java::Shape* region)
{
    m_pClip = region;
    if (!m_pSurface)
        return;
    Rect box{};
    Java::PGDraw* kit = CurrentDrawKit();
    if (region && kit && kit->rgetBoundingRect(region, box)) {
        const SurfaceRect r = ToSurface(box);
        m_pSurface->SetClipRect(&r);
        return;
    }
    m_pSurface->SetClipRect(nullptr);
}

// Goes to the surface alone; m_pClip keeps the region last given to SetClipArea.
void CPrintingCanvas::SetClipRect(const Rect& r)
{
    if (!m_pSurface)
        return;
    const SurfaceRect box = ToSurface(r);
    m_pSurface->SetClipRect(&box);
}

// Answers the colour just set, not the one before it.
uint32_t CPrintingCanvas::SetBackColor(uint32_t color)
{
    m_backColor = color;
    if (m_pSurface)
        m_pSurface->setBackColor(color);
    return color;
}

void CPrintingCanvas::SetBackMode(int32_t mode)
{
    m_backMode = mode;
    if (m_pSurface)
        m_pSurface->setBackMode(mode);
}

void CPrintingCanvas::SetTextColor(uint32_t color)
{
    // The base gets the colour as given, and only the surface gets the resolved one.
    CCanvas::SetTextColor(color);
    if (m_pSurface)
        m_pSurface->setTextColor(ResolveColor(color));
}

// Keeps the brush in force as the single saved level and puts the new one in its place. A second
// change overwrites that level: from A to B to C, ReleaseBrush goes back to B and not to A.
void CPrintingCanvas::ChangeFill(const CSurfaceBrush& brush)
{
    m_savedBrush = m_brush;
    m_brushSaved = true;
    m_brush = brush;
    if (m_pSurface)
        m_pSurface->setBrush(m_brush);
}

void CPrintingCanvas::SetFillColor(uint32_t color)
{
    ChangeFill(CSurfaceBrush{ResolveColor(color), 0, 0});
}

void CPrintingCanvas::SetFillColorStyle(uint32_t color, uint32_t mode)
{
    // The 2 keeps these brushes apart from the values 0 and 1 that SetFillColor and SetFillStyle
    // use: mode 0 becomes 2.
    ChangeFill(CSurfaceBrush{ResolveColor(color), mode + 2, 0});
}

// Styles 0 to 4 are plain fills from white through three greys to black. Style 5 keeps the present
// colour and changes only the brush's style to 1.
void CPrintingCanvas::SetFillStyle(uint32_t style)
{
    static constexpr uint32_t kGreys[] = {0xFFFFFF, 0xC0C0C0, 0xA0A0A0, 0x808080, 0x000000};
    if (style < 5) {
        ChangeFill(CSurfaceBrush{kGreys[style], 0, 0});
        return;
    }
    if (style == 5) {
        ChangeFill(CSurfaceBrush{m_brush.color, 1, 0});
        return;
    }
    Refuse(__LINE__);
    // A refused style leaves the brush and its saved level alone; the brush in force is just sent
    // again.
    if (m_pSurface)
        m_pSurface->setBrush(m_brush);
}

// Does nothing for null or for the font already selected, so a change made inside the same font
// object does not reach the surface this way.
void CPrintingCanvas::SelectFont(CFont* font)
{
    if (!font || font == m_pFont)
        return;
    // The new font is held before the old one is let go, so it cannot vanish in between.
    font->AddRef();
    // The base's version is called directly, so the surface is not told to drop its font just
    // before it gets the next one.
    CCanvas::ReleaseFont();
    m_pFont = font;
    if (!m_pSurface)
        return;
    CSurfaceFont surfaceFont;
    // A std::string must not be built from null, so a font without a name gives an empty one.
    surfaceFont.faceName = font->GetNameInForce() ? font->GetNameInForce() : "";
    surfaceFont.size = font->GetSizeInForce();
    surfaceFont.bold = font->IsBoldInForce();
    surfaceFont.italic = font->IsItalicInForce();
    surfaceFont.strikeThrough = font->IsStrikeOut();
    surfaceFont.underline = font->IsUnderline();
    m_pSurface->setFont(surfaceFont);
    // The rotation belongs to the font here and replaces whatever DrawTextRotated set before. It
    // is cut to whole numbers in the same way.
    m_pSurface->setTextRotation(static_cast<float>(static_cast<int32_t>(font->GetTextRotation())),
                                static_cast<float>(static_cast<int32_t>(font->GetCharRotation())));
}

// Changes only the surface's pen; m_pen and the saved level stay as they are.
void CPrintingCanvas::SetSurfacePen(const CSurfacePen& pen)
{
    if (m_pSurface)
        m_pSurface->setPen(pen);
}

// Pens are told apart by address, so passing the same object again does nothing even if its
// contents have changed. A second pen without a ReleasePen between saves the first one, as
// ChangeFill does with brushes.
void CPrintingCanvas::SetLineAttributes(const CanvasPen* pen)
{
    if (!pen || pen == m_pPen)
        return;
    m_pPen = pen;
    m_savedPen = m_pen;
    // Only the low 16 bits of the style are passed on: 0x10002 becomes 2.
    m_pen = CSurfacePen{pen->color, pen->style & 0xFFFF, static_cast<int32_t>(pen->width)};
    SetSurfacePen(m_pen);
}

void CPrintingCanvas::PopTransform()
{
    if (m_pSurface)
        m_pSurface->clearTransform();
    CCanvas::PopTransform();
}

namespace {

// Icons, cursors and icons taken as plain images are not for paper.
bool IsPaperImageType(int32_t type)
{
    return type != PICTURE_ICON && type != 4 && type != PICTURE_CURSOR && type != PICTURE_PLAIN_ICON;
}

} // namespace

// Answers the surface's index for a picture, with 0 meaning there is no surface or no picture. The
// cache slot serves as the key, so a picture drawn on many pages is looked up instead of being
// read and converted again. An index may come back without image data, when the key is 0, the
// bytes cannot be read or the type is not for paper.
uint32_t CPrintingCanvas::DefineSurfaceImage(CInUsePic* picture)
{
    if (!m_pSurface || !picture)
        return 0;
    const uint32_t key = picture->GetCacheSlot();
    if (const uint32_t known = m_pSurface->keyedImageIndx(key))
        return known;
    const uint32_t index = m_pSurface->newImageIndx(key);
    if (key == 0)
        return index;
    uint32_t length = 0;
    CRunTimeState* runtime = AppRunTime();
    // The bytes are this method's to free, and every path past the null check below reaches the
    // free at the end.
    uint8_t* bytes = runtime ? runtime->ReadCachedPicture(picture, length) : nullptr;
    if (!bytes)
        return index;
    const int32_t type = GetPictureType(bytes, length);
    if (IsPaperImageType(type)) {
        // The print service reads the kinds the screen reads; the others go as PNG, as they do there.
        ConvertedPicture converted;
        const int32_t conversion = picture->ConvertImage(bytes, length, converted);
        const int32_t width = static_cast<int32_t>(picture->GetWidth());
        const int32_t height = static_cast<int32_t>(picture->GetHeight());
        // 0 means the converted PNG is used, a negative answer means the original bytes go with
        // their own type, and a positive one defines nothing.
        if (conversion == 0)
            m_pSurface->defineImage(index, converted.data, converted.length, width, height, PICTURE_PNG);
        else if (conversion < 0)
            m_pSurface->defineImage(index, bytes, length, width, height, type);
    }
    // Must stay after defineImage, which may be given these very bytes.
    vosPrivateHeap().free(bytes);
    return index;
}

int32_t CPrintingCanvas::DrawImage(CCanvas*, CInUsePic* picture, const Rect& r, int32_t x, int32_t y, bool stretch,
                                   uint32_t, uint32_t)
{
    // An index other than 0 also proves that m_pSurface is set, so it is not tested again.
    const uint32_t index = DefineSurfaceImage(picture);
    if (index != 0)
        m_pSurface->drawImage(ToSurface(r), index, stretch ? 1 : 0, -x, -y);
    return 0;
}

int32_t CPrintingCanvas::DrawImageTile(CCanvas*, CInUsePic* picture, const Rect& r, int32_t a, int32_t b)
{
    // Third value of the mode argument, beside the 0 and 1 that DrawImage passes for plain and
    // stretched.
    constexpr int32_t kTiled = 2;
    const uint32_t index = DefineSurfaceImage(picture);
    if (index != 0)
        m_pSurface->drawImage(ToSurface(r), index, kTiled, -a, -b);
    return 0;
}

// Places image bytes that have no picture object behind them. Key 0 is used without a lookup, so
// the same bytes added twice are defined twice.
int32_t CPrintingCanvas::AddImageBytes(const uint8_t* bytes, uint32_t length, const Rect& r, bool stretch)
{
    if (!m_pSurface || !bytes || length == 0)
        return 0;
    // Preset to zero, so that the size passed on is defined even if GetPictureSize does not fill
    // it in.
    PictureSize size{0, 0};
    const int32_t type = GetPictureSize(bytes, length, &size);
    const uint32_t index = m_pSurface->newImageIndx(0);
    m_pSurface->defineImage(index, bytes, length, static_cast<int32_t>(size.width), static_cast<int32_t>(size.height),
                            type);
    m_pSurface->drawImage(ToSurface(r), index, stretch ? 1 : 0, 0, 0);
    return 0;
}

void CPrintingCanvas::FillCheckerPattern(const Rect& r, uint32_t color1, uint32_t color2)
{
    // Only a recording surface can take the base's way of drawing the pattern; on others it is
    // refused.
    if (IsRecordingSurface()) {
        CCanvas::FillCheckerPattern(r, color1, color2);
        return;
    }
    Refuse(__LINE__);
}

void CPrintingCanvas::FloodFill(CWindowBase*, bool, int32_t, int32_t, uint32_t, int32_t)
{
    Refuse(__LINE__);
}
