/*
 * Checks two growable containers: Array, which holds pointers to objects the test owns, and
 * Vector, which holds copies. Both start with the capacity given as the template argument and move
 * to a larger buffer when an insert finds them full. Positions count from one in insertAt,
 * removeAt and atGet but from zero in at and elementAddress, and many expectations turn on that
 * difference. A bad position or a refused allocation shows up as a rise in vosAssertionCount, so
 * those tests compare with a count taken just before the calls.
 */
#include "vomos/Array.h"
#include "vomos/Vector.h"
#include "vomos/VornString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item {
    int id;
};

struct Pair {
    uint32_t windowId;
    int32_t depth;
};

// Goes through the zero-based at, so the loop has to stop at count: at answers null from there on
// and would be dereferenced.
template <typename A>
std::vector<int> ids(const A& array)
{
    std::vector<int> out;
    for (uint32_t i = 0; i < array.count(); ++i)
        out.push_back(array.at(i)->id);
    return out;
}

// Collects the start capacity and the next `steps` distinct capacities by appending until each
// change shows. The same pointer is inserted over and over, which Array allows, and appending at
// count() + 1 is the highest position insertAt accepts.
template <uint32_t N>
std::vector<uint32_t> growthOf(uint32_t steps)
{
    Array<Item, N> array;
    Item item{0};
    std::vector<uint32_t> seen{array.capacity()};
    while (seen.size() <= steps) {
        array.insertAt(&item, array.count() + 1);
        if (array.capacity() != seen.back())
            seen.push_back(array.capacity());
    }
    return seen;
}

} // namespace

TEST(Containers, GrowthSequencesFromTheInitialCapacities)
{
    // Each growth gives old + old / 2 + 1 with integer division: 1 + 0 + 1 = 2, 2 + 1 + 1 = 4, 4 +
    // 2 + 1 = 7. The added one is what lets a capacity of 1 grow at all.
    EXPECT_EQ(growthOf<1>(3), (std::vector<uint32_t>{1, 2, 4, 7}));
    EXPECT_EQ(growthOf<2>(3), (std::vector<uint32_t>{2, 4, 7, 11}));
    EXPECT_EQ(growthOf<3>(2), (std::vector<uint32_t>{3, 5, 8}));
    EXPECT_EQ(growthOf<5>(3), (std::vector<uint32_t>{5, 8, 13, 20}));
    EXPECT_EQ(growthOf<10>(3), (std::vector<uint32_t>{10, 16, 25, 38}));
    EXPECT_EQ(growthOf<20>(2), (std::vector<uint32_t>{20, 31, 47}));
    EXPECT_EQ(growthOf<100>(2), (std::vector<uint32_t>{100, 151, 227}));
}

TEST(Containers, ConstructionGivesZeroedSlots)
{
    Array<Item, 5> array;
    EXPECT_EQ(array.count(), 0u);
    EXPECT_EQ(array.capacity(), 5u);
    // elementAddress reaches slots up to the capacity, not just up to count, so unused slots can
    // be inspected while the container is empty.
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(*array.elementAddress(i), nullptr);
    Vector<Pair, 3> vector;
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(vector.elementAddress(i)->windowId, 0u);
}

TEST(Containers, OneBasedInsertAndRemove)
{
    Item a{1}, b{2}, c{3}, x{9};
    Array<Item, 2> array;
    array.insertAt(&a, 1);
    array.insertAt(&b, 2);
    // A full Array grows from 2 to 4 and keeps the order.
    array.insertAt(&c, 3);
    EXPECT_EQ(array.capacity(), 4u);
    EXPECT_EQ(ids(array), (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(array.removeAt(2), &b);
    EXPECT_EQ(ids(array), (std::vector<int>{1, 3}));
    array.insertAt(&x, 1);
    EXPECT_EQ(ids(array), (std::vector<int>{9, 1, 3}));
    // Position 3 lies between existing entries: the entry there, 3, moves up to position 4 and
    // nothing is overwritten.
    array.insertAt(&b, 3);
    EXPECT_EQ(ids(array), (std::vector<int>{9, 1, 2, 3}));
    EXPECT_EQ(array.removeFirst(), &x);
    EXPECT_EQ(ids(array), (std::vector<int>{1, 2, 3}));
    // The vacated slot keeps what it held.
    EXPECT_EQ(*array.elementAddress(3), &c);
}

TEST(Containers, RemoveAndIncludesScanEveryEntry)
{
    Item x{0}, a{1}, b{2};
    Array<Item, 2> array;
    for (Item* item : {&x, &a, &x, &b, &x})
        array.insertAt(item, array.count() + 1);
    EXPECT_TRUE(array.includes(&x));
    // The answer is the number of entries removed. Here x sits at positions 1, 3 and 5, so all
    // three go and the others close up in order.
    EXPECT_EQ(array.remove(&x), 3u);
    EXPECT_EQ(ids(array), (std::vector<int>{1, 2}));
    EXPECT_FALSE(array.includes(&x));
    EXPECT_EQ(array.remove(&x), 0u);
}

TEST(Containers, ReadsPastTheEndAnswerNull)
{
    Item a{1}, b{2}, c{3};
    Array<VornString, 10> empty;
    EXPECT_EQ(empty.atGet(1), nullptr);
    EXPECT_EQ(empty.at(0), nullptr);
    Array<Item, 10> array;
    for (Item* item : {&a, &b, &c})
        array.insertAt(item, array.count() + 1);
    EXPECT_EQ(array.atGet(1), &a);
    EXPECT_EQ(array.atGet(3), &c);
    EXPECT_EQ(array.atGet(4), nullptr);
    // Position 0 is outside the one-based range and must give null rather than wrap round to a
    // huge index.
    EXPECT_EQ(array.atGet(0), nullptr);
    EXPECT_EQ(array.at(2), &c);
    EXPECT_EQ(array.at(3), nullptr);
}

TEST(Containers, SetCapacityCutsAndZeroes)
{
    Item a{1}, b{2}, c{3};
    Array<Item, 2> array;
    for (Item* item : {&a, &b, &c})
        array.insertAt(item, array.count() + 1);
    array.removeAt(3);  // leaves c in the vacated slot
    array.setCapacity(6);
    EXPECT_EQ(array.count(), 2u);
    for (uint32_t i = 2; i < 6; ++i)
        EXPECT_EQ(*array.elementAddress(i), nullptr) << i;
    array.insertAt(&c, 3);
    // Cutting below the count drops the entries at the end: of three, just the first is left, and
    // count follows the capacity down to 1.
    array.setCapacity(1);
    EXPECT_EQ(array.count(), 1u);
    EXPECT_EQ(array.capacity(), 1u);
    EXPECT_EQ(array.atGet(1), &a);
    array.setCapacity(0);
    EXPECT_EQ(array.count(), 0u);
    EXPECT_EQ(array.elementAddress(0), nullptr);
    // An empty buffer grows again on the next insert.
    array.insertAt(&b, 1);
    EXPECT_EQ(array.capacity(), 1u);
    EXPECT_EQ(array.atGet(1), &b);
}

TEST(Containers, VectorKeepsCopiesAndPops)
{
    Vector<Pair, 2> stack;
    EXPECT_EQ(stack.last(), nullptr);
    for (uint32_t i = 1; i <= 5; ++i)
        stack.insertAt(Pair{i, -static_cast<int32_t>(i)}, stack.count() + 1);
    // Five inserts pass through two growths, 2 to 4 and 4 to 7.
    EXPECT_EQ(stack.capacity(), 7u);
    stack.insertAt(Pair{99, 0}, 1);
    EXPECT_EQ(stack.elementAddress(0)->windowId, 99u);
    stack.removeAt(1);
    ASSERT_NE(stack.last(), nullptr);
    EXPECT_EQ(stack.last()->windowId, 5u);
    const Pair top = stack.pop();
    EXPECT_EQ(top.windowId, 5u);
    EXPECT_EQ(top.depth, -5);
    EXPECT_EQ(stack.count(), 4u);
    // Inserting a copy of its own last element survives the growth that moves the buffer.
    Vector<Pair, 1> one;
    one.insertAt(Pair{7, 7}, 1);
    // The argument refers to memory inside the full buffer, so the value must be secured before
    // that buffer is given up.
    one.insertAt(*one.last(), 2);
    EXPECT_EQ(one.elementAddress(1)->windowId, 7u);
}

TEST(Containers, MisuseIsReportedAndChangesNothing)
{
    Item a{1};
    Array<Item, 2> array;
    Vector<Pair, 2> vector;
    const unsigned before = vosAssertionCount();
    array.insertAt(&a, 0);
    array.insertAt(&a, 2);
    EXPECT_EQ(array.removeAt(1), nullptr);
    EXPECT_EQ(array.removeFirst(), nullptr);
    vector.removeAt(1);
    EXPECT_EQ(vector.pop().windowId, 0u);
    // Six wrong calls, one report each. Inserting at 2 is wrong because an empty array accepts
    // position 1 alone; pop on an empty vector still returns a value, a zeroed one.
    EXPECT_EQ(vosAssertionCount(), before + 6);
    EXPECT_EQ(array.count(), 0u);
    EXPECT_EQ(vector.count(), 0u);
}

TEST(Containers, HeapObjectsComeFromThePlatformHeaps)
{
    auto* array = new Array<Item, 2>;
    auto* vector = new Vector<Pair, 5>;
    ASSERT_NE(array, nullptr);
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector->capacity(), 5u);
    delete array;
    delete vector;
}

// The sanitizer's allocator answers null for a request it cannot meet, as the C allocator does, so that
// the failure path can be seen under both builds.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {
struct Megabyte {
    char bytes[1 << 20];
};
// Kept at namespace scope because a mebibyte could exhaust a thread's stack.
Megabyte g_block;
} // namespace

TEST(Containers, FailedGrowthLeavesTheContainerAsItWas)
{
    Vector<Megabyte, 1> vector;
    g_block.bytes[0] = 'x';
    vector.insertAt(g_block, 1);
    const unsigned before = vosAssertionCount();
    vector.setCapacity(UINT32_MAX);  // some four petabytes: never to be had
    // The refused request is reported once, and the old buffer must not be released before the new
    // one is certain, or the checks below would read freed memory.
    EXPECT_EQ(vosAssertionCount(), before + 1);
    EXPECT_EQ(vector.capacity(), 1u);
    EXPECT_EQ(vector.count(), 1u);
    EXPECT_EQ(vector.elementAddress(0)->bytes[0], 'x');
}
