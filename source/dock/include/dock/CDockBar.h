#pragma once
// The dock bar: a bar along an edge of its form, frame or container whose children fill it stacked, side by
// side, or flow in rows and columns in tab order.
#include "dock/CDockBase.h"

class CDockBar : public CDockBase {
public:
    uint32_t GetType() const override;
    uint32_t GetDefinitionSize() override { return 107; }
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    int32_t GetDockKind() override;
    bool IsWidthAligned() override;
    bool IsHeightAligned() override;
    bool SetDockMode(int32_t mode) override;
    void CalcDockSize(int32_t& width, int32_t& height, bool horizontal, int32_t alignment) override;
    void DockInto(CWindow* target, int32_t alignment) override;
    void CollectChildBars(CDockBarList& list, bool horizontal) override;
};
