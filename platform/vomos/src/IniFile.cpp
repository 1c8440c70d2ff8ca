/*
 * Keeps an INI text as a list of lines, so that it can be changed and written back with its
 * comments, blank lines and unrecognised lines in place. parse() sorts the lines into kinds and
 * gives each the index of its section's heading. Look-ups go through that index and ignore case,
 * set() rewrites or adds a line, and text() joins the raw lines again. The indices are positions
 * in m_lines, so inserting a line means renumbering the headings' references behind it.
 */
#include "vomos/IniFile.h"

#include <cctype>

namespace {


// The line for a key. A line break in a value would make further lines of it, so it becomes a blank;
// a value that would lose blanks or quotes when read back is written in quotes.
std::string oneLine(const std::string& value)
{
    std::string safe = value;
    for (char& c : safe) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return safe;
}

std::string keyLine(const std::string& key, const std::string& safe)
{
    // parse() strips one pair of quotes, so a value with its own pair needs a second: "a" is
    // written as ""a"" and reads back as "a".
    const bool quoted = safe.size() >= 2 && safe.front() == '"' && safe.back() == '"';
    if (safe != vosTrimBlanks(safe) || quoted)
        return key + "=\"" + safe + "\"";
    return key + "=" + safe;
}

} // namespace

// Rejects names that parse() would read back differently: line breaks, brackets and '=' have a
// meaning of their own, outer blanks are trimmed, and a leading ';' starts a comment. set() writes
// names as given, so they should pass this test first.
bool vosValidIniName(const std::string& name)
{
    if (name.empty() || name != vosTrimBlanks(name))
        return false;
    for (char c : name) {
        if (c == '\r' || c == '\n' || c == '[' || c == ']' || c == '=')
            return false;
    }
    return name[0] != ';';
}

std::string vosTrimBlanks(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The cast matters because isspace() is undefined for negative values, which a plain char can
    // hold.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool vosSameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void IniFile::parse(const std::string& text)
{
    m_lines.clear();
    // Until the first heading there is no section, and "name=value" lines found there are not
    // treated as keys.
    int section = -1;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        Line line;
        line.raw = text.substr(at, end - at);
        // The carriage return is dropped, so text() writes plain '\n' line ends whatever the input
        // had.
        if (!line.raw.empty() && line.raw.back() == '\r')
            line.raw.pop_back();
        // Without a further line break, end is the text's size, so this moves past it and ends the
        // loop. A final line break adds no empty line.
        at = end + 1;

        const std::string content = vosTrimBlanks(line.raw);
        if (content.empty() || content[0] == ';') {
            line.section = section;
        } else if (content[0] == '[') {
            // "[ Main ] x" has its bracket at 7, so the six characters after '[' are taken and
            // trimmed to "Main"; the rest survives only in raw. Without a ']' the line opens no
            // section, and later keys stay with the previous one.
            const std::size_t close = content.find(']');
            if (close != std::string::npos) {
                line.kind = Kind::Section;
                line.name = vosTrimBlanks(content.substr(1, close - 1));
                // The size before the push is this heading's own index, so a heading refers to
                // itself as its section.
                section = static_cast<int>(m_lines.size());
            }
            line.section = section;
        } else {
            // Only the first '=' separates, so "a = b=c" gives the name "a" and the value "b=c".
            const std::size_t equals = content.find('=');
            line.section = section;
            if (equals != std::string::npos && section >= 0) {
                line.kind = Kind::Key;
                line.name = vosTrimBlanks(content.substr(0, equals));
                line.value = vosTrimBlanks(content.substr(equals + 1));
                // The length test keeps a single quote character from being taken for a pair.
                if (line.value.size() >= 2 && line.value.front() == '"' && line.value.back() == '"')
                    line.value = line.value.substr(1, line.value.size() - 2);
                if (line.name.empty())
                    line.kind = Kind::Other;
            }
        }
        m_lines.push_back(std::move(line));
    }
}

std::string IniFile::text() const
{
    std::string result;
    for (const Line& line : m_lines) {
        result += line.raw;
        result += '\n';
    }
    return result;
}

int IniFile::findSection(const std::string& section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Section && vosSameName(m_lines[i].name, section))
            return static_cast<int>(i);
    }
    return -1;
}

bool IniFile::get(const std::string& section, const std::string& key, std::string& value) const
{
    // A section may appear more than once; its keys are looked for in every appearance, in order.
    for (const Line& line : m_lines) {
        // The kind has to be tested before the section index is used: only key lines are sure to
        // have one, while lines before the first heading hold -1.
        if (line.kind != Kind::Key || !vosSameName(line.name, key))
            continue;
        if (vosSameName(m_lines[static_cast<std::size_t>(line.section)].name, section)) {
            value = line.value;
            return true;
        }
    }
    return false;
}

void IniFile::set(const std::string& section, const std::string& key, const std::string& value)
{
    // Changes the first match, the same one get() returns, so the new value is what a reader sees.
    // The key keeps its existing spelling, and later duplicates stay as they are.
    for (Line& line : m_lines) {
        if (line.kind == Kind::Key && vosSameName(line.name, key) &&
            vosSameName(m_lines[static_cast<std::size_t>(line.section)].name, section)) {
            line.value = oneLine(value);
            line.raw = keyLine(line.name, line.value);
            return;
        }
    }
    Line entry;
    entry.kind = Kind::Key;
    entry.name = key;
    entry.value = oneLine(value);
    entry.raw = keyLine(key, entry.value);
    const int sectionLine = findSection(section);
    if (sectionLine < 0) {
        Line head;
        head.kind = Kind::Section;
        head.name = section;
        head.raw = "[" + section + "]";
        // Taken before the push, so the heading refers to itself, as it does after parse().
        head.section = static_cast<int>(m_lines.size());
        m_lines.push_back(head);
        entry.section = head.section;
        m_lines.push_back(entry);
        return;
    }
    // After the section's last key, so that comments and blank lines before the next section stay there.
    std::size_t insertAt = static_cast<std::size_t>(sectionLine) + 1;
    // With a heading at 0, a key at 1, a blank line at 2 and the next heading at 3, insertAt ends
    // as 2 and the blank line stays before that heading.
    for (std::size_t i = insertAt; i < m_lines.size() && m_lines[i].kind != Kind::Section; ++i) {
        if (m_lines[i].kind == Kind::Key)
            insertAt = i + 1;
    }
    entry.section = sectionLine;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    // Indices of later lines' sections moved by one.
    for (std::size_t i = insertAt + 1; i < m_lines.size(); ++i) {
        // In that example the next heading moves from 3 to 4, so it and its lines change their
        // section from 3 to 4. Lines of sections above the insertion keep their smaller index.
        if (m_lines[i].section >= static_cast<int>(insertAt))
            ++m_lines[i].section;
    }
}

std::vector<std::string> IniFile::sectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : m_lines) {
        if (line.kind != Kind::Section)
            continue;
        // Repeated headings are reported once, with the spelling and position of the first.
        bool seen = false;
        for (const std::string& name : names)
            seen = seen || vosSameName(name, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> IniFile::keyNames(const std::string& section) const
{
    std::vector<std::string> names;
    for (const Line& line : m_lines) {
        // Keys from every appearance of the section are gathered, matching how get() searches. A
        // repeated key is listed once.
        if (line.kind != Kind::Key || !vosSameName(m_lines[static_cast<std::size_t>(line.section)].name, section))
            continue;
        bool seen = false;
        for (const std::string& name : names)
            seen = seen || vosSameName(name, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}
