// Any bytes as the picture of a conversion: into an out value (method 89 and request 102) or into a file
// (request 139) of a fixed name in a directory of the run's own. The first byte chooses the request, the
// second the kind asked for; the rest are the picture. Each is converted, answered as it is, or refused.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "general/DskParamOps.h"
#include "guiObjects/PictureConversion.h"
#include "inusepic/CInUsePic.h"

namespace {

std::string g_directory;
std::string g_fileName;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Decoding a picture of the full default limit takes a gigabyte; the fuzzer's budget is smaller.
    SetPictureSizeLimit(2048, 2048);
    char pattern[] = "/tmp/vorn-fuzz-conversion-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    g_directory = pattern;
    g_fileName = g_directory + "/converted";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_directory, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 0x100000)
        return 0;
    // An exact copy, so that a read past the picture is a read past the allocation.
    std::vector<uint8_t> picture(data + 2, data + size);
    const uint32_t length = static_cast<uint32_t>(picture.size());
    DskParam* kind = AllocateDskParam(DSK_FMT_INTEGER);
    MakeParamInteger(kind, data[1]);
    DskParam* list = AllocateDskParam(DSKPARAMLIST);
    if (data[0] & 1) {
        DskParam* name = AllocateDskParam(DSKCSTRING);
        MakeParamText(name, g_fileName.data());
        MakeParamList2(list, name, kind);
        ConvertPicToFile(length ? picture.data() : nullptr, length, list);
    } else {
        DskParam* bytes = AllocateDskParam(DSKBINARYBLOCKPOINTER);
        MakeParamBinaryBlock(bytes, length ? picture.data() : nullptr, length);
        MakeParamList2(list, bytes, kind);
        DskParam* out = AllocateDskParam(0);
        ConvertPicture(list, out);
        DeleteDskParam(out, 0);
    }
    DeleteDskParam(list, 0);
    return 0;
}
