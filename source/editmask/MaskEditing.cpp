// The user's edits of one part: literal positions never move, numbers and fields close up within their
// run, and every result goes through the part's check before it is taken.
#include "editmask/MaskEditing.h"

namespace {

using namespace MaskElementType;

bool isLiteral(const MaskPartDef& part, int32_t p)
{
    return p >= 0 && p < static_cast<int32_t>(part.elements.size()) && part.elements[static_cast<size_t>(p)].type == Literal;
}

bool isNumber(const MaskPartDef& part, int32_t p)
{
    return p >= 0 && p < static_cast<int32_t>(part.elements.size()) &&
           IsNumberElement(part.elements[static_cast<size_t>(p)].type);
}

bool isInput(const MaskPartDef& part, int32_t p)
{
    return p >= 0 && p < static_cast<int32_t>(part.elements.size()) &&
           IsInputElement(part.elements[static_cast<size_t>(p)].type);
}

bool isEmpty(const std::string& text, int32_t p)
{
    // A position outside the text does not count as empty, so a walk over empty places stops at
    // the end of the text.
    return p >= 0 && p < static_cast<int32_t>(text.size()) && text[static_cast<size_t>(p)] == MASK_EMPTY;
}

// The kind of a position for its run: the number types are one kind, each literal a run of its own.
int kindOf(const MaskPartDef& part, size_t p)
{
    const uint8_t type = part.elements[p].type;
    return IsNumberElement(type) ? Digit : type;
}

// The run [first, last) that holds position p.
void runAround(const MaskPartDef& part, int32_t p, int32_t& first, int32_t& last)
{
    const auto n = static_cast<int32_t>(part.elements.size());
    if (p < 0 || p >= n) {
        first = last = p;
        return;
    }
    first = last = p;
    if (part.elements[static_cast<size_t>(p)].type == Literal) {
        last = p + 1;
        return;
    }
    // Both walks start from p itself and stop at a literal or another kind. In 99x99, with x a
    // literal, position 1 gives the run [0, 2) and position 3 gives [3, 5).
    const int kind = kindOf(part, static_cast<size_t>(p));
    while (first > 0 && part.elements[static_cast<size_t>(first - 1)].type != Literal &&
           kindOf(part, static_cast<size_t>(first - 1)) == kind)
        --first;
    while (last < n && part.elements[static_cast<size_t>(last)].type != Literal &&
           kindOf(part, static_cast<size_t>(last)) == kind)
        ++last;
}

// The text with the range's input positions emptied and its run closed up over them.
std::string closedUp(const MaskPartDef& part, const std::string& text, int32_t start, int32_t end)
{
    std::string t = text;
    const auto n = static_cast<int32_t>(part.elements.size());
    if (static_cast<int32_t>(t.size()) < n)
        t.append(static_cast<size_t>(n - static_cast<int32_t>(t.size())), MASK_EMPTY);
    end = end > n ? n : end;
    if (start >= end)
        return t;
    for (int32_t p = start; p < end; ++p)
        if (isInput(part, p))
            t[static_cast<size_t>(p)] = MASK_EMPTY;
    // Just the run that holds the last position of the range closes up; other runs the range
    // touches are emptied in place. If that last position is a literal, nothing closes up at all.
    int32_t first = 0, last = 0;
    runAround(part, end - 1, first, last);
    if (isLiteral(part, end - 1))
        return t;
    // Deleting [1, 2) from 1234 gives before 1, after 34 and one freed place. The run becomes 134_
    // when filled from the left and _134 when filled from the right, with _ for an empty place.
    const int32_t from = start > first ? start : first;
    const std::string before = t.substr(static_cast<size_t>(first), static_cast<size_t>(from - first));
    const std::string after = t.substr(static_cast<size_t>(end), static_cast<size_t>(last - end));
    const std::string freed(static_cast<size_t>(end - from), MASK_EMPTY);
    const std::string run = part.fillFromRight ? freed + before + after : before + after + freed;
    t.replace(static_cast<size_t>(first), static_cast<size_t>(last - first), run);
    return t;
}

bool hasThousandsPlace(const MaskPartDef& part)
{
    for (const MaskElement& e : part.elements)
        if (e.type == Thousands)
            return true;
    return false;
}

} // namespace

// A position below 0 counts as the start, and one at or past the end answers true because no
// element is left there.
bool OnlyLiteralsFrom(const MaskPartDef& part, int32_t p)
{
    for (auto k = static_cast<size_t>(p < 0 ? 0 : p); k < part.elements.size(); ++k)
        if (part.elements[k].type != Literal)
            return false;
    return true;
}

// Moves a wished caret position to one where typing can go on. Filled from the right, the caret
// stands behind the place it types into, so the search runs back; filled from the left it stands
// before that place, so the search runs forward. Without elements, a position outside the text
// goes to 0 and not to the nearest end.
int32_t PlaceMaskCaret(const MaskPartDef& part, const std::string& text, int32_t p)
{
    const auto length = static_cast<int32_t>(text.size());
    if (part.elements.empty())
        return p > length || p < 0 ? 0 : p;
    const auto n = static_cast<int32_t>(part.elements.size());
    if (p < 0)
        p = 0;
    if (part.fillFromRight) {
        if (p > n)
            p = n;
        for (int32_t k = p < 1 ? 1 : p; k >= 1; --k) {
            // From an empty number place the caret goes right to the first filled one: for __12
            // and p 0 the search starts at k 1 and answers 2, just before the 1.
            if (isNumber(part, k - 1) && isEmpty(text, k - 1)) {
                while (k < n && isEmpty(text, k))
                    ++k;
                return k;
            }
            if (isInput(part, k - 1))
                return k;
        }
        return p;
    }
    for (int32_t k = p; k < n; ++k) {
        if (!isInput(part, k))
            continue;
        // A caret past the last character of a number comes back to it, so that typing leaves no
        // gap: 12__ with p 3 answers 2.
        if (isNumber(part, k))
            while (k > 0 && isEmpty(text, k - 1))
                --k;
        return k;
    }
    if (p > n)
        p = n;
    if (isNumber(part, n - 1))
        while (p > 0 && isEmpty(text, p - 1))
            --p;
    return p;
}

// Gives the caret for a part when no position is wished: behind the last input place if filled
// from the right, else at the first one as PlaceMaskCaret settles it. A part without input places
// answers 0.
int32_t FocusMaskCaret(const MaskPartDef& part, const std::string& text)
{
    if (part.fillFromRight) {
        for (auto k = static_cast<int32_t>(part.elements.size()); k > 0; --k)
            if (isInput(part, k - 1))
                return k;
        return 0;
    }
    for (int32_t k = 0; k < static_cast<int32_t>(part.elements.size()); ++k)
        if (isInput(part, k))
            return PlaceMaskCaret(part, text, k);
    return 0;
}

// Writes edit after ValidateMaskText has accepted the shortened text, so a refused deletion leaves
// it as it was. Callers pass 0 <= start <= end within the text, because the branch for parts
// without elements hands both to erase as they are.
uint32_t MaskDeleteRange(const MaskPartDef& part, const MaskLocale& locale, const std::string& text, int32_t start,
                         int32_t end, bool backspace, MaskEdit& edit)
{
    std::string t;
    if (part.elements.empty()) {
        t = text;
        t.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    } else {
        t = closedUp(part, text, start, end);
    }
    // Filled from the left, the text behind the range moves up to start, so the caret stays there.
    // Filled from the right, the text before the range moves to end, so the caret goes to end, and
    // a backspace then steps over empty places lying there.
    int32_t caret = start;
    if (part.fillFromRight && !part.elements.empty()) {
        caret = end;
        if (backspace)
            while (isEmpty(t, caret))
                ++caret;
    }
    if (const uint32_t fault = ValidateMaskText(part, locale, t, &caret, nullptr))
        return fault;
    edit.text = t;
    edit.caret = PlaceMaskCaret(part, t, caret);
    edit.changed = true;
    return 0;
}

// Answers Moved when the key just moves the caret, a fault when a deletion is refused, and 0
// otherwise. edit.changed is cleared first and becomes true when a deletion is taken. The bounds
// may come in either order; they are sorted and clamped here, which MaskDeleteRange relies on.
uint32_t MaskEditKey(const MaskPartDef& part, const MaskLocale& locale, const std::string& text, int32_t start,
                     int32_t end, uint32_t key, MaskEdit& edit)
{
    const auto length = static_cast<int32_t>(text.size());
    if (start > end) {
        const int32_t swap = start;
        start = end;
        end = swap;
    }
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < 0 ? 0 : (end > length ? length : end);
    edit.changed = false;
    const bool elements = !part.elements.empty();
    switch (key) {
    case MaskKey::End:
        edit.caret = PlaceMaskCaret(part, text, length);
        return MaskResult::Moved;
    case MaskKey::Home:
        edit.caret = PlaceMaskCaret(part, text, 0);
        return MaskResult::Moved;
    case MaskKey::Left: {
        int32_t p = end > start ? end : start;
        if (!elements || p == 0)
            return 0;
        // After the step the caret must not rest on a literal: in 12x34 from 3, p becomes 2, which
        // is the literal, and then 1.
        --p;
        if (part.fillFromRight)
            while (p > 0 && isEmpty(text, p - 1))
                --p;
        while (p > 0 && isLiteral(part, p))
            --p;
        edit.caret = p;
        return MaskResult::Moved;
    }
    case MaskKey::Right: {
        if (!elements)
            return 0;
        if (start != end) {
            edit.caret = end;
            return MaskResult::Moved;
        }
        if (end >= length)
            return 0;
        // From an empty number place one press leaves the number when it fills from the left: in
        // 1__x__ from 1, p runs over the empty places to 3 and over the literal to 4.
        const bool onEmpty = isEmpty(text, end);
        int32_t p = end + 1;
        if (!part.fillFromRight && onEmpty)
            while (p < length && isNumber(part, p) && isEmpty(text, p))
                ++p;
        while (p < length && isLiteral(part, p))
            ++p;
        edit.caret = p;
        return MaskResult::Moved;
    }
    case MaskKey::Backspace: {
        if (start != end)
            return MaskDeleteRange(part, locale, text, start, end, true, edit);
        const int32_t c = start;
        if (c == 0)
            return 0;
        // Validation would put a deleted separator back, so the digit before it goes instead. In
        // 1,234 with the caret at 2 the range [0, 1) is deleted and 234 is left.
        if (elements && c > 1 && hasThousandsPlace(part) && text[static_cast<size_t>(c - 1)] == locale.thousands)
            return MaskDeleteRange(part, locale, text, c - 2, c - 1, true, edit);
        // A literal cannot be deleted, so the caret just steps back over it. Filled from the left,
        // it also passes the empty number places before it: 12__x from 5 goes to 2. The answer is
        // 0 with changed still false.
        if (elements && isLiteral(part, c - 1)) {
            int32_t p = c - 1;
            while (p > 0 && (isLiteral(part, p - 1) || (!part.fillFromRight && isNumber(part, p - 1) && isEmpty(text, p - 1))))
                --p;
            edit.caret = p;
            return 0;
        }
        return MaskDeleteRange(part, locale, text, c - 1, c, true, edit);
    }
    case MaskKey::Delete: {
        if (start != end)
            return MaskDeleteRange(part, locale, text, start, end, false, edit);
        const int32_t c = start;
        edit.caret = c;
        if (c >= length)
            return 0;
        // Here the digit behind the separator goes: 1,234 with the caret at 1 loses the 2 and
        // becomes 134. The length test keeps c + 2 inside the text.
        if (elements && hasThousandsPlace(part) && text[static_cast<size_t>(c)] == locale.thousands && length - c >= 3)
            return MaskDeleteRange(part, locale, text, c + 1, c + 2, false, edit);
        return MaskDeleteRange(part, locale, text, c, c + 1, false, edit);
    }
    default:
        return 0;
    }
}

// Clears the selection, places c and lets ValidateMaskText judge the whole text, so whether c
// suits its place is not decided here. Reversed bounds are not swapped as in MaskEditKey: an end
// before start becomes start.
uint32_t MaskTypeChar(const MaskPartDef& part, const MaskLocale& locale, const std::string& text, int32_t start,
                      int32_t end, char c, bool insertMode, MaskEdit& edit)
{
    edit.changed = false;
    const auto length = static_cast<int32_t>(text.size());
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < start ? start : (end > length ? length : end);
    if (part.elements.empty()) {
        std::string t = text;
        t.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), 1, c);
        edit.text = t;
        edit.caret = start + 1;
        edit.changed = true;
        return 0;
    }
    const auto n = static_cast<int32_t>(part.elements.size());
    const std::string cleared = closedUp(part, text, start, end);
    std::string t = cleared;
    int32_t caret = 0;
    if (!part.fillFromRight) {
        const int32_t s = start;
        if (s >= n) {
            // Behind the last element c becomes surplus text, which validation answers with
            // BeyondMask.
            t += c;
        } else {
            int32_t first = 0, last = 0;
            runAround(part, s, first, last);
            const int32_t r = last - 1;
            if (isLiteral(part, s) || isEmpty(t, s) || !insertMode) {
                t[static_cast<size_t>(s)] = c;
            } else {
                // An insertion uses up the last place of the run, which must therefore be empty:
                // 12__ with 5 typed at 1 becomes 152_. The text keeps its length, so later runs do
                // not shift.
                if (!isEmpty(t, r))
                    return MaskResult::BeyondMask;
                t.erase(static_cast<size_t>(r), 1);
                t.insert(static_cast<size_t>(s), 1, c);
            }
        }
        caret = s + 1;
    } else {
        // Filled from the right, c belongs in the place before the caret and the run gives up its
        // first place: _12 with 3 typed at 3 becomes 123. At end 0 there is no place before the
        // caret, so the first one is used.
        const int32_t target = end == 0 ? 0 : (end > n ? n : end) - 1;
        caret = end == 0 ? 1 : end;
        if (isLiteral(part, target) || isEmpty(t, target) || !insertMode) {
            t[static_cast<size_t>(target)] = c;
        } else {
            int32_t first = 0, last = 0;
            runAround(part, target, first, last);
            if (!isEmpty(t, first))
                return MaskResult::BeyondMask;
            t.erase(static_cast<size_t>(first), 1);
            t.insert(static_cast<size_t>(target), 1, c);
        }
    }
    const uint32_t fault = ValidateMaskText(part, locale, t, &caret, nullptr);
    if (fault) {
        if (part.fillFromRight || !isEmpty(cleared, start))
            return fault;
        // Typing a literal's character over empty places skips to the field after it.
        int32_t p = start;
        while (p < n && isEmpty(cleared, p))
            ++p;
        if (!isLiteral(part, p) || part.elements[static_cast<size_t>(p)].literal != c)
            return fault;
        // The cleared text is validated again because removing a selection can leave a number to
        // be laid out anew. Typing x at 1 in 1_x__ just moves the caret to 3, with changed false.
        std::string kept = cleared;
        int32_t jumped = p + 1;
        if (ValidateMaskText(part, locale, kept, &jumped, nullptr) != 0)
            return fault;
        edit.text = kept;
        edit.caret = PlaceMaskCaret(part, kept, jumped);
        edit.changed = kept != text;
        return 0;
    }
    edit.text = t;
    edit.caret = PlaceMaskCaret(part, t, caret);
    edit.changed = true;
    return 0;
}

// Builds the complete text the paste would give, then takes or refuses it as a whole. The caret is
// wished at start, not behind the pasted characters.
uint32_t MaskPaste(const MaskPartDef& part, const MaskLocale& locale, const std::string& text, int32_t start,
                   int32_t end, const std::string& pasted, MaskEdit& edit)
{
    edit.changed = false;
    const auto length = static_cast<int32_t>(text.size());
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < start ? start : (end > length ? length : end);
    std::string t = text.substr(0, static_cast<size_t>(start));
    const auto n = static_cast<int32_t>(part.elements.size());
    if (part.elements.empty()) {
        t += pasted + text.substr(static_cast<size_t>(end));
    } else if (start == end) {
        int32_t p = start;
        size_t used = 0;
        // Characters go one for one over empty places and standing literals, so the pasted text
        // must bring the literals itself: 12x34 fits an empty 99x99, while 1234 puts the 3 on the
        // literal and gets BadLiteral. At the first filled place the rest is inserted before the
        // remaining text.
        while (used < pasted.size() && p < n &&
               (isEmpty(text, p) || (isLiteral(part, p) && text[static_cast<size_t>(p)] == part.elements[static_cast<size_t>(p)].literal))) {
            t += pasted[used++];
            ++p;
        }
        t += pasted.substr(used) + text.substr(static_cast<size_t>(p < length ? p : length));
    } else {
        t += pasted;
        // When the paste is shorter than the selection, the places left over are emptied and their
        // literals put back, so the text behind the selection stays in position.
        for (int32_t p = start + static_cast<int32_t>(pasted.size()); p < end; ++p)
            t += isLiteral(part, p) ? part.elements[static_cast<size_t>(p)].literal : MASK_EMPTY;
        t += text.substr(static_cast<size_t>(end));
    }
    int32_t caret = start;
    if (const uint32_t fault = ValidateMaskText(part, locale, t, &caret, nullptr))
        return fault;
    edit.text = t;
    edit.caret = PlaceMaskCaret(part, t, caret);
    edit.changed = true;
    return 0;
}
