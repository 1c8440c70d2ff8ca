// Any bytes as the settings block of the colour, file, font or print dialog (the first byte chooses): each
// is read or refused, never read past its end, and a read one is written back as the dialog's answer.
#include <cstdint>
#include <cstring>
#include <vector>

#include "applic/CommonDialogBlocks.h"
#include "datastrm/CWriteDataStream.h"
#include "general/ResultCodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 65536)
        return 0;
    // An exact copy, so that a read past the block is a read past the allocation.
    const std::vector<uint8_t> block(data + 1, data + size);
    const uint8_t* bytes = block.empty() ? nullptr : block.data();
    const uint32_t length = static_cast<uint32_t>(block.size());
    // As much room as the dialogs give their answers.
    CWriteDataUniversal answer(200);
    switch (data[0] % 4) {
    case 0: {
        CColorDialogSettings settings;
        if (ReadColorDialogSettings(bytes, length, settings) == VR_OK) {
            CColorDialogAnswer out{};
            out.color = settings.color;
            out.customCount = settings.customCount;
            std::memcpy(out.custom, settings.custom, sizeof out.custom);
            WriteColorDialogAnswer(answer, out);
        }
        break;
    }
    case 1: {
        CFileDialogSettings settings;
        if (ReadFileDialogSettings(bytes, length, settings) == VR_OK) {
            CFileDialogAnswer out{};
            out.flags = settings.flags;
            out.directoryOrPath = settings.initialDirectory;
            if (!settings.fileName.empty())
                out.names.push_back(settings.fileName);
            WriteFileDialogAnswer(answer, out);
        }
        break;
    }
    case 2: {
        CFontDialogSettings settings;
        if (ReadFontDialogSettings(bytes, length, settings) == VR_OK) {
            CFontDialogAnswer out{};
            out.name = settings.name;
            out.size = settings.size;
            WriteFontDialogAnswer(answer, out);
        }
        break;
    }
    default: {
        CPrintDialogSettings settings;
        if (ReadPrintDialogSettings(bytes, length, settings) == VR_OK) {
            CPrintDialogAnswer out{};
            out.printer = settings.printer;
            out.copies = settings.copies;
            WritePrintDialogAnswer(answer, out);
        }
        break;
    }
    }
    return 0;
}
