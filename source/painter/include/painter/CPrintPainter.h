#pragma once
// The look on paper: black outlines for marks, no focus or default frame on a button face, and arrows
// drawn as the print surface draws them.
#include "painter/CPlainPainter.h"

class CPrintPainter : public CPlainPainter {
public:
    void PaintCheckMark(CCanvas* canvas, const Rect& mark, const CheckState& state) const override;
    ButtonFacePaint PaintButtonFace(CCanvas* canvas, Rect& r, const ButtonFace& face) const override;
    void PaintArrow(CCanvas* canvas, const Rect& r, const ArrowState& state) const override;
    Java::Point PaintGroupFrame(CCanvas* canvas, const Rect& r, const GroupFrame& frame) const override;
};
