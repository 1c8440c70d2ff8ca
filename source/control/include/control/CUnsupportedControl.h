#pragma once
// The placeholder of a control type the client does not build: it keeps the place, geometry and
// definition of the requested control, sends no events and leaves the class's own properties and methods
// unanswered.
#include "controlbase/CControl.h"
#include "general/protocol/WindowTypes.h"

class CUnsupportedControl : public CControl {
public:
    explicit CUnsupportedControl(uint32_t requestedType) : m_requestedType(requestedType) {}

    uint32_t GetType() const override { return WindowType::Unsupported; }
    uint32_t GetRequestedType() const { return m_requestedType; }
    uint32_t GetDefinitionSize() override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;

private:
    uint32_t m_requestedType;
};
