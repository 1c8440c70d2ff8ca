#pragma once
// The look of a control skin: the skin's pictures for the marks and faces it has, the plain look for the
// rest. The skin's kind is told once, here, so that no control casts a skin.
#include "painter/CPlainPainter.h"

class CInUsePic;
class CSkinBrowseButtons;
class CSkinButton;
class CSkinComboBox;
class CSkinCheckBox;
class CSkinControl;
class CSkinDockBase;
class CSkinGroupBox;
class CSkinProgressBar;
class CSkinScrollBar;

class CSkinnedPainter : public CPlainPainter {
public:
    explicit CSkinnedPainter(const CSkinControl* skin);

    void GetCheckMarkSize(const CheckState& state, int32_t& width, int32_t& height) const override;
    void PaintCheckMark(CCanvas* canvas, const Rect& mark, const CheckState& state) const override;
    bool HasHotMark(const CheckState& state) const override;
    int32_t GetCheckControlHeight() const override;
    ButtonFacePaint PaintButtonFace(CCanvas* canvas, Rect& r, const ButtonFace& face) const override;
    void PaintProgressFill(CCanvas* canvas, const Rect& bar, uint32_t color) const override;
    // The skin's border for the control's style, which the skin may leave to the control's own.
    void PaintControlBorder(CCanvas* canvas, Rect& r, const ControlBorder& border) const override;
    // The skin's tiled background, else its centre picture where the control shows one.
    void PaintControlBackground(CCanvas* canvas, const Rect& window, const ControlBackground& back) const override;
    Java::Point PaintGroupFrame(CCanvas* canvas, const Rect& r, const GroupFrame& frame) const override;
    void PaintDropButton(CCanvas* canvas, const Rect& window, const Rect& button,
                         const DropButtonState& state) const override;
    void PaintBrowseButtons(CCanvas* canvas, const Rect& r, const BrowseButtonsState& state) const override;
    // A dock skin's grip and resize-bar images, where it has them.
    void PaintDockGrip(CCanvas* canvas, const DockGrip& grip) const override;
    void PaintDockResizeBar(CCanvas* canvas, const DockResizeBar& bar) const override;

    // The parts of a window's own scroll bar drawn from a scroll target's skin.
    // The border widths on each side (right and bottom in right and bottom).
    Rect GetBorderWidths() const;
    // The size of the normal picture of the first or the second arrow; false without one.
    bool GetArrowSize(bool second, int32_t& width, int32_t& height) const;
    // The border of the skin's style around r; a line border moves r inside it.
    void PaintBorder(CCanvas* canvas, Rect& r) const;
    CInUsePic* SelectArrowImage(bool second, bool active, bool pressed, bool hot) const;
    // Fills a part of the track from the frame's tiles or centre colour; false with neither.
    bool PaintTrack(CCanvas* canvas, const Rect& part, int32_t phaseX, int32_t phaseY) const;
    CInUsePic* GetTrackPicture() const;
    // False when the skin has no thumb.
    bool PaintThumb(CCanvas* canvas, const Rect& thumb, bool enabled, bool pressed, bool hot) const;

private:
    CInUsePic* CheckImage(const CheckState& state) const;

    const CSkinControl* m_skin;
    const CSkinCheckBox* m_checkSkin = nullptr;
    const CSkinButton* m_buttonSkin = nullptr;
    const CSkinScrollBar* m_scrollSkin = nullptr;
    const CSkinProgressBar* m_progressSkin = nullptr;
    const CSkinGroupBox* m_groupSkin = nullptr;
    const CSkinComboBox* m_comboSkin = nullptr;
    const CSkinBrowseButtons* m_browseSkin = nullptr;
    const CSkinDockBase* m_dockSkin = nullptr;
};
