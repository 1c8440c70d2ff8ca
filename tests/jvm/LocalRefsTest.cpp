// A program thread attached to the JVM has no Java frame to pop, so a wrapper that leaves a local
// reference behind leaks it for the life of the thread. The JVM's own JNI checks count them: this test
// sweeps the wrappers on such a thread and reads the checks' warnings from standard output.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "FakeProgram.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "vomos/VornJVM.h"
#include "vomos/XHeap.h"

namespace {

// Runs work on a newly attached thread with standard output going to a file; answers what was written.
std::string outputOfAttachedThread(const std::function<void(JNIEnv*)>& work)
{
    char path[] = "/tmp/vorn-localrefs-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0)
        return "mkstemp failed";
    std::fflush(stdout);
    const int saved = dup(1);
    dup2(file, 1);
    std::thread([&] {
        Java::VornJVM* host = Java::VornJVM::getVornJVM();
        JNIEnv* env = host->attachCurrentThread("local references");
        if (env)
            work(env);
        host->detachCurrentThread();
    }).join();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(file);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    unlink(path);
    return text.str();
}

class LocalReferences : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_app = new CApplication("local references");
        ASSERT_TRUE(s_app->start(JvmEnvironment::runtime()));
    }
    static void TearDownTestSuite() { s_app->stop(); }
    static CApplication* s_app;
};

CApplication* LocalReferences::s_app = nullptr;

// Whether the JVM's checks report a deliberate leak on this machine; the sweep below means something only
// when they do. On some machines the JVM prints nothing for it, and then both tests are skipped.
bool checksSeeALeak()
{
    static const bool seen = outputOfAttachedThread([](JNIEnv* env) {
                                 for (int i = 0; i < 40; ++i)
                                     env->NewStringUTF("left behind");
                             }).find("JNI local refs") != std::string::npos;
    return seen;
}

TEST_F(LocalReferences, TheChecksSeeALeak)
{
    if (!checksSeeALeak())
        GTEST_SKIP() << "the JVM's JNI checks reported no deliberate leak here";
}

TEST_F(LocalReferences, WrappersLeaveNoneBehindOnAThreadWithoutAJavaFrame)
{
    if (!checksSeeALeak())
        GTEST_SKIP() << "the JVM's JNI checks reported no deliberate leak here";
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    Java::PGApplication* app = s_app->wrapper();
    const std::string output = outputOfAttachedThread([&](JNIEnv*) {
        Java::PGDraw* kit = app->getDrawKit();
        Java::PGWindow* form = app->createForm("refs", 0, 0, Rect{0, 0, 80, 60}, 0xFFFFFF, true);
        Java::PGWindow* child = app->createControlClippingCanvas(0x10000000, Rect{1, 1, 20, 20}, form);
        for (int i = 0; i < 40; ++i) {
            Rect r{};
            form->getBounds(r);
            form->setTitle("title");
            child->setBounds(2, 2, 10, 10);
            Java::Graphics2D* g = form->getGraphics2D();
            kit->drawString(g, "text", Rect{0, 0, 50, 20}, 0);
            kit->setFont(g, "Dialog", 10.0f, false, false, false, false);
            kit->pdrawFilledRectangle(g, Rect{0, 0, 10, 10});
            const Java::Point points[] = {{0, 0}, {5, 5}, {0, 5}};
            kit->pdrawPolygon(g, points, 3);
            Java::Shape* clip = g->getClip();
            if (clip)
                clip->getBounds(r);
            Java::Shape* region = kit->rcreateRectangleRegion(r);
            Java::Shape* both = kit->rORRegions(region, clip);
            kit->rgetBoundingRect(both, r);
            Java::Graphics2D* clone = kit->mgetClonedBuffer(g, true, 10, 10);
            kit->mdestroyBuffer(clone);
            delete clone;
            delete both;
            delete region;
            delete clip;
            delete g;
            runtime->getMonitorBounds(0, r);
            runtime->getSystemColor(5);
            char* menu = runtime->getSystemMenu(1, nullptr);
            vosPrivateHeap().free(menu);
            char* fonts = app->getAllFonts();
            vosPrivateHeap().free(fonts);
            app->copyStringToClipboard("clip");
            char* clip2 = app->copyStringFromClipboard();
            vosPrivateHeap().free(clip2);
            app->postInternalEvent(3001, 0, i, 0);
            child->reparent(child);  // throws in Java: the exception's reference goes too
        }
        form->dispose();
        delete child;
        delete form;
    });
    EXPECT_EQ(output.find("JNI local refs"), std::string::npos) << output;
    EXPECT_EQ(output.find("FATAL ERROR"), std::string::npos) << output;
}

} // namespace
