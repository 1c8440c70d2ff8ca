#pragma once
// The common window object behind every form, control and special window: the tree links, the
// geometry, the Java peer, texts, colours and flags, and the virtual operations through which the rest
// of the client treats every window alike. The base answers of each slot are given here; the larger
// operations live in the files named after their family.
#include <cstdint>

#include "applic/WindowBase.h"
#include "drawkit/JavaPoint.h"
#include "general/Rect.h"
#include "general/ResultCodes.h"
#include "vomos/Array.h"

class CCanvas;
class CGraphicsContext;
class CInUsePic;
class CWindowCombo;
class CWindowDock;
class CWindowEdit;
class CWindowRichText;
class CWindowScrollBar;
class CWindowTable;
struct DskParam;
namespace Java {
class Shape;
} // namespace Java

class CWindow;
using CWindowArray = Array<CWindow, 5>;

// Redraw flags.
constexpr uint32_t RDW_INVALIDATE = 0x1;
constexpr uint32_t RDW_ERASE = 0x4;
constexpr uint32_t RDW_ALLCHILDREN = 0x80;
constexpr uint32_t RDW_UPDATENOW = 0x100;
constexpr uint32_t RDW_FRAME = 0x400;
// SetWindowPos flags.
constexpr uint32_t SWP_NOSIZE = 0x1;
constexpr uint32_t SWP_NOMOVE = 0x2;
constexpr uint32_t SWP_NOZORDER = 0x4;
constexpr uint32_t SWP_NOACTIVATE = 0x10;
constexpr uint32_t SWP_FRAMECHANGED = 0x20;
// Style bits.
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_TABSTOP = 0x00010000;

constexpr uint32_t COLOR_PARENT = 0x80000000;
constexpr uint32_t COLOR_WINDOW_DEFAULT = 0x80000005;
constexpr uint32_t COLOR_WINDOW_TEXT_DEFAULT = 0x80000008;

class CWindow : public CWindowBase {
public:
    CWindow();
    ~CWindow() override;

    // Slots in order; the base behaviour follows each.
    bool FilterRequest(uint32_t command, uint32_t option) override;            // 2
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out) override;  // 3
    uint32_t GetType() const override = 0;                                     // 4
    virtual void Realign();                                                    // 5
    virtual int32_t GetLayoutValue() { return 0; }                             // 6
    virtual bool AlwaysReportsGeometry() { return false; }                     // 7
    virtual uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out);  // 8
    virtual uint32_t OnChildEvent(CWindow* child, uint32_t event, DskParam* parameters, DskParam* result)  // 9
    {
        (void)child, (void)event, (void)parameters, (void)result;
        return 0;
    }
    // 10 is CWindowBase::FireEvent.
    virtual void OnChildActivate(CWindow* window);                             // 11
    virtual bool CanLoseFocus(CWindow* newFocus)                               // 12
    {
        (void)newFocus;
        return true;
    }
    virtual bool CanHaveFocus() { return false; }                              // 13
    virtual bool IsChildWindow() { return true; }                              // 14
    virtual bool IsWidthAligned() { return false; }                            // 15
    virtual bool IsHeightAligned() { return false; }                           // 16
    virtual bool AcceptsMnemonicKeys() { return false; }                       // 17
    virtual bool PreTranslateKey() { return false; }                           // 20
    virtual bool NeedsPaintClip() { return false; }                            // 24
    virtual bool IsNativeControl() { return false; }                           // 25
    virtual int64_t DefaultProc(uint32_t message, uint64_t wParam, int64_t lParam)  // 26
    {
        (void)message, (void)wParam, (void)lParam;
        return 0;
    }
    virtual void SetEnabled(bool enabled);                                     // 27
    virtual uint32_t GetDefaultBackColor() { return COLOR_WINDOW_DEFAULT; }    // 28
    virtual uint32_t GetDefaultForeColor() { return COLOR_WINDOW_TEXT_DEFAULT; }  // 29
    virtual void RefreshContents() {}                                          // 30
    void Destroy() override;                                                   // 31
    // Lays out the children left over by the aligner in the free area.
    virtual void ArrangeChildren(const Rect& area) { (void)area; }             // 32
    virtual void PaintNonClient(CCanvas* canvas, const Rect& window);          // 33
    // Whether an own scroll bar ended its tracking.
    virtual bool CancelTracking();                                             // 34
    virtual void EraseBackground(CCanvas* canvas, const Rect& window, const Rect& clip, bool flag)  // 35
    {
        (void)canvas, (void)window, (void)clip, (void)flag;
    }
    virtual uint32_t GetBackColor();                                           // 37
    virtual const char* GetBubbleHelp() { return m_pBubbleHelp; }              // 38
    // 40 is CWindowBase::GetPeerKind.
    virtual CWindow* GetForm() { return nullptr; }                             // 41
    CWindowBase* GetFormWindow() override { return GetForm(); }
    // A control is held while its form is.
    bool IsHeldByForm() override
    {
        CWindow* form = GetForm();
        return form && form != this && form->IsHeldByForm();
    }
    // The outer height for the given width (the base ignores it).
    virtual int32_t GetHeight(int32_t width)                                   // 42
    {
        (void)width;
        return m_height;
    }
    virtual uint32_t GetCurrentBackColor() { return GetBackColor(); }          // 43
    virtual void* GetCurrentFont() { return nullptr; }                         // 44
    virtual int32_t GetDefaultExtent() { return 30; }                          // 45
    // The outer width for the given height (the base ignores it).
    virtual int32_t GetWidth(int32_t height)                                   // 46
    {
        (void)height;
        return m_width;
    }
    virtual CWindow* GetParent() const { return static_cast<CWindow*>(m_pParent); }  // 47
    virtual int32_t GetAlignment();                                            // 48
    virtual uint32_t GetProperty(uint32_t property, DskParam* value);          // 49
    virtual void* GetHorzScrollTarget();                                       // 50
    virtual int32_t GetScrollOffset(int32_t bar);                              // 51
    virtual int32_t GetScrollPos(int32_t bar);                                 // 52
    virtual void GetScrollBarRect(int32_t bar, Rect& rect);                    // 53
    virtual void* GetVertScrollTarget();                                       // 54
    virtual void* GetDrawHandle() { return m_pDrawHandle ? m_pDrawHandle : static_cast<void*>(m_pPeer); }  // 55
    virtual void* GetPaintObject() { return nullptr; }                         // 56
    // The text's length; text receives a heap copy (the caller frees it) or null.
    virtual int32_t GetText(char*& text);                                      // 57
    virtual bool IsOverlayWindow() { return false; }                           // 58
    virtual bool HasAutoHeight() { return false; }                             // 59
    virtual bool HasAutoWidth() { return false; }                              // 60
    virtual bool PaintsThroughParent() { return false; }                       // 61
    virtual bool IsContainer() { return false; }                               // 62
    virtual bool ErasesBackground() { return true; }                           // 63
    virtual bool HasPaintObject() { return GetPaintObject() != nullptr; }      // 64
    virtual bool IsStretched() { return false; }                               // 65
    virtual bool IsVisible() { return m_visible; }                             // 66
    virtual bool UsesBaseFrame() { return false; }                             // 67
    virtual bool WantsTabKey(uint32_t key);                                    // 69
    virtual void OnChildAdded(CWindow* child) { (void)child; }                 // 70
    virtual int64_t OnCaptureChanged()                                         // 71
    {
        CancelTracking();
        return 0;
    }
    virtual void OnContextMenu(CWindow* window, int64_t point);                // 75
    virtual int32_t AcceptsKey(uint32_t key)                                   // 76
    {
        (void)key;
        return 0;
    }
    virtual void OnDestroy();                                                  // 78
    virtual void OnKeyDown(uint64_t* key);                                     // 82
    virtual void AdjustClientRect(Rect& rect);                                 // 87
    virtual bool IsPopupWindow() { return false; }                             // 91
    virtual void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)  // 92
    {
        (void)canvas, (void)window, (void)clip, (void)mode;
    }
    virtual bool ApplyPendingUpdate() { return false; }                        // 95
    virtual void OnChildDestroyed(CWindow* child) { (void)child; }             // 97
    // A folder makes one of its sheets current (asking the server first with ask): true when it is.
    virtual bool SelectSheet(CWindow* sheet, bool ask) { (void)sheet; (void)ask; return true; }
    virtual int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t flag)  // 98
    {
        (void)bar, (void)code, (void)position, (void)flag;
        return DefaultProc(bar == 0 ? 276 : 277, 0, 0);
    }
    virtual int64_t OnSetCursor(uint32_t hit);                                 // 99
    void OnTimer(uint32_t timerId) override;                                   // 104
    virtual void RecalcGeometry() {}                                           // 107
    virtual void Layout() { RecalcGeometry(); }                                // 108
    virtual bool OwnsEditor(void* record)                                      // 109
    {
        (void)record;
        return false;
    }
    virtual void RepositionRelative(uint32_t reason) { (void)reason; }         // 112
    virtual void ResizeRelative() {}                                           // 113
    virtual bool HasRelativePosition() { return false; }                       // 114
    int32_t GetClientScroll(int32_t axis) const override;                      // 116
    virtual int32_t ScrollsChildren() { return 1; }                            // 117
    virtual void SetAlignment(int32_t code) { (void)code; }                    // 119
    virtual bool ApplySkin(bool flag)                                          // 120
    {
        (void)flag;
        return false;
    }
    virtual void TrackDragOver(const Java::Point& point) { (void)point; }      // 121
    virtual void SetFocus(uint32_t how);                                       // 122
    virtual void OnTabFocus(int32_t direction) { (void)direction; }            // 123
    virtual uint32_t SetProperty(uint32_t property, DskParam* value);          // 124
    virtual void GetWindowStyle(uint32_t bits) { (void)bits; }                 // 125
    virtual void OnStyleChanged(void* value) { (void)value; }                  // 126
    virtual void SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags,
                              uint32_t reason);                                // 127
    virtual void SetText(const char* text);                                    // 128
    virtual void SetVisible(bool visible);                                     // 129
    virtual bool StoresCaption(const char* text)                               // 130
    {
        (void)text;
        return false;
    }
    virtual bool IsControlWindow() { return false; }                           // 131
    // Whether a form frame's Java window goes without native decoration (the form decides).
    virtual bool IsUndecoratedFrame() { return true; }
    // Set while a form reads its definition: its windows tell the server nothing meanwhile.
    virtual bool HasLoadingMark() { return false; }
    // The hooks of one kind of control, offered by the windows of that kind; none in the base.
    virtual CWindowTable* AsTable() { return nullptr; }
    virtual CWindowDock* AsDock() { return nullptr; }
    virtual CWindowEdit* AsEdit() { return nullptr; }
    virtual CWindowCombo* AsCombo() { return nullptr; }
    virtual CWindowRichText* AsRichText() { return nullptr; }

    // The message dispatch and the translation of Java events.
    int64_t WindowProc(uint32_t message, uint64_t wParam, int64_t lParam) final;
    int HandleGuiEvent(GuiEventRecord& record) override;
    void DispatchMouseEvent(uint32_t message, GuiEventRecord& record);
    // The focus arriving from the previous focus window, and leaving for the next one (either may be none).
    void TakeFocus(CWindow* previous);
    void LoseFocus(CWindow* next);
    // Asks the peer for the keyboard focus; a refusal is retried by window timer timerId after 100 ms.
    void RequestPeerFocus(uint32_t timerId);
    // While the application drags a window: true when the drag took the mouse message (point in client
    // coordinates).
    bool HandleDragMouse(uint32_t message, int32_t x, int32_t y);

    // Tree.
    CWindow* GetTopChild() const { return m_pTopChild; }
    CWindow* GetBottomChild() const { return m_pBottomChild; }
    CWindow* GetNextLower() const { return m_pNextLower; }
    CWindow* GetNextHigher() const { return m_pNextHigher; }
    CWindow* GetFirstCreated() const { return m_pFirstCreated; }
    CWindow* GetNextCreated() const { return m_pNextCreated; }
    // Refuses (with an assertion) a parent that is the window or one of its descendants.
    void SetParent(CWindow* parent, bool atTop);
    void Unlink();
    // Links a child at the top or bottom of the z-order without touching the creation list.
    void LinkChildZOrder(CWindow* child, bool atTop);
    // Whether ancestor is this window or one of its ancestors.
    bool IsSelfOrDescendantOf(const CWindow* ancestor) const;
    bool IsSelfOrDescendantWithoutObject(const CWindow* ancestor) const;
    CWindow* GetOutermost();
    bool AreChildrenChildWindows();
    void MoveAfter(CWindow* sibling);
    // Position 0 front, 1 back; with onlyWhenCovered nothing unless a sibling on that side overlaps it.
    void SetZOrder(int32_t position, bool onlyWhenCovered);
    // Processes the application's Java events and waits for thread messages until the time is up.
    void PumpMessages(int32_t milliseconds);

    // Coordinates and rectangles.
    void ClientToScreen(Java::Point& point) const;
    void ScreenToClient(Java::Point& point) const;
    void GetAbsoluteRect(Rect& rect) const;
    void GetRectInParent(Rect& rect);
    Rect GetClientRect() const { return Rect{0, 0, GetClientWidth(), GetClientHeight()}; }
    bool ContainsPoint(int32_t x, int32_t y) const;
    void StoreReportedGeometry();
    bool HasFrame() const { return m_width != m_clientWidth || m_height != m_clientHeight; }

    // Hit testing.
    CWindow* ChildFromPoint(Java::Point point, bool& nonClient);
    // The window that should receive a message sent to this one, with the message, its wParam and its
    // packed point changed for it; none when nobody should.
    CWindow* RouteMessage(uint32_t& message, uint64_t& wParam, int64_t& point);
    CWindow* FindChildAtPoint(Java::Point point, const Rect* clip, const Java::Point* origin);

    // Predicates.
    bool IsShowing();
    bool IsOnVisibleSheets();
    bool IsSheetOfFolder();
    bool IsEnabledUpTree() const;
    bool IsEnabledUpToForm();
    bool CanFocusInTree();
    // Whether the window may take the focus as far as enabling goes: every window up to its form enabled,
    // each sheet on the way its folder's top sheet (made so when select is set).
    bool IsEnabledWithSheets(bool select);
    bool IsFormMinimized();
    // The window's form has its suspend option set, or is being unloaded.
    bool IsFormSuspended();
    bool IsFormUnloading();
    bool IsFormMaximized();
    CWindow* FindServerWindow();
    bool IsClientUncovered();

    // Layout queries.
    uint32_t CollectAlignedChildren(CWindow** windows);
    void AlignChildren();
    void GetFreeClientRect(Rect& rect);
    void RealignContainer();
    void FrameChanged();

    // Showing, enabling and texts.
    void ShowWindow(uint32_t command);
    void PropagateEnabled(bool enabled);
    void SetTabStop(bool on);
    void SetPeerWindow(Java::PGWindow* peer);
    // The peer's enabled state and colours (a system colour resolved); nothing without a peer.
    void SetPeerEnabled(bool enabled);
    void SetPeerForeColor(uint32_t color);
    void SetPeerBackColor(uint32_t color);

    // Peer placement.
    void PlacePeers(int32_t left, int32_t top, int32_t width, int32_t height, uint32_t flags);
    void PlaceDrawSurfaces();
    void* GetDrawTargetRect(Rect& rect);
    CWindow* MapToDrawTarget(int32_t& x, int32_t& y);

    // Invalidation.
    void Invalidate(const Rect* clientRect = nullptr);
    void RedrawNow();
    void InvalidateFrame();
    CWindow* FindPaintTarget(Rect& rect, bool inClient);
    CWindow* ClipToVisibleAncestors(Rect& rect, bool inClient);
    static void InvalidateRect(CWindow* window, uint32_t flags, const Rect& rect);

    // Own scroll bars.
    void SetScrollInfo(int32_t bar, const uint32_t* info, bool redraw);
    bool GetScrollInfo(int32_t bar, uint32_t* info);
    void SetScrollPos(int32_t bar, int32_t position);
    bool HasHorzScrollBar() const;
    bool HasVertScrollBar() const;
    CWindowScrollBar* GetScrollBar(int32_t bar) const { return bar == 0 ? m_pHorzScroll : m_pVertScroll; }
    void ScrollBy(int32_t dx, int32_t dy);
    // The server's setScrollRange: bar 1 the horizontal bar, any other the vertical one; answers 0.
    uint32_t SetScrollRange(int32_t bar, int32_t minimum, int32_t maximum, int32_t smallChange, int32_t largeChange);
    // From this container up, scrolls the ancestors that scroll their children so that the window shows.
    void ScrollIntoView(CWindow* window);

    // Painting.
    void PaintNow(CCanvas* canvas, const Rect& rect);
    void PaintTree(CCanvas* canvas, Java::Shape* clip, const Rect& clipRect, const Rect& window, bool nonClient,
                   bool children, int32_t mode, CWindowArray* collected);
    void PaintChild(const Java::Point& origin, CCanvas* canvas, Java::Shape* clip, const Rect& update,
                    CWindowArray* collected, int32_t mode, Java::Shape*& replayClip);
    // Whether a shown form above this window's MDI child form holds the whole rectangle (outermost coordinates).
    bool HiddenByFormsAbove(const Rect& rect);
    void ApplyPendingUpdates();
    bool HasRecordedDrawing();
    bool CanReplayNow(CWindowArray* collected, bool nonClient);
    CWindow* FindCoveringChild(const Rect& rect, const Java::Point* origin);
    CWindow* GetVisibleRect(Rect& rect);
    CWindow* GetVisibleClientRect(Rect& rect);
    bool GetDrawableRect(Rect& rect, bool client);
    void ExcludeOverlappingWindows(Java::Shape*& region, const Rect& rect);
    void ExcludeChildren(Java::Shape*& region, const Rect& client, const Rect& clip, bool flag);
    CWindow* FindOverlapTarget(Rect& rect, bool client);
    void PaintBackground(CCanvas* canvas, const Rect& rect);
    // Draws the picture into the rectangle: centred (mode 2), fitted keeping its proportions (mode 3), or
    // stretched over it; a recorded surface is copied as it is.
    void PaintBackgroundPicture(CCanvas* canvas, CInUsePic* picture, uint32_t mode, const Rect& rect,
                                uint32_t transparentColor);
    void PreparePaint(CCanvas* canvas, const Java::Point* origin, Java::Shape* clip);

    // Server requests: the drawing methods and draw properties, run on the graphics context made on
    // first use.
    uint32_t RunDrawingMethod(uint32_t method, DskParam* in, DskParam* out);
    // A snapshot of the window as a picture (count 1), or none.
    CInUsePic* CaptureWindowImage(bool withFrame, bool withChildren);
    // The window painted into picture bytes on the heap "vex" (the caller frees them), or null.
    uint8_t* PaintToPicture(bool withFrame, bool withChildren, uint32_t bitsPerPixel, uint32_t& length,
                            uint32_t transparentColor);

    // Notices and events to the server.
    // Refreshes the stored geometry from the peer (without one only when asked) and copies it out.
    void ReadGeometry(int16_t* geometry, bool withoutPeer);
    void SendGeometryChange(bool force);
    uint32_t FireKeyEvent(uint32_t event, uint64_t* key);
    int64_t OnSysKeyUp(uint64_t key);
    void FireDragOver(CWindow* dragged, const Java::Point& point, int32_t state);
    void FireDragDrop(CWindow* dragged, const Java::Point& point);
    // Raises the event later, outside the handler that asks for it; from any thread.
    void PostDeferredEvent(uint32_t event);
    uint32_t FireIntegerEvent(uint32_t event, int32_t value);
    void NotifyPropertyChange(uint32_t property, DskParam* value);
    void NotifyPropertyChangeInteger(uint32_t property, int32_t value);
    void NotifyPropertyChangeBoolean(uint32_t property, int32_t value);
    void NotifyPropertyChangeString(uint32_t property, const char* text);
    void NotifyPropertyChangeReal(uint32_t property, double value);
    void NotifyPropertyChangeObject(uint32_t property, const CWindow* window);
    // Always property 36 "hwnd", whatever is passed.
    void NotifyHwndChange(uint32_t property, uint64_t handle);

    // Scroll handling of the own bars.
    void UpdateScrollBars();
    void RecalcScrollBars();
    void HandleScroll(int32_t bar, int32_t code, int32_t position, int32_t lines);
    bool MouseToScrollBars(uint32_t message, int32_t x, int32_t y);

    // Creation and geometry.
    uint32_t Create(uint32_t exStyle, const char* caption, uint32_t style, int32_t left, int32_t top, int32_t width,
                    int32_t height, CWindow* parent);
    const char* GetWindowClassName();

    // Record access.
    bool IsEnabledProperty() const { return m_enabled; }
    bool IsEffectivelyEnabled() const { return m_effectivelyEnabled; }
    void SetBackColor(uint32_t color) { m_backColor = color; }
    uint32_t GetBackColorField() const { return m_backColor; }
    bool IsVisibleProperty() const { return m_visible; }
    void SetTransparent(bool on) { m_transparent = on; }
    void SetUpdateLock(bool on) { m_updateLock = on; }
    bool GetUpdateLock() const { return m_updateLock; }
    void SetClipControls(bool on) { m_clipControls = on; }
    bool IsOwnedPart() const { return m_ownedPart; }
    void SetOwnedPart(bool on) { m_ownedPart = on; }
    bool IsCellControl() const { return m_cellControl; }
    bool HasTabStop() const { return m_tabStop; }
    bool HasBackBrushPicture() const { return m_pBackBrushPic != nullptr; }
    bool HasFocusFlag() const { return m_hasFocus; }
    bool IsPressed() const { return m_buttonPressed; }
    bool IsClickArmed() const { return m_clickArmed; }
    void SetScrollBarSetting(uint8_t setting) { m_scrollBarSetting = setting; }
    bool AreEventsDisabled() const { return m_eventsDisabled; }
    uint8_t GetMousePointerProperty() const { return m_mousePointer; }
    const uint32_t* GetRegisteredKeys(uint16_t& count) const
    {
        count = m_registeredKeyCount;
        return m_pRegisteredKeys;
    }
    const char* GetCaption() const { return m_pCaption; }
    const Rect& GetPlacedRect() const { return m_placedRect; }
    const int16_t* GetReportedGeometry() const { return m_reported; }
    bool IsEventEnabled(uint32_t event) const { return event < 64 && (m_eventMask >> event) & 1; }
    void SetEventMask(uint64_t mask) { m_eventMask = mask; }
    bool HasSwingPeer() const;
    void SetPaintState(CCanvas* canvas, Java::Shape* clip, const Java::Point* origin);
    CCanvas* GetPaintCanvas() const { return m_pPaintCanvas; }
    Java::Shape* GetPaintClip() const { return m_pPaintClip; }
    Java::Point GetPaintOrigin() const { return Java::Point{m_paintOriginX, m_paintOriginY}; }
    // Set while the window is painted within its parent's pass into a picture.
    bool IsPaintingInParent() const { return m_painting; }
    bool GetClipControls() const { return m_clipControls; }
    CGraphicsContext* GetGraphicsContext() const { return m_pGraphicsContext; }
    void DestroyGraphicsContext();
    // The window's graphics context has auto-redraw on: a paint replays its recorded drawing.
    bool RedrawsItself() const;
    // The window method drawDeskTopRectangle: a list of the line style, left, top, right and bottom in the
    // window's client coordinates, the colour and the line width, drawn by the process's desktop overlay.
    uint32_t DrawDeskTopRectangle(DskParam* in);
    void SetDrawHandle(void* handle) { m_pDrawHandle = handle; }
    // The clipping canvas made for the window itself, without falling back on the peer.
    void* GetOwnDrawHandle() const { return m_pDrawHandle; }
    uint8_t GetBorderStyle() const { return m_borderStyle; }
    // The outermost form of the window's form, through the forms' host forms; none without a form.
    CWindow* GetTopForm();
    // The cursor last set on the window's peer: a cursor id or a cursor picture's address.
    int64_t GetCursorKey() const { return m_currentCursor; }
    void SetCursorKey(int64_t key) { m_currentCursor = key; }
    // A child's share of a vertical or a horizontal split.
    double GetHeightRatio() const { return m_heightRatio; }
    double GetWidthRatio() const { return m_widthRatio; }
    virtual void SetHeightRatio(double ratio) { m_heightRatio = ratio; }
    virtual void SetWidthRatio(double ratio) { m_widthRatio = ratio; }
    // The border two adjacent aligned frames share, which the aligner overlaps.
    virtual int32_t GetSharedBorderWidth(CWindow* other)
    {
        (void)other;
        return 0;
    }
    void SetSizingByProperty(bool on) { m_sizingByProperty = on; }
    bool IsSizingByProperty() const { return m_sizingByProperty; }
    void SetGeometry(int32_t left, int32_t top, int32_t width, int32_t height);
    void SetClientArea(int32_t x, int32_t y, int32_t width, int32_t height);

protected:
    // Handlers that only the window's own dispatch calls.
    virtual void OnGotFocus() {}                                               // 21
    virtual void OnLoseFocusTo(CWindow* newFocus) { (void)newFocus; }          // 23
    virtual void OnChar(uint64_t* key);                                        // 72
    virtual bool OnCommand(uint64_t wParam, int64_t lParam);                   // 73
    virtual bool OnUserMessage(uint32_t code, void* handle, uint32_t high)     // 74
    {
        (void)code, (void)handle, (void)high;
        return false;
    }
    virtual bool OnEraseBackground(CCanvas* canvas)                            // 79
    {
        (void)canvas;
        return DefaultProc(20, 0, 0) != 0;
    }
    virtual int64_t OnGetFont() { return 0; }                                  // 80
    virtual bool OnTrackingKey(uint32_t message, uint64_t key)                 // 81
    {
        (void)message, (void)key;
        return false;
    }
    virtual void OnKeyUp(uint64_t* key);                                       // 83
    virtual int64_t OnKillFocus(CWindow* next)                                 // 84
    {
        (void)next;
        return 0;
    }
    virtual void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y);  // 85
    virtual bool OnMouseWheel(int32_t code, int32_t lines);                    // 86
    virtual int64_t OnNcHitTest(int32_t x, int32_t y);                         // 88
    virtual void OnNcMouse(uint32_t message, uint32_t hit, int32_t x, int32_t y);  // 89
    virtual void OnNcPaint(CCanvas* canvas) { (void)canvas; }                  // 90
    virtual void OnPaint(CCanvas* canvas) { (void)canvas; }                    // 93
    virtual void OnParentNotify(uint32_t code, int64_t lParam) { (void)code, (void)lParam; }  // 94
    virtual int64_t OnSetFocus(CWindow* previous)                              // 100
    {
        (void)previous;
        return 0;
    }
    virtual int64_t OnSetText(const char* text);                               // 101
    virtual void OnSize(uint32_t kind, int32_t width, int32_t height) { (void)kind, (void)width, (void)height; }  // 102
    virtual void OnSysKeyDown(uint64_t* key, int64_t lParam);                  // 103
    virtual void OnSizeChanged(int32_t kind);                                  // 105
    virtual int64_t OnWindowPosChanging(uint64_t wParam, int64_t lParam) { return DefaultProc(70, wParam, lParam); }  // 106

    uint32_t m_backColor = COLOR_WINDOW_DEFAULT;
    CWindow* m_pFirstCreated = nullptr;
    char* m_pBubbleHelp = nullptr;
    CInUsePic* m_pBackBrushPic = nullptr;
    uint64_t m_eventMask = ~uint64_t{0};
    CGraphicsContext* m_pGraphicsContext = nullptr;
    CWindowScrollBar* m_pHorzScroll = nullptr;
    CWindowScrollBar* m_pVertScroll = nullptr;
    Rect m_placedRect{0, 0, 0, 0};
    double m_heightRatio = 0.0;
    double m_widthRatio = 0.0;
    uint8_t m_backBrushStyle = 0;
    uint8_t m_borderStyle = 0;
    uint8_t m_mousePointer = 0;
    uint8_t m_scrollBarSetting = 0;
    bool m_effectivelyEnabled = true;
    bool m_automaticCellControl = false;
    bool m_clickArmed = false;
    bool m_clipControls = false;
    bool m_hasFocus = false;
    // Whether the window had the focus mark before the focus came to it or left it this time.
    bool m_hadFocusBefore = false;
    bool m_ignoreSkin = false;
    bool m_cellControl = false;
    bool m_buttonPressed = false;
    bool m_enabled = true;
    bool m_visible = false;
    bool m_eventsDisabled = false;
    bool m_sizingByProperty = false;

private:
    // True when a left press here became the double click of the table this window edits a cell of.
    bool CheckTableDoubleClick(uint64_t wParam, int64_t lParam);
    // Whether another window of this application holds the capture and wants the key.
    bool TrackingTakesKey(uint32_t message, uint64_t key);
    uint8_t* PaintOffScreen(bool withFrame, bool withChildren, bool eraseWhite, uint32_t& length);
    // Moves the aligned children by the change of the horizontal position, for a created window.
    void CounterMoveHorizontal(int32_t delta);
    uint32_t ResynchGeometry(DskParam* in, DskParam* out);
    uint32_t SetScrollPosition(int32_t bar, int32_t position);
    int64_t DispatchMessage(uint32_t message, uint64_t wParam, int64_t lParam);
    int64_t OnGetText(uint64_t size, char* buffer);
    int64_t OnKeyDownMessage(uint64_t wParam, int64_t lParam);
    int64_t OnSysKeyDownMessage(uint64_t wParam, int64_t lParam);
    int64_t OnSysCommandMessage(uint64_t wParam, int64_t lParam);
    int64_t OnButtonDown(uint32_t message, uint64_t wParam, int64_t lParam);
    int64_t OnButtonUp(uint32_t message, uint64_t wParam, int64_t lParam);
    int64_t OnWheelMessage(uint64_t wParam, int64_t lParam);
    int64_t OnSetCursorMessage(uint64_t wParam, int64_t lParam);
    int64_t OnMouseActivate(int64_t lParam);
    int64_t OnActivateApp(uint64_t wParam, int64_t lParam);
    void OnSystemChange(uint32_t message, const char* section);
    int64_t OnDeferredEvent(uint32_t event);
    int64_t OnUserEvent(uint64_t parameter, const char* name);
    int64_t OnTrayNotify(uint64_t wParam, int64_t lParam);
    int HandleKeyEvent(GuiEventRecord& record);
    int HandleWheelEvent(GuiEventRecord& record);
    void OnFormActivated();
    void LinkIntoCreationList();
    void UnlinkFromCreationList();

    CWindow* m_pNextCreated = nullptr;
    CWindow* m_pCreationParent = nullptr;  // whose creation list holds it
    CWindow* m_pTopChild = nullptr;
    CWindow* m_pBottomChild = nullptr;
    CWindow* m_pNextLower = nullptr;
    CWindow* m_pNextHigher = nullptr;
    int16_t m_reported[8] = {};
    CInUsePic* m_pMouseCursorPic = nullptr;
    CCanvas* m_pPaintCanvas = nullptr;
    Java::Shape* m_pPaintClip = nullptr;
    int32_t m_paintOriginX = 0;
    int32_t m_paintOriginY = 0;
    uint32_t* m_pRegisteredKeys = nullptr;
    char* m_pCaption = nullptr;
    char* m_pDefinitionText = nullptr;
    void* m_pDrawHandle = nullptr;
    int64_t m_currentCursor = 0;
    uint16_t m_registeredKeyCount = 0;
    bool m_updateLock = false;
    bool m_ownedPart = false;
    bool m_paintEventAnswered = false;
    bool m_painting = false;
    bool m_aligning = false;
    bool m_tabStop = false;
};

// A snapshot of the calling thread's application's control of the object id as a new picture (count 1):
// 0 with none for an id that is no control, 14001 when it cannot be painted.
VRESULT CaptureControlImage(uint32_t objectId, bool withFrame, bool withChildren, void** picture);
