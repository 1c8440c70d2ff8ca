// The form definition record reader: every header field at its offset, the typed values, the sections
// and the control records, and the refusal of every malformed record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "controlbase/FormDefinition.h"
#include "support/AppTestSupport.h"
#include "peer/FormRecords.h"

namespace {

// Builds records with FormDefinitionRecord, reads them with ReadFormDefinition and compares the
// result with offsets worked out by hand. A record is an 88-byte header, six typed values, a menu
// section and a control section, one after the other; the header's first four bytes tell where the
// values end. Well-formed records go through readOk, which reports a refusal but still returns the
// definition. That definition keeps pointers into the record, so a test that follows them holds
// the record in a variable of its own.
FormDefinition readOk(const Bytes& record)
{
    FormDefinition definition;
    EXPECT_EQ(ReadFormDefinition(record.data(), static_cast<uint32_t>(record.size()), definition), VR_OK);
    return definition;
}

TEST(FormDefinitionReader, ReadsEveryHeaderFieldAtItsOffset)
{
    using Get = std::function<uint64_t(const FormDefinition&)>;
    // Every getter widens to 64 bits, so the signed 16-bit fields are cast to uint16_t first: -100
    // would otherwise become 0xFFFFFFFFFFFFFF9C and not equal 0xFF9C. The event mask is one 64-bit
    // value made of two header fields, the low half at 8 and the high half at 12.
    struct Case {
        FormField field;
        Get get;
    } cases[] = {
        {{4, 4, 0x01020304}, [](const FormDefinition& d) { return d.loadLevel; }},
        {{8, 4, 0x80000011}, [](const FormDefinition& d) { return d.eventMask & 0xFFFFFFFF; }},
        {{12, 4, 0x40000022}, [](const FormDefinition& d) { return d.eventMask >> 32; }},
        {{18, 2, 0xF2F7}, [](const FormDefinition& d) { return d.flags; }},
        {{20, 4, 0x0A0B0C0D}, [](const FormDefinition& d) { return d.mdiFrameId; }},
        {{24, 4, 0x11223344}, [](const FormDefinition& d) { return d.objectId; }},
        {{28, 2, 0x5566}, [](const FormDefinition& d) { return d.objectKey[0] | (d.objectKey[1] << 8); }},
        {{30, 4, 0x778899AA},
         [](const FormDefinition& d) {
             uint32_t v = 0;
             std::memcpy(&v, d.objectKey + 2, 4);
             return v;
         }},
        {{34, 4, 0x12345678}, [](const FormDefinition& d) { return d.timestamp[0]; }},
        {{38, 4, 0x9ABCDEF0}, [](const FormDefinition& d) { return d.timestamp[1]; }},
        {{42, 4, 0x80000005}, [](const FormDefinition& d) { return d.backColor; }},
        {{46, 4, 0x00200010}, [](const FormDefinition& d) { return d.fontMetrics; }},
        {{50, 4, 7}, [](const FormDefinition& d) { return d.enabledThreshold; }},
        {{62, 2, 0x1234}, [](const FormDefinition& d) { return d.allowDocking; }},
        {{66, 2, 0xFF9C}, [](const FormDefinition& d) { return static_cast<uint16_t>(d.clientHeight); }},
        {{68, 2, 400}, [](const FormDefinition& d) { return d.clientWidth; }},
        {{70, 2, 333}, [](const FormDefinition& d) { return d.windowHeight; }},
        {{72, 2, 0xFFF6}, [](const FormDefinition& d) { return static_cast<uint16_t>(d.left); }},
        {{74, 2, 0xFFFE}, [](const FormDefinition& d) { return d.minimumHeight; }},
        {{76, 2, 120}, [](const FormDefinition& d) { return d.minimumWidth; }},
        {{78, 2, 26}, [](const FormDefinition& d) { return d.top; }},
        {{80, 2, 444}, [](const FormDefinition& d) { return d.windowWidth; }},
        {{82, 1, 3}, [](const FormDefinition& d) { return d.backBrushStyle; }},
        {{83, 1, 2}, [](const FormDefinition& d) { return d.borderStyle; }},
        {{84, 1, 11}, [](const FormDefinition& d) { return d.mousePointer; }},
        {{85, 1, 6}, [](const FormDefinition& d) { return d.scrollBars; }},
        {{86, 1, 2}, [](const FormDefinition& d) { return d.windowState; }},
        {{87, 1, 1}, [](const FormDefinition& d) { return d.ignoreSkin; }},
    };
    // All fields go into one record, so a read that is too wide or starts at the wrong place picks
    // up a neighbour's bytes.
    FormRecordSpec spec;
    for (const Case& c : cases)
        spec.header.push_back(c.field);
    const FormDefinition d = readOk(FormDefinitionRecord(spec));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.offset);
        EXPECT_EQ(c.get(d), c.field.value);
    }
    // The signed fields keep their sign.
    EXPECT_EQ(d.clientHeight, -100);
    // 0xFFF6 reads as -10 here, while minimumHeight with 0xFFFE above reads as 65534.
    EXPECT_EQ(d.left, -10);
}

TEST(FormDefinitionReader, AnEmptyRecordReadsAsZerosAndAbsentValues)
{
    const Bytes record = FormDefinitionRecord({});
    const FormDefinition d = readOk(record);
    // An absent value is its tag byte alone: 88 for the header and six tags.
    EXPECT_EQ(d.valuesEnd, 94u);
    EXPECT_EQ(d.flags, 0);
    EXPECT_EQ(d.eventMask, 0u);
    // An absent text is a null pointer, not an empty string.
    EXPECT_EQ(d.caption, nullptr);
    EXPECT_EQ(d.name, nullptr);
    EXPECT_EQ(d.skinCategoryName, nullptr);
    EXPECT_FALSE(d.mouseCursor.present);
    EXPECT_FALSE(d.icon.present);
    EXPECT_FALSE(d.backBrush.present);
    EXPECT_EQ(d.menuOffset, 94u);
    EXPECT_EQ(d.menuSize, 0u);
    EXPECT_EQ(d.controlOffset, 94u);
    EXPECT_EQ(d.controlCount, 0u);
}

TEST(FormDefinitionReader, ReadsTheTypedValuesInTheirOrder)
{
    FormRecordSpec spec;
    // The order is fixed: caption, name, skin category, mouse cursor, icon, back brush. A text
    // takes a tag, its characters and a nul; a binary takes a tag, a four-byte length and its
    // data.
    spec.values = Concat({FormString("Orders"), FormString("frmOrders"), FormString(""), FormBinary({1, 2, 3}),
                          FormAbsent(), FormBinary({})});
    const Bytes record = FormDefinitionRecord(spec);
    const FormDefinition d = readOk(record);
    EXPECT_STREQ(d.caption, "Orders");
    EXPECT_STREQ(d.name, "frmOrders");
    ASSERT_NE(d.skinCategoryName, nullptr);
    EXPECT_STREQ(d.skinCategoryName, "");
    ASSERT_TRUE(d.mouseCursor.present);
    EXPECT_EQ(d.mouseCursor.length, 3u);
    // The data is not copied. It starts after the header (88), "Orders" (8), "frmOrders" (11), the
    // empty text (2) and the cursor's own tag and length (5), at offset 114.
    EXPECT_EQ(d.mouseCursor.data, record.data() + 88 + 8 + 11 + 2 + 5);
    EXPECT_EQ(d.mouseCursor.data[2], 3);
    EXPECT_FALSE(d.icon.present);
    // An empty binary counts as present with length 0, which keeps it apart from an absent one.
    EXPECT_TRUE(d.backBrush.present);
    EXPECT_EQ(d.backBrush.length, 0u);
    EXPECT_EQ(d.valuesEnd, record.size());
}

TEST(FormDefinitionReader, AValueOfTheWrongTagIsReadAsTheExpectedKind)
{
    FormRecordSpec spec;
    // A binary tag where the caption stands: the bytes after it are taken as the caption's text.
    spec.values = Concat({Bytes{11, 'A', 'b', 0}, FormAbsent(), FormAbsent(), Bytes{25, 2, 0, 0, 0, 9, 8},
                          FormAbsent(), FormAbsent()});
    // The definition points into the record, which must outlive it.
    const Bytes record = FormDefinitionRecord(spec);
    // Must exist before the read, because the report is written during it; the record is still
    // accepted.
    LogCapture log;
    const FormDefinition d = readOk(record);
    EXPECT_STREQ(d.caption, "Ab");
    ASSERT_TRUE(d.mouseCursor.present);
    EXPECT_EQ(d.mouseCursor.length, 2u);
    EXPECT_EQ(d.mouseCursor.data[0], 9);
    // The report names the source file by its path in the tree, wherever the tree was built.
    EXPECT_TRUE(log.contains("Vorn.exe Assertion failed: typ == DSKVORNSTRING (program vornpg, "
                             "source/controlbase/FormDefinitionReader.cpp line "))
        << testing::PrintToString(log.lines());
}

TEST(FormDefinitionReader, LocatesBothSectionsAndEveryControlRecord)
{
    FormRecordSpec spec;
    spec.menu = Bytes(40, 0xEE);
    spec.controls = {ControlDefinitionRecord(7, 0, 0, 501, 120), ControlDefinitionRecord(3, 0x1000, 0, 502),
                     ControlDefinitionRecord(19, 0x1001, 1, 503, 95)};
    const Bytes record = FormDefinitionRecord(spec);
    const FormDefinition d = readOk(record);
    EXPECT_EQ(d.menuOffset, 94u);
    EXPECT_EQ(d.menuSize, 40u);
    // The menu's 40 bytes follow the values at 94. The control section is 120 + 90 + 95 = 305
    // bytes, 90 being the length of a control record built without one.
    EXPECT_EQ(d.controlOffset, 134u);
    EXPECT_EQ(d.controlSize, 305u);
    // Stops the test on a wrong count, since the walk below indexes a table of three.
    ASSERT_EQ(d.controlCount, 3u);

    // Each offset is the one before plus its length: 134 + 120 = 254, 254 + 90 = 344. The parent
    // index counts only when flag 0x1000 is set, so the first control has -1 although it was built
    // with parent 0.
    struct Expected {
        uint32_t offset;
        uint32_t length;
        uint32_t type;
        uint16_t flags;
        int32_t parent;
    } expected[] = {{134, 120, 7, 0, -1}, {254, 90, 3, 0x1000, 0}, {344, 95, 19, 0x1001, 1}};
    uint32_t seen = 0;
    ForEachControlDefinition(record.data(), d, [&](uint32_t index, const ControlDefinitionRef& c) {
        SCOPED_TRACE(index);
        EXPECT_EQ(c.offset, expected[index].offset);
        EXPECT_EQ(c.length, expected[index].length);
        EXPECT_EQ(c.type, expected[index].type);
        EXPECT_EQ(c.flags, expected[index].flags);
        EXPECT_EQ(c.parentIndex, expected[index].parent);
        ++seen;
        return true;
    });
    // Without this a walk that visited no record would pass.
    EXPECT_EQ(seen, 3u);
}

// A record changed after it was built.
Bytes edited(FormRecordSpec spec, const std::function<void(Bytes&)>& edit)
{
    Bytes record = FormDefinitionRecord(spec);
    edit(record);
    return record;
}

// Apart from the short block of zeros, each case breaks one rule in a record that would otherwise
// be accepted. All are refused with the same code, so the logged text is what tells the checks
// apart.
TEST(FormDefinitionReader, RefusesEveryMalformedRecordWithItsLogLine)
{
    FormRecordSpec withControls;
    // The controls lie at 94 and 184 and the record ends at 274, a section of 180 bytes: 181 runs
    // past the record and 179 cuts the second control.
    withControls.controls = {ControlDefinitionRecord(3), ControlDefinitionRecord(4)};
    FormRecordSpec withValues;
    // The caption fills 88 to 96 and two absent tags follow, so the binary has its tag at 99, its
    // length at 100 and its data from 104 to 107; the values end at 110. A length of 7 would reach
    // 111, and an end at 102 leaves only two bytes of the length.
    withValues.values = Concat({FormString("Caption"), FormAbsent(), FormAbsent(), FormBinary({1, 2, 3, 4}),
                                FormAbsent(), FormAbsent()});

    struct Case {
        const char* what;
        Bytes record;
        const char* logged;
    } cases[] = {
        {"shorter than the header", Bytes(87, 0), "shorter than its header"},
        {"cache reference", edited({}, [](Bytes& r) { PutFormField(r, {0, 4, 42}); }), "cache reference"},
        {"values end inside the header", edited({}, [](Bytes& r) { PutFormField(r, {0, 4, 87}); }),
         "typed values run past"},
        {"values end past the record", edited({}, [](Bytes& r) { PutFormField(r, {0, 4, 95}); }),
         "typed values run past"},
        {"no values at all", edited({}, [](Bytes& r) { PutFormField(r, {0, 4, 88}); }), "typed value runs past"},
        {"five values only", edited({}, [](Bytes& r) { PutFormField(r, {0, 4, 93}); }), "typed value runs past"},
        {"caption without its nul",
         edited(withValues, [](Bytes& r) { PutFormField(r, {0, 4, 88 + 8}); }), "typed value runs past"},
        {"binary length past the values", edited(withValues, [](Bytes& r) { PutFormField(r, {100, 4, 7}); }),
         "typed value runs past"},
        {"binary length past the record", edited(withValues, [](Bytes& r) { PutFormField(r, {100, 4, 0xFFFFFFFF}); }),
         "typed value runs past"},
        {"binary length cut", edited(withValues, [](Bytes& r) { PutFormField(r, {0, 4, 88 + 11 + 3}); }),
         "typed value runs past"},
        {"menu past the record", edited({}, [](Bytes& r) { PutFormField(r, {54, 4, 1}); }), "section runs past"},
        {"menu size wraps", edited({}, [](Bytes& r) { PutFormField(r, {54, 4, 0xFFFFFFFF}); }), "section runs past"},
        {"controls past the record", edited(withControls, [](Bytes& r) { PutFormField(r, {58, 4, 181}); }),
         "section runs past"},
        {"control size wraps", edited(withControls, [](Bytes& r) { PutFormField(r, {58, 4, 0xFFFFFF90}); }),
         "section runs past"},
        {"control cut", edited(withControls, [](Bytes& r) { PutFormField(r, {58, 4, 179}); }), "control record is cut"},
        {"control length below its common part",
         edited(withControls, [](Bytes& r) { PutFormField(r, {94, 4, 89}); }), "length does not fit"},
        {"control length zero", edited(withControls, [](Bytes& r) { PutFormField(r, {94, 4, 0}); }),
         "length does not fit"},
        {"control length past its section", edited(withControls, [](Bytes& r) { PutFormField(r, {184, 4, 91}); }),
         "length does not fit"},
        {"parent is the control itself",
         edited(withControls, [](Bytes& r) { PutFormField(r, {184 + 72, 2, 0x1000}), PutFormField(r, {184 + 36, 4, 1}); }),
         "parent record does not come before"},
        {"parent comes after the control",
         edited(withControls, [](Bytes& r) { PutFormField(r, {94 + 72, 2, 0x1000}), PutFormField(r, {94 + 36, 4, 1}); }),
         "parent record does not come before"},
        {"parent index negative",
         edited(withControls,
                [](Bytes& r) { PutFormField(r, {184 + 72, 2, 0x1000}), PutFormField(r, {184 + 36, 4, 0xFFFFFFFF}); }),
         "parent record does not come before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so exactly one line must come from each refusal.
        LogCapture log;
        FormDefinition d;
        EXPECT_EQ(ReadFormDefinition(c.record.data(), static_cast<uint32_t>(c.record.size()), d), VR_SERVER_RECORD_CUT);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("Form definition refused: ", 0), 0u);
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
    FormDefinition d;
    // The length of 100 would satisfy the header check, so the null pointer itself must be
    // refused.
    EXPECT_EQ(ReadFormDefinition(nullptr, 100, d), VR_SERVER_RECORD_CUT);
}

TEST(FormDefinitionReader, AcceptsTheSameRecordsWhenWellFormed)
{
    FormRecordSpec spec;
    // Parent index 0 names the record before it, which is the rule the three parent cases break.
    spec.controls = {ControlDefinitionRecord(3), ControlDefinitionRecord(4, 0x1000, 0)};
    // The record is a temporary and gone after this line; the count read below is a plain number
    // and does not need it.
    const FormDefinition d = readOk(FormDefinitionRecord(spec));
    EXPECT_EQ(d.controlCount, 2u);
}

} // namespace
