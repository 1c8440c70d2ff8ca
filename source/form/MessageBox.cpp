// The client's own message box: a form with the text (and an icon) in a panel that can scroll, and a row
// of buttons under it, run modally until a button closes it.
#include "form/CForm.h"

#include <algorithm>
#include <string>

#include "applic/CApplication.h"
#include "applic/ErrorMessage.h"
#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "form/MessageBoxLayout.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"
#include "vomos/SoundAlert.h"
#include "window/CWindowScrollBar.h"
#include "window/ScreenPlacement.h"

namespace {

// Builds a message box as a form, fits it round its text, runs it and returns the result of the
// button pressed. The type word makes three choices: its low four bits the button set, the next
// four the icon, the four after those the default button. The window is first made at a
// provisional size, because its frame, icon and label can only be measured once they exist.
// PlaceMessageBox and LayoutMessageBox turn those measures into positions, after which the window
// is resized, given its buttons and centred again. A return of 0 means the box could not be made.
constexpr const char* kMsgBoxFormName = "MsgBox Form";
constexpr uint32_t kBackColour = 0x8000000F;
constexpr uint32_t kTypeLabel = 10;
constexpr uint32_t kTypeButton = 3;
constexpr uint32_t kTypePicture = 15;
constexpr uint32_t kGiveUpMessage = 14601;
constexpr uint32_t kDetailsMessage = 14602;
constexpr uint32_t kStyleCaptionSizing = 0xC40000;
constexpr uint32_t kStyleCompactBorder = 0x800000;
constexpr uint32_t kStyleCaption = 0xC00000;
constexpr uint32_t kPropertyScrollBars = 51;
constexpr uint32_t kPropertyAutoSize = 901;
constexpr uint32_t kNoPrefix = 0x800;
constexpr int32_t kFirstWidth = 750;
constexpr int32_t kFirstHeight = 550;
constexpr int32_t kIconSize = 32;
constexpr uint32_t kClosedWithoutButton = 8;
constexpr int32_t kMetricVScrollWidth = 2;

void setBoolean(CWindow* window, uint32_t property, bool value)
{
    DskParam param{};
    MakeParamBoolean(&param, value);
    window->SetProperty(property, &param);
}

} // namespace

int32_t CForm::CreateMessageBox(const char* text, const char* caption, uint32_t type)
{
    const uint32_t set = type & 0xF;
    // The built-in captions; the last two only for the boxes that use them.
    std::string captions[MSGBOX_CAPTION_COUNT];
    for (uint32_t i = 0; i < MSGBOX_CAPTION_COUNT; ++i)
        captions[i] = GetBuiltInButtonCaption(i);
    // The server's own captions where it gave them.
    const char* server[MSGBOX_SERVER_CAPTION_COUNT] = {};
    // Without an application the loop does not run and the pointers stay null, which keeps the
    // built-in captions.
    for (uint32_t i = 0; i < MSGBOX_SERVER_CAPTION_COUNT && m_pApplication; ++i)
        server[i] = m_pApplication->GetMsgBoxString(i);
    MergeServerButtonCaptions(captions, server);
    // Filled in after the merge, so a server caption cannot replace these two. Sets 13 to 15 are
    // the ones whose button rows use them.
    if (set >= 13) {
        captions[MSGBOX_CAPTION_GIVE_UP] = MessageTextOf(kGiveUpMessage);
        captions[MSGBOX_CAPTION_DETAILS] = MessageTextOf(kDetailsMessage);
    }

    SetName(kMsgBoxFormName);
    SetBackColor(kBackColour);
    m_borderStyle = 3;
    m_controlBox = false;
    m_maxBox = false;
    m_minBox = false;
    m_hasMenuBarItems = false;
    if (caption)
        SetCaptionText(caption);
    m_hasCaptionText = true;

    const bool compact = m_pApplication && m_pApplication->GetKind() == APPLICATION_KIND_COMPACT;
    Rect first{0, 0, kFirstWidth, kFirstHeight};
    Rect workArea{};
    uint32_t style = 0;
    if (compact) {
        GetPrimaryWorkArea(workArea);
        workArea.bottom -= 26;
        // The compact client starts from the whole reduced work area, and the same reduced area
        // later limits the height of the box.
        first = workArea;
        m_borderStyle = 1;
        style = kStyleCompactBorder;
    } else {
        // The 750 by 550 rectangle is centred first so that the screen it lands on can be looked
        // up. The width then becomes two thirds of that screen's work area, 1280 for one 1920
        // wide, while the height stays 550.
        CenterFormOnScreen(first, true);
        Rect monitor{};
        const uint32_t index = GetScreenRect(first, monitor);
        GetWorkAreaRect(index, workArea);
        const int32_t width = (workArea.right - workArea.left) * 2 / 3;
        first = Rect{first.left, first.top, first.left + width, first.top + kFirstHeight};
        style = kStyleCaptionSizing;
    }
    SelectSkin();
    // A skinned frame drops the caption bits, turning 0xC40000 into 0x040000. This has to happen
    // before Create takes the style.
    if (m_frameSkin)
        style &= ~kStyleCaption;

    // This and the later failure paths destroy the form and return 0, a value that a box which has
    // run does not return.
    if (Create(0, caption, style, first.left, first.top, first.right - first.left, first.bottom - first.top,
               nullptr) != 0) {
        Destroy();
        return 0;
    }
    if (!IsInFormChain())
        LinkIntoFormChain();
    ApplyFrameIcon();

    MessageBoxMetrics metrics;
    metrics.compact = compact;
    metrics.workArea = workArea;
    metrics.firstWindowWidth = first.right - first.left;
    // What the frame takes from the window is measured once here and added back when the fitted
    // client size becomes a window size.
    metrics.frameWidth = m_width - GetClientWidth();
    metrics.frameHeight = m_height - GetClientHeight();
    metrics.clientTop = GetClientOffsetY();
    metrics.buttonCount = GetMessageBoxButtons(type).count;
    metrics.scrollBarWidth = GetVertScrollBarWidth();
    if (metrics.scrollBarWidth <= 0)
        metrics.scrollBarWidth = GetSystemMetric(kMetricVScrollWidth);

    // The panel holds the icon and the text so that they can scroll together; without a picture control
    // that can be the panel the text lies on the form itself and cannot scroll.
    CControl* panel = CreateControl(kTypePicture, this);
    if (panel && DialogControlOf(panel).CreateMsgBoxImage(this, GetClientRect(), 0) != 0) {
        delete panel;
        panel = nullptr;
    }
    CWindow* textParent = panel ? static_cast<CWindow*>(panel) : this;
    const uint32_t iconBits = type & 0xF0;
    if (iconBits && panel) {
        if (CControl* icon = CreateControl(kTypePicture, this)) {
            // The icon is made on the form and then moved into the panel, so that it scrolls with
            // the text. Its width is recorded only on success, so an icon that could not be made
            // reserves no room beside the text.
            if (DialogControlOf(icon).CreateMsgBoxImage(this, Rect{10, 10, 10 + kIconSize, 10 + kIconSize}, type) == 0) {
                icon->SetParent(panel, true);
                metrics.iconWidth = icon->GetWidthField();
            } else {
                delete icon;
            }
        }
    }
    // Has to follow the icon, whose width decides where the text starts, and precede the label,
    // which is made at that place.
    const MessageBoxPlacement place = PlaceMessageBox(metrics);

    CControl* label = CreateControl(kTypeLabel, this);
    const int32_t labelRight = GetClientWidth() - (compact ? 5 : 10);
    if (!label || DialogControlOf(label).CreateDialogLabel(textParent,
                                             Rect{place.textLeft, place.textTop, labelRight, kFirstHeight},
                                             text ? text : "", 0, 0) != 0) {
        Destroy();
        return 0;
    }
    CFont* font = GetDialogFont(DIALOG_FONT_MESSAGE_BOX);
    if (font) {
        font->AddRef();
        label->SetFont(font);
        // Made before it had a font, the label measured nothing and shrank: it wraps its text again in its
        // font across the whole room the first window leaves.
        setBoolean(label, kPropertyAutoSize, false);
        label->SetWindowPos(0, 0, labelRight - place.textLeft, label->GetHeightField(), SWP_NOMOVE | SWP_NOZORDER, 0);
        setBoolean(label, kPropertyAutoSize, true);
    }
    // A short text must not make the box narrower than its buttons. With three buttons of 80 and
    // an icon 32 wide the minimum is 223. Auto-size is off while the width is set and on again
    // afterwards, as above.
    if (label->GetWidthField() < place.minimumLabelWidth) {
        setBoolean(label, kPropertyAutoSize, false);
        label->SetWindowPos(0, 0, place.minimumLabelWidth, label->GetHeightField(), SWP_NOMOVE | SWP_NOZORDER, 0);
        setBoolean(label, kPropertyAutoSize, true);
    }

    if (font && caption && *caption) {
        int32_t width = 0;
        int32_t height = 0;
        // The caption is measured in the message box font, so without a font, or with an empty
        // caption, it has no say in the width.
        font->GetTextExtent(caption, kNoPrefix, &width, &height, true);
        metrics.captionWidth = width;
    }
    const MessageBoxLayout layout =
        LayoutMessageBox(metrics, place, label->GetLeft() + label->GetWidthField(), label->GetHeightField());
    // Set only when the box scrolls and the work area has no width left for the scroll bar; the
    // label then gives up that width itself.
    if (layout.labelNarrowing > 0) {
        label->SetWindowPos(0, 0, label->GetWidthField() - layout.labelNarrowing, label->GetHeightField(),
                            SWP_NOMOVE | SWP_NOZORDER, 0);
    }
    // The layout counts in client sizes and SetWindowPos takes window sizes, hence the frame on
    // both axes.
    SetWindowPos(0, 0, layout.clientWidth + metrics.frameWidth, layout.clientHeight + metrics.frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER, 0);
    if (panel) {
        panel->SetWindowPos(0, 0, layout.clientWidth, layout.panelHeight, SWP_NOMOVE | SWP_NOZORDER, 0);
        if (layout.scrolls) {
            DskParam bars{};
            MakeParamInteger(&bars, 2);
            panel->SetProperty(kPropertyScrollBars, &bars);
            uint32_t info[SIW_COUNT] = {};
            // The mask limits the call to the maximum, so the other entries of the array can stay
            // zero.
            info[SIW_MASK] = SIF_MAX;
            info[SIW_MAX] = static_cast<uint32_t>(layout.scrollMaximum);
            panel->SetScrollInfo(1, info, true);
        }
    }

    const MessageBoxButtonSet buttons = GetMessageBoxButtons(type);
    CWindow* defaultButton = nullptr;
    int32_t left = layout.firstButtonLeft;
    for (uint32_t i = 0; i < buttons.count; ++i) {
        const MessageBoxButton& b = buttons.buttons[i];
        CControl* button = CreateControl(kTypeButton, this);
        // The buttons are children of the form, not of the panel, so they stay in place while the
        // text scrolls.
        const Rect rect{left, layout.buttonsTop, left + place.buttonWidth, layout.buttonsTop + place.buttonHeight};
        const bool isDefault = i == buttons.defaultIndex;
        if (!button || DialogControlOf(button).CreateDialogButton(this, rect, captions[b.captionIndex].c_str(), isDefault,
                                                   b.cancel, static_cast<uint32_t>(b.result)) != 0) {
            Destroy();
            return 0;
        }
        if (isDefault)
            defaultButton = button;
        // The same gap of 10 that PlaceMessageBox counts into the row width; the two must change
        // together.
        left += place.buttonWidth + 10;
    }

    // Centred on the screen at its final size.
    Rect placed{0, 0, m_width, m_height};
    CenterFormOnScreen(placed, true);
    SetWindowPos(placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER, 0);
    if (defaultButton)
        SetFocusControl(defaultButton);
    if (iconBits)
        vosSoundAlert();

    // Cleared before the run, because 0 afterwards is how a box closed without a button is told
    // apart; the button rows use no result of 0. Such a box returns 8.
    m_dialogResult = 0;
    Show(1);
    // Taken before Destroy, so that the return value does not depend on the form's fields after it
    // is torn down.
    const uint32_t result = m_dialogResult;
    Destroy();
    return result != 0 ? static_cast<int32_t>(result) : static_cast<int32_t>(kClosedWithoutButton);
}
