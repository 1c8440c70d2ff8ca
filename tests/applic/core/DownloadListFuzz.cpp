// Any bytes as the download list (with and without digests) and as the files reply: each is read or
// refused, never read past its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "applic/DownloadList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the reader, the rest is the record.
    const uint8_t choice = data[0];
    const std::vector<uint8_t> record(data + 1, data + size);
    if (choice % 3 == 2) {
        std::vector<CDownloadedFile> files;
        ReadDownloadedFiles(record.data(), record.size(), files);
        return 0;
    }
    CDownloadList list;
    if (ReadDownloadList(record.data(), record.size(), choice % 3 == 1, list) == 0)
        for (const CDownloadEntry& entry : list.entries)
            IsSafeDownloadPath(entry.path);
    return 0;
}
