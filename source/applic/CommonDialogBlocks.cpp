/*
 * Translates between byte blocks and the settings and answers of the colour, file, font and print
 * dialogs. Each reader clears its settings, takes the fields in the block's fixed order and checks
 * for an overrun, so a block that breaks off is logged and refused with one common code. The
 * writers put out the answers in an equally fixed order, with zeros where a field has no value
 * here. Adding, dropping or moving a read or write shifts everything after it.
 */
#include "applic/CommonDialogBlocks.h"

#include "applic/ProgramLog.h"
#include "datastrm/CReadDataStream.h"
#include "datastrm/CWriteDataStream.h"
#include "general/ResultCodes.h"
#include "vomos/VomLog.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr uint32_t kCutBlock = VR_WRONG_PARAM_TYPE;
// The list form of several chosen files stops before it reaches this many characters.
constexpr std::size_t kMaxFileList = 50000;
constexpr char kFileSeparator = '\1';

// The logged offset is where the reader stood when the check failed, which need not be the start
// of the field that was cut.
uint32_t refused(const char* dialog, const CReadDataUniversal& stream)
{
    ProgramLog().log("The %s dialog's settings break off at offset %u", dialog, stream.Position());
    return kCutBlock;
}

std::string typedText(CReadDataUniversal& stream)
{
    return stream.ReadVornString();
}

void writeZeros(CWriteDataStream& stream, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        stream.WriteByte(0);
}

// Moves the cursor behind the number it reads. Without a number it returns 0 and leaves the cursor
// alone, which is how ParsePageRange tells a missing number from a typed 0. Negative values become
// 0, and values above 32 bits become 0xFFFFFFFF.
uint32_t clampedNumber(const char*& cursor)
{
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(cursor, &end, 10);
    if (end == cursor)
        return 0;
    cursor = end;
    if (value < 0)
        return 0;
    return value > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

} // namespace

uint32_t ReadColorDialogSettings(const uint8_t* block, uint32_t length, CColorDialogSettings& settings)
{
    // Clearing first keeps values of an earlier dialog out. After a refusal the settings may be
    // partly filled, so callers must go by the result.
    settings = {};
    CReadDataUniversal stream(const_cast<uint8_t*>(block), block ? length : 0);
    settings.color = stream.ReadUInt32();
    settings.flags = stream.ReadUInt32();
    settings.customCount = stream.ReadUInt32();
    // Each colour takes 4 bytes, so with 100 bytes left a count of 25 passes and 26 is refused.
    // This keeps a damaged count from driving the loop below far past the block's end.
    if (stream.HasOverrun() || settings.customCount > stream.Remaining() / 4)
        return refused("colour", stream);
    // Colours beyond the array are read but not stored, because the title starts only after the
    // last of them.
    for (uint32_t i = 0; i < settings.customCount; ++i) {
        const uint32_t color = stream.ReadUInt32();
        if (i < DIALOG_CUSTOM_COLORS)
            settings.custom[i] = color;
    }
    // Places the block has no colour for are filled with white.
    for (uint32_t i = settings.customCount; i < DIALOG_CUSTOM_COLORS; ++i)
        settings.custom[i] = DIALOG_COLOR_WHITE;
    settings.title = typedText(stream);
    return stream.HasOverrun() ? refused("colour", stream) : VR_OK;
}

uint32_t ReadFileDialogSettings(const uint8_t* block, uint32_t length, CFileDialogSettings& settings)
{
    settings = {};
    CReadDataUniversal stream(const_cast<uint8_t*>(block), block ? length : 0);
    settings.flags = stream.ReadUInt32();
    settings.filterIndex = stream.ReadUInt32();
    settings.title = typedText(stream);
    settings.initialDirectory = typedText(stream);
    settings.filter = typedText(stream);
    settings.fileName = typedText(stream);
    stream.SkipVornString(); // a fifth text the dialog does not use
    return stream.HasOverrun() ? refused("file", stream) : VR_OK;
}

uint32_t ReadFontDialogSettings(const uint8_t* block, uint32_t length, CFontDialogSettings& settings)
{
    settings = {};
    CReadDataUniversal stream(const_cast<uint8_t*>(block), block ? length : 0);
    settings.value = stream.ReadUInt32();
    settings.color = stream.ReadUInt32();
    // These 16 bytes are not used, but they must be passed over for the style flags to be read
    // from their right place.
    stream.Skip(16);
    settings.bold = stream.ReadBool();
    settings.italic = stream.ReadBool();
    settings.strikeOut = stream.ReadBool();
    settings.underline = stream.ReadBool();
    settings.size = stream.ReadUInt32();
    settings.name = typedText(stream);
    settings.secondText = typedText(stream);
    return stream.HasOverrun() ? refused("font", stream) : VR_OK;
}

uint32_t ReadPrintDialogSettings(const uint8_t* block, uint32_t length, CPrintDialogSettings& settings)
{
    settings = {};
    CReadDataUniversal stream(const_cast<uint8_t*>(block), block ? length : 0);
    // The first number is read only to move on; the skips further down do the same for other
    // unused fields.
    stream.ReadUInt32();
    settings.copies = stream.ReadUInt32();
    settings.firstPage = stream.ReadUInt32();
    settings.lastPage = stream.ReadUInt32();
    stream.Skip(8);
    settings.orientation = stream.ReadUInt32();
    settings.documentType = stream.ReadUInt32();
    settings.paperSource = stream.ReadUInt32();
    settings.duplex = stream.ReadUInt32();
    settings.collate = stream.ReadBool();
    stream.Skip(4);
    settings.printer = typedText(stream);
    stream.SkipVornString();
    return stream.HasOverrun() ? refused("print", stream) : VR_OK;
}

void WriteColorDialogAnswer(CWriteDataStream& stream, const CColorDialogAnswer& answer)
{
    // The limit keeps the loop inside the custom array, and the count written is the limited one,
    // so it matches the colours that follow.
    const uint32_t count = answer.customCount < DIALOG_CUSTOM_COLORS ? answer.customCount : DIALOG_CUSTOM_COLORS;
    stream.WriteUInt32(answer.color);
    stream.WriteUInt32(count);
    for (uint32_t i = 0; i < count; ++i)
        stream.WriteUInt32(answer.custom[i]);
}

void WriteFileDialogAnswer(CWriteDataStream& stream, const CFileDialogAnswer& answer)
{
    stream.WriteByte((answer.flags & 0x400) ? 1 : 0);
    stream.WriteByte((answer.flags & 0x1) ? 1 : 0);
    // Without separate names the answer is one file: its full path, then its title, as in
    // "/tmp/a.txt" and "a.txt".
    if (answer.names.empty()) {
        stream.WriteVornStringValue(answer.directoryOrPath.c_str());
        stream.WriteVornStringValue(FileTitleOf(answer.directoryOrPath).c_str());
        return;
    }
    // Several files go out as one text, the directory and then each name behind a separator, with
    // a null second text in place of the title.
    std::string list = answer.directoryOrPath;
    for (const std::string& name : answer.names) {
        // The list ends at the first name that would bring it to the limit, and later names are
        // dropped even if shorter. At 49990 characters a name of 8 still fits, giving 49999, but
        // one of 9 does not.
        if (list.size() + 1 + name.size() >= kMaxFileList)
            break;
        list += kFileSeparator;
        list += name;
    }
    stream.WriteVornStringValue(list.c_str());
    stream.WriteVornStringValue(nullptr);
}

void WriteFontDialogAnswer(CWriteDataStream& stream, const CFontDialogAnswer& answer)
{
    stream.WriteUInt32(answer.color);
    stream.WriteBool(answer.bold);
    stream.WriteBool(answer.italic);
    stream.WriteBool(answer.strikeOut);
    stream.WriteBool(answer.underline);
    stream.WriteUInt32(answer.size);
    stream.WriteUInt32(answer.value);
    stream.WriteVornStringValue(answer.name.c_str());
}

void WritePrintDialogAnswer(CWriteDataStream& stream, const CPrintDialogAnswer& answer)
{
    stream.WriteUInt32(answer.firstPage);
    stream.WriteUInt32(answer.lastPage);
    stream.WriteBool(answer.printToFile);
    // The zeros hold the place of fields that have no value here, so the flags after them stay at
    // their offsets.
    writeZeros(stream, 8);
    stream.WriteBool(answer.allPages);
    stream.WriteBool(answer.pageRange);
    stream.WriteBool(answer.selection);
    stream.WriteVornStringValue(answer.printer.c_str());
    stream.WriteUInt32(answer.copies);
    stream.WriteUInt32(answer.orientation);
    stream.WriteUInt32(answer.documentType);
    stream.WriteUInt32(answer.paperSource);
    stream.WriteUInt32(answer.duplex);
    stream.WriteBool(answer.collate);
    writeZeros(stream, 16);
}

// Reads "5-9" as pages 5 to 9, and "5" or "5-" as page 5 alone. The dash may be missing, so "5 9"
// gives 5 to 9 too. Null or empty text gives 0 for both, and the order is not checked: "9-5" stays
// 9 and 5.
void ParsePageRange(const char* text, uint32_t& firstPage, uint32_t& lastPage)
{
    const char* cursor = text ? text : "";
    firstPage = clampedNumber(cursor);
    lastPage = firstPage;
    while (*cursor == ' ' || *cursor == '\t')
        ++cursor;
    // The dash must be passed over here; otherwise "-9" would be read as a negative number and
    // become 0.
    if (*cursor == '-')
        ++cursor;
    const char* before = cursor;
    const uint32_t second = clampedNumber(cursor);
    if (cursor != before)
        lastPage = second;
}

// Both kinds of slash separate, so "a/b\c.txt" gives "c.txt". A path that ends in a slash gives an
// empty title.
std::string FileTitleOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
