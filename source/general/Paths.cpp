/*
 * Builds paths in a caller's fixed buffer, putting the work directory before relative ones, and
 * visits a directory tree depth first to learn whether it can be listed to its end.
 */
#include "general/Paths.h"

#include "vomos/Directories.h"
#include "vomos/FileErrors.h"
#include "vomos/FileFind.h"

#include <cstring>
#include <string>

namespace {

void copyCut(char* out, const std::string& text)
{
    // One place stays reserved for the terminator, so longer paths are cut.
    const std::size_t length = text.size() < kMaxPathChars - 1 ? text.size() : kMaxPathChars - 1;
    std::memcpy(out, text.data(), length);
    out[length] = 0;
}

bool walk(const std::string& directory, int depth)
{
    if (depth > kMaxWalkDepth)
        return false;
    VosFindFile find;
    VosFindData entry;
    uint32_t result = find.findFirst(directory.c_str(), "*.*", entry);
    bool complete = true;
    while (result == 0) {
        if (entry.isDirectory() && entry.name != "." && entry.name != "..") {
            // A failed subtree marks the result but its siblings are still visited.
            if (!walk(vosNormaliseDirectory(directory) + entry.name, depth + 1))
                complete = false;
        }
        result = find.findNext(entry);
    }
    // Only running out of entries counts as success; another find error yields false.
    return complete && result == VOS_FILE_NO_MORE_FILES;
}

} // namespace

void MakeWorkDirectoryPath(const char* path, char out[kMaxPathChars])
{
    if (!out)
        return;
    const char* text = path ? path : "";
    if (text[0] == '/') {
        copyCut(out, text);
        return;
    }
    copyCut(out, vosGetWorkDirectory() + text);
}

bool WalkDirectoryTree(const char* directory)
{
    if (!directory || !*directory)
        return false;
    return walk(directory, 0);
}
