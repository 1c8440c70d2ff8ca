#pragma once
// The client area window of an MDI frame form: a plain window that the frame makes and owns, drawn on the
// frame, whose children are the frame's MDI children. It sends no events of its own.
#include "general/Rect.h"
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
    void RecalcGeometry() override;
    void OnNcPaint(CCanvas* canvas) override;
    bool ErasesBackground() override;
    void EraseBackground(CCanvas* canvas, const Rect& window, const Rect& clip, bool flag) override;
    void OnSize(uint32_t kind, int32_t width, int32_t height) override;
    void SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags,
                      uint32_t reason) override;
    void OnParentNotify(uint32_t code, int64_t lParam) override;
    void SetVisibleFlag(bool on) { m_visible = on; }

    // The rectangle in the frame's client coordinates over which the client was last laid out.
    Rect m_requestedRect{0, 0, 0, 0};

private:
    CForm* GetFrame() const;
    // The frame's active child while it is created and maximised (or being maximised).
    CForm* GetMaximizedChild() const;
};

// The minimised children lined up along the client's bottom, row above row.
void ArrangeMinimizedMdiChildren(CMdiClient* client);
