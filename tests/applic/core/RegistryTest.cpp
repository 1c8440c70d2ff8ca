// The application's three registries: ids, shared buckets, peers and removal that leaves nothing behind.
#include <memory>
#include <vector>

#include "support/AppTestSupport.h"
#include "applic/ObjectRegistry.h"
#include "general/ResultCodes.h"
#include "vomos/Assert.h"

namespace {

// An object of the server that is not a window.
class PlainObject : public CBaseObject {
public:
    uint32_t GetObjectKind() const override { return 7; }
};

// A window without an id is given the next one on registration, here 1 and 2, while the id 500 set
// beforehand stays. No window was given 3, so that look-up finds nothing.
TEST(Registry, WindowIdsAreDrawnFromOneAndKept)
{
    CObjectRegistry registry;
    RecordingWindow first, second, kept;
    kept.SetWindowId(500);
    registry.Register(&first);
    registry.Register(&second);
    registry.Register(&kept);
    EXPECT_EQ(first.GetWindowId(), 1u);
    EXPECT_EQ(second.GetWindowId(), 2u);
    EXPECT_EQ(kept.GetWindowId(), 500u);
    EXPECT_EQ(registry.FindWindowById(500), &kept);
    EXPECT_EQ(registry.FindWindowById(3), nullptr);
}

TEST(Registry, ServerIdsSharingABucketAreBothFoundAndRemovedApart)
{
    CObjectRegistry registry;
    RecordingWindow a, b;
    a.SetObjectId(5);
    b.SetObjectId(202); // 202 mod 197 = 5
    registry.Register(&a);
    registry.Register(&b);
    EXPECT_EQ(registry.FindObject(5), &a);
    EXPECT_EQ(registry.FindObject(202), &b);
    // The later of the two goes first. Taking it out must not cut off the other entry in the
    // bucket, and it also resets the object's own server id to 0.
    EXPECT_TRUE(registry.Unregister(&b));
    EXPECT_EQ(registry.FindObject(202), nullptr);
    EXPECT_EQ(registry.FindObject(5), &a);
    EXPECT_EQ(b.GetObjectId(), 0u);
    EXPECT_TRUE(registry.Unregister(&a));
    EXPECT_EQ(registry.CountLinked(), 0u);
}

TEST(Registry, PeersHashedByLowBitsAreMatchedByTheWholeAddress)
{
    CObjectRegistry registry;
    RecordingWindow a, b;
    // Same low 32 bits, different high bits: one bucket, two peers.
    const uintptr_t low = 0x1000;
    a.SetPeer(fakePeer(low));
    // Bit 40 lies above the low 32 bits, so the bucket is the same. Comparing only those low bits
    // would answer one window for both peers.
    b.SetPeer(fakePeer(low | (uintptr_t{1} << 40)));
    registry.Register(&a);
    registry.Register(&b);
    EXPECT_EQ(CObjectRegistry::HandleBucket(a.GetPeer()), CObjectRegistry::HandleBucket(b.GetPeer()));
    EXPECT_EQ(registry.FindWindowByHandle(a.GetPeer()), &a);
    EXPECT_EQ(registry.FindWindowByHandle(b.GetPeer()), &b);
    EXPECT_EQ(registry.FindWindowByHandle(nullptr), nullptr);
}

TEST(Registry, WindowWithoutPeerIsFoundByIdOnly)
{
    CObjectRegistry registry;
    RecordingWindow window;
    registry.Register(&window);
    EXPECT_EQ(registry.FindWindowById(window.GetWindowId()), &window);
    // With neither a server id nor a peer, the window has a single link, the one in the window-id
    // table.
    EXPECT_EQ(registry.CountLinked(), 1u);
    EXPECT_TRUE(registry.Unregister(&window));
    EXPECT_EQ(registry.FindWindowById(window.GetWindowId()), nullptr);
    EXPECT_EQ(registry.CountLinked(), 0u);
}

TEST(Registry, UnregisteringClearsThePeerSoALateEventFindsNothing)
{
    CObjectRegistry registry;
    RecordingWindow window;
    // The peer is kept in a variable because removal clears it in the window, and the late event
    // would still carry the old address.
    Java::PGWindow* peer = fakePeer(0x7f0012345678);
    window.SetPeer(peer);
    window.SetObjectId(42);
    registry.Register(&window);
    EXPECT_EQ(registry.FindWindowByHandle(peer), &window);
    EXPECT_TRUE(registry.Unregister(&window));
    EXPECT_EQ(window.GetPeer(), nullptr);
    EXPECT_EQ(registry.FindWindowByHandle(peer), nullptr);
    EXPECT_EQ(registry.FindObject(42), nullptr);
    EXPECT_EQ(registry.CountLinked(), 0u);
}

// Keys that changed after registration must not leave entries behind.
TEST(Registry, RemovalLeavesNoEntryWhenKeysChangedMeanwhile)
{
    struct Case {
        const char* name;
        uint32_t idAtRegistration;
        uint32_t idAtRemoval;
        bool peerAtRegistration;
        bool peerAtRemoval;
        // What Unregister answers: false where the window has gained a kind of key that it lacked
        // when registered, true where a key was changed or cleared. The entries must be gone in
        // both cases.
        bool answer;
    };
    const Case cases[] = {
        {"server id given after registration", 0, 77, true, true, false},
        {"server id changed to another bucket", 10, 11, true, true, true},
        {"server id cleared while registered", 10, 0, false, false, true},
        {"peer cleared while registered", 0, 0, true, false, true},
        {"peer given after registration", 0, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObjectRegistry registry;
        RecordingWindow window, neighbour;
        neighbour.SetObjectId(1000);
        registry.Register(&neighbour);
        window.SetObjectId(c.idAtRegistration);
        window.SetPeer(c.peerAtRegistration ? fakePeer(0x4000) : nullptr);
        registry.Register(&window);
        window.SetObjectId(c.idAtRemoval);
        window.SetPeer(c.peerAtRemoval ? fakePeer(0x4000) : nullptr);
        EXPECT_EQ(registry.Unregister(&window), c.answer);
        EXPECT_EQ(registry.FindWindowByHandle(fakePeer(0x4000)), nullptr);
        EXPECT_EQ(registry.FindWindowById(window.GetWindowId()), nullptr);
        // Only the neighbour is left: its server-id and window-id entries.
        EXPECT_EQ(registry.CountLinked(), 2u);
        EXPECT_EQ(registry.FindObject(1000), &neighbour);
    }
}

// An id changed while registered finds the object by neither id, also when the new id shares the old
// one's bucket and would be looked for in the slots the old one was placed among.
TEST(Registry, AnIdChangedWhileRegisteredFindsTheObjectByNeither)
{
    CObjectRegistry registry;
    RecordingWindow window;
    window.SetObjectId(10);
    registry.Register(&window);
    const uint32_t windowId = window.GetWindowId();
    // A whole multiple of the bucket count keeps the remainder. With 197 buckets the new id is 10
    // + 1576 = 1586, and 1586 mod 197 is 10 again.
    const uint32_t movedId = 10 + 8 * CObjectRegistry::kBuckets;
    window.SetObjectId(movedId);
    window.SetWindowId(windowId + 8 * CObjectRegistry::kBuckets);
    EXPECT_EQ(registry.FindObject(10), nullptr);
    EXPECT_EQ(registry.FindObject(movedId), nullptr);
    EXPECT_EQ(registry.FindWindowById(windowId), nullptr);
    EXPECT_EQ(registry.FindWindowById(window.GetWindowId()), nullptr);
    // Although no id finds the window any more, the registry still knows it as registered, so
    // removal succeeds.
    EXPECT_TRUE(registry.Unregister(&window));
    EXPECT_EQ(registry.CountLinked(), 0u);
}

// Many objects in one bucket: removing some, in an order unlike the one they came in, leaves every
// other one findable by each of its keys and nothing of the removed ones.
TEST(Registry, CrowdedBucketStaysWholeAcrossRemovals)
{
    constexpr uint32_t kCount = 3000;
    std::vector<RecordingWindow> windows(kCount);
    CObjectRegistry registry;
    for (uint32_t i = 0; i < kCount; ++i) {
        // Server ids all leave the remainder 5 and window ids the remainder 7, which crowds the
        // 3000 entries of each table into one bucket. The peers step by the bucket count too. The
        // window ids are set beforehand so that the registry keeps them.
        windows[i].SetObjectId(5 + CObjectRegistry::kBuckets * i);
        windows[i].SetWindowId(7 + CObjectRegistry::kBuckets * i);
        windows[i].SetPeer(fakePeer(uintptr_t{11} + uintptr_t{CObjectRegistry::kBuckets} * i));
        registry.Register(&windows[i]);
    }
    // Each window has three links, by server id, window id and peer: 9000 in all.
    ASSERT_EQ(registry.CountLinked(), 3 * kCount);
    std::vector<bool> removed(kCount, false);
    uint32_t left = kCount;
    // 1237 and 3000 share no factor, so the walk 0, 1237, 2474, 711 and so on repeats no index
    // within its 1500 steps. Half the windows go, and 3 x 1500 = 4500 links stay.
    for (uint32_t step = 0, i = 0; step < kCount / 2; ++step, i = (i + 1237) % kCount) {
        if (removed[i])
            continue;
        ASSERT_TRUE(registry.Unregister(&windows[i])) << i;
        removed[i] = true;
        --left;
    }
    EXPECT_EQ(registry.CountLinked(), 3 * left);
    for (uint32_t i = 0; i < kCount; ++i) {
        // The keys are worked out again from the index, because removal has reset the server id
        // and the peer of the windows taken out.
        const uint32_t objectId = 5 + CObjectRegistry::kBuckets * i;
        const uint32_t windowId = 7 + CObjectRegistry::kBuckets * i;
        const void* peer = fakePeer(uintptr_t{11} + uintptr_t{CObjectRegistry::kBuckets} * i);
        CWindowBase* expected = removed[i] ? nullptr : &windows[i];
        ASSERT_EQ(registry.FindObject(objectId), expected) << i;
        ASSERT_EQ(registry.FindWindowById(windowId), expected) << i;
        ASSERT_EQ(registry.FindWindowByHandle(peer), expected) << i;
    }
    for (uint32_t i = 0; i < kCount; ++i) {
        if (!removed[i])
            registry.Unregister(&windows[i]);
    }
    EXPECT_EQ(registry.CountLinked(), 0u);
}

TEST(Registry, RegisteringTwiceKeepsOneEntryPerTable)
{
    CObjectRegistry registry;
    RecordingWindow window, other;
    window.SetObjectId(9);
    window.SetPeer(fakePeer(0x9000));
    // 206 mod 197 is 9, so this window shares the server-id bucket of the first one.
    other.SetObjectId(9 + 197);
    registry.Register(&window);
    registry.Register(&other);
    registry.Register(&window);
    // Three links for the first window and two for the other, which has no peer. A second set of
    // entries for the repeated registration would make it eight.
    EXPECT_EQ(registry.CountLinked(), 5u);
    EXPECT_EQ(registry.FindObject(9 + 197), &other);
    EXPECT_TRUE(registry.Unregister(&window));
    // One removal is enough after two registrations; what remains belongs to the other window.
    EXPECT_EQ(registry.CountLinked(), 2u);
}

// A window destroyed while still linked leaves every table, so that no look-up reaches it afterwards;
// its neighbour in the same buckets stays findable by each key.
TEST(Registry, AWindowDestroyedWhileLinkedLeavesEveryTable)
{
    CObjectRegistry registry;
    RecordingWindow neighbour;
    // One bucket count above the id 21 used below, which puts both windows into the same server-id
    // bucket.
    neighbour.SetObjectId(21 + CObjectRegistry::kBuckets);
    neighbour.SetPeer(fakePeer(0x21000 + CObjectRegistry::kBuckets));
    registry.Register(&neighbour);
    uint32_t windowId = 0;
    {
        auto window = std::make_unique<RecordingWindow>();
        window->SetObjectId(21);
        window->SetPeer(fakePeer(0x21000));
        registry.Register(window.get());
        // The id is copied out because the window is destroyed at the end of this block, without
        // having been unregistered.
        windowId = window->GetWindowId();
    }
    EXPECT_EQ(registry.FindObject(21), nullptr);
    EXPECT_EQ(registry.FindWindowById(windowId), nullptr);
    EXPECT_EQ(registry.FindWindowByHandle(fakePeer(0x21000)), nullptr);
    // The neighbour's server id, window id and peer are what is left.
    EXPECT_EQ(registry.CountLinked(), 3u);
    EXPECT_EQ(registry.FindObject(21 + CObjectRegistry::kBuckets), &neighbour);
    EXPECT_EQ(registry.FindWindowById(neighbour.GetWindowId()), &neighbour);
    EXPECT_EQ(registry.FindWindowByHandle(fakePeer(0x21000 + CObjectRegistry::kBuckets)), &neighbour);
}

// Keys changed more than once while linked: the window is found by none of them, its removal still
// counts as found, and registering it again links it under the keys it has now.
TEST(Registry, KeysChangedTwiceWhileLinkedAreTakenBackOnRemoval)
{
    CObjectRegistry registry;
    RecordingWindow window;
    window.SetObjectId(30);
    window.SetPeer(fakePeer(0x3000));
    registry.Register(&window);
    // The first change already makes the linked key differ from the window's own; the second
    // checks that the intermediate values leave no entry either.
    window.SetObjectId(31);
    window.SetObjectId(32);
    window.SetPeer(fakePeer(0x3100));
    window.SetPeer(fakePeer(0x3200));
    for (uint32_t id : {30u, 31u, 32u})
        EXPECT_EQ(registry.FindObject(id), nullptr) << id;
    for (uintptr_t peer : {uintptr_t{0x3000}, uintptr_t{0x3100}, uintptr_t{0x3200}})
        EXPECT_EQ(registry.FindWindowByHandle(fakePeer(peer)), nullptr) << peer;
    // The window id was not touched, so its link is the one that remains.
    EXPECT_EQ(registry.CountLinked(), 1u);
    registry.Register(&window);
    EXPECT_EQ(registry.FindObject(32), &window);
    EXPECT_EQ(registry.FindWindowByHandle(fakePeer(0x3200)), &window);
    EXPECT_TRUE(registry.Unregister(&window));
    // After removal the window is on its own again, and new keys must not link it back into the
    // registry.
    window.SetObjectId(33);
    window.SetPeer(fakePeer(0x3300));
    EXPECT_EQ(registry.CountLinked(), 0u);
}

// A registry that goes before its windows lets them go: their keys change and they are destroyed
// later without reaching it, and another registry takes them.
TEST(Registry, WindowsOutliveTheirRegistry)
{
    RecordingWindow window;
    window.SetObjectId(40);
    window.SetPeer(fakePeer(0x4000));
    auto first = std::make_unique<CObjectRegistry>();
    first->Register(&window);
    // The registry is destroyed while the window is still linked. If the window kept a reference
    // to it, the two setters below would reach freed memory.
    first.reset();
    window.SetObjectId(41);
    window.SetPeer(fakePeer(0x4100));
    CObjectRegistry second;
    // Registration elsewhere works without an Unregister from the first registry, and uses the
    // keys set in between.
    second.Register(&window);
    EXPECT_EQ(second.FindObject(41), &window);
    EXPECT_EQ(second.FindWindowByHandle(fakePeer(0x4100)), &window);
    EXPECT_TRUE(second.Unregister(&window));
}

TEST(Registry, ObjectOfAnotherKindNeedsAServerId)
{
    CObjectRegistry registry;
    PlainObject withId, withoutId;
    withId.SetObjectId(3);
    // The assertion counter covers the whole process, so the checks compare with its value at this
    // point rather than with 0.
    const unsigned before = vosAssertionCount();
    registry.Register(&withId);
    EXPECT_EQ(vosAssertionCount(), before);
    EXPECT_EQ(registry.FindObject(3), &withId);
    EXPECT_EQ(registry.FindWindowById(withId.GetWindowId()), nullptr);
    // An object that is not a window and has no server id offers no key to be found by. The
    // attempt raises one assertion, and the final count of 0 shows that it left no entry.
    registry.Register(&withoutId);
    EXPECT_EQ(vosAssertionCount(), before + 1);
    EXPECT_TRUE(registry.Unregister(&withId));
    EXPECT_EQ(registry.CountLinked(), 0u);
}

TEST(Registry, DefaultsOfTheBaseObject)
{
    PlainObject object;
    EXPECT_EQ(object.ProcessRequest(64, 0, nullptr, nullptr), VR_NOT_HANDLED);
    EXPECT_FALSE(object.FilterRequest(64, 0));
    // An object that was never named answers an empty text rather than a null pointer.
    EXPECT_STREQ(object.GetName(), "");
    // The text has 52 characters, of which the name keeps the first 31.
    object.SetName("a name that is far longer than thirty-one characters");
    EXPECT_EQ(std::string(object.GetName()).size(), 31u);
}

TEST(Registry, TheApplicationFindsItselfOnceItHasAServerId)
{
    CApplication application("App", "Schema", 0);
    application.SetObjectId(12);
    // The application goes through its own registry like any window, and as the first to be
    // registered it draws the window id 1.
    application.RegisterObject(&application);
    EXPECT_EQ(application.FindObject(12), &application);
    EXPECT_EQ(application.GetWindowId(), 1u);
    // It takes itself out again before it is destroyed, which leaves its registry without links.
    EXPECT_TRUE(application.UnregisterObject(&application));
    EXPECT_EQ(application.GetRegistry().CountLinked(), 0u);
}

} // namespace
