/*
 * Gets a text by asking twice, for its length and then for its bytes in a zeroed buffer, and
 * leaves the text empty on failure or a length below 1.
 */
#include "VornTextEditText.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "general/ResultCodes.h"

uint32_t FetchLibraryText(const LibraryTextCall& ask, std::string& text)
{
    text.clear();
    int32_t length = 0;
    uint32_t answer = ask(nullptr, 0, &length);
    if (answer != VR_OK || length < 1)
        return answer;
    int32_t size = length + 4;
    char* buffer = new (std::nothrow) char[static_cast<size_t>(size)];
    if (!buffer)
        return VR_VTE_NO_BUFFER;
    std::memset(buffer, 0, static_cast<size_t>(size));
    int32_t copied = 0;
    answer = ask(buffer, size, &copied);
    // A reported length beyond the buffer is cut to size - 1.
    if (answer == VR_OK)
        text.assign(buffer, static_cast<size_t>(std::clamp(copied, 0, size - 1)));
    delete[] buffer;
    return answer;
}
