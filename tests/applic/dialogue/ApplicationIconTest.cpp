// The server's command 202 over the wire: the value's bytes become the application's large and small
// icon through the runtime's picture hooks, the icons before are released, bytes of no icon answer the
// picture's failure and bring the program's icon back, and the reply carries the result.
#include "support/DialogueTestSupport.h"

#include <string>
#include <vector>

#include "applic/ThinCache.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "peer/ServerRecords.h"
#include "vomos/Directories.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint32_t kApplicationId = 9002;

// Stand-ins for pictures: the application layer holds them without looking inside.
int g_made[8];
int g_programIcon;
int g_programSmallIcon;
std::vector<uint32_t> g_madeTypes;
std::vector<void*> g_released;

VRESULT makePicture(const ThinPictureRequest& request, void** picture, uint16_t* type)
{
    // Bytes starting "NO" make no icon.
    if (request.type == 3 && request.length >= 2 && request.bytes[0] == 'N' && request.bytes[1] == 'O')
        return 14016;
    g_madeTypes.push_back(request.type);
    *picture = &g_made[g_madeTypes.size() % 8];
    *type = static_cast<uint16_t>(request.type);
    return VR_OK;
}

void* loadResource(uint32_t id, int32_t kind)
{
    if (id != 2)
        return nullptr;
    return kind == 3 ? &g_programIcon : &g_programSmallIcon;
}

// The request's two values: the bytes as one binary value (none when empty), then an empty one.
Bytes iconValues(const std::string& bytes)
{
    if (bytes.empty())
        return {0, 0};
    DskParam value{};
    MakeParamBinaryBlock(&value, const_cast<char*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    CWriteDataReceiver wire(1, 1234);
    wire.StoreMessageData(&value);
    wire.WriteByte(0);
    return Bytes(wire.Data(), wire.Data() + wire.GetDataLength());
}

class ApplicationIconTest : public DialogueTest {
protected:
    void SetUp() override
    {
        CRunTimeTestAccess::install(nullptr, true);
        ASSERT_EQ(AppRunTime()->GetTemporaryCacheFile().Create(vosGetTempPath()), 0u);
        DialogueTest::SetUp();
        // The application answers the requests sent to its own object id.
        m_app->SetObjectId(kApplicationId);
        m_app->RegisterObject(m_app);
        m_hooksBefore = AppRunTime()->GetThinCache().GetHooks();
        ThinCacheHooks hooks = m_hooksBefore;
        hooks.makePicture = makePicture;
        hooks.releasePicture = [](void* picture) { g_released.push_back(picture); };
        hooks.loadResourcePicture = loadResource;
        AppRunTime()->GetThinCache().SetHooks(hooks);
        g_madeTypes.clear();
        g_released.clear();
    }
    void TearDown() override
    {
        if (m_app)
            m_app->UnregisterObject(m_app);
        DialogueTest::TearDown();
        AppRunTime()->GetThinCache().SetHooks(m_hooksBefore);
        CRunTimeTestAccess::remove();
    }

    ThinCacheHooks m_hooksBefore;
};

} // namespace

TEST_F(ApplicationIconTest, TheServersIconBytesBecomeBothIconsAndTheReplyCarriesTheResult)
{
    const struct {
        const char* name;
        std::string bytes;
        uint32_t result;
        std::vector<uint32_t> madeTypes;  // the picture kinds made of the bytes
        bool programIcon;
    } cases[] = {
        {"icon bytes", "ICON-1", 0, {3, 98}, false},
        {"other icon bytes", "ICON-2", 0, {3, 98}, false},
        {"bytes of no icon", "NO-ICON", 14016, {}, true},
        {"no bytes", "", 0, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_madeTypes.clear();
        g_released.clear();
        void* largeBefore = m_app->GetAppIcon();
        void* smallBefore = m_app->GetSmallAppIcon();
        ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(202, 0, 1, kApplicationId, iconValues(c.bytes))))
            << m_peer->Error();
        ProcessNext();
        Bytes reply;
        bool keepAlive = false;
        ASSERT_TRUE(m_peer->Receive(&reply, &keepAlive)) << m_peer->Error();
        EXPECT_EQ(reply, c.result == 0 ? Concat({ServerReply(1, 0, {}), {0, 0}}) : ServerReply(1, c.result, {}));
        EXPECT_EQ(g_madeTypes, c.madeTypes);
        // Both icons before were given up.
        EXPECT_EQ(g_released, (std::vector<void*>{largeBefore, smallBefore}));
        EXPECT_EQ(static_cast<void*>(m_app->GetAppIcon()) == &g_programIcon, c.programIcon);
        EXPECT_EQ(static_cast<void*>(m_app->GetSmallAppIcon()) == &g_programSmallIcon, c.programIcon);
    }
}
