// Cached pictures: by content, by the server's reference, the sign-on list and discarding.
#include "CacheTestSupport.h"
#include "datastrm/CWriteDataStream.h"
#include "thintcp/ThinTcpChecksum.h"
#include "vomos/XHeap.h"

#include <cstring>
#include <thread>

namespace {

// Values step by 7 from the seed and wrap at 256, so PictureBytes(1) begins 1, 8, 15 and
// PictureBytes(2) begins 2, 9, 16. Two seeds give different content of the same length, which lets
// a test tell a match by content from a match by length.
Bytes PictureBytes(uint8_t seed, size_t size = 64)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

class CachedPictureTest : public CacheTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that what it prepares is in place before the hooks go
        // into the cache.
        CacheTest::SetUp();
        InstallPictureHooks(Cache());
    }
    // Checks the result code itself and hands back the picture, so a test of a failure passes the
    // code it expects. The pointer starts as null: a null return means that no picture was
    // delivered, even when the code is 0.
    FakePicture* FromValue(const Bytes& bytes, uint32_t type = 0, bool cacheIt = true, VRESULT expected = 0)
    {
        void* picture = nullptr;
        EXPECT_EQ(Cache().CreatePictureFromValue(&picture, bytes.data(), static_cast<uint32_t>(bytes.size()), type,
                                                 cacheIt, 0, 0),
                  expected);
        return static_cast<FakePicture*>(picture);
    }
    // The counterpart for a two-word server reference, with the same rule: the code is checked
    // here, the picture by the caller.
    FakePicture* Cached(const uint32_t reference[2], uint32_t type = 0, VRESULT expected = 0)
    {
        void* picture = nullptr;
        EXPECT_EQ(Cache().GetCachedPicture(reference, &picture, type), expected);
        return static_cast<FakePicture*>(picture);
    }
};

TEST_F(CachedPictureTest, SameBytesTwiceMakeOneEntryAndOnePictureUsedTwice)
{
    const Bytes bytes = PictureBytes(1);
    FakePicture* first = FromValue(bytes);
    FakePicture* second = FromValue(bytes);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Making the picture counts as the first use and handing it out again as the second, while the
    // table still holds one entry.
    EXPECT_EQ(first->uses, 2u);
    // Entry numbers start at 1. An index of 0 is left to pictures that have no entry.
    EXPECT_EQ(first->cacheIndex, 1u);
    ASSERT_EQ(Cache().PictureCount(), 1u);
    EXPECT_EQ(Cache().PictureEntry(1)->checkWord, Crc32Words(bytes.data(), 64));
    // Counts entries that hold a picture, not uses: this picture is used twice and counts once.
    EXPECT_EQ(Cache().CountPicturesInUse(), 1u);
    // Same length and check word is not enough: the bytes are compared.
    EXPECT_NE(FromValue(PictureBytes(2)), first);
    EXPECT_EQ(Cache().PictureCount(), 2u);
}

TEST_F(CachedPictureTest, PictureOfAnotherTypeIsPassedOver)
{
    const Bytes bytes = PictureBytes(3);
    FakePicture* anyType = FromValue(bytes, 0);     // made as type 3
    FakePicture* smallIcon = FromValue(bytes, 98);  // 98 is never shared with another type
    ASSERT_NE(smallIcon, nullptr);
    EXPECT_NE(smallIcon, anyType);
    EXPECT_EQ(smallIcon->type, 98u);
    EXPECT_EQ(FromValue(bytes, 98), smallIcon);
    EXPECT_EQ(FromValue(bytes, 3), anyType);
    // By now the table also holds the 98 entry for the same bytes. A request for type 0 must still
    // end at the first picture.
    EXPECT_EQ(FromValue(bytes, 0), anyType);
    // One use from making it, one from asking for type 3 and one from asking for type 0 again: 3.
    // The two requests for 98 were counted on the other picture.
    EXPECT_EQ(anyType->uses, 3u);
    EXPECT_EQ(smallIcon->uses, 2u);
    // A picture without caching: made, but no entry.
    FakePicture* loose = FromValue(PictureBytes(4), 0, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->cacheIndex, 0u);
}

TEST_F(CachedPictureTest, SpecialValuesAreNotPictureBytes)
{
    // No bytes is no failure: the code is 0, with no picture and no entry.
    EXPECT_EQ(FromValue(Bytes{}), nullptr);
    Bytes metafile(20, 0);
    // The word at offset 8 sets this value apart, the other bytes being zero. It is refused with
    // an error code, unlike the window image below, which answers 0 without a picture.
    PutNative32(metafile.data() + 8, 0x46554756);
    EXPECT_EQ(FromValue(metafile, 0, true, 14010), nullptr);
    Bytes windowImage(10, 0);
    PutNative32(windowImage.data(), 0x434F5053);
    EXPECT_EQ(FromValue(windowImage), nullptr);
    EXPECT_EQ(Cache().PictureCount(), 0u);
    // Eight bytes with the cache on are a reference into the server's cache.
    s_server.answer = PictureBytes(5);
    Bytes reference(8, 0);
    PutNative32(reference.data(), 0x51);
    // The two words must reach the server in the order they have in the value: offset 0 as
    // asked[0], offset 4 as asked[1].
    PutNative32(reference.data() + 4, 0x52);
    FakePicture* fetched = FromValue(reference);
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(s_server.calls, 1);
    EXPECT_EQ(s_server.asked[0], 0x51u);
    EXPECT_EQ(s_server.asked[1], 0x52u);
}

TEST_F(CachedPictureTest, ServerReferenceIsAskedForOnceThenServedFromTheCache)
{
    const uint32_t reference[2] = {7, 8};
    s_server.answer = PictureBytes(6);
    // Nothing is cached yet, so this request goes to the server. The answer is stored under the
    // reference that was asked for, which is how the second request finds it.
    FakePicture* first = Cached(reference);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bytes, s_server.answer);
    ASSERT_EQ(Cache().PictureCount(), 1u);
    EXPECT_EQ(Cache().PictureEntry(1)->serverReference[0], 7u);
    EXPECT_EQ(Cache().PictureEntry(1)->serverReference[1], 8u);
    FakePicture* again = Cached(reference);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->uses, 2u);
    EXPECT_EQ(s_server.calls, 1);
    // Another type of the same reference: an entry of its own over the same bytes.
    FakePicture* icon = Cached(reference, 98);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, first);
    ASSERT_EQ(Cache().PictureCount(), 2u);
    // Both entries name the same place in the temporary file, so the bytes were not stored a
    // second time. Code that frees or moves the bytes of one entry has to reckon with the other.
    EXPECT_EQ(Cache().PictureEntry(2)->place, Cache().PictureEntry(1)->place);
    EXPECT_EQ(s_server.calls, 1);
}

TEST_F(CachedPictureTest, AnswersAsListOrReferenceAndFailuresOfTheServer)
{
    const uint32_t reference[2] = {1, 2};
    s_server.asList = true;
    s_server.answer = PictureBytes(7);
    ASSERT_NE(Cached(reference), nullptr);
    EXPECT_EQ(Cache().PictureEntry(1)->serverReference[0], 1u);

    // A failed request is answered; nothing is cached.
    s_server = FakeServer{};
    s_server.result = 1217;
    const uint32_t missing[2] = {3, 4};
    // The server's own code comes back unchanged. The count of 1 is the entry made by the list
    // answer above.
    EXPECT_EQ(Cached(missing, 0, 1217), nullptr);
    EXPECT_EQ(Cache().PictureCount(), 1u);

    // An answer that is a reference to the cached picture: followed once.
    s_server = FakeServer{};
    s_server.asReference = true;
    s_server.answer = Bytes(8, 0);
    PutNative32(s_server.answer.data(), 1);
    PutNative32(s_server.answer.data() + 4, 2);
    EXPECT_NE(Cached(missing), nullptr);
    // The answer names {1, 2}, which the first part of this test cached. Following it therefore
    // needs no second call.
    EXPECT_EQ(s_server.calls, 1);
    // An answer that is a reference to itself is not followed round and round.
    PutNative32(s_server.answer.data(), 3);
    PutNative32(s_server.answer.data() + 4, 4);
    // The fake server still holds the call of the previous step, so the count restarts here.
    s_server.calls = 0;
    EXPECT_EQ(Cached(missing, 0, 14006), nullptr);
    // One call for {3, 4} and one for following its answer, which names {3, 4} again. The second
    // answer is not followed, and the request ends with 14006.
    EXPECT_EQ(s_server.calls, 2);
}

TEST_F(CachedPictureTest, GlobalMutexIsFreeWhileTheServerIsAsked)
{
    const uint32_t reference[2] = {21, 22};
    s_server.answer = PictureBytes(9);
    bool otherThreadRan = false;
    s_server.during = [&] {
        // Another thread's use of the cache (or of anything under the global mutex) does not wait for the
        // server's answer; a nested request for another picture on this thread works too.
        std::thread other([&] {
            Cache().CountPicturesInUse();
            otherThreadRan = true;
        });
        // With the mutex held during the request, the other thread would block and this join would
        // not return: a mistake there shows as a hanging test, not as a failed check.
        other.join();
        const uint32_t cached[2] = {31, 32};
        const Bytes bytes = PictureBytes(10);
        // Saving the bytes first lets the nested request be met from the cache without another
        // call to the server. It also adds an entry while the outer request is still under way, so
        // the outer one must not rely on a table position it took earlier.
        Cache().SavePictureCacheData(bytes.data(), 64, 0, cached);
        void* nested = nullptr;
        EXPECT_EQ(Cache().GetCachedPicture(cached, &nested, 0), 0u);
        EXPECT_NE(nested, nullptr);
    };
    ASSERT_NE(Cached(reference), nullptr);
    EXPECT_TRUE(otherThreadRan);
    // One picture from the nested request and one from the outer request.
    EXPECT_EQ(Cache().CountPicturesInUse(), 2u);
}

TEST_F(CachedPictureTest, LoadedEntryWithoutPictureIsMadeFromTheTemporaryFile)
{
    const uint32_t reference[2] = {9, 10};
    const Bytes bytes = PictureBytes(8);
    // Stores bytes and reference without making a picture. The returned number is the entry's
    // index.
    ASSERT_EQ(Cache().SavePictureCacheData(bytes.data(), 64, 0, reference), 1u);
    FakePicture* picture = Cached(reference);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bytes, bytes);
    EXPECT_EQ(s_server.calls, 0);
    uint32_t length = 0;
    uint8_t* copy = Cache().ReadCachedPicture(picture, length);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Bytes(copy, copy + length), bytes);
    // The copy belongs to the caller and goes back to the private heap it came from.
    vosPrivateHeap().free(copy);
    // The bytes cannot be read back: 5033.
    const uint32_t other[2] = {11, 12};
    ASSERT_EQ(Cache().SavePictureCacheData(bytes.data(), 64, 0, other), 2u);
    // Cuts the file back to the length of one picture. Entry 2 stays in the table but its bytes
    // are gone, so the read fails and not the lookup.
    ASSERT_EQ(m_temporary->setLength(64), 0u);
    EXPECT_EQ(Cached(other, 0, 5033), nullptr);
}

TEST_F(CachedPictureTest, PictureListIsWrittenOnlyOncePerProcess)
{
    const uint32_t reference[2] = {0x10, 0x20};
    ASSERT_EQ(Cache().SavePictureCacheData(PictureBytes(1).data(), 64, 0, reference), 1u);
    ASSERT_EQ(Cache().SavePictureCacheData(PictureBytes(2).data(), 64, 0, nullptr), 2u); // by content only
    CWriteDataUniversal stream(400);
    Cache().WriteCachedPictureList(stream);
    // Four words of 4 bytes for the one entry with a reference: two reference words, the length
    // and the check word, in this order. The entry saved by content adds nothing.
    ASSERT_EQ(stream.GetDataLength(), 16u);
    EXPECT_EQ(Native32(stream.Data()), 0x10u);
    EXPECT_EQ(Native32(stream.Data() + 4), 0x20u);
    EXPECT_EQ(Native32(stream.Data() + 8), 64u);
    EXPECT_EQ(Native32(stream.Data() + 12), Crc32Words(PictureBytes(1).data(), 64));
    CWriteDataUniversal again(400);
    Cache().WriteCachedPictureList(again);
    // The second call writes nothing even though the stream is new and the table has not changed.
    EXPECT_EQ(again.GetDataLength(), 0u);
}

TEST_F(CachedPictureTest, DiscardingEmptiesTheTableAndForgetsPicturesSafely)
{
    FakePicture* picture = FromValue(PictureBytes(1));
    ASSERT_NE(picture, nullptr);
    const uint8_t identity[8] = {1};
    Cache().DiscardCachedPictures(identity);
    EXPECT_TRUE(Logged("Thin Client Cached pictures discarded - new VrnApp.exe cache file in use"));
    EXPECT_EQ(Cache().PictureCount(), 0u);
    EXPECT_TRUE(Cache().IsCacheChanged());
    ClearLog();
    // The table was emptied, so numbering starts again and this picture becomes entry 1, the index
    // the discarded picture still carries.
    FromValue(PictureBytes(2));
    Cache().DiscardCachedPictures(identity); // the same identity: kept
    EXPECT_EQ(Cache().PictureCount(), 1u);
    // The picture from before the discard carries index 1, which now names another entry.
    Cache().PictureReleased(picture->cacheIndex, picture);
    // Still 1: a release has to match the picture's address as well as the index, or an outdated
    // release would take the picture away from the new entry.
    EXPECT_EQ(Cache().CountPicturesInUse(), 1u);
    FakePicture* current = static_cast<FakePicture*>(const_cast<void*>(Cache().PictureEntry(1)->picture));
    Cache().PictureReleased(1, current);
    EXPECT_EQ(Cache().CountPicturesInUse(), 0u);
    Cache().DiscardServerPictures();
    EXPECT_TRUE(Logged("Thin Client Cached pictures discarded - different Application Server cache file is being used"));
    EXPECT_EQ(Cache().PictureCount(), 0u);
    ClearLog();
    Cache().DiscardServerPictures();
    // The table is already empty, and a discard with nothing to drop stays silent.
    EXPECT_FALSE(Logged("discarded"));
}

TEST_F(CachedPictureTest, FailedWriteLeavesThePictureUncached)
{
    // Closing the temporary file makes the write fail. The caller still gets its picture with code
    // 0, only without an entry, so a full or lost cache file does not stop pictures from showing.
    m_temporary->close();
    FakePicture* picture = FromValue(PictureBytes(1));
    EXPECT_TRUE(Logged("Write failed saving Picture cache data."));
    EXPECT_EQ(Cache().PictureCount(), 0u);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->cacheIndex, 0u);
}

TEST_F(CachedPictureTest, WithoutThePicturesHooksBytesAreCachedButNoPictureIsMade)
{
    ThinCacheHooks none;
    // Replaces the hooks that SetUp installed with an empty set.
    Cache().SetHooks(none);
    void* picture = nullptr;
    const Bytes bytes = PictureBytes(1);
    // The code is 0 although no picture came back, so a caller has to check the pointer too.
    EXPECT_EQ(Cache().CreatePictureFromValue(&picture, bytes.data(), 64, 0, true, 0, 0), 0u);
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(Cache().PictureCount(), 1u);
    const uint32_t reference[2] = {5, 6};
    // This reference is not in the table, and without hooks there is nobody to ask for it.
    EXPECT_EQ(Cache().GetCachedPicture(reference, &picture, 0), 14010u);
}

} // namespace
