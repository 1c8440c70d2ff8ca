/*
 * Gives the characters of a document their style numbers, working forward from the first unstyled
 * line to the line asked for. StyleTo decides which lines need work and StyleLine scans one line;
 * the entry state that the document stores for each line is the only link between them. Words are
 * looked up in the instance's lists and the shared lists. Changing keywords, word characters or
 * the language marks no line as unstyled here, so lines already styled keep their styles until the
 * document has them marked again.
 */
#include "CEditStyler.h"

#include "CEditDocument.h"

#include <cctype>

namespace {

// Line states: 0 plain, 1 inside a block comment.
constexpr int32_t STATE_PLAIN = 0;
constexpr int32_t STATE_COMMENT = 1;

template <typename Each>
void ForEachWord(std::string_view words, Each each)
{
    size_t i = 0;
    while (i < words.size()) {
        while (i < words.size() && std::isspace(static_cast<unsigned char>(words[i])))
            ++i;
        size_t start = i;
        while (i < words.size() && !std::isspace(static_cast<unsigned char>(words[i])))
            ++i;
        if (i > start)
            each(std::string(words.substr(start, i - start)));
    }
}

}  // namespace

CEditStyler::CEditStyler()
{
    SetWordChars("");
}

void CEditStyler::SetKeywords(int list, std::string_view words)
{
    if (list < 0 || list >= EDIT_KEYWORD_LISTS)
        return;
    m_lists[static_cast<size_t>(list)].clear();
    AddKeywords(list, words);
}

void CEditStyler::AddKeywords(int list, std::string_view words)
{
    if (list < 0 || list >= EDIT_KEYWORD_LISTS)
        return;
    ForEachWord(words, [&](std::string word) { m_lists[static_cast<size_t>(list)].insert(std::move(word)); });
}

void CEditStyler::RemoveKeywords(int list, std::string_view words)
{
    if (list < 0 || list >= EDIT_KEYWORD_LISTS)
        return;
    ForEachWord(words, [&](const std::string& word) { m_lists[static_cast<size_t>(list)].erase(word); });
}

void CEditStyler::ClearKeywords()
{
    // The shared lists stay, so their words still count as keywords.
    for (auto& list : m_lists)
        list.clear();
}

void CEditStyler::SetSharedKeywords(int list, std::string_view words)
{
    if (list < 0 || list >= EDIT_KEYWORD_LISTS)
        return;
    m_shared[static_cast<size_t>(list)].clear();
    ForEachWord(words, [&](std::string word) { m_shared[static_cast<size_t>(list)].insert(std::move(word)); });
}

bool CEditStyler::IsKeyword(int list, std::string_view word) const
{
    if (list < 0 || list >= EDIT_KEYWORD_LISTS)
        return false;
    std::string key(word);
    return m_lists[static_cast<size_t>(list)].count(key) > 0 || m_shared[static_cast<size_t>(list)].count(key) > 0;
}

std::string CEditStyler::Keywords(int list) const
{
    std::string text;
    if (list < 0 || list >= EDIT_KEYWORD_LISTS)
        return text;
    // The sets are unordered, so the words needn't come back in the order given; shared words are
    // left out.
    for (const std::string& word : m_lists[static_cast<size_t>(list)]) {
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

void CEditStyler::SetWordChars(std::string_view chars)
{
    m_wordChars.fill(false);
    if (chars.empty()) {
        for (int c = 0; c < 256; ++c)
            m_wordChars[static_cast<size_t>(c)] = std::isalnum(c) || c == '_';
        return;
    }
    // A non-empty list replaces the default altogether: letters and digits count only if they are
    // in it.
    for (char c : chars)
        m_wordChars[static_cast<uint8_t>(c)] = true;
}

void CEditStyler::StyleTo(CEditDocument& document, int64_t last)
{
    int64_t count = document.LineCount();
    int64_t line = document.FirstUnstyled();
    last = std::min(last, count - 1);
    while (line <= last) {
        if (document.LineStyled(line)) {
            ++line;
            continue;
        }
        int32_t state = line == 0 ? STATE_PLAIN : document.LineState(line);
        if (state < 0) {
            // A new line: its entry state is the end state of the line before.
            document.SetLineStyled(line - 1, false);
            --line;
            continue;
        }
        int32_t next = StyleLine(document, line, state);
        document.SetLineStyled(line, true);
        ++m_restyled;
        if (m_restyledFirst < 0 || line < m_restyledFirst)
            m_restyledFirst = line;
        m_restyledLast = std::max(m_restyledLast, line);
        if (line + 1 < count && document.LineState(line + 1) != next) {
            document.SetLineState(line + 1, next);
            document.SetLineStyled(line + 1, false);
        }
        ++line;
    }
    // After the loop line is last + 1, so the next call needn't walk over these lines again.
    if (document.FirstUnstyled() <= last)
        document.SetFirstUnstyled(line);
}

int32_t CEditStyler::StyleLine(CEditDocument& document, int64_t line, int32_t state) const
{
    int64_t start = document.LineStart(line);
    // Needs LineStart to accept one past the last line. The range takes in the line's own line
    // break.
    int64_t end = document.LineStart(line + 1);
    if (m_language != EDIT_LANGUAGE_C) {
        for (int64_t p = start; p < end; ++p)
            document.SetStyle(p, ES_DEFAULT);
        return STATE_PLAIN;
    }
    std::string text = document.Range(start, end - start);
    size_t n = text.size();
    auto paint = [&](size_t from, size_t to, uint8_t style) {
        for (size_t i = from; i < to && i < n; ++i)
            document.SetStyle(start + static_cast<int64_t>(i), style);
    };
    size_t i = 0;
    if (state == STATE_COMMENT) {
        size_t close = text.find("*/");
        if (close == std::string::npos) {
            paint(0, n, ES_COMMENT);
            return STATE_COMMENT;
        }
        paint(0, close + 2, ES_COMMENT);
        i = close + 2;
    }
    bool lineStart = text.find_first_not_of(" \t") == text.find('#');
    while (i < n) {
        char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            paint(i, n, ES_LINE_COMMENT);
            return STATE_PLAIN;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t close = text.find("*/", i + 2);
            if (close == std::string::npos) {
                paint(i, n, ES_COMMENT);
                return STATE_COMMENT;
            }
            paint(i, close + 2, ES_COMMENT);
            i = close + 2;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            // A backslash takes the next character with it, so in "a\"b" the inner quote doesn't
            // end the string. A line end does stop it, and no string state is carried to the next
            // line.
            while (j < n && text[j] != c && text[j] != '\r' && text[j] != '\n')
                j += (text[j] == '\\' && j + 1 < n) ? 2 : 1;
            j = std::min(j + 1, n);
            paint(i, j, c == '"' ? ES_STRING : ES_CHARACTER);
            i = j;
            continue;
        }
        if (c == '#' && lineStart) {
            size_t j = i + 1;
            while (j < n && IsWordChar(text[j]))
                ++j;
            paint(i, j, ES_PREPROCESSOR);
            i = j;
            continue;
        }
        // Tested before words, as digits are word characters by default. "0x1F" and "3.14f" are
        // one number each, while "1e+5" splits into 1e, + and 5.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < n && (IsWordChar(text[j]) || text[j] == '.'))
                ++j;
            paint(i, j, ES_NUMBER);
            i = j;
            continue;
        }
        if (IsWordChar(c)) {
            size_t j = i;
            while (j < n && IsWordChar(text[j]))
                ++j;
            std::string_view word(text.data() + i, j - i);
            uint8_t style = ES_IDENTIFIER;
            // The lowest list number wins, own or shared: a word in own list 3 and shared list 1
            // gets style 10 + 1 = 11.
            for (int list = 0; list < EDIT_KEYWORD_LISTS; ++list)
                if (IsKeyword(list, word)) {
                    style = static_cast<uint8_t>(ES_KEYWORD + list);
                    break;
                }
            paint(i, j, style);
            i = j;
            continue;
        }
        // What is left goes one character at a time: a lone '/' becomes an operator, a blank or
        // line end gets the default style.
        paint(i, i + 1, std::ispunct(static_cast<unsigned char>(c)) ? ES_OPERATOR : ES_DEFAULT);
        ++i;
    }
    return STATE_PLAIN;
}
