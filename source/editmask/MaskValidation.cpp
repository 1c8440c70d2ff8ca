// A part's text checked against its elements and brought into its stored form: forced case, numbers
// laid out in their groups, empty positions marked.
#include "editmask/MaskElements.h"

#include <cstdlib>

#include "textedit/TextCase.h"
#include "vomos/LocGenericFormatter.h"
#include "vomos/Locale.h"
#include "vomos/LocaleData.h"

namespace {

using namespace MaskElementType;

// February has 29 here because the year may not be known yet; dayFits rules the 29th out once a
// year has been read.
constexpr int32_t kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A digit of a date or time field: "0" to "9", and in the library's own mode the locale's other digits.
int fieldDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    // -1 means no digit, which readField answers with the fault of its field.
    return vosIsDTNMode() && LocGenericFormatter::isAnyDigit(c) ? LocGenericFormatter::digitValue(c) : -1;
}

void forceCase(const MaskElement& e, char& c)
{
    if (c == MASK_EMPTY)
        return;
    if (e.upper)
        c = static_cast<char>(ToUpper8(static_cast<uint8_t>(c)));
    else if (e.lower)
        c = static_cast<char>(ToLower8(static_cast<uint8_t>(c)));
}

// One pass over a part, working on a copy of the text. day and month stay 0 until read, so a later
// field can be checked against the earlier ones. complete starts true and is only ever cleared; it
// tells finished text from text that is acceptable so far. ValidateMaskText sets the first four
// members by position.
struct Walk {
    const MaskPartDef& part;
    const MaskLocale& locale;
    std::string& text;
    int32_t* caret;
    bool complete = true;
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    bool yearRead = false;

    size_t monthCount() const { return locale.monthNames.size() == 13 && !locale.monthNames[12].empty() ? 13 : 12; }

    // Day against the month and year read so far; the fault answered is the caller's.
    bool dayFits(int32_t d, int32_t m) const
    {
        // What cannot be judged passes: a day or month not yet read, a thirteenth month, another
        // calendar. Day 31 with month 4 fails at once, while 29 with month 2 fails only after a
        // year that is not a leap year.
        if (!locale.gregorian || d == 0 || m < 1 || m > 12)
            return true;
        if (d > kMonthDays[m - 1])
            return false;
        return !(d == 29 && m == 2 && yearRead && !isLeapYear(year));
    }

    int32_t expandYear(int32_t yy) const
    {
        if (yy >= 100)
            return yy;
        int32_t full = -1;
        if (vosIsDTNMode()) {
            // The calendar's latest year for two digits, 2029 when it has none.
            int32_t max = 2029;
            char value[10] = {};
            const NlsLocale* thread = LocaleDataStore::ThreadLocale(0);
            if (thread && thread->CalendarInfo(VOS_CAL_ITWODIGITYEARMAX, value, sizeof value) == 0)
                max = std::atoi(value) > 0 ? std::atoi(value) : 2029;
            // The two digits are put into the hundred years that end with max. With max 2029, 20
            // gives 2020, while 35 gives 2035 first and then 1935. Outside the library's own mode
            // full is still -1 and vosGetYearGivenYY decides.
            full = (max / 100) * 100 + yy;
            if (yy > max % 100)
                full -= 100;
        }
        return full < 100 ? vosGetYearGivenYY(yy) : full;
    }

    // A field of width positions at k: 0 or the fault; value and whether every position was empty or
    // any.
    uint32_t readField(size_t k, size_t width, int32_t lower, int32_t upper, uint32_t fault, int32_t& value,
                       size_t& emptyCount, bool& anyDigit)
    {
        value = 0;
        emptyCount = 0;
        anyDigit = false;
        bool partial = false;
        for (size_t p = k; p < k + width; ++p) {
            const char c = text[p];
            // Empty places may stand before or behind the digits but not between them: 1_ and _1
            // both read as 1, while 2_1_ in a four-place year is a fault.
            if (c == MASK_EMPTY) {
                ++emptyCount;
                if (anyDigit)
                    partial = true;
                continue;
            }
            const int digit = fieldDigit(c);
            if (digit < 0 || partial)
                return fault;
            anyDigit = true;
            value = value * 10 + digit;
        }
        if (value > upper)
            return fault;
        // For a day, 0_ is accepted as unfinished, while 00 is answered with BadDay.
        if (value < lower && anyDigit) {
            if (emptyCount == 0)
                return fault;
            // A field still being typed may stand below its lowest value for now.
            complete = false;
        }
        return 0;
    }

    uint32_t field(size_t k, uint8_t type, size_t& next)
    {
        const size_t width = type == Year4 ? 4 : 2;
        next = k + width;
        int32_t value = 0;
        size_t empty = 0;
        bool any = false;
        uint32_t fault = 0;
        switch (type) {
        case Hour:
            fault = readField(k, width, 0, 23, MaskResult::BadHour, value, empty, any);
            break;
        case Minute:
        case Second:
            fault = readField(k, width, 0, 59, MaskResult::BadMinute, value, empty, any);
            break;
        case Day:
            fault = readField(k, width, 1, 31, MaskResult::BadDay, value, empty, any);
            break;
        case Month:
            fault = readField(k, width, 1, static_cast<int32_t>(monthCount()), MaskResult::BadMonth, value, empty, any);
            break;
        default:
            fault = readField(k, width, 0, type == Year4 ? 9999 : 99, MaskResult::BadYear, value, empty, any);
            break;
        }
        if (fault)
            return fault;
        // For the types up to Month one digit is enough, so a day of 3_ counts as complete; a year
        // needs every place filled. This must come before the leap year test below, which looks at
        // complete.
        if ((type <= Month && empty == width) || (type >= Year2 && empty > 0) || ((type == Day || type == Month) && !any))
            complete = false;
        // Day and month are compared when the second of them is read, and the fault names that
        // one: for 31 and 04, a mask with the day first answers BadMonth and one with the month
        // first answers BadDay.
        if (type == Day && any) {
            if (month && !dayFits(value, month))
                return MaskResult::BadDay;
            day = value;
        } else if (type == Month && any) {
            if (day && !dayFits(day, value))
                return MaskResult::BadMonth;
            month = value;
        } else if ((type == Year2 || type == Year4) && any) {
            const int32_t full = type == Year2 ? expandYear(value) : value;
            // Judged only while nothing so far is unfinished, so that 29/02/2___ can still be
            // typed. 29/02/2023 is answered with BadYear.
            if (locale.gregorian && complete && !(type == Year4 && full == 0) && day == 29 && month == 2 &&
                !isLeapYear(full))
                return MaskResult::BadYear;
            year = full;
            yearRead = true;
        }
        return 0;
    }

    uint32_t monthName(size_t k, size_t& next)
    {
        size_t n = 0;
        while (k + n < part.elements.size() && part.elements[k + n].type == MonthName)
            ++n;
        next = k + n;
        int32_t last = -1;
        for (size_t p = 0; p < n; ++p)
            if (text[k + p] != MASK_EMPTY)
                last = static_cast<int32_t>(p);
        // An empty name is accepted but unfinished, and month stays unknown.
        if (last < 0) {
            complete = false;
            return 0;
        }
        const auto t = static_cast<size_t>(last);
        for (size_t m = 0; m < monthCount() && m < locale.monthNames.size(); ++m) {
            const std::string& name = locale.monthNames[m];
            const size_t length = name.size();
            if (t >= length)
                continue;
            // The typed characters may match a name from any offset s, so with English names a
            // lone e is taken as part of Feb. Such a match is accepted as unfinished; a complete
            // one starts at offset 0 and covers the whole name.
            for (size_t s = 0; s + t < length; ++s) {
                bool matches = true;
                size_t typed = 0;
                for (size_t p = 0; p < length - s && p < n && matches; ++p) {
                    const char c = text[k + p];
                    const char wanted = name[p + s];
                    if (c == MASK_EMPTY) {
                        // An empty last place stands for the dot that ends the name.
                        typed += (p == length - 1 && wanted == '.') ? 1 : 0;
                        continue;
                    }
                    matches = ToLower8(static_cast<uint8_t>(c)) == ToLower8(static_cast<uint8_t>(wanted));
                    ++typed;
                }
                if (!matches)
                    continue;
                const auto number = static_cast<int32_t>(m + 1);
                // The first name that matches wins, unless the day already read does not fit it.
                // With English names Ju_ is taken as Jun, but after day 31 the search goes on and
                // finds Jul.
                if (day && !dayFits(day, number))
                    continue;
                if (s == 0 && text[k] != MASK_EMPTY)
                    text[k] = static_cast<char>(ToUpper8(static_cast<uint8_t>(text[k])));
                if (s != 0 || typed < length)
                    complete = false;
                month = number;
                return 0;
            }
        }
        return MaskResult::BadMonth;
    }

    // Takes the digits, sign and decimal character out of one group of number places and lays them
    // out anew. The result has the same length as before, so the elements behind the group keep
    // their positions. Adjoining groups are handled by further calls from run.
    uint32_t numberGroup(size_t k, size_t& next)
    {
        const std::vector<MaskElement>& el = part.elements;
        // The group's extent under its limits.
        size_t end = k;
        bool decimalSeen = false, optionalFraction = false, requiredInteger = false;
        bool hasSign = false, hasDecimal = false, hasThousands = false;
        const MaskElement* range = nullptr;
        int32_t intPlaces = 0, intRequired = 0, fracPlaces = 0, fracRequired = 0;
        // A group ends before a sign that is not its first element, a second decimal place, an
        // optional integer digit after a required one, or a required fraction digit after an
        // optional one. It also ends right behind a digit with a range. So ##9 is one group and 9#
        // is two. None of the breaks can hit the first element, so each call makes progress.
        while (end < el.size() && IsNumberElement(el[end].type)) {
            const MaskElement& e = el[end];
            if (e.type == Sign && end != k)
                break;
            if (e.type == Decimal && decimalSeen)
                break;
            if (e.type == Digit && !decimalSeen && e.optional && requiredInteger)
                break;
            if (e.type == Digit && decimalSeen && !e.optional && optionalFraction)
                break;
            hasSign = hasSign || e.type == Sign;
            hasThousands = hasThousands || e.type == Thousands;
            if (e.type == Decimal)
                decimalSeen = hasDecimal = true;
            if (e.type == Digit) {
                if (decimalSeen) {
                    ++fracPlaces;
                    fracRequired += e.optional ? 0 : 1;
                    optionalFraction = optionalFraction || e.optional;
                } else {
                    ++intPlaces;
                    intRequired += e.optional ? 0 : 1;
                    requiredInteger = requiredInteger || !e.optional;
                }
            }
            ++end;
            if (e.type == Digit && e.hasRange) {
                range = &e;
                break;
            }
        }
        next = end;
        const size_t length = end - k;
        const std::string old = text.substr(k, length);

        bool allEmpty = true;
        for (char c : old)
            allEmpty = allEmpty && c == MASK_EMPTY;
        // An untouched number stays empty instead of being laid out, and it counts as complete if
        // all its digits are optional.
        if (allEmpty) {
            if (intRequired + fracRequired > 0)
                complete = false;
            return 0;
        }
        std::string intDigits, fracDigits;
        bool gap = false, started = false, sign = false, decimal = false;
        for (size_t p = 0; p < length; ++p) {
            const char c = old[p];
            if (c == MASK_EMPTY) {
                // Empty places before the number are fine, and so are those behind it; gap turns
                // true at the first one after a character. _12_ passes, while in 1_2 the 2 is a
                // fault.
                gap = started;
                continue;
            }
            if (gap)
                return MaskResult::BadNumberChar;
            started = true;
            // Separators in the integer part are dropped wherever they stand and set anew below,
            // so an edit does not have to keep them in order.
            if (hasThousands && c == locale.thousands && !decimal)
                continue;
            if (isDigit(c)) {
                (decimal ? fracDigits : intDigits) += c;
            } else if (hasSign && !sign && c == locale.negative) {
                // With signAfter just empty places may follow the sign; otherwise it must come
                // before the digits and the decimal character.
                if (locale.signAfter) {
                    for (size_t q = p + 1; q < length; ++q)
                        if (old[q] != MASK_EMPTY)
                            return MaskResult::BadNumberChar;
                } else if (!intDigits.empty() || decimal) {
                    return MaskResult::BadNumberChar;
                }
                sign = true;
            } else if (hasDecimal && !decimal && c == locale.decimal) {
                decimal = true;
            } else {
                return MaskResult::BadNumberChar;
            }
        }
        if (static_cast<int32_t>(intDigits.size()) > intPlaces)
            return MaskResult::TooManyDigits;
        if (static_cast<int32_t>(fracDigits.size()) > fracPlaces)
            return MaskResult::TooManyDecimals;

        std::string number;
        for (size_t d = 0; d < intDigits.size(); ++d) {
            number += intDigits[d];
            // A separator follows each digit that has a multiple of three digits left behind it:
            // 1234567 gives 1,234,567. The places of the separators in the mask do not matter
            // here, just whether the group has one.
            const size_t remaining = intDigits.size() - d - 1;
            if (hasThousands && remaining > 0 && remaining % 3 == 0)
                number += locale.thousands;
        }
        if (decimal || !fracDigits.empty())
            number += locale.decimal + fracDigits;
        // A sign place without a sign stays empty in front of the number, so -99x with 12 typed is
        // stored as _12x. A group that ends a part filled from the left does without it and is
        // stored as 12_.
        if (sign)
            number = locale.signAfter ? number + locale.negative : locale.negative + number;
        else if (hasSign && !(end == el.size() && !part.fillFromRight))
            number = std::string(1, MASK_EMPTY) + number;
        // The digits can fit while their separators do not: eight digit places and one thousands
        // place make 9 characters, but 12345678 needs 10 as 12,345,678. This check also keeps the
        // subtraction below from wrapping.
        if (number.size() > length)
            return MaskResult::TooManyDigits;
        const size_t pad = length - number.size();
        const std::string rebuilt =
            part.fillFromRight ? std::string(pad, MASK_EMPTY) + number : number + std::string(pad, MASK_EMPTY);

        if (static_cast<int32_t>(intDigits.size()) < intRequired || static_cast<int32_t>(fracDigits.size()) < fracRequired)
            complete = false;
        if (range) {
            // The value is held at one above INT32_MAX, which is beyond any high bound, so long
            // numbers cannot overflow. For 99[1-12], 13 is refused and so is 00, while 0_ is
            // merely unfinished because another digit may still raise it.
            int64_t value = 0;
            for (char c : intDigits)
                value = value * 10 + (c - '0') > INT32_MAX ? int64_t{INT32_MAX} + 1 : value * 10 + (c - '0');
            const bool filled = static_cast<int32_t>(intDigits.size()) == intPlaces;
            if (value > range->high && (range->high > 0 || filled))
                return MaskResult::OutOfRange;
            if (value < range->low) {
                if (filled)
                    return MaskResult::OutOfRange;
                complete = false;
            }
        }
        // The caret keeps its place behind the same typed character, with separators and empty
        // places not counted. In 99,999 the text 1234__ with the caret at 4 has four characters
        // before it; it becomes 1,234_ and the caret goes to 5. A caret outside the group is left
        // alone.
        if (caret && *caret >= static_cast<int32_t>(k) && *caret <= static_cast<int32_t>(end)) {
            size_t typed = 0;
            for (size_t p = k; p < static_cast<size_t>(*caret); ++p)
                typed += (old[p - k] != MASK_EMPTY && !(hasThousands && old[p - k] == locale.thousands)) ? 1 : 0;
            size_t j = 0, seen = 0;
            while (j < rebuilt.size() && seen < typed) {
                seen += (rebuilt[j] != MASK_EMPTY && !(hasThousands && rebuilt[j] == locale.thousands)) ? 1 : 0;
                ++j;
            }
            // Past a separator that now follows the character, and past the empty places put at the front.
            while (typed > 0 && hasThousands && j < rebuilt.size() && rebuilt[j] == locale.thousands)
                ++j;
            while (typed == 0 && j < rebuilt.size() && rebuilt[j] == MASK_EMPTY && part.fillFromRight)
                ++j;
            *caret = static_cast<int32_t>(k + j);
        }
        text.replace(k, length, rebuilt);
        return 0;
    }

    uint32_t run()
    {
        const std::vector<MaskElement>& el = part.elements;
        if (text.size() < el.size())
            text.append(el.size() - text.size(), MASK_EMPTY);
        size_t k = 0;
        // Fields, month names and numbers set next past all their places; the other elements take
        // one. The first fault ends the pass.
        while (k < el.size()) {
            const MaskElement& e = el[k];
            char& c = text[k];
            size_t next = k + 1;
            uint32_t fault = 0;
            switch (e.type) {
            case Letter:
            case Character:
                // The case is forced before the tests, so the set is searched for the forced
                // character: with >A|abc| a typed a becomes A and is answered with NotInSet.
                forceCase(e, c);
                if (c == MASK_EMPTY) {
                    complete = complete && e.optional;
                } else if (e.type == Letter && !IsLetter8(static_cast<uint8_t>(c))) {
                    fault = MaskResult::NotALetter;
                } else if (!e.allowed.empty() && e.allowed.find(c) == std::string::npos) {
                    fault = MaskResult::NotInSet;
                }
                forceCase(e, c);
                break;
            case Literal:
                // A literal place never holds anything but its literal; an empty one takes it back.
                if (c == MASK_EMPTY)
                    c = e.literal;
                if (c != e.literal)
                    fault = MaskResult::BadLiteral;
                break;
            case MonthName:
                fault = monthName(k, next);
                break;
            case Digit:
            case Sign:
            case Decimal:
            case Thousands:
                fault = numberGroup(k, next);
                break;
            default:
                fault = field(k, e.type, next);
                break;
            }
            if (fault)
                return fault;
            k = next;
        }
        // Surplus characters are refused after all elements have passed, so a fault inside the
        // mask is reported first. MaskTypeChar and MaskPaste rely on this to turn away text that
        // is too long. Surplus empty places are just cut off.
        for (size_t p = el.size(); p < text.size(); ++p)
            if (text[p] != MASK_EMPTY)
                return MaskResult::BeyondMask;
        text.resize(el.size());
        return 0;
    }
};

} // namespace

// Text and caret are written back together, and only when the whole part passes, so after a fault
// the caller still has what it passed in. complete is written in both cases. A part of free text
// is accepted unchanged and counts as complete.
uint32_t ValidateMaskText(const MaskPartDef& part, const MaskLocale& locale, std::string& text, int32_t* caret,
                          bool* complete)
{
    if (part.freeText()) {
        if (complete)
            *complete = true;
        return 0;
    }
    std::string work = text;
    int32_t movedCaret = caret ? *caret : -1;
    Walk walk{part, locale, work, caret ? &movedCaret : nullptr};
    const uint32_t fault = walk.run();
    if (complete)
        *complete = walk.complete;
    if (fault)
        return fault;
    text = work;
    if (caret)
        *caret = movedCaret;
    return 0;
}
