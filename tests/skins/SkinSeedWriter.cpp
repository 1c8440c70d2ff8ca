// Writes the skin block fuzz target's seeds: a valid block of every skin type for each of its readers.
#include <cstdio>
#include <string>

#include "SkinBlocks.h"

namespace {

// Writes the reader's number as the first byte and the block straight after it, with no length in
// between, so the block is all that remains of the file.
void writeSeed(const std::string& directory, const std::string& name, uint8_t reader, const SkinBytes& block)
{
    const std::string path = directory + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fputc(reader, file);
    std::fwrite(block.data(), 1, block.size(), file);
    std::fclose(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s directory\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    // Any bytes make a picture for the target.
    const SkinBytes picture{'P', 'I', 'C', 'T'};
    // One block serves two readers here. Type 5, for instance, would give app_control_5 and
    // method_control_5, which differ only in their first byte, 0 or 3.
    for (uint32_t type : SkinSeedTypes()) {
        SkinWriter block;
        // The type has to go into the block before the skin's own fields.
        WriteControlSkin(block.U32(type), type, picture);
        writeSeed(directory, "app_control_" + std::to_string(type), 0, block.bytes);
        writeSeed(directory, "method_control_" + std::to_string(type), 3, block.bytes);
    }
    FormSkinFields form;
    form.frame = {picture, picture, picture, picture, picture, picture, picture, picture};
    form.menuSkin = true;
    form.menuFont = "Dialog";
    form.name = "dialogs";
    form.menuBarCentre = picture;
    // Only entry 7 is filled, so the other inactive pictures keep their defaults in this seed.
    form.inactive[7] = picture;
    form.buttons = {picture, picture, picture, picture, picture, picture, picture};
    SkinWriter record;
    WriteFormSkin(record.U32(34), form);
    writeSeed(directory, "app_form", 0, record.bytes);
    writeSeed(directory, "form_record", 2, record.bytes);
    writeSeed(directory, "old_layout", 1, OldLayoutBlock(picture, true, true, true));
    // The counterpart to the seed above, with an empty picture and all three flags off.
    writeSeed(directory, "old_layout_plain", 1, OldLayoutBlock({}, false, false, false));
    return 0;
}
