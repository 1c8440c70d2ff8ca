// The common dialogs' settings and answer blocks as the server writes and reads them: each field at its
// offset, the custom colours cut to 16, the several-files list form, page ranges, and blocks that break
// off refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applic/CommonDialogBlocks.h"
#include "datastrm/CWriteDataStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes go out lowest first, whatever the host's byte order: 0x00112233 becomes 33 22 11 00.
void put32(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A text is a lead byte 25, its characters and a closing zero, so "A" is 25, 65, 0. An empty text
// is the single byte '$', with no terminator after it.
void putText(Bytes& bytes, const std::string& text)
{
    if (text.empty()) {
        bytes.push_back('$');
        return;
    }
    bytes.push_back(25);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// The writer is a template argument, so each call names both the answer type and its function. The
// comma between them would split a macro's arguments, which is why the calls inside EXPECT_EQ
// stand in an extra pair of parentheses. The bytes are copied out because the stream ends with
// this function.
template <typename Answer, void (*Write)(CWriteDataStream&, const Answer&)>
Bytes answerBytes(const Answer& answer)
{
    CWriteDataUniversal stream(200);
    Write(stream, answer);
    return Bytes(stream.Data(), stream.Data() + stream.GetDataLength());
}

// Every block shorter than the whole is refused.
template <typename Settings>
void expectEveryCutRefused(const Bytes& whole, uint32_t (*read)(const uint8_t*, uint32_t, Settings&))
{
    // Cuts run from 0 to one byte short of the whole, so even a missing final terminator or a
    // missing last '$' has to be noticed. Each cut gets fresh settings, and a failure names the
    // length at which it happened.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Settings settings;
        EXPECT_EQ(read(whole.data(), static_cast<uint32_t>(cut), settings), 14006u) << cut;
    }
}

TEST(CommonDialogBlocks, AColourRequestWithTwentyCustomColoursUsesAndReturnsSixteen)
{
    Bytes block;
    put32(block, 0x00112233);
    // Bits 1 and 2 together: with custom colours in the block they make OpenFull true and
    // FullOpenAllowed false.
    put32(block, 0x6);
    // Four more than are kept. The values run from 0x100 to 0x113, so the last one kept, index 15,
    // is 0x10F.
    put32(block, 20);
    for (uint32_t i = 0; i < 20; ++i)
        put32(block, 0x100 + i);
    putText(block, "Pick a colour");
    CColorDialogSettings settings;
    ASSERT_EQ(ReadColorDialogSettings(block.data(), uint32_t(block.size()), settings), 0u);
    EXPECT_EQ(settings.color, 0x00112233u);
    EXPECT_TRUE(settings.OpenFull());
    EXPECT_FALSE(settings.FullOpenAllowed());
    EXPECT_EQ(settings.custom[15], 0x10Fu);
    // The title follows all twenty colours, so it only reads correctly if the four surplus ones,
    // 16 bytes, are stepped over and not merely left unstored.
    EXPECT_EQ(settings.title, "Pick a colour");
    expectEveryCutRefused(block, ReadColorDialogSettings);

    CColorDialogAnswer answer;
    answer.color = 0xABCDEF;
    // The count is taken from the settings and not set to 16 here, so the expected block also
    // proves that the reader cut 20 down to 16.
    answer.customCount = settings.customCount;
    std::copy(settings.custom, settings.custom + DIALOG_CUSTOM_COLORS, answer.custom);
    Bytes expected;
    put32(expected, 0xABCDEF);
    put32(expected, 16);
    for (uint32_t i = 0; i < 16; ++i)
        put32(expected, 0x100 + i);
    EXPECT_EQ((answerBytes<CColorDialogAnswer, WriteColorDialogAnswer>(answer)), expected);

    // Fewer custom colours are made up with white; with none, full open cannot be prevented.
    Bytes few;
    put32(few, 0);
    put32(few, 0x4);
    put32(few, 0);
    putText(few, "");
    // The settings object is reused on purpose: custom[0] still holds 0x100 from the first read,
    // so finding white shows that the reader overwrites old entries.
    ASSERT_EQ(ReadColorDialogSettings(few.data(), uint32_t(few.size()), settings), 0u);
    EXPECT_EQ(settings.custom[0], DIALOG_COLOR_WHITE);
    EXPECT_TRUE(settings.FullOpenAllowed());
    // A count beyond the block is refused before anything is read for it.
    Bytes huge;
    put32(huge, 0);
    put32(huge, 0);
    // Four bytes for each of 0x40000000 colours make 2^32, which is 0 in 32 bits. A length check
    // built on a 32-bit product would let this count through.
    put32(huge, 0x40000000);
    EXPECT_EQ(ReadColorDialogSettings(huge.data(), uint32_t(huge.size()), settings), 14006u);
}

TEST(CommonDialogBlocks, FileSettingsAndTheAnswerOfOneOrSeveralFiles)
{
    Bytes block;
    // The flags add up to 0x1605; the three queries below are each answered from this word.
    put32(block, 0x1 | 0x4 | 0x200 | 0x400 | 0x1000);
    put32(block, 2);
    // The order is title, initial directory, filter, file name and a fifth text. The fifth is
    // empty and not compared, but it belongs to the block: without its one byte the read is
    // refused.
    for (const char* text : {"Open orders", "/home/u/orders", "Orders|*.ord", "new.ord", ""})
        putText(block, text);
    CFileDialogSettings settings;
    ASSERT_EQ(ReadFileDialogSettings(block.data(), uint32_t(block.size()), settings), 0u);
    EXPECT_EQ(settings.filterIndex, 2u);
    EXPECT_EQ(settings.title, "Open orders");
    EXPECT_EQ(settings.initialDirectory, "/home/u/orders");
    EXPECT_EQ(settings.filter, "Orders|*.ord");
    EXPECT_EQ(settings.fileName, "new.ord");
    EXPECT_TRUE(settings.SeveralFiles());
    EXPECT_TRUE(settings.HideReadOnly());
    EXPECT_TRUE(settings.MustExist());
    expectEveryCutRefused(block, ReadFileDialogSettings);

    // With no names the path is that of a single file, and the writer derives the second text,
    // "a.ord", from the part after the last slash.
    CFileDialogAnswer one;
    one.flags = 0x400;
    one.directoryOrPath = "/home/u/orders/a.ord";
    // The two leading bytes are flag bits 10 and 0 in that order, so 0x400 gives 1, 0 and the 0x1
    // further down gives 0, 1.
    Bytes expected{1, 0};
    putText(expected, "/home/u/orders/a.ord");
    putText(expected, "a.ord");
    EXPECT_EQ((answerBytes<CFileDialogAnswer, WriteFileDialogAnswer>(one)), expected);

    CFileDialogAnswer three;
    three.flags = 0x1;
    three.directoryOrPath = "/home/u/orders";
    three.names = {"a.ord", "b.ord", "c.ord"};
    expected = {0, 1};
    // Directory and names are joined by the byte 1, and the second text stays empty. The octal
    // escape matters: written in hexadecimal, \x1 would swallow the letter that follows it.
    putText(expected, "/home/u/orders\1a.ord\1b.ord\1c.ord");
    putText(expected, "");
    EXPECT_EQ((answerBytes<CFileDialogAnswer, WriteFileDialogAnswer>(three)), expected);
}

TEST(CommonDialogBlocks, FontSettingsAndAnswerByTheirOffsets)
{
    Bytes block;
    put32(block, 77);
    put32(block, 0x0000FF);
    // These 16 bytes belong to no field checked here. Filling them with 0xEE makes a field read
    // from the wrong offset stand out.
    block.insert(block.end(), 16, 0xEE);
    // Bold, italic, strikeout and underline alternate, so swapped neighbours are caught. The
    // answer below uses the opposite pattern, 0 1 0 1.
    block.insert(block.end(), {1, 0, 1, 0});
    put32(block, 12);
    putText(block, "DejaVu Sans");
    putText(block, "Sample");
    CFontDialogSettings settings;
    ASSERT_EQ(ReadFontDialogSettings(block.data(), uint32_t(block.size()), settings), 0u);
    EXPECT_EQ(settings.value, 77u);
    EXPECT_EQ(settings.color, 0xFFu);
    EXPECT_TRUE(settings.bold);
    EXPECT_FALSE(settings.italic);
    EXPECT_TRUE(settings.strikeOut);
    EXPECT_FALSE(settings.underline);
    EXPECT_EQ(settings.size, 12u);
    EXPECT_EQ(settings.name, "DejaVu Sans");
    EXPECT_EQ(settings.secondText, "Sample");
    expectEveryCutRefused(block, ReadFontDialogSettings);

    // The values are positional and depend on the member order of the struct. The 77 that led the
    // settings block comes after the size in the answer.
    CFontDialogAnswer answer{0x00FF00, false, true, false, true, 14, 77, "Liberation Serif"};
    Bytes expected;
    put32(expected, 0x00FF00);
    expected.insert(expected.end(), {0, 1, 0, 1});
    put32(expected, 14);
    put32(expected, 77);
    putText(expected, "Liberation Serif");
    EXPECT_EQ((answerBytes<CFontDialogAnswer, WriteFontDialogAnswer>(answer)), expected);
}

TEST(CommonDialogBlocks, PrintSettingsAnswerAndPageRanges)
{
    Bytes block;
    // The second to fourth words are copies, first page and last page; the first is not compared.
    // After eight filler bytes come orientation, document type, paper source and duplex, which
    // puts the collate byte at offset 40 and the printer name at 45.
    for (uint32_t word : {0u, 2u, 1u, 9u})
        put32(block, word);
    block.insert(block.end(), 8, 0);
    for (uint32_t word : {2u, 1u, 7u, 3u})
        put32(block, word);
    block.push_back(1);
    block.insert(block.end(), 4, 0);
    putText(block, "Office");
    putText(block, "");
    CPrintDialogSettings settings;
    ASSERT_EQ(ReadPrintDialogSettings(block.data(), uint32_t(block.size()), settings), 0u);
    EXPECT_EQ(settings.copies, 2u);
    EXPECT_EQ(settings.firstPage, 1u);
    EXPECT_EQ(settings.lastPage, 9u);
    EXPECT_EQ(settings.orientation, 2u);
    EXPECT_EQ(settings.documentType, 1u);
    EXPECT_EQ(settings.paperSource, 7u);
    EXPECT_EQ(settings.duplex, 3u);
    EXPECT_TRUE(settings.collate);
    EXPECT_EQ(settings.printer, "Office");
    expectEveryCutRefused(block, ReadPrintDialogSettings);

    CPrintDialogAnswer answer;
    answer.firstPage = 3;
    answer.lastPage = 7;
    answer.pageRange = true;
    answer.printer = "Office";
    answer.copies = 2;
    answer.orientation = 2;
    answer.documentType = 1;
    answer.paperSource = 7;
    answer.duplex = 3;
    answer.collate = true;
    Bytes expected;
    put32(expected, 3);
    put32(expected, 7);
    // Twelve single bytes follow the two page numbers, at offsets 8 to 19, so the printer name
    // starts at 20.
    expected.push_back(0);
    expected.insert(expected.end(), 8, 0);
    expected.insert(expected.end(), {0, 1, 0});
    putText(expected, "Office");
    for (uint32_t word : {2u, 2u, 1u, 7u, 3u})
        put32(expected, word);
    expected.push_back(1);
    expected.insert(expected.end(), 16, 0);
    EXPECT_EQ((answerBytes<CPrintDialogAnswer, WritePrintDialogAnswer>(answer)), expected);

    // Spaces around the dash are optional, a lone number is both ends of the range, a number too
    // large for 32 bits is held at 0xFFFFFFFF, and an empty text gives 0 and 0.
    const struct {
        const char* text;
        uint32_t first;
        uint32_t last;
    } ranges[] = {{"3 - 7", 3, 7}, {"5", 5, 5}, {"4-6", 4, 6}, {"99999999999", 0xFFFFFFFF, 0xFFFFFFFF}, {"", 0, 0}};
    for (const auto& r : ranges) {
        // Both start at 1, a value no case expects, so an output that the parser leaves untouched
        // shows up, above all for the empty text.
        uint32_t first = 1;
        uint32_t last = 1;
        ParsePageRange(r.text, first, last);
        EXPECT_EQ(first, r.first) << r.text;
        EXPECT_EQ(last, r.last) << r.text;
    }
}

} // namespace
