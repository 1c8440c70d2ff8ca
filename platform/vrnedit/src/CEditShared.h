#pragma once
// What every instance of the process shares: keyword lists by language and "name=value" settings. Each
// change bumps a generation, by which an instance sees that it must take them again.
#include <cstdint>
#include <map>
#include <string>

class CEditShared {
public:
    static CEditShared& Instance();

    // Lists 0-9 of a language, by the language's name.
    void SetKeywords(const std::string& language, int list, const std::string& words);
    std::string Keywords(const std::string& language, int list) const;
    // Lines "name=value"; a name without a value is removed.
    void UpdateSettings(const std::string& lines);
    std::string Settings() const;
    bool Setting(const std::string& name, std::string& value) const;
    uint64_t Generation() const;
    void Reset();

private:
    CEditShared() = default;
};
