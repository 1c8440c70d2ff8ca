// The animation's own thread: it plays frames until it is stopped, draws only while its owner shows on the
// active form, and ends on a stop even while the one who stops it holds the application's mutex.
#include <gtest/gtest.h>

#include <atomic>

#include "AnimationTestSupport.h"
#include "vomos/ThreadMutex.h"

namespace {

std::atomic<bool> g_formActive{true};
std::atomic<int> g_formAsked{0};

bool formActive(CWindow*)
{
    ++g_formAsked;
    return g_formActive.load();
}

class AnimationThread : public AnimationTest {
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        javaApp->startThreads = true;
        g_formActive = true;
        g_formAsked = 0;
        CPictureAnimation::SetFormActiveQuery(formActive);
        animation = new CPictureAnimation(&owner, true);
        for (int32_t delay : {10, 10, 10})
            animation->AddFrame(picture(), delay, 0, 0, 0, PICTURE_NO_COLOR);
    }
    void TearDown() override
    {
        if (animation) {
            EXPECT_TRUE(animation->StopAndWait(false, 5000));
            animation->Delete();
        }
        javaApp->joinThreads();
        AnimationTest::TearDown();
    }
    static std::size_t imageCount(const std::vector<FrameDraw>& draws)
    {
        std::size_t count = 0;
        for (const FrameDraw& d : draws)
            count += d.what == "image" ? 1 : 0;
        return count;
    }
    bool waitForImages(std::size_t count)
    {
        return javaApp->kit.waitFor([count](const std::vector<FrameDraw>& d) { return imageCount(d) >= count; });
    }

    CPictureAnimation* animation = nullptr;
};

TEST_F(AnimationThread, PlaysItsFramesInTurnUntilStoppedAndCanBeStartedAgain)
{
    ASSERT_EQ(animation->Start(0), VR_OK);
    EXPECT_TRUE(animation->IsRunning());
    ASSERT_TRUE(waitForImages(5));
    EXPECT_TRUE(animation->StopAndWait(true, 5000));
    EXPECT_FALSE(animation->IsRunning());
    EXPECT_EQ(animation->GetCurrentFrame(), 0u);
    EXPECT_TRUE(animation->IsAutoplay());
    const std::vector<int32_t> images = javaApp->kit.images();
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(images[i], static_cast<int32_t>(i % 3) + 1) << i;

    // Nothing is drawn once it has ended; a new start plays from the first frame with the event reset.
    javaApp->joinThreads();
    const std::size_t drawn = images.size();
    EXPECT_EQ(javaApp->kit.images().size(), drawn);
    ASSERT_EQ(animation->Start(0), VR_OK);
    ASSERT_TRUE(waitForImages(drawn + 2));
    EXPECT_EQ(javaApp->kit.images()[drawn], 1);
    EXPECT_EQ(javaApp->threadRequests, 2);
}

TEST_F(AnimationThread, EndsOnAStopThatComesWhileItWaitsForTheMutexItsStopperHolds)
{
    ASSERT_EQ(animation->Start(0), VR_OK);
    ASSERT_TRUE(waitForImages(1));
    ThreadMutexLock held(app->GetMutex());
    const std::size_t drawn = imageCount(javaApp->kit.draws());
    EXPECT_TRUE(animation->StopAndWait(false, 5000));
    EXPECT_FALSE(animation->IsRunning());
    EXPECT_EQ(imageCount(javaApp->kit.draws()), drawn);
}

TEST_F(AnimationThread, ARunningAnimationThatIsDeletedEndsItsThreadFirst)
{
    ASSERT_EQ(animation->Start(0), VR_OK);
    ASSERT_TRUE(waitForImages(2));
    animation->Delete();
    animation = nullptr;
    // The thread has ended: nothing more is drawn, and it can be joined.
    const std::size_t drawn = imageCount(javaApp->kit.draws());
    javaApp->joinThreads();
    EXPECT_EQ(imageCount(javaApp->kit.draws()), drawn);
}

TEST_F(AnimationThread, DrawsNothingWhileItsFormIsInactiveAndGoesOnFromTheFrameItKept)
{
    AnimatedWindow* formWindow = &form;
    owner.form = formWindow;
    ASSERT_EQ(animation->Start(0), VR_OK);
    ASSERT_TRUE(waitForImages(2));
    g_formActive = false;
    // Once the thread has asked twice more it has drawn its last frame and looks every half second.
    const int asked = g_formAsked.load();
    ASSERT_TRUE(WaitUntil([&] { return g_formAsked.load() >= asked + 2; }));
    const std::vector<int32_t> before = javaApp->kit.images();
    const uint32_t kept = animation->GetCurrentFrame();
    EXPECT_NE(kept, 0u);
    EXPECT_EQ(static_cast<uint32_t>(before.back()), kept);

    g_formActive = true;
    ASSERT_TRUE(waitForImages(before.size() + 1));
    EXPECT_EQ(static_cast<uint32_t>(javaApp->kit.images()[before.size()]), kept % 3 + 1);
}

TEST_F(AnimationThread, ServerFramesArePaintedByTheirOwnerOnTheThreadOfItsApplication)
{
    CPictureAnimation server(&owner, false);
    server.SetFrame(1, picture());
    server.SetFrame(2, picture());
    ASSERT_EQ(server.Start(10), VR_OK);
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> guard(owner.lock);
        return owner.painted.size() >= 2;
    }));
    EXPECT_TRUE(server.StopAndWait(false, 5000));
    std::lock_guard<std::mutex> guard(owner.lock);
    for (CApplication* drawing : owner.paintApplications)
        EXPECT_EQ(drawing, app);
}

} // namespace
