// Cached form definitions: storing them, the short record's patching, and the list sent at sign-on.
#include "CacheTestSupport.h"
#include "datastrm/CWriteDataStream.h"
#include "vomos/XHeap.h"

#include <cstring>

namespace {

// Expected when the cached copy's own lengths are broken, and expected to be absent when the
// record is merely too short.
const std::string kCorrupt = "Form image read from local cache file is corrupt - fatal";

class CachedFormTest : public CacheTest {
protected:
    // Returns the entry's number, counted from 1, or 0 when the form was not stored.
    uint32_t Save(const Bytes& definition)
    {
        return Cache().SaveFormCacheData(definition.data(), static_cast<uint32_t>(definition.size()));
    }
    // Reads the cached form for a short record; the copy, when there is one, lands in copy.
    VRESULT Read(const Bytes& record, Bytes& copy)
    {
        const uint8_t* definition = record.data();
        uint32_t length = static_cast<uint32_t>(record.size());
        const VRESULT result = Cache().ReadCachedForm(definition, length);
        copy.clear();
        if (result == 0) {
            // ReadCachedForm replaces both arguments on success. On failure the pointer must still
            // be the record's, or the caller would lose track of what it owns.
            EXPECT_NE(definition, record.data());
            copy.assign(definition, definition + length);
            vosPrivateHeap().free(const_cast<uint8_t*>(definition));
        } else {
            EXPECT_EQ(definition, record.data());
        }
        return result;
    }
};

TEST_F(CachedFormTest, ShortRecordIsPatchedIntoTheCachedCopy)
{
    FormLayout layout;
    // A fill other than 0 makes a byte patched in the wrong place show up in the full comparison
    // below.
    layout.fill = 0x55;
    const Bytes definition = MakeDefinition(layout);
    ASSERT_EQ(Save(definition), 1u);
    // Menu states 7 and 0; flags 3: per control an id, a flag byte and an 8-byte reference.
    Bytes controls;
    // 13 bytes per control: 4 of id, 1 flag byte and 8 of reference.
    const uint8_t first[13] = {0x01, 0x02, 0x03, 0x04, 9, 'r', 'e', 'f', 'e', 'r', 'e', 'n', 'c'};
    const uint8_t second[13] = {0x11, 0x12, 0x13, 0x14, 0, 'R', 'E', 'F', 'E', 'R', 'E', 'N', 'C'};
    controls.insert(controls.end(), first, first + 13);
    controls.insert(controls.end(), second, second + 13);
    const Bytes record = MakeShortRecord(layout, Bytes{7, 0}, 3, controls);

    Bytes copy;
    ASSERT_EQ(Read(record, copy), 0u);
    ASSERT_EQ(copy.size(), definition.size());
    Bytes expected = definition;
    // Bytes 4 to 41 come from the record. The rest of the header, with the menu and control sizes
    // at 54 and 58, stays as cached.
    std::memcpy(expected.data() + 4, record.data() + 4, 38); // the copy keeps its length word
    // The state byte is at offset 34 of its menu item: 98 for the first item and 64 + 40 + 34 =
    // 138 for the second.
    expected[64 + 34] = 7;
    expected[64 + 40 + 34] = 0;
    const size_t control1 = 64 + 88;
    const size_t control2 = control1 + 96;
    // Within a control the id goes to offset 56, the flag to 88 and the reference to 28, which is
    // not the order they have in the record.
    std::memcpy(expected.data() + control1 + 56, first, 4);
    // The record's flag byte is 9, yet 1 is stored: the byte is reduced to 0 or 1.
    expected[control1 + 88] = 1;
    std::memcpy(expected.data() + control1 + 28, first + 5, 8);
    std::memcpy(expected.data() + control2 + 56, second, 4);
    expected[control2 + 88] = 0;
    std::memcpy(expected.data() + control2 + 28, second + 5, 8);
    EXPECT_EQ(copy, expected);
    EXPECT_TRUE(Cache().FormEntry(1)->used);
}

TEST_F(CachedFormTest, FlagsChooseWhatEachControlCarries)
{
    const FormLayout layout;
    ASSERT_EQ(Save(MakeDefinition(layout)), 1u);
    struct Case {
        uint8_t flags;
        // 4 bytes of id, plus 1 when bit 0 of the flags is set, plus 8 when bit 1 is set.
        size_t perControl;
    };
    for (const Case c : {Case{0, 4}, Case{1, 5}, Case{2, 12}}) {
        SCOPED_TRACE(int(c.flags));
        Bytes controls(2 * c.perControl, 0x33);
        Bytes copy;
        ASSERT_EQ(Read(MakeShortRecord(layout, Bytes{1, 2}, c.flags, controls), copy), 0u);
        // Case 2 runs after case 1 and expects 0 here, so the 1 patched in by the earlier read
        // must not show up again: patches go into the copy, not into the cache.
        EXPECT_EQ(copy[64 + 88 + 88], (c.flags & 1) ? 1 : 0);
        EXPECT_EQ(copy[64 + 88 + 28], (c.flags & 2) ? 0x33 : 0);
        // One byte fewer than the controls need is a short record, not a corrupt cache.
        ClearLog();
        controls.pop_back();
        EXPECT_EQ(Read(MakeShortRecord(layout, Bytes{1, 2}, c.flags, controls), copy), 14035u);
        EXPECT_FALSE(Logged(kCorrupt));
        EXPECT_TRUE(Logged("ends before its menu and control data"));
    }
    // The refused records were at fault, not the entry, so it must still have its full length.
    EXPECT_EQ(Cache().FormEntry(1)->length, MakeDefinition(layout).size());
}

TEST_F(CachedFormTest, NotCachedOrOtherVersionAnswers14035)
{
    FormLayout layout;
    ASSERT_EQ(Save(MakeDefinition(layout)), 1u);
    Bytes copy;
    FormLayout otherForm = layout;
    otherForm.instance = 4242;
    // With flags 0 a control takes 4 bytes, so Bytes(8) serves both controls and the record is
    // complete; the refusal comes from the lookup alone.
    EXPECT_EQ(Read(MakeShortRecord(otherForm, Bytes{0, 0}, 0, Bytes(8)), copy), 14035u);
    EXPECT_TRUE(Logged("Form not found in the cache file - oid not present"));
    FormLayout otherTime = layout;
    otherTime.timestamp = 1;
    EXPECT_EQ(Read(MakeShortRecord(otherTime, Bytes{0, 0}, 0, Bytes(8)), copy), 14035u);
    EXPECT_TRUE(Logged("Form not found in the cache file - timestamp different"));
    // Shorter than its own fixed part.
    const Bytes tiny = {42, 0, 0, 0, 1, 2, 3};
    EXPECT_EQ(Read(tiny, copy), 14035u);
}

TEST_F(CachedFormTest, NewerVersionReplacesTheEntryAndUncachableFormsAreNotKept)
{
    FormLayout layout;
    ASSERT_EQ(Save(MakeDefinition(layout)), 1u);
    FormLayout newer = layout;
    // 99 is a smaller number than the default timestamp, so an entry is replaced because the
    // timestamp differs, not because it is higher.
    newer.timestamp = 99;
    newer.menuItems = {50};
    ASSERT_EQ(Save(MakeDefinition(newer)), 1u);
    EXPECT_EQ(Cache().FormCount(), 1u);
    EXPECT_EQ(Cache().FormEntry(1)->length, MakeDefinition(newer).size());
    Bytes copy;
    EXPECT_EQ(Read(MakeShortRecord(newer, Bytes{5}, 0, Bytes(8)), copy), 0u);
    EXPECT_EQ(copy[64 + 34], 5);

    FormLayout noCache = layout;
    noCache.instance = 5;
    // A form with flag 0x100 is not stored, and Save answers 0 as it does for one that is too
    // short.
    noCache.flags = 0x100;
    EXPECT_EQ(Save(MakeDefinition(noCache)), 0u);
    const Bytes tooShort(88, 0);
    EXPECT_EQ(Save(tooShort), 0u);
    EXPECT_EQ(Cache().FormCount(), 1u);
    // Many forms: the table grows past its first ten.
    for (uint32_t i = 0; i < 25; ++i) {
        FormLayout more = layout;
        more.instance = 100 + i;
        // Entry 1 is taken, so the 25 new instances get the numbers 2 to 26.
        EXPECT_EQ(Save(MakeDefinition(more)), i + 2);
    }
    EXPECT_EQ(Cache().FormCount(), 26u);
}

TEST_F(CachedFormTest, CorruptLengthsInTheCachedCopyNeverReachOutsideIt)
{
    // Each case breaks one length of the cached definition; the record fits the intact form.
    struct Case {
        const char* what;
        size_t at;       // where the u32 goes
        uint32_t value;
    };
    const FormLayout layout;
    const size_t menu2 = 64 + 40;
    const size_t control1 = 64 + 88;
    const size_t control2 = control1 + 96;
    // The intact form has its menu at 64 to 151 and its controls at 152 to 347. Several values
    // miss by one: item 2 has 48 bytes left and gets 49, an item of 34 bytes ends just before its
    // state byte at 34, and a control size of 197 ends at 349 in a copy of 348. A menu size of 90
    // leaves 2 bytes after the items, too few for a length word. In 32 bits 64 + 0xFFFFFFF0 wraps
    // to 48, which would pass a plain end check.
    const Case cases[] = {
        {"menu item length 0", 64, 0},
        {"menu item length negative", 64, 0x80000000u},
        {"menu item past the menu data", menu2, 49},
        {"menu item too short for its state byte", 64, 34},
        {"menu size past the copy", 54, 0x7FFFFFF0u},
        {"menu size wrapping 32 bits", 54, 0xFFFFFFF0u},
        {"menu start past the copy", 0, 5000},
        {"control length 0", control1, 0},
        {"control past the control data", control2, 101},
        {"control too short for its flag byte", control1, 88},
        {"control size past the copy", 58, 197},
        {"menu data ending inside a length word", 54, 90},
    };
    // Enough for two controls with flags 3, so the record can't be the reason for the refusal.
    Bytes controls(2 * 13, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left entry 1 emptied; a new cache makes the entry number 1 again.
        NewRun();
        Bytes definition = MakeDefinition(layout);
        PutNative32(definition.data() + c.at, c.value);
        // Saving accepts the broken lengths; they are found when the copy is read and patched.
        ASSERT_EQ(Save(definition), 1u);
        ClearLog();
        Bytes copy;
        EXPECT_EQ(Read(MakeShortRecord(layout, Bytes{1, 1}, 3, controls), copy), 14035u);
        EXPECT_TRUE(Logged(kCorrupt));
        // The entry is of no use any more: not found again, not listed.
        EXPECT_EQ(Cache().FormEntry(1)->length, 0u);
        EXPECT_TRUE(Cache().IsCacheChanged());
        EXPECT_EQ(Read(MakeShortRecord(layout, Bytes{1, 1}, 3, controls), copy), 14035u);
    }
}

TEST_F(CachedFormTest, ShortRecordRunningOutIsRefusedAtEveryPoint)
{
    const FormLayout layout;
    ASSERT_EQ(Save(MakeDefinition(layout)), 1u);
    // The full record has 71 bytes. Lengths 42 and 43 lack a menu state, 44 lacks the flags byte,
    // and 45 to 70 end inside the control data.
    const Bytes full = MakeShortRecord(layout, Bytes{1, 2}, 3, Bytes(26, 4));
    for (size_t length = 42; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        // Copied to a buffer of exactly that length, so that a read past it is caught by the sanitizer.
        const Bytes cut(full.begin(), full.begin() + static_cast<long>(length));
        Bytes copy;
        EXPECT_EQ(Read(cut, copy), 14035u);
    }
    Bytes copy;
    // After 29 refusals the complete record must still work: a short record must not cost the
    // cache its entry.
    EXPECT_EQ(Read(full, copy), 0u);
    EXPECT_EQ(Cache().FormEntry(1)->length, MakeDefinition(layout).size());
}

TEST_F(CachedFormTest, FormListHasFourWordsPerUsableEntry)
{
    FormLayout a;
    FormLayout b;
    b.classNumber = 9;
    b.instance = 77;
    b.timestamp = 0x0000000500000006ull;
    ASSERT_EQ(Save(MakeDefinition(a)), 1u);
    ASSERT_EQ(Save(MakeDefinition(b)), 2u);
    CWriteDataUniversal stream(400);
    Cache().WriteCachedFormList(stream);
    // Two entries of 16 bytes: class number widened to 32 bits, instance, then the low and the
    // high half of the timestamp, so 0x1122334455667788 goes out as 0x55667788 and 0x11223344.
    ASSERT_EQ(stream.GetDataLength(), 32u);
    const uint8_t* data = stream.Data();
    EXPECT_EQ(Native32(data), 7u);
    EXPECT_EQ(Native32(data + 4), 1001u);
    EXPECT_EQ(Native32(data + 8), 0x55667788u);
    EXPECT_EQ(Native32(data + 12), 0x11223344u);
    EXPECT_EQ(Native32(data + 16), 9u);
    EXPECT_EQ(Native32(data + 20), 77u);
    EXPECT_EQ(Native32(data + 24), 6u);
    EXPECT_EQ(Native32(data + 28), 5u);
}

TEST_F(CachedFormTest, FailedWriteOfTheTemporaryFileLeavesTheFormUncached)
{
    // Closing the file behind the cache's back makes its next write fail.
    m_temporary->close();
    const Bytes definition = MakeDefinition(FormLayout{});
    EXPECT_EQ(Save(definition), 0u);
    EXPECT_TRUE(Logged("Write failed saving form cache data."));
    EXPECT_EQ(Cache().FormCount(), 0u);
}

TEST_F(CachedFormTest, FailedReadBackIsShownAndAnswered14035)
{
    ASSERT_EQ(Save(MakeDefinition(FormLayout{})), 1u);
    // The 348 bytes of the form no longer fit in the file, so the entry is found with the right
    // timestamp but its bytes can't be read back.
    ASSERT_EQ(m_temporary->setLength(10), 0u);
    Bytes copy;
    EXPECT_EQ(Read(MakeShortRecord(FormLayout{}, Bytes{0, 0}, 0, Bytes(8)), copy), 14035u);
    EXPECT_TRUE(Logged("Reading form image from local cache file failed - fatal"));
}

} // namespace
