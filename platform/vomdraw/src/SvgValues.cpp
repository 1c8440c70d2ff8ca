/*
 * Turns attribute text into numbers, colours, points, matrices and bytes. Most readers are built
 * on TakeNumber, which consumes one number from the front of a view and enforces the coordinate
 * limit, with SkipSeparators clearing blanks and commas between numbers. The readers then demand
 * that nothing unexpected is left over. Outputs may already be partly written when a reader
 * answers false, so they count only on true.
 */
#include "SvgValues.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace svg {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// One number at the front of the text (digits, a sign, a point, an exponent); the text moves past it.
bool TakeNumber(std::string_view& text, double& value)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    // At least one digit is needed, before or after the point, so "-" and "." fail while ".5" and
    // "5." pass.
    if (digits == 0 || digits > 40)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        size_t exponentDigits = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j, ++exponentDigits;
        // The exponent is taken only with one to three digits. Otherwise the 'e' stays in the
        // text: "2em" gives 2 and leaves "em" for the caller to judge.
        if (exponentDigits > 0 && exponentDigits <= 3)
            i = j;
    }
    // strtod needs a terminated string, which a view does not promise.
    const std::string copy(text.substr(0, i));
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    // The end check refuses a number that strtod read only in part, for instance where the locale
    // uses another decimal point.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate)
        return false;
    text.remove_prefix(i);
    return true;
}

void SkipSeparators(std::string_view& text)
{
    while (!text.empty() && (IsSpace(text.front()) || text.front() == ','))
        text.remove_prefix(1);
}

void Multiply(float into[6], const double step[6])
{
    // into = step x into, with points as row vectors (x' = x m11 + y m21 + dx): the step applies first.
    const double a[6] = {into[0], into[1], into[2], into[3], into[4], into[5]};
    // Reads from the copy in a, because into is overwritten while later lines still need its old
    // values.
    into[0] = static_cast<float>(step[0] * a[0] + step[1] * a[2]);
    into[1] = static_cast<float>(step[0] * a[1] + step[1] * a[3]);
    into[2] = static_cast<float>(step[2] * a[0] + step[3] * a[2]);
    into[3] = static_cast<float>(step[2] * a[1] + step[3] * a[3]);
    into[4] = static_cast<float>(step[4] * a[0] + step[5] * a[2] + a[4]);
    into[5] = static_cast<float>(step[4] * a[1] + step[5] * a[3] + a[5]);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

bool ReadNumber(std::string_view text, double& value)
{
    text = Trim(text);
    if (!TakeNumber(text, value))
        return false;
    // The unit must follow the number directly: "12px" passes, "12 px" does not. The unit is not
    // applied here; ReadPoints does that.
    return text.empty() || text == "px" || text == "pt";
}

bool ReadPoints(std::string_view text, double& value)
{
    text = Trim(text);
    if (!ReadNumber(text, value))
        return false;
    // "16px" gives 12, while "16pt" and "16" both give 16.
    if (text.ends_with("px"))
        value *= 0.75;
    return true;
}

bool ReadCoordinate(std::string_view text, int32_t& value)
{
    double number = 0;
    if (!ReadNumber(text, number))
        return false;
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The limit in TakeNumber keeps
    // the result within 32 bits.
    value = static_cast<int32_t>(std::lround(number));
    return true;
}

bool ReadColor(std::string_view text, uint32_t& color, bool& none)
{
    text = Trim(text);
    none = false;
    struct Named {
        std::string_view name;
        uint32_t color;
    };
    // Red sits in the low byte and blue in the high one, the reverse of "#rrggbb". Names match in
    // lower case only.
    static constexpr Named kNames[] = {
        {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0x0000FF},  {"green", 0x008000},
        {"blue", 0xFF0000},  {"yellow", 0x00FFFF}, {"gray", 0x808080}, {"silver", 0xC0C0C0},
    };
    // Leaves color untouched, so the caller must look at none first.
    if (text == "none" || text == "transparent") {
        none = true;
        return true;
    }
    for (const Named& named : kNames) {
        if (text == named.name) {
            color = named.color;
            return true;
        }
    }
    // An rgb() form with three numbers has at least 10 characters, so this length test cannot
    // catch a valid one.
    if (text.size() == 7 || text.size() == 4) {
        if (text[0] != '#')
            return false;
        int rgb[3];
        const bool shortForm = text.size() == 4;
        for (int k = 0; k < 3; ++k) {
            // The short form uses each digit twice: "#F80" reads as FF, 88, 00 and gives 0x0088FF.
            const int high = HexDigit(text[shortForm ? 1 + k : 1 + 2 * k]);
            const int low = HexDigit(text[shortForm ? 1 + k : 2 + 2 * k]);
            if (high < 0 || low < 0)
                return false;
            rgb[k] = high * 16 + low;
        }
        color = static_cast<uint32_t>(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
        return true;
    }
    if (!text.starts_with("rgb(") || !text.ends_with(")"))
        return false;
    // Drops the four characters of "rgb(" and the closing bracket, hence size minus 5.
    std::string_view inner = text.substr(4, text.size() - 5);
    uint32_t parts[3];
    for (int k = 0; k < 3; ++k) {
        SkipSeparators(inner);
        double part = 0;
        if (!TakeNumber(inner, part) || part < 0 || part > 255)
            return false;
        // Fractions are cut, not rounded: 127.9 gives 127. A percent sign is not a separator, so
        // "50%" fails at the next step.
        parts[k] = static_cast<uint32_t>(part);
    }
    SkipSeparators(inner);
    if (!inner.empty())
        return false;
    color = parts[0] | (parts[1] << 8) | (parts[2] << 16);
    return true;
}

bool ReadPointList(std::string_view text, std::vector<SurfacePoint>& points, size_t maxPoints)
{
    points.clear();
    for (;;) {
        SkipSeparators(text);
        if (text.empty())
            return !points.empty();
        if (points.size() >= maxPoints)
            return false;
        double x = 0;
        double y = 0;
        if (!TakeNumber(text, x))
            return false;
        SkipSeparators(text);
        // An x without a y fails here, so "1,2 3" is refused as a whole. "0,0 10.5,20" gives (0,0)
        // and (11,20).
        if (!TakeNumber(text, y))
            return false;
        points.push_back({static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))});
    }
}

bool ReadTransform(std::string_view text, float values[6])
{
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        values[i] = identity[i];
    // Counts the steps so that an empty list fails and a list of more than 16 is refused.
    int steps = 0;
    for (;;) {
        SkipSeparators(text);
        if (text.empty())
            return steps > 0;
        if (++steps > 16)
            return false;
        const size_t open = text.find('(');
        const size_t close = text.find(')');
        // The closing bracket must come after the opening one, or the length of inner would wrap.
        if (open == std::string_view::npos || close == std::string_view::npos || close < open)
            return false;
        const std::string_view name = Trim(text.substr(0, open));
        std::string_view inner = text.substr(open + 1, close - open - 1);
        text.remove_prefix(close + 1);
        double args[6];
        int count = 0;
        for (;;) {
            SkipSeparators(inner);
            if (inner.empty())
                break;
            // The count test comes first, so a seventh argument is refused before args is indexed
            // past its end.
            if (count == 6 || !TakeNumber(inner, args[count]))
                return false;
            ++count;
        }
        double step[6] = {1, 0, 0, 1, 0, 0};
        if (name == "matrix" && count == 6) {
            for (int i = 0; i < 6; ++i)
                step[i] = args[i];
        } else if (name == "translate" && (count == 1 || count == 2)) {
            step[4] = args[0];
            // A missing second argument means no vertical shift here, but for scale it repeats the
            // first.
            step[5] = count == 2 ? args[1] : 0;
        } else if (name == "scale" && (count == 1 || count == 2)) {
            step[0] = args[0];
            step[3] = count == 2 ? args[1] : args[0];
        } else if (name == "rotate" && count == 1) {
            // The angle is given in degrees. rotate(90) sends the point (1,0) to (0,1). The form
            // with a centre, which has three arguments, is refused.
            const double angle = args[0] * kPi / 180;
            step[0] = std::cos(angle);
            step[1] = std::sin(angle);
            step[2] = -std::sin(angle);
            step[3] = std::cos(angle);
        } else {
            return false;
        }
        // A later step applies first, as SVG composes its list.
        float composed[6] = {values[0], values[1], values[2], values[3], values[4], values[5]};
        // "translate(10) scale(2)" scales first and shifts afterwards, so x = 3 becomes 16.
        Multiply(composed, step);
        for (int i = 0; i < 6; ++i) {
            // Each composed value is checked before it is stored, since steps that are small on
            // their own can multiply past the limit.
            if (!std::isfinite(composed[i]) || std::fabs(composed[i]) > kMaxCoordinate)
                return false;
            values[i] = composed[i];
        }
    }
}

bool ReadDataAddress(std::string_view text, std::vector<uint8_t>& bytes, size_t maxBytes)
{
    bytes.clear();
    text = Trim(text);
    if (!text.starts_with("data:"))
        return false;
    const size_t comma = text.find(',');
    // The media type in front of ";base64" is not examined.
    if (comma == std::string_view::npos || !text.substr(0, comma).ends_with(";base64"))
        return false;
    const std::string_view data = text.substr(comma + 1);
    // Refuses clearly oversized data before decoding it. The extra 3 allows for padding: with
    // maxBytes 10, 16 characters give 12 and pass, 20 give 15 and fail. The exact limit is tested
    // at the end.
    if (data.size() / 4 * 3 > maxBytes + 3)
        return false;
    uint32_t buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (char c : data) {
        if (IsSpace(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int digit = Base64Digit(c);
        // A digit after the first '=' is refused, as padding may stand only at the end.
        if (digit < 0 || padding > 0)
            return false;
        buffer = (buffer << 6) | static_cast<uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Takes the upper 8 of the waiting bits; the cast drops older ones still in buffer.
            // For "TW", 19 and 22 make 1238, and shifting by 4 gives 77, with 4 bits left waiting.
            bytes.push_back(static_cast<uint8_t>(buffer >> bits));
        }
    }
    // Missing padding is accepted and bits left over are dropped, but more than two '=' or an
    // empty result fails.
    return padding <= 2 && !bytes.empty() && bytes.size() <= maxBytes;
}

} // namespace svg

