/*
 * Runs window operations on a Java peer through JNI. Apart from fromJava, each method names an Op,
 * which selects a constant row of Java name, signature and log texts and the matching slot of the
 * shared identifiers. call() ties both to this wrapper in a short-lived jni::Call, whose finishing
 * method (status, truth, rectangle or wrapper) takes the Java arguments and fixes the form of the
 * answer. No window state is kept here, so a new operation needs an enumerator, a row at the same
 * position and a method whose log texts and arguments fit that row.
 */
#include "drawkit/PGWindow.h"

#include "JniCall.h"
#include "drawkit/PGRuntime.h"

namespace Java {

namespace {

using jni::kInstance;

// The values index both kMethods and g_ids, so they start at 0 without gaps: kDispose is 0,
// kToFront is 19, and kOpCount, which must stay last, gives the 20 slots.
enum Op {
    kDispose, kGetBounds, kGetFrameInsets, kGetGraphics2D, kHide, kInvalidate, kReparent, kRequestFocusInWindow, kSetBackground,
    kSetBounds, kSetEnabled, kSetForeground, kSetFrameIcon, kSetResizable, kSetTitle, kSetUndecorated,
    kSetWindowState, kShow, kToBack, kToFront, kOpCount
};

// Looked up on the PGWindow class, so that the process-wide identifiers serve the subclasses too.
constexpr int kWindow = PGRuntime::kPGWindow;

// A row's signature must agree with the arguments its method hands to the finishing call, and its
// format placeholders with the texts handed to call(): "(IIII)V" needs four ints and returns
// nothing, "%u,%u,%u,%u" needs four unsigned values. The Java name can differ from the C++ one, as
// setBounds runs setBoundsFromVorn. kSetTitle has a third text because a Java string must be made
// before the call.
constexpr jni::Method kMethods[] = {
    {kDispose, kWindow, "dispose", "()V", kInstance,
     "PGWindow::dispose(): GetMethodID() caused an exception",
     "PGWindow::dispose(): CallVoidMethod() caused an exception"},
    {kGetBounds, kWindow, "getBounds", "()Ljava/awt/Rectangle;", kInstance,
     "PGWindow::getBounds(): GetMethodID() caused an exception",
     "PGWindow::getBounds(): CallObjectMethod() caused an exception"},
    {kGetFrameInsets, kWindow, "getFrameInsets", "()Ljava/awt/Rectangle;", kInstance,
     "PGWindow::getFrameInsets(): GetMethodID() caused an exception",
     "PGWindow::getFrameInsets(): CallObjectMethod() caused an exception"},
    {kGetGraphics2D, kWindow, "getGraphics2D", "()Ljava/awt/Graphics2D;", kInstance,
     "PGWindow::getGraphics2D(): GetMethodID() caused an exception",
     "PGWindow::getGraphics2D(): CallObjectMethod() caused an exception"},
    {kHide, kWindow, "hide", "()V", kInstance,
     "PGWindow::hide(): GetMethodID() caused an exception",
     "PGWindow::hide(): CallVoidMethod() caused an exception"},
    {kInvalidate, kWindow, "invalidate", "(IIII)V", kInstance,
     "PGWindow::invalidate(): GetMethodID() caused an exception",
     "PGWindow::invalidate(): CallVoidMethod() caused an exception"},
    {kReparent, kWindow, "reparent", "(Lvornkit/portableGUI/utility/PGWindow;)V", kInstance,
     "PGWindow::reparent(0x%08X): GetMethodID() caused an exception",
     "PGWindow::reparent(0x%08X): CallVoidMethod() caused an exception"},
    {kRequestFocusInWindow, kWindow, "requestFocusInWindow", "()Z", kInstance,
     "PGWindow::requestFocusInWindow(): GetMethodID() caused an exception",
     "PGWindow::requestFocusInWindow(): CallBooleanMethod() caused an exception"},
    {kSetBackground, kWindow, "setBackground", "(I)V", kInstance,
     "PGWindow::setBackground(%u): GetMethodID() caused an exception",
     "PGWindow::setBackground(%u): CallVoidMethod() caused an exception"},
    {kSetBounds, kWindow, "setBoundsFromVorn", "(IIII)V", kInstance,
     "PGWindow::setBounds(%u,%u,%u,%u): caused an exception",
     "PGWindow::setBounds(%u,%u,%u,%u): caused an exception"},
    {kSetEnabled, kWindow, "setEnabled", "(Z)V", kInstance,
     "PGWindow::setEnabled(%s): caused an exception",
     "PGWindow::setEnabled(%s): caused an exception"},
    {kSetForeground, kWindow, "setForeground", "(I)V", kInstance,
     "PGWindow::setForeground(%u): GetMethodID() caused an exception",
     "PGWindow::setForeground(%u): CallVoidMethod() caused an exception"},
    {kSetFrameIcon, kWindow, "setFrameIcon", "(I)V", kInstance,
     "PGWindow::setFrameIcon(): caused an exception",
     "PGWindow::setFrameIcon(): caused an exception"},
    {kSetResizable, kWindow, "setResizable", "(Z)V", kInstance,
     "PGWindow::setResizable(%s): caused an exception",
     "PGWindow::setResizable(%s): caused an exception"},
    {kSetTitle, kWindow, "setTitle", "(Ljava/lang/String;)V", kInstance,
     "PGWindow::setTitle(%s): GetMethodID() caused an exception",
     "PGWindow::setTitle(%s): CallVoidMethod() caused an exception",
     "PGWindow::setTitle(%s): newStringCharacters() caused an exception"},
    {kSetUndecorated, kWindow, "setUndecorated", "(Z)V", kInstance,
     "PGWindow::setUndecorated(%s): caused an exception",
     "PGWindow::setUndecorated(%s): caused an exception"},
    {kSetWindowState, kWindow, "setWindowState", "(I)V", kInstance,
     "PGWindow::setWindowState(%u): GetMethodID() caused an exception",
     "PGWindow::setWindowState(%u): CallVoidMethod() caused an exception"},
    {kShow, kWindow, "show", "()V", kInstance,
     "PGWindow::show(): GetMethodID() caused an exception",
     "PGWindow::show(): CallVoidMethod() caused an exception"},
    {kToBack, kWindow, "toBack", "()V", kInstance,
     "PGWindow::toBack(): caused an exception",
     "PGWindow::toBack(): caused an exception"},
    {kToFront, kWindow, "toFront", "()V", kInstance,
     "PGWindow::toFront(): caused an exception",
     "PGWindow::toFront(): caused an exception"},
};
// call() takes the row at position op without looking at the Op stored in it. A row out of place
// would run a different Java method with arguments of the wrong kind, so the build stops when the
// order check fails.
static_assert(jni::inOrder(kMethods));

// Process-wide: one identifier per operation, shared with the subclasses.
jni::Ids<kOpCount> g_ids = {};

// T is deduced from the values for the log formats, not from the Java arguments. Those values are
// passed on by value, so a text pointer must stay valid until the finishing method has returned.
template <class... T>
jni::Call<T...> call(PGWindow& self, Op op, T... texts)
{
    // The address of the slot is passed, not its content, so an identifier stored through one
    // window's call is there for the next window. op is not range-checked; kOpCount is not a valid
    // operation.
    return jni::Call<T...>(self, kMethods[op], &g_ids[op], texts...);
}

// The words are literals with static lifetime, so the pointer can be kept in a jni::Call for a %s
// placeholder.
const char* truth(bool value)
{
    return value ? "true" : "false";
}

} // namespace

// Answers the wrapper already mapped to the Java object, and binds a new one only when there is
// none.
PGWindow* PGWindow::fromJava(jobject object)
{
    // The map is asked first so that a peer keeps its existing wrapper, which may be of a
    // subclass. The cast is unchecked: the object must be one whose wrapper is a PGWindow.
    if (Object* wrapper = jni::mapped(object))
        return static_cast<PGWindow*>(wrapper);
    // The runtime supplies the class for the new wrapper; when there is no runtime, bindNew gets a
    // null class.
    PGRuntime* runtime = PGRuntime::existing();
    return jni::bindNew<PGWindow>(object, runtime ? runtime->getPGWindowClass() : nullptr);
}

// Disposes of the Java window; the C++ wrapper is not deleted here.
int PGWindow::dispose()
{
    return call(*this, kDispose).status();
}

// Success answers the address of the caller's own rect, so nothing has to be freed; null tells
// that no rectangle was read.
Rect* PGWindow::getBounds(Rect& rect)
{
    return call(*this, kGetBounds).rectangle(rect) ? &rect : nullptr;
}

// The Java method returns a Rectangle and not an AWT Insets object, which is why the same reading
// as in getBounds applies.
Rect* PGWindow::getFrameInsets(Rect& insets)
{
    return call(*this, kGetFrameInsets).rectangle(insets) ? &insets : nullptr;
}

// The template argument chooses the wrapper type for the returned reference and has to fit the
// return type in the row's signature.
Graphics2D* PGWindow::getGraphics2D()
{
    return call(*this, kGetGraphics2D).wrapper<Graphics2D>();
}

int PGWindow::hide()
{
    return call(*this, kHide).status();
}

// The numbers go to Java alone, since this row's log texts have no placeholders.
int PGWindow::invalidate(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return call(*this, kInvalidate).status(x, y, width, height);
}

// The parent is used in two forms: a 32-bit number for the log and an object reference for Java.
// The log keeps the low half of a 64-bit address, so 0x00007F1234567890 shows as 0x34567890, and a
// null parent shows as 0x00000000.
int PGWindow::reparent(PGWindow* parent)
{
    return call(*this, kReparent, logAddress(parent)).status(jni::orNull(parent));
}

// This truth() is the finishing method of jni::Call for a "Z" result, not the helper above that
// words a bool for the log.
bool PGWindow::requestFocusInWindow()
{
    return call(*this, kRequestFocusInWindow).truth();
}

// The colour is given twice, first for the log and then for Java, whose int is signed: 0xFFFFFFFF
// is logged as 4294967295 but reads as -1 in Java.
int PGWindow::setBackground(uint32_t color)
{
    return call(*this, kSetBackground, color).status(color);
}

// The casts serve the %u placeholders only. An x of -8 is logged as 4294967288, while Java
// receives the signed -8.
int PGWindow::setBounds(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return call(*this, kSetBounds, static_cast<unsigned>(x), static_cast<unsigned>(y), static_cast<unsigned>(width),
                static_cast<unsigned>(height))
        .status(x, y, width, height);
}

// The log gets the word "true" or "false" for its %s, Java the bool itself for its "Z" parameter.
int PGWindow::setEnabled(bool enabled)
{
    return call(*this, kSetEnabled, truth(enabled)).status(enabled);
}

int PGWindow::setForeground(uint32_t color)
{
    return call(*this, kSetForeground, color).status(color);
}

int PGWindow::setFrameIcon(int32_t image)
{
    return call(*this, kSetFrameIcon).status(image);
}

int PGWindow::setResizable(bool resizable)
{
    return call(*this, kSetResizable, truth(resizable)).status(resizable);
}

int PGWindow::setTitle(const char* title)
{
    // A null title becomes an empty one, because the text is used both for a %s placeholder and to
    // make the Java string. Null and "" therefore have the same effect.
    const char* text = title ? title : "";
    return call(*this, kSetTitle, text).status(text);
}

int PGWindow::setUndecorated(bool undecorated)
{
    return call(*this, kSetUndecorated, truth(undecorated)).status(undecorated);
}

// As with setBounds, only the logged copy is unsigned: a state of -1 is logged as 4294967295 and
// passed on as -1.
int PGWindow::setWindowState(int32_t state)
{
    return call(*this, kSetWindowState, static_cast<unsigned>(state)).status(state);
}

int PGWindow::show()
{
    return call(*this, kShow).status();
}

int PGWindow::toBack()
{
    return call(*this, kToBack).status();
}

// The row has the same text for the lookup and for the call, so its log line alone doesn't tell
// which of the two raised.
int PGWindow::toFront()
{
    return call(*this, kToFront).status();
}

} // namespace Java
