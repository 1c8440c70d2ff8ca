// Any bytes as the values of the application's font commands (106 a text's size, 109 a font's metrics, 110
// its character widths, 111 to 113 the dialog fonts, 200 the default font; the first byte chooses), read
// as the client reads a request's values. The font table is emptied after each input.
#include <cstdint>
#include <iterator>
#include <vector>

#include "applic/CApplication.h"
#include "cfont/ApplicationFonts.h"
#include "cfont/CFont.h"
#include "datastrm/CReadDataStream.h"
#include "general/DskParamOps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    static const uint32_t commands[] = {106, 109, 110, 111, 112, 113, 200};
    const uint32_t command = commands[data[0] % std::size(commands)];
    // An exact copy, so that a read past the values is a read past the allocation.
    std::vector<uint8_t> message(data + 1, data + size);
    CReadDataReceiver stream(message.data(), static_cast<uint32_t>(message.size()));
    DskParam* in = stream.UnloadMessageData(nullptr);
    DskParam* out = AllocateDskParam(DSK_FMT_ANY);
    paramCreateVornAny(out, DSK_CREATE_FLAGS, nullptr);
    out->header.mode = DSK_MODE_OUTPUT;
    auto* app = new CApplication("Fuzz", "Fonts", 0);
    RunApplicationFontCommand(*app, command, in, out);
    delete app;
    DeleteDskParam(out, 0);
    DeleteDskParam(in, 0);
    CFont::ClearCache();
    return 0;
}
