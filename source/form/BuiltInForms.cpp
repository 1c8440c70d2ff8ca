// The forms the client builds for itself besides the message box: the notice shown while the connection
// is re-established, the progress of a long download, and the default MDI frame; and the dialog buttons
// that close the client's dialogs.
#include "form/CForm.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "applic/CApplication.h"
#include "applic/ErrorMessage.h"
#include "applic/RunTimeState.h"
#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"
#include "window/ScreenPlacement.h"

namespace {

constexpr uint32_t kBackColour = 0x8000000F;
constexpr uint32_t kTypeLabel = 10;
constexpr uint32_t kTypeProgressBar = 22;
constexpr uint32_t kReconnectMessage = 14566;
constexpr uint32_t kPopupBorder = 0x80800000;
constexpr uint32_t kProgressExStyle = 0x89;
constexpr uint32_t kPropertyForeColour = 32;
constexpr uint32_t kPropertyAutoSize = 901;
constexpr uint32_t kPropertyWordWrap = 903;
constexpr uint32_t kWordBreak = 0x10;
constexpr uint32_t kRed = 255;
constexpr int32_t kReconnectWidth = 720;
constexpr int32_t kProgressWidth = 500;
constexpr uint32_t kNoMemory = 14001;
constexpr uint32_t kMdiFrameStyle = 0xF0000;
constexpr uint32_t kMdiFrameCaption = 0xC00000;

void setInteger(CWindow* window, uint32_t property, uint32_t value)
{
    DskParam param{};
    MakeParamInteger(&param, value);
    window->SetProperty(property, &param);
}

void setBoolean(CWindow* window, uint32_t property, bool value)
{
    DskParam param{};
    MakeParamBoolean(&param, value);
    window->SetProperty(property, &param);
}

} // namespace

// The two popup forms below run this before Create. It leaves the form without a control box,
// maximise or minimise box, caption text or menu bar items, so Create starts from these fields and
// not from whatever the form held before.
void CForm::SetPlainClientFormFields(const char* name)
{
    SetName(name);
    SetBackColor(kBackColour);
    m_borderStyle = 1;
    m_controlBox = false;
    m_maxBox = false;
    m_minBox = false;
    m_hasCaptionText = false;
    m_hasMenuBarItems = false;
}

// Builds the notice from the outside in: the text is measured first, the form is sized to it, and
// then one label is laid over the client area. Returns 0 on success, kNoMemory when no label can
// be made, or the failing step's own code. From the font step on, the method holds one font
// reference, which each failing exit must give back.
uint32_t CForm::CreateReconnectForm()
{
    // Without run time state the server name is empty, and without an application its name is; the
    // notice is still built.
    const std::string server = AppRunTime() ? AppRunTime()->GetAppServer().c_str() : "";
    const std::string text = MessageTextOf(kReconnectMessage) + " \r\nApp Server: " + server +
                             " Application: " + (m_pApplication ? m_pApplication->GetName() : "");
    SetPlainClientFormFields("Reconnect form");

    const int32_t screenWidth = GetSystemMetric(0);
    const int32_t width = std::min(screenWidth, kReconnectWidth);
    // Both branches leave the method with one reference of its own: a caption font that is not
    // bold gives way to a newly created one of the same name and size, and one that is already
    // bold gets an extra reference.
    CFont* font = GetDialogFont(DIALOG_FONT_CAPTION);
    if (font && !font->IsBold())
        font = CFont::Create(font->GetName(), font->GetSize(), true, false, false, false, 0, 0, false);
    else if (font)
        font->AddRef();
    // The text is measured at the width the label will have, two less than the form's, so the
    // height that comes back already counts the wrapped lines.
    int32_t textWidth = width - 2;
    int32_t textHeight = 0;
    if (font)
        font->GetTextExtent(text.c_str(), kWordBreak, &textWidth, &textHeight, true);

    Rect rect{};
    // On a screen 1920 wide and 1080 high, width is 720, left is (1920 - 720) / 2 = 600, right is
    // 1320 and top is 360. On a screen 640 wide, width shrinks to 640 and left is 0.
    rect.left = (screenWidth - width) / 2;
    rect.top = GetSystemMetric(1) / 3;
    rect.right = rect.left + width;
    rect.bottom = rect.top + textHeight + 3;
    // Until here the rectangle holds the size wanted for the contents, so it has to be adjusted
    // for the border style before Create takes its width and height.
    AdjustRectForStyle(rect, kPopupBorder, false, 0);
    CenterFormOnScreen(rect, false);
    if (const uint32_t result = Create(0, nullptr, kPopupBorder, rect.left, rect.top, rect.right - rect.left,
                                       rect.bottom - rect.top, nullptr);
        result != 0) {
        if (font)
            font->DecRef();
        return result;
    }
    CControl* label = CreateControl(kTypeLabel, this);
    if (!label) {
        if (font)
            font->DecRef();
        return kNoMemory;
    }
    // Centres the label in the client area: with a client width of 720 and a width of 720, left is
    // (720 - 718) / 2 = 1.
    const int32_t left = (GetClientWidth() - (width - 2)) / 2;
    if (const uint32_t result = DialogControlOf(label).CreateInternalLabel(
            this, Rect{left, 0, left + width - 2, GetClientHeight()}, true);
        result != 0) {
        if (font)
            font->DecRef();
        return result;
    }
    setInteger(label, kPropertyForeColour, kRed);
    // The method's font reference goes to the label here, so nothing below releases it.
    label->SetFont(font);
    label->SetText(text.c_str());
    setBoolean(label, kPropertyWordWrap, true);
    setBoolean(label, kPropertyAutoSize, true);
    if (!IsInFormChain())
        LinkIntoFormChain();
    return 0;
}

// Stacks a label over a progress bar, each about one text line high. The caption font is only
// borrowed here, unlike in CreateReconnectForm, so the failing exits have nothing to release.
uint32_t CForm::CreateProgressForm()
{
    SetPlainClientFormFields("Progress form");
    const int32_t screenWidth = GetSystemMetric(0);
    const int32_t width = std::min(screenWidth, kProgressWidth);
    CFont* font = GetDialogFont(DIALOG_FONT_CAPTION);
    // The height of 14 stands when there is no font or its metrics cannot be loaded. The contents
    // are then 2 * 14 + 5 = 33 high, the label takes 0 to 15 and the bar the rest.
    int32_t lineHeight = 14;
    if (font && font->LoadMetrics() == 0)
        lineHeight = font->GetHeight();
    Rect rect{};
    rect.left = (screenWidth - width) / 2;
    rect.top = GetSystemMetric(1) / 3;
    rect.right = rect.left + width;
    rect.bottom = rect.top + 2 * lineHeight + 5;
    AdjustRectForStyle(rect, kPopupBorder, false, kProgressExStyle);
    CenterFormOnScreen(rect, false);
    if (const uint32_t result = Create(kProgressExStyle, nullptr, kPopupBorder, rect.left, rect.top,
                                       rect.right - rect.left, rect.bottom - rect.top, nullptr);
        result != 0)
        return result;

    CControl* label = CreateControl(kTypeLabel, this);
    if (!label)
        return kNoMemory;
    if (const uint32_t result =
            DialogControlOf(label).CreateInternalLabel(this, Rect{0, 0, GetClientWidth(), lineHeight + 1}, true);
        result != 0)
        return result;
    CControl* bar = CreateControl(kTypeProgressBar, this);
    if (!bar)
        return kNoMemory;
    if (const uint32_t result = DialogControlOf(bar).CreateInternalLabel(
            this, Rect{0, lineHeight + 1, GetClientWidth(), GetClientHeight()}, true);
        result != 0)
        return result;
    if (font) {
        // Each control is given a reference of its own, hence one AddRef before each SetFont.
        font->AddRef();
        label->SetFont(font);
        font->AddRef();
        bar->SetFont(font);
    }
    if (!IsInFormChain())
        LinkIntoFormChain();
    SetVisibleCommand(5);
    return 0;
}

// Returns true when Create reports 0. Unlike the two popups, the frame is not linked into the form
// chain here.
bool CForm::CreateDefaultMdiFrame()
{
    SetName("Default Mdi Frame");
    m_borderStyle = 2;
    m_controlBox = true;
    m_maxBox = true;
    m_minBox = true;
    m_hasCaptionText = true;
    m_hasMenuBarItems = false;
    Rect rect{0, 0, 750, 550};
    CenterFormOnScreen(rect, true);
    // The skin has to be chosen before the style is worked out: a frame with a skin is created
    // without the caption bits, one without a skin gets them.
    SelectSkin();
    const uint32_t style = m_frameSkin ? kMdiFrameStyle : (kMdiFrameStyle | kMdiFrameCaption);
    const char* title = m_pApplication ? m_pApplication->GetName() : nullptr;
    return Create(0, title, style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr) ==
           0;
}

// Guards LinkIntoFormChain, which puts the form in front of the current head. Linking a form that
// is already the head would make it its own successor, and walks along the chain would not end.
// Without an application the answer is false.
bool CForm::IsInFormChain() const
{
    for (CForm* f = m_pApplication ? m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f == this)
            return true;
    }
    return false;
}
