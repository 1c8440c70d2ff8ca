// The form and control definition records the scripted server writes: every field of the tables lands
// at its offset, the sizes the records carry add up, and the client's records split whole.
#include "peer/ClientFormRecords.h"
#include "peer/ControlParts.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

#include <gtest/gtest.h>

namespace {

// Builds the value low byte first, so bytes FB FF read with size 2 give 0xFFFB. Bytes past the end
// make the checked access throw, which fails the test instead of reading beyond a short record.
// The size must not exceed 4, the width of the result.
uint32_t at(const Bytes& bytes, uint32_t offset, uint32_t size)
{
    uint32_t value = 0;
    for (uint32_t i = 0; i < size; ++i)
        value |= uint32_t(bytes.at(offset + i)) << (8 * i);
    return value;
}

TEST(FormRecords, EveryFieldOfTheTablesLandsAtItsOffset)
{
    ControlSpec label;
    label.objectId = 11;
    label.left = 20;
    label.top = 30;
    label.width = 200;
    label.height = 18;
    label.caption = "Total";
    // Each entry is an offset in the record, a size in bytes and a value. This one must come back
    // as 6 from offset 90 in the label's table below.
    label.fields = {{90, 1, 6}};
    ControlSpec button;
    button.type = ControlSpec::kButton;
    button.objectId = 12;
    // The flag is added to the defaults, not put in their place: the word expected at offset 72 is
    // 0x0401 for the label and 0x0601 for the button.
    button.flags |= ControlSpec::kTabStop;
    button.tabIndex = 3;
    button.caption = "OK";
    FormSpec spec;
    spec.objectId = 7;
    // A negative position proves the 16-bit two's complement form: -5 is expected as 0xFFFB at
    // offset 72.
    spec.left = -5;
    spec.top = 40;
    spec.clientWidth = 300;
    spec.clientHeight = 200;
    spec.backColor = 0x00112233;
    spec.caption = "Orders";
    spec.controls = {label, button};
    spec.header = {{86, 1, 2}};
    const Bytes record = FormRecord(spec);

    const Bytes values = Concat({FormString("Orders"), Bytes(5, 0x24)});
    // The form's fixed part is 88 bytes and its values follow. With no menu in this spec the
    // control records start right where the values end, and the field at offset 0 holds that
    // position.
    const uint32_t menuAt = 88 + uint32_t(values.size());
    const Bytes labelRecord = ControlRecord(label);
    const Bytes buttonRecord = ControlRecord(button);
    // The offsets do not follow the order of the spec's members: the client height (200) lies at
    // 66, before the width (300) at 68. The size at 58 is the sum of both control records, so a
    // change in either one's length shows here too.
    const struct {
        uint32_t offset, size, value;
    } header[] = {
        {0, 4, menuAt}, {18, 2, 0x0006}, {24, 4, 7}, {42, 4, 0x00112233}, {54, 4, 0},
        {58, 4, uint32_t(labelRecord.size() + buttonRecord.size())}, {66, 2, 200}, {68, 2, 300},
        {72, 2, 0xFFFB}, {78, 2, 40}, {83, 1, 1}, {86, 1, 2},
    };
    for (const auto& f : header)
        EXPECT_EQ(at(record, f.offset, f.size), f.value) << "form offset " << f.offset;
    EXPECT_EQ(Bytes(record.begin() + 88, record.begin() + menuAt), values);
    // Comparing up to the end of the record also proves that nothing follows the last control and
    // that the controls keep the order of the spec.
    EXPECT_EQ(Bytes(record.begin() + menuAt, record.end()), Concat({labelRecord, buttonRecord}));

    // Fixed part, then the 14 common values (name, font and skin absent, the caption), then the class's.
    const Bytes labelValues = Concat({Bytes(3, 0x24), FormString("Total"), Bytes(10, 0x24)});
    const Bytes buttonValues = Concat({Bytes(3, 0x24), FormString("OK"), Bytes(10, 0x24), Bytes(3, 0x24)});
    // The records and values are held by reference, so the locals above must outlive this table.
    // The size at offset 0 is the fixed part plus the values, and the fixed part differs by class:
    // 94 bytes for a label, 96 for a button.
    const struct {
        const char* what;
        const Bytes& record;
        uint32_t fixed;
        const Bytes& values;
        std::vector<FormField> fields;
    } controls[] = {
        {"label", labelRecord, 94, labelValues,
         {{0, 4, uint32_t(94 + labelValues.size())}, {4, 4, 0x80000000}, {20, 4, 0x80000000}, {56, 4, 11},
          {60, 2, 18}, {62, 2, 20}, {68, 2, 30}, {70, 2, 200}, {72, 2, 0x0401}, {89, 1, 10}, {90, 1, 6}}},
        {"button", buttonRecord, 96, buttonValues,
         {{0, 4, uint32_t(96 + buttonValues.size())}, {48, 4, 3}, {56, 4, 12}, {72, 2, 0x0601}, {89, 1, 3}}},
    };
    for (const auto& c : controls) {
        for (const FormField& f : c.fields)
            EXPECT_EQ(at(c.record, f.offset, f.size), f.value) << c.what << " offset " << f.offset;
        EXPECT_EQ(Bytes(c.record.begin() + c.fixed, c.record.end()), c.values) << c.what;
    }
}

TEST(FormRecords, AClientBodySplitsIntoWholeRecordsWithTheReplyLast)
{
    const Bytes notice = PropertyNoticeRecord(403, 12, BooleanValue(true), 2);
    const Bytes event = EventRecord(4, 12, ControlEventValues(12), 2);
    const Bytes reply = ServerReply(1, 0);
    EXPECT_EQ(SplitClientBody(Concat({notice, event})), (std::vector<Bytes>{notice, event}));
    EXPECT_EQ(SplitClientBody(Concat({notice, reply})), (std::vector<Bytes>{notice, reply}));
    // A length that runs past the body ends the split with what is left.
    Bytes cut = event;
    // Byte 9 is the low byte of the record's length. It turns 19 into 255 while just 19 bytes are
    // left, so the split has to hand back those 19 as they are.
    cut[9] = 0xFF;
    EXPECT_EQ(SplitClientBody(Concat({notice, cut})), (std::vector<Bytes>{notice, cut}));
    // Pins the layout byte by byte: command 2, event 4 in two bytes, flags, object 12 in four
    // bytes, depth 2, then the length. That is a 13-byte header, and the 6 bytes of values bring
    // the length to 19.
    EXPECT_EQ(event, Concat({{2, 4, 0, 0, 12, 0, 0, 0, 2, 19, 0, 0, 0}, {0x7E, 12, 0, 0, 0}, {0}}));
}

// The text box's class part fills 90 to 106 and its common values follow at 107.
TEST(FormRecords, ATextBoxRecordCarriesEveryFieldOfItsClassPart)
{
    // Negative numbers check the widths: -2 fills four bytes as 0xFFFFFFFE and -1 fills two as
    // 0xFFFF. The table below expects one more byte of value 1 than is set here, so that one comes
    // from the part's defaults or from ClassPartFields.
    TextBoxPart part;
    part.maxLength = -2;
    part.decimals = -1;
    part.alignment = 2;
    part.autoTab = 1;
    part.caseMode = 3;
    part.dataType = 6;
    part.password = 1;
    part.readOnly = 1;
    part.scrollBars = 3;
    part.scrollHorizontal = 1;
    part.scrollVertical = 1;
    part.selectionStyle = 2;
    ControlSpec box;
    box.type = ControlSpec::kTextBox;
    box.caption = "x";
    box.fields = ClassPartFields(part);
    const Bytes record = ControlRecord(box);
    const Bytes values = Concat({Bytes(3, 0x24), FormString("x"), Bytes(10, 0x24)});
    const struct {
        uint32_t offset, size, value;
    } fields[] = {{0, 4, uint32_t(107 + values.size())}, {89, 1, 19}, {90, 4, 0xFFFFFFFE}, {94, 2, 0xFFFF},
                  {96, 1, 2}, {97, 1, 1}, {98, 1, 3}, {99, 1, 6}, {100, 1, 1}, {101, 1, 1}, {102, 1, 1},
                  {103, 1, 3}, {104, 1, 1}, {105, 1, 1}, {106, 1, 2}};
    for (const auto& f : fields)
        EXPECT_EQ(at(record, f.offset, f.size), f.value) << "offset " << f.offset;
    EXPECT_EQ(Bytes(record.begin() + 107, record.end()), values);
}

// The server rebuilds a text box's text from its reports: the whole text, or the difference applied to
// the text it has, with its check; a report that does not add up is named, other records pass by.
TEST(FormRecords, TheServerRebuildsTheTextFromTheTextBoxsReports)
{
    // The check is the XOR of the bytes of the resulting text. An even run of 'a' cancels to 0, so
    // the 150 letters with one changed to 'b' leave 0x61 ^ 0x62 = 3, and the wrong-check case
    // sends 4.
    const auto check = [](const std::string& text) {
        uint8_t sum = 0;
        for (const char c : text)
            sum ^= uint8_t(c);
        return sum;
    };
    const std::string old(150, 'a');
    std::string changed = old;
    changed[10] = 'b';
    // At 300 characters the offsets 299 and 300 no longer fit in one byte, so the difference has
    // to carry wider ones.
    const std::string longer(300, 'a');
    // An answer of 1 means applied, 0 that the record is not a text report for this window, and -1
    // that the report does not add up. In a difference the old end is exclusive: 10 to 11 replaces
    // one character, and 151 is past the 150 there are.
    const struct {
        const char* what;
        const std::string& from;
        Bytes record;
        int answer;
        std::string text;
    } cases[] = {
        {"whole text", old, PropertyNoticeRecord(1916, 5, TextValue("abc")), 1, "abc"},
        {"one byte changed", old, PropertyNoticeRecord(1918, 5, TextDifferenceValue(10, 11, check(changed), "b")), 1,
         changed},
        {"the last byte deleted beyond 255", longer,
         PropertyNoticeRecord(1918, 5, TextDifferenceValue(299, 300, check(longer.substr(1)), "")), 1,
         longer.substr(1)},
        {"wrong check", old, PropertyNoticeRecord(1918, 5, TextDifferenceValue(10, 11, uint8_t(check(changed) + 1), "b")),
         -1, old},
        {"old end beyond the text", old, PropertyNoticeRecord(1918, 5, TextDifferenceValue(10, 151, check(changed), "b")),
         -1, old},
        {"another window", old, PropertyNoticeRecord(1916, 6, TextValue("abc")), 0, old},
        {"another property", old, PropertyNoticeRecord(1913, 5, IntegerValue(1)), 0, old},
    };
    // Each case works on a copy, since the text is changed in place. For answers 0 and -1 the
    // expected text equals the starting one, so a refused report must leave no partial change
    // behind, and an error must be set for -1 alone.
    for (const auto& c : cases) {
        std::string text = c.from;
        std::string error;
        EXPECT_EQ(ApplyTextNotice(c.record, 5, &text, &error), c.answer) << c.what << ": " << error;
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(error.empty(), c.answer >= 0) << c.what;
    }
}

} // namespace
