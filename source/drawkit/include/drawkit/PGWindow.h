#pragma once
// The Java peer of a window of the client (form, control canvas, Swing control, media player). Its method
// identifiers are process-wide and serve the subclasses too.
#include "general/Rect.h"
#include "drawkit/JavaGeometry.h"

namespace Java {

class PGWindow : public Component {
public:
    static PGWindow* fromJava(jobject object);

    // Void operations answer the exception check's result: 0 = done.
    virtual int dispose();
    virtual Rect* getBounds(Rect& rect);
    // The native decoration of a form's frame on each side (left, top, right, bottom); none without a frame.
    virtual Rect* getFrameInsets(Rect& insets);
    virtual Graphics2D* getGraphics2D();
    virtual int hide();
    virtual int invalidate(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual int reparent(PGWindow* parent);
    virtual bool requestFocusInWindow();
    virtual int setBackground(uint32_t color);
    virtual int setBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual int setEnabled(bool enabled);
    virtual int setForeground(uint32_t color);
    virtual int setFrameIcon(int32_t image);
    virtual int setResizable(bool resizable);
    virtual int setTitle(const char* title);
    virtual int setUndecorated(bool undecorated);
    virtual int setWindowState(int32_t state);
    virtual int show();
    virtual int toBack();
    virtual int toFront();
};

} // namespace Java
