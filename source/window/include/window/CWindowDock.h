#pragma once
// What the aligner and the visible property ask of a dock and of the windows docked in it; a dock or a
// dockable window offers it through CWindow::AsDock. Each answer here is the one of a window that is
// neither, so that an implementer gives only its own.
#include <cstdint>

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

protected:
    ~CWindowDock() = default;
};
