// libFuzzer target: the skin block readers over the server's bytes. The first byte chooses the reader:
// an application skin block (requests 22 and 152), a form skin of the older layout (20 and 153), a form
// skin record with its entry type (21) or a control skin of method 248 (its type word, then the record).
// Every picture value that stays within the block becomes a blank picture, so that each reference the
// readers take and give back is counted by the sanitizers; the font table is emptied after each input.
#include <cstddef>
#include <cstdint>

#include "cfont/CFont.h"
#include "datastrm/CReadDataStream.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinApp.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinStream.h"

namespace {

uint32_t blankPicture(void** picture, const uint8_t*, uint32_t, int32_t)
{
    *picture = new CInUsePic;
    return *picture ? 0 : VR_OUT_OF_MEMORY;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        CReadDataStream::SetPictureBuilder(blankPicture);
        return true;
    }();
    (void)ready;
    if (size < 1 || size > 0x7FFFFFFF)
        return 0;
    CSkinStream stream(data + 1, static_cast<uint32_t>(size - 1));
    switch (data[0] % 4) {
    case 0: {
        CSkinApp app;
        app.Load(stream);
        for (uint32_t i = 0; i < app.m_formSkins.count(); ++i)
            app.m_formSkins.at(i)->GetMenuTextOffset();
        break;
    }
    case 1: {
        CSkinApp app;
        app.AddOldFormSkin(stream);
        break;
    }
    case 2: {
        CSkinForm form;
        form.Read(stream, true);
        form.HasInactiveFrame();
        break;
    }
    default: {
        VRESULT result = VR_OK;
        const uint32_t type = stream.ReadUInt32();
        CSkinControl* skin = CSkinControl::CreateFromStream(type, stream, &result);
        if (skin)
            skin->GetRightBorderWidth();
        delete skin;
        break;
    }
    }
    // The font table keeps every font it made until it is emptied.
    CFont::ClearCache();
    return 0;
}
