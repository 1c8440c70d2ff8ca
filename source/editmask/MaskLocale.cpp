// The locale values of an edit mask, read once per change of mask or locale from the OS library.
#include "editmask/MaskElements.h"

#include "vomos/Locale.h"
#include "vomos/LocaleData.h"

namespace {

std::string info(uint32_t id, uint32_t type, uint32_t size, const char* fallback)
{
    char buffer[90] = {};
    if (size > sizeof buffer)
        size = sizeof buffer;
    const uint32_t copied = vosGetLocaleInfo(id, type, buffer, size);
    return copied ? std::string(buffer, copied - 1) : std::string(fallback);
}

// The compared separators are single characters; a longer one is taken by its first.
char first(const std::string& text, char fallback)
{
    return text.empty() ? fallback : text[0];
}

} // namespace

MaskLocale MaskLocale::ForLanguage(uint32_t languageId)
{
    // Outside the library's own store, 0 stands for the calling thread's locale.
    const uint32_t id = languageId == 0 && !vosIsDTNMode() ? vosGetThreadLocale() : languageId;
    MaskLocale l;
    l.decimal = first(info(id, VOS_LOCALE_SDECIMAL, 10, "."), '.');
    l.thousands = first(info(id, VOS_LOCALE_STHOUSAND, 4, ","), ',');
    l.negative = first(info(id, VOS_LOCALE_SNEGATIVESIGN, 10, "-"), '-');
    const std::string mode = info(id, VOS_LOCALE_INEGNUMBER, 10, "1");
    l.signAfter = !mode.empty() && (mode[0] == '3' || mode[0] == '4');
    l.currency = info(id, VOS_LOCALE_SCURRENCY, 10, "$");
    l.dateSeparator = info(id, VOS_LOCALE_SDATE, 10, "/");
    l.timeSeparator = info(id, VOS_LOCALE_STIME, 10, ":");
    l.dateOrder = first(info(id, VOS_LOCALE_IDATE, 2, "1"), '1');
    const std::string calendar = info(id, VOS_LOCALE_ICALENDARTYPE, 10, "1");
    l.gregorian = calendar == "1" || calendar == "2";
    for (uint32_t m = 0; m < 12; ++m)
        l.monthNames.push_back(info(id, VOS_LOCALE_SABBREVMONTHNAME1 + m, 81, ""));
    const std::string thirteenth = info(id, VOS_LOCALE_SABBREVMONTHNAME13_ALT, 81, "");
    if (!thirteenth.empty())
        l.monthNames.push_back(thirteenth);
    return l;
}
