#include "general/SettingLists.h"

#include "general/NumberText.h"

#include <cstring>

namespace {

const char* chooseText(const char* text, const char* defaultText)
{
    if (!text || !*text || std::strcmp(text, "<default>") == 0)
        return defaultText ? defaultText : "";
    return text;
}

const char* skipBlanks(const char* at)
{
    while (*at == ' ' || *at == '\t')
        ++at;
    return at;
}

// The end of the field that starts at at: its comma or the end of the text.
const char* fieldEnd(const char* at)
{
    const char* comma = std::strchr(at, ',');
    return comma ? comma : at + std::strlen(at);
}

// The next field after the one that ends at end, or null after the last.
const char* nextField(const char* end)
{
    return *end == ',' ? end + 1 : nullptr;
}

// The boolean field: "true" in any case.
bool isTrue(const char* word, std::size_t length)
{
    if (length != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] + 32) : word[i];
        if (c != "true"[i])
            return false;
    }
    return true;
}

} // namespace

void ParseIntList4(const char* text, int32_t values[4], const char* defaultText)
{
    for (int i = 0; i < 4; ++i)
        values[i] = -1;
    const char* at = chooseText(text, defaultText);
    for (int i = 0; i < 4 && at; ++i) {
        const char* end = nullptr;
        const int32_t value = StringToInt32End(at, &end);
        if (end == at) {
            // No number: an empty field stays "not given", anything else ends the list.
            end = skipBlanks(at);
            if (*end != ',' && *end != 0)
                return;
            at = nextField(end);
            continue;
        }
        end = skipBlanks(end);
        if (*end != ',' && *end != 0)
            return;
        values[i] = value;
        at = nextField(end);
    }
}

void ParseNameIntBoolIntInt(const char* text, NameIntBoolIntInt* values, const char* defaultText)
{
    if (!values)
        return;
    values->name[0] = 0;
    values->first = 0;
    values->flag = false;
    values->second = static_cast<int32_t>(0x80000000u);
    values->third = static_cast<int32_t>(0x80000000u);
    const char* at = chooseText(text, defaultText);

    // The name, cut to the record's room, without trailing blanks.
    const char* end = fieldEnd(at);
    std::size_t length = static_cast<std::size_t>(end - at);
    if (length > sizeof values->name - 1)
        length = sizeof values->name - 1;
    while (length > 0 && (at[length - 1] == ' ' || at[length - 1] == '\t'))
        --length;
    std::memcpy(values->name, at, length);
    values->name[length] = 0;

    int32_t* const integers[3] = {&values->first, &values->second, &values->third};
    for (int field = 0; field < 4; ++field) {
        at = nextField(end);
        if (!at)
            return;
        end = fieldEnd(at);
        if (field == 1) {
            const char* word = skipBlanks(at);
            std::size_t wordLength = static_cast<std::size_t>(end - word);
            while (wordLength > 0 && (word[wordLength - 1] == ' ' || word[wordLength - 1] == '\t'))
                --wordLength;
            values->flag = isTrue(word, wordLength);
            continue;
        }
        const char* numberEnd = nullptr;
        const int32_t value = StringToInt32End(at, &numberEnd);
        if (numberEnd == at)
            return;
        *integers[field == 0 ? 0 : field - 1] = value;
    }
}
