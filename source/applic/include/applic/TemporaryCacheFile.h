#pragma once
// The run's temporary cache file: made in the temporary directory at start-up, it holds the bytes of the
// cached form definitions and pictures one after the other, and is deleted at the end of every run.
#include "vomos/VOSBasicFile.h"

#include <cstdint>
#include <string>

class TemporaryCacheFile : public VOSBasicFile {
public:
    // Makes a new file "tmpXXXXXX" in the directory and opens it for reading and writing; 0 or the
    // file error.
    uint32_t Create(const std::string& directory);
    // Closes the file when open and deletes it when it still exists.
    void Remove();
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};
