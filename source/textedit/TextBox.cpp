// The text box's part of the definition record, its window style, its properties and methods, and the
// peer that is made anew when a setting fixed at its creation changes.
#include "textedit/CTextBox.h"

#include <cstring>

#include "TextEditCodes.h"
#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "drawkit/PGTextBox.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/SystemValues.h"
#include "general/protocol/Methods.h"
#include "general/protocol/WindowTypes.h"
#include "guiObjects/ScreenServices.h"
#include "vomos/XHeap.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowPeers.h"

namespace {

// Byte offsets of the text box's own fields in the packed definition record. Each field runs up to
// the next offset: the maximum length takes the four bytes 90 to 93, the decimals the two bytes 94
// and 95, and from 96 on every setting is one byte. A changed offset here shifts what
// ApplyDefinition reads.
constexpr uint32_t kMaxLengthAt = 90;
constexpr uint32_t kDecimalsAt = 94;
constexpr uint32_t kAlignmentAt = 96;
constexpr uint32_t kAutoTabAt = 97;
constexpr uint32_t kCaseAt = 98;
constexpr uint32_t kDataTypeAt = 99;
constexpr uint32_t kIntegralHeightAt = 100;
constexpr uint32_t kPasswordAt = 101;
constexpr uint32_t kReadOnlyAt = 102;
constexpr uint32_t kScrollBarsAt = 103;
constexpr uint32_t kScrollHorizontalAt = 104;
constexpr uint32_t kScrollVerticalAt = 105;
constexpr uint32_t kSelectionStyleAt = 106;

// These are the bits ComputeStyle clears before it works them out afresh. Every bit it sets must
// lie in this mask, or a setting that has been turned off would stay in the style it was given.
constexpr uint32_t kStyleOwnBits = 0xB009FF;
// This bit lies outside kStyleOwnBits, so it survives the clearing in ComputeStyle.
constexpr uint32_t kStyleCreation = 0x1000;

// Puts the value together byte by byte, lowest byte first, so the result depends neither on the
// host's byte order nor on alignment; offset 90 is not a multiple of four. The bytes 10 01 00 00
// (hex) give 0x110, which is 272.
int32_t load32(const uint8_t* at)
{
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

// The cast back to a signed type is what lets a record hold negative decimals: the bytes FF FF
// come out as -1.
int16_t load16(const uint8_t* at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(at[0] | at[1] << 8));
}

} // namespace

CTextBox::CTextBox()
{
    m_borderStyle = 2;
}

CTextBox::~CTextBox() = default;

Java::PGTextBox* CTextBox::TextPeer()
{
    // Kinds 1 and 3 are always made as text peers.
    return static_cast<Java::PGTextBox*>(GetPeer());
}

// Gives the text as an owned copy. GetText hands over a buffer that has to go back to the private
// heap, so it is copied first and freed afterwards; a null buffer counts as an empty text.
std::string CTextBox::GetTextString()
{
    char* text = nullptr;
    GetText(text);
    std::string copy = text ? text : "";
    if (text)
        vosPrivateHeap().free(text);
    return copy;
}

// With a peer, the peer's own selection counts. Without one, the stored positions are fitted to
// the current text: a start that is negative or too large becomes the length, and an end before
// the start or past the length becomes the start. With five characters, a stored 2 to 9 is
// answered as 2 to 2.
void CTextBox::GetSelection(int32_t& start, int32_t& end)
{
    if (Java::PGTextBox* peer = TextPeer()) {
        start = peer->getSelectionStart();
        end = peer->getSelectionEnd();
        return;
    }
    const auto length = static_cast<int32_t>(GetTextString().size());
    start = m_selStart < 0 || m_selStart > length ? length : m_selStart;
    end = m_selEnd < start || m_selEnd > length ? start : m_selEnd;
}

void CTextBox::PlaceCaretAtPoint(int32_t x, int32_t y)
{
    if (Java::PGTextBox* peer = TextPeer())
        peer->selectAtPosition(x, y);
}

// The positions are stored as given, without a range check, so that GetSelection can answer while
// there is no peer. It does the fitting when they are read.
void CTextBox::SetSelection(int32_t start, int32_t end)
{
    m_selStart = start;
    m_selEnd = end;
    if (Java::PGTextBox* peer = TextPeer())
        peer->select(start, end);
}

// The base class reads its part of the record first and supplies the style that ComputeStyle then
// completes. All fields have to be loaded and brought into range before that last call, because
// the style is derived from them.
uint32_t CTextBox::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_maxLength = load32(record + kMaxLengthAt);
    m_decimals = load16(record + kDecimalsAt);
    m_alignment = record[kAlignmentAt];
    m_autoTab = record[kAutoTabAt] != 0;
    m_case = record[kCaseAt];
    m_dataType = record[kDataTypeAt];
    m_integralHeight = record[kIntegralHeightAt] != 0;
    m_passwordField = record[kPasswordAt] != 0;
    m_readOnly = record[kReadOnlyAt] != 0;
    m_scrollBarSetting = record[kScrollBarsAt];
    m_scrollHorizontal = record[kScrollHorizontalAt] != 0;
    m_scrollVertical = record[kScrollVerticalAt] != 0;
    m_selectionStyle = record[kSelectionStyleAt];
    // Settings beyond their ranges are taken as the nearest the box knows.
    if (m_alignment > 2)
        m_alignment = 0;
    if (m_case > 4)
        m_case = 0;
    if (m_dataType > TEXT_TYPE_TIME)
        m_dataType = TEXT_TYPE_FREE;
    if (m_scrollBarSetting > 3)
        m_scrollBarSetting = 0;
    // Comes after the record has been read, so it overrides the stored setting, and before
    // ComputeStyle, so the read-only bit gets into the style as well.
    if (m_pForm && m_pForm->UsesBaseFrame())
        m_readOnly = true;
    // The addition works as setting the bit only as long as the base class has not set it already.
    return ComputeStyle(style + kStyleCreation);
}

// Derives the window style from the settings, but first changes the settings themselves where they
// exclude each other. These changes are lasting: a right-aligned box turned into a password field
// loses its alignment and does not get it back when the password setting is taken away.
uint32_t CTextBox::ComputeStyle(uint32_t style)
{
    // A password field is a single line, so alignment, scroll bars and vertical scrolling are
    // given up. This has to come first, since the steps below build on alignment and scroll bars.
    if (m_passwordField) {
        m_alignment = 0;
        m_scrollBarSetting = 0;
        m_scrollVertical = false;
    }
    // An aligned text does not scroll sideways, so the horizontal bar is taken out of the setting:
    // both bars (3) become the vertical one (2), and the horizontal one alone (1) becomes none
    // (0).
    if (m_alignment != 0) {
        if (m_scrollBarSetting == 3)
            m_scrollBarSetting = 2;
        else if (m_scrollBarSetting == 1)
            m_scrollBarSetting = 0;
        m_scrollHorizontal = false;
    }
    // A bar needs scrolling in its direction, so it switches that on even where the record or the
    // program had it off.
    if (m_scrollBarSetting == 1 || m_scrollBarSetting == 3)
        m_scrollHorizontal = true;
    if (m_scrollBarSetting == 2 || m_scrollBarSetting == 3)
        m_scrollVertical = true;

    // From here on the members are only read. For example, a read-only box with alignment 2, both
    // bars, no case mode and selection style 1 ends with setting 2 and vertical scrolling, and
    // gets 0x800, 0x4, 0x1 and 0x40, together 0x845.
    style &= ~kStyleOwnBits;
    if (m_readOnly)
        style |= 0x800;
    style |= m_passwordField ? 0x20 : 0x4;
    if (m_alignment == 2)
        style |= 0x1;
    else if (m_alignment == 1)
        style |= 0x2;
    if (m_scrollHorizontal)
        style |= 0x80;
    if (m_scrollVertical)
        style |= 0x40;
    // Only the case modes 1 and 2 have a style bit. Modes 3 and 4 concern the first character
    // alone and are carried out in OnChar.
    if (m_case == 1)
        style |= 0x10;
    else if (m_case == 2)
        style |= 0x8;
    if (m_scrollBarSetting == 1 || m_scrollBarSetting == 3)
        style |= 0x100000;
    if (m_selectionStyle == 0)
        style |= 0x100;
    return style;
}

// Passes on the settings a living peer can take over without being made anew. It does nothing
// without a peer, so setters may call it at any time; OnCreate and RebuildPeer call it again for
// each new peer.
void CTextBox::PushPeerSettings()
{
    Java::PGTextBox* peer = TextPeer();
    if (!peer)
        return;
    peer->setBackground(ResolveColor(GetBackColor()));
    peer->setForeground(ResolveColor(GetForeColor()));
    // The edit part of a combo box gets no maximum length from here. For the others, a negative
    // length is passed on as 0.
    if (!m_embeddedEdit || !GetParent() || GetParent()->GetType() != WindowType::ComboBox)
        peer->setMaxLength(m_maxLength > 0 ? m_maxLength : 0);
    peer->setEditable(!m_readOnly);
    if (HasDisabledTextColor())
        peer->setDisabledTextColor(GetDisabledTextColor());
}

uint32_t CTextBox::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    (void)record, (void)reader;
    if (m_scrollBarSetting != 0)
        UpdateScrollBars();
    m_pPeerFont = nullptr;
    ApplyPeerFont();
    // The peer was made with the height asked for, before the layout fitted it to lines.
    FitToLines(true);
    PushPeerSettings();
    return VR_OK;
}

// Replaces the peer while the control itself stays. What the old peer alone knows, such as text,
// selection and focus, is fetched before it is detached and given to the new one afterwards.
// Without a peer there is nothing to do, because the settings go into the style when one is
// created.
void CTextBox::RebuildPeer()
{
    if (!GetPeer())
        return;
    const std::string text = GetTextString();
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(start, end);
    const bool focused = HasFocusFlag();
    // ComputeStyle starts from 0 here, so visibility, enabled state and tab stop have to be added
    // by hand; the new window would otherwise lose them.
    uint32_t style = ComputeStyle(0) | (IsVisible() ? WS_VISIBLE : 0);
    if (!IsEnabledProperty())
        style |= WS_DISABLED;
    if (HasTabStop())
        style |= WS_TABSTOP;
    Rect r{};
    GetRectInParent(r);
    // The old peer is kept in a local variable and not destroyed yet, since it is the way back if
    // the creation below fails.
    Java::PGWindow* old = GetPeer();
    CApplication* application = GetApplication();
    // The object id is saved before the control is unregistered and put back before the new window
    // is made, so that the control keeps its identity across the change.
    const uint32_t objectId = GetObjectId();
    if (application)
        application->UnregisterObject(this);
    SetPeer(nullptr);
    SetObjectId(objectId);
    if (CreatePeerWindow(this, 0, text.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         GetParent()) != 0) {
        // The old peer stays when no new one can be made.
        SetPeer(old);
        if (application)
            application->RegisterObject(this);
        return;
    }
    // The child controls had their peers inside the old one, so they need new ones inside the new
    // peer. This is done before the old peer is disposed of.
    for (CWindow* child = GetTopChild(); child; child = child->GetNextLower())
        CreateChildPeers(child, this);
    old->dispose();
    delete old;
    // The remembered font belongs to the time of the old peer. It is cleared so that ApplyPeerFont
    // starts from nothing for the new one.
    m_pPeerFont = nullptr;
    ApplyPeerFont();
    PushPeerSettings();
    if (m_scrollBarSetting != 0)
        UpdateScrollBars();
    // The selection can be restored only now, when the new peer holds the text, and the focus
    // comes after it. Taking the focus may select the whole text again, depending on the selection
    // style.
    SetSelection(start, end);
    if (focused)
        SetFocus(0);
    Invalidate();
}

// Each case converts the value first and returns the conversion's error before anything is
// changed. Settings that bear on the text are set on trial, checked against the current text with
// ValidateText and put back if it refuses. Settings that are part of the creation style go through
// RebuildPeer, the others straight to the peer.
uint32_t CTextBox::SetProperty(uint32_t property, DskParam* value)
{
    int32_t integer = 0;
    bool flag = false;
    switch (property) {
    case TextBoxProperty::Alignment:
    case TextBoxProperty::SelectionStyle: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        uint8_t& setting = property == TextBoxProperty::Alignment ? m_alignment : m_selectionStyle;
        if (integer < 0 || integer > (property == TextBoxProperty::Alignment ? 2 : 3))
            return VR_VALUE_OUT_OF_RANGE;
        // Setting the same value again must not cost a new peer, which would also throw away the
        // old one's undo steps.
        if (setting != integer) {
            setting = static_cast<uint8_t>(integer);
            RebuildPeer();
        }
        return VR_OK;
    }
    case TextBoxProperty::Case: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        if (integer < 0 || integer > 4)
            return VR_VALUE_OUT_OF_RANGE;
        // A case mode needs free text. A refused mode leaves the type and decimals as they were too.
        const uint8_t old = m_case;
        const uint32_t oldType = m_dataType;
        const int16_t oldDecimals = m_decimals;
        if (integer != 0) {
            m_dataType = TEXT_TYPE_FREE;
            m_decimals = 0;
        }
        m_case = static_cast<uint8_t>(integer);
        std::string text = GetTextString();
        if (const uint32_t result = ValidateText(text, false); result != VR_OK) {
            m_case = old;
            m_dataType = oldType;
            m_decimals = oldDecimals;
            return result;
        }
        // The text is written back under the new mode, and the undo buffer is emptied so that an
        // undo cannot bring back text from before the mode was set.
        if (m_case != 0) {
            SetText(text.c_str());
            if (Java::PGTextBox* peer = TextPeer())
                peer->styleClearUndoBuffer();
        }
        return VR_OK;
    }
    case TextBoxProperty::DataType: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        if (integer < 0 || integer > static_cast<int32_t>(TEXT_TYPE_TIME))
            return VR_VALUE_OUT_OF_RANGE;
        const auto type = static_cast<uint32_t>(integer);
        if (type == m_dataType)
            return VR_OK;
        // A refused type leaves the case and decimals as they were too.
        const uint8_t oldCase = m_case;
        const int16_t oldDecimals = m_decimals;
        // Currency takes decimals of -1 and the numeric types drop the case mode but keep their
        // decimals, while the remaining types have no decimals. All this is set before the check,
        // because ValidateText has to judge the text by the new combination.
        if (type == TEXT_TYPE_CURRENCY)
            m_decimals = -1;
        else if (type == TEXT_TYPE_UNSIGNED || type == TEXT_TYPE_SIGNED)
            m_case = 0;
        else
            m_decimals = 0;
        const uint32_t old = m_dataType;
        m_dataType = type;
        std::string text = GetTextString();
        if (const uint32_t result = ValidateText(text, false); result != VR_OK) {
            m_dataType = old;
            m_case = oldCase;
            m_decimals = oldDecimals;
            return result;
        }
        RecalcGeometry();
        PushPeerSettings();
        if (type != TEXT_TYPE_FREE)
            RealignContainer();
        Invalidate();
        return VR_OK;
    }
    case TextBoxProperty::Decimals: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        if (integer != 0 && m_dataType != TEXT_TYPE_UNSIGNED && m_dataType != TEXT_TYPE_SIGNED &&
            m_dataType != TEXT_TYPE_CURRENCY)
            return VR_NO_DECIMALS_ALLOWED;
        // The decimals must stay below a positive maximum length: with a maximum of 5, up to 4 are
        // accepted. The upper bound 0x7FFF is what the 16-bit member can hold. MaxLength keeps the
        // same rule from its side.
        if (integer < -1 || integer > 0x7FFF || (m_maxLength > 0 && integer >= m_maxLength))
            return VR_BAD_DECIMALS;
        const int16_t old = m_decimals;
        m_decimals = static_cast<int16_t>(integer);
        std::string text = GetTextString();
        if (const uint32_t result = ValidateText(text, false); result != VR_OK) {
            m_decimals = old;
            return result;
        }
        return VR_OK;
    }
    case TextBoxProperty::MaxLength: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        // With 2 decimals the smallest positive length accepted is 3. A length of 0 or less skips
        // this test.
        if (integer > 0 && integer <= m_decimals)
            return VR_BAD_DECIMALS;
        const int32_t old = m_maxLength;
        m_maxLength = integer;
        std::string text = GetTextString();
        if (const uint32_t result = ValidateText(text, false); result != VR_OK) {
            m_maxLength = old;
            return result;
        }
        PushPeerSettings();
        return VR_OK;
    }
    case TextBoxProperty::IntegralHeight:
    case TextBoxProperty::PasswordField:
    case TextBoxProperty::ReadOnly:
    case TextBoxProperty::ScrollHorizontal:
    case TextBoxProperty::ScrollVertical:
    case TextBoxProperty::AutoTab: {
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        // One reference stands for whichever member the property names, so the new value is stored
        // in one place. The old value has to be compared before that, since only a real change
        // justifies a new peer.
        bool& setting = property == TextBoxProperty::IntegralHeight   ? m_integralHeight
                        : property == TextBoxProperty::PasswordField        ? m_passwordField
                        : property == TextBoxProperty::ReadOnly       ? m_readOnly
                        : property == TextBoxProperty::ScrollHorizontal ? m_scrollHorizontal
                        : property == TextBoxProperty::ScrollVertical ? m_scrollVertical
                                                                : m_autoTab;
        const bool changed = setting != flag;
        setting = flag;
        // Turning the integral height on refits the box at once, while turning it off leaves the
        // size as it is. Read-only can be changed on the living peer. The password and scrolling
        // settings are fixed when the peer is created, and auto tab is looked up only while
        // typing.
        if (property == TextBoxProperty::IntegralHeight && flag && changed)
            RecalcGeometry();
        else if (property == TextBoxProperty::ReadOnly)
            PushPeerSettings();
        else if (changed && property != TextBoxProperty::AutoTab && property != TextBoxProperty::IntegralHeight)
            RebuildPeer();
        return VR_OK;
    }
    case TextBoxProperty::SelLength: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        int32_t start = 0;
        int32_t end = 0;
        GetSelection(start, end);
        // Without a peer the selection is taken to begin at 0, in line with GetProperty, which
        // answers 0 for the start then.
        if (!TextPeer())
            start = 0;
        SetSelection(start, start + (integer > 0 ? integer : 0));
        return VR_OK;
    }
    case TextBoxProperty::SelStart: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        const auto length = static_cast<int32_t>(GetTextString().size());
        // Setting the start also ends any selection, as both ends get the same position. In a text
        // of 5 characters, 9 puts the caret at 5 and -3 puts it at 0.
        const int32_t at = integer < 0 ? 0 : (integer > length ? length : integer);
        SetSelection(at, at);
        if (Java::PGTextBox* peer = TextPeer())
            peer->scrollCaretIntoView(true);
        return VR_OK;
    }
    case TextBoxProperty::SelText:
        return SetSelTextFromServer(value);
    case TextBoxProperty::Text:
        return SetTextFromServer(value);
    case WindowProperty::BackColor:
    case WindowProperty::ForeColor: {
        const uint32_t result = CControl::SetProperty(property, value);
        PushPeerSettings();
        return result;
    }
    case WindowProperty::Height:
        // Remembers the height that was asked for apart from the one the layout may make of it.
        // Move does the same with its height argument.
        if (CommandInteger(value, 0, &integer) == VR_OK && integer >= 0 && integer <= 0xFFFF)
            m_storedHeight = static_cast<uint16_t>(integer);
        return CControl::SetProperty(property, value);
    case WindowProperty::ScrollBars: {
        // The base class does the setting and the range check, so a change shows only by comparing
        // the member before and after.
        const uint8_t old = m_scrollBarSetting;
        const uint32_t result = CControl::SetProperty(property, value);
        if (result == VR_OK && old != m_scrollBarSetting) {
            RebuildPeer();
            RealignContainer();
        }
        return result;
    }
    case WindowProperty::BorderStyle: {
        const uint32_t result = CControl::SetProperty(property, value);
        // A compact application's peers draw their border themselves.
        if (result == VR_OK && m_pApplication && m_pApplication->IsCompact())
            RebuildPeer();
        return result;
    }
    case WindowProperty::ScrollVertPos: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        Java::PGTextBox* peer = TextPeer();
        const int32_t lines = peer ? peer->getLineCount() : 1;
        const int32_t position = integer < 0 ? 0 : (integer > lines - 1 ? (lines > 0 ? lines - 1 : 0) : integer);
        m_scrollVertPos = static_cast<uint32_t>(position);
        if (peer)
            peer->scrollText(2, position - peer->getFirstLine());
        return VR_OK;
    }
    case WindowProperty::ScrollHorzPos: {
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        Java::PGTextBox* peer = TextPeer();
        uint32_t info[SIW_COUNT] = {};
        if (!peer || !GetPeerScrollInfo(this, info))
            return VR_OK;
        // A text narrower than the box has a maximum below the minimum: it stays at the minimum.
        const auto minimum = static_cast<int32_t>(info[SIW_MIN]);
        const auto maximum = static_cast<int32_t>(info[SIW_MAX]);
        // The request counts from the peer's minimum. The sum is formed in 64 bits so that a very
        // large request cannot overflow before it is limited.
        int64_t wanted = int64_t{minimum} + (integer > 0 ? integer : 0);
        if (wanted > maximum)
            wanted = maximum;
        if (wanted < minimum)
            wanted = minimum;
        const auto position = static_cast<int32_t>(wanted);
        m_scrollHorzPos = static_cast<uint32_t>(position);
        uint32_t bar[SIW_COUNT] = {};
        // The bar may have a range of its own, so the position is fitted to that range for the bar
        // alone; the text still goes to the position worked out above.
        if (GetScrollInfo(0, bar)) {
            const auto low = static_cast<int32_t>(bar[SIW_MIN]);
            const auto high = static_cast<int32_t>(bar[SIW_MAX]);
            SetScrollPos(0, position < low ? low : (position > high ? high : position));
        }
        peer->scrollText(1, position - static_cast<int32_t>(info[SIW_POS]));
        return VR_OK;
    }
    default:
        return CControl::SetProperty(property, value);
    }
}

uint32_t CTextBox::GetProperty(uint32_t property, DskParam* value)
{
    int32_t start = 0;
    int32_t end = 0;
    switch (property) {
    case TextBoxProperty::LineCount:
        if (Java::PGTextBox* peer = TextPeer())
            return SetOutInteger(value, peer->getLineCount());
        return SetOutInteger(value, MeasuredLineCount());
    case TextBoxProperty::SelLength:
        if (!TextPeer())
            return SetOutInteger(value, 0);
        GetSelection(start, end);
        return SetOutInteger(value, end - start);
    case TextBoxProperty::SelStart:
        if (!TextPeer())
            return SetOutInteger(value, 0);
        GetSelection(start, end);
        return SetOutInteger(value, start);
    case TextBoxProperty::SelText: {
        const std::string text = GetTextString();
        GetSelection(start, end);
        // The positions are fitted to the text just fetched before substr uses them. From "hello"
        // a selection of 1 to 3 gives "el"; an empty or reversed one gives an empty text.
        if (end > static_cast<int32_t>(text.size()))
            end = static_cast<int32_t>(text.size());
        if (end <= start || start < 0)
            return SetOutText(value, "");
        return SetOutText(value, text.substr(static_cast<std::size_t>(start),
                                             static_cast<std::size_t>(end - start)).c_str());
    }
    case TextBoxProperty::Text:
        return SetOutText(value, GetTextString().c_str());
    default:
        return CControl::GetProperty(property, value);
    }
}

uint32_t CTextBox::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    switch (method) {
    case WindowMethod::GetScrollRange: {
        int32_t bar = 0;
        if (const uint32_t result = CommandInteger(in, 0, &bar); result != VR_OK)
            return result;
        // Here 1 means the horizontal bar and 2 the vertical one, unlike OnScroll, where 0 is the
        // horizontal one.
        if (bar != 1 && bar != 2)
            return VR_BAD_SCROLL_BAR;
        int32_t minimum = 0;
        int32_t maximum = 0;
        if (Java::PGTextBox* peer = TextPeer()) {
            minimum = peer->getScrollExtent(bar == 2, 0);
            maximum = peer->getScrollExtent(bar == 2, 3);
        }
        const int32_t values[4] = {minimum, maximum, 1, 1};
        // The results go back through the caller's own parameters 1 to 4: minimum, maximum and two
        // fixed values of 1. A parameter that is not there is passed over. Without a peer, minimum
        // and maximum are both 0.
        for (uint32_t n = 0; n < 4; ++n) {
            if (DskParam* element = CommandElement(in, n + 1))
                SetOutInteger(element, values[n]);
        }
        return VR_OK;
    }
    // The call is accepted but changes nothing: the box takes its scroll range from its text.
    case WindowMethod::SetScrollRange:
        return VR_OK;
    case WindowMethod::Move: {
        int32_t height = 0;
        if (CommandInteger(in, 3, &height) == VR_OK && height >= 0 && height <= 0xFFFF)
            m_storedHeight = static_cast<uint16_t>(height);
        return CControl::CallMethod(method, in, out);
    }
    default:
        return CControl::CallMethod(method, in, out);
    }
}
