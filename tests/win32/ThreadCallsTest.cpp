/*
 * Checks that the Windows calls for thread slots, interlocked arithmetic, ticks and the last error
 * answer as they do on Windows. Short-lived threads show what is kept per thread and what is
 * shared; each is joined before its result is read.
 */
#include "win32/Error.h"
#include "win32/Interlocked.h"
#include "win32/Thread.h"
#include "win32/Time.h"
#include "win32/Tls.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Tls, SlotsHoldOneValuePerThread)
{
    const DWORD slot = TlsAlloc();
    ASSERT_NE(slot, TLS_OUT_OF_INDEXES);
    EXPECT_EQ(TlsGetValue(slot), nullptr);
    int mine = 1;
    EXPECT_TRUE(TlsSetValue(slot, &mine));
    // Starts as a non-null pointer, so the null below must come from the other thread's read.
    void* seenElsewhere = &mine;
    std::thread([&] {
        seenElsewhere = TlsGetValue(slot);
        int theirs = 2;
        TlsSetValue(slot, &theirs);
    }).join();
    EXPECT_EQ(seenElsewhere, nullptr);
    EXPECT_EQ(TlsGetValue(slot), &mine);
    // Null is also a valid slot value, so callers tell it from a failure by the last error, which
    // a successful read clears.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(TlsFree(slot));
}

TEST(Interlocked, AnswersAsWindowsDoes)
{
    volatile LONG value = 5;
    // Increment and decrement return the new value, while the exchange calls return the old one.
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 7), 12); // no match: unchanged
    EXPECT_EQ(value, 12);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 12), 12);
    EXPECT_EQ(value, 1);

    volatile LONG counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
                InterlockedIncrement(&counter);
        });
    for (std::thread& thread : threads)
        thread.join();
    // Four threads add 10000 each; a lost update would leave less.
    EXPECT_EQ(counter, 40000);
}

TEST(ThreadCalls, IdsTicksAndLastError)
{
    EXPECT_NE(GetCurrentThreadId(), 0u);
    EXPECT_NE(GetCurrentProcessId(), 0u);
    const ULONGLONG start = GetTickCount64();
    Sleep(20);
    const ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 5000u);
    // Taken just before the 32-bit count. The unsigned difference stays right even if the count
    // wraps between the two.
    const DWORD low = static_cast<DWORD>(GetTickCount64());
    const DWORD ticks = GetTickCount();
    EXPECT_LE(ticks - low, 5u); // the 32-bit count is the low half of the 64-bit one
    SetLastError(42);
    // Starts at 1, so the 0 below is what a new thread really reads.
    DWORD other = 1;
    std::thread([&] { other = GetLastError(); }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(GetLastError(), 42u);
}

} // namespace
