#pragma once
// Short-lived wrappers of the events that reach the client. They hold the event's reference without a
// host and own nothing, so destroying one makes no JNI call.
#include <cstdint>

#include "general/Rect.h"
#include "drawkit/JavaObject.h"

namespace Java {

class Graphics;

class AWTEvent : public Object {
public:
    AWTEvent();
    explicit AWTEvent(jobject event);
    // The wrapper the object map holds for the event's source, or null.
    Object* getSource();

protected:
    AWTEvent(jobject event, jclass cls);
};

class ComponentEvent : public AWTEvent {
public:
    ComponentEvent();
    explicit ComponentEvent(jobject event);

protected:
    ComponentEvent(jobject event, jclass cls) : AWTEvent(event, cls) {}
};

class WindowEvent : public AWTEvent {
public:
    explicit WindowEvent(jobject event);
    virtual int32_t getNewState();
    virtual Object* getOppositeWindow();
};

class InputEvent : public ComponentEvent {
public:
    InputEvent();
    explicit InputEvent(jobject event);
    virtual int32_t getModifiersEx();

protected:
    InputEvent(jobject event, jclass cls) : ComponentEvent(event, cls) {}
};

class KeyEvent : public InputEvent {
public:
    explicit KeyEvent(jobject event);
    virtual uint16_t getKeyChar();
    virtual int32_t getKeyCode();
    virtual void setKeyChar(uint16_t character);
    virtual void setKeyCode(int32_t code);
};

class MouseEvent : public InputEvent {
public:
    MouseEvent();
    explicit MouseEvent(jobject event);
    virtual int32_t getButton();
    virtual int32_t getClickCount();
    virtual int32_t getX();
    virtual int32_t getY();

protected:
    MouseEvent(jobject event, jclass cls) : InputEvent(event, cls) {}
};

class MouseWheelEvent : public MouseEvent {
public:
    explicit MouseWheelEvent(jobject event);
    virtual int32_t getScrollAmount();
    virtual int32_t getScrollType();
    virtual int32_t getUnitsToScroll();
    virtual int32_t getWheelRotation();
};

class PGInternalEvent : public AWTEvent {
public:
    explicit PGInternalEvent(jobject event);
    virtual int32_t getInternalId();
    virtual int32_t getWindowId();
    virtual int64_t getData1();
    virtual int64_t getData2();
};

class PGPaintEvent : public AWTEvent {
public:
    explicit PGPaintEvent(jobject event);
    // The paint's graphics, owned by the caller, or null.
    virtual Graphics* getGraphics();
    // Fills rect with the update rectangle; false leaves it as it was.
    virtual bool getRectangle(Rect& rect);
};

class PGScrollEvent : public AWTEvent {
public:
    explicit PGScrollEvent(jobject event);
    virtual int32_t getOrientation();
    virtual int32_t getValue();
};

} // namespace Java
