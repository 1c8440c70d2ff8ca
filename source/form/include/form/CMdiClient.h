#pragma once
// The client area window of an MDI frame form: a plain window that the frame makes and owns, drawn on the
// frame, whose children are the frame's MDI children. It sends no events of its own.
#include "window/CWindow.h"

class CForm;

class CMdiClient : public CWindow {
public:
    CMdiClient(CApplication* application, CForm* frame);
    ~CMdiClient() override;

    uint32_t GetType() const override;
    int32_t GetPeerKind() const override { return 0; }
    bool IsChildWindow() override { return false; }
    CWindow* GetForm() override { return GetParent(); }
    void OnPaint(CCanvas*) override {}
    // Bar 0 horizontal, 1 vertical; the scroll codes of the window messages.
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;
};
