#pragma once
// The XML of an SVG drawing as a row of tokens: start and end tags with their attributes, and text. Reads
// only inside the given bytes and refuses what it cannot read (a token of kind Error ends the reading).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace svg {

struct Attribute {
    std::string_view name;
    std::string_view value;  // as written, entities not yet decoded
};

struct Token {
    enum Kind { Start, End, Text, Done, Error };
    Kind kind = Done;
    bool selfClosing = false;  // a start tag ending in "/>"
    std::string_view name;     // the tag's name; the text of a Text token
    std::vector<Attribute> attributes;
};

class Tokens {
public:
    static constexpr size_t kMaxAttributes = 64;

    explicit Tokens(std::string_view text) : m_text(text) {}
    // The next token; declarations, the document type, comments and processing instructions are passed over.
    Token next();

private:
    bool skipPast(std::string_view end);
    Token fail();

    std::string_view m_text;
    size_t m_at = 0;
};

// The text with the five named entities and numeric character references decoded (as UTF-8); false for
// an entity it does not know.
bool DecodeEntities(std::string_view text, std::string& out);

} // namespace svg
