#pragma once
// One ini file in memory, in the classic syntax: "[Section]" lines, "key=value" lines, whole-line ';'
// comments. Section and key names compare without regard to case, blanks around names and values are
// dropped, and a value wholly enclosed in double quotes loses them. The first of two equal keys counts.
// Lines outside any section or without '=' are kept but mean nothing. Changing a value keeps every
// other line as it was, comments included.
#include <string>
#include <vector>

class IniFile {
public:
    void parse(const std::string& text);
    std::string text() const;

    bool get(const std::string& section, const std::string& key, std::string& value) const;
    // Replaces the key's value, adds the key at the end of its section, or adds the section at the end.
    // The caller checks the names (vosValidIniName); a line break in the value becomes a blank.
    void set(const std::string& section, const std::string& key, const std::string& value);
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(const std::string& section) const;

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        Kind kind = Kind::Other;
        std::string raw;
        std::string name;  // section name for Section, key for Key
        std::string value; // Key only
        int section = -1;  // index of the line of the section this line lies in
    };
    int findSection(const std::string& section) const;

    std::vector<Line> m_lines;
};

// The text without the blanks around it.
std::string vosTrimBlanks(const std::string& text);
// Names compare as ASCII without regard to case.
bool vosSameName(const std::string& a, const std::string& b);
// A section or key name that the syntax can hold: not empty, no line break, no '[', ']' or '=', no
// leading ';' and no blanks around it.
bool vosValidIniName(const std::string& name);
