// The edit mask's record, its parts built and placed from the mask, the texts spread over them and
// joined again, its properties and its painting.
#include "editmask/CEditMask.h"

#include <cstring>

#include "applic/PropertyTable.h"
#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "controlbase/ControlMakers.h"
#include "controlbase/FormDefinition.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "guiObjects/CCanvas.h"
#include "skins/CSkinControl.h"
#include "textedit/CTextBox.h"
#include "vomos/Locale.h"
#include "vomos/LocaleData.h"
#include "vomos/VomLog.h"

namespace {

constexpr uint32_t kLanguageIdAt = 90;
constexpr uint32_t kSelectionStyleAt = 94;
constexpr uint32_t kAutoSizeAt = 95;
constexpr uint32_t kAutoTabAt = 96;
constexpr uint32_t kInsertModeAt = 97;
constexpr uint32_t kReadOnlyAt = 98;
constexpr uint32_t kStyleWindowBorder = 0x800000;
constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtNoPrefix = 0x800;
constexpr uint32_t kPaintModeNoErase = 2;

// Puts the number together byte by byte, lowest byte first, so it works at an unaligned address
// and on a machine of either byte order. The bytes 01 02 00 00 give 0x0201, which is 513.
uint32_t readU32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

// A blank at a position that takes letters, digits or date and time fields stands for an empty one.
bool blankMeansEmpty(uint8_t type)
{
    // The second test relies on the order of MaskElementType: what lies from Digit to Year4 counts
    // as a digit, date or time field. A new element type placed between them joins the rule
    // without a change here.
    return type == MaskElementType::Letter || (type >= MaskElementType::Digit && type <= MaskElementType::Year4);
}

} // namespace

// Border style 2 makes LayoutParts allow 4 units for an input part's border until a definition or
// property says otherwise.
CEditMask::CEditMask()
{
    m_borderStyle = 2;
    SetTransparent(true);
}

CEditMask::~CEditMask()
{
    // A mask deleted without its window's destruction still takes its parts' text boxes along.
    DropParts();
}

// Only the pointers are cleared. The parts themselves stay with their texts, so ComposeText still
// answers after the window has gone, and a later DropParts finds no box to destroy.
void CEditMask::OnDestroy()
{
    // The parts' text boxes go with the window as its children; none is destroyed twice.
    for (CEditMaskChild& part : m_parts)
        part.textBox = nullptr;
    m_focusPart = nullptr;
    CControl::OnDestroy();
}

// Reads the mask's own fields behind those of CControl. The record must reach at least to offset
// 98, as its length is not passed. The window border bit is taken out of the style because the
// input parts draw the borders, not the mask around them.
uint32_t CEditMask::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel) & ~kStyleWindowBorder;
    m_languageId = readU32(record + kLanguageIdAt);           // u32 languageId, 0 the thread's locale
    // A value above 2 falls back to 0, so a byte of 7 is stored as 0.
    m_selectionStyle = record[kSelectionStyleAt] > 2 ? 0 : record[kSelectionStyleAt];  // u8 0 to 2
    m_autoSize = record[kAutoSizeAt] != 0;                     // u8 boolean
    m_autoTab = record[kAutoTabAt] != 0;                       // u8 boolean
    m_insertMode = record[kInsertModeAt] != 0;                 // u8 boolean
    m_readOnly = record[kReadOnlyAt] != 0;                     // u8 boolean
    // vosIsValidLocale answers 0 for a valid locale, so a result other than 0 means refusal.
    // Language 0 is not asked about, since it already stands for the thread's locale.
    if (m_languageId != 0 && vosIsValidLocale(m_languageId) != 0) {
        vomLog("Edit mask: language id %u is not a locale of the system; the thread's locale is used",
               static_cast<unsigned>(m_languageId));
        m_languageId = 0;
    }
    return style;
}

// Builds the parts and fills in the first text. A mask that cannot be used does not stop the
// creation: the control opens with an empty mask instead. A text that does not fit is not reported
// either, and the parts then keep the state ParseMask gave them.
uint32_t CEditMask::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    (void)record;
    const char* prompt = nullptr;
    const char* mask = nullptr;
    const char* text = nullptr;
    // The strings are read in the fixed order prompt, mask, text, and the first failed read ends
    // the reading. What was not read stays null: a missing prompt keeps the present character,
    // while an empty one becomes a blank.
    if (reader && reader->ReadString(prompt) && reader->ReadString(mask))
        reader->ReadString(text);
    if (prompt)
        m_promptCharacter = *prompt ? *prompt : ' ';
    m_mask = mask ? mask : "";
    if (const uint32_t fault = ParseMask(false)) {
        vomLog("Edit mask: the mask \"%.80s\" is refused (%u); the field takes free text", m_mask.c_str(),
               static_cast<unsigned>(fault));
        m_mask.clear();
        ParseMask(false);
    }
    SpreadText(text ? text : "");
    return VR_OK;
}

// Replaces one character by one, so a position in the shown text is also the position in the
// stored text.
std::string CEditMask::ShownText(const std::string& text) const
{
    std::string shown = text;
    for (char& c : shown)
        if (c == MASK_EMPTY)
            c = m_promptCharacter ? m_promptCharacter : ' ';
    return shown;
}

// Without a font the answer is 0 by 0, and LayoutParts is left with its fixed allowances alone.
void CEditMask::MeasureSample(const std::string& text, int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    if (CFont* font = GetFont())
        font->GetTextExtent(text.c_str(), kDtSingleLine | kDtNoPrefix, &width, &height, true);
}

// Destroys the text boxes and forgets the parts. Each pointer is cleared before its box is
// destroyed, so code called back during Destroy no longer finds that box through its part. The
// list is emptied last because such a call, for example OnChildDestroyed, may still walk over it.
void CEditMask::DropParts()
{
    for (CEditMaskChild& part : m_parts) {
        CTextBox* box = part.textBox;
        part.textBox = nullptr;
        if (!box)
            continue;
        // A part that holds the focus hands it to the form first.
        if (box->HasFocusFlag() && m_pForm)
            m_pForm->SetFocusControl(this);
        if (m_focusPart == box)
            m_focusPart = nullptr;
        box->Destroy();
    }
    m_parts.clear();
}

// Turns m_mask into parts with rectangles and text boxes. The mask is first read into a local
// result, so a mask that is refused leaves the present parts alone. A failure while making a text
// box comes later and leaves no parts at all. New input parts hold no text yet, so callers follow
// up with SpreadText.
uint32_t CEditMask::ParseMask(bool keepParts)
{
    m_locale = MaskLocale::ForLanguage(m_languageId);
    MaskReading reading;
    const uint32_t fault = ReadMask(m_mask, m_locale, reading);
    if (fault)
        return fault;
    m_heightOrTopGiven = reading.heightOrTopGiven;
    // Parts can be kept only when their number is the same. Their text boxes, and with them the
    // focus, then survive and just get new definitions and places.
    if (!keepParts || reading.parts.size() != m_parts.size()) {
        DropParts();
        m_parts.resize(reading.parts.size());
    }
    for (size_t i = 0; i < reading.parts.size(); ++i) {
        m_parts[i].def = reading.parts[i];
        if (m_parts[i].def.label)
            m_parts[i].text = m_parts[i].def.LabelText();
    }
    LayoutParts(nullptr, nullptr);
    // Input parts get their text boxes once they are placed.
    for (CEditMaskChild& part : m_parts) {
        if (part.IsLabel() || part.textBox)
            continue;
        CControl* made = MakeControl(WindowType::TextBox, WindowType::TextBox);
        if (!made) {
            DropParts();
            return VR_OUT_OF_MEMORY;
        }
        auto* box = static_cast<CTextBox*>(made);
        box->SetOwnerForm(m_pForm);
        box->SetOwnedPart(true);
        // The box is entered in its part before it is set up, so that DropParts also destroys it
        // when the setup fails.
        part.textBox = box;
        if (box->SetupAsEmbeddedEdit(this, part.rect, part.def.fillFromRight ? 1 : 0, 0) != VR_OK) {
            DropParts();
            return VR_NO_WINDOW;
        }
        part.shown = ShownText(part.text);
        box->SetText(part.shown.c_str());
    }
    return VR_OK;
}

// Places the parts from left to right and then fits the control around them. With border style 2
// and no skin, an input part whose sample measures 20 by 16 becomes 20 + 5 + 4 = 29 wide and 16 +
// 1 + 4 = 21 high. A label after it starts at 29 + 2 = 31. Two input parts in a row stand 5 apart
// instead.
void CEditMask::LayoutParts(int32_t* measuredWidth, int32_t* measuredHeight)
{
    const int32_t controlWidth = GetClientWidth();
    const int32_t controlHeight = GetClientHeight();
    // An input part's border: the skin's where a skin supplies the control's borders, else the style's.
    const CSkinControl* skin = GetBorderSkin();
    const int32_t border = m_borderStyle == 1 ? 2 : (m_borderStyle >= 2 ? 4 : 0);
    const int32_t borderWidth = skin ? skin->GetLeftBorderWidth() + skin->GetRightBorderWidth() : border;
    const int32_t borderHeight = skin ? skin->GetTopBorderHeight() + skin->GetBottomBorderHeight() : border;
    const int32_t labelTop = skin ? skin->GetTopBorderHeight() : (m_borderStyle <= 1 ? 1 : 2);
    const char prompt = m_promptCharacter ? m_promptCharacter : ' ';
    int32_t x = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        CEditMaskChild& part = m_parts[i];
        const MaskPartDef& def = part.def;
        int32_t left = 0;
        if (def.left >= 0)
            left = def.left;
        else if (i > 0)
            left = x + ((def.label || m_parts[i - 1].def.label) ? 2 : 5);
        const bool last = i + 1 == m_parts.size();
        int32_t width = 0;
        int32_t height = 0;
        if (def.freeText()) {
            MeasureSample("W", width, height);
            width = controlWidth - left;
            height += 1 + borderHeight;
        } else {
            std::string sample;
            for (const MaskElement& e : def.elements)
                sample += e.sample ? e.sample : prompt;
            MeasureSample(sample, width, height);
            width += def.label ? 3 : (def.fillFromRight ? 7 : 5);
            height += 1;
            if (!def.label) {
                width += borderWidth;
                height += borderHeight;
            }
            // A height in the mask is only a minimum, while a width other than -1 replaces the
            // measured one.
            if (def.height > height)
                height = def.height;
            if (def.width != -1)
                width = def.width;
        }
        int32_t top = def.label ? labelTop : 0;
        if (def.top >= 0)
            top = def.top;
        // With a fixed size and no height or top in the mask, the last part takes the rest of the
        // control in both directions, even over its own measured or given size.
        if (!m_autoSize && !m_heightOrTopGiven && last) {
            width = controlWidth - left;
            height = controlHeight - top;
        }
        if (!m_autoSize && left + width > controlWidth)
            width = controlWidth - left;
        // A part that starts beyond the right edge would get a negative width: at left 120 in a
        // control 100 wide it is -20, which becomes 0.
        if (width < 0)
            width = 0;
        part.rect = Rect{left, top, left + width, top + height};
        x = part.rect.right;
        right = part.rect.right > right ? part.rect.right : right;
        bottom = part.rect.bottom > bottom ? part.rect.bottom : bottom;
        // Free text takes the width up to the right edge, so nothing is placed after it.
        if (def.freeText())
            break;
    }
    int32_t newWidth = m_autoSize ? right : controlWidth;
    // Without auto-size the control may grow in height to hold its tallest part but never shrinks
    // here.
    int32_t newHeight = m_autoSize ? bottom : (bottom > controlHeight ? bottom : controlHeight);
    // Labels are centred and input parts stretched to the bottom. In a height of 30, a label 16
    // high goes from 7 to 23.
    if (!m_autoSize && m_parts.size() > 1 && !m_heightOrTopGiven) {
        for (CEditMaskChild& part : m_parts) {
            const int32_t h = part.rect.bottom - part.rect.top;
            if (part.IsLabel()) {
                part.rect.top = (newHeight - h) / 2;
                part.rect.bottom = part.rect.top + h;
            } else {
                part.rect.bottom = newHeight;
            }
        }
    }
    // With both pointers given, the call only measures: no window is moved or resized. The
    // rectangles of the parts have been recalculated by then all the same.
    if (measuredWidth && measuredHeight) {
        *measuredWidth = newWidth;
        *measuredHeight = newHeight;
        return;
    }
    for (CEditMaskChild& part : m_parts) {
        if (part.textBox)
            part.textBox->SetWindowPos(part.rect.left, part.rect.top, part.rect.right - part.rect.left,
                                       part.rect.bottom - part.rect.top, SWP_NOZORDER | SWP_NOACTIVATE, 0);
    }
    // The difference is found on the client area but added to the outer size. With an outer width
    // of 104, a client width of 100 and parts ending at 80, the new outer width is 84.
    if (newWidth != controlWidth || newHeight != controlHeight)
        SetWindowPos(0, 0, m_width + newWidth - controlWidth, m_height + newHeight - controlHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, 0);
}

// Joins the input parts, including the literals inside them but not the labels. Passing MASK_EMPTY
// keeps empty positions recognisable, which the tests for an all-empty mask need; passing a blank
// gives the text in the form SpreadText takes.
std::string CEditMask::ComposeText(char ch) const
{
    std::string joined;
    for (const CEditMaskChild& part : m_parts) {
        if (part.IsLabel())
            continue;
        for (char c : part.text)
            joined += (c == MASK_EMPTY && ch != MASK_EMPTY) ? ch : c;
    }
    return joined;
}

// Deals the text out to the input parts, one character per element, literals included. With two
// parts of two digits, "1 34" gives 1 and an empty position to the first part and 34 to the
// second. All parts are checked before the first one is changed, so a refused text leaves the old
// one whole.
uint32_t CEditMask::SpreadText(const std::string& text)
{
    std::vector<std::string> texts(m_parts.size());
    size_t at = 0;
    size_t lastInput = m_parts.size();
    for (size_t i = 0; i < m_parts.size(); ++i)
        if (!m_parts[i].IsLabel())
            lastInput = i;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        CEditMaskChild& part = m_parts[i];
        if (part.IsLabel())
            continue;
        std::string t;
        if (part.def.freeText() || i == lastInput) {
            if (part.def.freeText()) {
                t = at < text.size() ? text.substr(at) : std::string();
                at = text.size();
            }
        }
        if (!part.def.freeText()) {
            for (const MaskElement& e : part.def.elements) {
                if (at < text.size()) {
                    const char c = text[at++];
                    t += (c == ' ' && blankMeansEmpty(e.type)) ? MASK_EMPTY : c;
                } else {
                    // When the text runs out, literals are filled in from the mask and other
                    // positions stay empty.
                    t += e.type == MaskElementType::Literal ? e.literal : MASK_EMPTY;
                }
            }
            // The last input part takes whatever is left.
            if (i == lastInput && at < text.size()) {
                t += text.substr(at);
                at = text.size();
            }
        }
        bool complete = false;
        if (const uint32_t fault = ValidateMaskText(part.def, m_locale, t, nullptr, &complete))
            return fault;
        texts[i] = t;
    }
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].IsLabel())
            continue;
        // This text has already passed the check above; it runs again only to store whether the
        // part is complete.
        ValidateMaskText(m_parts[i].def, m_locale, texts[i], nullptr, &m_parts[i].complete);
        SetPartText(m_parts[i], texts[i], false);
    }
    return VR_OK;
}

// Stores a part's text and updates its box. The shown text is compared as well, because a changed
// prompt character alters it while the stored text stays the same.
void CEditMask::SetPartText(CEditMaskChild& part, const std::string& text, bool notify)
{
    const std::string shown = ShownText(text);
    if (text == part.text && shown == part.shown)
        return;
    part.text = text;
    // The peer is asked only when what it shows changes, and then only for the stretch that differs.
    if (part.textBox && shown != part.shown) {
        const std::string& old = part.shown;
        size_t prefix = 0;
        while (prefix < old.size() && prefix < shown.size() && old[prefix] == shown[prefix])
            ++prefix;
        // The common end is counted only in what the common start left over, so the two cannot
        // overlap. From "12__" to "123_" the start is 2 and the end 1, and just positions 2 to 3
        // are replaced by "3".
        size_t suffix = 0;
        while (suffix < old.size() - prefix && suffix < shown.size() - prefix &&
               old[old.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
            ++suffix;
        part.textBox->ReplaceShownRange(shown.substr(prefix, shown.size() - prefix - suffix),
                                        static_cast<int32_t>(prefix), static_cast<int32_t>(old.size() - suffix));
        part.shown = shown;
    }
    if (notify)
        NotifyTextChanged();
}

// Sets the whole text of each box even if it is unchanged, unlike SetPartText.
void CEditMask::ShowParts()
{
    for (CEditMaskChild& part : m_parts) {
        if (!part.textBox)
            continue;
        part.shown = ShownText(part.text);
        part.textBox->SetText(part.shown.c_str());
    }
}

// Reports a change in a fixed order: the property with its empty positions still marked, the
// form's first change, then FirstChange if it is due, and Change last.
uint32_t CEditMask::NotifyTextChanged()
{
    const std::string joined = ComposeText(MASK_EMPTY);
    bool allEmpty = true;
    for (char c : joined)
        allEmpty = allEmpty && c == MASK_EMPTY;
    NotifyPropertyChangeString(EditMaskProperty::Text, joined.c_str());
    // FirstChange is due on the first change after the text was set, on a change that empties the
    // mask, and on the next one after that. Typing two characters into an empty mask therefore
    // fires it for the first only.
    const bool first = m_firstChange || allEmpty;
    m_firstChange = allEmpty;
    if (m_pForm)
        m_pForm->SendFirstChange(this);
    if (first)
        FireEvent(EventNumber::FirstChange);
    return FireEvent(EventNumber::Change);
}

// Gives the mask a new text and, if they differ, a new mask. A null font or text leaves that part
// of the state as it is, but a null mask counts as an empty one. With an unchanged mask the boxes
// are kept and only placed again.
uint32_t CEditMask::SetMaskAndText(const char* text, const char* mask, CFont* font)
{
    if (font)
        CControl::SetFont(font);
    const std::string wanted = mask ? mask : "";
    if (wanted != m_mask) {
        DropParts();
        m_mask = wanted;
        if (const uint32_t fault = ParseMask(false)) {
            m_mask.clear();
            DropParts();
            return fault;
        }
        SpreadText("");
    } else {
        LayoutParts(nullptr, nullptr);
    }
    uint32_t answer = VR_OK;
    // Comparing first avoids a new check and a repaint when the text is already there.
    if (text && ComposeText(' ') != text) {
        answer = SpreadText(text);
        Invalidate();
    }
    return answer;
}

// Tries a new mask or language with the present text and goes back to the old pair if either the
// mask or the text is refused. The old text is therefore taken before ParseMask drops the parts.
uint32_t CEditMask::ChangeMaskOrLocale(const std::string& mask, uint32_t languageId)
{
    if (languageId != m_languageId && languageId != 0 && vosIsValidLocale(languageId) != 0)
        return VR_LOCALE_NOT_READY;
    const std::string oldMask = m_mask;
    const uint32_t oldLanguage = m_languageId;
    std::string oldText = ComposeText(' ');
    bool allEmpty = true;
    for (char c : ComposeText(MASK_EMPTY))
        allEmpty = allEmpty && c == MASK_EMPTY;
    // An empty mask of two digits composes to two blanks, which a free-text mask would take as
    // real content, so nothing is carried over instead.
    if (allEmpty)
        oldText.clear();
    m_mask = mask;
    m_languageId = languageId;
    // A part that has the focus while the parts are made anew hands it to the form, and the mask takes
    // it back after.
    const bool focused = FocusedPart() != nullptr;
    uint32_t fault = ParseMask(false);
    if (fault == VR_OK)
        fault = SpreadText(oldText);
    if (fault == VR_OK) {
        if (focused)
            SetFocus(0);
        Invalidate();
        return VR_OK;
    }
    vomLog("Edit mask: the mask \"%.80s\" is refused (%u); the old one stays", m_mask.c_str(),
           static_cast<unsigned>(fault));
    m_mask = oldMask;
    m_languageId = oldLanguage;
    ParseMask(false);
    SpreadText(oldText);
    if (focused)
        SetFocus(0);
    return fault;
}

// The text is read first, because ParseMask may drop the parts that hold it.
void CEditMask::Relayout()
{
    const std::string text = ComposeText(' ');
    if (ParseMask(true) == VR_OK)
        SpreadText(text);
    ShowParts();
    Invalidate();
}

// Before there is a peer or a part, there is nothing to lay out.
void CEditMask::ApplyFont(CSkinControl* previous)
{
    CControl::ApplyFont(previous);
    if (GetPeer() || !m_parts.empty())
        Relayout();
}

void CEditMask::SetFont(CFont* font)
{
    CControl::SetFont(font);
    for (CEditMaskChild& part : m_parts)
        if (part.textBox && part.textBox->GetOwnFont() != GetFont() && GetFont()) {
            // Each text box that takes the font is given a reference of its own.
            GetFont()->AddRef();
            part.textBox->SetFont(GetFont());
        }
}

void CEditMask::PassBorderToParts()
{
    for (CEditMaskChild& part : m_parts) {
        if (!part.textBox)
            continue;
        DskParam value{};
        MakeParamInteger(&value, m_borderStyle);
        part.textBox->SetProperty(WindowProperty::BorderStyle, &value);
        MakeParamInteger(&value, m_borderColorSingle);
        part.textBox->SetProperty(WindowProperty::BorderColorSingle, &value);
    }
}

// Accepts the text as a user types it, without the literals, and puts them in for SpreadText. With
// two digits, a literal dash and two digits, "1234" becomes "12-34", and "123" becomes "12-3" with
// a blank that ends up as an empty position. Characters left over are appended and go to the last
// input part, where the check decides.
uint32_t CEditMask::SetTextUser(const char* text)
{
    const std::string typed = text ? text : "";
    std::string full;
    size_t at = 0;
    for (const CEditMaskChild& part : m_parts) {
        if (part.IsLabel())
            continue;
        if (part.def.freeText()) {
            full += typed.substr(at < typed.size() ? at : typed.size());
            at = typed.size();
            continue;
        }
        for (const MaskElement& e : part.def.elements) {
            if (e.type == MaskElementType::Literal)
                full += e.literal;
            else
                full += at < typed.size() ? typed[at++] : ' ';
        }
    }
    if (at < typed.size())
        full += typed.substr(at);
    return SpreadText(typed.empty() ? std::string() : full);
}

// The caret is placed again only for an empty selection when turning the mode on, or a selection
// of one character when turning it off. A wider one, such as 1 to 4, is left alone. The flag is
// set before PlaceCaret runs, and without a focused part it is all that changes.
void CEditMask::SetInsertMode(bool on)
{
    if (on == m_insertMode)
        return;
    m_insertMode = on;
    CEditMaskChild* part = FocusedPart();
    if (!part)
        return;
    int32_t start = 0, end = 0;
    GetSelection(*part, start, end);
    if ((on && start == end) || (!on && end - start == 1))
        PlaceCaret(*part, start);
}

uint32_t CEditMask::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CEditMask>;
    static constexpr Row kRows[] = {
        {.number = EditMaskProperty::AutoTab, .kind = PropertyKind::Boolean, .flag = &CEditMask::m_autoTab},
        {.number = EditMaskProperty::ReadOnly, .kind = PropertyKind::Boolean, .flag = &CEditMask::m_readOnly},
        {.number = EditMaskProperty::SelectionStyle, .kind = PropertyKind::Integer, .low = 0, .high = 2,
         .byte = &CEditMask::m_selectionStyle},
        {.number = EditMaskProperty::AutoSize, .kind = PropertyKind::Boolean, .flag = &CEditMask::m_autoSize,
         .after = &CEditMask::Relayout},
    };
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    switch (property) {
    case WindowProperty::BorderStyle:
    case WindowProperty::BorderColorSingle: {
        const uint32_t answer = CControl::SetProperty(property, value);
        if (answer != VR_OK)
            return answer;
        PassBorderToParts();
        // The style changes the space a border takes, so the parts are placed again; a new colour
        // needs only the repaint.
        if (property == WindowProperty::BorderStyle)
            Relayout();
        Invalidate();
        return VR_OK;
    }
    case EditMaskProperty::InsertMode: {
        bool on = false;
        if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
            return read;
        SetInsertMode(on);
        return VR_OK;
    }
    case EditMaskProperty::PromptCharacter: {
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        m_promptCharacter = *text ? *text : ' ';
        Relayout();
        return VR_OK;
    }
    case EditMaskProperty::Mask: {
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        return ChangeMaskOrLocale(text, m_languageId);
    }
    case EditMaskProperty::LanguageId: {
        int32_t id = 0;
        if (const VRESULT read = CommandInteger(value, 0, &id); read != VR_OK)
            return read;
        // An unchanged language returns early, as ChangeMaskOrLocale would make all the parts
        // anew.
        if (static_cast<uint32_t>(id) == m_languageId)
            return VR_OK;
        return ChangeMaskOrLocale(m_mask, static_cast<uint32_t>(id));
    }
    case EditMaskProperty::Text:
    case EditMaskProperty::TextUser: {
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        const uint32_t answer = property == EditMaskProperty::Text ? SpreadText(text) : SetTextUser(text);
        if (answer != VR_OK)
            return answer;
        if (!IsCellControl())
            Invalidate();
        // The next change by the user counts as the first one again. Setting the text here fires
        // no change event, since SpreadText assigns it without notification.
        m_firstChange = true;
        return VR_OK;
    }
    default:
        return CControl::SetProperty(property, value);
    }
}

void CEditMask::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    if (!canvas)
        return;
    if (mode != static_cast<int32_t>(kPaintModeNoErase))
        EraseBackground(canvas, window, clip, false);
    canvas->SelectFont(GetFont());
    canvas->SetTextColor(GetForeColorRGB());
    for (const CEditMaskChild& part : m_parts) {
        if (!part.IsLabel())
            continue;
        // Part rectangles are relative to the control, so the window's corner is added: a label at
        // 31 in a window at 10 is drawn at 41. The drawing flags are the ones MeasureSample used,
        // so the text takes the space that was measured.
        Rect r{window.left + part.rect.left, window.top + part.rect.top, window.left + part.rect.right,
               window.top + part.rect.bottom};
        canvas->DrawText(part.text.c_str(), -1, r, kDtSingleLine | kDtNoPrefix);
    }
}

void CEditMask::PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region)
{
    (void)region;
    // The parts draw their own borders; the mask only its background, and only when asked.
    if (draw && canvas)
        EraseBackground(canvas, rect, rect, false);
}

// Only addresses are compared; the child itself is not used. The part keeps its text and merely
// loses its box.
void CEditMask::OnChildDestroyed(CWindow* child)
{
    for (CEditMaskChild& part : m_parts)
        if (part.textBox == child)
            part.textBox = nullptr;
    if (m_focusPart == child)
        m_focusPart = nullptr;
}

// Turns the mask into the editor of a table cell, with no border and sized by its parts. The owner
// form is set before ParseMask, which hands it on to the text boxes. The mask starts empty;
// SetMaskAndText can give it another one.
uint32_t CEditMask::AttachToCell(const Rect& rect, CControl* table)
{
    m_eventsDisabled = true;
    SetTransparent(false);
    m_backColor = COLOR_PARENT;
    m_foreColor = COLOR_PARENT;
    m_borderStyle = 0;
    m_autoTab = true;
    m_autoSize = true;
    m_selectionStyle = 0;
    m_cellControl = true;
    m_automaticCellControl = true;
    if (table)
        m_pForm = table->GetOwnerForm();
    if (CWindow::GetParent())
        Unlink();
    if (table)
        CWindow::SetParent(table, false);
    constexpr uint32_t kStyleChild = 0x40000000;
    const uint32_t created =
        Create(0, nullptr, kStyleChild, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, table);
    // Events are allowed again before the result is looked at, so a failed creation does not leave
    // them off.
    m_eventsDisabled = false;
    if (created != VR_OK)
        return created;
    m_mask.clear();
    return ParseMask(false);
}

CEditMaskChild* CEditMask::FindPart(const CWindow* textBox)
{
    // Labels have a null text box, so a search for null would otherwise find the first label. The
    // pointer answered is good only until the parts are dropped or made anew.
    if (!textBox)
        return nullptr;
    for (CEditMaskChild& part : m_parts)
        if (part.textBox == textBox)
            return &part;
    return nullptr;
}
