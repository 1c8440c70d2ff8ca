#pragma once
// What a control asks to have drawn, in the control's own terms: a check mark, a button face, a list item,
// a focus mark, an arrow, an item's text, a header cell. A control gets one painter for a paint (plain,
// skinned or print, see ControlPainterChoice.h) and never picks a skin picture or a glyph itself.
#include <cstdint>

#include "drawkit/JavaPoint.h"
#include "general/Rect.h"

class CCanvas;
class CFont;

// A check box's or an option button's mark.
struct CheckState {
    bool on = false;
    bool option = false;  // the round mark of an option button
    bool enabled = true;
    bool hot = false;
    bool pressed = false;
};

// A push button's face.
struct ButtonFace {
    bool down = false;     // shown pressed, by the mouse or the key or a held value
    bool value = false;    // a button that keeps a value is toggled on
    bool enabled = true;
    bool hot = false;
    bool focused = false;
    bool framed = false;   // the dark frame of the focused or the default button
};

// What a painted face leaves to the control.
struct ButtonFacePaint {
    Rect content;          // where the picture and the caption go
    bool fillInside;       // the control fills the face's inside with its background
    bool focusMark;        // whether the focus mark may be drawn (a skin's focus picture rules it out)
};

enum class ArrowDirection : uint8_t { Up, Down, Left, Right };

struct ArrowState {
    ArrowDirection direction = ArrowDirection::Down;
    bool enabled = true;
    bool pressed = false;
    bool hot = false;
};

// One item of a list: its back and fore colours when not selected.
struct ListItemState {
    bool selected = false;
    bool focused = false;
    bool enabled = true;
    uint32_t backColor = 0;
    uint32_t foreColor = 0;
};

// A column or row header of a table.
struct HeaderCellState {
    bool pressed = false;
    bool hot = false;
};

// A control's own border: style 1 a line of the colour, 2 a sunken and 3 a raised edge; 0 none.
struct ControlBorder {
    uint8_t style = 0;
    uint32_t lineColor = 0;
};

// What a look may draw under a control's content, with the control's scroll offsets for its tiles.
struct ControlBackground {
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    bool centre = false;  // a centre picture may be shown, centred in the window
};

// A group box's line frame, broken at the top where its caption stands.
struct GroupFrame {
    uint8_t borderStyle = 0;     // 0 none, 1 single line, 2 and 3 etched
    uint32_t singleColor = 0;    // the single line's colour, possibly a system colour
    int32_t captionWidth = 0;    // 0: no caption
    int32_t captionHeight = 0;
    int32_t fontHeight = 0;
    bool dialogItem = false;     // a client-built dialog's box: its caption at the plain place
};

// A frame's own border from the outside in: a single line (border style 1), the outer bevel, the
// boundary band and the inner bevel; a bevel of kind 0 or width 0 is left out.
struct FrameBevels {
    uint8_t borderStyle = 0;
    uint32_t singleColor = 0;
    uint8_t outer = 0;  // 1 raised, 2 sunken
    uint8_t outerWidth = 0;
    uint8_t inner = 0;
    uint8_t innerWidth = 0;
    uint8_t boundaryWidth = 0;
    bool patterned = false;  // the band in a two-colour dither rather than solid
    uint32_t light = 0;
    uint32_t dark = 0;
    uint32_t boundary = 0;
};

// One classic folder tab, drawn as if the strip lay at the top (bottom: mirrored): the tab's left and right,
// its outer edge and the edge its polygon reaches towards the sheet, its fill and the pens of its edges.
struct FolderTabFace {
    int32_t left = 0;
    int32_t right = 0;
    int32_t outer = 0;
    int32_t inner = 0;
    uint32_t fill = 0;
    uint32_t sheetColor = 0; // the current tab opens into the sheet in this colour
    uint8_t position = 0;    // tabsPosition, which chooses the pens
    bool current = false;
};

// A dock's grip: the band it takes inside the border and margins, its lines (1 or 2) and whether it lies
// across a horizontal dock (lines drawn top to bottom) or a vertical one (left to right).
struct DockGrip {
    Rect band;
    uint8_t lines = 0;
    bool horizontal = true;
};

// A dock's resize bar: the strip along its right or bottom edge.
struct DockResizeBar {
    Rect bar;
    bool right = false;
};

// Text of a caption or an item: the DrawText flags, a colour the canvas resolves, the font.
struct ItemText {
    const char* text = nullptr;
    CFont* font = nullptr;
    uint32_t color = 0;
    uint32_t flags = 0;
};

// A combo box's drop button: dropped shows it pressed, hot under the mouse.
struct DropButtonState {
    bool enabled = true;
    bool dropped = false;
    bool hot = false;
};

// The four buttons of a browse field (first, prior, next, last); active is the pressed or hot one (1-4),
// 0 none. The plain look draws its bitmaps in the control's back and fore colours.
struct BrowseButtonsState {
    bool enabled = true;
    bool pressed = false;
    int32_t active = 0;
    uint32_t backColor = 0;
    uint32_t foreColor = 0;
};

class CControlPainter {
public:
    virtual ~CControlPainter() = default;

    // The size of the mark for the state.
    virtual void GetCheckMarkSize(const CheckState& state, int32_t& width, int32_t& height) const = 0;
    virtual void PaintCheckMark(CCanvas* canvas, const Rect& mark, const CheckState& state) const = 0;
    // Whether the mark of the state looks other when hot, so that hot is worth tracking.
    virtual bool HasHotMark(const CheckState& state) const = 0;
    // The height a check control needs for its mark at rest (0: none beyond its text's).
    virtual int32_t GetCheckControlHeight() const = 0;
    // Paints the face and moves r to its inside.
    virtual ButtonFacePaint PaintButtonFace(CCanvas* canvas, Rect& r, const ButtonFace& face) const = 0;
    // The item's background (and its focus mark); answers the colour of its text.
    virtual uint32_t PaintListItem(CCanvas* canvas, const Rect& r, const ListItemState& state) const = 0;
    virtual void PaintFocusMark(CCanvas* canvas, const Rect& r) const = 0;
    // The filled part of a progress bar, in the bar's colour unless the look has its own.
    virtual void PaintProgressFill(CCanvas* canvas, const Rect& bar, uint32_t color) const = 0;
    virtual void PaintArrow(CCanvas* canvas, const Rect& r, const ArrowState& state) const = 0;
    virtual void PaintItemText(CCanvas* canvas, const Rect& r, const ItemText& text) const = 0;
    // Paints the cell's face and moves r to its inside.
    virtual void PaintHeaderCell(CCanvas* canvas, Rect& r, const HeaderCellState& state) const = 0;
    // Paints the control's border and moves r to its inside.
    virtual void PaintControlBorder(CCanvas* canvas, Rect& r, const ControlBorder& border) const = 0;
    // The look's own background of the window; the plain look has none.
    virtual void PaintControlBackground(CCanvas* canvas, const Rect& window, const ControlBackground& back) const = 0;
    // Paints a group box's frame (and a skin's caption box); answers where the caption's text starts,
    // from the rectangle's top-left corner.
    virtual Java::Point PaintGroupFrame(CCanvas* canvas, const Rect& r, const GroupFrame& frame) const = 0;
    // Paints a frame's own border and moves r to its inside.
    virtual void PaintFrameBevels(CCanvas* canvas, Rect& r, const FrameBevels& bevels) const = 0;
    // A folder tab with its 3-pixel cut corners and its outline.
    virtual void PaintFolderTab(CCanvas* canvas, const FolderTabFace& tab) const = 0;
    // The drop button at the right of a combo box: the plain look draws it into button, a skin places its
    // own picture inside the window's rectangle.
    virtual void PaintDropButton(CCanvas* canvas, const Rect& window, const Rect& button,
                                 const DropButtonState& state) const = 0;
    // The four browse buttons side by side in r.
    virtual void PaintBrowseButtons(CCanvas* canvas, const Rect& r, const BrowseButtonsState& state) const = 0;
    virtual void PaintDockGrip(CCanvas* canvas, const DockGrip& grip) const = 0;
    virtual void PaintDockResizeBar(CCanvas* canvas, const DockResizeBar& bar) const = 0;
};
