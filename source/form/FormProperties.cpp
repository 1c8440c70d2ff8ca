// The form's properties: the form's own numbers from 100 and the common ones whose effect on a form
// differs from a control's, set by request 64 and read back by request 3; the rest goes to the window's
// properties. A value of another format than a property takes is refused with 14006.
#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "applic/RunTimeState.h"
#include "drawkit/PGWindow.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "controlbase/CControl.h"
#include "FormText.h"
#include "inusepic/CInUsePic.h"
#include "vomutil/DskParam.h"
#include "window/CWindowEdit.h"
#include "window/WindowPeers.h"

namespace {

// Turns property numbers into changes of the form and back. SetProperty converts the value, then
// either stores a field or hands on to a method such as SetBorderStyle, SetFrameBox or
// SetCaptionProperty; GetProperty answers from the same fields. Size changes end in SetWindowPos,
// which may enlarge them to the minimum, so later steps read m_width and m_height again rather
// than the requested numbers. Fields are stored before ApplyFrameStyle, FrameChanged or a realign
// runs, because those steps have to find the new state.
constexpr uint32_t kBackColor = 2;
constexpr uint32_t kBorderStyle = 3;
constexpr uint32_t kHeight = 33;
constexpr uint32_t kLeft = 37;
constexpr uint32_t kParent = 41;
constexpr uint32_t kScrollBars = 51;
constexpr uint32_t kTop = 60;
constexpr uint32_t kVisible = 62;
constexpr uint32_t kWidth = 63;
constexpr uint32_t kClientHeight = 64;
constexpr uint32_t kClientWidth = 65;
constexpr uint32_t kAllowDocking = 71;
constexpr uint32_t kIgnoreSkin = 72;
constexpr uint32_t kSkinCategoryName = 76;
constexpr uint32_t kCaption = 100;
constexpr uint32_t kMdiScrollHorzPos = 102;
constexpr uint32_t kMdiScrollVertPos = 103;
constexpr uint32_t kWindowState = 104;
constexpr uint32_t kControlBox = 105;
constexpr uint32_t kMaximize = 106;
constexpr uint32_t kMinimize = 107;
constexpr uint32_t kTabNext = 108;
constexpr uint32_t kTabPrior = 109;
constexpr uint32_t kIcon = 110;
constexpr uint32_t kAlwaysOnTop = 111;
constexpr uint32_t kAllowFormClose = 112;
constexpr uint32_t kIsPainterForm = 113;
constexpr uint32_t kSetSystemTrayEntry = 118;
constexpr uint32_t kRemoveSystemTrayEntry = 119;
constexpr uint32_t kMinimumHeight = 122;
constexpr uint32_t kMinimumWidth = 123;
constexpr uint32_t kResetFirstChange = 126;

// SetOwnerById answers 14033 for an id that is no usable form, 14034 for a modal owner or when
// this form is an MDI child, and 14037 for an owner that is unloading.
constexpr VRESULT VR_OWNER_NOT_USABLE = 14033;
constexpr VRESULT VR_OWNER_REFUSED = 14034;
constexpr VRESULT VR_OWNER_UNLOADING = 14037;

// Two bits (0x800000 and 0x400000), so a test has to compare with the whole mask: one of them
// alone is not a caption.
constexpr uint32_t kStyleCaption = 0xC00000;
constexpr uint32_t kStyleSystemMenu = 0x80000;
constexpr uint32_t kStyleMinimizeBox = 0x20000;
constexpr uint32_t kStyleMaximizeBox = 0x10000;
// SetWindowPos: a change the peer made, reported as it is.
constexpr uint32_t kPeerReported = 0x80000000;
constexpr int32_t kLargestSize = 32766;

// SetIcon makes two pictures from the same bytes, m_icon with this kind and m_smallIcon with the
// plain one; the tray picture is of the plain kind too.
constexpr uint32_t kPictureKindIcon = 3;
constexpr uint32_t kPictureKindPlainIcon = 98;

// A negative height or width counts by its magnitude: -300 asks for 300.
int32_t absolute(int32_t value)
{
    return value < 0 ? -value : value;
}

// A picture made from a value's bytes through the runtime's picture cache.
uint32_t makePicture(const void* bytes, uint32_t length, uint32_t kind, CInUsePic** picture)
{
    *picture = nullptr;
    // Without a runtime the result is VR_OK and the picture stays null, so success alone does not
    // promise a picture.
    CRunTimeState* runtime = AppRunTime();
    if (!runtime)
        return VR_OK;
    void* made = nullptr;
    const uint32_t result =
        runtime->CreatePictureFromValue(&made, static_cast<const uint8_t*>(bytes), length, kind, true, 0, 0);
    *picture = static_cast<CInUsePic*>(made);
    return result;
}

} // namespace

// Cases that take an integer or a boolean convert it first and return on failure, so a value of
// the wrong format leaves the form unchanged.
uint32_t CForm::SetProperty(uint32_t property, DskParam* value)
{
    int32_t integer = 0;
    bool flag = false;
    switch (property) {
    case kBorderStyle:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        return SetBorderStyle(static_cast<uint8_t>(integer));
    case kHeight:
    case kWidth:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        SetSizeByProperty(property, absolute(integer));
        return VR_OK;
    case kLeft:
    case kTop: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // The server's move is not reported back as a screen position.
        const int axis = property == kLeft ? 0 : 1;
        // The notified position moves by the same distance as the form. With the left edge at 100,
        // notified as 340, a new left of 130 makes it 370. This has to come before the base call,
        // since GetLeft and GetTop must still give the old place.
        m_lastNotifiedPos[axis] += integer - (axis == 0 ? GetLeft() : GetTop());
        return CWindow::SetProperty(property, value);
    }
    case kParent:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        return SetOwnerById(static_cast<uint32_t>(integer));
    case kScrollBars:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // The bars are updated before the controls are realigned, so that the alignment works with
        // the bars already changed.
        m_scrollBarSetting = static_cast<uint8_t>(integer);
        UpdateScrollBars();
        RealignContainer();
        return VR_OK;
    case kVisible:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        return SetVisibleByProperty(flag);
    case kWindowState:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        return SetWindowStateProperty(integer);
    case kClientHeight:
    case kClientWidth: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        const bool height = property == kClientHeight;
        // The frame's share is the outer size less the client size, and it is added to the wanted
        // client size. With a height of 400 and a client height of 360, a request for 500 gives
        // 540. SetWindowPos can still raise the result to the minimum.
        const int32_t size = integer + (height ? m_height - GetClientHeight() : m_width - GetClientWidth());
        // An outer size outside 1 to 32766 is ignored, yet the request counts as done.
        if (size < 1 || size > kLargestSize)
            return VR_OK;
        // The server's own change: no geometry notice goes back for it.
        SetWindowPos(m_left, m_top, height ? m_width : size, height ? size : m_height, SWP_NOMOVE | SWP_FRAMECHANGED,
                     property);
        return VR_OK;
    }
    case kAllowDocking:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        m_allowDocking = static_cast<uint16_t>(integer);
        return VR_OK;
    case kIgnoreSkin:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        m_ignoreSkin = flag;
        ApplyFrameStyle(false);
        return VR_OK;
    case kSkinCategoryName: {
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        // The copy is made before the old name is freed, so running out of memory keeps the old
        // name. The form owns the copy.
        char* copy = CopyFormText(text);
        if (!copy)
            return VR_OUT_OF_MEMORY;
        FreeFormText(m_pSkinCategoryName);
        m_pSkinCategoryName = copy;
        ApplyFrameStyle(false);
        return VR_OK;
    }
    case kCaption:
        return SetCaptionProperty(CommandText(value, 0));
    case kMdiScrollHorzPos:
    case kMdiScrollVertPos: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // The property works on the frame itself and on its MDI children: a form without an MDI
        // client of its own uses its frame's. A form with neither answers VR_OK and does nothing.
        CForm* frame = GetMdiClient() ? this : m_mdiFrame;
        CMdiClient* client = frame ? frame->GetMdiClient() : nullptr;
        const int32_t bar = property == kMdiScrollHorzPos ? 0 : 1;
        // A position the client already has causes no scroll.
        if (client && client->GetScrollPos(bar) != integer)
            client->OnScroll(bar, 5, integer, 1);
        return VR_OK;
    }
    case kControlBox:
    case kMaximize:
    case kMinimize:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        return SetFrameBox(property, flag);
    case kTabNext:
    case kTabPrior:
        // The value is not read; the property number alone gives the direction.
        m_navigation.MoveTabFocus(property == kTabNext);
        return VR_OK;
    case kIcon:
        return SetIcon(value);
    case kAlwaysOnTop:
        // Whatever the value: the form goes to the front.
        if (CWindow* parent = static_cast<CWindow*>(m_pParent))
            SetParent(parent, true);
        BringFormToFront(this);
        InvalidateFrame();
        return VR_OK;
    case kAllowFormClose:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        m_allowFormClose = flag;
        return VR_OK;
    case kIsPainterForm:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        // Only a form that is no painter form yet enters PAINTER_BY_PROPERTY. A second true
        // therefore does not throw a form that is already creating or shown back to the start.
        if (!flag) {
            m_painterState = PAINTER_NONE;
        } else if (m_painterState == PAINTER_NONE) {
            // A painter form takes no application skin.
            m_painterState = PAINTER_BY_PROPERTY;
            ApplyFrameStyle(false);
        }
        return VR_OK;
    case kSetSystemTrayEntry: {
        // The old tray picture goes first, whatever the new value holds, so an entry set again
        // without a picture has none.
        ReleasePictureRef(&m_trayPicture);
        uint32_t length = 0;
        // The picture is the second element of a parameter list. Any other shape of value still
        // sets the entry, only without a picture.
        const void* bytes = CommandValueCount(value) >= 2 && value->header.format == DSKPARAMLIST
                                ? CommandPictureBytes(value, 1, &length)
                                : nullptr;
        // The result is not passed on: if no picture can be made, the entry is set all the same.
        if (bytes && length > 0)
            makePicture(bytes, length, kPictureKindPlainIcon, &m_trayPicture);
        m_hasTrayEntry = true;
        return VR_OK;
    }
    case kRemoveSystemTrayEntry:
        if (m_hasTrayEntry) {
            ReleasePictureRef(&m_trayPicture);
            m_hasTrayEntry = false;
        }
        return VR_OK;
    case kMinimumHeight:
    case kMinimumWidth: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        const bool height = property == kMinimumHeight;
        // A reference, so that the comparison and the assignment below work on the chosen field
        // for either property.
        int16_t& minimum = height ? m_minimumHeight : m_minimumWidth;
        const auto size = static_cast<int16_t>(integer);
        if (size == minimum)
            return VR_OK;
        minimum = size;
        // Only a form now smaller than its new minimum needs work: at a width of 200, a minimum of
        // 300 refreshes the frame and realigns, while one of 150 is just stored.
        if (size > (height ? m_height : m_width)) {
            FrameChanged();
            RealignContainer();
        }
        return VR_OK;
    }
    case kResetFirstChange: {
        // The form's own mark is set together with the changed flag of each edit in its control
        // chain; other controls are passed over.
        m_firstChangePending = true;
        for (CControl* c = m_firstControl; c; c = c->GetNextControl()) {
            if (CWindowEdit* edit = c->AsEdit())
                edit->SetChangedFlag();
        }
        return VR_OK;
    }
    default:
        // Numbers without a case above end here, the background colour among them: it is read back
        // by the form but set by the window.
        return CWindow::SetProperty(property, value);
    }
}

// Most answers come straight from the fields, while the client sizes are asked for at the time of
// the call. A property that can be set but has no case here, such as the skin category name, is
// left to the window.
uint32_t CForm::GetProperty(uint32_t property, DskParam* value)
{
    switch (property) {
    case kBackColor:
        return SetOutInteger(value, static_cast<int32_t>(m_backColor));
    case kBorderStyle:
        return SetOutInteger(value, m_borderStyle);
    case kHeight:
        return SetOutInteger(value, m_height);
    case kLeft:
        return SetOutInteger(value, m_left);
    case kTop:
        return SetOutInteger(value, m_top);
    case kWidth:
        return SetOutInteger(value, m_width);
    case kVisible:
        return SetOutBoolean(value, m_visible);
    case kClientHeight:
        return SetOutInteger(value, GetClientHeight());
    case kClientWidth:
        return SetOutInteger(value, GetClientWidth());
    case kAllowDocking:
        return SetOutInteger(value, m_allowDocking);
    case kIgnoreSkin:
        return SetOutBoolean(value, m_ignoreSkin);
    case kCaption:
        // A form that never got a caption answers an empty text, not a null pointer.
        return SetOutText(value, m_caption ? m_caption : "");
    case kWindowState:
        return SetOutInteger(value, m_windowState);
    case kControlBox:
        return SetOutBoolean(value, m_controlBox);
    case kMaximize:
        return SetOutBoolean(value, m_maxBox);
    case kMinimize:
        return SetOutBoolean(value, m_minBox);
    case kAllowFormClose:
        return SetOutBoolean(value, m_allowFormClose);
    case kIsPainterForm:
        // Each painter state other than PAINTER_NONE reads as true, also those reached after the
        // property was set.
        return SetOutBoolean(value, m_painterState != PAINTER_NONE);
    case kMinimumHeight:
        return SetOutInteger(value, m_minimumHeight);
    case kMinimumWidth:
        return SetOutInteger(value, m_minimumWidth);
    default:
        return CWindow::GetProperty(property, value);
    }
}

uint32_t CForm::SetBorderStyle(uint8_t style)
{
    // Kept for the comparison further down, which needs to know whether the style went to or from
    // 2.
    const uint8_t old = m_borderStyle;
    m_borderStyle = style;
    // A compact form takes style 1 in place of 2 or 3. The code below therefore tests
    // m_borderStyle and not the parameter.
    if (m_compactKind && (style == 2 || style == 3))
        m_borderStyle = 1;
    // Without a border and without need of a caption there is nowhere to put the boxes, so all
    // three are switched off. NeedsCaption is asked after the new style is stored.
    if (!NeedsCaption() && m_borderStyle == 0) {
        m_controlBox = false;
        m_maxBox = false;
        m_minBox = false;
    }
    // FrameChanged is called only when ApplyFrameStyle returns false.
    if (!ApplyFrameStyle(true))
        FrameChanged();
    // True when exactly one of the two styles is 2: going from 2 to 3 or from 1 to 2 counts, from
    // 1 to 3 does not. An MDI child is left out.
    if (m_pPeer && !m_mdiFrame && (old == 2) != (m_borderStyle == 2)) {
        // The bounds are read back after the switch and passed on as reported by the peer, so the
        // form's fields follow the peer and the peer is not placed a second time.
        m_pPeer->setResizable(m_borderStyle == 2);
        Rect bounds{};
        if (m_pPeer->getBounds(bounds))
            SetWindowPos(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                         kPeerReported, 0);
    }
    if (!m_mdiFrame)
        Realign();
    Invalidate();
    return VR_OK;
}

void CForm::SetSizeByProperty(uint32_t property, int32_t size)
{
    // In window state 2 a size set by property is dropped without an error.
    if (m_windowState == 2)
        return;
    // The property names one dimension; the other keeps its present value.
    const int32_t width = property == kWidth ? size : m_width;
    const int32_t height = property == kHeight ? size : m_height;
    // The same size again costs neither a placement nor a realign.
    if (width == m_width && height == m_height)
        return;
    // With a minimum width of 200 and a request for 120, this call leaves m_width at 200. The
    // comparison below then differs, and the second call passes on 200.
    SetWindowPos(m_left, m_top, width, height, SWP_NOMOVE, property);
    // A minimum size kept the window larger: the size it took is the one reported.
    if (m_width != width || m_height != height)
        SetWindowPos(m_left, m_top, m_width, m_height, kPeerReported | SWP_NOMOVE, 0);
    // The flag is up only while the container realigns. A return added between these lines would
    // leave it set.
    m_sizingByProperty = true;
    RealignContainer();
    m_sizingByProperty = false;
}

// Id 0 takes the owner away. The checks of the named owner come before the one for an MDI child,
// so a bad id is answered with 14033 even there.
uint32_t CForm::SetOwnerById(uint32_t id)
{
    CForm* owner = nullptr;
    if (id != 0) {
        CBaseObject* object = m_pApplication ? m_pApplication->FindObject(id) : nullptr;
        if (!object || !object->IsWindow() || !static_cast<CWindow*>(object)->IsForm())
            return VR_OWNER_NOT_USABLE;
        owner = static_cast<CForm*>(object);
        // A form that is not created yet can be an owner only if it is a plain form.
        if (!owner->IsCreated() && !owner->m_plainForm)
            return VR_OWNER_NOT_USABLE;
        if (owner->m_shownModal)
            return VR_OWNER_REFUSED;
        if (owner->m_loadState == FORM_UNLOADING)
            return VR_OWNER_UNLOADING;
    }
    // An MDI child takes no owner by property, and id 0 is refused for it as well.
    if (m_mdiFrame)
        return VR_OWNER_REFUSED;
    // The present owner again, or the form itself, is accepted without building the peer anew.
    if (owner == m_ownerForm || owner == this)
        return VR_OK;
    // Stored before the peer is recreated, so that the new peer is built with the new owner.
    // Without a peer, storing it is all there is to do.
    m_ownerForm = owner;
    return m_pPeer ? RecreateFormPeer(this) : VR_OK;
}

uint32_t CForm::SetVisibleByProperty(bool visible)
{
    // Hiding a form that runs modally ends its modal loop (CForm::SetVisibleCommand).
    if (visible == m_visible)
        return VR_OK;
    if (!visible) {
        m_visible = false;
        SetVisible(false);
        return VR_OK;
    }
    // The load event goes out before the form is shown. When SendLoadEvent returns true, the
    // request ends here as done and the form is not shown by it.
    if (SendLoadEvent())
        return VR_OK;
    m_visible = true;
    SetVisible(true);
    // An MDI child is brought forward by way of its frame.
    if (m_pPeer)
        BringFormToFront(m_mdiFrame ? m_mdiFrame : this);
    return VR_OK;
}

uint32_t CForm::SetCaptionProperty(const char* text)
{
    if (!text)
        return VR_WRONG_PARAM_TYPE;
    // The line breaks are replaced in a copy, so the request's own text stays as it came and the
    // old caption survives a failed copy.
    char* caption = CopyFormText(text);
    if (!caption)
        return VR_OUT_OF_MEMORY;
    // A caption is one line on the frame.
    for (char* c = caption; *c; ++c) {
        // Each character becomes one blank, so a carriage return with a line feed leaves two and
        // the length does not change.
        if (*c == '\r' || *c == '\n')
            *c = ' ';
    }
    if (m_windowState != 2) {
        const bool hasText = caption[0] != '\0';
        // Only a change between empty and not empty counts here: "A" to "B" skips the call, "" to
        // "A" makes it.
        if (hasText != m_hasCaptionText && m_pApplication)
            m_pApplication->TakeWindowCreate();
        m_hasCaptionText = hasText;
    }
    FreeFormText(m_caption);
    m_caption = caption;
    SetText(caption);
    // The frame is set again at its present place and size, only for a created form in state 0
    // that needs a caption and has both caption bits.
    if (m_created && NeedsCaption() && (m_windowStyle & kStyleCaption) == kStyleCaption && m_windowState == 0) {
        SetWindowPos(m_left, m_top, m_width, m_height, SWP_NOMOVE | SWP_FRAMECHANGED, 0);
        RealignContainer();
        InvalidateFrame();
    }
    // An MDI frame builds its caption anew. For a child, the frame's caption is rebuilt only if
    // that child is the active one.
    if (GetMdiClient()) {
        BuildMdiCaption();
    } else {
        if (m_frameSkin)
            PaintOffScreen(0, nullptr);
        if (m_mdiFrame && m_mdiFrame->GetActiveMdiChild() == this)
            m_mdiFrame->BuildMdiCaption();
    }
    UpdateFrameMode();
    return VR_OK;
}

uint32_t CForm::SetFrameBox(uint32_t property, bool on)
{
    // Taken before the boxes change, because the test below compares the need for a caption before
    // and after.
    const bool neededCaption = NeedsCaption();
    if (property == kControlBox) {
        m_controlBox = on;
        m_windowStyle = on ? m_windowStyle | kStyleSystemMenu : m_windowStyle & ~kStyleSystemMenu;
    } else {
        // The maximise and minimise boxes stop early when nothing changes or the form is compact.
        // The control box has no such test, so setting it again runs the whole update.
        bool& box = property == kMaximize ? m_maxBox : m_minBox;
        if (box == on || m_compactKind)
            return VR_OK;
        box = on;
        const uint32_t bit = property == kMaximize ? kStyleMaximizeBox : kStyleMinimizeBox;
        // The style bit and the boolean change together: GetProperty reads the boolean, while the
        // bit belongs to the window style.
        m_windowStyle = on ? m_windowStyle | bit : m_windowStyle & ~bit;
    }
    if (!ApplyFrameStyle(false) && m_mdiFrame && m_windowState == FORM_STATE_MAXIMISED &&
        NeedsCaption() != neededCaption) {
        // Maximised again with or without its caption bar in the frame's menu bar.
        CWindow* client = GetParent();
        // The two ShowPeer calls on the parent enclose the maximising and the arranging, so a
        // return in between would leave out the second.
        ShowPeer(client, 0);
        SetVisibleCommand(9);
        ArrangeMdiChild(nullptr);
        ShowPeer(client, 5);
    }
    // A hidden or minimised form skips the frame update. For an MDI child the outer frame is
    // updated too.
    if (m_visible && m_windowState != FORM_STATE_MINIMISED) {
        FrameChanged();
        if (m_mdiFrame)
            m_mdiFrame->FrameChanged();
    }
    UpdateFrameMode();
    return VR_OK;
}

uint32_t CForm::SetIcon(DskParam* value)
{
    uint32_t length = 0;
    const void* bytes = CommandPictureBytes(value, 0, &length);
    if (!bytes || length == 0)
        return VR_WRONG_PARAM_TYPE;
    CInUsePic* icon = nullptr;
    // Made into a local first, so that bytes that give no icon leave both old pictures in place.
    if (const uint32_t result = makePicture(bytes, length, kPictureKindIcon, &icon); result != VR_OK)
        return result;
    ReleasePictureRef(&m_icon);
    ReleasePictureRef(&m_smallIcon);
    m_icon = icon;
    if (const uint32_t result = makePicture(bytes, length, kPictureKindPlainIcon, &m_smallIcon); result != VR_OK)
        return result;
    ApplyFrameIcon();
    // A minimised form is not painted for its new icon.
    if (m_windowState != FORM_STATE_MINIMISED)
        PaintOffScreen(0, nullptr);
    return VR_OK;
}
