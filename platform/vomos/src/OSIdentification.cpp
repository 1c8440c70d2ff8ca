/*
 * Lists the client files of the running platform and keeps a patch number for each file number. A
 * walk hands out the list's entries one at a time, and the handshake array is filled by such a
 * walk joined with the stored patch numbers. The list can be swapped and is read under a lock; the
 * patch numbers are separate atomics, indexed by a file's number and not by its place in the list.
 */
#include "vomos/OSIdentification.h"

#include "vomos/DllDesc.h"

#include <atomic>
#include <cctype>
#include <mutex>

namespace VomOs {

namespace {

// The client files of Linux x86-64, by number. Entries without a file of this build stay in the list,
// inactive, so that their numbers are not given to another file.
constexpr OSDownloadFile kLinuxFiles[] = {
    {0, "vornpg.exe", OS_FILE_KIND_INSTALLED, true, false, false, true, OS_FILE_TYPE_PROGRAM},
    {1, "vomview.dll", OS_FILE_KIND_INSTALLED, true, false, false, true, OS_FILE_TYPE_LIBRARY},
    {2, "vomsec.dll", OS_FILE_KIND_THIN_ONLY, true, true, false, true, OS_FILE_TYPE_LIBRARY},
    // The editing-component library and the installer are not built for this system yet.
    {3, "vrnedit.dll", OS_FILE_KIND_INSTALLED, false, false, false, true, OS_FILE_TYPE_LIBRARY},
    {4, "vrndinst.exe", OS_FILE_KIND_INSTALLED, false, true, true, true, OS_FILE_TYPE_PROGRAM},
};
constexpr uint32_t kLinuxFileCount = sizeof kLinuxFiles / sizeof kLinuxFiles[0];

// Evaluated at compile time, so a built-in entry numbered beyond the patch-number array stops the
// build.
constexpr bool numbersFit()
{
    for (const OSDownloadFile& file : kLinuxFiles) {
        if (file.number >= OS_DOWNLOAD_FILE_COUNT)
            return false;
    }
    return true;
}
static_assert(numbersFit(), "every file's number must have a patch-number slot");

// Borrows the array: whoever supplies it must keep it alive while the list or an entry from it is
// in use.
struct DownloadList {
    const OSDownloadFile* files;
    uint32_t count;
};

std::mutex g_listLock;
DownloadList g_list{kLinuxFiles, kLinuxFileCount}; // under g_listLock

std::atomic<uint32_t> g_patchNumbers[OS_DOWNLOAD_FILE_COUNT];

// Copies pointer and count together under the lock, so that they belong to the same list.
DownloadList currentList()
{
    std::lock_guard<std::mutex> guard(g_listLock);
    return g_list;
}

// Only text is lowered, so tail must be given in lower case. A text that is nothing but the tail
// does not match.
bool endsWithAnyCase(const std::string& text, const char* tail)
{
    const std::string end(tail);
    if (text.size() <= end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[text.size() - end.size() + i]);
        if (std::tolower(a) != end[i])
            return false;
    }
    return true;
}

} // namespace

OSIdentity OSIdentification::getMyId()
{
#if defined(__x86_64__)
    return OS_ID_LINUX_X86_64;
#else
    return OS_ID_UNKNOWN;
#endif
}

// Inactive entries are returned too, so callers check active themselves. The list is fetched anew
// on each call, and past its end the position stays put and the answer remains null.
const OSDownloadFile* OSIdentification::osGetNextDownloadFile(bool first)
{
    if (first)
        m_next = 0;
    if (m_identity == OS_ID_UNKNOWN || m_identity != getMyId())
        return nullptr;
    const DownloadList list = currentList();
    if (m_next >= list.count)
        return nullptr;
    return &list.files[m_next++];
}

bool OSIdentification::osSetFilePatchNumber(uint32_t number, uint32_t patchNumber)
{
    if (number >= OS_DOWNLOAD_FILE_COUNT)
        return false;
    g_patchNumbers[number] = patchNumber;
    return true;
}

uint32_t OSIdentification::osGetFilePatchNumber(uint32_t number)
{
    return number < OS_DOWNLOAD_FILE_COUNT ? g_patchNumbers[number].load() : 0;
}

// Slots of inactive or unlisted files stay 0.
void OSIdentification::osGetHandshakePatchNumbers(uint32_t (&numbers)[OS_DOWNLOAD_FILE_COUNT])
{
    for (uint32_t& number : numbers)
        number = 0;
    OSIdentification walk(getMyId());
    for (const OSDownloadFile* file = walk.osGetNextDownloadFile(true); file; file = walk.osGetNextDownloadFile(false)) {
        // The number is checked again here because a replaced list has not passed the compile-time
        // check.
        if (file->active && file->number < OS_DOWNLOAD_FILE_COUNT)
            numbers[file->number] = osGetFilePatchNumber(file->number);
    }
}

std::string OSIdentification::osLocalFileName(const char* name)
{
    if (!name || !*name)
        return {};
    const std::string text(name);
    // Anything that could name another directory gives an empty string.
    if (text.find('/') != std::string::npos || text.find('\\') != std::string::npos || text == "." || text == "..")
        return {};
    if (endsWithAnyCase(text, ".dll"))
        return vosLibraryFileName(text);
    // "vornpg.exe" becomes "vornpg"; a name with neither ending is returned unchanged.
    if (endsWithAnyCase(text, ".exe"))
        return text.substr(0, text.size() - 4);
    return text;
}

void OSIdentification::osReplaceDownloadListForTests(const OSDownloadFile* files, uint32_t count)
{
    std::lock_guard<std::mutex> guard(g_listLock);
    // A null array brings the built-in list back.
    g_list = files ? DownloadList{files, count} : DownloadList{kLinuxFiles, kLinuxFileCount};
}

void OSIdentification::osClearPatchNumbersForTests()
{
    for (std::atomic<uint32_t>& number : g_patchNumbers)
        number = 0;
}

} // namespace VomOs
