#pragma once
// The base control: a plain container the server can place on its forms, with its own scroll bars over
// its children when it asks for them.
#include "controlbase/CControl.h"
#include "general/protocol/WindowTypes.h"

class CBaseControl : public CControl {
public:
    CBaseControl() = default;

    uint32_t GetType() const override { return WindowType::BaseControl; }
    bool CanHaveFocus() override { return m_canHaveFocus; }
    bool IsContainer() override { return m_pFirstCreated != nullptr; }
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    void SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason) override;
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t flag) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;

    uint8_t GetScrollBarMode() const { return m_scrollBarSetting; }

private:
    // Property 280.
    bool m_canHaveFocus = true;
};
