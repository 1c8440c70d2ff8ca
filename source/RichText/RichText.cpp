// The rich-text control's part of the definition record, its creation, font, colours, focus, geometry
// and painting, and the requests it takes from the server.
#include "RichText/CRichText.h"

#include <cstring>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "controlbase/FormDefinition.h"
#include "drawkit/PGTextBox.h"
#include "PrintingCanvas/CPrintingCanvas.h"
#include "form/CForm.h"
#include "general/ResultCodes.h"
#include "guiObjects/CCanvas.h"
#include "general/SystemValues.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Requests.h"
#include "skins/CSkinControl.h"
#include "vomos/XHeap.h"
#include "window/WindowPeers.h"

namespace {

// Byte offsets from the start of the definition record. ApplyDefinition reads as far as offset
// 112, so a record must hold at least 113 bytes.
constexpr uint32_t kMaxLengthAt = 90;
constexpr uint32_t kZoomAt = 98;
constexpr uint32_t kLineWidthAt = 102;
constexpr uint32_t kAcceptTabsAt = 106;
constexpr uint32_t kStoredFlagAt = 107;
constexpr uint32_t kReadOnlyAt = 108;
constexpr uint32_t kScrollBarsAt = 109;
constexpr uint32_t kSelectionStyleAt = 112;

// Both optional bits below, 0x100000 and 0x800, are part of this mask. They are therefore taken
// out of the base style first and come back only when the record's own fields ask for them.
constexpr uint32_t kStyleCleared = 0xB00800;
constexpr uint32_t kStyleAdded = 0x060091C4;
constexpr uint32_t kStyleHorzScroll = 0x100000;
constexpr uint32_t kStyleReadOnly = 0x800;

constexpr uint32_t kHitClient = 1;
constexpr int32_t kCursorText = 3;
constexpr int32_t kLeastHeightExtra = 6;
constexpr int32_t kPaintModePicture = 2;
constexpr uint32_t kPaperWhite = 0xFFFFFF;
constexpr uint32_t kOutlineOnWhite = 0xC0C0C0;

// Puts the bytes together lowest first, so the record needs no alignment: 2C 01 00 00 gives 300,
// FF FF FF FF gives -1.
int32_t load32(const uint8_t* at)
{
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

int16_t load16(const uint8_t* at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(at[0] | at[1] << 8));
}

} // namespace

CRichText::CRichText()
{
    m_borderStyle = 2;
}

CRichText::~CRichText() = default;

Java::PGTextBox* CRichText::TextPeer()
{
    // Kind 2 is always made as a text peer.
    return static_cast<Java::PGTextBox*>(GetPeer());
}

int32_t CRichText::Resolution() const
{
    return g_screenDpiX.load();
}

uint32_t CRichText::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_maxLength = load32(record + kMaxLengthAt);
    m_zoom = load16(record + kZoomAt);
    m_lineWidth = load32(record + kLineWidthAt);
    m_acceptTabs = record[kAcceptTabsAt] != 0;
    m_storedFlag = record[kStoredFlagAt];
    m_readOnly = record[kReadOnlyAt] != 0;
    m_scrollBarSetting = record[kScrollBarsAt];
    m_selectionStyle = record[kSelectionStyleAt];
    // A setting beyond the four the control knows shows no scroll bars.
    if (m_scrollBarSetting > 3)
        m_scrollBarSetting = 0;
    // Must come after the range check above: a setting of 7 has become 0 by now and is left
    // without bars.
    if (m_scrollBarSetting != 0)
        CWindow::UpdateScrollBars();
    uint32_t bits = (style & ~kStyleCleared) | kStyleAdded;
    // 1 is horizontal, 2 vertical, 3 both; RenewScrollBars reads the setting the same way.
    if (m_scrollBarSetting == 1 || m_scrollBarSetting == 3)
        bits |= kStyleHorzScroll;
    if (m_readOnly)
        bits |= kStyleReadOnly;
    return bits;
}

void CRichText::PushBackColor()
{
    if (Java::PGTextBox* peer = TextPeer())
        peer->setBackground(ResolveColor(GetBackColor()));
}

void CRichText::PushFontAndContent()
{
    Java::PGTextBox* peer = TextPeer();
    if (!peer)
        return;
    if (CFont* font = GetFont())
        peer->setFont(font->GetNameInForce(), font->GetSizeInForce(), font->IsBoldInForce(), font->IsItalicInForce(),
                      font->IsUnderline(), font->IsStrikeOut());
    peer->setForeground(ResolveColor(GetForeColor()));
    LoadContent(m_initialContent.c_str());
}

// m_inOwnSetText is up only around the peer's call, so that OnSetText does not take this text for
// a change. A null text empties the box.
void CRichText::LoadContent(const char* text)
{
    Java::PGTextBox* peer = TextPeer();
    if (!peer)
        return;
    // The text replaces what is there: put in at position 0 of the old one, a second text would only
    // add to it.
    m_inOwnSetText = true;
    peer->setText(text ? text : "");
    m_inOwnSetText = false;
}

// The length limit and the read-only state reach the peer before the text does. If the reader has
// no string, m_initialContent keeps its value and that is loaded.
uint32_t CRichText::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    (void)record;
    PushBackColor();
    Java::PGTextBox* peer = TextPeer();
    if (peer && m_maxLength > 0)
        peer->setMaxLength(m_maxLength);
    if (peer && m_readOnly)
        peer->setEditable(false);
    const char* content = nullptr;
    if (reader && reader->ReadString(content) && content)
        m_initialContent = content;
    PushFontAndContent();
    // After the text, because the bars' ranges are measured from what the peer has laid out.
    if (m_scrollBarSetting != 0)
        RenewScrollBars();
    if (peer)
        peer->styleSetIgnoreTab(!m_acceptTabs);
    // Last step: from here on OnUserMessage passes the peer's change reports on as events.
    m_userActive = true;
    return VR_OK;
}

void CRichText::SetFont(CFont* font)
{
    const CFont* before = GetOwnFont();
    CControl::SetFont(font);
    if (GetOwnFont() != before && m_pForm && m_pForm->UsesBaseFrame())
        PushFontAndContent();
}

void CRichText::ApplyFont(CSkinControl* previous)
{
    (void)previous;
    PushBackColor();
}

int64_t CRichText::OnSetFocus(CWindow* previous)
{
    // Read before the base class handles the focus, so that the decision below rests on the state
    // in which the focus arrived.
    const bool pressed = IsPressed();
    const int64_t answer = CControl::OnSetFocus(previous);
    if (m_selectionStyle == 2 && !m_hadFocusBefore && !pressed)
        ApplyFocusSelection();
    return answer;
}

void CRichText::ApplyFocusSelection()
{
    if (Java::PGTextBox* peer = TextPeer())
        peer->selectAll();
}

// A pointer set on the control wins over the rest. Outside the client area the parent decides, if
// the control has an object id and a parent.
int64_t CRichText::OnSetCursor(uint32_t hit)
{
    if (GetMousePointer() != 0)
        return CControl::OnSetCursor(hit);
    if (hit == kHitClient) {
        SetCursorForWindow(kCursorText);
        return 1;
    }
    if (GetObjectId() != 0 && GetParent())
        return GetParent()->OnSetCursor(hit);
    return CControl::OnSetCursor(hit);
}

// Keeps the height from falling below 6 plus the border and the horizontal bar. With height 10,
// client height 6, a border without a skin and a bar of 17, least is 6 + 4 + 17 = 27 and the
// height becomes 27. It is raised before the base class works with it.
void CRichText::RecalcGeometry()
{
    int32_t least = kLeastHeightExtra;
    if (CSkinControl* skinBorder = GetBorderSkin())
        least += skinBorder->GetTopBorderHeight() + skinBorder->GetBottomBorderHeight();
    else if (m_borderStyle != 0)
        least += m_height - GetClientHeight() > 0 ? m_height - GetClientHeight() : 0;
    if ((m_scrollBarSetting == 1 || m_scrollBarSetting == 3) && m_pForm)
        least += m_pForm->GetHorzScrollBarHeight();
    if (m_height < least)
        m_height = static_cast<int16_t>(least);
    CControl::RecalcGeometry();
}

void CRichText::OnSizeChanged(int32_t kind)
{
    // The base class goes first, so the bars are measured against the new client area.
    CControl::OnSizeChanged(kind);
    // Kind 1 hides the window.
    if (kind != 1 && m_scrollBarSetting != 0)
        RenewScrollBars();
}

int64_t CRichText::PaintNative(uint32_t message, uint64_t wParam, int64_t lParam)
{
    const int64_t answer = CControl::PaintNative(message, wParam, lParam);
    // A control without a border shows where it lies in a form drawn for design.
    CCanvas* canvas = GetPaintCanvas();
    if (m_borderStyle != 0 || !m_pForm || !m_pForm->ShowsDesignOutlines() || !canvas)
        return answer;
    // Grey on a white background and white on any other, so that the outline differs from what it
    // is drawn on.
    canvas->DrawSolidBorder(GetClientRect(), ResolveColor(GetBackColor()) == kPaperWhite ? kOutlineOnWhite : kPaperWhite);
    return answer;
}

void CRichText::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip;
    // The styled peer draws itself on the screen; a print canvas gets its picture.
    if (mode != kPaintModePicture || !canvas || !canvas->IsPrinting() || canvas->IsRecordingSurface())
        return;
    uint32_t length = 0;
    // White shows the paper through, as the text's background does on a printed page.
    uint8_t* bytes = PaintToPicture(false, false, 32, length, kPaperWhite);
    if (!bytes)
        return;
    // The cast relies on the checks at the top, which let only a printing canvas through.
    static_cast<CPrintingCanvas*>(canvas)->AddImageBytes(bytes, length, window, false);
    vosPrivateHeap().free(bytes);
}

bool CRichText::FilterRequest(uint32_t command, uint32_t option)
{
    // The methods that fill the text send no events while they run.
    if (command == ServerRequest::CallMethod || command == ServerRequest::CallMethod2) {
        switch (option) {
        case WindowMethod::PrintDocument:
        case WindowMethod::Load:
        case WindowMethod::InsertTable:
        case WindowMethod::SetCharFormat:
        case WindowMethod::Append:
            return true;
        default:
            break;
        }
    }
    return CControl::FilterRequest(command, option);
}

uint32_t CRichText::ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out)
{
    // A request from the server is not the user's doing: while the flag is down, the change
    // reports it causes in the peer raise no events. The flag goes up again on key presses,
    // scrolling, the context menu, MenuCommand or a busy form found by CheckBusyRichTextForm.
    m_userActive = false;
    switch (command) {
    case ServerRequest::SetProperty:
        return SetProperty(option, in);
    case ServerRequest::CallMethod:
    case ServerRequest::CallMethod2:
        return CallMethod(option, in, out);
    default:
        return CControl::ProcessRequest(command, option, in, out);
    }
}

// Raises m_userActive when a form whose name begins with VornRichText is busy, and never lowers
// it. The result is the flag itself, so it is also true when a caller such as MenuCommand had
// raised it before.
bool CRichText::CheckBusyRichTextForm()
{
    CApplication* application = GetApplication();
    if (!application)
        return m_userActive;
    for (CForm* form = application->GetFormChain(); form; form = form->GetNextForm()) {
        const char* name = form->GetName();
        if (name && std::strncmp(name, "VornRichText", 12) == 0 && form->GetBusyCount() > 0) {
            m_userActive = true;
            break;
        }
    }
    return m_userActive;
}
