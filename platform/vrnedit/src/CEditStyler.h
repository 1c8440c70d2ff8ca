#pragma once
// The lexer: styles the document's lines from the keyword lists and the language it is given, line by line
// from the first line an edit touched, and stops as soon as a line is reached whose styles are known and
// whose entry state came out the same.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

class CEditDocument;

enum EditStyle : uint8_t {
    ES_DEFAULT = 0,
    ES_COMMENT = 1,
    ES_LINE_COMMENT = 2,
    ES_NUMBER = 3,
    ES_STRING = 4,
    ES_CHARACTER = 5,
    ES_OPERATOR = 6,
    ES_IDENTIFIER = 7,
    ES_PREPROCESSOR = 8,
    ES_KEYWORD = 10,  // list n has style 10 + n
};

constexpr int EDIT_KEYWORD_LISTS = 10;
constexpr int EDIT_LANGUAGE_PLAIN = 0;
constexpr int EDIT_LANGUAGE_C = 1;

class CEditStyler {
public:
    CEditStyler();

    void SetLanguage(int language) { m_language = language; }
    int Language() const { return m_language; }
    // Words separated by blanks or line ends.
    void SetKeywords(int list, std::string_view words);
    void AddKeywords(int list, std::string_view words);
    void RemoveKeywords(int list, std::string_view words);
    void ClearKeywords();
    // The application's lists for this language, consulted after the instance's own.
    void SetSharedKeywords(int list, std::string_view words);
    bool IsKeyword(int list, std::string_view word) const;
    std::string Keywords(int list) const;
    void SetWordChars(std::string_view chars);
    bool IsWordChar(char c) const { return m_wordChars[static_cast<uint8_t>(c)]; }

    // Styles every line up to last that is not styled yet.
    void StyleTo(CEditDocument& document, int64_t last);
    // Lines styled since the counter was last cleared, and the first and last of them.
    int64_t Restyled() const { return m_restyled; }
    int64_t RestyledFirst() const { return m_restyledFirst; }
    int64_t RestyledLast() const { return m_restyledLast; }
    void ClearRestyled() { m_restyled = 0; m_restyledFirst = -1; m_restyledLast = -1; }

private:
    int32_t StyleLine(CEditDocument& document, int64_t line, int32_t state) const;

    int m_language = EDIT_LANGUAGE_PLAIN;
    std::array<std::unordered_set<std::string>, EDIT_KEYWORD_LISTS> m_lists;
    std::array<std::unordered_set<std::string>, EDIT_KEYWORD_LISTS> m_shared;
    std::array<bool, 256> m_wordChars{};
    int64_t m_restyled = 0;
    int64_t m_restyledFirst = -1;
    int64_t m_restyledLast = -1;
};
