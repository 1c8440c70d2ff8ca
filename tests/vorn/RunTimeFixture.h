#pragma once
// A runtime made on a thread the OS library knows, as the service's initialise hook makes it, with the
// thread-local application slot and no ini file; no JVM.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "applic/GlobalObjects.h"
#include "vorn/CRunTime.h"
#include "vomos/CallBacks.h"
#include "vomos/ThreadManager.h"
#include "win32/Tls.h"

class RunTimeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalObjects();
        ThreadManager::attachJVMThread("main");
        m_slot = TlsAlloc();
        vosSetVornThreadStore(m_slot);
        setenv("VORN_INI", "/nonexistent/vorn-runtime-test.ini", 1);
        g_pRunTime = new CRunTime;
    }
    void TearDown() override
    {
        delete g_pRunTime;
        g_pRunTime = nullptr;
        vosSetVornThreadStore(TLS_OUT_OF_INDEXES);
        TlsFree(m_slot);
        unsetenv("VORN_INI");
    }

    uint32_t m_slot = TLS_OUT_OF_INDEXES;
};
