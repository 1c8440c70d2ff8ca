// Writes the seeds of the fuzz targets over the text box's record, the common-dialog blocks, the picture
// conversions, the client commands, the font commands and the form requests, with the scripted server's record writers:
//   write_fuzz_seeds <tests/fuzz/seeds>
// The picture conversions and the form requests take the picture and skin block targets' seeds (the tests'
// own images and skins) as their pictures and skins.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "peer/ControlParts.h"
#include "peer/FormRecords.h"
#include "peer/ScrollPictureParts.h"
#include "peer/ServerValues.h"

namespace {

namespace fs = std::filesystem;

fs::path g_seeds;

void write(const std::string& target, const std::string& name, const Bytes& bytes)
{
    const fs::path directory = g_seeds / target;
    fs::create_directories(directory);
    std::ofstream out(directory / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

ControlSpec textBox(uint32_t objectId, const TextBoxPart& part, const std::string& caption)
{
    ControlSpec spec;
    spec.type = ControlSpec::kTextBox;
    spec.objectId = objectId;
    spec.left = 8;
    spec.top = 8;
    spec.width = 120;
    spec.height = 24;
    spec.flags |= ControlSpec::kTabStop;
    spec.caption = caption;
    spec.name = "entry";
    spec.fields = ClassPartFields(part);
    return spec;
}

void textBoxRecords()
{
    write("text_box_record", "plain", ControlRecord(textBox(0, TextBoxPart{}, "Text")));
    TextBoxPart multiLine;
    multiLine.maxLength = 200;
    multiLine.scrollBars = 3;
    multiLine.scrollHorizontal = 1;
    multiLine.scrollVertical = 1;
    multiLine.alignment = 2;
    write("text_box_record", "multi-line", ControlRecord(textBox(0, multiLine, "first\r\nsecond")));
    TextBoxPart number;
    number.dataType = 2;
    number.decimals = 2;
    number.password = 1;
    number.caseMode = 1;
    number.autoTab = 1;
    write("text_box_record", "number-password", ControlRecord(textBox(0, number, "12.50")));
}

// Edit masks of a date, a number and a set with a range, each with its prompt, mask and text.
void editMaskRecords()
{
    const struct {
        const char* name;
        const char* mask;
        const char* text;
    } masks[] = {{"date", "dd/MM/yyyy", "31.12.2024"}, {"number", "-9,999.99@ $", "-1,234.5"},
                 {"parts", ">>AA@\\-@9[1-12]9@", "ab121free"}};
    for (const auto& m : masks) {
        ControlSpec spec;
        spec.type = ControlSpec::kEditMask;
        spec.width = 160;
        spec.height = 24;
        spec.fields = {{90, 4, 0}, {94, 1, 1}, {95, 1, 1}, {96, 1, 1}, {97, 1, 1}, {98, 1, 0}};
        spec.classValues = Concat({FormString("_"), FormString(m.mask), FormString(m.text)});
        write("edit_mask_record", m.name, ControlRecord(spec));
    }
}

void dialogBlocks()
{
    write("common_dialog_blocks", "colour",
          Concat({{0}, Le32(0x112233), Le32(0x6), Le32(3), Le32(0x101), Le32(0x102), Le32(0x103),
                  FormString("Pick a colour")}));
    write("common_dialog_blocks", "file",
          Concat({{1}, Le32(0x1 | 0x200 | 0x1000), Le32(2), FormString("Open"), FormString("/tmp"),
                  FormString("Text|*.txt|All|*.*"), FormString("notes.txt"), FormAbsent()}));
    write("common_dialog_blocks", "font",
          Concat({{2}, Le32(77), Le32(0xFF), Bytes(16, 0), {1, 0, 1, 0}, Le32(12), FormString("DejaVu Sans"),
                  FormString("Sample")}));
    write("common_dialog_blocks", "print",
          Concat({{3}, Le32(0), Le32(2), Le32(1), Le32(9), Bytes(8, 0), Le32(1), Le32(0), Le32(0), Le32(0), {1},
                  Bytes(4, 0), FormString("Office"), FormAbsent()}));
}

void pictureConversions(const fs::path& pictures)
{
    // Each picture into PNG as an out value and into BMP as a file; the kinds: 1 BMP, 8 PNG.
    for (const char* name : {"bmp", "png", "gif", "jpeg", "tiff"}) {
        const Bytes seed = readFile(pictures / name);
        if (seed.size() < 2)
            continue;
        const Bytes picture(seed.begin() + 1, seed.end());
        write("picture_conversion", std::string(name) + "-value", Concat({{0, 8}, picture}));
        write("picture_conversion", std::string(name) + "-file", Concat({{1, 1}, picture}));
    }
}

void clientCommands()
{
    // The first byte: 0 library call, 1 ini file name, 2 get and 3 set a profile string.
    write("client_commands", "call-no-input",
          Concat({{0}, ListValue({TextValue("vornfuzzcall"), TextValue("vornFuzzEntry"), OutValue(4)})}));
    write("client_commands", "call-one-input",
          Concat({{0}, ListValue({TextValue("vornfuzzcall.dll"), TextValue("vornFuzzEntry"), OutValue(4),
                                  TextValue("input")})}));
    write("client_commands", "call-many-inputs",
          Concat({{0}, ListValue({TextValue("libvornfuzzcall.so"), TextValue("vornFuzzEntry"), OutValue(4),
                                  IntegerValue(1), IntegerValue(2), TextValue("three")})}));
    write("client_commands", "call-with-directory",
          Concat({{0}, ListValue({TextValue("../vornfuzzcall"), TextValue("vornFuzzEntry"), OutValue(4)})}));
    write("client_commands", "ini-file-name", {1, 0});
    write("client_commands", "set-profile",
          Concat({{3}, ListValue({TextValue("orders.ini"), TextValue("Window"), TextValue("Left"), TextValue("120")})}));
    write("client_commands", "get-profile",
          Concat({{2}, ListValue({TextValue("orders.ini"), TextValue("Window"), TextValue("Left"), TextValue("0")})}));
    write("client_commands", "get-section-names",
          Concat({{2}, ListValue({TextValue(""), TextValue(""), TextValue(""), TextValue("none")})}));
}

void fontCommands()
{
    // The first byte: 0 a text's size, 1 metrics, 2 widths, 3 to 5 the dialog fonts, 6 the default font.
    const Bytes font = Concat({TextValue("DejaVu Sans"), IntegerValue(10), BooleanValue(true), BooleanValue(false),
                               BooleanValue(false), BooleanValue(true)});
    auto list = [](uint8_t count, const Bytes& elements) { return Concat({{30, count}, elements}); };
    write("font_commands", "measure",
          Concat({{0}, list(10, Concat({font, TextValue("Total due"), IntegerValue(0), IntegerValue(200), OutValue(4)}))}));
    write("font_commands", "metrics", Concat({{1}, list(6, font)}));
    write("font_commands", "widths", Concat({{2}, list(8, Concat({font, IntegerValue(32), IntegerValue(126)}))}));
    write("font_commands", "menu-font", Concat({{3}, ListValue({OutValue(25), OutValue(4), OutValue(7), OutValue(7)})}));
    write("font_commands", "default-font",
          Concat({{6}, ListValue({TextValue("DejaVu Serif"), IntegerValue(12), BooleanValue(true)})}));
}

// A step of the form requests target: kind, target object id, option, one value.
Bytes formStep(uint8_t kind, uint32_t id, uint16_t option, const Bytes& value)
{
    return Concat({{kind}, Le32(id), Le16(option), value});
}

void formRequests(const fs::path& pictures, const fs::path& skins)
{
    constexpr uint32_t kForm = 100;
    FormSpec form;
    form.objectId = kForm;
    form.left = 40;
    form.top = 40;
    form.clientWidth = 320;
    form.clientHeight = 200;
    form.caption = "Orders";
    form.name = "orders";
    ControlSpec label;
    label.type = ControlSpec::kLabel;
    label.objectId = 101;
    label.width = 80;
    label.height = 16;
    label.caption = "Name";
    ControlSpec button;
    button.type = ControlSpec::kButton;
    button.objectId = 102;
    button.top = 40;
    button.width = 80;
    button.height = 24;
    button.caption = "OK";
    button.fields = ClassPartFields(ButtonPart{});
    ControlSpec check;
    check.type = ControlSpec::kCheckBox;
    check.objectId = 103;
    check.top = 70;
    check.width = 80;
    check.height = 20;
    check.caption = "Paid";
    ControlSpec scroll;
    scroll.type = ControlSpec::kVScrollBar;
    scroll.objectId = 104;
    scroll.left = 300;
    scroll.width = 16;
    scroll.height = 200;
    scroll.fields = ClassPartFields(ScrollBarPart{});
    const Bytes bmpSeed = readFile(pictures / "bmp");
    const Bytes bmp = bmpSeed.size() > 1 ? Bytes(bmpSeed.begin() + 1, bmpSeed.end()) : Bytes{};
    ControlSpec picture;
    picture.type = ControlSpec::kPicture;
    picture.objectId = 106;
    picture.left = 200;
    picture.top = 100;
    picture.width = 64;
    picture.height = 64;
    picture.fields = ClassPartFields(PicturePart{});
    picture.classValues = PictureClassValues(bmp);
    form.controls = {label, button, check, textBox(105, TextBoxPart{}, "Smith"), scroll, picture};
    const Bytes record = FormRecord(form);

    // The controls by their place in the form's list (the newest first), until a show gives them ids.
    constexpr uint32_t kPicture = 0x80000000, kScroll = 0x80000001, kTextBox = 0x80000002, kButton = 0x80000004;
    const Bytes ids = Concat({Le32(kForm), Le32(101), Le32(105), Le32(999)});
    const Bytes keys = Concat({Le32(0x0D), Le32(0x1B), Le32(0x70)});
    write("form_requests", "form", formStep(0, 0, 0, BinaryValue(record)));
    write("form_requests", "form-then-controls",
          Concat({formStep(0, 0, 0, BinaryValue(record)),
                  formStep(1, kForm, 0, BinaryValue(ControlRecord(textBox(106, TextBoxPart{}, "more")))),
                  formStep(2, kForm, 0, BinaryValue(ControlRecord(label)))}));
    write("form_requests", "geometry-and-keys",
          Concat({formStep(0, 0, 0, BinaryValue(record)), formStep(7, kForm, 0, IntegerValue(0)),
                  formStep(3, kForm, 64, BinaryValue(ids)), formStep(4, kTextBox, 0, BinaryValue(keys)),
                  formStep(4, kForm, 0, BinaryValue({}))}));
    // Methods by their place in the target's table: 1 the window as a picture, 3 and 4 events by name, 5
    // move, 6 the scroll range, 14 the form's backdrop picture, 15 its font.
    write("form_requests", "methods",
          Concat({formStep(0, 0, 0, BinaryValue(record)),
                  formStep(4, kForm, 1, ListValue({BooleanValue(true), BooleanValue(true), IntegerValue(8), IntegerValue(8)})),
                  formStep(4, kButton, 3, ListValue({TextValue("Click")})),
                  formStep(4, kButton, 4, ListValue({TextValue("GotFocus"), BooleanValue(false)})),
                  formStep(4, kTextBox, 5, ListValue({IntegerValue(4), IntegerValue(4), IntegerValue(90), IntegerValue(30)})),
                  formStep(4, kScroll, 6, ListValue({IntegerValue(0), IntegerValue(0), IntegerValue(500), IntegerValue(10),
                                                   IntegerValue(50)})),
                  formStep(4, kForm, 14, ListValue({BinaryValue(bmp), IntegerValue(100), IntegerValue(0xFF)})),
                  formStep(4, kForm, 15, ListValue({TextValue("DejaVu Sans"), IntegerValue(10), BooleanValue(true)}))}));
    // The skin block target's first byte names the reader: 0 the application's skins (request 22), 1 the
    // older form skin (20), 2 a form skin record (21), 3 a control's skin (method 248).
    struct Skin {
        const char* seed;
        uint8_t kind;
        uint32_t target;
        uint16_t option;
    } const skinSteps[] = {{"app_form", 6, kForm, 2}, {"old_layout", 6, kForm, 0}, {"form_record", 6, kForm, 1},
                           {"method_control_1", 4, kButton, 2}, {"method_control_9", 4, kTextBox, 2}};
    for (const Skin& skin : skinSteps) {
        const Bytes seed = readFile(skins / skin.seed);
        if (seed.size() < 2)
            continue;
        const Bytes block(seed.begin() + 1, seed.end());
        write("form_requests", std::string("skin-") + skin.seed,
              Concat({formStep(0, 0, 0, BinaryValue(record)), formStep(skin.kind, skin.target, skin.option, BinaryValue(block))}));
    }
    // The label goes, then the form, each asked for a property first.
    constexpr uint32_t kLabel = 0x80000005;
    write("form_requests", "properties-and-deletes",
          Concat({formStep(0, 0, 0, BinaryValue(record)), formStep(9, kLabel, 902, OutValue(25)),
                  formStep(8, kLabel, 0, {0}), formStep(9, kForm, 62, OutValue(7)), formStep(8, kForm, 0, {0})}));
    // A check box whose parent record is the label: the label goes first, the box is moved after it.
    FormSpec onLabel = form;
    ControlSpec boxOnLabel = check;
    boxOnLabel.fields = {{72, 2, ControlSpec::kEnabled | ControlSpec::kVisible | 0x1000}, {36, 4, 0}};
    onLabel.controls = {label, boxOnLabel};
    write("form_requests", "control-on-label",
          Concat({formStep(0, 0, 0, BinaryValue(FormRecord(onLabel))), formStep(8, 0x80000001, 0, {0}),
                  formStep(4, 0x80000000, 5, ListValue({IntegerValue(1), IntegerValue(1), IntegerValue(50), IntegerValue(20)})),
                  formStep(8, 0x80000000, 0, {0})}));
    const Bytes gifSeed = readFile(pictures / "gif");
    const Bytes gif = gifSeed.size() > 1 ? Bytes(gifSeed.begin() + 1, gifSeed.end()) : Bytes{};
    // The form's icon, mouse cursor and back brush, and the picture control's picture and pressed one.
    write("form_requests", "picture-properties",
          Concat({formStep(0, 0, 0, BinaryValue(record)), formStep(5, kForm, 110, BinaryValue(bmp)),
                  formStep(5, kForm, 38, BinaryValue(bmp)), formStep(5, kForm, 68, BinaryValue(bmp)),
                  formStep(5, kPicture, 1601, BinaryValue(gif)), formStep(5, kPicture, 1603, BinaryValue(bmp))}));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seeds directory>\n", argv[0]);
        return 2;
    }
    g_seeds = argv[1];
    const fs::path pictures = g_seeds / "picture";
    textBoxRecords();
    editMaskRecords();
    dialogBlocks();
    pictureConversions(pictures);
    clientCommands();
    fontCommands();
    formRequests(pictures, g_seeds / "skin_block");
    return 0;
}
