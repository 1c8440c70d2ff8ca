// The picture control under the mouse and its methods: the pressed picture while the button is held in
// it, the strokes captured while drawing capture runs and answered as a picture, the cached bytes of the
// shown picture, playing and stopping, and the message box's icon.
#include <cstring>

#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "applic/RunTimeState.h"
#include "control/CPicture.h"
#include "form/CForm.h"
#include "form/MenuItem.h"
#include "general/DskParamOps.h"
#include "general/ReportAssertion.h"
#include "general/SystemValues.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "graphs/CGraphicsContext.h"
#include "guiObjects/PictureConversion.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "vomos/XHeap.h"
#include "window/CPictureAnimation.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"
#include "window/WindowMessages.h"

namespace {

constexpr int32_t kKindPng = 8;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kNoColor = 0x80000000;
constexpr uint32_t kMsgBoxIcons[8] = {12, 69, 70, 71, 72, 13, 15, 14};
constexpr uint32_t kResourceMax = 111;

// The picture kinds whose cached bytes are the picture as the server gave it.
bool isFileKind(int32_t kind)
{
    // Accepts kind 1 and kinds 6 to 10, which include PNG (8); kind 5, for example, is refused.
    return kind == 1 || (kind >= 6 && kind <= 10);
}

// Goes through SetProperty like a change from the server, so it also resets m_captureOn.
uint32_t setAutoRedraw(CPicture* picture, bool on)
{
    DskParam value;
    MakeParamBoolean(&value, on);
    return picture->SetProperty(WindowProperty::AutoRedraw, &value);
}

} // namespace

void CPicture::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    // During capture the second of two quick presses would arrive as a double click. Treating it
    // as a press lets it start a stroke of its own.
    if (m_captureOn && message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    switch (message) {
    case WM_MOUSEMOVE: {
        if (!(keys & MK_LBUTTON) || !m_clickArmed) {
            CControl::OnMouseMessage(message, keys, x, y);
            return;
        }
        const bool inside = ContainsPoint(x, y);
        // The pressed picture shows while the mouse is inside, the normal one again when it leaves.
        if (inside != m_buttonPressed) {
            m_buttonPressed = inside;
            RefreshCurrentPicture(true);
        }
        // Each move draws a line from the last recorded point to the current one. Outside the
        // control nothing is drawn and the last point stays. After (10,10), a trip outside and a
        // return at (30,12), the next line joins those two points.
        if (inside && m_captureOn && m_pGraphicsContext) {
            DrawParams line;
            line.colour = GetForeColorIndex();
            line.x1 = static_cast<float>(m_lastCaptureX);
            line.y1 = static_cast<float>(m_lastCaptureY);
            line.x2 = static_cast<float>(x);
            line.y2 = static_cast<float>(y);
            m_pGraphicsContext->ExecuteMethod(GC_DRAW_LINE, &line, false);
            m_lastCaptureX = x;
            m_lastCaptureY = y;
            return;
        }
        CControl::OnMouseMessage(message, keys, x, y);
        return;
    }
    case WM_LBUTTONDOWN:
        // Recorded on every press, so that the first move of a stroke has a starting point.
        m_lastCaptureX = x;
        m_lastCaptureY = y;
        if (m_captureOn && m_pGraphicsContext) {
            DrawParams point;
            point.colour = GetForeColorIndex();
            point.x1 = static_cast<float>(x);
            point.y1 = static_cast<float>(y);
            // The point is given as a piece one unit wide, from x to x + 1 at the same height.
            point.x2 = static_cast<float>(x + 1);
            point.y2 = static_cast<float>(y);
            m_pGraphicsContext->ExecuteMethod(GC_DRAW_POINT, &point, false);
            return;
        }
        CControl::OnMouseMessage(message, keys, x, y);
        // The base handler runs first, so the choice of picture is made from the state the press
        // has left.
        RefreshCurrentPicture(true);
        return;
    case WM_LBUTTONUP: {
        // While capturing, a release only ends the stroke: the base never sees it and none of the
        // steps below run.
        if (m_captureOn)
            return;
        CControl::OnMouseMessage(message, keys, x, y);
        RefreshCurrentPicture(false);
        CApplication* application = GetApplication();
        const char* name = GetName();
        CWindow* form = GetForm();
        const char* formName = form ? form->GetName() : nullptr;
        // The rest applies only to a compact application and to controls on the form with exactly
        // this name. The names are matched by text, so renaming a control there disables its
        // function.
        if (!application || !application->IsCompact() || !name || !formName ||
            std::strcmp(formName, "Compact Host Form") != 0)
            return;
        CWindow* hosted = FormServices().FindHostForm(application);
        if (!hosted || hosted == form)
            return;
        // The compact host's close button unloads the form it shows; its menu bar part opens the menu of
        // the hosted form's bar item under the pointer; its keyboard icon switches the keyboard.
        if (std::strcmp(name, "Compact Close Btn") == 0) {
            hosted->Destroy();
        } else if (std::strcmp(name, "Compact Menu Bar") == 0 && hosted->IsForm()) {
            auto* hostedForm = static_cast<CForm*>(hosted);
            Java::Point at{x, y};
            // The point arrives relative to this control. It is turned into screen coordinates and
            // then into those of the host's form before the menu bar is tested.
            ClientToScreen(at);
            form->ScreenToClient(at);
            const int32_t item = hostedForm->MenuBarHitTest(at.x, at.y);
            // A negative item means no bar item under the pointer, and a frame already in menu
            // mode is not sent into it a second time. Mouse tracking is given up before the menu
            // opens.
            if (item >= 0 && !hostedForm->GetOutermostFrame()->IsInMenuMode()) {
                ClearTrackingWindow();
                hostedForm->TrackMenuBar(hostedForm, MENU_KIND_BAR, item, MENU_MODE_OPEN, false);
            }
        } else if (std::strcmp(name, "Compact Keyboard Icon") == 0) {
            if (CWindow* keyboard = CForm::FindCompactPart(form, "Compact Keyboard"))
                CForm::ShowCompactKeyboard(form, !keyboard->IsVisible());
        }
        return;
    }
    default:
        CControl::OnMouseMessage(message, keys, x, y);
        return;
    }
}

uint32_t CPicture::StartDrawingCapture()
{
    // An existing graphics context is emptied so the capture starts without earlier drawing;
    // without one, the control is redrawn at once.
    if (m_pGraphicsContext) {
        DskParam none{};
        MakeParamListElement(&none, 0, nullptr);
        none.body.list.count = 0;
        CWindow::CallMethod(GC_CLEAR_GRAPHICS, &none, nullptr);
    } else {
        RedrawNow();
    }
    // This must come before m_captureOn is set, because setting AutoRedraw clears it. The context
    // is tested afterwards, and if there is none capture stays off although the method returns
    // VR_OK.
    setAutoRedraw(this, true);
    if (!m_pGraphicsContext)
        return VR_OK;
    m_captureOn = 1;
    // Strokes drawn over one another are all kept.
    m_pGraphicsContext->m_canPrune = 0;
    return VR_OK;
}

// Ends the capture, answers with the control painted as a picture and switches AutoRedraw off
// again.
uint32_t CPicture::StopDrawingCapture(DskParam* out)
{
    m_captureOn = 0;
    uint32_t depth = 24;
    // One bit per pixel is used only when no picture shows and the colours are black on white;
    // anything else is painted with 24.
    if (!GetCurrentPicture() && ResolveColor(GetBackColor()) == kWhite && ResolveColor(GetForeColorIndex()) == kBlack)
        depth = 1;
    uint32_t length = 0;
    uint8_t* bytes = PaintToPicture(false, false, depth, length, kNoColor);
    uint32_t result = VR_OK;
    // When painting yields nothing the answer is an empty binary, so the caller still gets a
    // value.
    if (!bytes) {
        result = SetParamBinary(out, nullptr, 0);
    } else {
        DskParam block{};
        MakeParamBinaryBlock(&block, bytes, length);
        DskParam kind{};
        MakeParamInteger(&kind, kKindPng);
        DskParam list{};
        MakeParamList2(&list, &block, &kind);
        // If the conversion to PNG fails, the painted bytes are answered unconverted. The buffer
        // is freed only after both ways have finished with it.
        if (ConvertPicture(&list, out) != VR_OK)
            result = SetParamBinary(out, bytes, length);
        vosPrivateHeap().free(bytes);
    }
    // Left until the end, so that the drawing has been painted into the answer before AutoRedraw
    // goes off.
    setAutoRedraw(this, false);
    return result;
}

// Answers with the cached file of the shown picture when painting the control would add nothing to
// it, and otherwise lets the base paint. If the cache has no bytes for the picture, the base
// paints as well.
uint32_t CPicture::CreatePictureMethod(DskParam* in, DskParam* out)
{
    bool withFrame = false;
    bool withChildren = false;
    CommandBoolean(in, 0, &withFrame);
    CommandBoolean(in, 1, &withChildren);
    CApplication* application = GetApplication();
    const char letter = application ? application->GetKindLetter() : 0;
    CInUsePic* shown = m_pShownPicture;
    const char* caption = GetCaption();
    CRunTimeState* runtime = AppRunTime();
    // Every condition guards the shortcut: a frame, children, recorded drawing, a caption or a
    // client size other than the picture's own would make the painted result differ from the file.
    if (!withFrame && !withChildren && (letter == 'W' || letter == 'N' || letter == 'V' || letter == 'U') && shown &&
        shown->GetCacheSlot() >= 1 && isFileKind(shown->GetKind()) && !HasRecordedDrawing() &&
        !(caption && *caption) && static_cast<int64_t>(shown->GetWidth()) == GetClientWidth() &&
        static_cast<int64_t>(shown->GetHeight()) == GetClientHeight() && runtime) {
        uint32_t length = 0;
        if (uint8_t* bytes = runtime->ReadCachedPicture(shown, length)) {
            // The picture's own bytes, whatever colour depth the call asks for.
            const uint32_t result = SetParamBinary(out, bytes, length);
            vosPrivateHeap().free(bytes);
            return result;
        }
    }
    return CControl::CallMethod(WindowMethod::CreatePicture, in, out);
}

uint32_t CPicture::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    switch (method) {
    case WindowMethod::CreatePicture:
        return CreatePictureMethod(in, out);
    case WindowMethod::StopDrawingCapture:
        return StopDrawingCapture(out);
    case WindowMethod::Play: {
        // A running animation is stopped before it is started again with the new delay. With no
        // animation Play succeeds and does nothing.
        StopAnimation(false);
        if (!m_pAnimation)
            return VR_OK;
        int32_t delay = 0;
        CommandInteger(in, 0, &delay);
        return m_pAnimation->Start(delay);
    }
    case WindowMethod::Stop:
        StopAnimation(false);
        return VR_OK;
    case WindowMethod::StartDrawingCapture:
        return StartDrawingCapture();
    default:
        return CControl::CallMethod(method, in, out);
    }
}

uint32_t CPicture::CreateMsgBoxImage(CWindow* form, const Rect& rect, uint32_t style)
{
    // The control may still be linked to an earlier parent, and has to be taken out there before
    // it joins the new form.
    if (CWindow::GetParent())
        Unlink();
    CWindow::SetParent(form, false);
    m_borderStyle = 0;
    SetName("MsgBox Image");
    m_transparent = true;
    m_backColor = COLOR_PARENT;
    const uint32_t result =
        Create(0x20, "", 0x54000000, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, form);
    // Read as a signed number, a style that is zero or has its top bit set leaves the control
    // without an icon.
    if (result != VR_OK || static_cast<int32_t>(style) < 1)
        return result;
    // Bits 4 to 6 of the style choose the entry, and the mask keeps the index within the table's 8
    // entries. Style 0x30 gives index 3 and so resource 71.
    const uint32_t id = kMsgBoxIcons[(style >> 4) & 7];
    if (id == 0 || id > kResourceMax) {
        ReportAssertion("id > 0 && id <= RESOURCE_MAX", "guiObjects", __LINE__);
        return result;
    }
    // The program's icons are static pictures kept for the run.
    CInUsePic* icon = LoadIconResource(id, 3);
    if (!icon)
        return result;
    SetPictureObject(icon);
    // The mode is set directly and not through SetProperty, so the sizing that goes with it has to
    // be called here. SetPictureObject ran while the old mode still applied.
    m_stretch = PICTURE_STRETCH_AUTOSIZE;
    AdjustSizeToPicture();
    return result;
}
