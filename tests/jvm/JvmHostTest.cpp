// The JVM host and the wrappers' core: class table, class cache, signatures, strings, the object map and
// the exception check.
#include <cstring>
#include <string>
#include <thread>

#include "FakeProgram.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "vomos/XHeap.h"

namespace {

// A JNIEnv belongs to one thread, so it is fetched anew at each use instead of being kept in a
// static. The JVM must exist already, which the test environment sees to.
JNIEnv* env()
{
    return Java::VornJVM::getVornJVM()->getJNIEnv();
}

// One Java method as JNI looks it up. The signature is part of the key: createFontMetrics and
// mgetPixelColor stand in the table twice, once for each overload.
struct MethodRow {
    const char* cls;
    const char* name;
    const char* signature;
    bool isStatic;
};

// Class names are in the form FindClass takes, with slashes instead of dots.
constexpr const char* kRuntime = "vornkit/portableGUI/utility/PGRuntime";
constexpr const char* kApp = "vornkit/portableGUI/utility/PGApplication";
constexpr const char* kDraw = "vornkit/portableGUI/utility/PGDraw";
constexpr const char* kWindow = "vornkit/portableGUI/utility/PGWindow";

// Every Java method the wrappers of this bridge call, with the signature they call it by.
const MethodRow kMethods[] = {
    {kRuntime, "getInstance", "()Lvornkit/portableGUI/utility/PGRuntime;", true},
    {kRuntime, "callInvokeAndWait", "(JIIIJJJ)V", false},
    {kRuntime, "clearImage", "(I)V", false},
    {kRuntime, "createApplication", "(Ljava/lang/String;)Lvornkit/portableGUI/utility/PGApplication;", false},
    {kRuntime, "cleanupAfterAppClosed", "()V", false},
    {kRuntime, "getMonitorBounds", "(I)Ljava/awt/Rectangle;", true},
    {kRuntime, "getMonitorWorkBounds", "(I)Ljava/awt/Rectangle;", true},
    {kRuntime, "getNumberOfMonitors", "()I", true},
    {kRuntime, "getScreenResolution", "()I", true},
    {kRuntime, "getSystemColor", "(I)I", true},
    {kRuntime, "getSystemMenu", "(ILjava/awt/Component;)Ljava/lang/String;", true},
    {kRuntime, "getSystemMetrics", "(I)I", true},
    {kRuntime, "isHeadless", "()Z", false},
    {kRuntime, "outputWindowClear", "()V", false},
    {kRuntime, "outputWindowClose", "()Lvornkit/portableGUI/utility/PGWriteDialogMetrics;", false},
    {kRuntime, "outputWindowInitialise", "(ZZLjava/lang/String;FZZILjava/lang/String;IIII)V", false},
    {kRuntime, "outputWindowWrite", "(Ljava/lang/String;)V", false},
    {kRuntime, "startNewApplication", "(JLjava/lang/String;)V", false},
    {kApp, "closeApplication", "()V", false},
    {kApp, "copyStringFromClipboard", "()Ljava/lang/String;", false},
    {kApp, "copyStringToClipboard", "(Ljava/lang/String;)V", false},
    {kApp, "createCMDColor",
     "(Lvornkit/portableGUI/utility/PGWindow;Ljava/lang/String;I[IZZ)Lvornkit/portableGUI/utility/PGColorMetrics;", false},
    {kApp, "createCMDFile", "(I)Lvornkit/portableGUI/utility/PGCMDFile;", false},
    {kApp, "createCMDFont",
     "(Lvornkit/portableGUI/utility/PGWindow;Ljava/lang/String;Ljava/lang/String;IZZZZI)"
     "Lvornkit/portableGUI/utility/PGFontMetrics;", false},
    {kApp, "createFontMetrics", "(Ljava/lang/String;IZZIII)Lvornkit/portableGUI/utility/PGFontMetrics;", false},
    {kApp, "createCMDPrint", "()Lvornkit/portableGUI/routines/print/PGPrint;", false},
    {kApp, "createForm", "(Ljava/lang/String;IIIIIIIZ)Lvornkit/portableGUI/utility/PGWindow;", false},
    {kApp, "createChildForm",
     "(Ljava/lang/String;IIIIIIILvornkit/portableGUI/utility/PGWindow;Z)Lvornkit/portableGUI/utility/PGWindow;", false},
    {kApp, "createControlClippingCanvas",
     "(IIIIILvornkit/portableGUI/utility/PGWindow;)Lvornkit/portableGUI/utility/PGWindow;", false},
    {kApp, "createMediaPlayer",
     "(IIIIILvornkit/portableGUI/utility/PGWindow;)Lvornkit/portableGUI/utility/PGMediaPlayer;", false},
    {kApp, "createFontMetrics", "(I)Lvornkit/portableGUI/utility/PGFontMetrics;", false},
    {kApp, "createSwingControl",
     "(ILjava/lang/String;IIIIIILvornkit/portableGUI/utility/PGWindow;)Lvornkit/portableGUI/utility/PGWindow;", false},
    {kApp, "getAllFonts", "()Ljava/lang/String;", false},
    {kApp, "getDrawKit", "()Lvornkit/portableGUI/utility/PGDraw;", false},
    {kApp, "getLockingKeyState", "(I)Z", false},
    {kApp, "loadBrush", "(Ljava/nio/ByteBuffer;)I", false},
    {kApp, "loadImage", "(Ljava/nio/ByteBuffer;I)I", false},
    {kApp, "loadImageWithTransparentColor", "(Ljava/nio/ByteBuffer;IIZ)I", false},
    {kApp, "postInternalEvent", "(IIJJ)V", false},
    {kApp, "processAllEvents", "()V", false},
    {kApp, "setDebugApplication", "(Z)V", false},
    {kApp, "startModal", "()V", false},
    {kApp, "startNewAnimationThread", "(J)V", false},
    {kApp, "stopModal", "()V", false},
    {kWindow, "dispose", "()V", false},
    {kWindow, "getBounds", "()Ljava/awt/Rectangle;", false},
    {kWindow, "getGraphics2D", "()Ljava/awt/Graphics2D;", false},
    {kWindow, "hide", "()V", false},
    {kWindow, "invalidate", "(IIII)V", false},
    {kWindow, "reparent", "(Lvornkit/portableGUI/utility/PGWindow;)V", false},
    {kWindow, "requestFocusInWindow", "()Z", false},
    {kWindow, "setBackground", "(I)V", false},
    {kWindow, "setBoundsFromVorn", "(IIII)V", false},
    {kWindow, "setEnabled", "(Z)V", false},
    {kWindow, "setForeground", "(I)V", false},
    {kWindow, "setFrameIcon", "(I)V", false},
    {kWindow, "setResizable", "(Z)V", false},
    {kWindow, "setTitle", "(Ljava/lang/String;)V", false},
    {kWindow, "setUndecorated", "(Z)V", false},
    {kWindow, "setWindowState", "(I)V", false},
    {kWindow, "show", "()V", false},
    {kWindow, "toBack", "()V", false},
    {kWindow, "toFront", "()V", false},
    {"vornkit/portableGUI/utility/PGMediaPlayer", "cloneMediaPlayer",
     "()Lvornkit/portableGUI/utility/PGMediaPlayer;", false},
    {"vornkit/portableGUI/utility/PGColorMetrics", "getCustomColor", "(I)I", false},
    {"java/awt/Shape", "getBounds", "()Ljava/awt/Rectangle;", false},
    {"java/awt/Graphics", "getClip", "()Ljava/awt/Shape;", false},
    {"java/awt/AWTEvent", "getSource", "()Ljava/lang/Object;", false},
    {"java/awt/event/WindowEvent", "getNewState", "()I", false},
    {"java/awt/event/WindowEvent", "getOppositeWindow", "()Ljava/awt/Window;", false},
    {"java/awt/event/InputEvent", "getModifiersEx", "()I", false},
    {"java/awt/event/KeyEvent", "getKeyChar", "()C", false},
    {"java/awt/event/KeyEvent", "getKeyCode", "()I", false},
    {"java/awt/event/KeyEvent", "setKeyChar", "(C)V", false},
    {"java/awt/event/KeyEvent", "setKeyCode", "(I)V", false},
    {"java/awt/event/MouseEvent", "getButton", "()I", false},
    {"java/awt/event/MouseEvent", "getClickCount", "()I", false},
    {"java/awt/event/MouseEvent", "getX", "()I", false},
    {"java/awt/event/MouseEvent", "getY", "()I", false},
    {"java/awt/event/MouseWheelEvent", "getScrollAmount", "()I", false},
    {"java/awt/event/MouseWheelEvent", "getScrollType", "()I", false},
    {"java/awt/event/MouseWheelEvent", "getUnitsToScroll", "()I", false},
    {"java/awt/event/MouseWheelEvent", "getWheelRotation", "()I", false},
    {"vornkit/portableGUI/utility/PGInternalEvent", "getInternalId", "()I", false},
    {"vornkit/portableGUI/utility/PGInternalEvent", "getWindowId", "()I", false},
    {"vornkit/portableGUI/utility/PGInternalEvent", "getData1", "()J", false},
    {"vornkit/portableGUI/utility/PGInternalEvent", "getData2", "()J", false},
    {"vornkit/portableGUI/utility/PGPaintEvent", "getGraphics", "()Ljava/awt/Graphics;", false},
    {"vornkit/portableGUI/utility/PGPaintEvent", "getRectangle", "()Ljava/awt/Rectangle;", false},
    {"vornkit/portableGUI/utility/PGScrollEvent", "getOrientation", "()I", false},
    {"vornkit/portableGUI/utility/PGScrollEvent", "getValue", "()I", false},
    {kDraw, "drawArrow", "(Ljava/awt/Graphics2D;IIIIII)V", false},
    {kDraw, "drawBorder", "(Ljava/awt/Graphics2D;IIIIII)V", false},
    {kDraw, "drawCheckBox", "(Ljava/awt/Graphics2D;IIIIIZIZ)V", false},
    {kDraw, "drawFocus", "(Ljava/awt/Graphics2D;IIII)V", false},
    {kDraw, "drawImage", "(Ljava/awt/Graphics2D;IIIIIIII)V", false},
    {kDraw, "drawImageTile", "(Ljava/awt/Graphics2D;IIIIIII)V", false},
    {kDraw, "drawOptionButton", "(Ljava/awt/Graphics2D;IIIIIZIZ)V", false},
    {kDraw, "drawScrollBar", "(Ljava/awt/Graphics2D;IIIIZII)V", false},
    {kDraw, "drawString", "(Ljava/awt/Graphics2D;Ljava/lang/String;IIIII)V", false},
    {kDraw, "drawStringBaseLine", "(Ljava/awt/Graphics2D;Ljava/lang/String;IIZZIIII)V", false},
    {kDraw, "pdrawTextWithRotatedGlyphs", "(Ljava/awt/Graphics2D;Ljava/lang/String;IIII)V", false},
    {kDraw, "mgetRegion", "(Ljava/awt/Graphics2D;)Ljava/awt/Shape;", false},
    {kDraw, "mcopyBufferRegions", "(Ljava/awt/Graphics2D;IIIIIIII)V", false},
    {kDraw, "mcreateByteBufferFromRegion", "(IIII)Ljava/nio/ByteBuffer;", false},
    {kDraw, "mcreateByteBufferFromBuffer", "(Ljava/awt/Graphics2D;IIII)Ljava/nio/ByteBuffer;", false},
    {kDraw, "mcreateOffscreenBuffer", "(II)Ljava/awt/Graphics2D;", false},
    {kDraw, "mdestroyBuffer", "(Ljava/awt/Graphics2D;)V", false},
    {kDraw, "mdrawWindowControl", "(Ljava/awt/Graphics2D;IIIIII)V", false},
    {kDraw, "mgetClonedBuffer", "(Ljava/awt/Graphics2D;ZII)Ljava/awt/Graphics2D;", false},
    {kDraw, "mgetPixelColor", "(III)I", false},
    {kDraw, "mgetPixelColor", "(II)I", false},
    {kDraw, "pdrawBrushFilledChord", "(Ljava/awt/Graphics2D;IIIIIIIIIII)V", false},
    {kDraw, "pdrawBrushFilledEllipse", "(Ljava/awt/Graphics2D;IIIIIII)V", false},
    {kDraw, "pdrawBrushFilledPie", "(Ljava/awt/Graphics2D;IIIIIIIIIII)V", false},
    {kDraw, "pdrawBrushFilledPolygon", "(Ljava/awt/Graphics2D;[I[IIIII)V", false},
    {kDraw, "pdrawBrushFilledRectangle", "(Ljava/awt/Graphics2D;IIIIIII)V", false},
    {kDraw, "pdrawBrushFilledRoundRectangle", "(Ljava/awt/Graphics2D;IIIIIIIII)V", false},
    {kDraw, "pdrawEraseRectangle", "(Ljava/awt/Graphics2D;IIIII)V", false},
    {kDraw, "pdrawFillColor", "(Ljava/awt/Graphics2D;I)V", false},
    {kDraw, "pdrawFillStyle", "(Ljava/awt/Graphics2D;I)V", false},
    {kDraw, "pdrawLine", "(Ljava/awt/Graphics2D;IIII)V", false},
    {kDraw, "pdrawMode", "(Ljava/awt/Graphics2D;I)V", false},
    {kDraw, "pdrawSwingControl", "(Ljava/awt/Graphics2D;Lvornkit/portableGUI/utility/PGWindow;II)V", false},
    {kDraw, "pdrawTextAlign", "(Ljava/awt/Graphics2D;I)V", false},
    {kDraw, "pdrawArc", "(Ljava/awt/Graphics2D;IIIIIIII)V", false},
    {kDraw, "pdrawChord", "(Ljava/awt/Graphics2D;IIIIIIII)V", false},
    {kDraw, "pdrawEllipse", "(Ljava/awt/Graphics2D;IIII)V", false},
    {kDraw, "pdrawFillPolygonRegion", "(Ljava/awt/Graphics2D;[I[III)V", false},
    {kDraw, "pdrawFilledRectangle", "(Ljava/awt/Graphics2D;IIII)V", false},
    {kDraw, "pdrawFloodFill", "(Ljava/awt/Graphics2D;IIIIIIIIII)V", false},
    {kDraw, "pdrawGrid", "(Ljava/awt/Graphics2D;IIIIIII)V", false},
    {kDraw, "pdrawLineAttributes", "(Ljava/awt/Graphics2D;III)V", false},
    {kDraw, "pdrawPie", "(Ljava/awt/Graphics2D;IIIIIIII)V", false},
    {kDraw, "pdrawPoint", "(Ljava/awt/Graphics2D;FFI)V", false},
    {kDraw, "pdrawPolygon", "(Ljava/awt/Graphics2D;[I[II)V", false},
    {kDraw, "pdrawPolyline", "(Ljava/awt/Graphics2D;[I[II)V", false},
    {kDraw, "pdrawRectangle", "(Ljava/awt/Graphics2D;IIII)V", false},
    {kDraw, "pdrawRoundRectangle", "(Ljava/awt/Graphics2D;IIIIII)V", false},
    {kDraw, "pdrawShapeFill", "(Ljava/awt/Graphics2D;Ljava/awt/Shape;)V", false},
    {kDraw, "pdrawTextColor", "(Ljava/awt/Graphics2D;I)V", false},
    {kDraw, "psetTransform", "(Ljava/awt/Graphics2D;DDDDII)V", false},
    {kDraw, "prestoreTransform", "(Ljava/awt/Graphics2D;)V", false},
    {kDraw, "rANDRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;", false},
    {kDraw, "rcreateEllipticRegion", "(IIII)Ljava/awt/Shape;", false},
    {kDraw, "rgetBoundingRect", "(Ljava/awt/Shape;)Ljava/awt/Rectangle;", false},
    {kDraw, "risEmpty", "(Ljava/awt/Shape;)Z", false},
    {kDraw, "risPointInRegion", "(Ljava/awt/Shape;II)Z", false},
    {kDraw, "risRectInRegion", "(Ljava/awt/Shape;IIII)Z", false},
    {kDraw, "roffsetRegion", "(Ljava/awt/Shape;II)Ljava/awt/Shape;", false},
    {kDraw, "rORRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;", false},
    {kDraw, "rcreateRectangleRegion", "(IIII)Ljava/awt/Shape;", false},
    {kDraw, "rsubtractRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;", false},
    {kDraw, "rXORRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;", false},
    {kDraw, "setClipArea", "(Ljava/awt/Graphics2D;Ljava/awt/Shape;)V", false},
    {kDraw, "setClipRectangle", "(Ljava/awt/Graphics2D;IIII)V", false},
    {kDraw, "setCursor", "(Lvornkit/portableGUI/utility/PGWindow;I)V", false},
    {kDraw, "setCustomCursor", "(Lvornkit/portableGUI/utility/PGWindow;I)V", false},
    {kDraw, "setFont", "(Ljava/awt/Graphics2D;Ljava/lang/String;FZZZZ)V", false},
    {kDraw, "setupOffscreenBuffer", "(Z)V", false},
};

// The first loop makes sure that the whole cache is filled, whichever tests ran before. After
// that, asking for a class again has to give the same reference without raising the lookup count.
TEST(JavaClassCache, EveryEntryResolvesOnceAndSharesOneReference)
{
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    for (int i = 0; i < Java::PGRuntime::kCachedClassCount; ++i) {
        const auto which = static_cast<Java::PGRuntime::CachedClass>(i);
        EXPECT_NE(runtime->cachedClass(which), nullptr) << Java::PGRuntime::cachedClassName(which);
    }
    // Read after the loop, because a first request for a class may still count as a lookup.
    const unsigned lookups = runtime->classLookups();
    const jclass first = runtime->getPGWindowClass();
    EXPECT_EQ(runtime->getPGWindowClass(), first);
    EXPECT_EQ(runtime->classLookups(), lookups);
}

// These classes have no entry that the cache test walks through, so they are looked up by name
// through JNI, which shows that the host has defined them as well.
TEST(JavaClassCache, ClassesOutsideTheCacheAreDefinedToo)
{
    for (const char* name : {"vornkit/portableGUI/utility/PGColorMetrics", "vornkit/portableGUI/utility/PGCMDFile",
                             "vornkit/portableGUI/utility/PGWriteDialogMetrics",
                             "vornkit/portableGUI/routines/print/PGPrint", "vornkit/portableGUI/utility/PGRuntime"}) {
        Java::LocalRef<jclass> cls(env(), env()->FindClass(name));
        EXPECT_TRUE(cls) << name;
        // A failed FindClass leaves an exception pending, and the next lookup must not be made
        // with one. Clearing it lets the remaining names be tested too.
        env()->ExceptionClear();
    }
}

// Looks up the whole table without calling anything, so a renamed method or a changed parameter
// shows here and not later as a NoSuchMethodError in a wrapper. For example, "(JIIIJJJ)V" matches
// a method that takes a long, three ints and three longs and returns nothing; a changed return
// type breaks the match too.
TEST(JavaLibrary, EveryCalledMethodResolvesWithItsSignature)
{
    for (const MethodRow& row : kMethods) {
        Java::LocalRef<jclass> cls(env(), env()->FindClass(row.cls));
        // Stops the test, since the lookups below must not be given a null class.
        ASSERT_TRUE(cls) << row.cls;
        // JNI keeps the two kinds apart: GetMethodID does not find a static method, nor
        // GetStaticMethodID an instance method, so a wrong isStatic in a row fails as a wrong
        // signature does.
        const jmethodID id = row.isStatic ? env()->GetStaticMethodID(cls.get(), row.name, row.signature)
                                          : env()->GetMethodID(cls.get(), row.name, row.signature);
        EXPECT_NE(id, nullptr) << row.cls << "." << row.name << row.signature;
        // A missing method leaves NoSuchMethodError pending. It is cleared so that one bad row is
        // reported and the rows after it are still checked.
        env()->ExceptionClear();
    }
    Java::LocalRef<jclass> app(env(), env()->FindClass(kApp));
    EXPECT_NE(env()->GetFieldID(app.get(), "cppThreadPointer", "J"), nullptr);
    Java::LocalRef<jclass> colors(env(), env()->FindClass("vornkit/portableGUI/utility/PGColorMetrics"));
    EXPECT_NE(env()->GetFieldID(colors.get(), "selectedColor", "I"), nullptr);
    env()->ExceptionClear();
}

// Sends text to Java and back, and checks the UTF-16 units in between, so that two conversions
// with matching errors cannot cancel each other out.
TEST(JvmHost, TextCrossesAsWindows1252)
{
    Java::VornJVM* host = Java::VornJVM::getVornJVM();
    // Nine bytes: C, a, f, 0xE9, space, 0x80, space, 0x9F and the exclamation mark. A hex escape
    // runs on as long as hex digits follow, so the space or mark after each one also ends it.
    const char* text = "Caf\xE9 \x80 \x9F!";
    Java::LocalRef<jstring> string(env(), host->newStringCharacters(env(), text));
    ASSERT_TRUE(string);
    const jchar* chars = env()->GetStringChars(string.get(), nullptr);
    // One UTF-16 unit for each byte. UTF-8 decoding would not keep this count, as the three high
    // bytes are not valid sequences there.
    ASSERT_EQ(env()->GetStringLength(string.get()), 9);
    EXPECT_EQ(chars[3], 0xE9);
    // 0x80 is the euro sign and 0x9F is Y with diaeresis in Windows-1252. Plain widening of the
    // bytes, as for Latin-1, would give 0x80 and 0x9F here, while 0xE9 is the same in both.
    EXPECT_EQ(chars[5], 0x20AC);
    EXPECT_EQ(chars[7], 0x0178);
    // The characters from GetStringChars are held until they are released, so this comes after the
    // last look at them.
    env()->ReleaseStringChars(string.get(), chars);

    char* back = host->getStringCharacters(env(), string.get());
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back, text);
    // The text belongs to the caller and goes back through the host that allocated it.
    host->freeStringCharacters(back);

    // A character outside the code page comes back as '?', a surrogate pair as one.
    const jchar wide[] = {'a', 0x4E2D, 0xD83D, 0xDE00, 'b'};
    // The length counts UTF-16 units, not characters: the surrogate pair takes two of the five.
    Java::LocalRef<jstring> foreign(env(), env()->NewString(wide, 5));
    char* mapped = host->getStringCharacters(env(), foreign.get());
    // Five units become four bytes: a, one mark for 0x4E2D, one for the pair 0xD83D 0xDE00, and b.
    // Converting unit by unit would give three marks.
    EXPECT_STREQ(mapped, "a??b");
    host->freeStringCharacters(mapped);
    // A null string gives null and not an empty text, so callers can tell the two apart.
    EXPECT_EQ(host->getStringCharacters(env(), nullptr), nullptr);
}

// The map goes by the Java object and not by the value of a reference: two different local
// references to one rectangle have to lead to the same C++ wrapper.
TEST(JavaObjectMap, AnyReferenceFindsTheOneWrapper)
{
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    // AllocObject creates the object without running a constructor, which is enough here, as the
    // test is about identity and not about the rectangle's values.
    jobject rectangle = env()->AllocObject(runtime->getRectangleClass());
    ASSERT_NE(rectangle, nullptr);
    // Taken before the wrapper is made, because the first reference can no longer be used after
    // that.
    jobject second = env()->NewLocalRef(rectangle);
    Java::Rectangle* wrapper = Java::Rectangle::fromJava(rectangle);  // consumes the first reference
    ASSERT_NE(wrapper, nullptr);
    // The object has its wrapper by now, so no new one is made. The second reference is still used
    // below and is deleted by the test itself.
    EXPECT_EQ(Java::Rectangle::fromJava(second), wrapper);
    // The map answers the base class pointer, so the wrapper is converted before the two are
    // compared.
    EXPECT_EQ(Java::VornJVM::getVornJVM()->getMap(second), static_cast<Java::Object*>(wrapper));
    delete wrapper;
    // The destructor has to take the entry out. If it stayed, the next lookup of this object would
    // hand out a pointer to freed memory.
    EXPECT_EQ(Java::VornJVM::getVornJVM()->getMap(second), nullptr);
    env()->DeleteLocalRef(second);
}

// A wrapper may be deleted on a thread that was not attached to the JVM and so has no JNIEnv. Its
// map entry has to go even then.
TEST(JavaObjectMap, WrapperDestroyedOnAThreadWithoutJniIsForgotten)
{
    Java::VornJVM* host = Java::VornJVM::getVornJVM();
    jobject rectangle = env()->AllocObject(JvmEnvironment::runtime()->getRectangleClass());
    // A global reference keeps the object alive and usable for the lookup after fromJava has
    // consumed the local one.
    jobject keep = env()->NewGlobalRef(rectangle);
    Java::Rectangle* wrapper = Java::Rectangle::fromJava(rectangle);
    ASSERT_NE(wrapper, nullptr);
    // Joined at once, so the destructor has finished before the map is asked.
    std::thread([wrapper] { delete wrapper; }).join();
    EXPECT_EQ(host->getMap(keep), nullptr);
    env()->DeleteGlobalRef(keep);
}

// Calls the Java class's native dump with counts inside and outside a ten-byte array. A count of 3
// dumps three bytes; 0, -1 and 99 dump the whole array, so the native does not read past its end.
TEST(JavaNatives, InfoDumpTakesTheCountOnlyWithinTheArray)
{
    Java::LocalRef<jclass> runtimeClass(env(), env()->FindClass(kRuntime));
    // The signature names a byte array and an int, with no return value.
    const jmethodID dump = env()->GetStaticMethodID(runtimeClass.get(), "vomInfoDump", "([BI)V");
    ASSERT_NE(dump, nullptr);
    Java::LocalRef<jbyteArray> bytes(env(), env()->NewByteArray(10));
    const jbyte values[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    env()->SetByteArrayRegion(bytes.get(), 0, 10, values);
    struct Case {
        jint count;
        const char* dumped;
    };
    const Case cases[] = {
        {3, "0000: 00 01 02"},
        {0, "0000: 00 01 02 03 04 05 06 07 08 09"},
        {-1, "0000: 00 01 02 03 04 05 06 07 08 09"},
        {99, "0000: 00 01 02 03 04 05 06 07 08 09"},
    };
    for (const Case& c : cases) {
        // A new capture for each case empties the shared lines, so the check for one line sees
        // this call's output alone.
        LogCapture log;
        env()->CallStaticVoidMethod(runtimeClass.get(), dump, bytes.get(), c.count);
        // Checked before anything else is done through JNI, since most calls are not allowed while
        // an exception is pending.
        ASSERT_FALSE(env()->ExceptionCheck());
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u) << c.count;
        const std::string& line = lines[0];
        EXPECT_NE(line.find(c.dumped), std::string::npos) << c.count << ": " << line;
        // Finding the text is not enough, because a dump of all ten bytes also begins with "0000:
        // 00 01 02". From "0000:" to the end the line must be exactly as long as expected: 14
        // characters for three bytes, 35 for ten. Whatever the log puts in front does not count.
        EXPECT_EQ(line.size() - line.find("0000:"), std::strlen(c.dumped)) << c.count << ": " << line;
    }
}

TEST(JavaObject, CheckWithNothingPendingLogsNothing)
{
    LogCapture log;
    // A wrapper that has been given no Java object: the check must cope with that too, answer 0
    // and write no line.
    Java::Rectangle unbound;
    EXPECT_EQ(unbound.checkException(nullptr, "never"), 0);
    EXPECT_TRUE(log.lines().empty());
}

// An empty text is stored as null, and the copy held before is dropped. Code that reads such a
// member therefore has one case for "no text", and the test ends with nothing left to free.
TEST(JavaObject, SetStringCopyKeepsNoEmptyText)
{
    char* member = nullptr;
    EXPECT_STREQ(Java::Object::setStringCopy(&member, "Arial"), "Arial");
    EXPECT_EQ(Java::Object::setStringCopy(&member, ""), nullptr);
    EXPECT_EQ(member, nullptr);
}

// Asks for the instance again after the environment has made it, which must give the same pointer
// and not start a second JVM. The values below are those of the headless run.
TEST(JavaRuntime, SecondInstanceIsTheSameAndSystemQueriesAnswer)
{
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    EXPECT_EQ(Java::PGRuntime::getInstance(), runtime);
    EXPECT_TRUE(runtime->getNativesRegistered());
    // Headless: the answer says that no window can be shown.
    EXPECT_FALSE(runtime->isHeadless());
    EXPECT_EQ(runtime->getSystemColor(5), 0xFFFFFFu);
    // The classic highlight and scroll-bar width.
    EXPECT_EQ(runtime->getSystemColor(13), 0x6A240Au);
    EXPECT_EQ(runtime->getSystemMetrics(2), 16u);
    Rect bounds{};
    // The answer is the address of the caller's own struct, so the call can be used directly as an
    // argument.
    EXPECT_EQ(runtime->getMonitorBounds(0, bounds), &bounds);
    // The width is the difference of the edges, so the check does not depend on where the monitor
    // begins.
    EXPECT_EQ(bounds.right - bounds.left, 800);
}

TEST(JavaRuntime, SystemMenuCaptionsAreTheOnesTheWindowCodeAsksFor)
{
    // The MDI system menu's entries and the position each one asks for, with the caption it shows itself.
    struct Entry {
        int32_t position;
        const char* caption;
    };
    const Entry entries[] = {{4, "&Restore"}, {3, "Mi&nimize"}, {2, "Ma&ximize"}, {1, "&Close\tCtrl+F4"}};
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    for (const Entry& entry : entries) {
        // The second argument is the component, for which null is accepted here.
        char* caption = runtime->getSystemMenu(entry.position, nullptr);
        ASSERT_NE(caption, nullptr) << entry.position;
        EXPECT_STREQ(caption, entry.caption) << entry.position;
        // The caption is the caller's and comes from the private heap, so it has to go back there
        // and not to free or delete.
        vosPrivateHeap().free(caption);
    }
    // Positions outside 1 to 4, tried here as 0 and 99, have no caption and answer null, which
    // leaves nothing to free.
    EXPECT_EQ(runtime->getSystemMenu(0, nullptr), nullptr);
    EXPECT_EQ(runtime->getSystemMenu(99, nullptr), nullptr);
}

// Gives a drawing wrapper a Java class that lacks its methods and checks that a failed call is
// logged, leaves no exception behind and is looked up again the next time, while a proper kit
// keeps working.
TEST(JavaDrawKit, MissingMethodIsLoggedDrawsNothingAndIsTriedAgain)
{
    LogCapture log;
    // With null instead of a Java object this still answers a usable kit, which the test owns and
    // deletes at the end.
    Java::PGDraw* real = Java::PGDraw::fromJava(nullptr);
    ASSERT_NE(real, nullptr);
    // Made by the real kit, so that the graphics object is valid and the missing method is the one
    // thing that can fail below.
    Java::Graphics2D* g = real->mcreateOffscreenBuffer(40, 40);
    ASSERT_NE(g, nullptr);

    // A kit bound to a class without the drawing methods: each call is logged with the exception.
    Java::PGDraw lacking;
    // java.awt.Rectangle is a real class, so the binding succeeds, but it has no pdrawGrid and the
    // lookup fails at the first drawing call.
    ASSERT_TRUE(lacking.javaObjectInit(JvmEnvironment::runtime()->getRectangleClass(), nullptr));
    const Rect r{0, 0, 10, 10};
    lacking.pdrawGrid(g, r, 2, 2, 0);
    // The same call again: it is logged a second time only if the failed lookup was not remembered
    // and the first exception was cleared.
    lacking.pdrawGrid(g, r, 2, 2, 0);
    int grid = 0;
    for (const std::string& line : log.lines())
        grid += line == "PGDraw::pdrawGrid(): caused an exception";
    EXPECT_EQ(grid, 2);
    EXPECT_TRUE(log.contains("java.lang.NoSuchMethodError"));
    // The logged text holds the name and signature that were looked up, the same as in the
    // pdrawGrid row of kMethods.
    EXPECT_TRUE(log.contains(".pdrawGrid(Ljava/awt/Graphics2D;IIIIIII)V"));

    // The real kit goes on working on the same thread afterwards.
    log.clear();
    // An exception left pending by the failed calls would disturb this one, since it uses the same
    // thread's JNIEnv.
    real->pdrawGrid(g, r, 2, 2, 0);
    EXPECT_FALSE(log.contains("caused an exception"));
    // The buffer is destroyed through the kit while its wrapper still exists; the wrapper and then
    // the kit are deleted after that.
    real->mdestroyBuffer(g);
    delete g;
    delete real;
}

} // namespace
