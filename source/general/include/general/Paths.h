#pragma once
// Paths under the client's work directory, and a walk over a directory tree.
#include <cstddef>

constexpr std::size_t kMaxPathChars = 260; // with the nul

// An absolute path is copied; a relative one is joined to the OS library's work directory. The answer is
// cut to 259 characters.
void MakeWorkDirectoryPath(const char* path, char out[kMaxPathChars]);

// Enumerates directory and every directory below it; true when every enumeration ran to its end. A tree
// deeper than kMaxWalkDepth (a loop of linked directories) stops the walk and answers false.
constexpr int kMaxWalkDepth = 64;
bool WalkDirectoryTree(const char* directory);
