// The form's methods (requests 18 and 65): its client size in design units, its background picture and
// font, the event flags of its menu items, its print; the rest goes to the window's methods.
#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "applic/RunTimeState.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "controlbase/FormDefinition.h"
#include "form/MenuItem.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Methods.h"
#include "inusepic/CInUsePic.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint32_t kRegisterWindowMsg = 15;
constexpr uint32_t kSetFocus = 45;
constexpr uint32_t kSetDesignClientSize = 46;
constexpr uint32_t kPaintIfRequired = 102;
constexpr uint32_t kPrint = 210;
constexpr uint32_t kMove = 226;
constexpr uint32_t kSetBackDrop = 228;
constexpr uint32_t kSetFormAppFont = 238;
constexpr uint32_t kSetSelectMapping = 241;
constexpr uint32_t kSetClickMapping = 311;
constexpr uint32_t kMoveMdiClient = 277;
// Not a method number but the result MoveMdiClient gives for a form that sits in an MDI frame.
constexpr uint32_t kNotForMdiChild = 14066;

// The picture kinds SetBackDrop passes on: style 2 asks for a tile, any other style leaves the
// kind to be detected.
constexpr uint32_t kPictureKindDetected = 0;
constexpr uint32_t kPictureKindTile = 100;

// The picture modes of setbackDrop's styles 0 to 2; other styles are the mode itself.
uint8_t backDropMode(int32_t style)
{
    switch (style) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        return static_cast<uint8_t>(style);
    }
}

} // namespace

// Numbers not handled here go to CWindow::CallMethod, so a new case takes that number away from
// the base class. Some cases only answer with a fixed result.
uint32_t CForm::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    switch (method) {
    case kRegisterWindowMsg:
        return VR_NOT_IN_COMPACT_MODE;
    case kSetFocus:
        // An MDI child is made its frame's active child before the focus is restored.
        if (m_mdiFrame)
            m_mdiFrame->m_mdi.SetActiveChildId(GetObjectId());
        RestoreFocus(true);
        return VR_OK;
    case kSetDesignClientSize:
        return SetDesignClientSize(in);
    case kPaintIfRequired:
        return VR_OK;
    case kPrint:
        return PrintOnSurface(in);
    case kMove:
        // In this window state the move is dropped but still answered with VR_OK.
        if (m_windowState == 2)
            return VR_OK;
        return CWindow::CallMethod(method, in, out);
    case kSetBackDrop:
        return SetBackDrop(in);
    case kSetFormAppFont:
        return SetFormAppFont(in);
    case kMoveMdiClient:
        return MoveMdiClient(in);
    case WindowMethod::AddPaintedFormMenu:
        return ReplaceMenu(in);
    case kSetSelectMapping:
    // Both methods only add a flag to the item, and neither clears it. SelectMenuItem tests the
    // select flag to decide whether a thin client sends the event. An index outside the table is
    // ignored with VR_OK, while an unreadable one returns the read's error.
    case kSetClickMapping: {
        int32_t index = -1;
        if (const uint32_t result = CommandInteger(in, 0, &index); result != VR_OK)
            return result;
        if (index < 0 || index >= m_menuSize)
            return VR_OK;
        m_menuItems[index].flags |= method == kSetSelectMapping ? MENU_ITEM_SERVER_SELECT : MENU_ITEM_SERVER_CLICK;
        return VR_OK;
    }
    default:
        return CWindow::CallMethod(method, in, out);
    }
}

// Takes the metrics word, width and height in that order; all three must be readable before
// anything changes. The sizes are scaled to client sizes first, and nothing happens if the client
// area already has them.
uint32_t CForm::SetDesignClientSize(DskParam* in)
{
    int32_t metrics = 0;
    int32_t width = 0;
    int32_t height = 0;
    if (CommandInteger(in, 0, &metrics) != VR_OK || CommandInteger(in, 1, &width) != VR_OK ||
        CommandInteger(in, 2, &height) != VR_OK)
        return VR_WRONG_PARAM_TYPE;
    // A metrics word with a zero half would divide by zero: it leaves the sizes unscaled, as 0 and the
    // base font do.
    const int32_t clientWidth = ScaleDesignWidth(width, static_cast<uint32_t>(metrics));
    const int32_t clientHeight = ScaleDesignHeight(height, static_cast<uint32_t>(metrics));
    if (clientWidth == GetClientWidth() && clientHeight == GetClientHeight())
        return VR_OK;
    // The server's own change: no geometry notice goes back for it.
    m_programResize = true;
    // The window changes by the difference between wanted and present client size, which keeps the
    // borders: a window 400 wide with a client width of 390, asked for 500, becomes 400 + 500 -
    // 390 = 510.
    SetWindowPos(m_left, m_top, m_width + clientWidth - GetClientWidth(), m_height + clientHeight - GetClientHeight(),
                 SWP_NOMOVE | SWP_NOZORDER, kSetDesignClientSize);
    m_programResize = false;
    Realign();
    return VR_OK;
}

// Takes the picture and, optionally, a style and a transparent color. Without a style, 0 applies,
// which gives mode 1; without a color the present one stays. All values are checked and the new
// picture is made before any member changes, so a failure keeps the old background.
uint32_t CForm::SetBackDrop(DskParam* in)
{
    uint32_t length = 0;
    const void* bytes = CommandPictureBytes(in, 0, &length);
    if (!bytes || length == 0 || (in && in->header.format == DSKPARAMLIST && in->body.list.count == 0))
        return VR_WRONG_PARAM_TYPE;
    int32_t style = 0;
    int32_t color = static_cast<int32_t>(m_backPictureTransparentColor);
    // The optional values are read only when present, so a failed read here means a wrong type and
    // not a missing value.
    if ((CommandValueCount(in) > 1 && CommandInteger(in, 1, &style) != VR_OK) ||
        (CommandValueCount(in) > 2 && CommandInteger(in, 2, &color) != VR_OK))
        return VR_WRONG_PARAM_TYPE;
    // Without a run-time state no picture can be made; the request is answered as done and the
    // background stays.
    CRunTimeState* runtime = AppRunTime();
    if (!runtime)
        return VR_OK;
    void* made = nullptr;
    const uint32_t kind = style == 2 ? kPictureKindTile : kPictureKindDetected;
    if (const uint32_t result = runtime->CreatePictureFromValue(&made, static_cast<const uint8_t*>(bytes), length, kind,
                                                                true, 0, 0);
        result != VR_OK)
        return result;
    // The old reference is released and the form takes over the one just created, so it is not
    // released here.
    ReleasePictureRef(&m_pBackBrushPic);
    m_pBackBrushPic = static_cast<CInUsePic*>(made);
    m_backBrushStyle = backDropMode(style);
    m_backPictureTransparentColor = static_cast<uint32_t>(color);
    Invalidate();
    return VR_OK;
}

// Name and size are required; bold is optional and false when missing.
uint32_t CForm::SetFormAppFont(DskParam* in)
{
    const char* name = CommandText(in, 0);
    double size = 0.0;
    bool bold = false;
    if (!name || CommandReal(in, 1, &size) != VR_OK ||
        (CommandValueCount(in) > 2 && CommandBoolean(in, 2, &bold) != VR_OK))
        return VR_WRONG_PARAM_TYPE;
    CFont* font = CFont::Create(name, static_cast<float>(size), bold, false, false, false, 0.0F, 0.0F, true);
    // The form holds one counted reference to its font, which must be given up before the pointer
    // is overwritten.
    if (m_pAppFont)
        m_pAppFont->DecRef();
    m_pAppFont = font;
    if (!m_pAppFont)
        ReportAssertion("m_pAppFont != NULL", "form", __LINE__);
    // This comes after m_pAppFont has changed, so the controls are reset with the new font in
    // place.
    ResetControlFonts();
    Invalidate();
    return VR_OK;
}

// Takes left, top, width and height for the MDI client. Before the form is created the request is
// ignored with VR_OK, and a form inside an MDI frame refuses it.
uint32_t CForm::MoveMdiClient(DskParam* in)
{
    if (!m_created)
        return VR_OK;
    if (m_mdiFrame)
        return kNotForMdiChild;
    // The four numbers come as one list in the first value, or as the values themselves.
    DskParam* values = in;
    if (DskParam* first = CommandElement(in, 0); first && first->header.format == DSKPARAMLIST)
        values = first;
    double place[4] = {};
    // All four numbers are read before the client is created, so a bad value leaves the form
    // untouched.
    for (uint32_t i = 0; i < 4; ++i) {
        if (CommandReal(values, i, &place[i]) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
    }
    const int32_t left = static_cast<int32_t>(place[0]);
    const int32_t top = static_cast<int32_t>(place[1]);
    // Width and height become right and bottom edges, and fractions are cut off: 10.7, 20, 300,
    // 200 gives left 10, top 20, right 310, bottom 220.
    const Rect rect{left, top, left + static_cast<int32_t>(place[2]), top + static_cast<int32_t>(place[3])};
    CMdiClient* client = CreateMdiClient();
    if (!client)
        return VR_FORM_NO_WINDOW;
    UpdateMdiClient(&rect);
    client->Invalidate();
    return VR_OK;
}
