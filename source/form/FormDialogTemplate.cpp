// A form built from a dialog template of a library's resources: its frame from the header, one control a
// template item, sized from dialog units by the template's character cell.
#include "form/CForm.h"

#include <string>
#include <vector>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "drawkit/PGWindow.h"
#include "form/DialogTemplate.h"
#include "general/DialogTemplateIds.h"
#include "general/ReportAssertion.h"
#include "general/SystemValues.h"
#include "general/protocol/WindowTypes.h"
#include "guiObjects/ScreenServices.h"
#include "vomos/DllDesc.h"
#include "window/ScreenPlacement.h"

namespace {

// Builds a whole form from a dialog template: the resource is parsed, its header sets the form's
// frame and font, the window is created, and then each item becomes a control placed in pixels.
// The character cell of the template's font drives every size, so the font is made before anything
// is measured. In compact mode a dialog too large for the work area is shrunk, and its items are
// scaled and adjusted to keep their text readable. The window must exist before the items, since
// they are created in it and measured against its client height.
constexpr uint32_t kStyleVisible = 0x10000000;
constexpr uint32_t kStyleSysMenu = 0x80000;
constexpr uint32_t kStyleMaxBox = 0x10000;
constexpr uint32_t kStyleMinBox = 0x20000;
constexpr uint32_t kStyleDisabled = 0x08000000;
constexpr uint32_t kCompactLost = 0x70000;
constexpr uint32_t kCompactGained = 0x800000;
constexpr uint32_t kBackColour = 0x8000000F;
constexpr uint32_t kCompactLabelStyle = 0x50020000;
constexpr uint32_t kTypeButton = WindowType::Button;
constexpr uint32_t kTypeCheckBox = WindowType::CheckBox;
constexpr uint32_t kTypeGroupBox = WindowType::GroupBox;
constexpr uint32_t kTypeLabel = WindowType::Label;
constexpr uint32_t kTypeTextBox = WindowType::TextBox;
constexpr int32_t kMetricCaption = 4;
constexpr int32_t kMetricMenuBar = 15;
constexpr const char* kExceptionDialogName = "DISPLAY_EXCEPTION_INFO";

// This size holds when the template names no usable font.
struct Cell {
    int32_t cw = 8;
    int32_t ch = 16;
};

// The item's text height in the template font, or none (-1) without one.
int32_t textHeightIn(CFont* font, const char* text, int32_t* width)
{
    // Without a font the caller's width is left untouched, so it must be set beforehand.
    int32_t w = 0;
    int32_t h = 0;
    if (!font)
        return -1;
    font->GetTextExtent(text ? text : "", 0, &w, &h, true);
    *width = w;
    return h;
}

} // namespace

// A name takes precedence over the number. False means that the template was not found or not
// readable, or that the window or one of its controls could not be made; in the last case the
// window already exists with the controls built so far.
bool CForm::CreateFromDialogTemplate(const char* name, uint32_t number, const char* library)
{
    // The program's bundle holds the templates of the platform's libraries.
    const uint32_t id = name ? DialogTemplateResourceId(library, name) : number;
    DllDesc program("");
    uint32_t length = 0;
    const uint8_t* bytes = id ? program.getResource(kDialogTemplateType, id, &length) : nullptr;
    DialogTemplate dialog;
    // Nothing on the form has changed up to here, so this failure leaves it as it was.
    if (!bytes || !ParseDialogTemplate(bytes, length, dialog))
        return false;

    // The window is created without the visible bit, whatever the template asks for.
    uint32_t style = dialog.style & ~kStyleVisible;
    uint32_t exStyle = dialog.exStyle;
    if (name)
        SetName(name);
    SetBackColor(kBackColour);
    m_borderStyle = 3;
    m_controlBox = (style & kStyleSysMenu) != 0;
    m_hasCaptionText = true;
    m_hasMenuBarItems = false;
    const bool compact = m_pApplication && m_pApplication->GetKind() == APPLICATION_KIND_COMPACT;
    if (compact) {
        exStyle &= ~0x1u;
        // The cleared bits include both the minimise and the maximise box; the system menu bit
        // stays.
        style = (style & ~kCompactLost) | kCompactGained;
        m_borderStyle = 1;
    } else {
        m_maxBox = (style & kStyleMaxBox) != 0;
        m_minBox = (style & kStyleMinBox) != 0;
    }
    SetCaptionText(dialog.title.c_str());

    CFont* font = nullptr;
    Cell cell;
    if (dialog.hasFont && dialog.pointSize > 0 && !dialog.face.empty()) {
        // Size 8 becomes 8.25 points; other sizes are taken as they are.
        const float size = dialog.pointSize == 8 ? 8.25f : float(dialog.pointSize);
        // Weight and italic count only in an extended template, where weights 0 and 400 are
        // regular and any other is bold.
        const bool bold = dialog.extended && dialog.weight != 0 && dialog.weight != 400;
        font = CFont::Create(dialog.face.c_str(), size, bold, dialog.extended && dialog.italic, false, false, 0, 0,
                             true);
        if (font) {
            cell.cw = font->GetAveCharWidthInt() + 1;
            cell.ch = font->GetHeight();
        }
    }
    // Dialog units are by convention a quarter of the cell's width and an eighth of its height, so
    // with the default 8 by 16 cell one unit is 2 pixels either way.
    const auto X = [&](int32_t v) { return DialogUnitsToPixelsX(v, cell.cw); };
    const auto Y = [&](int32_t v) { return DialogUnitsToPixelsY(v, cell.ch); };

    // The template's height excludes the caption, so the caption is added.
    Rect rect{0, 0, X(dialog.cx), Y(dialog.cy) + GetSystemMetric(kMetricCaption)};
    // A factor of 0 means that this axis is not scaled; the two axes shrink independently.
    double factorX = 0;
    double factorY = 0;
    if (compact) {
        Rect work{};
        GetPrimaryWorkArea(work);
        const int32_t width = work.right - work.left;
        const int32_t height = work.bottom - work.top - GetSystemMetric(kMetricMenuBar);
        // A dialog 300 wide in a work area of 240 gets the factor 0.8 and the width 240.
        if (rect.right > width) {
            factorX = double(width) / rect.right;
            rect.right = width;
        }
        if (rect.bottom > height) {
            factorY = double(height) / rect.bottom;
            rect.bottom = height;
        }
        rect = Rect{work.left, work.top, work.left + rect.right, work.top + rect.bottom};
    } else {
        CenterFormOnScreen(rect, true);
    }

    if (!IsInFormChain())
        LinkIntoFormChain();
    if (Create(exStyle, dialog.title.c_str(), style, rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, nullptr) != 0) {
        // The reference from Create is held here until the end, so each way out after this point
        // has to release it.
        if (font)
            font->DecRef();
        return false;
    }
    ApplyFrameIcon();

    std::vector<CControl*> groupBoxes;
    bool built = true;
    for (const DialogTemplateItem& item : dialog.items) {
        Rect r{X(item.x), Y(item.y), X(item.x + item.cx), Y(item.y + item.cy)};
        const bool pushButton = item.classAtom == DLG_CLASS_BUTTON && (item.style & 7) != 7 && (item.style & 3) != 3;
        if (factorX > 0) {
            const int32_t width = r.right - r.left;
            // Left edge and width are scaled separately and cut to whole pixels: with 0.8, an item
            // from 50 to 111 goes to 40 and is 48 wide.
            r.left = static_cast<int32_t>(r.left * factorX);
            r.right = r.left + static_cast<int32_t>(width * factorX);
        }
        if (factorY > 0) {
            int32_t height = static_cast<int32_t>((r.bottom - r.top) * factorY);
            int32_t top = static_cast<int32_t>(r.top * factorY);
            // Preset to the item's width, which stands in for the text's when there is no font.
            int32_t textWidth = r.right - r.left;
            const int32_t textHeight = textHeightIn(font, item.title.c_str(), &textWidth);
            if (textHeight > height)
                height = textHeight;
            // Push buttons keep 6 pixels beyond their text. With a factor of 0.5, a button at 100
            // that is 28 high with 16-pixel text goes from 14 to 16 to 22 high; its top becomes
            // 50, and the final shift by 5 puts it at 45 to 67. One that would reach the client's
            // bottom moves up 6 more, and one too narrow grows to the left, keeping its right
            // edge.
            if (pushButton) {
                const int32_t t = textHeight >= 0 ? textHeight : r.bottom - r.top;
                if (height < t + 6)
                    height = t + 6;
                if (top + height >= GetClientHeight())
                    top -= 6;
                if (r.right - r.left < textWidth + 6)
                    r.left = r.right - textWidth - 6;
            }
            r.top = top - 5;
            r.bottom = top + height - 5;
        }

        // The group box test has to come first: its style value 7 also has both low bits set, so
        // the check box test would match it too. In the compact exception dialog, an edit item
        // without the 0x10000 bit is shown as a label.
        uint32_t type = 0;
        if (item.classAtom == DLG_CLASS_BUTTON)
            type = (item.style & 7) == 7 ? kTypeGroupBox : (item.style & 3) == 3 ? kTypeCheckBox : kTypeButton;
        else if (item.classAtom == DLG_CLASS_EDIT)
            type = compact && GetName() && std::string(GetName()) == kExceptionDialogName && !(item.style & 0x10000)
                       ? kTypeLabel
                       : kTypeTextBox;
        else if (item.classAtom == DLG_CLASS_STATIC)
            type = kTypeLabel;
        // An item of an unknown class is reported and skipped; the rest of the dialog is still
        // built.
        if (type == 0) {
            ReportAssertion("false", __FILE__, __LINE__);
            continue;
        }
        CControl* control = CreateControl(type, this);
        if (!control) {
            built = false;
            break;
        }
        CDialogControl& parts = DialogControlOf(control);
        const char* title = item.title.c_str();
        uint32_t made = 0;
        switch (type) {
        case kTypeGroupBox:
            made = parts.CreateDialogGroupBox(this, r, title, item.id);
            groupBoxes.push_back(control);
            break;
        case kTypeCheckBox:
            made = parts.CreateDialogCheckBox(this, r, title, item.id, item.style);
            break;
        case kTypeButton: {
            const bool isDefault = (item.style & 1) != 0;
            // The exception dialog's default button is created with the same flag as a button
            // titled exactly "Cancel".
            const bool exceptionDefault = isDefault && GetName() && std::string(GetName()) == kExceptionDialogName;
            made = parts.CreateDialogButton(this, r, title, isDefault, item.title == "Cancel" || exceptionDefault,
                                            item.id);
            break;
        }
        case kTypeTextBox:
            made = parts.CreateDialogEdit(this, r, item.style, item.id);
            break;
        default:
            made = parts.CreateDialogLabel(this, r, title, item.id,
                                           item.classAtom == DLG_CLASS_EDIT ? kCompactLabelStyle : item.style);
            break;
        }
        // Any non-zero result stops the building, and the remaining items are not made.
        if (made != 0) {
            if (type == kTypeTextBox)
                control->Destroy();
            built = false;
            break;
        }
        if (font) {
            // Each control gets a reference of its own, so the release at the end does not take
            // the font from it.
            font->AddRef();
            control->SetFont(font);
        }
        if (item.style & kStyleDisabled)
            control->SetEnabled(false);
    }
    if (built) {
        // The group boxes lie behind the controls they frame.
        for (CControl* box : groupBoxes) {
            box->SetParent(box->GetParent(), false);
            if (Java::PGWindow* peer = box->GetPeer())
                peer->toBack();
            box->InvalidateFrame();
        }
        ApplyFrameStyle(true);
    }
    // Gives up only this function's reference.
    if (font)
        font->DecRef();
    return built;
}

// Returns the first control in list order with this id, so of several sharing an id only the first
// is found; null when there is none.
CControl* CForm::FindDialogItem(uint32_t itemId) const
{
    for (CControl* control = GetFirstControl(); control; control = control->GetNextControl()) {
        if (control->GetDialogItemId() == itemId)
            return control;
    }
    return nullptr;
}
