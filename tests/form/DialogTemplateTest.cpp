// The dialog templates the program carries, read as the form reads them: each has the items the dialogs
// fill and answer by id, with their classes, default and cancel buttons; the reader refuses a template
// cut anywhere, takes the extended layout and its font, and the dialog units round as the form sizes them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "form/DialogTemplate.h"
#include "form/ExceptionDialogItems.h"
#include "general/DialogTemplateIds.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/DllDesc.h"

namespace {



// Checks how dialog templates are found, parsed and turned into pixels and control ids. The first
// tests walk a table of expected item ids: loadTemplate turns a library and name into a resource
// id, fetches the bytes and parses them, and findItem picks items out of the result. The reader is
// then tried on shortened copies of a carried template and on an extended one that Writer builds
// in memory. The last tests compare the unit conversion and the exception dialog lookups with
// fixed values.
struct TemplateCase {
    const char* library;
    const char* name;
    uint32_t number;
    std::vector<uint32_t> buttons;  // push buttons
    std::vector<uint32_t> edits;
    std::vector<uint32_t> statics;
    uint32_t defaultButton;
    uint32_t cancelButton; // titled "Cancel"; 0: none
};

// A null name means that the template is looked up by number, as in the vomsec row with 1000; in
// the other rows the number is unused and stays 0.
const TemplateCase kTemplates[] = {
    {"vomos", "DISPLAY_EXCEPTION_INFO", 0, {5, 81, 82, 83, 9}, {501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 513},
     {401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 512, 515}, 5, 0},
    {"vomos", "LOCK_EXCEPTION_INFO", 0, {90, 81, 82, 3, 9}, {501, 502, 503, 504, 505, 506},
     {401, 402, 403, 404, 405, 406}, 90, 3},
    {"vomos", "LOCK_RETRY_DLG", 0, {90, 3, 9}, {}, {300, 100, 200}, 90, 3},
    {"vomos", "DISPLAY_ODBC_EXCEPTION_INFO", 0, {5, 83, 3, 9}, {501, 502, 503, 504, 505, 506, 507},
     {401, 402, 403, 404, 405, 406}, 5, 3},
    {"vomos", "INPUT_DIALOG", 0, {1, 2}, {101}, {102}, 1, 2},
    {"vomsec", nullptr, 1000, {1, 2}, {1001, 1002, 1003}, {}, 1, 2},
};

// Returns false both for a missing resource and for bytes the parser refuses; the null check comes
// first, so the parser is not called without bytes.
bool loadTemplate(const char* library, const char* name, uint32_t number, DialogTemplate& out)
{
    const uint32_t id = name ? DialogTemplateResourceId(library, name) : number;
    DllDesc program("");
    uint32_t length = 0;
    const uint8_t* bytes = program.getResource(kDialogTemplateType, id, &length);
    return bytes && ParseDialogTemplate(bytes, length, out);
}

// Gives the first item with the id, or null. The pointer goes into dialog.items, so it is good
// only while that dialog lives and is not parsed into again.
const DialogTemplateItem* findItem(const DialogTemplate& dialog, uint32_t id)
{
    for (const DialogTemplateItem& item : dialog.items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

TEST(DialogTemplates, EveryTemplateHasTheItemsItsDialogFillsAndAnswers)
{
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.name ? c.name : "security");
        DialogTemplate dialog;
        // A row that cannot be loaded ends the whole test, so the rows after it are not checked in
        // that run.
        ASSERT_TRUE(loadTemplate(c.library, c.name, c.number, dialog));
        EXPECT_FALSE(dialog.title.empty());
        EXPECT_GT(dialog.cx, 0);
        EXPECT_GT(dialog.cy, 0);
        for (uint32_t id : c.buttons) {
            const DialogTemplateItem* item = findItem(dialog, id);
            ASSERT_NE(item, nullptr) << "button " << id;
            EXPECT_EQ(item->classAtom, DLG_CLASS_BUTTON);
            // The low style bits hold the button kind: 0 is a push button and 1 a default one. An
            // automatic check box (3) and a group box (7, and 7 & 3 = 3) fail here.
            EXPECT_NE(item->style & 3, 3u) << "button " << id << " is a push button";
            // Compared in both directions: in LOCK_RETRY_DLG button 90 must have bit 0, while 3
            // and 9 must lack it.
            EXPECT_EQ((item->style & 1) != 0, id == c.defaultButton) << "button " << id;
            // With cancelButton 0 no listed id matches, so none of that row's buttons may be
            // titled Cancel.
            EXPECT_EQ(item->title == "Cancel", id == c.cancelButton) << "button " << id;
            EXPECT_FALSE(item->title.empty());
        }
        for (uint32_t id : c.edits) {
            const DialogTemplateItem* item = findItem(dialog, id);
            ASSERT_NE(item, nullptr) << "edit " << id;
            EXPECT_EQ(item->classAtom, DLG_CLASS_EDIT);
        }
        for (uint32_t id : c.statics) {
            const DialogTemplateItem* item = findItem(dialog, id);
            ASSERT_NE(item, nullptr) << "static " << id;
            EXPECT_EQ(item->classAtom, DLG_CLASS_STATIC);
        }
        // Every item lies inside the dialog.
        for (const DialogTemplateItem& item : dialog.items) {
            EXPECT_GE(item.x, 0);
            EXPECT_GE(item.y, 0);
            // Touching the edge is allowed: an item at x 7 with width 50 needs a dialog at least
            // 57 wide.
            EXPECT_LE(item.x + item.cx, dialog.cx) << "item " << item.id;
            EXPECT_LE(item.y + item.cy, dialog.cy) << "item " << item.id;
        }
    }
}

TEST(DialogTemplates, ExceptionDialogFramesItsFieldsInGroupBoxOneThousand)
{
    DialogTemplate dialog;
    ASSERT_TRUE(loadTemplate("vomos", "DISPLAY_EXCEPTION_INFO", 0, dialog));
    const DialogTemplateItem* box = findItem(dialog, 1000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->classAtom, DLG_CLASS_BUTTON);
    // A group box shares the button class, so only kind 7 tells the frame from a push button. This
    // is checked before dialog is loaded again, because box points into its items.
    EXPECT_EQ(box->style & 7, 7u);
    // The password of the sign-on dialog is hidden.
    ASSERT_TRUE(loadTemplate("vomsec", nullptr, 1000, dialog));
    // 0x20 is the password style of an edit control; item 1001 must lack it, so setting it on both
    // fields would fail too.
    EXPECT_NE(findItem(dialog, 1002)->style & 0x20, 0u);
    EXPECT_EQ(findItem(dialog, 1001)->style & 0x20, 0u);
}

TEST(DialogTemplates, UnknownNamesAndLibrariesHaveNoTemplate)
{
    EXPECT_EQ(DialogTemplateResourceId("vomos", "NO_SUCH_DIALOG"), 0u);
    // INPUT_DIALOG does exist under vomos, so this shows that the library takes part in the lookup
    // and not just the name.
    EXPECT_EQ(DialogTemplateResourceId("vomsec", "INPUT_DIALOG"), 0u);
    EXPECT_EQ(DialogTemplateResourceId(nullptr, "INPUT_DIALOG"), 0u);
    EXPECT_EQ(DialogTemplateResourceId("vomos", nullptr), 0u);
}

TEST(DialogTemplateReader, RefusesATemplateCutAnywhere)
{
    DllDesc program("");
    uint32_t length = 0;
    const uint8_t* bytes =
        program.getResource(kDialogTemplateType, DialogTemplateResourceId("vomos", "LOCK_RETRY_DLG"), &length);
    ASSERT_NE(bytes, nullptr);
    DialogTemplate dialog;
    // The whole template must be accepted first, or the refusals below would prove nothing about
    // the cuts.
    ASSERT_TRUE(ParseDialogTemplate(bytes, length, dialog));
    // The last item's creation-data count ends the template: every shorter piece is refused.
    for (uint32_t cut = 0; cut < length; ++cut) {
        // Each piece gets a block of its own, so that a memory checker can notice a read past the
        // cut, which would still lie inside the full resource. Cut 0 gives an empty piece.
        std::vector<uint8_t> piece(bytes, bytes + cut);
        EXPECT_FALSE(ParseDialogTemplate(piece.data(), piece.size(), dialog)) << "cut at " << cut;
    }
    EXPECT_FALSE(ParseDialogTemplate(nullptr, 100, dialog));
}

// An extended template with a font, a named class and a string title, written here byte by byte.
struct Writer {
    std::vector<uint8_t> bytes;
    // Low byte first, as templates are stored: 0x1170 becomes the bytes 70 11.
    void u16(uint32_t v)
    {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
    }
    // Low half first: the id 70000 is 0x11170, written as 0x1170 and then 1, which gives 70 11 01
    // 00.
    void u32(uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    // Widens the characters to 16 bits and ends with a 16-bit zero, so "Ext" takes 8 bytes. The
    // cast keeps a negative char from being sign-extended.
    void text(const char* s)
    {
        for (; *s; ++s)
            u16(uint8_t(*s));
        u16(0);
    }
    // Pads with zeros to the next multiple of 4, counted from the template's start; a size that is
    // already a multiple stays as it is.
    void align() { bytes.resize((bytes.size() + 3) & ~std::size_t{3}, 0); }
};

TEST(DialogTemplateReader, ReadsTheExtendedLayoutWithItsFontAndNamedClasses)
{
    Writer w;
    // Version 1 and the signature 0xFFFF mark the extended layout; a plain template begins with
    // its style instead.
    w.u16(1);
    w.u16(0xFFFF);
    w.u32(0);          // help id
    w.u32(0x8);        // extended style
    // The font bit announces the size, weight, italic, charset and face after the title; without
    // it those bytes would be taken for the first item.
    w.u32(0x80C800C0 | DLG_STYLE_SETFONT);
    w.u16(3);          // items
    w.u16(0), w.u16(0), w.u16(120), w.u16(40);
    // Two zero words: no menu, and the default window class.
    w.u16(0), w.u16(0);
    w.text("Ext");
    w.u16(8), w.u16(700), w.bytes.push_back(1), w.bytes.push_back(0);
    w.text("Sans");
    const struct {
        const char* cls;
        uint32_t id;
        uint16_t extra;
    } items[] = {{"Button", 70000, 0}, {"Static", 7, 3}, {"SysListView32", 8, 0}};
    for (const auto& item : items) {
        // Items start on a 4-byte boundary. Header, title and font end at byte 54, so the first
        // item begins at 56.
        w.align();
        w.u32(0), w.u32(0), w.u32(0x50000001);
        w.u16(7), w.u16(5), w.u16(50), w.u16(14);
        w.u32(item.id);
        w.text(item.cls);
        w.u16(0xFFFF), w.u16(12); // an ordinal title: no text
        // Static alone carries extra data, so the item after it is found only if the reader steps
        // over that data.
        w.u16(item.extra);
        for (uint16_t i = 0; i < item.extra; ++i)
            w.u16(0xABCD);
    }
    DialogTemplate dialog;
    ASSERT_TRUE(ParseDialogTemplate(w.bytes.data(), w.bytes.size(), dialog));
    EXPECT_TRUE(dialog.extended);
    EXPECT_EQ(dialog.exStyle, 0x8u);
    EXPECT_EQ(dialog.title, "Ext");
    EXPECT_TRUE(dialog.hasFont);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.weight, 700);
    EXPECT_TRUE(dialog.italic);
    EXPECT_EQ(dialog.face, "Sans");
    ASSERT_EQ(dialog.items.size(), 3u);
    EXPECT_EQ(dialog.items[0].id, 70000u); // a 32-bit id of the extended layout
    EXPECT_EQ(dialog.items[0].classAtom, DLG_CLASS_BUTTON);
    EXPECT_EQ(dialog.items[1].classAtom, DLG_CLASS_STATIC);
    // A class name without an atom is no error: the item is kept and its name is handed on.
    EXPECT_EQ(dialog.items[2].classAtom, DLG_CLASS_UNKNOWN);
    EXPECT_EQ(dialog.items[2].className, "SysListView32");
    EXPECT_TRUE(dialog.items[0].title.empty());
}

TEST(DialogUnits, RoundHalfAwayFromZeroInTheCharacterCell)
{
    const struct {
        int32_t units, cell, x, y;
    } cases[] = {
        {7, 8, 14, 7},     // without a font: 8 by 16, (7 x 8 + 2) / 4
        {57, 8, 114, 57},
        {0, 8, 0, 0},
        {1, 7, 2, 1},      // 7 / 4 = 1.75 -> 2 ; 7 / 8 = 0.875 -> 1
        {-1, 7, -2, -1},   // the same away from 0
        {3, 5, 4, 2},      // 3.75 -> 4 ; 15 / 8 = 1.875 -> 2
        {-3, 5, -4, -2},
        {32767, 16, 131068, 65534},
    };
    // Each row uses its cell once as width and once as height. In the last row 32767 x 16 =
    // 524272, and a quarter of it is 131068, so the arithmetic has to go beyond 16 bits.
    for (const auto& c : cases) {
        EXPECT_EQ(DialogUnitsToPixelsX(c.units, c.cell), c.x) << c.units << " in " << c.cell;
        EXPECT_EQ(DialogUnitsToPixelsY(c.units, c.cell), c.y) << c.units << " in " << c.cell;
    }
}

TEST(ExceptionDialogs, NamesElementsAndTextProperties)
{
    const struct {
        const char* name;
        uint32_t mapped;
    } dialogs[] = {{"DISPLAY_EXCEPTION_INFO", 35}, {"LOCK_EXCEPTION_INFO", 29}, {"LOCK_RETRY_DLG", 0},
                   {"DISPLAY_ODBC_EXCEPTION_INFO", 29}};
    for (const auto& d : dialogs) {
        const ExceptionDialogKind* kind = FindExceptionDialog(d.name);
        ASSERT_NE(kind, nullptr) << d.name;
        EXPECT_EQ(kind->mappedElements, d.mapped) << d.name;
    }
    // Names must match whole and in case, so lower case or a trailing blank finds nothing;
    // INPUT_DIALOG is a template but no exception dialog.
    for (const char* unknown : {"INPUT_DIALOG", "display_exception_info", "", "LOCK_RETRY_DLG "})
        EXPECT_EQ(FindExceptionDialog(unknown), nullptr) << unknown;
    EXPECT_EQ(FindExceptionDialog(nullptr), nullptr);

    // The pairs hold the ends of two runs: 5 to 17 give 501 to 513 (element + 496), and 18 to 28
    // give 401 to 411 (element + 383). Elements 29 to 34 follow no such rule, and those outside 5
    // to 34 give 0.
    const struct {
        uint32_t element, item;
    } items[] = {{0, 0}, {4, 0}, {5, 501}, {17, 513}, {18, 401}, {28, 411}, {29, 81},
                 {30, 82}, {31, 5}, {32, 83}, {33, 1000}, {34, 515}, {35, 0}, {1000, 0}};
    for (const auto& e : items)
        EXPECT_EQ(ExceptionDialogItemOf(e.element), e.item) << e.element;

    const struct {
        uint32_t type, property;
    } texts[] = {{WindowType::Button, 303}, {WindowType::Label, 902}, {WindowType::GroupBox, 800},
                 {WindowType::TextBox, 1916}, {WindowType::CheckBox, 401}, {WindowType::OptionButton, 0}};
    for (const auto& t : texts)
        EXPECT_EQ(DialogTextProperty(t.type), t.property) << t.type;

    EXPECT_TRUE(IsMessagesManual("vornmsgs.html"));
    EXPECT_TRUE(IsMessagesManual("/opt/vorn/help/VornMsgs.HTML"));
    EXPECT_FALSE(IsMessagesManual("app.html"));
    EXPECT_FALSE(IsMessagesManual(nullptr));
}

} // namespace
