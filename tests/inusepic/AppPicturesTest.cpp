// The pictures and fonts the application holds through the runtime's hooks: the server's deleteObject
// releases one use, the application icon comes from the server's bytes or the program's own, and what the
// application holds is released when it ends.
#include <FreeImage.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "applic/AppPictures.h"
#include "applic/StartupSplash.h"
#include "applic/ThinCache.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "peer/StartData.h"

namespace {

// The hooks are plain functions and lambdas without captures, so what they note has to live at
// file scope.
std::vector<void*> g_releasedFonts;
int g_liveFont = 0;  // stands for a font of the table
CInUsePic* g_programIcon = nullptr;  // the program's icon: static, as the resource loader keeps it
std::vector<std::pair<uint32_t, int32_t>> g_resourcesAsked;

// The program's icon group 2 and one PNG picture, 106; nothing else.
constexpr uint32_t kBuiltInSplash = 106;

// Notes each request before answering it. For an icon only id 2 is known, and for PICTURE_ANY only
// the built-in splash. Any other kind gets a newly made 16 by 16 icon, whatever its id.
void* loadResource(uint32_t id, int32_t kind)
{
    g_resourcesAsked.push_back({id, kind});
    // The same picture is handed out each time, so a test can recognise the program's icon by
    // comparing pointers.
    if (kind == PICTURE_ICON)
        return id == 2 ? g_programIcon : nullptr;
    if (kind == PICTURE_ANY && id != kBuiltInSplash)
        return nullptr;
    const Bytes bytes = kind == PICTURE_ANY ? EncodeImage(FIF_PNG, 4, 4, Quarters) : MakeIconFile(1, 16, 16, 0x00FF00);
    CInUsePic* made = nullptr;
    CInUsePic::Make(bytes.data(), static_cast<uint32_t>(bytes.size()), kind, &made);
    return made;
}

class AppPicturesTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        // The hooks are read, changed in three places and written back, so the others from the
        // base set-up stay in force.
        ThinCacheHooks hooks = AppRunTime()->GetThinCache().GetHooks();
        hooks.loadResourcePicture = loadResource;
        hooks.releaseFont = [](void* font) { g_releasedFonts.push_back(font); };
        hooks.isLiveFont = [](const void* font) { return font == &g_liveFont; };
        AppRunTime()->GetThinCache().SetHooks(hooks);
        g_releasedFonts.clear();
        g_resourcesAsked.clear();
        const Bytes icon = MakeIconFile(1, 32, 32, 0x0000FF);
        ASSERT_EQ(CInUsePic::Make(icon.data(), static_cast<uint32_t>(icon.size()), PICTURE_ICON, &g_programIcon), VR_OK);
        // A static picture keeps its count when it is released, so the application cannot use up
        // the one picture that all requests share.
        g_programIcon->SetStatic(true);
    }
    void TearDown() override
    {
        // The application gives back what it holds as it ends, before the program's icon goes.
        app->Terminate(true);
        // The static mark has to go first, because a release does not lower the count while it is
        // set.
        g_programIcon->SetStatic(false);
        g_programIcon->Release();
        g_programIcon = nullptr;
        PictureTest::TearDown();
    }

    // The caller gets one use of the picture and has to release it or hand it over.
    CInUsePic* fromValue(const Bytes& bytes, int32_t kind)
    {
        CInUsePic* picture = nullptr;
        EXPECT_EQ(CreatePictureFromValue(&picture, bytes.data(), static_cast<uint32_t>(bytes.size()), kind, true, 0, 0),
                  VR_OK);
        return picture;
    }
};

// Puts the address of an object into a call-back value, the form in which the tests below name a
// picture or font in a request.
void callbackTo(DskParam* value, const void* object)
{
    MakeParamCallback(value, reinterpret_cast<uintptr_t>(object), 0);
}

} // namespace

TEST_F(AppPicturesTest, DeleteObjectReleasesOneUseOfTheNamedPictureAndRefusesAnythingElse)
{
    const Bytes png = EncodeImage(FIF_PNG, 8, 8, Quarters);
    struct Case {
        const char* name;
        std::string shape;  // "reference", "in a list", "integer", "empty reference", "none", "static", "stranger"
        VRESULT result;
        // Two uses are made before the request. An accepted reference leaves 1 and a refused one
        // leaves 2. A static picture is accepted too, but its count stays at 2.
        int32_t countAfter;
    } cases[] = {
        {"a call-back reference", "reference", VR_OK, 1},
        {"the reference first in a list", "in a list", VR_OK, 1},
        {"an integer", "integer", VR_WRONG_PARAM_TYPE, 2},
        {"a reference to nothing", "empty reference", VR_WRONG_PARAM_TYPE, 2},
        {"no value", "none", VR_WRONG_PARAM_TYPE, 2},
        {"a built-in picture", "static", VR_OK, 2},
        {"an address that is no picture", "stranger", VR_WRONG_PARAM_TYPE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInUsePic* picture = fromValue(png, 0);
        ASSERT_NE(picture, nullptr);
        // The same bytes lead to the picture already held, so this only adds a second use, and the
        // returned pointer is not needed.
        fromValue(png, 0);
        ASSERT_EQ(picture->GetRefCount(), 2);
        if (c.shape == "static")
            picture->SetStatic(true);
        DskParam reference{};
        // A valid address with no picture behind it. The request has to find that out and refuse
        // it.
        int stranger = 0;
        callbackTo(&reference, c.shape == "empty reference" ? nullptr
                               : c.shape == "stranger"      ? static_cast<void*>(&stranger)
                                                            : static_cast<void*>(picture));
        DskParam integer{};
        MakeParamInteger(&integer, 5);
        DskParam list{};
        // The reference comes first and the integer second. The request acts on the first element
        // only.
        MakeParamList2(&list, &reference, &integer);
        DskParam* value = &reference;
        if (c.shape == "in a list")
            value = &list;
        else if (c.shape == "integer")
            value = &integer;
        else if (c.shape == "none")
            value = nullptr;
        // Request 105 is deleteObject. The second argument says what the reference names: 0 here
        // for a picture, 1 in the font test.
        EXPECT_EQ(app->ProcessRequest(105, 0, value, nullptr), static_cast<uint32_t>(c.result));
        EXPECT_EQ(picture->GetRefCount(), c.countAfter);
        picture->SetStatic(false);
        // Stops at one use, so that the count is never read from a picture whose last use is gone.
        // The release after the loop gives up that last one.
        while (picture->GetRefCount() > 1)
            picture->Release();
        picture->Release();
        EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
    }
}

TEST_F(AppPicturesTest, DeleteObjectOfAFontGivesUpOneOfItsUsesAndRefusesAnAddressThatIsNoFont)
{
    DskParam reference{};
    // The isLiveFont hook accepts just this address, so the request passes its check and reaches
    // releaseFont.
    callbackTo(&reference, &g_liveFont);
    EXPECT_EQ(app->ProcessRequest(105, 1, &reference, nullptr), 0u);
    ASSERT_EQ(g_releasedFonts.size(), 1u);
    EXPECT_EQ(g_releasedFonts[0], &g_liveFont);

    int stranger = 0;
    callbackTo(&reference, &stranger);
    EXPECT_EQ(app->ProcessRequest(105, 1, &reference, nullptr), static_cast<uint32_t>(VR_WRONG_PARAM_TYPE));
    // Still the one entry from before: the refused address was not passed to the release hook.
    EXPECT_EQ(g_releasedFonts.size(), 1u);
}

TEST_F(AppPicturesTest, TheServersIconBytesBecomeTheLargeAndTheSmallIconAndNoBytesBringTheProgramsBack)
{
    const Bytes icon = MakeIconFile(1, 32, 32, 0xFF0000);
    const Bytes png = EncodeImage(FIF_PNG, 8, 8, Quarters);
    struct Case {
        const char* name;
        std::string shape;  // "bytes", "in a list", "empty list", "none", "not an icon"
        VRESULT result;
        bool programIcon;   // the large icon is the program's
    } cases[] = {
        {"icon bytes", "bytes", VR_OK, false},
        {"icon bytes first in a list", "in a list", VR_OK, false},
        {"an empty list", "empty list", VR_OK, true},
        {"no value", "none", VR_OK, true},
        {"bytes of no icon", "not an icon", VR_PICTURE_KIND_MISMATCH, true},
    };
    // The cases share one application, so each starts with the icons the previous one left. The
    // program's icon is already back when the bytes of no icon arrive, so that case shows that it
    // is in place after the refusal, not whether it was kept or loaded again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes& bytes = c.shape == "not an icon" ? png : icon;
        DskParam binary{};
        // The const is cast away only to fit the parameter's type.
        MakeParamBinaryBlock(&binary, const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
        DskParam list{};
        MakeParamListElement(&list, 0, &binary);
        // The empty list still has the bytes in its first slot, but its count is 0. The request
        // has to go by the count and not by the slot.
        list.body.list.count = c.shape == "in a list" ? 1 : 0;
        DskParam* value = &binary;
        if (c.shape == "in a list" || c.shape == "empty list")
            value = &list;
        else if (c.shape == "none")
            value = nullptr;
        EXPECT_EQ(app->ProcessRequest(202, 0, value, nullptr), static_cast<uint32_t>(c.result));
        CInUsePic* large = app->GetAppIcon();
        ASSERT_NE(large, nullptr);
        // Comparing pointers is enough, because the loader hands out one and the same program
        // icon.
        EXPECT_EQ(large == g_programIcon, c.programIcon);
        EXPECT_EQ(large->GetKind(), PICTURE_ICON);
        ASSERT_NE(app->GetSmallAppIcon(), nullptr);
        EXPECT_EQ(app->GetSmallAppIcon()->GetKind(), PICTURE_PLAIN_ICON);
        EXPECT_NE(app->GetSmallAppIcon(), large);
        // An icon made from the server's bytes has the application as its only holder. The
        // program's icon is left out, since its count is not the application's to settle.
        if (!c.programIcon) {
            EXPECT_EQ(large->GetRefCount(), 1);
        }
    }
    // Each new icon released the one before: with the program's icons back, no cached picture is in use.
    EXPECT_EQ(app->ProcessRequest(202, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
}

TEST_F(AppPicturesTest, TheStartDataIconIsTheApplicationIconAndWithoutOneTheProgramsIsLoaded)
{
    const Bytes icon = MakeIconFile(1, 32, 32, 0xFF00FF);
    // One round with icon bytes in the start data and one with none.
    for (const Bytes& sent : {icon, Bytes{}}) {
        SCOPED_TRACE(sent.empty() ? "no icon" : "an icon");
        // A second application beside the one of the fixture, so that the icon can be watched from
        // Initialize to Terminate.
        CApplication* started = new CApplication("Orders", "Sales", 0);
        CWriteDataUniversal data(300);
        WriteStartData(data, 77, 'S', 0, false, sent);
        ASSERT_TRUE(started->Initialize(data.Data(), data.GetDataLength()));
        CInUsePic* large = started->GetAppIcon();
        ASSERT_NE(large, nullptr);
        EXPECT_EQ(large == g_programIcon, sent.empty());
        // The server's bytes make two pictures in use, the large icon and the small one. The
        // program's icons do not add to this count.
        EXPECT_EQ(AppRunTime()->CountPicturesInUse(), sent.empty() ? 0u : 2u);
        started->Terminate(true);
        EXPECT_EQ(started->GetSmallAppIcon(), nullptr);
        EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
        delete started;
    }
}

TEST_F(AppPicturesTest, OnlyARunningApplicationOfTheServersWithItsIconIsOfferedForInterruption)
{
    struct Case {
        const char* why;
        const char* schema;
        bool compact;
        bool excluded;  // by its start data
        bool iconLoaded;
        uint32_t state;
        bool interruptible;
    };
    // The first row is the application that is offered. Each other row differs from it in one
    // point, so a wrong answer shows which condition failed.
    const Case cases[] = {
        {"offered", "Sales", false, false, true, APP_STATE_RUNNING, true},
        {"no schema", "", false, false, true, APP_STATE_RUNNING, false},
        {"the platform's schema", "VornSchema", false, false, true, APP_STATE_RUNNING, false},
        {"the monitor's schema", "VornMonitorSchema", false, false, true, APP_STATE_RUNNING, false},
        {"compact", "Sales", true, false, true, APP_STATE_RUNNING, false},
        {"excluded", "Sales", false, true, true, APP_STATE_RUNNING, false},
        {"the program has no icon", "Sales", false, false, false, APP_STATE_RUNNING, false},
        {"ending", "Sales", false, false, true, APP_STATE_ENDING, false},
        {"ended", "Sales", false, false, true, APP_STATE_ENDED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A copy by value, kept so that the loader can be put back after a case without an icon.
        const ThinCacheHooks hooks = AppRunTime()->GetThinCache().GetHooks();
        if (!c.iconLoaded) {
            ThinCacheHooks none = hooks;
            // The return type is spelled out because the lambda has to convert to a function
            // returning void*. From nullptr alone another type would be deduced.
            none.loadResourcePicture = [](uint32_t, int32_t) -> void* { return nullptr; };
            AppRunTime()->GetThinCache().SetHooks(none);
        }
        CApplication started("Orders", c.schema, 0);
        CWriteDataUniversal data(300);
        WriteStartData(data, 78, 'G', 0, c.excluded);
        ASSERT_TRUE(started.Initialize(data.Data(), data.GetDataLength()));
        // The icons are loaded during Initialize, so the normal loader can return as soon as that
        // is done.
        AppRunTime()->GetThinCache().SetHooks(hooks);
        EXPECT_EQ(started.GetSmallAppIcon() != nullptr, c.iconLoaded);
        started.SetCompact(c.compact);
        // The state is set directly, so that the ending and ended cases need no real shutdown
        // before the question is asked.
        started.SetState(c.state);
        EXPECT_EQ(started.IsInterruptible(), c.interruptible);
        started.Terminate(true);
    }
}

TEST_F(AppPicturesTest, TheDragCursorIsReleasedWhenReplacedAndWhenTheApplicationCloses)
{
    const Bytes cursor = MakeIconFile(2, 16, 16, 0xFF0000);
    CInUsePic* first = fromValue(cursor, PICTURE_CURSOR);
    ASSERT_NE(first, nullptr);
    // The application takes over the use that fromValue gave, so the test does not release the
    // picture itself.
    app->SetDragCursor(first);
    // The same picture again: the new use goes, the picture stays.
    first->AddRef();
    // The picture has two uses at this point. Setting it again gives one of them up and must not
    // drop the other.
    app->SetDragCursor(first);
    EXPECT_EQ(first->GetRefCount(), 1);
    // Replacing the cursor releases the last use of the first picture, so that pointer is not used
    // from here on. One picture in use is the new cursor.
    app->SetDragCursor(fromValue(MakeIconFile(2, 16, 16, 0x00FF00), PICTURE_CURSOR));
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 1u);
    app->CloseApplication(false, false);
    EXPECT_EQ(app->GetDragCursor(), nullptr);
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
}

TEST_F(AppPicturesTest, TheSplashPictureIsReleasedWithTheSettingsNoFormTook)
{
    // The settings start out zeroed, and the picture is then the only thing they own.
    SplashSettings record{};
    record.picture = fromValue(EncodeImage(FIF_PNG, 8, 8, Quarters), 0);
    ASSERT_NE(record.picture, nullptr);
    ReleaseSplashSettings(&record);
    // The pointer is cleared as well as released, so a second release of the same record finds no
    // picture.
    EXPECT_EQ(record.picture, nullptr);
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
}

TEST_F(AppPicturesTest, TheSplashPictureIsTheBuiltInOneElseTheFileReadWhole)
{
    const std::string directory = ::testing::TempDir();
    // Writes a file for the cases below and returns its path. With no bytes the file is still
    // created, but stays empty.
    const auto write = [&](const char* name, const Bytes& bytes) {
        const std::string path = directory + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file) {
            if (!bytes.empty())
                std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    };
    const std::string gif = write("splash.gif", EncodeImage(FIF_GIF, 8, 8, Quarters));
    const std::string empty = write("splash-empty.png", {});
    const std::string text = write("splash.txt", {'n', 'o', ' ', 'p', 'i', 'c'});
    const struct {
        const char* name;
        // With 0 no built-in picture is asked for. The loader above has nothing under 109, so both
        // lead to the file.
        uint32_t resourceId;
        std::string file;
        int32_t kind;  // of the picture; -1 none
    } cases[] = {
        {"the built-in picture", kBuiltInSplash, gif, PICTURE_PNG},
        {"no built-in picture: the file", 109, gif, PICTURE_GIF},
        {"a file of its own", 0, gif, PICTURE_GIF},
        {"a missing file", 0, directory + "no-such-splash.png", -1},
        {"an empty file", 0, empty, -1},
        {"a file of no picture", 0, text, -1},
        {"no file named", 0, "", -1},
    };
    // The first case names a GIF file as well, so its PNG result shows that the built-in picture
    // is taken before the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SplashPictureSource source{};
        source.resourceId = c.resourceId;
        // The path goes into an array of fixed size. snprintf cuts what does not fit and still
        // ends it with a terminator.
        std::snprintf(source.file, sizeof source.file, "%s", c.file.c_str());
        SplashSettings record{};
        record.picture = LoadSplashPicture(source);
        EXPECT_EQ(record.picture ? record.picture->GetKind() : -1, c.kind);
        // Also called when no picture was found, so it has to accept a record whose picture is
        // null.
        ReleaseSplashSettings(&record);
        EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
    }
    // The file that is missing on purpose was never written, so only these three have to be
    // removed.
    for (const std::string& path : {gif, empty, text})
        std::remove(path.c_str());
}
