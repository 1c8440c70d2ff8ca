// The changed stretch between two texts, as the server rebuilds the new text from it.
#include "textedit/TextDifference.h"

namespace {

constexpr std::size_t kShortText = 100;

} // namespace

bool ComputeTextDifference(const std::string& oldText, const std::string& newText, TextDifference& difference)
{
    if (oldText.find('\n') != std::string::npos)
        return false;
    if (oldText.size() < kShortText || newText.size() < kShortText)
        return false;
    const std::size_t shorter = oldText.size() < newText.size() ? oldText.size() : newText.size();
    std::size_t prefix = 0;
    while (prefix < shorter && oldText[prefix] == newText[prefix])
        ++prefix;
    std::size_t oldEnd = oldText.size();
    std::size_t newEnd = newText.size();
    while (oldEnd > prefix && newEnd > prefix && oldText[oldEnd - 1] == newText[newEnd - 1]) {
        --oldEnd;
        --newEnd;
    }
    // Nothing shared at either end: the whole text is no longer.
    if (newEnd - prefix >= newText.size())
        return false;
    uint32_t check = 0;
    for (const char byte : newText)
        check ^= static_cast<uint8_t>(byte);
    difference.prefix = static_cast<uint32_t>(prefix);
    difference.oldEnd = static_cast<uint32_t>(oldEnd);
    difference.check = check;
    difference.middle = newText.substr(prefix, newEnd - prefix);
    return true;
}
