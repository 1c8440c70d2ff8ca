#pragma once
// The progress bar: a label that fills a share of its width and shows the share as a percentage.
#include "control/CLabel.h"
#include "general/protocol/WindowTypes.h"

class CProgressBar : public CLabel {
public:
    uint32_t GetType() const override { return WindowType::ProgressBar; }
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    // A bar is part of its parent only, never a dialog's label.
    uint32_t CreateDialogLabel(CWindow*, const Rect&, const char*, uint32_t, uint32_t) override
    {
        return kNoControlWindow;
    }

    uint16_t GetPercent() const { return m_percent; }

private:
    // Not range-checked: a bar beyond 100 runs past the right edge, where the clip ends it.
    void SetPercent(int32_t percent);

    uint16_t m_percent = 0;
};
