#pragma once
// What the aligner and the visible property ask of a dock and of the windows docked in it; a dock or a
// dockable window offers it through CWindow::AsDock. Each answer here is the one of a window that is
// neither, so that an implementer gives only its own.
#include <cstdint>

class CWindow;

class CWindowDock {
public:
    // The alignment the dock gives its children, which they answer as their own; 0 none.
    virtual int32_t GetDockKind() { return 0; }
    // Whether the docked window floats apart from its dock.
    virtual bool IsFloating() { return false; }
    // The aligner's placement mode for the docked window; answers whether the window changed.
    virtual bool SetDockMode(int32_t mode)
    {
        (void)mode;
        return false;
    }
    // A child of the dock was shown or hidden.
    virtual void ShowDockedChildren() {}
    // What a floating form asks of the dock it holds: tracking a press on its frame (the point in the
    // dock's client coordinates, the frame's hit code), the client size the dock needs (a 0 extent the
    // current one), its orientation, its child docks' frames after a turn, the container it came from,
    // and its floating style.
    virtual void BeginDrag(int32_t x, int32_t y, uint32_t hit) { (void)x, (void)y, (void)hit; }
    virtual void CalcDockSize(int32_t& width, int32_t& height, bool horizontal, int32_t alignment)
    {
        (void)width, (void)height, (void)horizontal, (void)alignment;
    }
    virtual bool IsHorizontal() { return true; }
    virtual void RelayoutChildDocks() {}
    virtual CWindow* FindHomeContainer() { return nullptr; }
    virtual uint8_t GetFloatingStyle() const { return 0; }

protected:
    ~CWindowDock() = default;
};
