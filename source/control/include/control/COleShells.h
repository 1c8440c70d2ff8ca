#pragma once
// The shells of the OLE container, the OLE control and the ActiveX control: the support check never lets
// the factory make them, so each only answers the server's questions about such a control without
// failing and passes everything else to the control base.
#include "controlbase/CControl.h"

class COleOcx : public CControl {
public:
    uint32_t GetType() const override { return 12; }
    bool UsesCommonBorder() override { return false; }
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
};

class COleControl : public CControl {
public:
    uint32_t GetType() const override { return 13; }
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
};

class CActiveXOCXControl : public CControl {
public:
    uint32_t GetType() const override { return 24; }
    bool UsesCommonBorder() override { return false; }
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
};
