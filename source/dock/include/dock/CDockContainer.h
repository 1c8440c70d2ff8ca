#pragma once
// The dock container: holds dock bars along an edge and flows them in rows (top or bottom) or columns
// (left or right), keeping the places the user dragged them to along a row.
#include "dock/CDockBase.h"

class CDockContainer : public CDockBase {
public:
    CDockContainer();

    uint32_t GetType() const override;
    uint32_t GetDefinitionSize() override { return 104; }
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    int32_t GetLayoutValue() override { return m_allowDocking; }
    int32_t GetDockKind() override { return 11; }
    bool IsWidthAligned() override;
    bool IsHeightAligned() override;
    bool SetDockMode(int32_t mode) override;
    void CalcDockSize(int32_t& width, int32_t& height, bool horizontal, int32_t alignment) override;
    void DockInto(CWindow* target, int32_t alignment) override;
    void CollectChildBars(CDockBarList& list, bool horizontal) override;
    // The last bar gone: the container hides, or goes when it was made for docking.
    void OnChildDestroyed(CWindow* child) override;

    bool IsCreatedForDocking() const { return m_createdForDocking; }
    void SetCreatedForDocking(bool on) { m_createdForDocking = on; }
    // The order of the bars kept while the container itself moves.
    CDockBarList& SavedBarOrder() { return m_barOrder; }

private:
    bool m_createdForDocking = false;
    CDockBarList m_barOrder;
};
