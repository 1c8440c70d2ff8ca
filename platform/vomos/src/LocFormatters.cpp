/*
 * Parses amounts of money, dates and times written by the rules of a locale, and reports a result
 * code with the position where reading stopped. The date and time parsers trim blanks and walk the
 * text with a Reader, whose answer method fills in the position on every return. The currency
 * parser strips the symbol and parentheses and hands the rest to LocNumberFormatter. Outputs are
 * zeroed first, so a failed date or time parse leaves zeros. Formatters take their locale data
 * when constructed, whereas digits are matched against the thread's locale at the time of the
 * call.
 */
#include "vomos/LocFormatters.h"

#include "vomos/LocaleData.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

const NlsLocale* threadLocale()
{
    return LocaleDataStore::ThreadLocale(0);
}

// A missing locale or entry reads as an empty string, which the matching helpers below treat as no
// match.
std::string valueOf(const NlsLocale* locale, uint32_t type)
{
    const char* value = locale ? locale->LocaleInfo(type) : nullptr;
    return value ? value : "";
}

// Whether [at, end) begins with the text, letters compared without case.
bool startsWithNoCase(const char* at, const char* end, const std::string& text)
{
    // An empty text is no match at all. Otherwise an entry the locale lacks would be "found"
    // everywhere, and take would succeed without moving.
    if (text.empty() || static_cast<std::size_t>(end - at) < text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The casts matter: tolower is undefined for negative char values. Letters are compared
        // byte by byte.
        if (std::tolower(static_cast<unsigned char>(at[i])) != std::tolower(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// A reader over the text of one parse: where it stands, and the answer with the position.
struct Reader {
    // begin stays at the caller's first character while at and end move inward, so reported
    // positions still count any leading blanks.
    const char* begin;
    const char* at;
    const char* end;
    uint32_t* position;

    uint32_t answer(uint32_t result) const
    {
        if (position)
            *position = static_cast<uint32_t>(at - begin);
        return result;
    }
    void skipBlanks()
    {
        while (at < end && isBlank(*at))
            ++at;
    }
    bool take(const std::string& text)
    {
        if (!startsWithNoCase(at, end, text))
            return false;
        at += text.size();
        return true;
    }
    // Up to maxDigits digits of the locale as a number; -1 when none is there.
    int32_t number(int maxDigits, int* digits)
    {
        int32_t value = 0;
        *digits = 0;
        // The callers ask for at most 4 digits, so value cannot overflow. When no digit is found,
        // at does not move and the position points at the offending character.
        while (at < end && *digits < maxDigits) {
            const int digit = LocGenericFormatter::digitValue(*at);
            if (digit < 0)
                break;
            value = value * 10 + digit;
            ++*digits;
            ++at;
        }
        return *digits ? value : -1;
    }
};

// The month must be 1 to 12, as it indexes the table; the date parser checks it before calling.
int daysIn(int32_t month, int32_t year)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

// --- digits -------------------------------------------------------------------------------------------

int LocGenericFormatter::digitValue(char ch)
{
    // The digits 0 to 9 are recognised without a locale. After them come the locale's own digits,
    // but only those that are a single byte, since one char is all there is to compare.
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    const NlsLocale* locale = threadLocale();
    for (uint32_t i = 0; i < 10 && locale; ++i) {
        const std::string digit = valueOf(locale, vos_locale::kDigit0 + i);
        if (digit.size() == 1 && digit[0] == ch)
            return static_cast<int>(i);
    }
    return -1;
}

bool LocGenericFormatter::isAnyDigit(char ch)
{
    // True only for the locale's own digits; 0 to 9 give false.
    return (ch < '0' || ch > '9') && digitValue(ch) >= 0;
}

uint32_t LocNumberFormatter::parseInteger(const char* digits, uint32_t length, int32_t& value, uint32_t& position) const
{
    value = 0;
    position = 0;
    if (!digits || length == 0)
        return LOC_PARSE_EMPTY;
    int64_t read = 0;
    for (uint32_t i = 0; i < length; ++i) {
        const int digit = digitValue(digits[i]);
        if (digit < 0) {
            position = i;
            return LOC_PARSE_BAD_CHARACTER;
        }
        read = read * 10 + digit;
        // Checked after every digit, so the 64-bit sum stays small. For 2147483648 it stops at the
        // last digit with position 9, and value is still 0.
        if (read > INT32_MAX) {
            position = i;
            return LOC_PARSE_TOO_MANY_DIGITS;
        }
    }
    value = static_cast<int32_t>(read);
    position = length;
    return LOC_PARSE_OK;
}

// --- currency -----------------------------------------------------------------------------------------

LocCurrencyFormatter::LocCurrencyFormatter()
{
    const NlsLocale* locale = threadLocale();
    if (!locale)
        return;
    // Cuts the text to the fixed array and leaves room for the terminator.
    auto copy = [](char* out, std::size_t capacity, const std::string& text) {
        const std::size_t length = text.size() < capacity ? text.size() : capacity - 1;
        std::memcpy(out, text.data(), length);
        out[length] = 0;
    };
    copy(m_numbers.decimalSeparator, sizeof m_numbers.decimalSeparator, valueOf(locale, vos_locale::kMonetaryDecimal));
    copy(m_numbers.thousandsSeparator, sizeof m_numbers.thousandsSeparator,
         valueOf(locale, vos_locale::kMonetaryThousands));
    copy(m_numbers.negativeSign, sizeof m_numbers.negativeSign, valueOf(locale, VOS_LOCALE_SNEGATIVESIGN));
    // On an empty string, index 0 yields the terminating zero character, so a missing entry gives
    // 0 here.
    m_numbers.negativeNumberMode = valueOf(locale, VOS_LOCALE_INEGNUMBER)[0];
    m_symbol = valueOf(locale, VOS_LOCALE_SCURRENCY);
    m_decimals = std::atoi(valueOf(locale, vos_locale::kMonetaryDecimals).c_str());
    // Without a decimal separator the monetary data counts as unusable, and parse answers that the
    // locale is invalid.
    m_ready = m_numbers.decimalSeparator[0] != 0;
}

uint32_t LocCurrencyFormatter::parse(uint32_t flags, int32_t maxDigits, int32_t decimals, const char* text,
                                     uint32_t length, double* number, uint32_t* position) const
{
    if (number)
        *number = 0;
    // A null text becomes an empty range, whatever length says, and so ends as an empty input.
    Reader r{text ? text : "", text ? text : "", text ? text + length : "", position};
    if (!m_ready)
        return r.answer(VOS_ERROR_INVALID_LOCALE);
    r.skipBlanks();
    while (r.end > r.at && isBlank(r.end[-1]))
        --r.end;
    if (r.at == r.end)
        return r.answer(LOC_PARSE_EMPTY);
    // A negative amount may stand in parentheses.
    bool parenthesised = false;
    // Parentheses count as a sign, so they need the same permission flag. The closing one must be
    // the last character left after trimming.
    if (*r.at == '(' && r.end[-1] == ')') {
        if (!(flags & LOC_NUMBER_ALLOW_SIGN))
            return r.answer(LOC_PARSE_SIGN_NOT_ALLOWED);
        parenthesised = true;
        ++r.at;
        --r.end;
    }
    // The symbol before the amount, or after it; the sign may stand before the symbol.
    const char* numberStart = r.at;
    const char* numberEnd = r.end;
    const std::size_t signLength = std::strlen(m_numbers.negativeSign);
    // The sign has to be followed by something, hence the strict comparison; a lone sign is left
    // for the number parser to judge.
    const bool signFirst = signLength && static_cast<std::size_t>(numberEnd - numberStart) > signLength &&
                           std::memcmp(numberStart, m_numbers.negativeSign, signLength) == 0;
    const char* afterSign = signFirst ? numberStart + signLength : numberStart;
    std::string unsymbolled;
    // Cuts the symbol out and keeps a sign that stood before it: with the sign "-" and the symbol
    // "$", "-$5" becomes "-5". A trailing symbol is tried only when no leading one was found, so
    // at most one is removed.
    if (!m_symbol.empty() && startsWithNoCase(afterSign, numberEnd, m_symbol)) {
        unsymbolled.assign(numberStart, afterSign);
        unsymbolled.append(afterSign + m_symbol.size(), numberEnd);
    } else if (!m_symbol.empty() && static_cast<std::size_t>(numberEnd - numberStart) >= m_symbol.size() &&
               startsWithNoCase(numberEnd - m_symbol.size(), numberEnd, m_symbol)) {
        unsymbolled.assign(numberStart, numberEnd - m_symbol.size());
    } else {
        unsymbolled.assign(numberStart, numberEnd);
    }
    // The parentheses become a leading sign, so "($5)" reaches the number parser as "-5" when the
    // sign is "-".
    if (parenthesised)
        unsymbolled = std::string(m_numbers.negativeSign) + unsymbolled;
    const LocNumberFormatter amount(m_numbers);
    uint32_t read = 0;
    // A negative decimals asks for the locale's own number of decimals.
    const uint32_t result = amount.parse(flags, maxDigits, decimals < 0 ? m_decimals : decimals, unsymbolled.data(),
                                         static_cast<uint32_t>(unsymbolled.size()), number, &read);
    if (result == LOC_PARSE_OK) {
        // On success the position is the full length, including any trailing blanks that were
        // trimmed.
        r.at = text + length;
        return r.answer(result);
    }
    // read counts within the rebuilt text, whose length can differ from the caller's, so it is
    // held to the end of the amount.
    r.at = numberStart + (read < static_cast<uint32_t>(numberEnd - numberStart) ? read : numberEnd - numberStart);
    // The input was not empty, so if nothing is left once the symbol is gone, the answer is a bad
    // character instead.
    return r.answer(result == LOC_PARSE_EMPTY ? LOC_PARSE_BAD_CHARACTER : result);
}

// --- dates --------------------------------------------------------------------------------------------

LocDateFormatter::LocDateFormatter() : m_locale(threadLocale()) {}

uint32_t LocDateFormatter::parseShort(const char* text, uint32_t length, LocDate* date, uint32_t* position) const
{
    return parse(text, length, false, date, position);
}

uint32_t LocDateFormatter::parseLong(const char* text, uint32_t length, LocDate* date, uint32_t* position) const
{
    return parse(text, length, true, date, position);
}

// Reads three fields in the locale's order, then checks the day against the month and year. The
// date is filled in only after every check has passed.
uint32_t LocDateFormatter::parse(const char* text, uint32_t length, bool longForm, LocDate* date,
                                 uint32_t* position) const
{
    if (date)
        *date = LocDate{0, 0, 0};
    Reader r{text ? text : "", text ? text : "", text ? text + length : "", position};
    if (!m_locale)
        return r.answer(VOS_ERROR_INVALID_LOCALE);
    r.skipBlanks();
    while (r.end > r.at && isBlank(r.end[-1]))
        --r.end;
    if (r.at == r.end)
        return r.answer(LOC_PARSE_EMPTY);

    const std::string separator = valueOf(m_locale, VOS_LOCALE_SDATE);
    const std::string order = valueOf(m_locale, VOS_LOCALE_IDATE);
    // Between the words of a long date: blanks, commas and dots; of a short one the separator.
    auto skipBetween = [&]() {
        if (!longForm)
            return r.take(separator);
        // At least one blank, comma or dot is required, and a run of them such as ", " counts as
        // one gap.
        const char* before = r.at;
        while (r.at < r.end && (isBlank(*r.at) || *r.at == ',' || *r.at == '.'))
            ++r.at;
        return r.at > before;
    };
    // The name of the day is optional and is not checked against the date. For each day the full
    // name is tried before the short one, so that "Monday" is not cut after "Mon".
    if (longForm) {
        for (uint32_t i = 0; i < 7; ++i) {
            if (r.take(valueOf(m_locale, vos_locale::kDayName1 + i)) ||
                r.take(valueOf(m_locale, vos_locale::kAbbrevDayName1 + i))) {
                skipBetween();
                break;
            }
        }
    }
    int32_t day = -1, month = -1, year = -1;
    int yearDigits = 0;
    // An order of "1" means day, month, year; "2" means year, month, day; any other value means
    // month, day, year.
    const char fields[3] = {order == "1" ? 'd' : order == "2" ? 'y' : 'm', order == "1" || order == "2" ? 'm' : 'd',
                            order == "2" ? 'd' : 'y'};
    for (int f = 0; f < 3; ++f) {
        if (f > 0 && !skipBetween())
            return r.answer(LOC_PARSE_BAD_CHARACTER);
        int digits = 0;
        switch (fields[f]) {
        case 'd':
            day = r.number(2, &digits);
            if (day < 0)
                return r.answer(LOC_PARSE_BAD_DAY);
            break;
        case 'm':
            month = r.number(2, &digits);
            // A long date may give its month as a number or a name. Names are tried only when no
            // digits were read, which leaves month at -1.
            for (uint32_t i = 0; i < 12 && month < 0 && longForm; ++i) {
                if (r.take(valueOf(m_locale, vos_locale::kMonthName1 + i)) ||
                    r.take(valueOf(m_locale, VOS_LOCALE_SABBREVMONTHNAME1 + i)))
                    month = static_cast<int32_t>(i + 1);
            }
            if (month < 1 || month > 12)
                return r.answer(LOC_PARSE_BAD_MONTH);
            break;
        default:
            year = r.number(4, &yearDigits);
            // One or three digits are refused. Two are turned into a full year by
            // vosGetYearGivenYY, so 24 is not taken as the year 24.
            if (year < 0 || (yearDigits != 2 && yearDigits != 4))
                return r.answer(LOC_PARSE_BAD_YEAR);
            if (yearDigits == 2)
                year = vosGetYearGivenYY(year);
        }
    }
    if (r.at != r.end)
        return r.answer(LOC_PARSE_BAD_CHARACTER);
    // This has to wait for all three fields, since the day may come first and the length of
    // February depends on the year. The 31st of a 30-day month ends here, with the position at the
    // end of the text.
    if (day < 1 || day > daysIn(month, year))
        return r.answer(LOC_PARSE_BAD_DAY);
    if (date)
        *date = LocDate{year, month, day};
    return r.answer(LOC_PARSE_OK);
}

// --- times --------------------------------------------------------------------------------------------

LocTimeFormatter::LocTimeFormatter() : m_locale(threadLocale()) {}

// Expects an hour, a separator and two-digit minutes, then optional seconds and an optional AM or
// PM marker. The marker is removed from the end first, because it decides which hours are valid.
uint32_t LocTimeFormatter::parse(const char* text, uint32_t length, LocTime* time, uint32_t* position) const
{
    if (time)
        *time = LocTime{0, 0, 0};
    Reader r{text ? text : "", text ? text : "", text ? text + length : "", position};
    if (!m_locale)
        return r.answer(VOS_ERROR_INVALID_LOCALE);
    r.skipBlanks();
    while (r.end > r.at && isBlank(r.end[-1]))
        --r.end;
    if (r.at == r.end)
        return r.answer(LOC_PARSE_EMPTY);

    // AM or PM after the time makes it a time of 12 hours.
    int half = 0;
    // half becomes 1 for AM and 2 for PM and stays 0 without a marker. The text must be longer
    // than the marker, so a marker alone is not removed and fails as a bad hour.
    for (int i = 0; i < 2 && half == 0; ++i) {
        const std::string marker = valueOf(m_locale, i == 0 ? vos_locale::kAm : vos_locale::kPm);
        if (!marker.empty() && static_cast<std::size_t>(r.end - r.at) > marker.size() &&
            startsWithNoCase(r.end - marker.size(), r.end, marker)) {
            half = i + 1;
            r.end -= marker.size();
            while (r.end > r.at && isBlank(r.end[-1]))
                --r.end;
        }
    }
    const std::string separator = valueOf(m_locale, VOS_LOCALE_STIME);
    int digits = 0;
    int32_t hour = r.number(2, &digits);
    // With a marker the hour runs from 1 to 12, without one from 0 to 23. One digit is enough for
    // it, unlike the minutes.
    if (hour < 0 || (half ? hour < 1 || hour > 12 : hour > 23))
        return r.answer(LOC_PARSE_BAD_HOUR);
    if (!r.take(separator))
        return r.answer(LOC_PARSE_BAD_CHARACTER);
    const int32_t minute = r.number(2, &digits);
    if (minute < 0 || minute > 59 || digits != 2)
        return r.answer(LOC_PARSE_BAD_MINUTE);
    int32_t second = 0;
    // A separator here commits the text to seconds: "10:15:" fails where "10:15" passes. Bad
    // seconds share the result code of bad minutes.
    if (r.take(separator)) {
        second = r.number(2, &digits);
        if (second < 0 || second > 59 || digits != 2)
            return r.answer(LOC_PARSE_BAD_MINUTE);
    }
    if (r.at != r.end)
        return r.answer(LOC_PARSE_BAD_CHARACTER);
    // The remainder turns 12 into 0 before the PM half is added: 12 AM gives 0, 12 PM gives 12 and
    // 3 PM gives 15.
    if (half)
        hour = hour % 12 + (half == 2 ? 12 : 0);
    if (time)
        *time = LocTime{hour, minute, second};
    return r.answer(LOC_PARSE_OK);
}
