// A window's graphics context: its drawing state, the server's draw properties and drawing methods
// decoded into one parameter record, and the conversion of the server's unit into pixels.
#include "graphs/CGraphicsContext.h"

#include <algorithm>
#include <cstring>

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "cfont/CFont.h"
#include "drawkit/PGDraw.h"
#include "general/DskParamOps.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "inusepic/CInUsePic.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"

namespace {

float rawRealValue(const DskParam* value);

// The caller owns the copy and gives it back with vosPrivateHeap().free. A null text yields an
// empty string, so a null result means that the allocation failed.
char* copyText(const char* text)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    char* copy = static_cast<char*>(vosPrivateHeap().alloc(length + 1));
    if (!copy)
        return nullptr;
    if (length)
        std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// Takes the first four bytes of the body as they are, whatever header.format says. Integers,
// colours and styles of drawing methods come through here; memcpy avoids reading the body through
// a pointer of another type.
uint32_t body32(const DskParam* value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, value->body.raw, sizeof(bits));
    return bits;
}

// The float counterpart of body32: the bits are reinterpreted, not converted, so an integer 1
// would not come out as 1.0. Use realValue where the format has to decide.
float bodyFloat(const DskParam* value)
{
    float real = 0;
    std::memcpy(&real, value->body.raw, sizeof(real));
    return real;
}

// A Real arrives as a double; a float or an integer is taken as what it is. A value that is no number
// counts as 0 and one beyond a million as that bound: font sizes, rotations and scales take it in floats
// and pass it on as whole numbers.
float realValue(const DskParam* value)
{
    constexpr float kBound = 1.0e6f;
    const float real = rawRealValue(value);
    // Only NaN differs from itself. It has to be caught before the clamp, whose comparisons are
    // all false for NaN and would let it through.
    if (!(real == real))
        return 0;
    return std::clamp(real, -kBound, kBound);
}

float rawRealValue(const DskParam* value)
{
    switch (value->header.format) {
    case DSK_FMT_DOUBLE:
        return DoubleToFloat(value->body.doubleValue);
    case DSK_FMT_FLOAT:
        return value->body.floatValue;
    case DSK_FMT_INTEGER:
        // The signed cast comes first so that a stored 0xFFFFFFFF becomes -1 and not about 4.29
        // billion.
        return static_cast<float>(static_cast<int32_t>(value->body.integer));
    default:
        return DoubleToFloat(value->body.doubleValue);
    }
}

// The parameters a method needs; a shorter list is refused.
int32_t requiredParams(uint32_t method)
{
    // Each count is one more than the highest index that ReadDrawingMethod, ReadPictureMethod or
    // GetPoint passes to at() for that method: an arc reads its colour at index 8 and so needs 9.
    // Change both together, because at() checks no bounds.
    switch (method) {
    case GC_GET_POINT:
    case GC_DRAW_FILLED_POLYGON:
    case GC_DRAW_POLYGON:
        return 2;
    case GC_DRAW_PICTURE_AT:
    case GC_DRAW_POINT:
        return 3;
    case GC_DRAW_FLOOD_FILL:
    case GC_DRAW_GRID:
    case GC_DRAW_TEXT_AT:
        return 4;
    case GC_DRAW_ELLIPSE:
    case GC_DRAW_FILLED_RECTANGLE:
    case GC_DRAW_PICTURE_IN:
    case GC_DRAW_RECTANGLE:
    case GC_DRAW_SOLID_RECTANGLE:
    case GC_DRAW_LINE:
        return 5;
    case GC_DRAW_TEXT_IN:
        return 6;
    case GC_DRAW_ROUND_RECTANGLE:
        return 7;
    case GC_DRAW_GRID_IN_RECT:
        return 8;
    case GC_DRAW_ARC:
    case GC_DRAW_CHORD:
    case GC_DRAW_PIE:
        return 9;
    default:
        // With 0, readParamList accepts even a null value and leaves the list empty, so a method
        // that lands here must not call at().
        return 0;
    }
}

} // namespace

// The method's parameters as an array of records: the list's elements, or the single value. Null when
// fewer than the method needs are there, or one of them is missing.
struct MethodParams {
    DskParam* const* items = nullptr;
    int32_t count = 0;
    DskParam* single = nullptr;

    // A single value answers for every index. That holds because readParamList sets single only
    // when the method needs one parameter.
    DskParam* at(int32_t i) const { return single ? single : items[i]; }
};

namespace {

bool readParamList(DskParam* value, int32_t needed, MethodParams& list)
{
    if (needed == 0)
        return true;
    if (!value)
        return false;
    // A bare value stands for a list of one, so an undo count may arrive either way.
    if (value->header.format != DSKPARAMLIST) {
        if (needed > 1)
            return false;
        list.single = value;
        list.count = 1;
        return true;
    }
    const int32_t count = value->body.list.count;
    if (count < needed || count > static_cast<int32_t>(DSK_MAX_LIST_ITEMS))
        return false;
    // Only the needed elements are checked. A longer list is accepted, but an element past that
    // point may still be null.
    for (int32_t i = 0; i < needed; ++i) {
        if (!value->body.list.items[i])
            return false;
    }
    list.items = value->body.list.items;
    list.count = count;
    return true;
}

bool isCompactApplication(CWindow* window)
{
    CApplication* application = window ? window->GetApplication() : nullptr;
    return application && application->IsCompact();
}

} // namespace

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. NaN gives 0. Limiting the
// range to 2^28 keeps the cast defined, as converting a float beyond int32_t is not, and leaves
// room to add several results without overflow.
int32_t TruncateToPixels(float value)
{
    constexpr float kBound = 268435456.0f;  // 2^28
    if (!(value == value))
        return 0;
    if (value >= kBound)
        return 1 << 28;
    if (value <= -kBound)
        return -(1 << 28);
    return static_cast<int32_t>(value);
}

// Values beyond the float range, infinities included, become the largest finite float of the same
// sign, since the plain cast is undefined for finite doubles out there. NaN fails both comparisons
// and passes through; realValue and TruncateToPixels turn it into 0.
float DoubleToFloat(double value)
{
    constexpr double kMax = 3.4028234663852886e38;
    if (value > kMax)
        return 3.4028234663852886e38f;
    if (value < -kMax)
        return -3.4028234663852886e38f;
    return static_cast<float>(value);
}

// Being noexcept, this may return null, and the new expression then skips the constructor and
// yields null. Code that creates a context must expect that.
void* CGraphicsContext::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().alloc(size);
}

void CGraphicsContext::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

// The font's name, size and weight are copied, so the context keeps no pointer to defaultFont.
// Without a font the name is empty and the size 0. If the copy of the name fails, m_fontName stays
// null, which SetDrawProperty treats as an empty name.
CGraphicsContext::CGraphicsContext(CWindow* window, CFont* defaultFont) : m_pWindow(window)
{
    m_fontName = copyText(defaultFont ? defaultFont->GetName() : "");
    m_fontSize = defaultFont ? defaultFont->GetSize() : 0;
    m_fontBold = defaultFont && defaultFont->IsBold() ? 1 : 0;
}

// Releases what the context holds: the recorded operations, its reference on m_pFont and the
// name's block. The window is not owned and is left alone.
CGraphicsContext::~CGraphicsContext()
{
    TrimOperations(0);
    if (m_pFont)
        m_pFont->DecRef();
    m_pFont = nullptr;
    vosPrivateHeap().free(m_fontName);
    m_fontName = nullptr;
}

// m_drawWindow chooses between the whole window and its client area. The result is never negative,
// and is 0 without a window, so GetPoint then finds no point inside.
int32_t CGraphicsContext::BoundsWidth() const
{
    if (!m_pWindow)
        return 0;
    const int32_t width = m_drawWindow ? m_pWindow->GetWidthField() : m_pWindow->GetClientWidth();
    return width < 0 ? 0 : width;
}

int32_t CGraphicsContext::BoundsHeight() const
{
    if (!m_pWindow)
        return 0;
    const int32_t height = m_drawWindow ? m_pWindow->GetHeightField() : m_pWindow->GetClientHeight();
    return height < 0 ? 0 : height;
}

// Switches to the user scale with the origin at 0,0 and the current bounds as extent, so at first
// one unit equals one pixel. The extent stays fixed afterwards, so drawing stretches when the
// window is resized. A user scale already in force is kept.
void CGraphicsContext::EnsureUserScale()
{
    if (m_scaleMode == 1)
        return;
    m_scaleMode = 1;
    m_scaleLeft = 0;
    m_scaleTop = 0;
    m_scaleWidth = static_cast<float>(BoundsWidth());
    m_scaleHeight = static_cast<float>(BoundsHeight());
}

// Kind 1 is a horizontal position, 2 a vertical position, 3 a horizontal length, and anything else
// a vertical length. Positions are shifted by the scale's origin, lengths are not.
int32_t CGraphicsContext::ScaleToPixels(int32_t kind, float value) const
{
    const bool horizontal = kind == 1 || kind == 3;
    switch (m_scaleMode) {
    case 1: {
        const float extent = horizontal ? m_scaleWidth : m_scaleHeight;
        // A zero extent would divide by zero, so the value is then taken as pixels.
        if (extent == 0.0f)
            return TruncateToPixels(value);
        const float offset = kind == 1 ? m_scaleLeft : kind == 2 ? m_scaleTop : 0.0f;
        const float pixels = static_cast<float>(horizontal ? BoundsWidth() : BoundsHeight());
        // With left 50, width 200 and 400 pixels of bounds, position 100 gives (100 - 50) * 400 /
        // 200 = 100, while length 100 gives 200. A negative extent flips the axis: with top 100,
        // height -100 and 200 pixels, position 100 lands at 0 and position 0 at 200.
        return TruncateToPixels((value - offset) * pixels / extent);
    }
    // Modes 2 and 3 count 1440 and 72 units to the inch. At 96 dots per inch, 720 units in mode 2
    // and 36 in mode 3 both give 48 pixels.
    case 2:
        return TruncateToPixels(static_cast<float>(horizontal ? g_screenDpiX.load() : g_screenDpiY.load()) * value / 1440.0f);
    case 3:
        return TruncateToPixels(static_cast<float>(horizontal ? g_screenDpiX.load() : g_screenDpiY.load()) * value / 72.0f);
    default:
        return TruncateToPixels(value);
    }
}

// Finds the field for the number, compares, records the change if needed, then stores it. The
// value is stored even when recording fails, and the failure is returned. Real properties use
// real, the font name uses text, and the rest use value.
uint32_t CGraphicsContext::SetDrawProperty(uint32_t number, uint32_t value, float real, const char* text,
                                           bool replaying)
{
    if (number < GC_PROP_FILL_COLOR || number > GC_PROP_DRAW_WINDOW) {
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
    uint32_t* integerField = nullptr;
    uint8_t* byteField = nullptr;
    float* realField = nullptr;
    // The font name has no case because it is handled apart. Any other number in the accepted
    // range needs one, since the code below falls back to dereferencing byteField.
    switch (number) {
    case GC_PROP_FILL_COLOR: integerField = &m_fillColor; break;
    case GC_PROP_FILL_STYLE: byteField = &m_fillStyle; break;
    case GC_PROP_FONT_BOLD: byteField = &m_fontBold; break;
    case GC_PROP_FONT_ITALIC: byteField = &m_fontItalic; break;
    case GC_PROP_FONT_SIZE: realField = &m_fontSize; break;
    case GC_PROP_FONT_UNDERLINE: byteField = &m_fontUnderline; break;
    case GC_PROP_FONT_STRIKETHRU: byteField = &m_fontStrikethru; break;
    case GC_PROP_DRAW_MODE: byteField = &m_drawMode; break;
    case GC_PROP_DRAW_STYLE: byteField = &m_drawStyle; break;
    case GC_PROP_TEXT_ALIGN: byteField = &m_textAlign; break;
    case GC_PROP_TEXT_ROTATION: realField = &m_textRotation; break;
    case GC_PROP_CHAR_ROTATION: realField = &m_charRotation; break;
    case GC_PROP_DRAW_WIDTH: byteField = &m_drawWidth; break;
    case GC_PROP_DRAW_WINDOW: byteField = &m_drawWindow; break;
    default: break;
    }
    const bool boolean = number == GC_PROP_FONT_BOLD || number == GC_PROP_FONT_ITALIC ||
                         number == GC_PROP_FONT_UNDERLINE || number == GC_PROP_FONT_STRIKETHRU;
    // Reduced to 0 or 1 before the comparison, so that 5 does not count as a change from a stored
    // 1.
    if (boolean)
        value = value != 0 ? 1 : 0;
    // This must be settled before the field is overwritten below, or no change would ever be seen.
    bool differs;
    if (number == GC_PROP_FONT_NAME)
        differs = std::strcmp(m_fontName ? m_fontName : "", text ? text : "") != 0;
    else if (realField)
        differs = *realField != real;
    else if (integerField)
        differs = *integerField != value;
    else
        differs = *byteField != value;

    uint32_t result = VR_OK;
    // Without an operation list the property just goes into its field. The replaying flag keeps a
    // property that is set during a replay from being recorded again.
    if (m_autoRedraw && !replaying && m_pOperations && differs)
        result = RecordOperation(number, value, real, text, nullptr);

    if (number == GC_PROP_FONT_NAME) {
        if (differs) {
            // The copy is made before the old name is freed, so a failed allocation leaves the old
            // name in place. An earlier recording error takes precedence over VR_OUT_OF_MEMORY.
            char* copy = copyText(text);
            if (copy) {
                vosPrivateHeap().free(m_fontName);
                m_fontName = copy;
            } else if (result == VR_OK) {
                result = VR_OUT_OF_MEMORY;
            }
        }
    } else if (realField) {
        *realField = real;
    } else if (integerField) {
        *integerField = value;
    } else {
        *byteField = static_cast<uint8_t>(value);
    }
    // The range test relies on the numbering of the font properties. The flag is set even when the
    // new value equals the old one.
    if ((number >= GC_PROP_FONT_BOLD && number <= GC_PROP_FONT_STRIKETHRU) || number == GC_PROP_TEXT_ROTATION ||
        number == GC_PROP_CHAR_ROTATION)
        m_fontChanged = 1;
    return result;
}

// Entry point for property and method numbers alike. Auto redraw, the scale and the commands are
// handled here, the other draw properties go to SetDrawProperty, and drawing goes to
// ReadDrawingMethod. Only methods that return something write to out, which may be null.
uint32_t CGraphicsContext::ReadMethodParams(uint32_t number, DskParam* value, DskParam* out)
{
    switch (number) {
    case GC_PROP_AUTO_REDRAW: {
        if (!value)
            return VR_WRONG_PARAM_TYPE;
        const bool on = value->body.boolean != 0;
        m_autoRedraw = on ? 1 : 0;
        // Switching auto redraw off discards the operations recorded so far; switching it on again
        // does not bring them back.
        if (!on)
            TrimOperations(0);
        return VR_OK;
    }
    case GC_PROP_SCALE_LEFT:
    case GC_PROP_SCALE_HEIGHT:
    case GC_PROP_SCALE_TOP:
    case GC_PROP_SCALE_WIDTH: {
        if (!value)
            return VR_WRONG_PARAM_TYPE;
        // Has to come before the assignment, because entering the user scale resets all four
        // values. Setting left to 50 in pixel mode on bounds 400 wide thus gives left 50 and width
        // 400.
        EnsureUserScale();
        const float real = realValue(value);
        if (number == GC_PROP_SCALE_LEFT)
            m_scaleLeft = real;
        else if (number == GC_PROP_SCALE_HEIGHT)
            m_scaleHeight = real;
        else if (number == GC_PROP_SCALE_TOP)
            m_scaleTop = real;
        else
            m_scaleWidth = real;
        return VR_OK;
    }
    case GC_PROP_SCALE_MODE: {
        if (!value)
            return VR_WRONG_PARAM_TYPE;
        const uint32_t mode = value->body.integer;
        if (mode == 1) {
            // Clearing the mode gets past the early return in EnsureUserScale, so asking for mode
            // 1 again resets the scale to the current bounds.
            m_scaleMode = 0;
            EnsureUserScale();
        }
        m_scaleMode = static_cast<uint8_t>(mode);
        return VR_OK;
    }
    case GC_GET_POINT:
        return GetPoint(value, out);
    case GC_DRAW_SIZE:
        if (out)
            MakeParamInteger(out, static_cast<uint32_t>(GetOperationCount()));
        return VR_OK;
    case GC_DRAW_UNDO: {
        MethodParams list;
        if (!readParamList(value, 1, list))
            return VR_WRONG_PARAM_TYPE;
        Undo(static_cast<int32_t>(body32(list.at(0))));
        return VR_OK;
    }
    case GC_CLEAR_GRAPHICS:
        // The operations go first, so that the redraw finds none of them left.
        TrimOperations(0);
        if (m_pWindow)
            m_pWindow->RedrawNow();
        return VR_OK;
    case GC_BEGIN_BATCH:
        m_batchDrawing = 1;
        return VR_OK;
    case GC_END_BATCH:
        // Batches do not nest: one end closes any number of begins, and an end without a begin
        // invalidates nothing.
        if (m_batchDrawing) {
            m_batchDrawing = 0;
            if (m_pWindow)
                m_pWindow->InvalidateFrame();
        }
        return VR_OK;
    default:
        break;
    }
    if (number >= GC_PROP_FILL_COLOR && number <= GC_PROP_DRAW_WINDOW) {
        if (!value)
            return VR_WRONG_PARAM_TYPE;
        if (number == GC_PROP_FONT_NAME) {
            const char* text = GetParamString(value, 0);
            return SetDrawProperty(number, 0, 0, text ? text : "", false);
        }
        const bool real =
            number == GC_PROP_FONT_SIZE || number == GC_PROP_TEXT_ROTATION || number == GC_PROP_CHAR_ROTATION;
        const bool boolean = number == GC_PROP_FONT_BOLD || number == GC_PROP_FONT_ITALIC ||
                             number == GC_PROP_FONT_UNDERLINE || number == GC_PROP_FONT_STRIKETHRU;
        // Booleans and integers sit in different members of the body, so this list of boolean
        // properties must match the one in SetDrawProperty.
        const uint32_t integer = boolean ? value->body.boolean : value->body.integer;
        return SetDrawProperty(number, real ? 0 : integer, real ? realValue(value) : 0, nullptr, false);
    }
    if ((number >= GC_DRAW_ARC && number <= GC_DRAW_TEXT_IN) || number == GC_DRAW_LINE || number == GC_DRAW_POINT)
        return ReadDrawingMethod(number, value);
    ReportAssertion("false", __FILE__, __LINE__);
    return VR_OK;
}

// Unpacks the parameters by position into a DrawParams and hands it to ExecuteMethod. Coordinates
// stay in the caller's unit here. The parameter check comes first, so a bad list reports
// VR_WRONG_PARAM_TYPE even for a method that compact mode refuses.
uint32_t CGraphicsContext::ReadDrawingMethod(uint32_t number, DskParam* value)
{
    MethodParams list;
    if (!readParamList(value, requiredParams(number), list))
        return VR_WRONG_PARAM_TYPE;
    if (isCompactApplication(m_pWindow) &&
        (number == GC_DRAW_ARC || number == GC_DRAW_CHORD || number == GC_DRAW_FLOOD_FILL || number == GC_DRAW_PIE))
        return VR_NOT_IN_COMPACT_MODE;

    DrawParams params;
    auto f = [&list](int32_t i) { return bodyFloat(list.at(i)); };
    auto u = [&list](int32_t i) { return body32(list.at(i)); };
    switch (number) {
    case GC_DRAW_ARC:
    case GC_DRAW_CHORD:
    case GC_DRAW_PIE:
        params.x1 = f(0), params.y1 = f(1), params.x2 = f(2), params.y2 = f(3);
        params.x3 = f(4), params.y3 = f(5), params.x4 = f(6), params.y4 = f(7);
        params.colour = u(8);
        break;
    case GC_DRAW_ELLIPSE:
    case GC_DRAW_FILLED_RECTANGLE:
    case GC_DRAW_RECTANGLE:
    case GC_DRAW_SOLID_RECTANGLE:
    case GC_DRAW_LINE:
        params.x1 = f(0), params.y1 = f(1), params.x2 = f(2), params.y2 = f(3);
        params.colour = u(4);
        break;
    case GC_DRAW_FILLED_POLYGON:
    case GC_DRAW_POLYGON: {
        uint32_t length = 0;
        const void* bytes = GetParamBinary(list.at(0), &length);
        if (!bytes)
            length = 0;
        // The division drops an incomplete point at the end of the data. Missing data counts as
        // zero points, and the method still runs.
        params.pointCount = static_cast<int32_t>(length / sizeof(DrawPoint));
        params.colour = u(1);
        if (params.pointCount > 0) {
            params.points = static_cast<DrawPoint*>(vosPrivateHeap().alloc(params.pointCount * sizeof(DrawPoint)));
            if (!params.points)
                return VR_OUT_OF_MEMORY;
            std::memcpy(params.points, bytes, params.pointCount * sizeof(DrawPoint));
        }
        const uint32_t result = ExecuteMethod(number, &params, false);
        // The block is freed whatever the result, so nothing that ExecuteMethod keeps may point
        // into it.
        vosPrivateHeap().free(params.points);
        return result;
    }
    case GC_DRAW_FLOOD_FILL:
        params.x1 = f(0), params.y1 = f(1);
        params.fillType = u(2);
        params.colour = u(3);
        // What a flood fill covers depends on the pixels already drawn. The flag is cleared before
        // the fill runs, so it stays cleared even if ExecuteMethod fails.
        m_canPrune = 0;
        break;
    case GC_DRAW_GRID:
    case GC_DRAW_GRID_IN_RECT:
        params.gridStyle = u(0);
        params.xStep = f(1), params.yStep = f(2);
        params.colour = u(3);
        // The plain grid passes only four parameters, so indexes 4 to 7 may be read for the
        // rectangle form alone.
        if (number == GC_DRAW_GRID_IN_RECT)
            params.x1 = f(4), params.y1 = f(5), params.x2 = f(6), params.y2 = f(7);
        // The result is dropped: for grids the caller gets VR_OK even when drawing or recording
        // fails.
        ExecuteMethod(number, &params, false);
        return VR_OK;
    case GC_DRAW_PICTURE_AT:
    case GC_DRAW_PICTURE_IN:
        return ReadPictureMethod(number, list.at(0), list);
    case GC_DRAW_ROUND_RECTANGLE:
        params.x1 = f(0), params.y1 = f(1), params.x2 = f(2), params.y2 = f(3);
        params.cornerWidth = f(4), params.cornerHeight = f(5);
        params.colour = u(6);
        break;
    case GC_DRAW_TEXT_AT:
    case GC_DRAW_TEXT_IN: {
        char* text = GetParamString(list.at(0), 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        params.text = text;
        params.x1 = f(1), params.y1 = f(2);
        // The colour comes last, at index 5 after a rectangle and at index 3 after a single
        // position.
        if (number == GC_DRAW_TEXT_IN)
            params.x2 = f(3), params.y2 = f(4), params.colour = u(5);
        else
            params.colour = u(3);
        break;
    }
    case GC_DRAW_POINT:
        params.x1 = f(0), params.y1 = f(1);
        // A point is passed on as a horizontal stretch one unit long: 10,20 gets the end 11,20.
        // The unit is the caller's, not necessarily a pixel.
        params.x2 = params.x1 + 1.0f, params.y2 = params.y1;
        params.colour = u(2);
        break;
    default:
        // 304 and 305 reach the context but draw nothing.
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
    return ExecuteMethod(number, &params, false);
}

// Makes a picture from the first parameter, draws it and settles who keeps its reference.
// ReadDrawingMethod has already checked the list, so indexes 1 and 2, and for the rectangle form 3
// and 4, are present.
uint32_t CGraphicsContext::ReadPictureMethod(uint32_t number, DskParam* picture, const MethodParams& list)
{
    // The picture may itself come wrapped in a list, of which the first element is used.
    if (picture->header.format == DSKPARAMLIST) {
        if (picture->body.list.count == 0 || !picture->body.list.items[0])
            return VR_WRONG_PARAM_TYPE;
        picture = picture->body.list.items[0];
    }
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    // A reference carries its data in the body itself, so the bytes passed on are those of the
    // pair and stay valid only as long as the parameter does.
    if (picture->header.format == DSK_FMT_PICTURE_REF) {
        bytes = reinterpret_cast<const uint8_t*>(&picture->body.pair);
        length = sizeof(picture->body.pair);
    } else {
        bytes = static_cast<const uint8_t*>(GetParamBinary(picture, &length));
    }
    if (!bytes || length == 0)
        return VR_WRONG_PARAM_TYPE;
    CRunTimeState* runtime = AppRunTime();
    void* made = nullptr;
    if (runtime) {
        const uint32_t result = runtime->CreatePictureFromValue(&made, bytes, length, 0, true, 0, 0);
        if (result != VR_OK)
            return result;
    }
    // No runtime state, or a creation that succeeds without a picture, counts as success with
    // nothing drawn.
    if (!made)
        return VR_OK;
    DrawParams params;
    params.pPicture = static_cast<CInUsePic*>(made);
    params.x1 = bodyFloat(list.at(1)), params.y1 = bodyFloat(list.at(2));
    if (number == GC_DRAW_PICTURE_IN)
        params.x2 = bodyFloat(list.at(3)), params.y2 = bodyFloat(list.at(4));
    const uint32_t result = ExecuteMethod(number, &params, false);
    // A recorded entry keeps the reference the picture was made with.
    if (!m_recordedLast && !params.pPicture->IsStatic())
        params.pPicture->Release();
    return result;
}

// Coordinates are taken as pixels and do not pass through ScaleToPixels. A point outside the
// bounds, a missing window or an unusable canvas gives -1, written to out as 0xFFFFFFFF, and still
// returns VR_OK.
uint32_t CGraphicsContext::GetPoint(DskParam* value, DskParam* out)
{
    MethodParams list;
    if (!readParamList(value, requiredParams(GC_GET_POINT), list))
        return VR_WRONG_PARAM_TYPE;
    const int32_t x = TruncateToPixels(bodyFloat(list.at(0)));
    const int32_t y = TruncateToPixels(bodyFloat(list.at(1)));
    int32_t colour = -1;
    // Valid positions run from 0 to the size minus 1. The fraction is already gone, so -0.5 counts
    // as 0 and lies inside.
    if (m_pWindow && x >= 0 && x < BoundsWidth() && y >= 0 && y < BoundsHeight()) {
        CCanvas canvas(m_pWindow, true);
        if (canvas.GetGraphics() && canvas.GetDrawKit()) {
            Java::Point point{x, y};
            // In this mode the point is relative to the whole window, but ClientToScreen expects
            // client coordinates. With a client offset of 8,30 the point 10,40 becomes 2,10.
            if (m_drawWindow) {
                point.x -= m_pWindow->GetClientOffsetX();
                point.y -= m_pWindow->GetClientOffsetY();
            }
            m_pWindow->ClientToScreen(point);
            colour = canvas.GetDrawKit()->mgetScreenPixelColor(point.x, point.y);
        }
    }
    if (out)
        MakeParamInteger(out, static_cast<uint32_t>(colour));
    return VR_OK;
}
