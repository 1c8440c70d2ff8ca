#pragma once
// The frame and the status line: containers with a border of an outer bevel, a boundary band and an
// inner bevel, a caption in one of nine places, and a part in the form's alignment (the frame aligns
// itself in its parent, aligns its children, sizes itself to them). The status line is a frame aligned at
// the bottom that sizes itself, with thinner defaults.
#include "controlbase/CControl.h"
#include "window/CWindowDock.h"

class CFrame : public CControl, public CWindowDock {
public:
    // isFrame: the frame (type 7), else the status line (type 17).
    explicit CFrame(bool isFrame);

    uint32_t GetType() const override;
    uint32_t GetDefinitionSize() override { return m_isFrame ? 116 : 112; }
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    uint32_t GetDefaultForeColor() override { return m_isFrame ? 0x80000008 : 0x80000012; }
    int32_t GetLayoutValue() override { return m_allowDocking; }
    bool IsContainer() override { return true; }
    int64_t OnNcHitTest(int32_t, int32_t) override { return 1; }
    bool ErasesBackground() override { return IsClientUncovered(); }
    CWindowDock* AsDock() override { return this; }
    int32_t GetDockKind() override;
    int32_t GetAlignment() override;
    void SetAlignment(int32_t code) override;
    bool IsWidthAligned() override;
    bool IsHeightAligned() override;
    int32_t GetHeight(int32_t width) override;
    int32_t GetSharedBorderWidth(CWindow* other) override;
    void ArrangeChildren(const Rect& area) override;
    void RecalcGeometry() override;
    void AdjustClientRect(Rect& rect) override;
    void PaintNonClient(CCanvas* canvas, const Rect& window) override;
    void PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void SetFont(CFont* font) override;
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;

    // Whether the frame draws and reserves its own bevels and band (else the skin's border stands).
    bool HasOwnBorder();
    // The width of the own border on each side: the bevels that are set and the band.
    int32_t OwnBorderWidth() const;
    // The bevels and the band inside r, which shrinks to their inside.
    void PaintBevels(CCanvas* canvas, Rect& r);

    bool IsFrame() const { return m_isFrame; }
    uint8_t GetCaptionAlignment() const { return m_alignment; }
    uint8_t GetAlignContainer() const { return m_alignContainer; }
    uint8_t GetAlignChildren() const { return m_alignChildren; }
    uint8_t GetBevelInner() const { return m_bevelInner; }
    uint8_t GetBevelInnerWidth() const { return m_bevelInnerWidth; }
    uint8_t GetBevelOuter() const { return m_bevelOuter; }
    uint8_t GetBevelOuterWidth() const { return m_bevelOuterWidth; }
    uint8_t GetBoundaryBrush() const { return m_boundaryBrush; }
    uint8_t GetBoundaryWidth() const { return m_boundaryWidth; }
    uint32_t GetBevelColor() const { return m_bevelColor; }
    uint32_t GetBevelShadowColor() const { return m_bevelShadowColor; }
    uint32_t GetBoundaryColor() const { return m_boundaryColor; }
    bool IsAutoSize() const { return m_autoSize; }
    bool IsWordWrap() const { return m_wordWrap; }

private:
    void Relayout();
    void SetAlignContainer(int32_t code);
    void SetAlignChildren(int32_t code);

    uint32_t m_bevelColor = 0x80000014;
    uint32_t m_bevelShadowColor = 0x80000010;
    uint32_t m_boundaryColor = 0x8000000F;
    uint16_t m_allowDocking = 0;
    uint8_t m_alignment = 0;
    uint8_t m_alignChildren = 0;
    uint8_t m_alignContainer;
    uint8_t m_bevelInner = 1;
    uint8_t m_bevelInnerWidth;
    uint8_t m_bevelOuter = 2;
    uint8_t m_bevelOuterWidth;
    uint8_t m_boundaryBrush;
    uint8_t m_boundaryWidth;
    bool m_autoSize;
    bool m_isFrame;
    bool m_wordWrap = true;
};
