/*
 * Keeps one set of keyword lists and settings for the whole process, in file-level maps behind a
 * single instance. Apart from Instance, each method holds the one mutex for its whole run and
 * hands out copies, so no caller keeps a reference into the maps after the lock is gone. Writers
 * raise the generation under the same lock, even when the new content equals the old.
 */
#include "CEditShared.h"

#include <mutex>

namespace {

// Instances of several applications' threads reach the same store.
std::mutex g_sharedMutex;
std::map<std::pair<std::string, int>, std::string> g_keywords;
std::map<std::string, std::string> g_settings;
uint64_t g_generation = 1;

}  // namespace

CEditShared& CEditShared::Instance()
{
    static CEditShared shared;
    return shared;
}

void CEditShared::SetKeywords(const std::string& language, int list, const std::string& words)
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    g_keywords[{language, list}] = words;
    ++g_generation;
}

std::string CEditShared::Keywords(const std::string& language, int list) const
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    auto it = g_keywords.find({language, list});
    return it == g_keywords.end() ? std::string() : it->second;
}

void CEditShared::UpdateSettings(const std::string& lines)
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    size_t i = 0;
    while (i < lines.size()) {
        // "a=1\r\nb=" sets a to "1" and removes b; the empty piece between \r and \n has no name
        // and is skipped.
        size_t end = lines.find_first_of("\r\n", i);
        if (end == std::string::npos)
            end = lines.size();
        std::string line = lines.substr(i, end - i);
        i = end + 1;
        // Only the first '=' separates, so "x=a=b" stores "a=b" under x.
        size_t equals = line.find('=');
        std::string name = line.substr(0, equals);
        if (name.empty())
            continue;
        if (equals == std::string::npos || equals + 1 == line.size())
            g_settings.erase(name);
        else
            g_settings[name] = line.substr(equals + 1);
    }
    ++g_generation;
}

std::string CEditShared::Settings() const
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    std::string text;
    // Comes out sorted by name, in the form UpdateSettings reads.
    for (const auto& [name, value] : g_settings)
        text += name + "=" + value + "\n";
    return text;
}

bool CEditShared::Setting(const std::string& name, std::string& value) const
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    auto it = g_settings.find(name);
    if (it == g_settings.end())
        return false;
    value = it->second;
    return true;
}

uint64_t CEditShared::Generation() const
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    return g_generation;
}

void CEditShared::Reset()
{
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    g_keywords.clear();
    g_settings.clear();
    // Raised, not set back to 1, since a number seen before would look like no change.
    ++g_generation;
}
