#pragma once
// The frame a form draws itself (with a frame skin, or as an MDI child): its measures, the style and
// Java decoration it asks for, which of its parts lies under the mouse, the drag that moves or sizes the
// form by it, and the place of the menu bar inside it.
#include <cstdint>

#include "general/Rect.h"

class CForm;
struct GuiEventRecord;

// What the hit test, the drag and the painting need of the frame: with a frame skin its caption and
// border, without one the plain frame of the border style.
struct FrameMetrics {
    bool ownFrame = false;      // the form draws its frame itself
    bool plain = true;          // the plain look: system colours and glyphs
    int32_t borderOffset = 0;   // the caption bar's top
    int32_t captionHeight = 0;  // 0 without a caption bar
    int32_t topLeftWidth = 0;   // the picture widths of a skin; 0 for the plain frame
    int32_t closeWidth = 0;
    int32_t restoreWidth = 0;
    int32_t minimizeWidth = 0;
    bool hasRestorePicture = false;
    bool hasDisabledRestore = false;
};

class CFormFrame {
public:
    explicit CFormFrame(CForm& form) : m_form(form) {}
    CFormFrame(const CFormFrame&) = delete;
    CFormFrame& operator=(const CFormFrame&) = delete;

    // Measures.
    FrameMetrics GetMetrics() const;
    // The caption height a cascade steps by: the frame skin's caption and border offset, else the system's.
    int32_t GetCascadeStep() const;

    // What the frame consists of, its style and decoration.
    // Whether the frame shows a caption bar (a border style 0 or 1 may change with it), and a menu bar.
    bool NeedsCaption();
    bool HasMenuBar() const;
    // The form whose menu items and skin make this form's menu bar.
    CForm* GetMenuForm() const;
    // The style with the caption bits this frame asks for added or removed.
    uint32_t GetWindowStyle(uint32_t style) const;
    // A top-level form's Java frame decorated or not as its frame asks; true when the peer changed.
    bool UpdateMode();
    // A top-level form's Java frame has no native decoration (the window code makes form peers so).
    bool IsUndecorated() const { return m_undecorated; }
    // Re-applies the frame after a change of skin, border style, caption, control box or boxes; true
    // when the frame skin changed.
    bool ApplyStyle(bool flag);
    // The frame icon (the form's, else the application's) onto a top-level form's peer.
    void ApplyIcon();

    // The hit code of a screen point: caption, edges, caption buttons, menu bar, or 0.
    int32_t HitTest(int32_t screenX, int32_t screenY) const;
    // The window layer's code for a hit code; 0 leaves the point to the window.
    static int64_t NonClientCode(int32_t hit);
    // The sizing cursor over an edge (the edge a drag holds replaces the hit), or 0 for the window's own.
    int32_t GetSizingCursor(uint32_t& hit) const;
    uint32_t GetButtonState() const { return m_buttonState; }

    // The drag: a press on the caption or an edge starts it, each mouse-drag event of the frame is a
    // step (1 when it goes on as a mouse move, 2 when the drag took it), and the release ends it.
    // The part of the frame the left button went down on (0: none), and where.
    void Press(uint32_t part, int32_t x, int32_t y);
    uint32_t GetPressedPart() const { return m_dragHitCode; }
    void ClearPress() { m_dragHitCode = 0; }
    // The caption buttons' pressed or hot state; true when it changed.
    bool SetButtonState(uint32_t state);
    int DragStep(GuiEventRecord* record, int32_t screenX, int32_t screenY);
    // True when the release ended a drag (the move or resize is told); the button is up either way.
    bool EndDrag();
    bool IsDragging() const { return m_dragHitCode != 0; }
    // The event the drag will send when it ends (move 11, resize 28), 0 without one.
    uint32_t GetDragEvent() const { return m_dragEvent; }
    // An MDI child resized while its frame is dragged sends its resize when that drag ends.
    void DeferResize();

    // The menu bar, in window coordinates; empty (top = bottom) without one.
    const Rect& GetMenuBarRect() const { return m_menuBarRect; }
    void SetMenuBarRect(const Rect& rect) { m_menuBarRect = rect; }
    // Lays the menu bar out across the top of the client rectangle, which gives up the bar's rows.
    void PlaceMenuBar(Rect& client, int32_t left, int32_t right, int32_t rowHeight, bool skinned);

private:
    // The height of the menu bar's rows of top-level items between left and right.
    int32_t LayoutMenuBarRows(int32_t left, int32_t right, int32_t rowHeight, bool skinned) const;

    CForm& m_form;
    bool m_undecorated = true;
    // The hit code under the mouse when the left button went down on the frame (0: none), and the screen
    // point of the last drag step.
    uint8_t m_dragHitCode = 0;
    int32_t m_dragOrigin[2] = {0, 0};
    uint32_t m_dragEvent = 0;
    uint32_t m_buttonState = 0;
    // The outline an MDI child's drag shows, in screen coordinates, while one is shown.
    Rect m_dragOutline{0, 0, 0, 0};
    bool m_dragOutlineShown = false;
    Rect m_menuBarRect{0, 0, 0, 0};
};
