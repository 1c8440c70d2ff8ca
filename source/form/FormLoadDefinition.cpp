// Building a form from the definition record of request 138: its names and binary properties, its frame
// and geometry scaled from the design font, its window, and then every control through the factory.
#include "form/CForm.h"

#include <cmath>
#include <cstring>

#include "applic/CApplication.h"
#include "controlbase/CControl.h"
#include "controlbase/FormDefinition.h"
#include "FormText.h"
#include "general/DskParamOps.h"
#include "guiObjects/ScreenServices.h"
#include "vomos/Array.h"
#include "vomos/VornString.h"
#include "window/CWindowScrollBar.h"
#include "window/ScreenPlacement.h"

namespace {

constexpr uint32_t kPropertyMouseCursor = 38;
constexpr uint32_t kPropertyBackBrush = 68;
constexpr uint32_t kPropertyIcon = 110;
constexpr uint32_t kStyleCaption = 0xC00000;
constexpr int16_t kCompactTop = 26;
// The design font of an unscaled form: 8 pixels wide and 16 high.
constexpr uint32_t kBaseFontMetrics = 0x00100008;

// A text of the record converted from the server's character set; empty when it cannot be.
VornString convertText(const char* text)
{
    VornString converted;
    if (!text)
        return converted;
    const uint8_t* cursor = reinterpret_cast<const uint8_t*>(text);
    ReadConvertedString(cursor, cursor + std::strlen(text) + 1, converted);
    return converted;
}

void storeLittle32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

void CForm::SetBinaryProperty(uint32_t property, const uint8_t* data, uint32_t length, bool present)
{
    if (!present)
        return;
    DskParam value{};
    MakeParamBinaryBlock(&value, const_cast<uint8_t*>(data), length);
    SetProperty(property, &value);
}

uint32_t CForm::LoadDefinition(uint8_t* record, uint32_t length)
{
    FormDefinition d;
    const VRESULT read = ReadFormDefinition(record, length, d);
    if (read != VR_OK)
        return read;
    CApplication* app = m_pApplication;
    const bool compact = app && app->IsCompact();

    m_loadingMark = true;
    m_loadingControls = true;
    m_eventsDisabled = true;
    m_plainForm = (d.flags & FORM_FLAG_PLAIN) != 0;
    const bool mdiChild = !m_plainForm && (d.flags & FORM_FLAG_MDI_CHILD) && !compact;
    SetObjectId(d.objectId);

    const VornString caption = convertText(d.caption);
    if (d.name)
        SetName(convertText(d.name).c_str());
    const VornString skinCategory = convertText(d.skinCategoryName);
    if (!skinCategory.empty()) {
        FreeFormText(m_pSkinCategoryName);
        // The header's skin choice below takes the form skin of this category.
        m_pSkinCategoryName = CopyFormText(skinCategory.c_str());
    }
    SetBinaryProperty(kPropertyMouseCursor, d.mouseCursor.data, d.mouseCursor.length, d.mouseCursor.present);
    SetBinaryProperty(kPropertyIcon, d.icon.data, d.icon.length, d.icon.present);
    m_backBrushStyle = d.backBrushStyle;
    SetBinaryProperty(kPropertyBackBrush, d.backBrush.data, d.backBrush.length, d.backBrush.present);

    m_eventMask = d.eventMask;
    m_mousePointer = d.mousePointer;
    m_allowDocking = d.allowDocking;
    int16_t clientWidth = d.clientWidth;
    int16_t clientHeight = d.clientHeight;
    int32_t left = d.left;
    int32_t top = d.top;
    if (compact && top < kCompactTop)
        top = kCompactTop;

    if (mdiChild) {
        CBaseObject* frame = app ? app->FindObject(d.mdiFrameId) : nullptr;
        if (frame && frame->IsWindow() && static_cast<CWindowBase*>(frame)->IsForm())
            m_mdiFrame = static_cast<CForm*>(frame);
        else
            m_mdiFrame = app ? app->ObtainDefaultMdiFrame() : nullptr;
        if (!m_mdiFrame)
            return VR_FORM_NO_WINDOW;
    }

    uint32_t exStyle = 0;
    uint32_t style = ApplyDefinitionHeader(d, exStyle, caption.c_str());
    if (const uint32_t menu = LoadMenuDefinition(record + d.menuOffset, d.menuSize, d.loadLevel); menu != VR_OK)
        return menu;
    if (NeedsCaption())
        style |= kStyleCaption;
    if (!caption.empty())
        SetCaptionText(caption.c_str());

    const uint32_t unitWidth = d.fontMetrics & 0xFFFF;
    const uint32_t unitHeight = d.fontMetrics >> 16;
    // A metrics word with a zero part cannot scale anything, so it leaves the design sizes as they are.
    if ((d.flags & FORM_FLAG_SCALE) && d.fontMetrics != kBaseFontMetrics && unitWidth != 0 && unitHeight != 0) {
        const int16_t width = ScaleDesignWidth(clientWidth, d.fontMetrics);
        const int16_t height = ScaleDesignHeight(clientHeight, d.fontMetrics);
        left -= (width - clientWidth) / 2;
        top -= (height - clientHeight) / 2;
        if (left < 0)
            left = 0;
        if (top < 0)
            top = 0;
        clientWidth = width;
        clientHeight = height;
    }

    // The window is as much larger than the client as the frame's own client rectangle takes off a window
    // of the client's size: the frame and the client area agree whatever the border style became.
    Rect client{0, 0, clientWidth, clientHeight};
    CalcClientRect(client, false);
    const int32_t originX = client.left;
    const int32_t originY = client.top;
    int32_t width = 2 * clientWidth - (client.right - client.left);
    int32_t height = 2 * clientHeight - (client.bottom - client.top);
    if (m_scrollBarSetting == 2 || m_scrollBarSetting == 3)
        width += GetVertScrollBarWidth();
    if (m_scrollBarSetting == 1 || m_scrollBarSetting == 3)
        height += GetHorzScrollBarHeight();
    m_windowStyle = style;
    if (m_scrollBarSetting != 0) {
        const uint32_t none[SIW_COUNT] = {};
        if (m_scrollBarSetting != 2)
            SetScrollInfo(0, none, false);
        if (m_scrollBarSetting != 1)
            SetScrollInfo(1, none, false);
        // A window made with its bars shows them from the start, as its size counted them.
        for (int32_t bar = 0; bar < 2; ++bar) {
            if (CWindowScrollBar* record = GetScrollBar(bar))
                record->m_shown = true;
        }
    }
    if (!mdiChild) {
        // The definition's place counts from the origin of the monitor the form goes to.
        Rect placed{left, top, left + width, top + height};
        CenterFormOnScreen(placed, false);
        left = placed.left;
        top = placed.top;
    }
    UpdateFrameMode();

    const uint8_t windowState = m_windowState;
    m_windowState = 0;
    const uint32_t created =
        mdiChild ? CreateMdiChildWindow(exStyle, style, Rect{left, top, left + width, top + height}, m_caption)
                 : Create(exStyle, m_caption, style, left, top, width, height, nullptr);
    m_windowState = windowState;
    if (created != 0)
        return created;
    if (!m_created && !m_plainForm)
        return VR_FORM_NO_WINDOW;
    // The Java frame's decoration is known once its peer exists.
    if (m_pPeer)
        RecalcGeometry();
    m_normalRect = Rect{GetLeft(), GetTop(), GetLeft() + GetWidthField(), GetTop() + GetHeightField()};

    if (compact) {
        Rect work{};
        GetPrimaryWorkArea(work);
        SetWindowPos(work.left, work.top, work.right - work.left, work.bottom - work.top - kCompactTop,
                     SWP_NOZORDER | SWP_NOACTIVATE, 0);
    } else if (m_pPeer) {
        const int32_t dw = clientWidth - GetClientWidth();
        const int32_t dh = clientHeight - GetClientHeight();
        if (dw != 0 || dh != 0)
            SetWindowPos(0, 0, GetWidthField() + dw, GetHeightField() + dh, SWP_NOMOVE | SWP_NOZORDER, 0);
    } else {
        // Without a peer the client is where the frame for the style puts it.
        SetClientArea(originX, originY, clientWidth, clientHeight);
    }
    if (m_mdiFrame)
        m_normalRect = Rect{GetLeft(), GetTop(), GetLeft() + GetWidthField(), GetTop() + GetHeightField()};
    // TODO: the form's bars are recomputed from its children once the bars hide themselves only where a
    // server's range asks for it; until then they stay as made, so the design client size holds.
    ApplyFrameIcon();
    if (m_mdiFrame)
        m_mdiFrame->UpdateMdiClient(nullptr);

    ControlList controls;
    const uint32_t loaded = LoadControls(d, record, controls);
    m_loadingMark = false;
    if (loaded != 0)
        return loaded;

    Realign();
    for (uint32_t i = 0; i < controls.count(); ++i)
        controls.at(i)->OnFormLoaded();
    m_loadingControls = false;
    m_eventsDisabled = false;
    // The server knows the design sizes only: the client area and the frame around it are the client's.
    SendGeometryChange(true);
    NotifyPositionChanged();
    for (uint32_t i = 0; i < controls.count(); ++i) {
        CWindow* control = controls.at(i);
        if (control->AlwaysReportsGeometry()) {
            control->SendGeometryChange(false);
            continue;
        }
        // What the definition said needs no notice; a peer may have placed the control otherwise.
        control->ReadGeometry(nullptr, false);
        control->StoreReportedGeometry();
    }
    return 0;
}

uint32_t CForm::LoadControls(const FormDefinition& d, uint8_t* record, ControlList& controls)
{
    uint32_t result = 0;
    ForEachControlDefinition(record, d, [&](uint32_t index, const ControlDefinitionRef& c) {
        CControl* control = CreateControl(c.type, this);
        if (!control) {
            result = VR_OUT_OF_MEMORY;
            return false;
        }
        controls.insertAt(control, controls.count() + 1);
        if (controls.count() != index + 1) {
            delete control;
            result = VR_OUT_OF_MEMORY;
            return false;
        }
        // The reader let through only parents that come before their child.
        CWindow* parent = c.parentIndex >= 0 ? static_cast<CWindow*>(controls.at(static_cast<uint32_t>(c.parentIndex))) : this;
        result = control->LoadFromDefinition(record + c.offset, c.length, parent, d.loadLevel);
        if (result != 0) {
            // No window of a refused record stays: one its loader made leaves the form's list and goes.
            RemoveControl(control);
            if (control->GetParentBase())
                control->Destroy();
            else
                delete control;
            return false;
        }
        storeLittle32(record + c.offset + CONTROL_DEF_OBJECT_ID, control->GetObjectId());
        return true;
    });
    return result;
}
