// Message texts by number from the compiled-in catalogue.
#include "vomutil/MessageText.h"

#include "MessageTextTable.h"
#include "vomos/FileErrors.h"

#include <algorithm>
#include <cstring>

namespace {

const char* FindMessageText(uint32_t number)
{
    // The OS library's file errors keep their texts beside their numbers, so they are not copied here.
    if (number >= VOS_FILE_ERROR && number <= VOS_FILE_SHARING_VIOLATION)
        return vosFileErrorText(number);

    size_t count = 0;
    const VomMessageEntry* first = vomMessageTable(&count);
    const VomMessageEntry* last = first + count;
    const VomMessageEntry* found = std::lower_bound(first, last, number,
        [](const VomMessageEntry& entry, uint32_t wanted) { return entry.number < wanted; });
    if (found == last || found->number != number)
        return nullptr;
    return found->text;
}

} // namespace

uint32_t vomGetMessageText(uint32_t number, char* buffer, size_t length)
{
    if (buffer == nullptr || length == 0)
        return VOM_MESSAGE_BAD_BUFFER;

    const char* text = FindMessageText(number);
    if (text == nullptr) {
        buffer[0] = '\0';
        return VOM_MESSAGE_NOT_FOUND;
    }

    // A short buffer gets the start of the text; the caller shows what fits rather than nothing.
    const size_t copied = std::min(std::strlen(text), length - 1);
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
    return 0;
}
