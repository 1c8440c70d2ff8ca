// Reads any bytes as a dialog template from an exact copy, so that a read past the template is a read
// past the block; an accepted template's texts are touched to their ends.
#include "form/DialogTemplate.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    std::vector<uint8_t> copy(data, data + size);
    DialogTemplate dialog;
    if (!ParseDialogTemplate(copy.data(), copy.size(), dialog))
        return 0;
    std::size_t sum = dialog.title.size() + dialog.face.size();
    for (const DialogTemplateItem& item : dialog.items)
        sum += std::strlen(item.title.c_str()) + item.className.size();
    return sum == static_cast<std::size_t>(-1) ? 1 : 0;
}
