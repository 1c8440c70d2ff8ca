#pragma once
// Wrappers of the AWT classes through which rectangles, regions and drawing surfaces cross.
#include "general/Rect.h"
#include "drawkit/JavaObject.h"

namespace Java {

class Component : public Object {
public:
    static Component* fromJava(jobject object);
};

class Container : public Component {
public:
    static Container* fromJava(jobject object);
};

// A region.
class Shape : public Object {
public:
    static Shape* fromJava(jobject object);
    // The region's bounds into rect; answers rect, or null (rect untouched) on failure.
    virtual Rect* getBounds(Rect& rect);
};

class Graphics : public Object {
public:
    static Graphics* fromJava(jobject object);
    // The current clip as a region owned by the caller, or null.
    virtual Shape* getClip();
};

class Graphics2D : public Graphics {
public:
    static Graphics2D* fromJava(jobject object);
};

class RectangularShape : public Object {
public:
    static RectangularShape* fromJava(jobject object);
};

class Rectangle2D : public RectangularShape {
public:
    static Rectangle2D* fromJava(jobject object);
};

class Rectangle : public Rectangle2D {
public:
    Rectangle() = default;
    // Binds to a Java rectangle with the cached class (the local reference is consumed).
    explicit Rectangle(jobject rectangle);
    static Rectangle* fromJava(jobject object);
    // left = x, top = y, right = x + width, bottom = y + height; false leaves rect as it was.
    bool toRect(Rect& rect);
};

// Reads a Java rectangle (a local reference, consumed) into rect through a temporary wrapper.
bool readJavaRectangle(jobject rectangle, Rect& rect);

} // namespace Java
