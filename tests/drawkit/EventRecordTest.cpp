// Java events become the client's event record on the application's event thread: ids translated,
// parameters read, routed to filter and dispatcher or dropped.
#include <functional>
#include <string>
#include <vector>

#include "FakeProgram.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"

namespace {

// Asked for anew at each use and not kept in a variable, because a JNIEnv is valid only on the
// thread it was obtained for.
JNIEnv* env()
{
    return Java::VornJVM::getVornJVM()->getJNIEnv();
}

// Builds a Java object from a class name and constructor signature and answers a local reference.
// The variable arguments are read by the signature alone, so each must have exactly the JNI type
// it names: a plain 0 where it says J would be read as 64 bits. A constructor that is missing or
// throws gives null, which the callers check.
jobject newObject(const char* cls, const char* signature, ...)
{
    Java::LocalRef<jclass> c(env(), env()->FindClass(cls));
    const jmethodID init = env()->GetMethodID(c.get(), "<init>", signature);
    va_list args;
    va_start(args, signature);
    jobject object = init ? env()->NewObjectV(c.get(), init, args) : nullptr;
    va_end(args);
    // A pending Java exception makes most further JNI calls illegal, so it is printed for the test
    // log and cleared here. The null result then carries the failure.
    if (env()->ExceptionCheck()) {
        env()->ExceptionDescribe();
        env()->ExceptionClear();
    }
    return object;
}

// The time stamp is zero and the popup flag false in every mouse event made here. The click count
// matters, since it decides between a single and a double press.
jobject mouse(jobject source, jint id, jint modifiers, jint x, jint y, jint clicks, jint button)
{
    return newObject("java/awt/event/MouseEvent", "(Ljava/awt/Component;IJIIIIZI)V", source, id, jlong{0}, modifiers, x,
                     y, clicks, JNI_FALSE, button);
}

jobject key(jobject source, jint id, jint code, jchar character)
{
    return newObject("java/awt/event/KeyEvent", "(Ljava/awt/Component;IJIIC)V", source, id, jlong{0}, 0, code, character);
}

// The id is fixed at 507 and the position at 7, 8, which the table below expects back in x and y.
// The type is 0 for scrolling by units and 1 for scrolling by blocks.
jobject wheel(jobject source, jint modifiers, jint type, jint amount, jint rotation)
{
    return newObject("java/awt/event/MouseWheelEvent", "(Ljava/awt/Component;IJIIIIZIII)V", source, 507, jlong{0},
                     modifiers, 7, 8, 0, JNI_FALSE, type, amount, rotation);
}

// One application and one form serve all the cases, so the list of received records keeps growing.
// A case therefore notes the list's size before it acts and looks only at what came after.
class EventRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_app = new CApplication("events");
        ASSERT_TRUE(s_app->start(JvmEnvironment::runtime()));
        // The form is made on the event thread, and s_form is checked straight afterwards, so this
        // relies on the call returning only once the work is done.
        s_app->runOnEventThread([] {
            s_form = s_app->wrapper()->createForm("events", 0, 0, Rect{0, 0, 50, 40}, 0xFFFFFF, true);
            return 0u;
        });
        ASSERT_NE(s_form, nullptr);
        // The new form's first paint comes on its own; the cases count records from after it.
        ASSERT_TRUE(s_app->waitFor([](const std::vector<CApplication::Received>& r) {
            for (const auto& e : r)
                if (e.record.id == 2000 || e.record.id == 2001)
                    return true;
            return false;
        }));
    }
    static void TearDownTestSuite() { s_app->stop(); }

    // Hands the event to the wrapper on the owner thread (through a global reference: local ones belong to
    // their thread); answers what Java would get back.
    int deliver(jobject event, jint id)
    {
        // Starts at -1 so that work that never ran cannot pass for an answer of 0 or 1.
        int answer = -1;
        jobject shared = env()->NewGlobalRef(event);
        s_app->runOnEventThread([&] {
            // The id travels beside the event and need not be stored in it: the scroll event is
            // built without one, and the internal event carries another.
            answer = s_app->wrapper()->setEventObject(shared, id);
            return 0u;
        });
        env()->DeleteGlobalRef(shared);
        return answer;
    }

    // Copies the records from the given index to the end, in order of arrival, and answers an
    // empty list when nothing was added.
    std::vector<GuiEventRecord> since(size_t before)
    {
        std::vector<GuiEventRecord> records;
        const auto all = s_app->received();
        for (size_t i = before; i < all.size(); ++i)
            records.push_back(all[i].record);
        return records;
    }

    // Static because the suite's set-up is static and the framework makes a new fixture object for
    // each test.
    static CApplication* s_app;
    static Java::PGWindow* s_form;
};

CApplication* EventRecords::s_app = nullptr;
Java::PGWindow* EventRecords::s_form = nullptr;

TEST_F(EventRecords, TranslatedAndFilledByTheTable)
{
    const jobject src = s_form->getJavaObject();
    // The event is made by a function so that each is created in its own turn of the loop. When
    // reaches is false the expected values after it are placeholders and are not compared.
    struct Case {
        const char* what;
        std::function<jobject()> make;
        jint javaId;
        bool reaches;
        uint32_t id;
        int64_t param1;
        int64_t param2;
        int32_t x;
        int32_t y;
    };
    // Two presses become 508, and a drag without the button 1 mask 0x400 becomes 503. The wheel's
    // param1 packs two halves: rotation 1 gives -120, or 0xFF88, above and control gives 8 below,
    // so 0xFF880008, sign-extended to 64 bits by the cast. Rotation -1 with shift gives 0x0078 and
    // 4. The wheel's param2 is the amount 3, or for block scrolling 0xFFFFFFFF, which stays the
    // positive 4294967295 and is not -1.
    const Case cases[] = {
        {"single press", [&] { return mouse(src, 501, 0x400, 5, 6, 1, 1); }, 501, true, 501, 0x400, 1, 5, 6},
        {"double press", [&] { return mouse(src, 501, 0x400, 5, 6, 2, 1); }, 501, true, 508, 0x400, 1, 5, 6},
        {"release", [&] { return mouse(src, 502, 0, 9, 10, 1, 3); }, 502, true, 502, 0, 3, 9, 10},
        {"drag without button 1", [&] { return mouse(src, 506, 0x1000, 1, 2, 0, 0); }, 506, true, 503, 0x1000, 0, 1, 2},
        {"drag with button 1", [&] { return mouse(src, 506, 0x400, 1, 2, 0, 0); }, 506, true, 506, 0x400, 0, 1, 2},
        {"click dropped", [&] { return mouse(src, 500, 0, 1, 1, 1, 1); }, 500, false, 0, 0, 0, 0, 0},
        {"entered dropped", [&] { return mouse(src, 504, 0, 1, 1, 0, 0); }, 504, false, 0, 0, 0, 0, 0},
        {"typed a", [&] { return key(src, 400, 0, 'a'); }, 400, true, 400, 97, 0, 0, 0},
        {"typed escape dropped", [&] { return key(src, 400, 0, 27); }, 400, false, 0, 0, 0, 0, 0},
        {"typed delete dropped", [&] { return key(src, 400, 0, 127); }, 400, false, 0, 0, 0, 0, 0},
        {"pressed F1", [&] { return key(src, 401, 0x70, 0xFFFF); }, 401, true, 401, 0x70, 0, 0, 0},
        {"wheel towards the user with control",
         [&] { return wheel(src, 0x80, 0, 3, 1); }, 507, true, 507, static_cast<int32_t>(0xFF880008u), 3, 7, 8},
        {"wheel away with shift, block scrolling",
         [&] { return wheel(src, 0x40, 1, 3, -1); }, 507, true, 507, 0x00780004, 0xFFFFFFFF, 7, 8},
        {"resized", [&] { return newObject("java/awt/event/ComponentEvent", "(Ljava/awt/Component;I)V", src, 101); },
         101, true, 101, 0, 0, 0, 0},
        {"shown dropped", [&] { return newObject("java/awt/event/ComponentEvent", "(Ljava/awt/Component;I)V", src, 102); },
         102, false, 0, 0, 0, 0, 0},
        {"scroll", [&] { return newObject("vornkit/portableGUI/utility/PGScrollEvent", "(Ljava/lang/Object;II)V", src, 1, 42); },
         2009, true, 2009, 1, 42, 0, 0},
    };
    for (const Case& c : cases) {
        Java::LocalRef<jobject> event(env(), c.make());
        ASSERT_TRUE(event) << c.what;
        const size_t before = s_app->received().size();
        // The answer is 0 for delivered and dropped events alike, so only the record list tells
        // the two apart.
        EXPECT_EQ(deliver(event.get(), c.javaId), 0) << c.what;
        const auto records = since(before);
        if (!c.reaches) {
            EXPECT_TRUE(records.empty()) << c.what;
            continue;
        }
        // Must stop the test on failure, since the next line reads the first element.
        ASSERT_EQ(records.size(), 1u) << c.what;
        const GuiEventRecord& r = records[0];
        EXPECT_EQ(r.id, c.id) << c.what;
        EXPECT_EQ(r.param1, c.param1) << c.what;
        EXPECT_EQ(r.param2, c.param2) << c.what;
        EXPECT_EQ(r.x, c.x) << c.what;
        EXPECT_EQ(r.y, c.y) << c.what;
        // The target is the address of the C++ window wrapper as an integer, not the Java
        // component that was the event's source.
        EXPECT_EQ(r.target, static_cast<int64_t>(reinterpret_cast<intptr_t>(s_form))) << c.what;
        EXPECT_EQ(r.reserved1, 0u) << c.what;
    }
}

TEST_F(EventRecords, PaintGoesToTheFilterOnlyAndAnswersItsResult)
{
    Java::LocalRef<jobject> area(env(), newObject("java/awt/Rectangle", "(IIII)V", 1, 2, 30, 20));
    Java::LocalRef<jobject> paint(env(), newObject("vornkit/portableGUI/utility/PGPaintEvent",
                                                   "(Lvornkit/portableGUI/utility/PGWindow;ILjava/awt/Rectangle;)V",
                                                   s_form->getJavaObject(), 2000, area.get()));
    ASSERT_TRUE(paint);
    Rect seen{};
    bool hadGraphics = false;
    // param2 holds the address of a rectangle. It is copied while the filter runs, so the later
    // checks do not depend on how long that memory lives.
    s_app->onPaint = [&](GuiEventRecord& record) {
        seen = *reinterpret_cast<const Rect*>(static_cast<intptr_t>(record.param2));
        hadGraphics = record.param1 != 0;
        return 1;
    };
    const size_t before = s_app->received().size();
    EXPECT_EQ(deliver(paint.get(), 2000), 1);
    // Replacing the filter also keeps the rectangle seen by the first paint. A filter result of 1
    // came back as 1, while 2 comes back as 0.
    s_app->onPaint = [](GuiEventRecord&) { return 2; };
    EXPECT_EQ(deliver(paint.get(), 2000), 0);
    // The application outlives this test, so a filter left in place would go on answering paints
    // in later cases.
    s_app->onPaint = nullptr;
    const auto records = since(before);
    ASSERT_EQ(records.size(), 2u);  // the filter's two, never the dispatcher
    EXPECT_TRUE(hadGraphics);
    EXPECT_EQ(seen.left, 1);
    EXPECT_EQ(seen.top, 2);
    // Java gives x, y, width and height, while the record's rectangle holds edges: 1 + 30 = 31 and
    // 2 + 20 = 22.
    EXPECT_EQ(seen.right, 31);
    EXPECT_EQ(seen.bottom, 22);
}

TEST_F(EventRecords, UnknownIdsAreLoggedAndForeignSourcesIgnored)
{
    LogCapture log;
    Java::LocalRef<jobject> odd(env(), newObject("java/awt/event/ComponentEvent", "(Ljava/awt/Component;I)V",
                                                 s_form->getJavaObject(), 1500));
    // Taken once for both deliveries, so the empty check at the end covers the unknown id as well
    // as the foreign source.
    const size_t before = s_app->received().size();
    EXPECT_EQ(deliver(odd.get(), 1500), 0);
    EXPECT_TRUE(log.contains("PGApplication::setEventObject, unknown id=1500"));

    // A component the client did not make has no wrapper: nothing happens, nothing is logged.
    log.clear();
    Java::LocalRef<jobject> stranger(env(), newObject("java/awt/Canvas", "()V"));
    Java::LocalRef<jobject> press(env(), mouse(stranger.get(), 501, 0, 1, 1, 1, 1));
    EXPECT_EQ(deliver(press.get(), 501), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(since(before).empty());
}

TEST_F(EventRecords, InternalEventsNeedNoKnownSource)
{
    // The source is a plain string, which no window wrapper could match. The record's id is the
    // event's own 3005, not the 2016 it is delivered with, and the negative numbers show that
    // target and param2 keep their sign.
    Java::LocalRef<jobject> internal(env(), newObject("vornkit/portableGUI/utility/PGInternalEvent",
                                                      "(Ljava/lang/Object;IIJJ)V", env()->NewStringUTF("x"), 3005, -2,
                                                      jlong{11}, jlong{-12}));
    const size_t before = s_app->received().size();
    EXPECT_EQ(deliver(internal.get(), 2016), 0);
    const auto records = since(before);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 3005u);
    EXPECT_EQ(records[0].target, -2);
    EXPECT_EQ(records[0].param1, 11);
    EXPECT_EQ(records[0].param2, -12);
}

} // namespace
