#pragma once
// Enumeration of a directory's entries that match a pattern ('*' any run, '?' one character; "*.*" and
// "*" match every name). "." and ".." are listed as they come, so that a walk skips them itself.
#include <cstdint>
#include <string>

struct VosFindData {
    std::string name;          // the entry's name, without the directory
    uint32_t attributes = 0;   // VOS_ATTR_* of vomos/FileSystem.h
    uint64_t size = 0;
    int64_t modified = 0;      // seconds since 1970-01-01 UTC
    bool isDirectory() const;
};

class VosFindFile {
public:
    VosFindFile() = default;
    ~VosFindFile();
    VosFindFile(const VosFindFile&) = delete;
    VosFindFile& operator=(const VosFindFile&) = delete;

    // The first match in directory; 5027 when none matches, another file error when the directory
    // cannot be read.
    uint32_t findFirst(const char* directory, const char* pattern, VosFindData& data);
    // The next match; 5027 at the end.
    uint32_t findNext(VosFindData& data);
    void close();

private:
    void* m_dir = nullptr; // DIR*
    std::string m_directory;
    std::string m_pattern;
};

// Wildcard match of a whole name, case-sensitive as Linux names are.
bool vosMatchFilePattern(const char* pattern, const char* name);
