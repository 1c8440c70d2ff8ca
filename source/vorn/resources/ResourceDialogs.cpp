// The dialog templates: the exception, lock and input dialogs the OS library asks for by name and the
// security library's sign-on dialog, laid out in dialog units.
#include "ResourceDialogs.h"

#include <string>

#include "general/DialogTemplateIds.h"

namespace res {

namespace {

constexpr uint16_t kButton = 0x80;
constexpr uint16_t kEdit = 0x81;
constexpr uint16_t kStatic = 0x82;

// The upper half of a style word means the same for every window, but the low bits belong to the
// control class: kDefault and kGroupBox fit buttons, and kPassword fits edit fields.
constexpr uint32_t kChild = 0x50000000;   // child, visible
constexpr uint32_t kTabStop = 0x10000;
constexpr uint32_t kBorder = 0x800000;
constexpr uint32_t kDefault = 0x1;
constexpr uint32_t kGroupBox = 0x7;
constexpr uint32_t kReadOnlyLine = 0x80 | 0x800 | kBorder | kTabStop;
constexpr uint32_t kReadOnlyText = 0x4 | 0x40 | 0x800 | 0x200000 | kBorder | kTabStop;
constexpr uint32_t kInputLine = 0x80 | kBorder | kTabStop;
constexpr uint32_t kPassword = 0x20;
constexpr uint32_t kDialogStyle = 0x80000000 | 0x10000000 | 0xC00000 | 0x80000 | 0x80;
// For items that need no id of their own; several items in one dialog may share it.
constexpr uint16_t kNoId = 0xFFFF;

// Positions are dialog units from the dialog's corner. The order of items in the list is also the
// order in which Tab visits those with a tab stop.
struct Item {
    uint16_t classAtom;
    uint32_t style;
    int16_t x, y, cx, cy;
    uint16_t id;
    std::string title;
};

// encode leaves the id out of the template; it travels beside the bytes in DialogResource.
struct Dialog {
    uint32_t id;
    std::string title;
    int16_t cx, cy;
    std::vector<Item> items;
};

// Low byte first, and bits above the sixteenth are dropped: 0x1234 is stored as 34 12.
void put16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(Bytes& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The texts are ASCII, so each character is its own UTF-16 unit.
void putString(Bytes& out, const std::string& text)
{
    for (unsigned char c : text)
        put16(out, c);
    // An empty text is just this terminator, which is how controls without a title are stored.
    put16(out, 0);
}

// Writes a fixed header and then one record per item, with the count taken from the list itself.
// No font follows the title because kDialogStyle lacks the bit that announces one; with that bit
// set, a reader would take the first item for font data.
Bytes encode(const Dialog& dialog)
{
    Bytes out;
    put32(out, kDialogStyle);
    put32(out, 0);
    put16(out, static_cast<uint32_t>(dialog.items.size()));
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint16_t>(dialog.cx));
    put16(out, static_cast<uint16_t>(dialog.cy));
    put16(out, 0); // no menu
    put16(out, 0); // the standard dialog class
    putString(out, dialog.title);
    for (const Item& item : dialog.items) {
        // Each item must start on a four-byte boundary, counted from the start of the template.
        // The title "Exception" ends the header at byte 42, so two zeros are added and the first
        // item starts at 44.
        out.resize((out.size() + 3) & ~std::size_t{3}, 0);
        put32(out, item.style | kChild);
        put32(out, 0);
        put16(out, static_cast<uint16_t>(item.x));
        put16(out, static_cast<uint16_t>(item.y));
        put16(out, static_cast<uint16_t>(item.cx));
        put16(out, static_cast<uint16_t>(item.cy));
        put16(out, item.id);
        // Says that the class follows as a number, not as a name.
        put16(out, 0xFFFF);
        put16(out, item.classAtom);
        putString(out, item.title);
        put16(out, 0); // no creation data
    }
    return out;
}

// Labelled read-only fields, one a row, from the label and value ids given.
void addFields(std::vector<Item>& items, uint16_t firstLabel, uint16_t firstValue, int count, int16_t top,
               int16_t valueWidth, const char* const* labels)
{
    // Rows are 11 apart with fields 10 high, and label and value ids rise together. For the
    // exception dialog the last row, i = 10, has y = 124 and ids 411 and 511, and ends at 134.
    // labels must hold at least count texts.
    for (int i = 0; i < count; ++i) {
        const int16_t y = static_cast<int16_t>(top + 11 * i);
        items.push_back({kStatic, 0, 12, static_cast<int16_t>(y + 1), 72, 9, static_cast<uint16_t>(firstLabel + i),
                         labels[i]});
        items.push_back({kEdit, kReadOnlyLine, 86, y, valueWidth, 10, static_cast<uint16_t>(firstValue + i), ""});
    }
}

// The position of a text fixes its ids: "Line:" is entry 5 and so gets 406 and 506. Adding one
// means raising the count passed to addFields and making room below.
const char* const kExceptionLabels[] = {"Error number:", "Error text:", "Kind:",      "Object:",
                                        "Method:",       "Line:",       "Schema:",    "Application:",
                                        "User:",         "Node:",       "Process:"};
const char* const kLockLabels[] = {"Object:", "Lock kind:", "Locked by:", "Retries:", "Duration:", "Wait time:"};
const char* const kOdbcLabels[] = {"Error number:", "State:", "Native error:", "Data source:", "Statement:",
                                   "Driver:"};

Dialog exceptionDialog()
{
    Dialog d{2001, "Exception", 280, 200, {}};
    d.items.push_back({kButton, kGroupBox, 5, 3, 270, 168, 1000, "Exception"});
    addFields(d.items, 401, 501, 11, 14, 178, kExceptionLabels);
    // Ids 512 and 513 follow on from the last value field, 511, so a twelfth row would collide
    // with them.
    d.items.push_back({kStatic, 0, 12, 137, 250, 9, 512, "Additional information:"});
    d.items.push_back({kEdit, kReadOnlyText, 12, 147, 252, 20, 513, ""});
    d.items.push_back({kStatic, 0, 5, 173, 270, 9, 515, ""});
    // Buttons 48 wide stand 53 apart, while Help is set against the right edge of the group box at
    // 275. Button ids recur in the other dialogs, but the text may differ: 81 is "Resume" here and
    // "Wait" in the lock dialog.
    d.items.push_back({kButton, kDefault | kTabStop, 5, 184, 48, 14, 5, "Continue"});
    d.items.push_back({kButton, kTabStop, 58, 184, 48, 14, 81, "Resume"});
    d.items.push_back({kButton, kTabStop, 111, 184, 48, 14, 82, "Abort"});
    d.items.push_back({kButton, kTabStop, 164, 184, 48, 14, 83, "Debug"});
    d.items.push_back({kButton, kTabStop, 227, 184, 48, 14, 9, "Help"});
    return d;
}

Dialog lockDialog()
{
    Dialog d{2002, "Lock Exception", 280, 104, {}};
    d.items.push_back({kButton, kGroupBox, 5, 3, 270, 80, kNoId, "Lock"});
    addFields(d.items, 401, 501, 6, 14, 178, kLockLabels);
    d.items.push_back({kButton, kDefault | kTabStop, 5, 87, 48, 14, 90, "Retry"});
    d.items.push_back({kButton, kTabStop, 58, 87, 48, 14, 81, "Wait"});
    d.items.push_back({kButton, kTabStop, 111, 87, 48, 14, 82, "Abort"});
    d.items.push_back({kButton, kTabStop, 164, 87, 48, 14, 3, "Cancel"});
    d.items.push_back({kButton, kTabStop, 227, 87, 48, 14, 9, "Help"});
    return d;
}

Dialog lockRetryDialog()
{
    Dialog d{2003, "Lock Retry", 220, 64, {}};
    // The three lines are told apart by id, and their ids do not rise from top to bottom.
    d.items.push_back({kStatic, 0, 7, 6, 206, 9, 300, ""});
    d.items.push_back({kStatic, 0, 7, 18, 206, 9, 100, ""});
    d.items.push_back({kStatic, 0, 7, 30, 206, 9, 200, ""});
    d.items.push_back({kButton, kDefault | kTabStop, 7, 45, 48, 14, 90, "Retry"});
    d.items.push_back({kButton, kTabStop, 112, 45, 48, 14, 3, "Cancel"});
    d.items.push_back({kButton, kTabStop, 165, 45, 48, 14, 9, "Help"});
    return d;
}

Dialog odbcDialog()
{
    Dialog d{2004, "Data Source Exception", 280, 142, {}};
    d.items.push_back({kButton, kGroupBox, 5, 3, 270, 118, kNoId, "Data source"});
    addFields(d.items, 401, 501, 6, 14, 178, kOdbcLabels);
    d.items.push_back({kEdit, kReadOnlyText, 12, 82, 252, 34, 507, ""});
    d.items.push_back({kButton, kDefault | kTabStop, 5, 125, 48, 14, 5, "Continue"});
    d.items.push_back({kButton, kTabStop, 58, 125, 48, 14, 83, "Debug"});
    d.items.push_back({kButton, kTabStop, 164, 125, 48, 14, 3, "Cancel"});
    d.items.push_back({kButton, kTabStop, 227, 125, 48, 14, 9, "Help"});
    return d;
}

Dialog inputDialog()
{
    Dialog d{2005, "User Input", 200, 62, {}};
    d.items.push_back({kStatic, 0, 7, 6, 186, 18, 102, ""});
    d.items.push_back({kEdit, kInputLine, 7, 27, 186, 12, 101, ""});
    // 1 and 2 are the platform's standard ids for OK and Cancel, which let Enter and Escape work
    // without further code.
    d.items.push_back({kButton, kDefault | kTabStop, 90, 44, 50, 14, 1, "OK"});
    d.items.push_back({kButton, kTabStop, 143, 44, 50, 14, 2, "Cancel"});
    return d;
}

Dialog securityDialog()
{
    Dialog d{1000, "Sign On", 200, 76, {}};
    const char* const labels[] = {"User name:", "Password:", "Domain:"};
    // Runs parallel to labels, so both must keep the same order; just the second field hides what
    // is typed. The fields get ids 1001 to 1003.
    const uint32_t styles[] = {kInputLine, kInputLine | kPassword, kInputLine};
    for (int i = 0; i < 3; ++i) {
        const int16_t y = static_cast<int16_t>(7 + 14 * i);
        d.items.push_back({kStatic, 0, 7, static_cast<int16_t>(y + 2), 50, 9, kNoId, labels[i]});
        d.items.push_back({kEdit, styles[i], 60, y, 133, 12, static_cast<uint16_t>(1001 + i), ""});
    }
    d.items.push_back({kButton, kDefault | kTabStop, 90, 56, 50, 14, 1, "OK"});
    d.items.push_back({kButton, kTabStop, 143, 56, 50, 14, 2, "Cancel"});
    return d;
}

} // namespace

// Builds and encodes the six dialogs afresh on each call. They come back in the order listed,
// which is not sorted by id, so an entry is to be found by its id.
std::vector<DialogResource> EncodeDialogTemplates()
{
    std::vector<DialogResource> out;
    for (const Dialog& dialog :
         {exceptionDialog(), lockDialog(), lockRetryDialog(), odbcDialog(), inputDialog(), securityDialog()})
        out.push_back({dialog.id, encode(dialog)});
    return out;
}

} // namespace res
