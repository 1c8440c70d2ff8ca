/*
 * Implements every operation of CControlPainter, so it serves as a complete look and as the base
 * of the print and skinned looks. Those override what they draw differently, and the skinned one
 * calls back into these methods when its skin has no picture. It adds no fields, so what a call
 * draws is governed by its arguments and the canvas, not by earlier calls.
 */
#pragma once
// The look without a skin, drawn with the canvas's rectangles, edges, lines, polygons and text.
#include "painter/CControlPainter.h"

class CPlainPainter : public CControlPainter {
public:
    void GetCheckMarkSize(const CheckState& state, int32_t& width, int32_t& height) const override;
    void PaintCheckMark(CCanvas* canvas, const Rect& mark, const CheckState& state) const override;
    // The plain mark looks the same when hot, so a control need not track the mouse for it.
    bool HasHotMark(const CheckState&) const override { return false; }
    // Zero asks for no height beyond the text's.
    int32_t GetCheckControlHeight() const override { return 0; }
    ButtonFacePaint PaintButtonFace(CCanvas* canvas, Rect& r, const ButtonFace& face) const override;
    uint32_t PaintListItem(CCanvas* canvas, const Rect& r, const ListItemState& state) const override;
    void PaintFocusMark(CCanvas* canvas, const Rect& r) const override;
    void PaintProgressFill(CCanvas* canvas, const Rect& bar, uint32_t color) const override;
    void PaintArrow(CCanvas* canvas, const Rect& r, const ArrowState& state) const override;
    void PaintItemText(CCanvas* canvas, const Rect& r, const ItemText& text) const override;
    void PaintHeaderCell(CCanvas* canvas, Rect& r, const HeaderCellState& state) const override;
    void PaintControlBorder(CCanvas* canvas, Rect& r, const ControlBorder& border) const override;
    // Deliberately empty: nothing is drawn, so whatever is already on the canvas stays.
    void PaintControlBackground(CCanvas*, const Rect&, const ControlBackground&) const override {}
    Java::Point PaintGroupFrame(CCanvas* canvas, const Rect& r, const GroupFrame& frame) const override;
    void PaintFrameBevels(CCanvas* canvas, Rect& r, const FrameBevels& bevels) const override;
    void PaintFolderTab(CCanvas* canvas, const FolderTabFace& tab) const override;
    void PaintDropButton(CCanvas* canvas, const Rect& window, const Rect& button,
                         const DropButtonState& state) const override;
    void PaintBrowseButtons(CCanvas* canvas, const Rect& r, const BrowseButtonsState& state) const override;
    void PaintDockGrip(CCanvas* canvas, const DockGrip& grip) const override;
    void PaintDockResizeBar(CCanvas* canvas, const DockResizeBar& bar) const override;
};
