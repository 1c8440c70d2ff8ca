/*
 * Splits XML text into tokens on demand and decodes entities as a separate step. Each call of
 * next() resumes at m_at, skips markup that yields no token, then returns a run of text or one
 * whole tag. Names and values are views into the text given to the constructor, so that text must
 * outlive the tokens. Attribute values and text stay encoded until the caller passes them to
 * DecodeEntities, which writes to a string of its own.
 */
#include "SvgTokens.h"

#include <cstdint>

namespace svg {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The colon is included so that a prefixed name stays in one piece. Bytes above ASCII end a name.
bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '-' ||
           c == '_' || c == '.';
}

// Expects a code point up to 0x10FFFF, which DecodeEntities checks beforehand. 0x20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

Token Tokens::fail()
{
    // Moving to the end makes the next call answer Done, so a caller that goes on after an error
    // cannot loop on the same spot.
    m_at = m_text.size();
    Token token;
    token.kind = Token::Error;
    return token;
}

bool Tokens::skipPast(std::string_view end)
{
    // Leaves m_at unchanged when the end mark is missing; the callers then turn that into an
    // error.
    const size_t found = m_text.find(end, m_at);
    if (found == std::string_view::npos)
        return false;
    m_at = found + end.size();
    return true;
}

Token Tokens::next()
{
    for (;;) {
        if (m_at >= m_text.size())
            return Token{};
        if (m_text[m_at] != '<') {
            // Text runs to the next '<' or to the end of the input. Runs of blanks between tags
            // are returned as well.
            const size_t end = m_text.find('<', m_at);
            Token token;
            token.kind = Token::Text;
            token.name = m_text.substr(m_at, end == std::string_view::npos ? std::string_view::npos : end - m_at);
            m_at = end == std::string_view::npos ? m_text.size() : end;
            return token;
        }
        const std::string_view rest = m_text.substr(m_at);
        if (rest.starts_with("<?")) {
            if (!skipPast("?>"))
                return fail();
            continue;
        }
        // Must be tested before "<!", which also matches a comment; a '>' inside the comment would
        // then end it too early.
        if (rest.starts_with("<!--")) {
            if (!skipPast("-->"))
                return fail();
            continue;
        }
        if (rest.starts_with("<!")) {
            // The document type, with an internal subset in brackets when it has one.
            const size_t bracket = rest.find('[');
            const size_t close = rest.find('>');
            if (close == std::string_view::npos)
                return fail();
            // A bracket before the first '>' means that this '>' may belong to a declaration
            // inside the subset, as in <!DOCTYPE svg [<!ENTITY a "b">]>. The search is therefore
            // for "]>".
            if (bracket != std::string_view::npos && bracket < close) {
                if (!skipPast("]>"))
                    return fail();
            } else {
                m_at += close + 1;
            }
            continue;
        }
        break;
    }

    Token token;
    ++m_at;
    if (m_at < m_text.size() && m_text[m_at] == '/') {
        token.kind = Token::End;
        ++m_at;
    } else {
        token.kind = Token::Start;
    }
    const size_t nameStart = m_at;
    while (m_at < m_text.size() && IsNameChar(m_text[m_at]))
        ++m_at;
    // A '<' or "</" must be followed directly by a name, so "< svg>" is an error.
    if (m_at == nameStart)
        return fail();
    token.name = m_text.substr(nameStart, m_at - nameStart);

    for (;;) {
        while (m_at < m_text.size() && IsSpace(m_text[m_at]))
            ++m_at;
        if (m_at >= m_text.size())
            return fail();
        const char c = m_text[m_at];
        if (c == '>') {
            ++m_at;
            return token;
        }
        // Only a start tag may close itself. In an end tag the '/' falls through to the next check
        // and fails.
        if (c == '/' && token.kind == Token::Start) {
            if (m_at + 1 >= m_text.size() || m_text[m_at + 1] != '>')
                return fail();
            m_at += 2;
            token.selfClosing = true;
            return token;
        }
        // An end tag may hold only blanks after its name, and a start tag with more than
        // kMaxAttributes attributes is refused as a whole.
        if (token.kind != Token::Start || token.attributes.size() >= kMaxAttributes)
            return fail();
        const size_t attrStart = m_at;
        while (m_at < m_text.size() && IsNameChar(m_text[m_at]))
            ++m_at;
        if (m_at == attrStart)
            return fail();
        Attribute attribute;
        attribute.name = m_text.substr(attrStart, m_at - attrStart);
        while (m_at < m_text.size() && IsSpace(m_text[m_at]))
            ++m_at;
        if (m_at >= m_text.size() || m_text[m_at] != '=')
            return fail();
        ++m_at;
        while (m_at < m_text.size() && IsSpace(m_text[m_at]))
            ++m_at;
        if (m_at >= m_text.size() || (m_text[m_at] != '"' && m_text[m_at] != '\''))
            return fail();
        // The value ends at the same quote that opened it, so it may contain the other quote or a
        // '>'.
        const char quote = m_text[m_at++];
        const size_t valueEnd = m_text.find(quote, m_at);
        if (valueEnd == std::string_view::npos)
            return fail();
        attribute.value = m_text.substr(m_at, valueEnd - m_at);
        m_at = valueEnd + 1;
        token.attributes.push_back(attribute);
    }
}

// On false, out may hold the part decoded so far, so callers should use it only on true.
bool DecodeEntities(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const size_t end = text.find(';', i);
        // Limits the distance from '&' to ';' to 10, enough for the longest plain references, such
        // as "&#x10FFFF;" with a distance of 9. A bare '&' is refused.
        if (end == std::string_view::npos || end - i > 10)
            return false;
        const std::string_view name = text.substr(i + 1, end - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            uint32_t code = 0;
            const size_t first = hex ? 2 : 1;
            if (first >= name.size())
                return false;
            for (size_t k = first; k < name.size(); ++k) {
                const char c = name[k];
                uint32_t digit = 0;
                if (c >= '0' && c <= '9')
                    digit = static_cast<uint32_t>(c - '0');
                else if (hex && c >= 'a' && c <= 'f')
                    digit = static_cast<uint32_t>(c - 'a' + 10);
                else if (hex && c >= 'A' && c <= 'F')
                    digit = static_cast<uint32_t>(c - 'A' + 10);
                else
                    return false;
                code = code * (hex ? 16 : 10) + digit;
                // Checking after every digit also keeps code from overflowing: at most 0x10FFFF
                // times 16 plus 15 still fits in 32 bits.
                if (code > 0x10FFFF)
                    return false;
            }
            // Zero and the surrogate range are not characters that UTF-8 text may carry here.
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
                return false;
            AppendUtf8(out, code);
        } else {
            return false;
        }
        // Stops on the ';', and the loop's own step then moves past it.
        i = end;
    }
    return true;
}

} // namespace svg
