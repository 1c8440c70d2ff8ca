#pragma once
// The form: a top-level window (or an MDI child) built from the server's form definition, the owner of its
// controls, menu items, skins and icons, and the one object through which the events of the form and of
// its controls go to the server. Its kinds are the floating dock form and the start-up form; the MDI
// client of a frame is a plain window that the frame owns. The form's parts, each behind an accessor, hold
// the state of their own work: the self-drawn frame, the tab navigation, the closing, the form as an MDI
// frame and as the compact host.
#include <cstdint>
#include <string>

#include "controlbase/CControlHost.h"
#include "form/CFormClosing.h"
#include "form/CFormCompactHost.h"
#include "form/CFormFrame.h"
#include "form/CFormMdiFrame.h"
#include "form/CFormTabNavigation.h"
#include "general/Rect.h"
#include "vomos/Array.h"

class CControl;
class CFont;
class CInUsePic;
class CMdiClient;
class CSkinApp;
class CSkinControl;
class CSkinForm;
class CVornMenu;
struct FormDefinition;
struct GuiEventRecord;
struct MenuItem;
struct ThreadMessage;

// Load states.
constexpr uint32_t FORM_NOT_LOADED = 0;
constexpr uint32_t FORM_SENDING_LOAD = 1;
constexpr uint32_t FORM_LOADED = 2;
constexpr uint32_t FORM_UNLOADING = 3;

// Painter states (isPainterForm).
constexpr uint32_t PAINTER_NONE = 0;
constexpr uint32_t PAINTER_BY_PROPERTY = 1;
constexpr uint32_t PAINTER_CREATING = 2;
constexpr uint32_t PAINTER_SHOWN = 3;

constexpr uint32_t WINDOW_TYPE_MDI_CLIENT = 35;
constexpr VRESULT VR_FORM_NO_WINDOW = 14063;  // no window for the form, or no MDI frame for an MDI child
constexpr uint32_t APPLICATION_KIND_COMPACT = 7;
constexpr VRESULT VR_FORM_MODAL_MDI_CHILD = 14030;  // an MDI child cannot be modal: shown modeless
constexpr VRESULT VR_FORM_UNLOADING = 14037;        // the form is being unloaded

// Window states (property 104).
constexpr uint8_t FORM_STATE_NORMAL = 0;
constexpr uint8_t FORM_STATE_MINIMISED = 1;
constexpr uint8_t FORM_STATE_MAXIMISED = 2;

class CForm : public CControlHost {
public:
    explicit CForm(CApplication* application);
    ~CForm() override;

    // The window slots a form answers itself.
    bool FilterRequest(uint32_t command, uint32_t option) override;
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out) override;
    uint32_t GetType() const override { return WINDOW_TYPE_FORM; }
    void Realign() override;
    int32_t GetLayoutValue() override { return m_allowDocking; }
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    void OnChildActivate(CWindow* window) override;
    bool IsChildWindow() override { return false; }
    bool AcceptsMnemonicKeys() override { return true; }
    // An MDI child has no desktop window: it is drawn inside its MDI client, which is its parent.
    int32_t GetPeerKind() const override { return m_mdiFrame ? 0 : 6; }
    CWindow* GetForm() override { return this; }
    CWindow* GetParent() const override
    {
        return m_mdiFrame && m_pParent ? static_cast<CWindow*>(m_pParent) : m_ownerForm;
    }
    bool UsesBaseFrame() override { return m_painterState != PAINTER_NONE; }
    bool OnCommand(uint64_t wParam, int64_t lParam) override;
    void OnDestroy() override;
    int64_t OnKillFocus(CWindow* next) override;
    void Paint(CCanvas*, const Rect&, const Rect&, int32_t) override {}
    // The client's back colour under its drawn controls, so that a control's old place is cleared.
    void EraseBackground(CCanvas* canvas, const Rect&, const Rect& clip, bool) override
    {
        PaintBackground(canvas, clip);
    }
    void OnPaint(CCanvas*) override {}
    void PaintNonClient(CCanvas* canvas, const Rect& window) override;
    void OnNcPaint(CCanvas* canvas) override;
    int32_t GetText(char*& text) override;
    int64_t OnNcHitTest(int32_t x, int32_t y) override;
    void OnNcMouse(uint32_t message, uint32_t hit, int32_t x, int32_t y) override;
    int64_t OnSetCursor(uint32_t hit) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    void SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags,
                      uint32_t reason) override;
    void OnParentNotify(uint32_t code, int64_t lParam) override;
    int64_t OnSetFocus(CWindow* previous) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    bool IsControlWindow() override { return true; }
    // The frame and the client area inside it.
    void RecalcGeometry() override;
    // A top-level form takes its window rectangle from its peer, and the client area inside it.
    void ReadBoundsFromPeer();
    void AdjustClientRect(Rect& rect) override;
    uint32_t GetBackColor() override;
    void* GetHorzScrollTarget() override;
    void* GetVertScrollTarget() override;
    bool IsUndecoratedFrame() override { return m_frame.IsUndecorated(); }
    bool HasLoadingMark() override { return m_loadingMark; }

    // The form's own slots.
    // Sends an event of the form or of one of its controls (the source) when the form's rules let it go;
    // 0 when it does not go, else the send's result. result receives the server's answer.
    uint32_t SendEvent(uint32_t event, CWindow* source, DskParam* parameter, DskParam* result) override;
    // The user's close (close button, system menu, Alt+F4): true when the form was unloaded.
    virtual bool RequestClose();
    CForm* GetHostForm() override { return this; }
    virtual bool IsFormDock() { return false; }
    // Sets up a new floating form for the dock taken off the form: the server's object id (client
    // message 60), the window at the rectangle (screen coordinates), the dock moved in; false when the
    // server or the window refused, the dock then where it was.
    bool OnFloatingWindow(CForm* form, const Rect& rect, CControl* dock);
    virtual bool SetActive(bool active, CWindow* other);
    void SetFocusControl(CWindow* control) override { m_focusControl = control; }
    // A painter form's mouse: the painter events of the control under the point (none: the form).
    void SendPainterMouseEvent(CWindow* control, uint32_t message, uint64_t keys, int32_t x, int32_t y);

    // The compact host: in a compact application the form named "Compact Host Form" stands for a small
    // device's screen, and its picture controls of fixed names are its parts.
    CFormCompactHost& CompactHost() { return m_compactHost; }
    // The part of the name on the host that holds the window, or none outside a compact application or
    // outside the host.
    static CControl* FindCompactPart(CWindow* window, const char* name);
    // Shows or hides the host's on-screen keyboard and switches its keyboard icon to match.
    static void ShowCompactKeyboard(CWindow* form, bool show);

    // Carries the active state to the related form (its owner or a form sharing its host).
    void UpdateActiveCaption(bool active);
    // Message 8024: the focus goes back to the remembered control.
    void OnActivate();
    // True when a control got the focus.
    bool RestoreFocus(bool activate);
    // The keyboard among the form's controls: tab order, access keys and the keys before dispatch.
    CFormTabNavigation& Navigation() { return m_navigation; }
    // Moves the focus in tab order from the window (the form: from the start, without wrapping); true when
    // it moved or was already on the control chosen.
    bool FocusNextControl(CWindow* from, bool forward, bool notify) override;
    // The next tab-stop control inside the container, told of the tab move; none when there is none.
    CWindow* FindNextTabControl(CWindow* container);
    // Whether the focus may leave the remembered focus control for the window (or none).
    bool ForwardKeyToFocus(CWindow* newFocus);
    // A key or press message of one of the form's windows before its dispatch: true when it is consumed.
    // The message's window may be replaced by the window that should take it.
    bool NavigateTab(ThreadMessage& message);
    // The character (Alt and a key, or a key on a window that takes mnemonic keys) as the access key of a
    // control of the form or of a form sharing its host: true when a control took it.
    bool HandleMnemonic(uint8_t character);

    // Showing and the window states.
    // Mode 0 modeless, 1 modal, 2 modal even while the application ends; 0, 14030 or 14037.
    uint32_t Show(uint32_t mode);
    // Request 14: a painter form takes its design outlines from the value, then the show.
    uint32_t ShowOnRequest(uint32_t mode, DskParam* in);
    // The form's show commands: 0 hide, 1 normal, 3 maximise, 4 without activating, 5 show, 6 minimise,
    // 7 minimised without activating, 9 restore.
    void SetVisibleCommand(uint32_t command);
    void SetVisible(bool visible) override { SetVisibleCommand(visible ? 5 : 0); }
    int64_t OnSysCommand(uint64_t command, int64_t lParam);
    void OnSize(uint32_t kind, int32_t width, int32_t height) override;
    // After the peer moved or sized the window (SWP flags): the server hears of a move.
    void OnSizeChanged(int32_t kind) override;
    // A new window state from the Java frame: true when it changed (property 104 is notified).
    bool SetWindowStateFlag(uint8_t state);
    // Maximises the form; the other window is left alone when it is the frame's active child.
    void ArrangeMdiChild(CWindow* other);
    bool IsShownModal() const { return m_shownModal; }
    bool HasBeenShown() const { return m_hasBeenShown; }
    uint8_t GetStateBeforeMinimise() const { return m_stateBeforeMinimise; }
    // Property 104 from the server: stored before the first show, applied afterwards; 0 or 14008.
    uint32_t SetWindowStateProperty(int32_t state);
    int32_t GetModalLevel() const { return m_modalLevel; }
    void SetModalLevel(int32_t level) { m_modalLevel = level; }
    bool IsInModalLoop() const { return m_inModalLoop; }
    void SetInModalLoop(bool on) { m_inModalLoop = on; }
    // Closing: the unload question, the closes and the unload.
    CFormClosing& Closing() { return m_closing; }
    // The unload question (mode 0 the user, 1 the termination, 2 the session's end, 3 closed from
    // outside, 4 an MDI child with its frame) asks the owned forms and MDI children first: true when the
    // form may go.
    bool QueryUnload(uint32_t mode);
    bool QueryUnloadChildren(uint32_t mode);
    // WM_CLOSE: asked with mode 3, unloaded when allowed.
    void CloseForm();
    // WM_QUERYENDSESSION: every top-level form asked and unloaded; false when one refuses.
    bool CloseAllForms(bool endSession);
    // Unloads without asking, with the owned forms and MDI children; the window waits for the
    // application's deferred deletion.
    void Destroy() override;
    // The deferred deletion: the form holds its windows while a handler of it runs or the request that
    // made it has not returned; at its end the window goes without a second unload.
    bool IsHeldByForm() override;
    void DestroyDeferred() override;
    bool IsDeleted() const { return m_closing.IsDeleted(); }
    bool HasTrayEntryFlag() const { return m_hasTrayEntry; }

    // Builds the whole form from its definition record (the controls' object ids are written back into
    // it); 0 or the first error. A malformed record is refused before anything is built.
    uint32_t LoadDefinition(uint8_t* record, uint32_t length);
    // The definition's frame settings; answers the window style bits and the extended style.
    uint32_t ApplyDefinitionHeader(const FormDefinition& definition, uint32_t& exStyle, const char* caption);
    // Whether the frame shows a caption bar (a border style 0 or 1 may change with it), and a menu bar.
    bool NeedsCaption();
    bool HasMenuBar();
    // The form whose menu items and skin make this form's menu bar.
    CForm* GetFrameForm();
    // Chooses the skin in force and the frame skin; true when the frame skin changed.
    bool SelectSkin();
    // A top-level form's Java frame decorated or not as its frame asks; true when the peer changed.
    bool UpdateFrameMode();
    // The client rectangle of a window rectangle (0, 0, width, height), with the own bars taken off or not.
    void CalcClientRect(Rect& rect, bool withScrollBars);
    void CalcSkinnedClientRect(Rect& rect, bool withScrollBars);
    int32_t GetVertScrollBarWidth() override;
    int32_t GetHorzScrollBarHeight() override;
    // The button skin that applies on the form, or none.
    CSkinControl* GetSkinEntry();
    // Re-applies the frame after a change of skin, border style, caption, control box or boxes; true
    // when the frame skin changed.
    bool ApplyFrameStyle(bool flag);
    // Makes the window of a form that has none yet, keeping its object id.
    uint32_t RecreateWindow();
    // The frame icon (the form's, else the application's) onto a top-level form's peer.
    void ApplyFrameIcon();
    CSkinForm* GetFrameSkin() const { return m_frameSkin; }
    // The skin in force for the background and colours, the form's own form skin, and its own
    // application skin (request 22).
    CSkinForm* GetSkin() const override { return m_skin; }
    CSkinForm* GetFormSkin() const override { return m_formSkin; }
    CSkinApp* GetAppSkin() const override { return m_appSkin; }
    // The application skin the form's skins come from: its own, else (not for a painter form) the
    // application's; none without either.
    CSkinApp* GetSkinApplication();
    // Requests 20 and 21 (the form's own form skin) and 22 (its application skin): read anew from the
    // value, or none without one. A value that cannot be read leaves the skins as they were and answers
    // the reader's error.
    uint32_t SetSkinOnRequest(uint32_t command, DskParam* in);
    // The control of a window type for the owner form, or none; no window is made here.
    CControl* CreateControl(uint32_t type, CForm* owner);

    // MDI frames and children. The form as a frame: its client, its children's layout, its active child.
    CFormMdiFrame& AsMdiFrame() { return m_mdi; }
    // The frame's MDI client, made on first use; none when the frame has no window yet or it fails (14063).
    CMdiClient* CreateMdiClient();
    // The window of an MDI child inside its frame's client, cascaded below its visible siblings.
    uint32_t CreateMdiChildWindow(uint32_t exStyle, uint32_t style, const Rect& rect, const char* caption);
    // Lays the client out after a change of the frame or its children; a rectangle is the server's own
    // placement, kept from then on.
    void UpdateMdiClient(const Rect* rect);
    void LayoutMdiClient(CMdiClient* client, const Rect* rect);
    void NotifyMdiClientRect(CMdiClient* client);
    // The rectangle a maximised child takes in its MDI client: its frame lies outside the client.
    void GetMaximizedRect(Rect& rect);
    void SetActiveChild(CForm* child);
    void ClearActiveChild(CForm* child);
    void OnMdiChildActivated();
    void ActivateMdiChild();
    void BuildMdiCaption();
    // The next or previous child of the frame's client made active: false when there is none.
    bool ActivateNextMdiChild(bool forward);
    bool IsMaximizing() const { return m_maximizing; }

    // The self-drawn frame: its measures, hit test, drag and menu bar place.
    CFormFrame& Frame() { return m_frame; }
    // The hit code of a screen point: caption, edges, caption buttons, menu bar, or 0.
    int32_t HitTestFrame(int32_t x, int32_t y);
    // A mouse-drag event of the frame: 1 when it goes on as a mouse move, 2 when the drag took it.
    int NcHitTest(GuiEventRecord* record, int32_t screenX, int32_t screenY);
    // The icon shown for the form in its caption and in the frame's menu bar.
    CInUsePic* GetFormIcon();
    // The menu bar, or with a frame skin the caption part, repainted.
    using CWindow::InvalidateFrame;
    void InvalidateFrame(CCanvas* canvas);
    // The frame of a form with a frame skin (or the plain one) painted into the window rectangle.
    void PaintSkinnedFrame(bool captionOnly, CCanvas* canvas, const Rect& window);
    void PaintOffScreen(uint32_t what, CCanvas* canvas);
    void PaintMenuBarArea(CCanvas* canvas, const Rect& area);
    // The bar's items from x on, in rows inside the area; rowTop gets the last row's top and lastRight
    // the right edge of the last item drawn (kept when none is).
    void PaintMenuBarItems(CCanvas* canvas, const Rect& area, int32_t x, int32_t& rowTop, int32_t& lastRight);
    // One bar item in its rectangle (window coordinates), its text centred on the height given.
    void PaintMenuBar(CCanvas* canvas, MenuItem& item, const Rect& rect, int32_t textHeight);
    void RelayoutFrame();
    void RefreshFrameCaption();
    void InvalidateAll();
    bool OnEraseBackground(CCanvas* canvas) override;

    // The form's own events. SendLoadEvent answers true when the form went away while its load event was
    // out (it is destroyed then, and the caller must leave it alone).
    bool SendLoadEvent();
    // A control's value changed: firstChange once, naming the nearest window the server knows.
    uint32_t SendFirstChange(CWindow* window) override;
    // After a move or resize: the screen position of an MDI child or floating form (notice 121), then of
    // the forms it owns.
    void NotifyPositionChanged();
    void Activate();
    void Deactivate();
    // Takes the mark of a resize posted and not yet sent: true when it was set.
    bool TakeResizePosted();
    // Whether a key event of the code passes a key list with the modifiers of the Java mask held.
    static bool KeyListMatches(const uint32_t* keys, uint16_t count, uint32_t code, uint32_t javaMask);

    // The application's form list: at its head, and out of it again (the destructor does that too).
    void LinkIntoFormChain();
    void UnlinkFromFormChain();
    // Marks the form as loading, so that it sends no events.
    void MarkLoading()
    {
        m_loadingMark = true;
        m_eventsDisabled = true;
    }

    // Shared small operations.
    void RemoveControl(CControl* control) override;
    CControl* FindControlById(uint32_t itemId);
    int32_t FindMenuItemIndex(uint32_t commandId) const;
    void ResetControlFonts();
    void MarkSubmenuOwner(int32_t index);
    // The menu table. The records are checked whole before an item is made, so that a refused menu leaves
    // the table as it was; 0, 14001, a picture's error or VR_SERVER_RECORD_CUT.
    uint32_t LoadMenuDefinition(const uint8_t* menu, uint32_t size, uint32_t loadLevel);
    // Request 63: option 1 enabled, 2 checked, 3 visible, 4 caption, 5 picture of the item at the index.
    uint32_t ProcessMenuRequest(uint32_t option, int32_t index, DskParam* value);
    // Highlights the item (-1 none) with the select events of the old and the new item; true when the
    // highlight changed.
    bool SelectMenuItem(int32_t index);
    // The nearest earlier item one level up, or -1.
    int32_t FindMenuParent(int32_t index) const;
    // The item id of a standard command 1..9, 0 for none.
    uint32_t GetStandardCommandId(int32_t number) const
    {
        return number >= 1 && number <= 9 ? m_standardCommandIds[number - 1] : 0;
    }
    // Sizes the bar items in the bar's menu font; 0.
    uint32_t LayoutMenuBar();
    // The bar item under a point of the outermost window's coordinates, or -1.
    int32_t MenuBarHitTest(int32_t x, int32_t y);
    // The menu bar's font: the skin's menu font, else the dialog font.
    CFont* GetMenuBarFont();
    // Menu mode, kept by the outermost frame form. Kind 1 the bar's menus; mode 1 a bar item highlighted,
    // 2 open (a popup, or a command run), 3 highlighted with 2 remembered.
    CForm* GetOutermostFrame();
    uint32_t TrackMenuBar(CForm* barForm, uint32_t kind, int32_t index, uint32_t mode, bool byKeyboard);
    // The item's submenu opened, or its command run: true when menu mode has ended.
    bool OpenMenuItem(int32_t index, bool selectFirst);
    bool ExitMenuMode(bool repaint);
    void EnterMenuMode();
    bool IsInMenuMode() const { return m_menuKind != 0; }
    uint32_t GetMenuKind() const { return m_menuKind; }
    // The next step of menu mode, run by TrackMenuBar's loop after a system menu closed, or by the keys.
    void SetPendingMenuRequest(uint32_t kind, int32_t index, uint32_t mode);
    // The form's system menu below its icon: true when a command was chosen and run.
    bool ShowSystemMenu();
    // A press on the system icon (kind 2, or 3 for an MDI child's icon) opens that system menu, unless
    // the press closed that very menu a moment ago.
    void OpenSystemMenuFromIcon(uint32_t kind);
    // The client's own menu commands (arrange, cascade, tile, new window, help, about, close all) for an
    // item that carries one: true when the id was one of them and it ran.
    bool RunStandardMenuCommand(uint32_t id);
    // The children of the MDI client stacked from the top-left, or tiled across or down.
    void CascadeMdiChildren(CMdiClient* client);
    void TileMdiChildren(CMdiClient* client, bool horizontally);
    // An MDI child brought into the state the frame's active child dictates: maximised beside a maximised
    // active child, else normal.
    void UpdateMdiChildState();
    CVornMenu* GetDeepestPopupMenu();
    CVornMenu* GetMenuPopup() const { return m_menuPopup; }
    void SetMenuPopup(CVornMenu* popup) { m_menuPopup = popup; }
    // The next (or previous) visible, enabled bar item after from, round the bar; -1 for none.
    int32_t NextBarItem(CForm* barForm, int32_t from, bool forward);
    // A press or release over the bar (screen coordinates): true when a bar item took it.
    bool OnMenuBarMouse(uint32_t message, int32_t x, int32_t y);
    // Alt and a letter (or a letter in menu mode) as a bar item's mnemonic: true when one had it.
    bool HandleBarMnemonic(uint8_t character, bool altDown);
    // F10 or Alt alone: the bar's first item highlighted, or menu mode left.
    bool ToggleMenuBarMode();
    // A key message while the form's frame is in menu mode: true when menu mode took it.
    bool OnMenuModeKey(uint32_t message, uint64_t key);
    // The shortcut of a key with the modifiers held (4 Shift, 8 Ctrl, 16 Alt): true when an item ran.
    bool DispatchAccelerator(uint32_t key, uint8_t modifiers);
    void FreeMenuItems();
    void ReleaseMenusAndPictures();
    using CWindow::GetFreeClientRect;
    // The largest part of the client area that no visible child covers.
    Rect GetFreeClientRect();
    void SetProgress(const char* text, int32_t percent);

    // The forms the client builds itself, each on a new form of the application. The message box runs
    // modally and is destroyed before it answers the pressed button's result (8 closed without one, 0 when
    // it could not be built); the others answer 0 or the error, CreateDefaultMdiFrame whether it exists.
    int32_t CreateMessageBox(const char* text, const char* caption, uint32_t type);
    uint32_t CreateReconnectForm();
    uint32_t CreateProgressForm();
    bool CreateDefaultMdiFrame();
    // A form and its controls built from a library's dialog template, by name or (name null) number;
    // false when the template, the window or a control cannot be had.
    bool CreateFromDialogTemplate(const char* name, uint32_t number, const char* library);
    // The exception and lock dialogs of the caller's list (the pressed button into out), the input dialog
    // (the buffer holds room for maximum characters and the 0) and the sign-on dialog; each destroys the
    // form before it answers.
    uint32_t ShowExceptionDialog(DskParam* list, DskParam* out);
    void ShowInputDialog(const char* prompt, char* buffer, uint32_t maximum);
    uint32_t ShowSecurityDialog(DskParam* list, DskParam* out);
    CControl* FindDialogItem(uint32_t itemId) const;
    // A button of a client-built dialog was pressed: help, a lock button the server answers, or the
    // closing of the dialog with its item id.
    void OnLockDialogCommand(uint32_t itemId) override;
    uint32_t GetDialogResult() const { return m_dialogResult; }

    // Record access.
    uint32_t GetLoadState() const { return m_loadState; }
    bool IsUnloading() const override { return m_loadState == FORM_UNLOADING; }
    void SetLoadState(uint32_t state) { m_loadState = state; }
    bool IsLoadingControls() const override { return m_loadingControls; }
    bool IsPlainForm() const override { return m_plainForm; }
    bool IsCompactKind() const { return m_compactKind; }
    bool IsFirstChangePending() const { return m_firstChangePending; }
    bool ShowsDesignOutlines() const override { return m_showDesignOutlines; }
    bool AllowsFormClose() const { return m_allowFormClose; }
    uint32_t GetPainterState() const { return m_painterState; }
    void SetPainterState(uint32_t state) { m_painterState = state; }
    uint32_t GetBackPictureTransparentColor() const { return m_backPictureTransparentColor; }
    int32_t GetBusyCount() const override { return m_busyCount; }
    bool IsActiveForm() const { return m_isActive; }
    bool IsGotFocusLost() const { return m_gotFocusLost; }
    bool IsResizePosted() const { return m_resizePosted; }
    const int32_t* GetLastNotifiedPos() const { return m_lastNotifiedPos; }
    CForm* GetOwnerForm() const { return m_ownerForm; }
    void SetOwnerForm(CForm* owner) { m_ownerForm = owner; }
    CForm* GetMdiFrame() const { return m_mdiFrame; }
    void ActivateInMdiFrame() override
    {
        if (CForm* frame = GetMdiFrame())
            frame->SetActiveMdiChild(this);
    }
    CMdiClient* GetMdiClient() const { return m_mdi.GetClient(); }
    void SetMdiClient(CMdiClient* client) { m_mdi.SetClient(client); }
    CForm* GetActiveMdiChild() const { return m_mdi.GetActiveChild(); }
    void SetActiveMdiChild(CForm* child) { m_mdi.StoreActiveChild(child); }
    CForm* GetNextForm() const { return m_nextForm; }
    void SetNextForm(CForm* next) { m_nextForm = next; }
    CWindow* GetFocusControl() const { return m_focusControl; }
    uint32_t GetWindowStyleBits() const { return m_windowStyle; }
    const char* GetFormCaption() const { return m_caption; }
    uint8_t GetWindowState() const override { return m_windowState; }
    int16_t GetMinimumWidth() const { return m_minimumWidth; }
    int16_t GetMinimumHeight() const { return m_minimumHeight; }
    const Rect& GetNormalRect() const { return m_normalRect; }
    bool HasControlBox() const { return m_controlBox; }
    bool HasMaxBox() const { return m_maxBox; }
    bool HasMinBox() const { return m_minBox; }
    bool IsMdiChild() const { return m_mdiFrame != nullptr; }
    uint32_t GetEventsDisabledMark() const { return m_eventsDisabledMark; }
    void SetEventsDisabledMark(uint32_t mark) { m_eventsDisabledMark = mark; }
    uint32_t GetCreationNumber() const { return m_creationNumber; }
    void SetCreationNumber(uint32_t number) { m_creationNumber = number; }
    MenuItem* GetMenuItems() const { return m_menuItems; }
    int32_t GetMenuSize() const { return m_menuSize; }
    // Takes over a menu table on the heap "vex" (the form frees it with its items).
    void SetMenuItems(MenuItem* items, int32_t count);
    bool HasMenuBarItems() const { return m_hasMenuBarItems; }
    uint8_t GetIgnoreSkin() const { return m_ignoreSkin ? 1 : 0; }
    bool ClipsControls() const { return m_clipControls; }
    uint8_t GetBorderStyle() const { return m_borderStyle; }
    uint8_t GetScrollBarSetting() const { return m_scrollBarSetting; }
    uint8_t GetBackBrushStyle() const { return m_backBrushStyle; }
    uint8_t GetMousePointer() const { return m_mousePointer; }
    uint64_t GetEventMask() const { return m_eventMask; }
    bool IsLoadingMark() const override { return m_loadingMark; }
    bool HasNoEventsMark() const override { return m_eventsDisabled; }
    const char* GetSkinCategoryName() const { return m_pSkinCategoryName; }

protected:
    uint32_t m_backPictureTransparentColor = 0xFFFFFFFF;
    int32_t m_busyCount = 0;
    uint32_t m_eventsDisabledMark = 0;
    uint32_t m_creationNumber = 0;
    uint32_t m_lastKeyDownCode = 0;
    int32_t m_menuSize = 0;
    CFont* m_pAppFont = nullptr;
    uint32_t m_painterState = PAINTER_NONE;
    bool m_showDesignOutlines = false;
    CForm* m_ownerForm = nullptr;
    CInUsePic* m_icon = nullptr;
    CInUsePic* m_smallIcon = nullptr;
    CWindow* m_focusControl = nullptr;
    CForm* m_mdiFrame = nullptr;
    MenuItem* m_menuItems = nullptr;
    // The item ids of the standard commands 1..9 (0: the command has no item).
    uint32_t m_standardCommandIds[9] = {};
    // Menu mode (of the outermost frame form): the kind and mode, the bar item and the open popups.
    uint32_t m_menuKind = 0;
    uint32_t m_menuMode = 0;
    uint32_t m_requestedMenuMode = 0;
    int32_t m_menuBarItem = 0;
    uint32_t m_pendingMenuKind = 0;
    int32_t m_pendingMenuItem = 0;
    uint32_t m_pendingMenuMode = 0;
    uint32_t m_lastMenuKind = 0;
    // The tick count when a system menu last closed.
    uint32_t m_menuClosedTime = 0;
    CVornMenu* m_menuPopup = nullptr;
    CForm* m_nextForm = nullptr;
    CSkinForm* m_skin = nullptr;
    CSkinApp* m_appSkin = nullptr;
    CSkinForm* m_frameSkin = nullptr;
    CSkinForm* m_formSkin = nullptr;
    CInUsePic* m_trayPicture = nullptr;
    Rect m_normalRect{0, 0, 0, 0};
    int32_t m_lastNotifiedPos[2] = {-1, -1};
    uint32_t m_loadState = FORM_NOT_LOADED;
    uint32_t m_windowStyle = 0;
    char* m_caption = nullptr;
    uint16_t m_allowDocking = 0;
    int16_t m_minimumHeight = 0;
    int16_t m_minimumWidth = 0;
    bool m_isActive = false;
    bool m_controlBox = false;
    bool m_compactKind = false;
    bool m_firstChangePending = true;
    bool m_gotFocusLost = false;
    bool m_allowFormClose = true;
    bool m_hasCaptionText = false;
    bool m_hasMenuBarItems = false;
    bool m_activating = false;
    bool m_deactivating = false;
    bool m_programResize = false;
    bool m_loadingControls = false;
    bool m_maxBox = false;
    bool m_minBox = false;
    bool m_shownModal = false;
    bool m_plainForm = false;
    bool m_resizePosted = false;
    bool m_hasTrayEntry = false;
    uint8_t m_windowState = 0;
    // The state a minimise replaced: restoring a form that was maximised maximises it again.
    uint8_t m_stateBeforeMinimise = 0;
    // Set by the first show other than a hide; until then property 104 is only stored.
    bool m_hasBeenShown = false;
    bool m_sizeReported = false;
    bool m_maximizing = false;
    bool m_contextHelp = false;
    // The modal-state count when a modal state first met the form (0 before), and its own Java modal
    // loop running.
    int32_t m_modalLevel = 0;
    bool m_inModalLoop = false;
    // The item id of the dialog button that closed a client-built dialog, 0 until then.
    uint32_t m_dialogResult = 0;
    // The caller's value sent back with a lock button, and the Help button's file and context.
    uint64_t m_dialogContext = 0;
    int32_t m_helpContext = 0;
    std::string m_helpFile;
    bool m_helpShown = false;
    // The window's loading mark, set while the definition is read.
    bool m_loadingMark = false;
    // The skin category the definition names, kept for the skins (on the heap "vex").
    char* m_pSkinCategoryName = nullptr;

private:
    friend class CFormClosing;
    friend class CStartupForm;
    friend class CFormFrame;
    friend class CFormMdiFrame;
    friend class CFormTabNavigation;

    CFormFrame m_frame{*this};
    CFormTabNavigation m_navigation{*this};
    CFormMdiFrame m_mdi{*this};
    CFormClosing m_closing{*this};
    CFormCompactHost m_compactHost{*this};

    bool PassesKeyList(uint32_t event, CWindow* source, DskParam* parameter);
    // A painter form finds the control under the mouse and reports the message as a painter event.
    void OnPainterMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y);
    // Requests, methods and properties, by what they change.
    uint32_t PopupMenu(int32_t index, DskParam* in);
    // Requests 51 and 55 and method 83: an item and its sub-items deleted, one item inserted, the whole
    // menu replaced.
    uint32_t DeleteMenuItem(int32_t index);
    uint32_t InsertMenuItem(int32_t after, DskParam* in);
    uint32_t ReplaceMenu(DskParam* in);
    uint32_t SetMenuItemVisible(int32_t index, bool visible);
    uint32_t SetMenuItemCaption(int32_t index, const char* text);
    uint32_t SetMenuItemPicture(int32_t index, DskParam* value);
    // A bar item's new size: the bar laid out, the frame recalculated and its caption refreshed.
    void RelayoutMenuBarFrame();
    // Whether a level-1 item is visible, set anew: true when that changed.
    bool RecomputeMenuBarItems();
    // The form's border style applied again, so that the frame gains or loses its menu-bar rows.
    void ReapplyBorderStyle();
    void SendMenuSelect(int32_t index, bool leaving, uint8_t usage);
    uint32_t CreateControlOnRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out);
    void SetDialogItemText(uint32_t itemId, const char* text);
    void EnableDialogItem(uint32_t itemId, bool enabled);
    // Shows the dialog modally in a modal state of the application; the button that closed it.
    uint32_t RunDialog();
    uint32_t SetDesignClientSize(DskParam* in);
    uint32_t SetBackDrop(DskParam* in);
    // Method 277: the server places the MDI client itself.
    uint32_t MoveMdiClient(DskParam* in);
    uint32_t SetFormAppFont(DskParam* in);
    // Method 210: the form's picture onto the print job's surface.
    uint32_t PrintOnSurface(DskParam* in);
    uint32_t SetBorderStyle(uint8_t style);
    void SetSizeByProperty(uint32_t property, int32_t size);
    uint32_t SetOwnerById(uint32_t id);
    uint32_t SetVisibleByProperty(bool visible);
    uint32_t SetCaptionProperty(const char* text);
    uint32_t SetFrameBox(uint32_t property, bool on);
    uint32_t SetIcon(DskParam* value);
    // The window itself shown with the show command.
    void ShowFormWindow(uint32_t command);
    // A minimised MDI child's caption bar in the first free slot along its client's bottom.
    void PlaceMinimisedMdiChild();
    // The controls made while a definition loads, in the order of their records.
    using ControlList = Array<CControl, 100>;
    uint32_t LoadControls(const FormDefinition& definition, uint8_t* record, ControlList& controls);
    void SetBinaryProperty(uint32_t property, const uint8_t* data, uint32_t length, bool present);
    void SetCaptionText(const char* text);
    // The client's own forms: the name, the dialog colour, a single border and no boxes or caption text.
    void SetPlainClientFormFields(const char* name);
    bool IsInFormChain() const;
};
