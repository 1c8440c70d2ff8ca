#pragma once
// Regular expressions for the search, matched line by line without backtracking: the pattern becomes a
// small program whose threads all advance together over the text, so the work grows with the pattern's
// size times the text's length and never more. A step budget bounds it further, so that a pattern from
// the server cannot hold the client.
//
// Syntax: literal characters, ".", "[...]" with ranges and a leading "^", the escapes \d \w \s (and their
// capitals for the complement), \t, \n and an escaped punctuation character, "*", "+", "?", "|", "( )",
// "^" at the line's start and "$" at its end. The leftmost match wins, the longest of those starting
// there; an empty match never counts.
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

class CEditRegex {
public:
    static constexpr size_t MAX_PATTERN = 512;
    // The parsed pattern (its tree), before it becomes the program.
    struct SNode;

    // False for a pattern that is empty, too long or malformed.
    bool Compile(const std::string& pattern, bool matchCase);

    enum EResult { FOUND, NOT_FOUND, BUDGET_SPENT };
    // The first match in line at or after from; budget is the thread steps still allowed, decreased.
    EResult Find(const std::string& line, size_t from, size_t& start, size_t& length, uint64_t& budget) const;

private:
    enum EOp : uint8_t { CHAR, ANY, CLASS, SPLIT, JUMP, LINE_START, LINE_END, MATCH };
    struct SInst {
        EOp op;
        uint8_t c = 0;
        uint32_t cls = 0;
        uint32_t x = 0;
        uint32_t y = 0;
    };

    bool Parse(const std::string& pattern);
    bool Matches(const SInst& inst, uint8_t c) const;

    std::vector<SInst> m_program;
    std::vector<std::bitset<256>> m_classes;
    bool m_matchCase = true;
};
