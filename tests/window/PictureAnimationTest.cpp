// Picture animation without a display: the frame array, the start and its refusals, the frames drawn with
// the previous frame's disposal, and a GIF cut into its frames.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "GifTestFiles.h"
#include "general/FreeImageDesc.h"
#include "general/PictureInfo.h"
#include "guiObjects/CCanvas.h"

namespace {

// Frame arrays are built by hand or cut from encoded GIF bytes, played one step at a time on the
// test's own thread, and checked through the recorded draws, the frame counters and the reference
// counts of the pictures. Frame numbers start at 1, and a current frame of 0 means that none has
// been drawn yet. Each drawing call moves to the next frame that has a picture, first applies the
// disposal of the frame before it and returns the delay until the next call. GIF frames reach the
// drawing kit as images, while server frames are painted by their owner. A frame that is accepted
// takes over the caller's reference to its picture, and a refused one leaves it with the caller.
class PictureAnimation : public AnimationTest {
protected:
    // A GIF-style animation of frames with the given delays, disposals and offsets; the frames' image ids
    // are 1, 2, 3 ... in order.
    struct FrameSpec {
        int32_t delay;
        // In the drawing tests 0 leaves the frame standing, 2 clears to the background and 3 draws
        // the frame before it again.
        uint32_t disposal;
        int32_t left;
        int32_t top;
    };
    CPictureAnimation* gifAnimation(std::initializer_list<FrameSpec> frames)
    {
        // The animation is allocated with new, and the tests end it with Delete. Passing true
        // makes its frames GIF frames, so they show up as "image" in the kit's record.
        auto* animation = new CPictureAnimation(&owner, true);
        // AddFrame takes the offsets before the disposal, while FrameSpec has the disposal before
        // them, so the fields are not passed in their own order.
        for (const FrameSpec& f : frames)
            EXPECT_TRUE(animation->AddFrame(picture(), f.delay, f.left, f.top, f.disposal, PICTURE_NO_COLOR));
        return animation;
    }
    // Reduces the recorded draws to their kinds, so that the order of fills, clips and images can
    // be compared on its own.
    static std::vector<std::string> kinds(const std::vector<FrameDraw>& draws)
    {
        std::vector<std::string> out;
        for (const FrameDraw& d : draws)
            out.push_back(d.what);
        return out;
    }

    FrameKit& kit() { return javaApp->kit; }
};

TEST_F(PictureAnimation, SettingAFrameFillsItsSlotGrowsTheArrayWithEmptySlotsAndKeepsTheFramesAfterIt)
{
    CPictureAnimation animation(&owner, false);
    // SetFrameCount returns the count from before the call, here 0.
    EXPECT_EQ(animation.SetFrameCount(5), 0u);
    CInUsePic* fourth = picture();
    CInUsePic* fifth = picture();
    ASSERT_TRUE(animation.SetFrame(4, fourth));
    ASSERT_TRUE(animation.SetFrame(5, fifth));
    // Frame 3 is set after 4 and 5 and must land in its own slot; if it were inserted instead, the
    // two would move up and the count would become 6.
    ASSERT_TRUE(animation.SetFrame(3, picture()));
    EXPECT_EQ(animation.GetFrameCount(), 5u);
    EXPECT_EQ(animation.GetFrame(4)->m_pPicture, fourth);
    EXPECT_EQ(animation.GetFrame(5)->m_pPicture, fifth);
    EXPECT_EQ(animation.GetFrame(1), nullptr);
    // A frame made by number: no delay of its own, disposal 2, no offset, no transparent colour.
    const CAnimationImage* third = animation.GetFrame(3);
    EXPECT_EQ(third->m_delay, 0);
    EXPECT_EQ(third->m_disposal, 2u);
    EXPECT_EQ(third->m_left, 0);
    EXPECT_EQ(third->m_transparentColor, PICTURE_NO_COLOR);

    // Growing from 5 to 8 leaves slots 6 and 7 null, so a caller of GetFrame has to expect null
    // within the count.
    ASSERT_TRUE(animation.SetFrame(8, picture()));
    EXPECT_EQ(animation.GetFrameCount(), 8u);
    EXPECT_EQ(animation.GetFrame(6), nullptr);
    EXPECT_EQ(animation.GetFrame(7), nullptr);
    EXPECT_NE(animation.GetFrame(8), nullptr);

    // A new picture in an existing frame gives the old one back.
    fourth->AddRef();
    ASSERT_TRUE(animation.SetFrame(4, picture()));
    // The extra reference made the count 2, and replacing the picture drops the animation's share,
    // which leaves the test's own.
    EXPECT_EQ(fourth->GetRefCount(), 1);
    fourth->Release();
}

TEST_F(PictureAnimation, FrameNumbersAndCountsOutsideTheirRangeChangeNothing)
{
    CPictureAnimation animation(&owner, false);
    CInUsePic* kept = picture();
    // Numbers start at 1, so 0 is out of range just like the one above the maximum. The largest
    // 32-bit value is tried because adding 1 to it would wrap to 0.
    for (uint32_t number : {0u, kMaxAnimationFrames + 1, 0xFFFFFFFFu}) {
        EXPECT_FALSE(animation.SetFrame(number, kept)) << number;
        EXPECT_EQ(animation.GetFrameCount(), 0u);
    }
    // The 0 returned is the old count and no sign of a refusal: the accepted call further down
    // returns 0 as well. Only GetFrameCount tells the two apart.
    EXPECT_EQ(animation.SetFrameCount(0xFFFFFFFFu), 0u);
    EXPECT_EQ(animation.SetFrameCount(kMaxAnimationFrames + 1), 0u);
    EXPECT_EQ(animation.GetFrameCount(), 0u);
    // The refused calls neither took the picture nor released it, so it is still the test's to
    // hand over.
    EXPECT_EQ(kept->GetRefCount(), 1);

    // The largest count is taken, and no frame is added beyond it.
    EXPECT_EQ(animation.SetFrameCount(kMaxAnimationFrames), 0u);
    EXPECT_TRUE(animation.SetFrame(kMaxAnimationFrames, kept));
    CInUsePic* refused = picture();
    EXPECT_FALSE(animation.AddFrame(refused, 0, 0, 0, 0, PICTURE_NO_COLOR));
    EXPECT_EQ(animation.GetFrameCount(), kMaxAnimationFrames);
    // A refused picture stays with the caller, who has to release it; an accepted one, like kept,
    // is not released here.
    EXPECT_EQ(refused->GetRefCount(), 1);
    refused->Release();
}

TEST_F(PictureAnimation, ShrinkingTheCountReleasesTheFramesCutOffAndForgetsACurrentFrameBeyondIt)
{
    CPictureAnimation* animation = gifAnimation({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    CInUsePic* last = animation->GetFrame(4)->m_pPicture;
    // Keeps the picture alive past the shrink, so that its count can still be read afterwards.
    last->AddRef();
    KitCanvas canvas(&kit());
    const Rect r{0, 0, 20, 20};
    for (int i = 0; i < 3; ++i)
        animation->DrawNextFrame(&canvas, r);
    ASSERT_EQ(animation->GetCurrentFrame(), 3u);

    // The answer is the old count, 4. Frame 3 was current and lies beyond the new end at 2, so the
    // current frame goes back to 0 and the next draw begins with frame 1.
    EXPECT_EQ(animation->SetFrameCount(2), 4u);
    EXPECT_EQ(animation->GetFrameCount(), 2u);
    EXPECT_EQ(animation->GetCurrentFrame(), 0u);
    EXPECT_EQ(last->GetRefCount(), 1);
    last->Release();

    // A current frame within the new count stays.
    animation->DrawNextFrame(&canvas, r);
    // Frame 1 is current after one draw, and growing from 2 to 6 leaves it so.
    EXPECT_EQ(animation->SetFrameCount(6), 2u);
    EXPECT_EQ(animation->GetCurrentFrame(), 1u);
    animation->Delete();
}

TEST_F(PictureAnimation, StartTakesItsDefaultDelayAndStartsNothingItCannotStop)
{
    struct Case {
        const char* name;
        bool autoplay;
        int frames;
        bool javaApplication;
        bool refuseThreads;
        int32_t delay;
        VRESULT result;
        bool running;
        uint32_t defaultDelay;
    };
    // A delay of 0 or below keeps the default of 100, while 40 becomes the new default. A single
    // server frame is no error but starts nothing, since there is no second frame to change to.
    // Without a Java application or a thread, Start fails and must not leave the animation marked
    // as running.
    const Case cases[] = {
        {"GIF frames", true, 2, true, false, 0, VR_OK, true, 100},
        {"a delay of its own", true, 2, true, false, 40, VR_OK, true, 40},
        {"server frames", false, 2, true, false, -5, VR_OK, true, 100},
        {"one server frame", false, 1, true, false, 0, VR_OK, false, 100},
        {"no Java application", true, 2, false, false, 0, VR_NO_APPLICATION, false, 100},
        {"no thread to be had", true, 2, true, true, 0, VR_NO_APPLICATION, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPictureAnimation animation(&owner, c.autoplay);
        for (int i = 0; i < c.frames; ++i)
            animation.AddFrame(picture(), 0, 0, 0, 0, PICTURE_NO_COLOR);
        javaApp->refuseThreads = c.refuseThreads;
        // Kept so that the application can get its Java side back right after Start, before the
        // checks and the next case need it.
        Java::PGApplication* java = app->GetJavaApplication();
        if (!c.javaApplication)
            app->SetJavaApplication(nullptr);
        EXPECT_EQ(animation.Start(c.delay), c.result);
        app->SetJavaApplication(java);
        EXPECT_EQ(animation.IsRunning(), c.running);
        EXPECT_EQ(animation.GetDefaultDelay(), c.defaultDelay);
        // The thread the Java side was asked for sees the stop and clears running as it ends.
        animation.Stop(true);
        // RunThread runs here on the test's own thread and returns because the stop was set
        // before; called without it, the animation would go on playing.
        if (animation.IsRunning())
            CPictureAnimation::RunThread(&animation);
        EXPECT_FALSE(animation.IsRunning());
    }
}

TEST_F(PictureAnimation, StopClearsAutoplayUnlessAskedToKeepIt)
{
    CPictureAnimation gif(&owner, true);
    EXPECT_TRUE(gif.IsAutoplay());
    EXPECT_FALSE(gif.HasServerFrames());
    // Neither animation in this test was started, so Stop can be called at any time, and what it
    // changes here is the autoplay flag alone.
    gif.Stop(true);
    EXPECT_TRUE(gif.IsAutoplay());
    gif.Stop(false);
    EXPECT_FALSE(gif.IsAutoplay());
    CPictureAnimation server(&owner, false);
    EXPECT_FALSE(server.IsAutoplay());
    EXPECT_TRUE(server.HasServerFrames());
}

TEST_F(PictureAnimation, EachFrameIsDrawnAfterThePreviousFramesDisposal)
{
    // Frame 1 asks for the background, frame 2 for the previous frame, frame 3 for nothing.
    CPictureAnimation* animation = gifAnimation({{0, 2, 0, 0}, {30, 3, 10, 10}, {250, 0, 0, 0}});
    KitCanvas canvas(&kit());
    // The rectangle is 20 by 20 and does not start at the origin, so an offset that is not added
    // to its corner would show in the results.
    const Rect r{5, 7, 25, 27};

    EXPECT_EQ(animation->DrawNextFrame(&canvas, r), 100u);  // no delay of its own: the default
    EXPECT_EQ(kinds(kit().draws()), (std::vector<std::string>{"image"}));
    kit().clear();

    // After a frame with disposal 2 the whole rectangle is cleared to the owner's colour, then the frame at
    // (10, 10) is drawn into the part of the rectangle it overlaps.
    EXPECT_EQ(animation->DrawNextFrame(&canvas, r), 30u);
    std::vector<FrameDraw> draws = kit().draws();
    ASSERT_EQ(kinds(draws), (std::vector<std::string>{"fill", "image"}));
    EXPECT_EQ(draws[0].r, r);
    EXPECT_EQ(draws[0].value, 0x00FF00);
    // The frame's offset is added to the corner, 5 + 10 = 15 and 7 + 10 = 17, and the right and
    // bottom edges stop at those of the rectangle, 25 and 27.
    EXPECT_EQ(draws[1].r, (Rect{15, 17, 25, 27}));
    EXPECT_EQ(draws[1].value, 2);
    kit().clear();

    // After a frame with disposal 3 the frame before it is drawn again first.
    EXPECT_EQ(animation->DrawNextFrame(&canvas, r), 250u);
    draws = kit().draws();
    ASSERT_EQ(kinds(draws), (std::vector<std::string>{"image", "image"}));
    // The value of an image draw is its picture's id: frame 1 covers what frame 2 left behind, and
    // frame 3 then goes on top.
    EXPECT_EQ(draws[0].value, 1);
    EXPECT_EQ(draws[0].r, r);
    EXPECT_EQ(draws[1].value, 3);
    kit().clear();

    // After the last frame the first comes again; disposal 0 leaves what was drawn.
    animation->DrawNextFrame(&canvas, r);
    EXPECT_EQ(animation->GetCurrentFrame(), 1u);
    EXPECT_EQ(kinds(kit().draws()), (std::vector<std::string>{"image"}));
    animation->Delete();
}

TEST_F(PictureAnimation, RestoringThePreviousFrameWithoutOneClearsToTheBackgroundOfTheFirstOpaqueWindow)
{
    // A transparent owner has no background of its own to clear with, so the colour is looked for
    // further up, and the form's 0x0000FF is expected instead of the owner's.
    owner.SetTransparent(true);
    form.backColor = 0x0000FF;
    // Frame 1 asks for the frame before it, but none has been drawn yet, so the second draw has to
    // begin with a fill.
    CPictureAnimation* animation = gifAnimation({{0, 3, 0, 0}, {0, 3, 0, 0}, {0, 0, 0, 0}});
    KitCanvas canvas(&kit());
    const Rect r{0, 0, 20, 20};
    animation->DrawNextFrame(&canvas, r);
    kit().clear();
    animation->DrawNextFrame(&canvas, r);
    const std::vector<FrameDraw> draws = kit().draws();
    ASSERT_EQ(kinds(draws), (std::vector<std::string>{"fill", "image"}));
    EXPECT_EQ(draws[0].value, 0x0000FF);
    animation->Delete();
}

TEST_F(PictureAnimation, EmptySlotsAreSkippedAndAnAnimationWithoutFramesDrawsNothing)
{
    CPictureAnimation animation(&owner, false);
    KitCanvas canvas(&kit());
    const Rect r{0, 0, 20, 20};
    animation.SetFrameCount(4);
    // With four empty slots the search ends after one round instead of going on for ever. The
    // default delay is returned and no frame becomes current.
    EXPECT_EQ(animation.DrawNextFrame(&canvas, r), 100u);
    EXPECT_EQ(animation.GetCurrentFrame(), 0u);
    animation.DrawUpToCurrentFrame(&canvas, r);
    EXPECT_TRUE(owner.painted.empty());

    animation.SetFrame(2, picture());
    animation.SetFrame(4, picture());
    // Slots 1 and 3 are empty, so the draws go to 2, then 4, then past the end and back to 2.
    const uint32_t expected[] = {2, 4, 2};
    for (uint32_t frame : expected) {
        animation.DrawNextFrame(&canvas, r);
        EXPECT_EQ(animation.GetCurrentFrame(), frame);
    }
    // Server frames are painted by their owner into the frame's target.
    EXPECT_EQ(owner.painted.size(), 3u);
    EXPECT_EQ(owner.painted[0], r);
    EXPECT_EQ(owner.paintModes[0], 0);
}

TEST_F(PictureAnimation, DrawingUpToTheCurrentFrameDrawsEveryFrameBeforeIt)
{
    CPictureAnimation* animation = gifAnimation({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    KitCanvas canvas(&kit());
    const Rect r{0, 0, 20, 20};
    // Before anything has been drawn this call draws frame 1 and makes it current.
    animation->DrawUpToCurrentFrame(&canvas, r);
    EXPECT_EQ(kit().images(), (std::vector<int32_t>{1}));
    EXPECT_EQ(animation->GetCurrentFrame(), 1u);
    animation->DrawNextFrame(&canvas, r);
    animation->DrawNextFrame(&canvas, r);
    kit().clear();
    animation->DrawUpToCurrentFrame(&canvas, r);
    // A frame may cover only a part of the picture, so a full repaint has to build it up again
    // from frame 1. Frame 4 has not had its turn and is left out, and the current frame does not
    // move on.
    EXPECT_EQ(kit().images(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(animation->GetCurrentFrame(), 3u);
    animation->Delete();
}

TEST_F(PictureAnimation, AStepDrawsIntoTheVisiblePartOfTheOwnerOnItsOutermostWindow)
{
    CPictureAnimation* animation = gifAnimation({{70, 0, 0, 0}, {0, 0, 0, 0}});
    // Step finds the target by itself and returns the delay of the frame it has just drawn, 70 for
    // frame 1.
    EXPECT_EQ(animation->Step(), 70u);
    std::vector<FrameDraw> draws = kit().draws();
    ASSERT_EQ(kinds(draws), (std::vector<std::string>{"clip", "image"}));
    // The clip is set before the image is drawn, so the frame cannot spill over what lies around
    // the owner.
    EXPECT_EQ(draws[0].r, (Rect{5, 7, 25, 27}));
    EXPECT_EQ(draws[1].r, (Rect{5, 7, 25, 27}));
    kit().clear();

    // Cut by the form's client area.
    owner.SetGeometry(190, 90, 20, 20);
    animation->Step();
    draws = kit().draws();
    ASSERT_FALSE(draws.empty());
    // The owner would reach from 190 to 210 and from 90 to 110, but the form's client area ends at
    // 200 and 100.
    EXPECT_EQ(draws[0].r, (Rect{190, 90, 200, 100}));
    kit().clear();

    // Nothing of it shows: nothing is drawn and the next look comes in half a second.
    owner.SetGeometry(300, 0, 20, 20);
    EXPECT_EQ(animation->Step(), 500u);
    EXPECT_TRUE(kit().draws().empty());
    // Two steps have been drawn, and the hidden one did not move on, so the animation resumes
    // where it stopped once the owner shows again.
    EXPECT_EQ(animation->GetCurrentFrame(), 2u);
    animation->Delete();
}

// Adds the step from GIF bytes to frames. The tests need the image library to decode pictures and
// are skipped where it cannot be loaded.
class GifAnimation : public PictureAnimation {
protected:
    void SetUp() override
    {
        PictureAnimation::SetUp();
        if (!PictureImageLibrary().isProcLoaded())
            GTEST_SKIP() << "no image library";
    }
    // The GIF as a picture and the animation of a private copy of its bytes (or of other bytes: the
    // picture is made of the whole file).
    CPictureAnimation* load(const GifBytes& bytes, const GifBytes* split = nullptr)
    {
        CInUsePic* gif = nullptr;
        const GifBytes whole = EncodeGif(threeFrames());
        // Broken bytes might not make a picture at all, so with split given the picture comes from
        // an intact GIF and only the split into frames sees the bytes under test.
        const GifBytes& made = split ? whole : bytes;
        EXPECT_EQ(CInUsePic::Make(made.data(), static_cast<uint32_t>(made.size()), PICTURE_ANY, &gif), VR_OK);
        if (!gif)
            return nullptr;
        // LoadFrames is given this copy and not the caller's bytes, so a test can use its own
        // again unchanged.
        GifBytes copy = split ? *split : bytes;
        // Counted after the whole picture was made, so that only what LoadFrames hands to the Java
        // side is added to it.
        loadedBefore = javaApp->loaded.size();
        CPictureAnimation* animation =
            CPictureAnimation::LoadFrames(gif, &owner, copy.data(), static_cast<uint32_t>(copy.size()));
        gif->Release();
        return animation;
    }
    static GifTestFile threeFrames()
    {
        GifTestFile file;
        file.width = 20;
        file.height = 20;
        file.globalTable = BasicGifTable();
        // The arguments are left, top, width, height, colour index, delay and disposal. The delays
        // 0, 5 and 25 are in hundredths of a second, as in the GIF format.
        file.frames = {SolidGifFrame(0, 0, 20, 20, 1, 0, 1), SolidGifFrame(10, 10, 10, 10, 2, 5, 2),
                       SolidGifFrame(2, 3, 8, 6, 3, 25, 3)};
        // Only the third frame has a transparent colour: entry 0 of the table, which the test
        // expects to come back as 0xDDDDDD.
        file.frames[2].transparentIndex = 0;
        return file;
    }
    std::size_t loadedBefore = 0;
};

TEST_F(GifAnimation, AnAnimatedGifBecomesOnePictureOfItsOwnSizePerFrame)
{
    CPictureAnimation* animation = load(EncodeGif(threeFrames()));
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsAutoplay());
    EXPECT_FALSE(animation->HasServerFrames());
    ASSERT_EQ(animation->GetFrameCount(), 3u);
    struct Expected {
        int32_t delay;
        uint32_t disposal;
        int32_t left, top;
        uint32_t width, height;
        uint32_t transparent;
    };
    // Delays come out in milliseconds: 25 hundredths become 250, while 0 and 5 hundredths are both
    // raised to 100. The sizes are those of each frame, not the 20 by 20 of the whole GIF.
    const Expected expected[] = {{100, 1, 0, 0, 20, 20, PICTURE_NO_COLOR},
                                 {100, 2, 10, 10, 10, 10, PICTURE_NO_COLOR},
                                 {250, 3, 2, 3, 8, 6, 0xDDDDDD}};
    ASSERT_EQ(javaApp->loaded.size(), loadedBefore + 3);
    for (uint32_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Expected& e = expected[n - 1];
        const CAnimationImage* frame = animation->GetFrame(n);
        EXPECT_EQ(frame->m_delay, e.delay);
        EXPECT_EQ(frame->m_disposal, e.disposal);
        EXPECT_EQ(frame->m_left, e.left);
        EXPECT_EQ(frame->m_top, e.top);
        EXPECT_EQ(frame->m_transparentColor, e.transparent);
        EXPECT_EQ(frame->m_pPicture->GetWidth(), e.width);
        // What the Java side was given is the frame alone, converted.
        const std::vector<uint8_t>& png = javaApp->loaded[loadedBefore + n - 1];
        PictureSize size{};
        // Size and format are read from the bytes themselves, which shows that each frame was
        // turned into a PNG of its own and not sent as a part of the GIF.
        EXPECT_EQ(GetPictureSize(png.data(), static_cast<uint32_t>(png.size()), &size), PICTURE_PNG);
        EXPECT_EQ(size.width, e.width);
        EXPECT_EQ(size.height, e.height);
    }
    animation->Delete();
}

TEST_F(GifAnimation, AStillOrUnreadableGifMakesNoAnimation)
{
    GifTestFile still;
    still.width = 4;
    still.height = 4;
    still.globalTable = BasicGifTable();
    still.frames = {SolidGifFrame(0, 0, 4, 4, 1, 0, 0)};
    GifBytes cut = EncodeGif(threeFrames());
    // Taking 20 bytes off the end damages the third frame and leaves the first two whole. Still no
    // frame is loaded, because the data has to be readable to its end before any picture is made.
    cut.resize(cut.size() - 20);
    GifTestFile empty = threeFrames();
    // Here the data can be read, so frame 1 is made before frame 2 fails. One picture has then
    // reached the Java side, yet the answer is still null and no shortened animation.
    empty.frames[1].width = 0;
    empty.frames[1].pixels.clear();
    struct Case {
        const char* name;
        GifBytes bytes;
        std::size_t framesLoaded;
        const char* logged;
    };
    const Case cases[] = {
        {"one image", EncodeGif(still), 0, nullptr},
        {"cut in its third frame", cut, 0, "Animated GIF shown as a still picture: the image data cannot be read"},
        {"a frame of no size", EncodeGif(empty), 1, "Animated GIF shown as a still picture: frame 2 cannot be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(load(c.bytes, &c.bytes), nullptr);
        EXPECT_EQ(javaApp->loaded.size(), loadedBefore + c.framesLoaded);
        // A GIF with one image is an ordinary still picture, so no message is expected for it and
        // the log is not looked at.
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

} // namespace
