/*
 * Reads AWT events and the toolkit's own PG events from C++ over JNI. A wrapper pairs a Java event
 * reference with the cached class that its constructor names. Each accessor hands an operation
 * code to call(), which joins the method table's entry with the identifier slot of the same index,
 * and the accessor then picks how the Java result is converted: numbers fall back to 0, objects to
 * null. The identifier slots are shared by the whole process, while the wrappers are thin views
 * that must not outlive the reference they were given.
 */
#include "drawkit/JavaEvents.h"

#include "JniCall.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/PGRuntime.h"

namespace Java {

namespace {

using jni::kInstance;

// Null while no runtime exists, so an event wrapper can still be constructed then, only without a
// class.
jclass cached(PGRuntime::CachedClass which)
{
    PGRuntime* runtime = PGRuntime::existing();
    return runtime ? runtime->cachedClass(which) : nullptr;
}

// The values index both kMethods and g_ids: kGetX is 10, so it uses entry 10 of the table and slot
// 10 of the identifiers. A new operation needs its table entry at the same position, and kOpCount
// must stay last because it sizes the identifier array.
enum Op {
    kGetSource, kGetNewState, kGetOppositeWindow, kGetModifiersEx, kGetKeyChar, kGetKeyCode, kSetKeyChar,
    kSetKeyCode, kGetButton, kGetClickCount, kGetX, kGetY, kGetScrollAmount, kGetScrollType, kGetUnitsToScroll,
    kGetWheelRotation, kGetInternalId, kGetWindowId, kGetData1, kGetData2, kGetGraphics, kGetRectangle,
    kGetOrientation, kGetValue, kOpCount
};

// Process-wide identifiers, each looked up on the class that declares the accessor in the wrappers'
// hierarchy, never on a subclass: a subclass's override (MouseEvent overrides getModifiersEx) would give
// an identifier that is wrong for the accessor's other event classes.
constexpr jni::Method kMethods[] = {
    {kGetSource, PGRuntime::kAWTEvent, "getSource", "()Ljava/lang/Object;", kInstance,
     "AWTEvent::getSource(): GetMethodID() caused an exception",
     "AWTEvent::getSource(): CallObjectMethod() caused an exception"},
    {kGetNewState, PGRuntime::kWindowEvent, "getNewState", "()I", kInstance,
     "WindowEvent::getNewState(): GetMethodID() caused an exception",
     "WindowEvent::getNewState(): CallIntMethod() caused an exception"},
    {kGetOppositeWindow, PGRuntime::kWindowEvent, "getOppositeWindow", "()Ljava/awt/Window;", kInstance,
     "WindowEvent::getOppositeWindow(): GetMethodID() caused an exception",
     "WindowEvent::getOppositeWindow(): CallObjectMethod() caused an exception"},
    {kGetModifiersEx, PGRuntime::kInputEvent, "getModifiersEx", "()I", kInstance,
     "InputEvent::getModifiersEx(): GetMethodID() caused an exception",
     "InputEvent::getModifiersEx(): CallIntMethod() caused an exception"},
    {kGetKeyChar, PGRuntime::kKeyEvent, "getKeyChar", "()C", kInstance,
     "KeyEvent::getKeyChar(): GetMethodID() caused an exception",
     "KeyEvent::getKeyChar(): CallCharMethod() caused an exception"},
    {kGetKeyCode, PGRuntime::kKeyEvent, "getKeyCode", "()I", kInstance,
     "KeyEvent::getKeyCode(): GetMethodID() caused an exception",
     "KeyEvent::getKeyCode(): CallIntMethod() caused an exception"},
    {kSetKeyChar, PGRuntime::kKeyEvent, "setKeyChar", "(C)V", kInstance,
     "KeyEvent::setKeyChar(): GetMethodID() caused an exception",
     "KeyEvent::setKeyChar(): CallVoidMethod() caused an exception"},
    {kSetKeyCode, PGRuntime::kKeyEvent, "setKeyCode", "(I)V", kInstance,
     "KeyEvent::setKeyCode(): GetMethodID() caused an exception",
     "KeyEvent::setKeyCode(): CallVoidMethod() caused an exception"},
    {kGetButton, PGRuntime::kMouseEvent, "getButton", "()I", kInstance,
     "MouseEvent::getButton(): GetMethodID() caused an exception",
     "MouseEvent::getButton(): CallIntMethod() caused an exception"},
    {kGetClickCount, PGRuntime::kMouseEvent, "getClickCount", "()I", kInstance,
     "MouseEvent::getClickCount(): GetMethodID() caused an exception",
     "MouseEvent::getClickCount(): CallIntMethod() caused an exception"},
    {kGetX, PGRuntime::kMouseEvent, "getX", "()I", kInstance,
     "MouseEvent::getX(): GetMethodID() caused an exception",
     "MouseEvent::getX(): CallIntMethod() caused an exception"},
    {kGetY, PGRuntime::kMouseEvent, "getY", "()I", kInstance,
     "MouseEvent::getY(): GetMethodID() caused an exception",
     "MouseEvent::getY(): CallIntMethod() caused an exception"},
    {kGetScrollAmount, PGRuntime::kMouseWheelEvent, "getScrollAmount", "()I", kInstance,
     "MouseWheelEvent::getScrollAmount(): GetMethodID() caused an exception",
     "MouseWheelEvent::getScrollAmount(): CallIntMethod() caused an exception"},
    {kGetScrollType, PGRuntime::kMouseWheelEvent, "getScrollType", "()I", kInstance,
     "MouseWheelEvent::getScrollType(): GetMethodID() caused an exception",
     "MouseWheelEvent::getScrollType(): CallIntMethod() caused an exception"},
    {kGetUnitsToScroll, PGRuntime::kMouseWheelEvent, "getUnitsToScroll", "()I", kInstance,
     "MouseWheelEvent::getUnitsToScroll(): GetMethodID() caused an exception",
     "MouseWheelEvent::getUnitsToScroll(): CallIntMethod() caused an exception"},
    {kGetWheelRotation, PGRuntime::kMouseWheelEvent, "getWheelRotation", "()I", kInstance,
     "MouseWheelEvent::getWheelRotation(): GetMethodID() caused an exception",
     "MouseWheelEvent::getWheelRotation(): CallIntMethod() caused an exception"},
    {kGetInternalId, PGRuntime::kPGInternalEvent, "getInternalId", "()I", kInstance,
     "PGInternalEvent::getInternalId(): GetMethodID() caused an exception",
     "PGInternalEvent::getInternalId(): CallIntMethod() caused an exception"},
    {kGetWindowId, PGRuntime::kPGInternalEvent, "getWindowId", "()I", kInstance,
     "PGInternalEvent::getWindowId(): GetMethodID() caused an exception",
     "PGInternalEvent::getWindowId(): CallIntMethod() caused an exception"},
    {kGetData1, PGRuntime::kPGInternalEvent, "getData1", "()J", kInstance,
     "PGInternalEvent::getData1(): GetMethodID() caused an exception",
     "PGInternalEvent::getData1(): CallLongMethod() caused an exception"},
    {kGetData2, PGRuntime::kPGInternalEvent, "getData2", "()J", kInstance,
     "PGInternalEvent::getData2(): GetMethodID() caused an exception",
     "PGInternalEvent::getData2(): CallLongMethod() caused an exception"},
    {kGetGraphics, PGRuntime::kPGPaintEvent, "getGraphics", "()Ljava/awt/Graphics;", kInstance,
     "PGPaintEvent::getGraphics(): GetMethodID() caused an exception",
     "PGPaintEvent::getGraphics(): CallObjectMethod() caused an exception"},
    {kGetRectangle, PGRuntime::kPGPaintEvent, "getRectangle", "()Ljava/awt/Rectangle;", kInstance,
     "PGPaintEvent::getRectangle(): GetMethodID() caused an exception",
     "PGPaintEvent::getRectangle(): CallObjectMethod() caused an exception"},
    {kGetOrientation, PGRuntime::kPGScrollEvent, "getOrientation", "()I", kInstance,
     "PGScrollEvent::getOrientation(): GetMethodID() caused an exception",
     "PGScrollEvent::getOrientation(): CallIntMethod() caused an exception"},
    {kGetValue, PGRuntime::kPGScrollEvent, "getValue", "()I", kInstance,
     "PGScrollEvent::getValue(): GetMethodID() caused an exception",
     "PGScrollEvent::getValue(): CallIntMethod() caused an exception"},
};
// Stops the build when the table's order departs from Op; otherwise an accessor would call some
// other method, possibly one with a different return type.
static_assert(jni::inOrder(kMethods));

// One slot per operation, empty at first. A JNI method identifier is tied neither to a thread nor
// to a JNIEnv and holds as long as its class stays loaded, so one slot can serve every event
// object.
jni::Ids<kOpCount> g_ids = {};

// Every accessor answers 0 (or null) on any failure.
jni::Call<> call(Object& self, Op op)
{
    // The slot goes in by address so that an identifier, once found, can be kept for later calls.
    return jni::Call<>(self, kMethods[op], &g_ids[op]);
}

} // namespace

// Event wrappers hold the reference they are given and own nothing: no host, no release.
AWTEvent::AWTEvent() : AWTEvent(nullptr, cached(PGRuntime::kAWTEvent)) {}
AWTEvent::AWTEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kAWTEvent)) {}
// The fields are set directly, with both ownership flags off: the class belongs to the runtime's
// cache and the event to the caller. If the event is a local reference, the wrapper is usable only
// on that thread and until the native call that received it returns.
AWTEvent::AWTEvent(jobject event, jclass cls)
{
    m_javaClass = cls;
    m_javaObject = event;
    m_ownsClass = false;
    m_ownsObject = false;
}

// Typed as the plain Object because a Java event source may be of any class; the caller has to
// know what to narrow it to.
Object* AWTEvent::getSource()
{
    return call(*this, kGetSource).mappedWrapper();
}

// Holds a class but no event, so the accessors have no object to call on.
ComponentEvent::ComponentEvent() : AWTEvent(nullptr, cached(PGRuntime::kComponentEvent)) {}
ComponentEvent::ComponentEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kComponentEvent)) {}

// Built straight on AWTEvent, although Java's WindowEvent extends ComponentEvent.
WindowEvent::WindowEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kWindowEvent)) {}

int32_t WindowEvent::getNewState()
{
    // Java's normal frame state is 0 too, so a 0 does not by itself reveal a failed call.
    return call(*this, kGetNewState).value<jint>(0);
}

// Null is also a regular answer: Java gives it when the other window belongs to another
// application.
Object* WindowEvent::getOppositeWindow()
{
    return call(*this, kGetOppositeWindow).mappedWrapper();
}

InputEvent::InputEvent() : ComponentEvent(nullptr, cached(PGRuntime::kInputEvent)) {}
InputEvent::InputEvent(jobject event) : ComponentEvent(event, cached(PGRuntime::kInputEvent)) {}

// The identifier comes from InputEvent, but JNI calls dispatch virtually, so a mouse event's own
// override still runs. The result is a bit mask: Shift (64) held with the first button (1024)
// gives 1088.
int32_t InputEvent::getModifiersEx()
{
    return call(*this, kGetModifiersEx).value<jint>(0);
}

KeyEvent::KeyEvent(jobject event) : InputEvent(event, cached(PGRuntime::kKeyEvent)) {}

// One UTF-16 unit. A key without a character, such as an arrow key, gives Java's undefined
// character 0xFFFF, not 0.
uint16_t KeyEvent::getKeyChar()
{
    return call(*this, kGetKeyChar).value<jchar>(0);
}

int32_t KeyEvent::getKeyCode()
{
    return call(*this, kGetKeyCode).value<jint>(0);
}

// Changes the Java event itself, so whoever handles the same event afterwards sees the new
// character.
void KeyEvent::setKeyChar(uint16_t character)
{
    call(*this, kSetKeyChar).run(character);
}

void KeyEvent::setKeyCode(int32_t code)
{
    // Nothing is returned here, so a caller that must know whether the change took effect has to
    // read the code back.
    call(*this, kSetKeyCode).run(code);
}

MouseEvent::MouseEvent() : InputEvent(nullptr, cached(PGRuntime::kMouseEvent)) {}
MouseEvent::MouseEvent(jobject event) : InputEvent(event, cached(PGRuntime::kMouseEvent)) {}

// 0 is also the regular answer for events without a changed button, such as a mouse move.
int32_t MouseEvent::getButton()
{
    return call(*this, kGetButton).value<jint>(0);
}

int32_t MouseEvent::getClickCount()
{
    return call(*this, kGetClickCount).value<jint>(0);
}

// Relative to the source component, not to the screen, and negative when a drag goes past the left
// edge.
int32_t MouseEvent::getX()
{
    return call(*this, kGetX).value<jint>(0);
}

int32_t MouseEvent::getY()
{
    return call(*this, kGetY).value<jint>(0);
}

// Passes its own class up the chain, while the button, click and position accessors keep using
// identifiers looked up on MouseEvent.
MouseWheelEvent::MouseWheelEvent(jobject event) : MouseEvent(event, cached(PGRuntime::kMouseWheelEvent)) {}

// Counts units per wheel click and has meaning only when the scroll type is unit scrolling.
int32_t MouseWheelEvent::getScrollAmount()
{
    return call(*this, kGetScrollAmount).value<jint>(0);
}

// 0 stands for unit scrolling and 1 for block scrolling, so a failed call reads as unit scrolling.
int32_t MouseWheelEvent::getScrollType()
{
    return call(*this, kGetScrollType).value<jint>(0);
}

// Java multiplies rotation by amount: a rotation of -1 with an amount of 3 gives -3.
int32_t MouseWheelEvent::getUnitsToScroll()
{
    return call(*this, kGetUnitsToScroll).value<jint>(0);
}

// Negative when the wheel turns up, away from the user.
int32_t MouseWheelEvent::getWheelRotation()
{
    return call(*this, kGetWheelRotation).value<jint>(0);
}

PGInternalEvent::PGInternalEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kPGInternalEvent)) {}

int32_t PGInternalEvent::getInternalId()
{
    return call(*this, kGetInternalId).value<jint>(0);
}

int32_t PGInternalEvent::getWindowId()
{
    return call(*this, kGetWindowId).value<jint>(0);
}

// Read as a jlong, so all 64 bits arrive; an int accessor would cut the value.
int64_t PGInternalEvent::getData1()
{
    return call(*this, kGetData1).value<jlong>(0);
}

int64_t PGInternalEvent::getData2()
{
    return call(*this, kGetData2).value<jlong>(0);
}

PGPaintEvent::PGPaintEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kPGPaintEvent)) {}

// Asks for the declared return type Graphics, even if the Java object is in fact a Graphics2D.
Graphics* PGPaintEvent::getGraphics()
{
    return call(*this, kGetGraphics).wrapper<Graphics>();
}

// Copies the area into the caller's rect instead of handing out a Java wrapper; rect is meaningful
// only after true.
bool PGPaintEvent::getRectangle(Rect& rect)
{
    return call(*this, kGetRectangle).rectangle(rect);
}

PGScrollEvent::PGScrollEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kPGScrollEvent)) {}

int32_t PGScrollEvent::getOrientation()
{
    return call(*this, kGetOrientation).value<jint>(0);
}

// A real 0 and a failed call look the same to the caller.
int32_t PGScrollEvent::getValue()
{
    return call(*this, kGetValue).value<jint>(0);
}

} // namespace Java
