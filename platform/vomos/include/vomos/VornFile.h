#pragma once
// A named file: the basic file plus its name and the sequential and clean-up operations the program uses.
#include "vomos/VOSBasicFile.h"

#include <string>

class VornFile : public VOSBasicFile {
public:
    VornFile() = default;

    uint32_t open(const char* name, uint32_t kind, uint32_t mode, uint32_t share, uint32_t flags);
    const char* name() const { return m_name.c_str(); }

    uint32_t readSequential(void* buffer, std::size_t size, std::size_t& done) { return read(buffer, size, done); }
    uint32_t readSequentialNative(void* buffer, std::size_t size, std::size_t& done) { return read(buffer, size, done); }
    uint32_t writeSequential(const void* buffer, std::size_t size) { return write(buffer, size); }
    uint32_t writeSequentialNative(const void* buffer, std::size_t size) { return write(buffer, size); }
    uint32_t getFileLength(uint64_t& size) const { return length(size); }

    // Closes the file when open and deletes it.
    uint32_t purge();

private:
    std::string m_name;
};
