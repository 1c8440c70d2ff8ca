/*
 * Builds the surroundings a picture test runs in and implements the recording doubles. SetUp
 * installs the runtime first, since the temporary cache file and the thin cache are reached
 * through it, then puts an application with its recording Java object on the test's thread;
 * TearDown undoes this in reverse. Load requests end in one recorder, whose list gives tests both
 * the ids and the bytes.
 */
#include "PictureTestSupport.h"

#include <cstring>

#include "applic/ThinCache.h"
#include "general/PictureInfo.h"
#include "inusepic/PictureCache.h"
#include "vomos/Directories.h"
#include "vomos/ThreadManager.h"
#include "vomos/XHeap.h"

void* PictureKit::mcreateByteBufferFromRegion(const Rect&, uint32_t& size)
{
    size = 0;
    if (screenBytes.empty())
        return nullptr;
    void* copy = vosPrivateHeap().alloc(screenBytes.size());
    std::memcpy(copy, screenBytes.data(), screenBytes.size());
    size = static_cast<uint32_t>(screenBytes.size());
    return copy;
}

int32_t ImageJavaApp::record(const char* loader, const void* bytes, int32_t length, int32_t color)
{
    const auto* b = static_cast<const uint8_t*>(bytes);
    // Ids are 1, 2, 3 in the order loaded; a refused load is still recorded, with -1.
    const int32_t id = refuse ? -1 : static_cast<int32_t>(loaded.size()) + 1;
    loaded.push_back({loader, GetPictureType(b, static_cast<uint32_t>(length)), color, id, Bytes(b, b + length)});
    return id;
}

void PictureTest::SetUp()
{
    CRunTimeTestAccess::install(nullptr, true);
    CRunTimeState* runtime = AppRunTime();
    ASSERT_EQ(runtime->GetTemporaryCacheFile().Create(vosGetTempPath()), 0u);
    ThinCacheHooks hooks;
    SetPictureCacheHooks(hooks);
    runtime->GetThinCache().SetHooks(hooks);
    runtime->GetThinCache().Configure(false, 0);
    thread = ThreadManager::attachJVMThread("picture test thread");
    app = new CApplication("Orders", "Sales", 0);
    javaApp = new ImageJavaApp;
    app->SetJavaApplication(javaApp);
    CApplication::SetThreadApplication(app);
}

void PictureTest::TearDown()
{
    CApplication::SetThreadApplication(nullptr);
    delete app;
    CRunTimeTestAccess::remove();
}
