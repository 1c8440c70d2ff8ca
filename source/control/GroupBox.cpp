// The group box and the folder's sheet: their part of the definition record, the sheet's tab icon, their
// properties, and what a sheet asks of its folder when it changes.
#include "control/CGroupBox.h"

#include <cstring>

#include "applic/PropertyTable.h"
#include "applic/RequestValues.h"
#include "controlbase/CControlHost.h"
#include "controlbase/CSheetHost.h"
#include "controlbase/FormDefinition.h"
#include "general/DskParamOps.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"

namespace {

// Keeps the state of a group box or a folder's sheet, one class told apart by m_isSheet. On
// loading, ApplyDefinition takes the flags from the record and OnCreate then reads a sheet's tab
// icon. Folder() gives the folder a sheet lies in, or null, and the property changes use it to
// have the folder refresh its sheets. Geometry and border follow the base class only inside a
// folder; elsewhere the whole area is the client area.
constexpr uint32_t kClipControlsAt = 90;
constexpr uint32_t kTransparentAt = 91;
constexpr uint32_t kStyleBorder = 0x800000;
constexpr uint8_t kSheetBorderStyle = 2;
constexpr int32_t kIconKind = 98;
constexpr uint32_t kFocusByUser = 1;
constexpr uint32_t kDialogStyle = 0x54000000;

} // namespace

CGroupBox::CGroupBox(bool sheet) : m_isSheet(sheet)
{
    m_borderStyle = kSheetBorderStyle;
}

CGroupBox::~CGroupBox()
{
    // The control holds one reference to its tab icon, which SetIcon swaps and which is given back
    // here.
    ReleasePictureRef(&m_tabIcon);
}

uint32_t CGroupBox::GetType() const
{
    return m_isSheet ? WindowType::Sheet : WindowType::GroupBox;
}

// Null also stands for a group box or a sheet outside a folder, so callers must test the result
// before using it.
CSheetHost* CGroupBox::Folder()
{
    if (!IsSheetOfFolder())
        return nullptr;
    // A folder is a control of its form.
    return static_cast<CControl*>(GetParent())->AsSheetHost();
}

const char* CGroupBox::GetBubbleHelp()
{
    // The folder shows the help of its tabs.
    return IsSheetOfFolder() ? nullptr : CControl::GetBubbleHelp();
}

bool CGroupBox::IsVisible()
{
    if (!IsSheetOfFolder())
        return m_visible;
    CSheetHost* folder = Folder();
    // Inside a folder the own flag is not enough: the sheet must also be the current one. A
    // current sheet whose flag is off is still not visible.
    return m_visible && folder && folder->GetCurrentSheet() == this;
}

uint32_t CGroupBox::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    // The border bit is taken out of the window style, as this class draws its frame itself or
    // leaves it to the folder.
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel) & ~kStyleBorder;
    if (record[kClipControlsAt] != 0)
        m_clipControls = true;
    // Only a group box takes this byte; a sheet ignores it.
    if (!m_isSheet && record[kTransparentAt] != 0)
        m_transparent = true;
    return style;
}

uint32_t CGroupBox::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    (void)record;
    // A group box has no icon to read, and without a reader there is nothing to read from; neither
    // is an error.
    if (!m_isSheet || !reader)
        return VR_OK;
    FormDefinitionBinary icon;
    if (!reader->ReadBinary(icon))
        return VR_SERVER_RECORD_CUT;
    if (icon.present) {
        DskParam value;
        MakeParamBinaryBlock(&value, const_cast<uint8_t*>(icon.data), icon.length);
        // An icon that cannot be made leaves the tab without one.
        SetIcon(&value);
    }
    return VR_OK;
}

uint32_t CGroupBox::SetCaption(DskParam* value)
{
    const char* text = CommandText(value, 0);
    if (!text)
        return VR_WRONG_PARAM_TYPE;
    const char* present = GetCaption();
    // Setting the same text again ends here without a repaint. A missing caption counts as empty.
    if (std::strcmp(present ? present : "", text) == 0)
        return VR_OK;
    SetText(text);
    if (CSheetHost* folder = Folder())
        folder->ShowTopSheet();
    else
        Invalidate();
    return VR_OK;
}

uint32_t CGroupBox::SetIcon(DskParam* value)
{
    uint32_t length = 0;
    const void* bytes = CommandPictureBytes(value, 0, &length);
    if (!bytes)
        return VR_WRONG_PARAM_TYPE;
    CInUsePic* icon = nullptr;
    // An empty value skips the making, so the icon stays null and the tab's present one is removed
    // below.
    if (length > 0) {
        if (const VRESULT made = CreatePictureFromValue(&icon, static_cast<const uint8_t*>(bytes), length, kIconKind,
                                                        false, 0, 0);
            made != VR_OK) {
            ReleasePictureRef(&icon);
            return made;
        }
    }
    // The old icon is released only after the new one was made, so a failure above leaves the tab
    // as it was.
    ReleasePictureRef(&m_tabIcon);
    m_tabIcon = icon;
    if (CSheetHost* folder = Folder())
        folder->ShowTopSheet();
    return VR_OK;
}

uint32_t CGroupBox::SetProperty(uint32_t property, DskParam* value)
{
    switch (property) {
    case WindowProperty::BackColor:
    case WindowProperty::ForeColor:
    case WindowProperty::Enabled: {
        // The folder is told after the base class has stored the value, and even if that failed;
        // the caller still gets the base class's result.
        const uint32_t result = CControl::SetProperty(property, value);
        if (CSheetHost* folder = Folder())
            folder->SizeSheets();
        return result;
    }
    case WindowProperty::BorderStyle: {
        int32_t style = 0;
        if (const VRESULT read = CommandInteger(value, 0, &style); read != VR_OK)
            return read;
        m_borderStyle = static_cast<uint8_t>(style);
        ApplySkin(false);
        CSheetHost* folder = Folder();
        if (!folder) {
            Invalidate();
            return VR_OK;
        }
        FrameChanged();
        // Only the current sheet is on show, so for the others the folder need not bring anything
        // up again.
        if (folder->GetCurrentSheet() == this)
            folder->ShowTopSheet();
        return VR_OK;
    }
    case WindowProperty::Parent: {
        // Must be asked before the base class changes the parent; afterwards the former place can
        // no longer be told.
        const bool wasSheet = IsSheetOfFolder();
        const uint32_t result = CControl::SetProperty(property, value);
        // Out of its folder the sheet shows by its own flag again.
        if (result == VR_OK && wasSheet && !IsSheetOfFolder() && m_visible)
            SetVisible(true);
        return result;
    }
    case WindowProperty::Visible: {
        const uint32_t result = CControl::SetProperty(property, value);
        if (CSheetHost* folder = Folder())
            folder->ShowTopSheet();
        return result;
    }
    case GroupBoxProperty::Caption:
        return SetCaption(value);
    case GroupBoxProperty::Icon:
        return SetIcon(value);
    default:
        return CControl::SetProperty(property, value);
    }
}

void CGroupBox::SetFocus(uint32_t how)
{
    if (IsSheetOfFolder()) {
        // A sheet that is shown and enabled passes the focus to its folder; in other cases the
        // base class deals with it.
        if (IsVisible() && IsEnabledWithSheets(false)) {
            GetParent()->SetFocus(kFocusByUser);
            return;
        }
    }
    CControl::SetFocus(how);
}

void CGroupBox::ApplyFont(CSkinControl* previous)
{
    (void)previous;
    // The tab's caption is in the sheet's font.
    CSheetHost* folder = Folder();
    // Before creation, or while another sheet is in front, the folder is not asked to show
    // anything.
    if (folder && m_created && folder->GetCurrentSheet() == this)
        folder->ShowTopSheet();
}

void CGroupBox::RecalcGeometry()
{
    if (IsSheetOfFolder()) {
        // Cleared before the base class calculates, so that it works with 0.
        m_parentAspect = 0;
        CControl::RecalcGeometry();
        return;
    }
    // The children are placed from the box's outer corner.
    m_clientX = 0;
    m_clientY = 0;
    m_clientWidth = m_width;
    m_clientHeight = m_height;
}

void CGroupBox::AdjustClientRect(Rect& rect)
{
    // Outside a folder the rectangle stays whole, in keeping with the client area RecalcGeometry
    // sets.
    if (IsSheetOfFolder())
        CControl::AdjustClientRect(rect);
}

void CGroupBox::PaintNonClient(CCanvas* canvas, const Rect& window)
{
    // Outside a folder nothing is drawn here, because Paint draws the frame and the caption box.
    if (IsSheetOfFolder())
        CControl::PaintNonClient(canvas, window);
}

void CGroupBox::PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region)
{
    (void)region;
    if (draw)
        PaintBackground(canvas, rect);
}

uint32_t CGroupBox::CreateDialogGroupBox(CWindow* parent, const Rect& rect, const char* caption, uint32_t itemId)
{
    // A box used before is first taken from its old parent, so that it does not stay linked there
    // when the new one is set.
    if (CWindow::GetParent())
        Unlink();
    if (parent)
        SetParent(parent, false);
    SetName("Dialog GroupBox");
    m_transparent = true;
    m_backColor = COLOR_PARENT;
    // A number other than 0 also makes Paint treat the box as a dialog item. Only the low 16 bits
    // are kept.
    m_dialogItemId = static_cast<uint16_t>(itemId);
    LinkInFormList();
    // Create takes a size and not the far corner: a rectangle from 10, 20 to 110, 60 becomes 100
    // by 40.
    return Create(0, caption, kDialogStyle, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  parent);
}
