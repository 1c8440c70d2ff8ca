#pragma once
// What the dock bar and the dock container share: margins, grip and resize bar around the client area,
// the effective alignment and orientation, the size a dock needs for its children, the flow of child bars
// in rows and columns, the frame's painting, and the user's dragging of the dock (to another edge, into a
// container, off into a floating form and back).
#include <cstdint>

#include "controlbase/CControl.h"
#include "vomos/Array.h"
#include "vomos/Vector.h"
#include "window/CWindowDock.h"

class CForm;
class CSkinDockBase;

// The server's answer to one queryDock of a drag.
struct QueryList {
    CWindow* target = nullptr;
    uint32_t alignment = 0;
    uint8_t answer = 0;
};

using CDockBarList = Array<CWindow, 10>;

// Hit codes of a press on a dock or its floating form.
constexpr uint32_t DOCK_HIT_BODY = 0;
constexpr uint32_t DOCK_HIT_CAPTION = 2;
constexpr uint32_t DOCK_HIT_RIGHT_BAR = 11;
constexpr uint32_t DOCK_HIT_BOTTOM_BAR = 15;

class CDockBase : public CControl, public CWindowDock {
public:
    CDockBase();
    ~CDockBase() override;

    // The dock's own slots.
    // The client size the dock needs: a 0 extent stands for the current client extent.
    void CalcDockSize(int32_t& width, int32_t& height, bool horizontal, int32_t alignment) override;
    virtual void DockInto(CWindow* target, int32_t alignment) = 0;
    virtual void Float(bool raiseEvent);
    // Appends the child bars the dock flows, in flow order.
    virtual void CollectChildBars(CDockBarList& list, bool horizontal) = 0;

    // Window and control slots.
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    bool IsContainer() override { return true; }
    int32_t GetLayoutValue() override { return 0; }
    CWindowDock* AsDock() override { return this; }
    int32_t GetDockKind() override { return 0; }
    bool IsFloating() override { return m_userResizing; }
    int32_t GetAlignment() override;
    void SetAlignment(int32_t code) override;
    int32_t GetWidth(int32_t height) override;
    int32_t GetHeight(int32_t width) override;
    void RecalcGeometry() override;
    void AdjustClientRect(Rect& rect) override;
    void ArrangeChildren(const Rect& area) override;
    bool ErasesBackground() override;
    void PaintNonClient(CCanvas* canvas, const Rect& window) override;
    void PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region) override;
    int64_t OnNcHitTest(int32_t x, int32_t y) override;
    int64_t OnSetCursor(uint32_t hit) override;
    void OnFormLoaded() override;
    void OnChildDestroyed(CWindow* child) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    int64_t OnCaptureChanged() override;
    bool OnTrackingKey(uint32_t message, uint64_t key) override;

    // Horizontal unless the first dock up the chain with an alignment of its own lies left or right.
    bool IsHorizontal() override;
    // The dock fills a floating dock form of its own.
    bool IsFloatingContent();
    // The frame's extra width and height around the client area for the orientation.
    int32_t GetExtraWidth(bool horizontal);
    int32_t GetExtraHeight(bool horizontal);
    // The resize bar's side: the right edge (own codes 3 and 6), the bottom (1 and 5), or none.
    bool HasRightResizeBar() const { return m_resizeBarActive && (m_alignContainer == 3 || m_alignContainer == 6); }
    bool HasBottomResizeBar() const { return m_resizeBarActive && (m_alignContainer == 1 || m_alignContainer == 5); }
    // The resize bar's thickness, the skin's image or 7.
    int32_t ResizeBarThickness(bool right);
    // The grip's extent, the skin's image or 5 per line; 0 without a grip.
    int32_t GripExtent(bool horizontal);
    // Child docks re-apply their frames after the dock's orientation changed.
    void RelayoutChildDocks() override;
    CWindow* FindHomeContainer() override;
    uint8_t GetFloatingStyle() const override { return m_floatingStyle; }
    // Starts tracking a press: the point minus the dock's outer top-left corner, and the hit code.
    void BeginDrag(int32_t xOffset, int32_t yOffset, uint32_t hit) override;
    // The drag's steps with the mouse at a screen point; the release answers whether the dock moved.
    void DragTo(int32_t x, int32_t y);
    void Drop(int32_t x, int32_t y);
    // Finds where the dock would go with the mouse at the last point: the target (none: it floats) and
    // the alignment, with the outline for them.
    void FindDropTarget(Rect& outline);
    bool CanDockAt(CWindow* target, uint32_t alignment);
    void ComputeOutline(Rect& outline, CWindow* target, uint32_t alignment);
    void CalcSizingRect(Rect& outline);
    // Shares the target's fill space with its other fill windows.
    void SpreadFillRatios(CWindow* target, int32_t width, int32_t height);
    // userResize, raised later.
    void RaiseUserResize();
    // The floating form the dock fills, or none.
    CForm* GetFloatingForm();
    // The form the dock lies on.
    CForm* GetDockForm() const;

    uint16_t GetAllowDocking() const { return m_allowDocking; }
    int16_t GetBorderHeightBottom() const { return m_borderHeightBottom; }
    int16_t GetBorderHeightTop() const { return m_borderHeightTop; }
    int16_t GetBorderWidthLeft() const { return m_borderWidthLeft; }
    int16_t GetBorderWidthRight() const { return m_borderWidthRight; }
    uint16_t GetAutoSpacingX() const { return m_autoSpacingX; }
    uint16_t GetAutoSpacingY() const { return m_autoSpacingY; }
    uint8_t GetAlignChildren() const { return m_alignChildren; }
    uint8_t GetAlignContainer() const { return m_alignContainer; }
    uint8_t GetDrawGrip() const { return m_drawGrip; }
    bool GetShowResizeBar() const { return m_showResizeBar; }
    bool IsResizeBarActive() const { return m_resizeBarActive; }
    bool IsDragging() const { return m_dragging; }
    uint32_t GetHitCode() const { return m_hitCode; }
    uint32_t GetHomeContainerId() const { return m_homeContainerId; }
    void SetHomeContainerId(uint32_t id) { m_homeContainerId = id; }
    const Rect& GetOutline() const { return m_outline; }
    void SetOutline(const Rect& outline) { m_outline = outline; }
    CWindow* GetDropTarget() const { return m_dropTarget; }
    uint32_t GetDropAlignment() const { return m_dropAlignment; }
    uint32_t GetQueryCount() const { return m_queryList.count(); }

    // The own alignment code stored, and told to the server.
    void StoreAlignContainer(uint8_t code);

protected:
    // The dock skin in force, or none.
    const CSkinDockBase* GetDockSkin();
    // The dock's window and target's parts moved while a docking move runs.
    void FinishDockingMove(CForm* fromForm);
    void SetAllowDockingNumber(int32_t value) { m_allowDocking = static_cast<uint16_t>(value); }

    uint16_t m_allowDocking = 0;
    int16_t m_borderHeightBottom = 1;
    int16_t m_borderHeightTop = 1;
    int16_t m_borderWidthLeft = 1;
    int16_t m_borderWidthRight = 1;
    int32_t m_grabX = 0;
    int32_t m_grabY = 0;
    uint32_t m_hitCode = 0;
    CWindow* m_dropTarget = nullptr;
    Vector<QueryList, 1> m_queryList;
    uint16_t m_autoSpacingX = 4;
    uint16_t m_autoSpacingY = 4;
    Rect m_outline{0, 0, 0, 0};
    uint32_t m_homeContainerId = 0;
    uint8_t m_alignChildren = 0;
    uint8_t m_alignContainer = 0;
    uint8_t m_floatingStyle = 2;
    uint8_t m_dropAlignment = 0;
    uint8_t m_drawGrip = 0;
    bool m_dragging = false;
    bool m_resizeBarActive = false;
    bool m_userResizing = false;
    bool m_showResizeBar = true;
    // Set between a press and its release (or the drag's end).
    bool m_tracking = false;
    // Set while the release that ends a drag is handled, so that the capture's loss does not cancel it.
    bool m_releasing = false;
    // The last mouse point of the drag, on the screen.
    int32_t m_mouseX = 0;
    int32_t m_mouseY = 0;

private:
    // Property setters with their follow-ups.
    void SetAlignChildrenNumber(int32_t value);
    void SetAlignContainerNumber(int32_t value);
    void SetSpacingX(int32_t value);
    void SetSpacingY(int32_t value);
    void SetMarginBottom(int32_t value);
    void SetMarginTop(int32_t value);
    void SetMarginLeft(int32_t value);
    void SetMarginRight(int32_t value);
    void SetDrawGripNumber(int32_t value);
    void SetFloatingStyleNumber(int32_t value);
    void SetShowResizeBarNumber(int32_t value);
    void SetCaptionText(const char* text);
    bool SetMargin(int16_t& field, int32_t value);
    uint32_t FloatByMethod(DskParam* in);
    void ShowOutline(const Rect& outline, bool targetPresent);
    void EndResizeBarDrag();
    void CancelDrag();
};
