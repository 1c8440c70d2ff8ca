/*
 * Drives the Java application object over JNI and turns the Java objects it returns into C++
 * wrappers. An operation pairs a row of the kMethods table with the method ID slot of the same
 * index, and the resulting jni::Call converts the arguments, makes the call and turns the result
 * into a number, a text or a wrapper. The constructor must get through its set-up steps in order,
 * because its last step, bindThread, records the thread on which setEventObject later accepts
 * events. The draw wrapper is the one factory result kept here; the other factories hand theirs to
 * the caller.
 */
#include "drawkit/PGApplication.h"

#include "JniCall.h"
#include "drawkit/PGCommonDialogs.h"
#include "drawkit/JavaNatives.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGFontMetrics.h"
#include "drawkit/PGMediaPlayer.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGTextBox.h"
#include "drawkit/PGWindow.h"
#include "general/protocol/PeerKinds.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"

namespace Java {

namespace {

using jni::kInstance;
using jni::kOwnClass;

// Null when no runtime exists; the constructor passes that on to javaObjectInit instead of testing
// it here.
jclass applicationClass()
{
    PGRuntime* runtime = PGRuntime::existing();
    return runtime ? runtime->getPGApplicationClass() : nullptr;
}

// Puts an empty string in place of null, so the Java methods that receive these texts get a String
// object rather than a null reference. The result is either the caller's own pointer or a literal,
// so there is nothing to free.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// The values index both kMethods and m_methods. A new operation therefore needs its enumerator,
// its table row at the same position and a larger kMethodCount, with kOpCount kept last because it
// supplies the count.
enum Op {
    kCloseApplication, kCopyStringFromClipboard, kCopyStringToClipboard, kCreateCMDColor, kCreateForm,
    kCreateChildForm, kCreateControlClippingCanvas, kCreateSwingControl, kGetAllFonts, kGetDrawKit,
    kGetLockingKeyState, kLoadBrush, kLoadImage, kLoadImageWithTransparentColor, kPostInternalEvent,
    kProcessAllEvents, kSetDebugApplication, kStartModal, kStartNewAnimationThread, kStopModal, kCreateCMDFont,
    kCreateFontMetrics, kCreateFontMetricsByNumber, kCreateCMDFile, kCreateCMDPrint, kCreateMediaPlayer, kOpCount
};

constexpr jni::Method kMethods[] = {
    {kCloseApplication, kOwnClass, "closeApplication", "()V", kInstance,
     "PGApplication::closeApplication: GetMethodID() caused an exception",
     "PGApplication::closeApplication: CallVoidMethod() caused an exception"},
    {kCopyStringFromClipboard, kOwnClass, "copyStringFromClipboard", "()Ljava/lang/String;", kInstance,
     "PGApplication::copyStringFromClipboard caused an exception",
     "PGApplication::copyStringFromClipboard: CallObjectMethod() caused an exception"},
    {kCopyStringToClipboard, kOwnClass, "copyStringToClipboard", "(Ljava/lang/String;)V", kInstance,
     "PGApplication::copyStringToClipboard: GetMethodID() caused an exception",
     "PGApplication::copyStringToClipboard: CallVoidMethod() caused an exception",
     "PGApplication::copyStringToClipboard: newStringCharacters() caused an exception"},
    {kCreateCMDColor, kOwnClass, "createCMDColor",
     "(Lvornkit/portableGUI/utility/PGWindow;Ljava/lang/String;I[IZZ)"
     "Lvornkit/portableGUI/utility/PGColorMetrics;", kInstance,
     "PGApplication::createCMDColor: GetMethodID() caused an exception",
     "PGApplication::createCMDColor: CallObjectMethod() caused an exception",
     "PGApplication::createCMDColor: newStringCharacters() caused an exception"},
    {kCreateForm, kOwnClass, "createForm",
     "(Ljava/lang/String;IIIIIIIZ)Lvornkit/portableGUI/utility/PGWindow;", kInstance,
     "PGApplication::createForm: GetMethodID() caused an exception",
     "PGApplication::createForm: CallObjectMethod() caused an exception",
     "PGApplication::createForm: newStringCharacters() caused an exception"},
    {kCreateChildForm, kOwnClass, "createChildForm",
     "(Ljava/lang/String;IIIIIIILvornkit/portableGUI/utility/PGWindow;Z)"
     "Lvornkit/portableGUI/utility/PGWindow;", kInstance,
     "PGApplication::createChildForm: GetMethodID() caused an exception",
     "PGApplication::createChildForm: CallObjectMethod() caused an exception",
     "PGApplication::createChildForm: newStringCharacters() caused an exception"},
    {kCreateControlClippingCanvas, kOwnClass, "createControlClippingCanvas",
     "(IIIIILvornkit/portableGUI/utility/PGWindow;)Lvornkit/portableGUI/utility/PGWindow;", kInstance,
     "PGApplication::createControlClippingCanvas: GetMethodID() caused an exception",
     "PGApplication::createControlClippingCanvas: CallObjectMethod() caused an exception"},
    {kCreateSwingControl, kOwnClass, "createSwingControl",
     "(ILjava/lang/String;IIIIIILvornkit/portableGUI/utility/PGWindow;)"
     "Lvornkit/portableGUI/utility/PGWindow;", kInstance,
     "PGApplication::createSwingControl: GetMethodID() caused an exception",
     "PGApplication::createSwingControl: CallObjectMethod() caused an exception",
     "PGApplication::createSwingControl: newStringCharacters() caused an exception"},
    {kGetAllFonts, kOwnClass, "getAllFonts", "()Ljava/lang/String;", kInstance,
     "PGApplication::getAllFonts caused an exception",
     "PGApplication::getAllFonts: CallObjectMethod() caused an exception"},
    {kGetDrawKit, kOwnClass, "getDrawKit", "()Lvornkit/portableGUI/utility/PGDraw;", kInstance,
     "PGApplication::getDrawKit: GetMethodID() caused an exception",
     "PGApplication::getDrawKit: CallObjectMethod() caused an exception"},
    {kGetLockingKeyState, kOwnClass, "getLockingKeyState", "(I)Z", kInstance,
     "PGApplication::getLockingKeyState(): GetMethodID() caused an exception",
     "PGApplication::getLockingKeyState(): CallBooleanMethod() caused an exception"},
    {kLoadBrush, kOwnClass, "loadBrush", "(Ljava/nio/ByteBuffer;)I", kInstance,
     "PGApplication::loadBrush(): GetMethodID() caused an exception",
     "PGApplication::loadBrush(): CallIntMethod() caused an exception",
     "PGApplication::loadBrush(): NewDirectByteBuffer() caused an exception"},
    {kLoadImage, kOwnClass, "loadImage", "(Ljava/nio/ByteBuffer;I)I", kInstance,
     "PGApplication::loadImage(): GetMethodID() caused an exception",
     "PGApplication::loadImage(): CallIntMethod() caused an exception",
     "PGApplication::loadImage(): NewDirectByteBuffer() caused an exception"},
    {kLoadImageWithTransparentColor, kOwnClass, "loadImageWithTransparentColor",
     "(Ljava/nio/ByteBuffer;IIZ)I", kInstance,
     "PGApplication::loadImageWithTransparentColor: GetMethodID() caused an exception",
     "PGApplication::loadImageWithTransparentColor: CallIntMethod() caused an exception",
     "PGApplication::loadImageWithTransparentColor: NewDirectByteBuffer() caused an exception"},
    {kPostInternalEvent, kOwnClass, "postInternalEvent", "(IIJJ)V", kInstance,
     "PGApplication::postInternalEvent: GetMethodID() caused an exception",
     "PGApplication::postInternalEvent: CallVoidMethod() caused an exception"},
    {kProcessAllEvents, kOwnClass, "processAllEvents", "()V", kInstance,
     "PGApplication::processAllEvents: GetMethodID() caused an exception",
     "PGApplication::processAllEvents: CallVoidMethod() caused an exception"},
    {kSetDebugApplication, kOwnClass, "setDebugApplication", "(Z)V", kInstance,
     "PGApplication::setDebugApplication: GetMethodID() caused an exception",
     "PGApplication::setDebugApplication: CallVoidMethod() caused an exception"},
    {kStartModal, kOwnClass, "startModal", "()V", kInstance,
     "PGApplication::startModal: GetMethodID() caused an exception",
     "PGApplication::startModal: CallVoidMethod() caused an exception"},
    {kStartNewAnimationThread, kOwnClass, "startNewAnimationThread", "(J)V", kInstance,
     "PGApplication::startNewAnimationThread: GetMethodID() caused an exception",
     "PGApplication::startNewAnimationThread: CallVoidMethod() caused an exception"},
    {kStopModal, kOwnClass, "stopModal", "()V", kInstance,
     "PGApplication::stopModal: GetMethodID() caused an exception",
     "PGApplication::stopModal: CallVoidMethod() caused an exception"},
    {kCreateCMDFont, kOwnClass, "createCMDFont",
     "(Lvornkit/portableGUI/utility/PGWindow;Ljava/lang/String;Ljava/lang/String;IZZZZI)"
     "Lvornkit/portableGUI/utility/PGFontMetrics;", kInstance,
     "PGApplication::createCMDFont: GetMethodID() caused an exception",
     "PGApplication::createCMDFont: CallObjectMethod() caused an exception",
     "PGApplication::createCMDFont: newStringCharacters() caused an exception"},
    {kCreateFontMetrics, kOwnClass, "createFontMetrics",
     "(Ljava/lang/String;IZZIII)Lvornkit/portableGUI/utility/PGFontMetrics;", kInstance,
     "PGApplication::createFontMetrics: GetMethodID() caused an exception",
     "PGApplication::createFontMetrics(\"%s\",%u,%s,%s): CallObjectMethod() caused an exception",
     "PGApplication::createFontMetrics(\"%s\",%u,%s,%s): newStringCharacters() caused an exception"},
    {kCreateFontMetricsByNumber, kOwnClass, "createFontMetrics", "(I)Lvornkit/portableGUI/utility/PGFontMetrics;",
     kInstance, "PGApplication::createFontMetrics: GetMethodID() caused an exception",
     "PGApplication::createFontMetrics: CallObjectMethod() caused an exception"},
    {kCreateCMDFile, kOwnClass, "createCMDFile", "(I)Lvornkit/portableGUI/utility/PGCMDFile;", kInstance,
     "PGApplication::createCMDFile: GetMethodID() caused an exception",
     "PGApplication::createCMDFile: CallObjectMethod() caused an exception"},
    {kCreateCMDPrint, kOwnClass, "createCMDPrint", "()Lvornkit/portableGUI/routines/print/PGPrint;", kInstance,
     "PGApplication::createCMDPrint: GetMethodID() caused an exception",
     "PGApplication::createCMDPrint: CallObjectMethod() caused an exception"},
    {kCreateMediaPlayer, kOwnClass, "createMediaPlayer",
     "(IIIIILvornkit/portableGUI/utility/PGWindow;)Lvornkit/portableGUI/utility/PGMediaPlayer;", kInstance,
     "PGApplication::createMediaPlayer: GetMethodID() caused an exception",
     "PGApplication::createMediaPlayer: CallObjectMethod() caused an exception"},
};
// A row placed out of enum order would make an operation call some other Java method, so the order
// is checked while compiling.
static_assert(jni::inOrder(kMethods));

} // namespace

// Each step depends on the one before, and a failed step returns early with the object still
// constructed. In that state m_pThread stays null, which makes setEventObject answer 0 to whatever
// it is given.
PGApplication::PGApplication(jobject application) : m_cppThreadPointer(nullptr), m_pThread(nullptr), m_pDrawKit(nullptr)
{
    // Ties the enum to the size the class declares for m_methods; without it an added operation
    // could index past the end of the array.
    static_assert(kOpCount == kMethodCount);
    // Before C++20 a default-constructed std::atomic has no defined value, so the slots are set to
    // null before a Call gets their address. Relaxed order is enough because no other thread can
    // know this object yet.
    for (auto& id : m_methods)
        id.store(nullptr, std::memory_order_relaxed);
    // Registering natives and looking up the field both use m_javaClass, so the Java object and
    // its class have to be attached first.
    if (!javaObjectInit(applicationClass(), application))
        return;
    // The outcome is kept in a member as well as tested, so it can still be told after
    // construction whether the Java class has its native methods.
    m_nativesRegistered = m_pJVM->registerNatives(m_javaClass, applicationNatives());
    if (!m_nativesRegistered)
        return;
    JNIEnv* env = environment();
    // The signature J is a Java long, wide enough to hold a native pointer on both 32-bit and
    // 64-bit platforms.
    m_cppThreadPointer = env ? env->GetFieldID(m_javaClass, "cppThreadPointer", "J") : nullptr;
    // GetFieldID reports a missing field through a pending exception and a null ID, and both are
    // checked. Resetting the member to null keeps bindThread from writing through an unusable ID.
    if (checkException(env, "PGApplication::PGApplication(0x%08X): GetFieldID() caused an exception",
                       logAddress(application)) != 0 || !m_cppThreadPointer) {
        m_cppThreadPointer = nullptr;
        return;
    }
    // The constructing thread becomes the event thread, so the application has to be created on
    // the thread that will deliver its events.
    bindThread();
}

// The application owns the wrapper that getDrawKit hands out, so pointers obtained from it end
// with this object. Deleting null is harmless when getDrawKit was never called.
PGApplication::~PGApplication()
{
    delete m_pDrawKit;
    m_pDrawKit = nullptr;
}

// Reuses the wrapper already mapped to the Java object and makes a new one only when there is
// none. The cast is not checked at run time, so the argument must be a Java application object. A
// new wrapper is returned even if its constructor stopped early.
PGApplication* PGApplication::fromJava(jobject application)
{
    if (Object* wrapper = jni::mapped(application))
        return static_cast<PGApplication*>(wrapper);
    return new PGApplication(application);
}

// Makes the current thread the event thread and publishes its pointer in the Java field
// cppThreadPointer. A later call from another thread moves event handling to that one. Answers 1
// when there is nothing to write to, otherwise the result of checkException; m_pThread has changed
// in either case.
int PGApplication::bindThread()
{
    m_pThread = ThreadManager::currentThread();
    JNIEnv* env = environment();
    if (!env || !m_javaObject || !m_cppThreadPointer)
        return 1;
    // Going through intptr_t keeps the conversion valid where pointers are narrower than the
    // 64-bit jlong.
    env->SetLongField(m_javaObject, m_cppThreadPointer, static_cast<jlong>(reinterpret_cast<intptr_t>(m_pThread)));
    return checkException(env, "PGApplication::PGApplication(): SetLongField() caused an exception");
}

// The text is passed as an argument to "%s", so percent signs in it are printed rather than taken
// as format directives. The leading :: is needed because this member hides the global function of
// the same name.
void PGApplication::vomLog(const char* text)
{
    ::vomLog("%s", text ? text : "");
}

void PGApplication::vomInfo(const char* text)
{
    ::vomInfo("%s", text ? text : "");
}

void PGApplication::vomInfoDump(const void* bytes, std::size_t count)
{
    ::vomInfoDump("PGApplication", bytes, count);
}

// Builds a short-lived call object from the table row and the ID slot with the same index. The op
// must be one of the enumerators below kOpCount, since it indexes both arrays directly.
jni::Call<> PGApplication::call(int op)
{
    return jni::Call<>(*this, kMethods[op], &m_methods[op]);
}

void PGApplication::closeApplication()
{
    call(kCloseApplication).run();
}

void PGApplication::processAllEvents()
{
    call(kProcessAllEvents).run();
}

void PGApplication::startModal()
{
    call(kStartModal).run();
}

void PGApplication::stopModal()
{
    call(kStopModal).run();
}

char* PGApplication::copyStringFromClipboard()
{
    return call(kCopyStringFromClipboard).text();
}

char* PGApplication::getAllFonts()
{
    return call(kGetAllFonts).text();
}

// The Java method returns void, so the answer tells whether the call went through, not what the
// clipboard holds afterwards.
bool PGApplication::copyStringToClipboard(const char* text)
{
    return call(kCopyStringToClipboard).succeeded(orEmpty(text));
}

bool PGApplication::getLockingKeyState(int32_t virtualKey)
{
    return call(kGetLockingKeyState).truth(virtualKey);
}

// The bytes reach Java as a direct ByteBuffer, which refers to the caller's memory instead of
// copying it, so they must stay valid for the whole call. The -1 is the answer when the call
// fails.
int32_t PGApplication::loadBrush(const void* bytes, int32_t length)
{
    return call(kLoadBrush).value<jint>(-1, jni::Bytes(bytes, length));
}

int32_t PGApplication::loadImage(const void* bytes, int32_t length)
{
    // The two -1 values differ in role: the first is the fallback result, the last is the int that
    // Java receives after the buffer.
    return call(kLoadImage).value<jint>(-1, jni::Bytes(bytes, length), -1);
}

// The Java side takes -1 in place of the caller's third value.
int32_t PGApplication::loadImageWithTransparentColor(const void* bytes, int32_t length, int32_t, int32_t color,
                                                     bool flag)
{
    // After the fallback -1, the arguments follow the signature (ByteBuffer, int, int, boolean):
    // the buffer, the fixed -1, the color and the flag.
    return call(kLoadImageWithTransparentColor).value<jint>(-1, jni::Bytes(bytes, length), -1, color, flag);
}

// The four values have the same order and meaning as those setEventObject reads back from a
// PGInternalEvent: id, window, then two 64-bit data values.
void PGApplication::postInternalEvent(uint32_t id, uint32_t windowId, int64_t data1, int64_t data2)
{
    call(kPostInternalEvent).run(id, windowId, data1, data2);
}

void PGApplication::setDebugApplication(bool on)
{
    call(kSetDebugApplication).run(on);
}

// True means the Java call completed without failing; it says nothing about how the animation
// itself goes on.
bool PGApplication::startNewAnimationThread(int64_t animation)
{
    return call(kStartNewAnimationThread).succeeded(animation);
}

// Asks Java once and keeps the wrapper. A null result is not remembered, so the next call tries
// again. The caller must not delete what it gets, because the destructor does.
PGDraw* PGApplication::getDrawKit()
{
    if (!m_pDrawKit)
        m_pDrawKit = call(kGetDrawKit).wrapper<PGDraw>();
    return m_pDrawKit;
}

// --- factories -------------------------------------------------------------------------------------

PGWindow* PGApplication::createForm(const char* text, uint32_t style1, uint32_t style2, const Rect& rect,
                                    uint32_t backColor, bool flag)
{
    // The signature lists seven ints after the text: two styles, four from rect and the background
    // color. Rect thus stands for four Java arguments, and adding or moving one here means
    // changing the signature too.
    return call(kCreateForm).wrapper<PGWindow>(orEmpty(text), style1, style2, rect, backColor, flag);
}

PGWindow* PGApplication::createChildForm(const char* text, uint32_t style1, uint32_t style2, const Rect& rect,
                                         uint32_t backColor, PGWindow* parent, bool flag)
{
    // Same seven ints as createForm, but the parent window comes before the flag, in the order the
    // signature gives.
    return call(kCreateChildForm)
        .wrapper<PGWindow>(orEmpty(text), style1, style2, rect, backColor, jni::orNull(parent), flag);
}

PGWindow* PGApplication::createControlClippingCanvas(uint32_t style, const Rect& rect, PGWindow* parent)
{
    // The five ints of the signature are the style followed by the four that rect expands to.
    return call(kCreateControlClippingCanvas).wrapper<PGWindow>(style, rect, jni::orNull(parent));
}

PGWindow* PGApplication::createSwingControl(int32_t kind, const char* text, int32_t number, uint32_t style, int32_t x,
                                            int32_t y, int32_t w, int32_t h, PGWindow* parent)
{
    // The same Java method serves all kinds; the range, inclusive at both ends, only decides the
    // C++ wrapper class. Text kinds get a PGTextBox, returned as its PGWindow base, so code that
    // needs the text operations has to know the kind it asked for.
    if (kind >= PeerKind::FirstText && kind <= PeerKind::LastText)
        return call(kCreateSwingControl)
            .wrapper<PGTextBox>(kind, orEmpty(text), number, style, x, y, w, h, jni::orNull(parent));
    return call(kCreateSwingControl)
        .wrapper<PGWindow>(kind, orEmpty(text), number, style, x, y, w, h, jni::orNull(parent));
}

// customColors is both input and output: it must hold count entries, which are sent to Java and
// then overwritten with the colors read back. A result of 0xFFFFFFFF means no color could be
// obtained, and a -1 from getSelectedColor becomes that same value after the cast.
uint32_t PGApplication::createCMDColor(PGWindow* owner, const char* title, uint32_t initial, uint32_t* customColors,
                                       int32_t count, bool flag1, bool flag2)
{
    const char* arrayText = "PGApplication::createCMDColor: NewIntArray() caused an exception";
    // The raw Java object is held in a LocalRef while adopt makes the wrapper from it, so this
    // uses object() rather than wrapper().
    LocalRef<jobject> result = call(kCreateCMDColor)
                                   .object(jni::orNull(owner), orEmpty(title), initial,
                                           jni::Ints(customColors, count, arrayText), flag1, flag2);
    PGColorMetrics* metrics = jni::adopt<PGColorMetrics>(result);
    if (!metrics)
        return 0xFFFFFFFF;
    // Runs only when a wrapper exists, so on failure the caller's colors stay as they were. With a
    // count of zero or less nothing is copied.
    for (int32_t i = 0; i < count; ++i)
        customColors[i] = static_cast<uint32_t>(metrics->getCustomColor(i));
    const uint32_t selected = static_cast<uint32_t>(metrics->getSelectedColor());
    // The metrics object is just a carrier for the answers, so both the custom and the selected
    // colors must be read before it goes.
    delete metrics;
    return selected;
}

Object* PGApplication::createCMDFile(int32_t kind)
{
    return call(kCreateCMDFile).wrapper<PGCMDFile>(kind);
}

// The Java side takes a whole number for the size, so the cast drops the fraction: 10.75 becomes
// 10.
PGFontMetrics* PGApplication::createCMDFont(PGWindow* owner, const char* text1, const char* text2, float size,
                                            bool flag1, bool flag2, bool flag3, bool flag4, int32_t number)
{
    return call(kCreateCMDFont)
        .wrapper<PGFontMetrics>(jni::orNull(owner), orEmpty(text1), orEmpty(text2), static_cast<int32_t>(size), flag1,
                                flag2, flag3, flag4, number);
}

PGFontMetrics* PGApplication::createFontMetrics(const char* face, int32_t size, bool bold, bool italic, int32_t first,
                                                int32_t last)
{
    const char* name = orEmpty(face);
    // This operation's failure texts contain "%s",%u,%s,%s, so the call object is built here with
    // matching values rather than through call(), which supplies none. The template types must
    // follow those placeholders in order. The local variable hides the member function of the same
    // name.
    jni::Call<const char*, unsigned, const char*, const char*> call(
        *this, kMethods[kCreateFontMetrics], &m_methods[kCreateFontMetrics], name, static_cast<unsigned>(size),
        bold ? "true" : "false", italic ? "true" : "false");
    // The signature ends in three ints: first, last and a fixed -1.
    return call.wrapper<PGFontMetrics>(name, size, bold, italic, first, last, int32_t{-1});
}

Object* PGApplication::createCMDPrint()
{
    return call(kCreateCMDPrint).wrapper<PGCMDPrint>();
}

PGWindow* PGApplication::createMediaPlayer(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style,
                                           PGWindow* parent)
{
    // The cast keeps the style's bits, so a style with the top bit set reaches Java as a negative
    // int. It is the fifth int, after the position and size.
    return call(kCreateMediaPlayer)
        .wrapper<PGMediaPlayer>(x, y, width, height, static_cast<int32_t>(style), jni::orNull(parent));
}

PGFontMetrics* PGApplication::createFontMetrics(int32_t font)
{
    // This row's texts have no placeholders, so the plain call() is enough here, unlike in the
    // overload that takes a face name.
    return call(kCreateFontMetricsByNumber).wrapper<PGFontMetrics>(font);
}

} // namespace Java
