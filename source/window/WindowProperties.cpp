// The properties every window answers (1 to 80): the server sets them with request 64 and reads a few
// with request 3; the classes above answer their own numbers first and pass the rest on to these.
#include <cstring>

#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "applic/RequestValues.h"
#include "applic/RunTimeState.h"
#include "drawkit/PGWindow.h"
#include "general/DskParamOps.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "inusepic/CInUsePic.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"
#include "window/CWindowDock.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowGlobals.h"
#include "window/WindowPeers.h"

namespace {

// Applies property values to a window's fields, pictures and position, and answers reads from the
// same fields. SetProperty hands drawing and scale numbers to RunDrawingMethod, and otherwise
// converts the value first, so a value of the wrong type returns its error before the window
// changes. Most cases return on their own; the two mouse cursor cases leave the switch by break to
// reach the shared cursor refresh at the end. A new picture is made before the old reference is
// released, so a failure keeps the old one. Scroll positions go through SetScrollPosition, which
// clamps them and moves the contents.
constexpr uint32_t kHighestMousePointer = 16;
constexpr uint32_t kHighestDragMode = 2;

// Usage codes of the pictures a window keeps.
constexpr uint32_t kUsageCursor = 5;
// The tiled usage goes with brush style 0 and the plain one with every other style, so a picture
// made for one side has to be made again for the other.
constexpr uint32_t kUsageTiledBrush = 100;
constexpr uint32_t kUsageBrush = 0;

// A picture made from a value's bytes through the runtime's picture cache; none without a runtime.
uint32_t makePicture(const void* bytes, uint32_t length, uint32_t usage, CInUsePic** picture)
{
    *picture = nullptr;
    // Without a runtime the result is VR_OK with a null picture, so success alone does not promise
    // a picture to the caller.
    CRunTimeState* runtime = AppRunTime();
    if (!runtime)
        return VR_OK;
    void* made = nullptr;
    const uint32_t result =
        runtime->CreatePictureFromValue(&made, static_cast<const uint8_t*>(bytes), length, usage, true, 0, 0);
    *picture = static_cast<CInUsePic*>(made);
    return result;
}

int32_t absolute(int32_t value)
{
    return value < 0 ? -value : value;
}

// The bytes of a picture value; a list stands for its first element.
const void* pictureBytes(DskParam* value, uint32_t* length)
{
    return CommandPictureBytes(value, 0, length);
}

} // namespace

uint32_t CWindow::SetProperty(uint32_t property, DskParam* value)
{
    // These ranges include both ends and are taken before the switch, with the value still
    // unconverted.
    if (property == WindowProperty::AutoRedraw || (property >= WindowProperty::DrawFillColor && property <= WindowProperty::DrawWindow) ||
        (property >= WindowProperty::ScaleLeft && property <= WindowProperty::ScaleWidth))
        return RunDrawingMethod(property, value, nullptr);

    int32_t integer = 0;
    bool flag = false;
    switch (property) {
    case WindowProperty::BackColor: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        const uint32_t color = static_cast<uint32_t>(integer);
        // An unchanged colour ends here without a repaint, before the test for a parent.
        if (color == m_backColor)
            return VR_OK;
        // The parent's colour can be taken only where there is a parent; the old colour stays
        // otherwise.
        if (color == COLOR_PARENT && !GetParent())
            return VR_VALUE_OUT_OF_RANGE;
        m_backColor = color;
        // Recorded drawing covers the frame too.
        if (m_pGraphicsContext)
            InvalidateFrame();
        else
            Invalidate();
        return VR_OK;
    }
    case WindowProperty::BubbleHelp: {
        // A missing or non-text value is an error and keeps the old help, whereas an empty string
        // removes it.
        const char* text = value ? GetParamString(value, 0) : nullptr;
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        if (m_pBubbleHelp)
            vosPrivateHeap().free(m_pBubbleHelp);
        // Cleared before the allocation, so that running out of memory leaves no help text instead
        // of a pointer to freed memory.
        m_pBubbleHelp = nullptr;
        if (*text) {
            // One byte more for the terminator: "Save" takes 5.
            const std::size_t size = std::strlen(text) + 1;
            m_pBubbleHelp = static_cast<char*>(vosPrivateHeap().alloc(size));
            if (!m_pBubbleHelp)
                return VR_OUT_OF_MEMORY;
            std::memcpy(m_pBubbleHelp, text, size);
        }
        // The bubble for this window shows the new text: it goes and comes again.
        if (m_pApplication && m_pApplication->GetBubbleHelp().GetTarget() == this) {
            m_pApplication->GetBubbleHelp().Cancel();
            m_pApplication->UpdateBubbleHelp(this);
        }
        return VR_OK;
    }
    case WindowProperty::ClipControls:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        m_clipControls = flag;
        return VR_OK;
    case WindowProperty::DisableEvents:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        m_eventsDisabled = flag;
        return VR_OK;
    case WindowProperty::DragCursor: {
        uint32_t length = 0;
        if (!pictureBytes(value, &length))
            return VR_WRONG_PARAM_TYPE;
        // TODO: for the application's drag window the picture becomes the drag cursor; the application
        // keeps no drag yet.
        return VR_OK;
    }
    case WindowProperty::DragMode:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // The unsigned comparison also refuses negative values. It comes before CancelModes, so a
        // refused value leaves the application's modes alone.
        if (static_cast<uint32_t>(integer) > kHighestDragMode)
            return VR_VALUE_OUT_OF_RANGE;
        if (m_pApplication)
            m_pApplication->CancelModes();
        // TODO: the drag begins (1) and ends (0) with the application's drag; the application keeps no
        // drag yet, so no window is ever being dragged and a drop is always refused.
        if (integer == 2)
            return VR_NOT_DRAGGING;
        return VR_OK;
    case WindowProperty::Enabled:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        // Kept beside the call to SetEnabled because GetProperty answers from this field.
        m_enabled = flag;
        SetEnabled(flag);
        return VR_OK;
    case WindowProperty::Height:
    case WindowProperty::Width:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // A negative size counts by its magnitude, so -200 gives 200. SWP_NOMOVE keeps the
        // position, and the other dimension is passed unchanged.
        if (property == WindowProperty::Height)
            SetWindowPos(m_left, m_top, m_width, absolute(integer), SWP_NOMOVE, WindowProperty::Height);
        else
            SetWindowPos(m_left, m_top, absolute(integer), m_height, SWP_NOMOVE, WindowProperty::Width);
        // The flag is up only while the container realigns, which lets code reached from there
        // tell a size set by property from other sizes. It must come down again before returning.
        m_sizingByProperty = true;
        RealignContainer();
        m_sizingByProperty = false;
        return VR_OK;
    case WindowProperty::Left:
    case WindowProperty::Top:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // SWP_NOSIZE makes the two zero sizes meaningless; only the position changes, and the
        // other coordinate is passed as it stands.
        if (property == WindowProperty::Left)
            SetWindowPos(integer, m_top, 0, 0, SWP_NOSIZE, WindowProperty::Left);
        else
            SetWindowPos(m_left, integer, 0, 0, SWP_NOSIZE, WindowProperty::Top);
        if (GetParent())
            RealignContainer();
        // What lies beneath a transparent window differs at the new place, so it has to be drawn
        // again.
        if (m_transparent)
            InvalidateFrame();
        return VR_OK;
    case WindowProperty::MouseCursor: {
        uint32_t length = 0;
        const void* bytes = pictureBytes(value, &length);
        if (!bytes)
            return VR_WRONG_PARAM_TYPE;
        CInUsePic* picture = nullptr;
        if (const uint32_t result = makePicture(bytes, length, kUsageCursor, &picture); result != VR_OK)
            return result;
        // Released only once the new picture was made without error. Without a runtime the new one
        // is null, and the window is left with no cursor picture.
        ReleasePictureRef(&m_pMouseCursorPic);
        m_pMouseCursorPic = picture;
        break;
    }
    case WindowProperty::MousePointer:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // As unsigned, -1 becomes 4294967295 and is refused along with 17 and above, so the later
        // narrowing to eight bits loses nothing.
        if (static_cast<uint32_t>(integer) > kHighestMousePointer)
            return VR_VALUE_OUT_OF_RANGE;
        // Before the window is created the value is accepted but not stored.
        if (!m_created)
            return VR_OK;
        m_mousePointer = static_cast<uint8_t>(integer);
        break;
    case WindowProperty::ScrollHorzPos:
    case WindowProperty::ScrollVertPos:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // Bar 0 is the horizontal one and bar 1 the vertical one, as SetScrollPosition expects.
        return SetScrollPosition(property == WindowProperty::ScrollHorzPos ? 0 : 1, integer);
    case WindowProperty::TabStop:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        SetTabStop(flag);
        return VR_OK;
    case WindowProperty::Transparent: {
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        CWindow* parent = GetParent();
        // Under a XamlHost parent the window stays opaque whatever is asked, and the answer is
        // still VR_OK.
        if (parent && parent->GetType() == WindowType::XamlHost)
            flag = false;
        if (flag == m_transparent)
            return VR_OK;
        m_transparent = flag;
        if (!flag)
            return VR_OK;
        // With neither move nor size, the call serves only to have the frame worked out again.
        SetWindowPos(0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED, 0);
        // Before creation the steps that change the stacking order are left out.
        if (!m_created) {
            InvalidateFrame();
            return VR_OK;
        }
        // A transparent window lies above its siblings, so that it shows what is beneath it.
        if (parent)
            SetParent(parent, true);
        // A form is raised through BringFormToFront, any other window through its drawing peer if
        // it has one.
        if (IsForm())
            BringFormToFront(this);
        else if (Java::PGWindow* peer = static_cast<Java::PGWindow*>(GetDrawHandle()))
            peer->toFront();
        InvalidateFrame();
        InvalidateFrame();
        return VR_OK;
    }
    case WindowProperty::Visible: {
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        // Holds what was asked for, which is what GetProperty reports back.
        m_visible = flag;
        SetVisible(flag);
        CWindow* parent = GetParent();
        if (parent) {
            // Only the window's own area of the parent is repainted, after a dock has arranged its
            // children.
            Rect rect{};
            GetRectInParent(rect);
            if (CWindowDock* dock = parent->AsDock())
                dock->ShowDockedChildren();
            parent->Invalidate(&rect);
        }
        RealignContainer();
        return VR_OK;
    }
    case WindowProperty::BackBrush: {
        uint32_t length = 0;
        const void* bytes = pictureBytes(value, &length);
        if (!bytes)
            return VR_WRONG_PARAM_TYPE;
        // Bytes of zero length remove the brush, while a value that gives no bytes at all is a
        // type error above.
        if (length == 0) {
            ReleasePictureRef(&m_pBackBrushPic);
        } else {
            CInUsePic* picture = nullptr;
            // The usage follows the style in force now; a later change of style makes the picture
            // again if needed.
            const uint32_t usage = m_backBrushStyle == 0 ? kUsageTiledBrush : kUsageBrush;
            if (const uint32_t result = makePicture(bytes, length, usage, &picture); result != VR_OK)
                return result;
            ReleasePictureRef(&m_pBackBrushPic);
            m_pBackBrushPic = picture;
        }
        Invalidate();
        return VR_OK;
    }
    case WindowProperty::BackBrushStyle: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        const uint8_t style = static_cast<uint8_t>(integer);
        // Only crossing zero counts: going from 0 to 1 makes the picture again, going from 1 to 2
        // keeps it.
        const bool moved = (style == 0) != (m_backBrushStyle == 0);
        m_backBrushStyle = style;
        CRunTimeState* runtime = AppRunTime();
        if (m_pBackBrushPic && moved && runtime) {
            // The brush is made again from its cached bytes for the new style.
            uint32_t length = 0;
            // The cached bytes are a buffer this method must free, whether or not the new picture
            // succeeds.
            uint8_t* cached = runtime->ReadCachedPicture(m_pBackBrushPic, length);
            CInUsePic* picture = nullptr;
            if (cached && makePicture(cached, length, style == 0 ? kUsageTiledBrush : kUsageBrush, &picture) == VR_OK &&
                picture) {
                // Reached only with a new picture in hand; otherwise the old brush stays under the
                // new style.
                ReleasePictureRef(&m_pBackBrushPic);
                m_pBackBrushPic = picture;
            }
            if (cached)
                vosPrivateHeap().free(cached);
        }
        Invalidate();
        return VR_OK;
    }
    default:
        // An unknown number is logged and asserted but still answered with VR_OK, so the caller
        // sees no error.
        ProgramLog().info("Unhandled property in Window SetProperty %u for %s", property, GetName());
        ReportAssertion("false", "window", 9684);
        return VR_OK;
    }

    // The cursor follows at once when the mouse is over this window or inside it.
    CWindow* over = g_pMouseOverWindow.load();
    // The window under the mouse is a global shared between applications, hence the comparison
    // before its cursor is touched.
    if (over && over->GetApplication() == m_pApplication && over->IsSelfOrDescendantOf(this))
        over->OnSetCursor(1);
    return VR_OK;
}

uint32_t CWindow::GetProperty(uint32_t property, DskParam* value)
{
    switch (property) {
    case WindowProperty::ClipControls:
        return SetOutBoolean(value, m_clipControls);
    case WindowProperty::Enabled:
        return SetOutBoolean(value, m_enabled);
    case WindowProperty::MousePointer:
        return SetOutInteger(value, m_mousePointer);
    // What the server set by property 62; a read that left the value untouched told it false.
    case WindowProperty::Visible:
        return SetOutBoolean(value, m_visible);
    // An unknown read leaves the value untouched and still answers VR_OK.
    default:
        ReportAssertion("false", "window", 4201);
        return VR_OK;
    }
}

// Moves one bar and the contents with it. The position is clamped, not refused: with a range of 0
// to 100, 130 becomes 100 and -5 becomes 0. A window without that bar answers VR_OK and does
// nothing.
uint32_t CWindow::SetScrollPosition(int32_t bar, int32_t position)
{
    CWindowScrollBar* record = GetScrollBar(bar);
    if (!record)
        return VR_OK;
    if (position < record->m_min)
        position = record->m_min;
    if (position > record->m_max)
        position = record->m_max;
    const int32_t old = record->m_pos;
    // Compared after clamping, so a request past the end causes no repaint when the bar is already
    // there.
    if (position == old)
        return VR_OK;
    record->m_pos = position;
    record->Invalidate();
    // The two calls take opposite signs: going from 20 to 50 scrolls vertically by -30, but passes
    // 30 to CounterMoveHorizontal.
    if (bar == 1)
        ScrollBy(0, old - position);
    else
        CounterMoveHorizontal(position - old);
    return VR_OK;
}
