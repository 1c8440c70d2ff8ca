// Commands 114, 130 and 170 over the runtime's own list of applications.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "vorn/CRunTime.h"
#include "general/DskParamOps.h"
#include "applic/GlobalObjects.h"
#include "applic/InternalEvents.h"
#include "applic/ThreadRequests.h"
#include "drawkit/PGApplication.h"
#include "vomos/CallBacks.h"
#include "win32/Tls.h"

namespace {

// Takes the place of the Java side and keeps the first data word of thread requests; other events
// are dropped. The lock allows posting from another thread.
class PostedRequests : public Java::PGApplication {
public:
    PostedRequests() : Java::PGApplication(nullptr) {}
    void postInternalEvent(uint32_t id, uint32_t, int64_t data1, int64_t) override
    {
        std::lock_guard<std::mutex> guard(lock);
        if (id == IE_APP_THREAD_REQUEST)
            requests.push_back(data1);
    }
    std::mutex lock;
    std::vector<int64_t> requests;
};

// The list points at the two members beside it, so a pair must not be copied or moved while its
// list is in use. The order is schema, then name.
struct NamePair {
    DskParam list;
    DskParam schema;
    DskParam name;
    NamePair(const char* schemaName, const char* appName)
    {
        MakeParamText(&schema, const_cast<char*>(schemaName));
        MakeParamText(&name, const_cast<char*>(appName));
        MakeParamList2(&list, &schema, &name);
    }
};

class FindApplication : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared objects, the thread store and the ini path are all set before the runtime is
        // created, so that its constructor finds them. The path names no existing file, which
        // keeps a real ini file out of the test.
        InitGlobalObjects();
        m_slot = TlsAlloc();
        vosSetVornThreadStore(m_slot);
        setenv("VORN_INI", "/nonexistent/vorn-find-application-test.ini", 1);
        g_pRunTime = new CRunTime;
    }
    void TearDown() override
    {
        // Registered applications go before the runtime that lists them. The thread store is then
        // told that it has no slot before the slot itself is freed.
        for (CApplication* application : m_listed)
            delete application;
        delete g_pRunTime;
        g_pRunTime = nullptr;
        vosSetVornThreadStore(TLS_OUT_OF_INDEXES);
        TlsFree(m_slot);
        unsetenv("VORN_INI");
    }
    CApplication* list(const char* name, const char* schema, bool signedOn, uint32_t owner)
    {
        // Name first, schema second: the reverse of NamePair.
        auto* application = new CApplication(name, schema, 0);
        application->SetSignedOn(signedOn);
        application->SetOwnerAppNumber(owner);
        application->SetState(APP_STATE_RUNNING);
        EXPECT_EQ(g_pRunTime->RegisterApplication(application), 0u);
        m_listed.push_back(application);
        return application;
    }
    uint32_t m_slot = TLS_OUT_OF_INDEXES;
    std::vector<CApplication*> m_listed;
};

TEST_F(FindApplication, OnlyARunningSignedOnApplicationWithBothNamesIsFound)
{
    CApplication asking("Asking", "Sales", 0);
    CApplication* waiting = list("Till", "Sales", false, 4);
    CApplication* running = list("Stock", "Sales", true, 7);
    auto* javaApp = new PostedRequests; // owned by the application
    running->SetJavaApplication(javaApp);
    // Signed on and with matching names, but ending: the state alone must keep it from being
    // found.
    list("Ended", "Sales", true, 9)->SetState(APP_STATE_ENDING);

    // Names are compared with their case, so "stock" does not find "Stock". Till has owner 4 but
    // is not signed on, so its owner comes back as 0, the same as for a name that is not listed.
    const struct {
        const char* schema;
        const char* name;
        bool found;
        uint32_t owner;
    } cases[] = {
        {"Sales", "Stock", true, 7}, {"Sales", "Till", false, 0},  {"sales", "Stock", false, 0},
        {"Sales", "stock", false, 0}, {"Sales", "Ended", false, 0}, {"Sales", "None", false, 0},
    };
    for (const auto& c : cases) {
        NamePair names(c.schema, c.name);
        DskParam out;
        EXPECT_EQ(asking.ProcessRequest(APP_CMD_IS_APP_RUNNING, 0, &names.list, &out), 0u) << c.name;
        EXPECT_EQ(out.body.boolean, c.found ? 1 : 0) << c.name;
        DskParam owner;
        EXPECT_EQ(asking.ProcessRequest(APP_CMD_FIND_APP, 0, &names.list, &owner), 0u) << c.name;
        EXPECT_EQ(owner.body.integer, c.owner) << c.name;
    }
    // Asking whether an application runs, or who owns it, must not disturb it.
    EXPECT_TRUE(javaApp->requests.empty());

    NamePair stock("Sales", "Stock");
    DskParam out;
    EXPECT_EQ(asking.ProcessRequest(APP_CMD_ACTIVATE_APP, 0, &stock.list, &out), 0u);
    EXPECT_EQ(out.body.boolean, 1);
    // Activating answers 1 and posts a single request to the application that was found; its top
    // form is not touched directly from here.
    ASSERT_EQ(javaApp->requests.size(), 1u);
    EXPECT_EQ(javaApp->requests[0], static_cast<int64_t>(APP_REQ_ACTIVATE_TOP_FORM));
    static_cast<void>(waiting);
}

} // namespace
