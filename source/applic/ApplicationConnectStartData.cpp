// The application's start data, which the server sends while the sign-on waits: its object id, font,
// numbers, kind, options and icon.
#include "applic/BuiltInForms.h"
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "datastrm/CReadDataStream.h"
#include "general/DskParamOps.h"
#include "applic/RunTimeState.h"
#include "applic/ProgramLog.h"
#include "general/ReportAssertion.h"
#include "applic/ReportError.h"
#include "vomos/Locale.h"
#include "vomos/VomLog.h"

namespace {

constexpr uint32_t kNoDisplay = 14078;
constexpr uint32_t kFontChanged = 200;

// The start data's font becomes the application's font as command 200 makes it (the previous one gives
// up its use); without the fonts' code nothing changes.
void setStartFont(CApplication* application, const char* name, float size, bool bold)
{
    DskParam values[3];
    MakeParamText(&values[0], const_cast<char*>(name));
    values[1].header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    values[1].body.doubleValue = size;
    MakeParamBoolean(&values[2], bold);
    DskParam list;
    list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
    for (uint16_t i = 0; i < 3; ++i)
        list.body.list.items[i] = &values[i];
    list.body.list.count = 3;
    GetAppCommandRuntime().fontCommand(application, kFontChanged, &list, nullptr);
}

} // namespace

bool CApplication::Initialize(const uint8_t* data, uint32_t length)
{
    if (m_initialized)
        ReportAssertion("!m_initialized", __FILE__, __LINE__);
    m_initialized = true;

    CReadDataUniversal stream(const_cast<uint8_t*>(data), data ? length : 0);
    const uint32_t objectId = stream.ReadUInt32();
    const VornString fontName(stream.ReadVornString());
    const float fontSize = stream.ReadFloat();
    const bool bold = stream.ReadByte() != 0;
    const uint32_t serverAppNumber = stream.ReadUInt32();
    const uint32_t ownerAppNumber = stream.ReadUInt32();
    stream.ReadUInt32();
    const char kind = stream.ReadCharacter();
    stream.ReadByte();
    const uint8_t formOption = stream.ReadByte();
    const uint8_t notInterruptible = stream.ReadByte();
    const VornString startupText(stream.ReadVornString());
    stream.ReadUInt32();
    const bool dtnMode = stream.ReadByte() != 0;
    if (stream.HasOverrun()) {
        ProgramLog().log("Start data of application %s cut short (%u bytes)", GetName(), length);
        return false;
    }

    if (objectId != GetObjectId()) {
        UnregisterObject(this);
        SetObjectId(objectId);
    }
    RegisterObject(this);
    setStartFont(this, fontName.c_str(), fontSize, bold);
    m_serverAppNumber = serverAppNumber;
    m_ownerAppNumber = ownerAppNumber;
    if (kind)
        m_kindLetter = kind;
    // These kinds of application do their work without a window: they do not end for lack of forms.
    if (m_kindLetter == 'F' || m_kindLetter == 'S' || m_kindLetter == 'N' || m_kindLetter == 'U')
        m_allowZeroForms = true;
    m_formShowOption = formOption;
    m_notInterruptible = notInterruptible != 0;
    // With applications running, the text goes to the first one's start-up form.
    if (startupText.c_str() && *startupText.c_str() && AppRunTime())
        AppRunTime()->SetStartupFormText(startupText.c_str());
    if (dtnMode)
        vosSetIsDTNMode(true);

    if (AppRunTime() && !AppRunTime()->IsDisplayAvailable() && m_kindLetter == 'G') {
        ReportError(0xFFFFFFFF, kNoDisplay, nullptr, nullptr);
        return false;
    }
    uint32_t iconLength = 0;
    const uint8_t* icon = stream.ReadBinaryValue(&iconLength);
    if (icon && iconLength != 0) {
        DskParam value{};
        MakeParamBinaryBlock(&value, const_cast<uint8_t*>(icon), iconLength);
        // Bytes that make no icon leave the program's own, which GetAppIcon loads below.
        SetAppIcon(&value);
    }
    GetAppIcon();
    return true;
}
