#include "vomos/Locale.h"

#include "vomos/CodePage.h"
#include "vomos/LocaleData.h"

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <new>

namespace {

std::atomic<bool> g_dtnMode{false};

void copyText(char* out, std::size_t capacity, const char* text)
{
    std::size_t length = std::strlen(text);
    if (length >= capacity)
        length = capacity - 1;
    std::memcpy(out, text, length);
    out[length] = 0;
}

// A value of the environment's locale is UTF-8 (or ASCII); the client's text is Windows-1252. A value
// that does not convert, or does not fit, keeps the default.
void takeLocaleValue(char* out, std::size_t capacity, const char* utf8)
{
    if (!utf8 || !*utf8)
        return;
    char converted[16];
    std::size_t convertedLength = 0;
    if (cp1252FromUtf8(utf8, std::strlen(utf8), converted, sizeof converted, &convertedLength) != INTL_OK)
        return;
    if (convertedLength == 0 || convertedLength >= capacity || std::strchr(converted, CP1252_UNMAPPABLE))
        return;
    copyText(out, capacity, converted);
}

// The locale name the environment gives for numbers, resolved as the C library resolves it.
const char* environmentNumericName()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

VosNumberLocale readUserNumberLocale()
{
    VosNumberLocale numbers{};
    copyText(numbers.decimalSeparator, sizeof numbers.decimalSeparator, ".");
    copyText(numbers.thousandsSeparator, sizeof numbers.thousandsSeparator, ",");
    copyText(numbers.negativeSign, sizeof numbers.negativeSign, "-");
    numbers.negativeNumberMode = VOS_NEGNUMBER_LEADING;

    // Read without touching the process's own locale, which stays "C" for the program's formatting.
    locale_t environment = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!environment)
        return numbers;
    takeLocaleValue(numbers.decimalSeparator, sizeof numbers.decimalSeparator,
                    nl_langinfo_l(RADIXCHAR, environment));
    takeLocaleValue(numbers.thousandsSeparator, sizeof numbers.thousandsSeparator,
                    nl_langinfo_l(THOUSEP, environment));
    freelocale(environment);
    // A locale that groups with the same character it separates decimals with would make numbers
    // ambiguous: fall back to the other one of "." and ",".
    if (std::strcmp(numbers.decimalSeparator, numbers.thousandsSeparator) == 0)
        copyText(numbers.thousandsSeparator, sizeof numbers.thousandsSeparator,
                 std::strcmp(numbers.decimalSeparator, ",") == 0 ? "." : ",");
    return numbers;
}

struct LanguageId {
    const char* code;
    uint32_t primary;
};

constexpr LanguageId kLanguages[] = {
    {"cs", 0x05}, {"da", 0x06}, {"de", 0x07}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B},
    {"fr", 0x0C}, {"it", 0x10}, {"ja", 0x11}, {"nb", 0x14}, {"nl", 0x13}, {"no", 0x14},
    {"pl", 0x15}, {"pt", 0x16}, {"ru", 0x19}, {"sv", 0x1D}, {"zh", 0x04},
};

uint32_t readDefaultLocaleId()
{
    const char* name = environmentNumericName();
    if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 || std::strncmp(name, "C.", 2) == 0)
        return VOS_LOCALE_USER_DEFAULT | VOS_LANG_ENGLISH;
    const std::size_t languageLength = std::strcspn(name, "_.@");
    for (const LanguageId& language : kLanguages) {
        if (std::strlen(language.code) == languageLength && std::strncmp(name, language.code, languageLength) == 0)
            return VOS_LOCALE_USER_DEFAULT | language.primary;
    }
    return VOS_LOCALE_USER_DEFAULT;
}

struct ThreadLocale {
    bool own = false; // false: the user's locale
    uint32_t id = 0;
    VosNumberLocale numbers{};
};

thread_local ThreadLocale t_locale;

const VosNumberLocale& numbersOf(uint32_t localeId)
{
    if (t_locale.own && (localeId == 0 || localeId == t_locale.id))
        return t_locale.numbers;
    return vosUserNumberLocale();
}

} // namespace

uint32_t intlGetDefaultLocaleId()
{
    static const uint32_t id = readDefaultLocaleId();
    return id;
}

const VosNumberLocale& vosUserNumberLocale()
{
    static const VosNumberLocale numbers = readUserNumberLocale();
    return numbers;
}

uint32_t vosGetThreadLocale()
{
    return t_locale.id ? t_locale.id : intlGetDefaultLocaleId();
}

void vosSetThreadLocale(uint32_t localeId)
{
    t_locale.own = false;
    t_locale.id = (localeId == 0 || localeId == VOS_LOCALE_USER_DEFAULT || localeId == VOS_LOCALE_SYSTEM_DEFAULT)
                      ? 0
                      : localeId;
}

void vosSetThreadNumberLocale(uint32_t localeId, const VosNumberLocale& numbers)
{
    t_locale.own = true;
    t_locale.id = localeId;
    t_locale.numbers = numbers;
    // The record may come from anywhere: make sure every text ends inside its field.
    t_locale.numbers.decimalSeparator[sizeof numbers.decimalSeparator - 1] = 0;
    t_locale.numbers.thousandsSeparator[sizeof numbers.thousandsSeparator - 1] = 0;
    t_locale.numbers.negativeSign[sizeof numbers.negativeSign - 1] = 0;
}


namespace {

// Whether the number values of an id are the thread's own or the user's rather than the system's. 0 is
// the thread's locale: a thread given a locale id reads that locale's values from the system.
bool numbersFromThreadOrUser(uint32_t localeId)
{
    if (localeId == VOS_LOCALE_USER_DEFAULT || localeId == VOS_LOCALE_SYSTEM_DEFAULT)
        return true;
    if (t_locale.own)
        return localeId == 0 || localeId == t_locale.id;
    return localeId == 0 && t_locale.id == 0;
}

uint32_t copyInfo(const char* value, char* buffer, uint32_t size)
{
    const std::size_t length = std::strlen(value);
    if (length >= size)
        return 0;
    std::memcpy(buffer, value, length + 1);
    return static_cast<uint32_t>(length + 1);
}

} // namespace

uint32_t vosGetLocaleInfo(uint32_t localeId, uint32_t infoType, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return 0;
    const bool numberType = infoType == VOS_LOCALE_SDECIMAL || infoType == VOS_LOCALE_STHOUSAND ||
                            infoType == VOS_LOCALE_SNEGATIVESIGN || infoType == VOS_LOCALE_INEGNUMBER;
    // Everything but the number values of the thread's own or the user's locale is the system's.
    if (!numberType || !numbersFromThreadOrUser(localeId)) {
        const NlsLocale* locale = LocaleDataStore::ThreadLocale(localeId);
        const char* value = locale ? locale->LocaleInfo(infoType) : nullptr;
        return value ? copyInfo(value, buffer, size) : 0;
    }
    const VosNumberLocale& numbers = numbersOf(localeId);
    char mode[2] = {numbers.negativeNumberMode, 0};
    const char* value = nullptr;
    switch (infoType) {
    case VOS_LOCALE_SDECIMAL:
        value = numbers.decimalSeparator;
        break;
    case VOS_LOCALE_STHOUSAND:
        value = numbers.thousandsSeparator;
        break;
    case VOS_LOCALE_SNEGATIVESIGN:
        value = numbers.negativeSign;
        break;
    case VOS_LOCALE_INEGNUMBER:
        value = mode;
        break;
    default:
        return 0;
    }
    return copyInfo(value, buffer, size);
}

VosNumberLocale vosGetThreadNumberLocale()
{
    if (t_locale.own || t_locale.id == 0)
        return numbersOf(0);
    // The system's values of the thread's locale; a value it does not have stays the user's.
    VosNumberLocale numbers = vosUserNumberLocale();
    vosGetLocaleInfo(0, VOS_LOCALE_SDECIMAL, numbers.decimalSeparator, sizeof numbers.decimalSeparator);
    vosGetLocaleInfo(0, VOS_LOCALE_STHOUSAND, numbers.thousandsSeparator, sizeof numbers.thousandsSeparator);
    vosGetLocaleInfo(0, VOS_LOCALE_SNEGATIVESIGN, numbers.negativeSign, sizeof numbers.negativeSign);
    char mode[2];
    if (vosGetLocaleInfo(0, VOS_LOCALE_INEGNUMBER, mode, sizeof mode) == 2)
        numbers.negativeNumberMode = mode[0];
    return numbers;
}

bool vosIsDTNMode()
{
    return g_dtnMode.load();
}

void vosSetIsDTNMode(bool on)
{
    g_dtnMode.store(on);
}

NlsLocale* NlsLocale::CreateUserLocale()
{
    return new (std::nothrow) NlsLocale(intlGetDefaultLocaleId(), vosUserNumberLocale());
}

uint32_t NlsLocale::Serialize(std::vector<uint8_t>& bytes) const
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(m_lcid >> shift));
    const char* const texts[] = {m_numbers.decimalSeparator, m_numbers.thousandsSeparator, m_numbers.negativeSign};
    for (const char* text : texts) {
        bytes.insert(bytes.end(), text, text + std::strlen(text));
        bytes.push_back(0);
    }
    bytes.push_back(static_cast<uint8_t>(m_numbers.negativeNumberMode));
    return 0;
}
