// Reads any bytes as a mask and a text (split at the first nul) in a fixed locale: the mask is read or
// refused, and each input part checks its share of the text.
#include "editmask/MaskElements.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string mask = input.substr(0, split);
    std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    MaskLocale locale;
    locale.monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec."};
    MaskReading reading;
    if (ReadMask(mask, locale, reading) != 0)
        return 0;
    for (const MaskPartDef& part : reading.parts) {
        if (part.label)
            continue;
        int32_t caret = static_cast<int32_t>(text.size() / 2);
        bool complete = false;
        std::string share = text.substr(0, part.elements.size() + 1);
        ValidateMaskText(part, locale, share, &caret, &complete);
        text.erase(0, share.size() < text.size() ? part.elements.size() : text.size());
    }
    return 0;
}
