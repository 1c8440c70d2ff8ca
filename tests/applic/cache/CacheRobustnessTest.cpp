// Damaged input from a file or the server, at random: never a read or write outside the bytes (the
// sanitizer build checks), and a persistent file is either taken whole or discarded whole.
#include "CacheTestSupport.h"
#include "vomos/XHeap.h"

#include <random>

namespace {

class CacheRobustnessTest : public CacheTest {};

TEST_F(CacheRobustnessTest, DamagedCacheFilesAreTakenWholeOrNotAtAll)
{
    FormLayout a;
    FormLayout b;
    b.instance = 2;
    // b's menu is 36 + 60 + 44 = 140 bytes against 88 in a, so the definitions are 400 and 348
    // bytes long and the length checks below can tell the entries apart.
    b.menuItems = {36, 60, 44};
    const Bytes formA = MakeDefinition(a);
    const Bytes formB = MakeDefinition(b);
    ASSERT_EQ(Cache().SaveFormCacheData(formA.data(), static_cast<uint32_t>(formA.size())), 1u);
    ASSERT_EQ(Cache().SaveFormCacheData(formB.data(), static_cast<uint32_t>(formB.size())), 2u);
    const uint32_t reference[2] = {3, 4};
    const Bytes picture(37, 0x5A);
    ASSERT_EQ(Cache().SavePictureCacheData(picture.data(), 37, 0, reference), 1u);
    Cache().SaveCacheFile();
    const Bytes good = ReadFile(CacheFileName());

    // The seed is fixed, so a failing round comes back with the same damage in the next run of the
    // same build.
    std::mt19937 random(1105);
    for (int round = 0; round < 300; ++round) {
        Bytes bad = good;
        switch (round % 3) {
        case 0: // a few bytes changed
            // XOR with 1 to 255 changes the byte it hits, but two hits on one byte can cancel out.
            for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
                bad[random() % bad.size()] ^= static_cast<uint8_t>(1 + random() % 255);
            break;
        case 1: // cut short
            bad.resize(random() % bad.size());
            break;
        default: // a length word of some entry made huge or odd
            // formA.size() is 348, so the step is 380 and the byte hit is at 60, 440 or 820.
            bad[48 + 12 + (random() % 3) * (32 + formA.size())] = static_cast<uint8_t>(random());
            bad.resize(bad.size() + random() % 64, static_cast<uint8_t>(random()));
            break;
        }
        // Damage can come to nothing, as when the random byte equals the old one and no bytes are
        // appended.
        if (bad == good)
            continue;
        SCOPED_TRACE(round);
        WriteFile(CacheFileName(), bad);
        NewRun();
        // Loading must answer 0 for a damaged file too, so only the counts tell taken from
        // discarded.
        ASSERT_EQ(Cache().LoadCacheFile(), 0u);
        // Whatever was kept is exactly what was saved.
        const bool whole = Cache().FormCount() == 2 && Cache().PictureCount() == 1;
        const bool none = Cache().FormCount() == 0 && Cache().PictureCount() == 0;
        EXPECT_TRUE(whole || none);
        if (whole) {
            EXPECT_EQ(Cache().FormEntry(1)->length, formA.size());
            EXPECT_EQ(Cache().FormEntry(2)->length, formB.size());
        }
    }
}

TEST_F(CacheRobustnessTest, RandomDefinitionsAndShortRecordsStayInsideTheirBytes)
{
    std::mt19937 random(1142);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        NewRun();
        FormLayout layout;
        layout.menuItems.clear();
        layout.controls.clear();
        for (int n = static_cast<int>(random() % 4); n > 0; --n)
            layout.menuItems.push_back(30 + random() % 20);
        for (int n = static_cast<int>(random() % 4); n > 0; --n)
            layout.controls.push_back(80 + random() % 20);
        Bytes definition = MakeDefinition(layout);
        // Without menu items and controls the definition has just its 64 header bytes, and a form
        // of 88 bytes is refused by SaveFormCacheData.
        if (definition.size() < 89)
            definition.resize(89, 0);
        // Damage a length word or one of the sizes now and then.
        if (random() % 2) {
            // Picks the menu size at 54, the control size at 58 or a word behind the header; the
            // last possible start is size - 4, so four bytes still fit.
            const size_t at = random() % 2 ? 54 + 4 * (random() % 2) : 64 + random() % (definition.size() - 64 - 3);
            // The random shift spreads the values from tiny to huge, so near misses come up as
            // well as absurd lengths.
            PutNative32(definition.data() + at, static_cast<uint32_t>(random()) >> (random() % 32));
        }
        ASSERT_EQ(Cache().SaveFormCacheData(definition.data(), static_cast<uint32_t>(definition.size())), 1u);
        Bytes record = MakeShortRecord(layout, Bytes(random() % 5, 1), static_cast<uint8_t>(random() % 4),
                                       Bytes(random() % 60, 2));
        // Keeps between 42 bytes and the full size: the fixed part stays whole and the cut falls
        // behind it.
        record.resize(42 + random() % (record.size() - 41));
        const uint8_t* copy = record.data();
        uint32_t length = static_cast<uint32_t>(record.size());
        const VRESULT result = Cache().ReadCachedForm(copy, length);
        if (result == 0) {
            EXPECT_EQ(length, definition.size());
            // On success copy points to a block of the private heap instead of into record, and
            // the caller has to free it.
            vosPrivateHeap().free(const_cast<uint8_t*>(copy));
        } else {
            EXPECT_EQ(result, 14035u);
        }
    }
}

} // namespace
