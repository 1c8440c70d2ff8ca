// The mask read left to right into parts and their elements. Reading stops at the first fault.
#include "editmask/MaskElements.h"

#include <climits>
#include <cstring>

#include "vomos/VomLog.h"

namespace {

using namespace MaskElementType;

bool isDateLetter(char c)
{
    // strchr also finds the null that ends its string, so a null character in the mask has to be
    // ruled out separately.
    return std::strchr("dMyhms", c) != nullptr && c != 0;
}

size_t runOf(const std::string& m, size_t at, char c)
{
    size_t n = 0;
    while (at + n < m.size() && m[at + n] == c)
        ++n;
    return n;
}

// Where the mask reads day, separator, month, separator, year at "at": the date rewritten into the
// locale's order; answers the length of the stretch whose single characters stay literals, or 0.
size_t reorderDate(std::string& m, size_t at, char order)
{
    if (runOf(m, at, 'd') < 2)
        return 0;
    size_t i = at + 2;
    std::string separator;
    if (i < m.size() && m[i] != 'M') {
        if (m[i] == '@' || m[i] == '&')
            return 0;
        separator = m.substr(i, 1);
        ++i;
    }
    const size_t monthRun = runOf(m, i, 'M');
    if (monthRun < 2)
        return 0;
    const size_t monthWidth = monthRun >= 3 ? 3 : 2;
    i += monthWidth;
    if (!separator.empty()) {
        if (i >= m.size() || m[i] != separator[0])
            return 0;
        ++i;
    }
    const size_t yearRun = runOf(m, i, 'y');
    if (yearRun < 2)
        return 0;
    const size_t yearWidth = yearRun >= 4 ? 4 : 2;
    // For dd/MM/yyyy at 0, i is now 6, so the span is 8 and end is 10. Order 2 gives yyyy/MM/dd
    // and order 0 gives MM/dd/yyyy. The pieces are just moved, so the mask keeps its length and
    // what follows keeps its position.
    const size_t literalSpan = i + 2 - at;
    const size_t end = i + yearWidth;
    const std::string day = "dd";
    const std::string month(monthWidth, 'M');
    const std::string year(yearWidth, 'y');
    std::string rewritten;
    if (order == '0')
        rewritten = month + separator + day + separator + year;
    else if (order == '2')
        rewritten = year + separator + month + separator + day;
    else
        return literalSpan;
    m.replace(at, end - at, rewritten);
    return literalSpan;
}

// A number base 10 with optional blanks around it and an optional sign, held to 32 bits.
bool readBound(const std::string& m, size_t& i, int32_t& value)
{
    while (i < m.size() && m[i] == ' ')
        ++i;
    bool negative = false;
    if (i < m.size() && (m[i] == '-' || m[i] == '+')) {
        negative = m[i] == '-';
        ++i;
    }
    if (i >= m.size() || m[i] < '0' || m[i] > '9')
        return false;
    int64_t v = 0;
    while (i < m.size() && m[i] >= '0' && m[i] <= '9') {
        v = v * 10 + (m[i] - '0');
        // Held at one above INT32_MAX after each digit, so v cannot overflow however long the
        // number is, and -2147483648 can still be reached exactly. A positive value at this cap
        // comes down to INT32_MAX below.
        if (v > static_cast<int64_t>(INT32_MAX) + 1)
            v = static_cast<int64_t>(INT32_MAX) + 1;
        ++i;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        v = INT32_MAX;
    if (v < INT32_MIN)
        v = INT32_MIN;
    value = static_cast<int32_t>(v);
    while (i < m.size() && m[i] == ' ')
        ++i;
    return true;
}

// Gathers elements in part, one token of the mask per step, until endPart moves the part into
// reading. The mask is held as a copy because reorderDate rewrites it. ReadMask sets the first
// four members by position, so their order matters.
struct Reader {
    std::string m;
    const MaskLocale& locale;
    MaskReading& reading;
    MaskPartDef part;
    size_t i = 0;
    size_t literalUntil = 0;   // single characters before it are literals (a reordered date)
    // The Once flags hold for one element. The All flags hold until the next case mark, even into
    // the following parts, since endPart starts a new part without touching them.
    bool lowerOnce = false, upperOnce = false, lowerAll = false, upperAll = false;
    bool rangeSeen = false;

    void addLiteral(char c)
    {
        MaskElement e;
        e.type = Literal;
        e.literal = c;
        e.sample = c;
        add(e);
    }
    void add(MaskElement e)
    {
        if (e.type == Letter || e.type == Character) {
            e.lower = lowerOnce || lowerAll;
            e.upper = upperOnce || upperAll;
            if (e.sample == 'W' && e.lower)
                e.sample = 'w';
        }
        part.elements.push_back(e);
    }
    // A single case mark lapses after the element it applies to, of whatever type.
    void lapseCase()
    {
        lowerOnce = upperOnce = false;
    }
    void addField(uint8_t type, const char* sample)
    {
        // Each sample character makes one element, so the length of the sample is the width of the
        // field. The validation counts on two places for each time, day, number month and Year2
        // field and on four for Year4.
        for (const char* s = sample; *s; ++s) {
            MaskElement e;
            e.type = type;
            e.sample = *s;
            add(e);
        }
        lapseCase();
    }
    void addInserted(const std::string& text)
    {
        for (char c : text)
            addLiteral(c);
        lapseCase();
    }

    // Closes the part being read and starts a fresh one. An empty part is accepted only at the end
    // of the mask and only while no earlier part takes input: an empty mask, or a quoted label
    // followed by @, ends in a part without elements, while 99@ is answered with EmptyPart.
    uint32_t endPart(bool atEnd)
    {
        bool allLiteral = !part.elements.empty();
        for (const MaskElement& e : part.elements)
            allLiteral = allLiteral && e.type == Literal;
        part.label = allLiteral;
        if (part.elements.empty()) {
            bool inputExists = false;
            for (const MaskPartDef& p : reading.parts)
                inputExists = inputExists || !p.label;
            if (!atEnd || inputExists)
                return MaskResult::EmptyPart;
        }
        if (reading.parts.size() >= kMaxMaskParts) {
            vomLog("Edit mask: a mask of more than %u parts is refused", static_cast<unsigned>(kMaxMaskParts));
            return MaskResult::TooManyParts;
        }
        reading.parts.push_back(part);
        part = MaskPartDef();
        return 0;
    }

    uint32_t readNumberAfter(char letter)
    {
        size_t j = i + 1;
        if (j >= m.size() || m[j] < '0' || m[j] > '9')
            return MaskResult::NumberMissing;
        // Digits beyond the 32-bit limit are still consumed but no longer added, and the value is
        // held to INT32_MAX. W120 sets the width to 120. On a fault i stays on the letter.
        int64_t v = 0;
        while (j < m.size() && m[j] >= '0' && m[j] <= '9') {
            if (v < INT32_MAX)
                v = v * 10 + (m[j] - '0');
            ++j;
        }
        const auto value = static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v);
        switch (letter) {
        case 'H':
            part.height = value;
            reading.heightOrTopGiven = true;
            break;
        case 'T':
            part.top = value;
            reading.heightOrTopGiven = true;
            break;
        case 'L':
            part.left = value;
            break;
        default:
            part.width = value;
            break;
        }
        i = j;
        return 0;
    }

    // The set runs from behind the first bar to the next one: A|xyz| allows x, y and z. A bar can
    // therefore not be a member, and an unclosed or empty set is refused.
    uint32_t readSet(MaskElement& e)
    {
        const size_t close = m.find('|', i + 2);
        if (close == std::string::npos || close == i + 2)
            return MaskResult::BadSet;
        e.allowed = m.substr(i + 2, close - i - 2);
        i = close + 1;
        return 0;
    }

    // Reads low and high through j, so i stays put on a fault. 9[1-12] gives 1 and 12, and
    // 9[-5--1] gives -5 and -1. Ranges and decimal places exclude each other: the elements already
    // in the part are checked first, then the whole rest of the mask.
    uint32_t readRange(MaskElement& e)
    {
        for (const MaskElement& before : part.elements)
            if (before.type == Decimal)
                return MaskResult::RangeWithDecimal;
        size_t j = i + 2;
        int32_t low = 0, high = 0;
        if (!readBound(m, j, low) || j >= m.size() || m[j] != '-')
            return MaskResult::BadRange;
        ++j;
        if (!readBound(m, j, high) || j >= m.size() || m[j] != ']' || low > high)
            return MaskResult::BadRange;
        if (m.find('.', j + 1) != std::string::npos)
            return MaskResult::RangeWithDecimal;
        e.hasRange = true;
        e.low = low;
        e.high = high;
        i = j + 1;
        rangeSeen = true;
        return 0;
    }

    // Reads one token at i, which must lie inside the mask. Each successful path moves i forward,
    // and the loop in ReadMask depends on that to end. Date letters are tried first, then forced
    // literals, then the other marks.
    uint32_t step()
    {
        const char c = m[i];
        if (c == 'd') {
            const size_t span = reorderDate(m, i, locale.dateOrder);
            if (span)
                literalUntil = i + span;
        }
        // Read again because reorderDate may have put an M or a y where the d was.
        const char now = m[i];
        // Without this, a - or . between date fields would become a sign or a decimal place. In
        // dd-MM-yyyy the span is 8, so the characters at 2 and 5 are literals. A / is left out
        // because it still turns into the locale's date separator.
        const bool forcedLiteral = i < literalUntil && now != '/' && !(i + 1 < m.size() && m[i + 1] == now) &&
                                   !(i > 0 && m[i - 1] == now && isDateLetter(now));
        if (isDateLetter(now)) {
            const size_t run = runOf(m, i, now);
            // A lone date letter is plain text. What is left of a run behind its field is looked
            // at afresh, so ddd gives a day field and then the literal d.
            if (run < 2) {
                addLiteral(now);
                lapseCase();
                ++i;
                return 0;
            }
            switch (now) {
            case 'h': addField(Hour, "99"); i += 2; return 0;
            case 'm': addField(Minute, "99"); i += 2; return 0;
            case 's': addField(Second, "99"); i += 2; return 0;
            case 'd': addField(Day, "29"); i += 2; return 0;
            case 'M':
                if (run >= 3) {
                    // The field is as wide as the longest month name of the locale, so that any of
                    // the names fits.
                    std::string sample(locale.MonthNameLength(), 'm');
                    if (!sample.empty())
                        sample[0] = 'M';
                    addField(MonthName, sample.c_str());
                    i += 3;
                } else {
                    addField(Month, "09");
                    i += 2;
                }
                return 0;
            default:
                if (run >= 4) {
                    addField(Year4, "2999");
                    i += 4;
                } else {
                    addField(Year2, "99");
                    i += 2;
                }
                return 0;
            }
        }
        if (forcedLiteral || static_cast<unsigned char>(now) < 34 || static_cast<unsigned char>(now) > 121) {
            addLiteral(now);
            lapseCase();
            ++i;
            return 0;
        }
        switch (now) {
        case '"': {
            const size_t close = m.find('"', i + 1);
            if (close == std::string::npos)
                return MaskResult::BadLiteral;
            for (size_t k = i + 1; k < close; ++k)
                addLiteral(m[k]);
            // An empty pair of quotes is accepted if the part already has elements, and refused at
            // its start.
            if (part.elements.empty())
                return MaskResult::BadLiteral;
            lapseCase();
            i = close + 1;
            return 0;
        }
        case '\\':
            // A backslash that ends the mask has nothing to quote and stands for itself.
            addLiteral(i + 1 < m.size() ? m[i + 1] : '\\');
            lapseCase();
            i += i + 1 < m.size() ? 2 : 1;
            return 0;
        case '$': addInserted(locale.currency); ++i; return 0;
        case '/': addInserted(locale.dateSeparator); ++i; return 0;
        case ':': addInserted(locale.timeSeparator); ++i; return 0;
        case '<':
        case '>': {
            // Each mark sets all four flags, so a new one replaces the old: after >> a single <
            // lowers one element, and then no case is forced any more.
            const bool twice = i + 1 < m.size() && m[i + 1] == now;
            if (now == '<') {
                lowerAll = twice;
                upperAll = false;
                lowerOnce = !twice;
                upperOnce = false;
            } else {
                upperAll = twice;
                lowerAll = false;
                upperOnce = !twice;
                lowerOnce = false;
            }
            i += twice ? 2 : 1;
            return 0;
        }
        case 'A': case 'a': case 'C': case 'c': {
            MaskElement e;
            e.type = (now == 'A' || now == 'a') ? Letter : Character;
            e.optional = now == 'a' || now == 'c';
            e.sample = 'W';
            if (i + 1 < m.size() && m[i + 1] == '|') {
                if (const uint32_t fault = readSet(e))
                    return fault;
            } else {
                ++i;
            }
            add(e);
            lapseCase();
            return 0;
        }
        case '9': case '#': {
            MaskElement e;
            e.type = Digit;
            e.optional = now == '#';
            e.sample = '9';
            if (i + 1 < m.size() && m[i + 1] == '[') {
                if (const uint32_t fault = readRange(e))
                    return fault;
            } else {
                ++i;
            }
            add(e);
            lapseCase();
            return 0;
        }
        case '-': case '.': case ',': {
            if (now == '.' && rangeSeen)
                return MaskResult::RangeWithDecimal;
            MaskElement e;
            e.type = now == '-' ? Sign : (now == '.' ? Decimal : Thousands);
            add(e);
            lapseCase();
            ++i;
            return 0;
        }
        case 'H': case 'L': case 'T': case 'W':
            return readNumberAfter(now);
        case 'R':
            // Holds for the whole part, wherever in it the R stands.
            part.fillFromRight = true;
            ++i;
            return 0;
        case '@':
            ++i;
            return endPart(false);
        default:
            addLiteral(now);
            lapseCase();
            ++i;
            return 0;
        }
    }
};

} // namespace

std::string MaskPartDef::LabelText() const
{
    std::string text;
    for (const MaskElement& e : elements)
        text += e.literal;
    return text;
}

size_t MaskLocale::MonthNameLength() const
{
    size_t longest = 0;
    for (const std::string& name : monthNames)
        longest = name.size() > longest ? name.size() : longest;
    // Without any month names a name field still gets three places.
    return longest ? longest : 3;
}

bool IsInputElement(uint8_t type)
{
    // This test and IsNumberElement rest on the order of the type values, so the place of a new
    // type among them decides what it counts as.
    return type >= Letter && type <= Year4;
}

bool IsNumberElement(uint8_t type)
{
    return type >= Digit && type <= Thousands;
}

uint32_t ReadMask(const std::string& mask, const MaskLocale& locale, MaskReading& reading)
{
    // On a fault the result keeps the parts finished before it, so callers have to go by the
    // answer. An empty mask skips the loop and gives one part without elements.
    reading = MaskReading();
    Reader r{mask, locale, reading, MaskPartDef()};
    while (r.i < r.m.size()) {
        const bool endsPart = r.m[r.i] == '@';
        if (const uint32_t fault = r.step())
            return fault;
        // An empty part at the end is free text, and the mask ends there.
        if (endsPart && r.i >= r.m.size())
            return r.endPart(true);
    }
    return r.endPart(true);
}
