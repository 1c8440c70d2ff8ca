// The multimedia control: its part of the definition record, the player properties it forwards, media
// from a name or from bytes in a temporary file of its own, and the start-up form's spinner.
#include "control/CMultiMedia.h"

#include <cstdio>
#include <cstring>

#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "applic/RequestValues.h"
#include "controlbase/CControlHost.h"
#include "controlbase/FormDefinition.h"
#include "drawkit/PGMediaPlayer.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "general/protocol/Events.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "vomos/Directories.h"
#include "vomos/FileSystem.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

namespace {

namespace P = MultiMediaProperty;

// The class part of the definition record: offsets from the record start.
constexpr uint32_t kTimerPeriodAt = 90;  // u32
constexpr uint32_t kZoomAt = 94;         // u32
constexpr uint32_t kAutoSizeAt = 98;     // u8, then the eight display flags up to 106

// Floor for a timer period set through SetProperty: a request for 10 reaches the player as 30.
constexpr int32_t kLeastTimerPeriod = 30;
constexpr uint32_t kChildStyle = 0x40000000;
constexpr uint32_t kNoMove = 0x2;
constexpr uint32_t kNoZOrder = 0x4;
constexpr uint32_t kCommandOpen = 104;

// Pairs a command number received by OnCommand with the zoom it selects.
struct ZoomCommand {
    uint64_t command;
    uint32_t zoom;
};
constexpr ZoomCommand kZoomCommands[] = {{11050, 50}, {11100, 100}, {11200, 200}};

// The length is compared before the bytes, so a block too short for the text is a mismatch and is
// not read past its end. The terminating zero takes no part.
bool startsWith(const uint8_t* bytes, uint32_t length, const char* text, uint32_t at = 0)
{
    const std::size_t size = std::strlen(text);
    return length >= at + size && std::memcmp(bytes + at, text, size) == 0;
}

} // namespace

// Picks the extension from the leading bytes alone. Null, short or unknown data gets ".tmp", so
// the caller always has a usable suffix.
const char* MediaFileExtension(const uint8_t* bytes, uint32_t length)
{
    if (!bytes)
        return ".tmp";
    if (length >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && (bytes[3] == 0xB3 || bytes[3] == 0xBA))
        return ".mpg";
    if (startsWith(bytes, length, "ID3") || (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xF3))
        return ".mp3";
    if (startsWith(bytes, length, "MThd"))
        return ".mid";
    // A RIFF block carries a four-byte size after its mark and its form type at offset 8. "AVI"
    // there gives ".avi"; any other type, or a block cut before it, gives ".wav".
    if (startsWith(bytes, length, "RIFF"))
        return startsWith(bytes, length, "AVI", 8) ? ".avi" : ".wav";
    return ".tmp";
}

CMultiMedia::CMultiMedia()
{
    m_borderStyle = 1;
}

CMultiMedia::~CMultiMedia()
{
    // The temporary file goes with the control even when the window was never made.
    DeleteMediaFile();
}

// Null while the control has no peer, so callers test the result before using it. The cast is
// unchecked: the peer of this control must be a PGMediaPlayer.
Java::PGMediaPlayer* CMultiMedia::Player() const
{
    return static_cast<Java::PGMediaPlayer*>(GetPeer());
}

// Only fills the members from the record; OnCreate hands them to the player later. The record must
// reach at least offset 106, where the last flag lies.
uint32_t CMultiMedia::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_timerPeriod = FormDefLoad32(record + kTimerPeriodAt);
    m_zoom = FormDefLoad32(record + kZoomAt);
    const uint8_t* flags = record + kAutoSizeAt;
    m_autoSize = flags[0];
    m_repeat = flags[1];
    m_showMenu = flags[2];
    m_showMode = flags[3];
    m_showName = flags[4];
    m_showOpenMenu = flags[5];
    m_showPlayBar = flags[6];
    m_showPosition = flags[7];
    m_showRecord = flags[8];
    return style;
}

// Brings the player in line with the stored members, then loads media carried by the form
// definition. The reader may be null, as it is from CreateStartupMultiMedia, and then only the
// first half runs.
uint32_t CMultiMedia::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    (void)record;
    if (Java::PGMediaPlayer* player = Player()) {
        player->setPGMAutoSize(m_autoSize != 0);
        player->setPGMRepeat(m_repeat != 0);
        player->setPGMShowMenu(m_showMenu != 0);
        player->setPGMShowMode(m_showMode != 0);
        player->setPGMShowName(m_showName != 0);
        player->setPGMShowOpenMenu(m_showOpenMenu != 0);
        player->setPGMShowPlayBar(m_showPlayBar != 0);
        player->setPGMShowPosition(m_showPosition != 0);
        player->setPGMShowRecord(m_showRecord != 0);
        player->setPGMTimerPeriod(static_cast<int32_t>(m_timerPeriod));
        player->setPGMZoom(static_cast<int32_t>(m_zoom));
        player->setBackground(ResolveColor(GetBackColor()));
    }
    if (!reader)
        return VR_OK;
    FormDefinitionBinary media;
    // The block is read even without a player. A failed read ends the creation with an error,
    // unlike media that merely cannot be played.
    if (!reader->ReadBinary(media))
        return VR_SERVER_RECORD_CUT;
    if (media.present && media.length > 0 && Player()) {
        DskParam value;
        MakeParamBinaryBlock(&value, const_cast<uint8_t*>(media.data), media.length);
        // Media that cannot be played leaves the control without it.
        SetProperty(P::MediaData, &value);
    }
    return VR_OK;
}

// Stops the playing but closes nothing: m_mediaOpen and the temporary file stay until CloseMedia.
void CMultiMedia::ReleasePictures(bool flag)
{
    (void)flag;
    if (m_mediaOpen && Player())
        Player()->pgmStop();
}

// Can be called repeatedly, as an empty name ends it at once. The name and the ownership mark are
// cleared even when the removal fails, so the failure is logged once and not tried again.
void CMultiMedia::DeleteMediaFile()
{
    if (m_mediaFile.empty())
        return;
    // Only a file the control made itself is removed: a newFile name is the server's, not ours to delete.
    if (m_ownsMediaFile && vosDeleteFile(m_mediaFile.c_str()) != 0)
        ProgramLog().info("MultiMedia: the temporary file %s could not be removed", m_mediaFile.c_str());
    m_mediaFile.clear();
    m_ownsMediaFile = false;
}

// Puts the bytes into a temporary file the control owns and leaves its path in m_mediaFile. The
// previous file goes first, so the control tracks one file at a time; after a failure the name is
// empty.
uint32_t CMultiMedia::WriteMediaFile(const uint8_t* bytes, uint32_t length)
{
    DeleteMediaFile();
    const std::string directory = vosGetTempPath();
    std::string reserved;
    if (vosGetTempFileName(directory, "MM~", reserved) != 0) {
        ProgramLog().info("MultiMedia: no temporary file can be made in %s", directory.c_str());
        return VR_TEMP_FILE_FAILED;
    }
    // The reserved name keeps the unique tail; the media file is that name with the extension, made new
    // so that nothing already there is written through.
    const std::string name = reserved + MediaFileExtension(bytes, length);
    VOSBasicFile file;
    uint32_t result = file.open(name.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_ANY,
                                VOS_FILE_CREATE | VOS_FILE_NEW);
    // The reserved file served only to obtain a unique name, so it is removed whether or not the
    // media file could be made.
    vosDeleteFile(reserved.c_str());
    if (result != 0) {
        ProgramLog().info("MultiMedia: the media file %s cannot be made (%u)", name.c_str(), result);
        return VR_TEMP_FILE_FAILED;
    }
    result = length > 0 ? file.write(bytes, length) : 0;
    // Closed before the result is looked at, so that the file is no longer held when it is deleted
    // here or opened by the player.
    file.close();
    if (result != 0) {
        ProgramLog().info("MultiMedia: the media file %s cannot be written (%u)", name.c_str(), result);
        // A partly written file is removed here because m_mediaFile does not name it yet, and
        // DeleteMediaFile would not find it.
        vosDeleteFile(name.c_str());
        return VR_TEMP_FILE_FAILED;
    }
    m_mediaFile = name;
    m_ownsMediaFile = true;
    return VR_OK;
}

// Opens media by name and returns the player's own error code when that fails. Without a player it
// still marks the media as open and answers VR_OK.
uint32_t CMultiMedia::OpenMedia(const char* name)
{
    // Set before the player is asked, because CloseMedia returns early when this is false; a
    // failed open would then leave the temporary file behind.
    m_mediaOpen = true;
    if (Java::PGMediaPlayer* player = Player()) {
        const int32_t error = player->open(name ? name : "");
        if (error != 0) {
            CloseMedia(true);
            return static_cast<uint32_t>(error);
        }
        // The mode and the notification follow a successful open only; on failure CloseMedia has
        // set the mode back to no media and posted its own notification.
        m_mode = MULTIMEDIA_MODE_OPEN;
        PostDeferredEvent(EventNumber::NotifyMedia);
    }
    AdjustSize();
    return VR_OK;
}

// Undoes OpenMedia. The mode is reset even when nothing is open, while the rest runs once per
// opened media. The invalidate argument is false on the way to destruction, where a repaint has no
// use.
void CMultiMedia::CloseMedia(bool invalidate)
{
    m_mode = MULTIMEDIA_MODE_NO_MEDIA;
    if (!m_mediaOpen)
        return;
    // Cleared before the event and the player's close, so that a nested call ends at the check
    // above.
    m_mediaOpen = false;
    // A form that is unloading or a control being deleted gets no further event posted to it.
    if (!IsFormUnloading() && !IsDeleting())
        PostDeferredEvent(EventNumber::NotifyMedia);
    if (Java::PGMediaPlayer* player = Player())
        player->pgmClose();
    if (invalidate)
        InvalidateFrame();
    // Comes after the player's close, so that the file is no longer in use when it is removed.
    DeleteMediaFile();
}

// Fits the control around the player when auto-size is on; otherwise it only repaints. Without
// open media it does nothing, so callers need not check first.
void CMultiMedia::AdjustSize()
{
    if (!m_mediaOpen)
        return;
    Java::PGMediaPlayer* player = Player();
    if (!m_autoSize || !player) {
        InvalidateFrame();
        return;
    }
    Rect bounds{};
    if (!player->getBounds(bounds))
        return;
    const int32_t width = bounds.right - bounds.left;
    const int32_t height = bounds.bottom - bounds.top;
    // OnSize calls this method too, so a size that already fits must end here instead of setting
    // the window again.
    if (width == GetClientWidth() && height == GetClientHeight())
        return;
    // The difference between the outer and client size is the frame and is kept. A control 320
    // wide with client 316 has a frame of 4, so a player 640 wide makes it 644.
    const int32_t frameWidth = GetWidthField() - GetClientWidth();
    const int32_t frameHeight = GetHeightField() - GetClientHeight();
    // The zeros for the position are ignored because of kNoMove. The base version is called
    // directly, so the override below does not send the auto-size flag to the player again.
    CWindow::SetWindowPos(0, 0, width + frameWidth, height + frameHeight, kNoMove | kNoZOrder, 0);
}

// Stores one display flag and passes it to the player if there is one. Without a player the member
// still changes, and OnCreate hands it over later. An unreadable value changes nothing.
uint32_t CMultiMedia::SetPlayerFlag(uint32_t property, DskParam* value)
{
    bool on = false;
    if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
        return read;
    // Taken before the switch, because the flags may decide whether a status area is shown; the
    // comparison at the end needs the old answer.
    const bool showedStatus = ShowsStatus();
    Java::PGMediaPlayer* player = Player();
    const uint8_t byte = on ? 1 : 0;
    switch (property) {
    case P::Repeat:
        m_repeat = byte;
        if (player)
            player->setPGMRepeat(on);
        break;
    case P::ShowMenu:
        m_showMenu = byte;
        if (player)
            player->setPGMShowMenu(on);
        break;
    case P::ShowMode:
        m_showMode = byte;
        if (player)
            player->setPGMShowMode(on);
        break;
    case P::ShowName:
        m_showName = byte;
        if (player)
            player->setPGMShowName(on);
        break;
    case P::ShowOpenMenu:
        m_showOpenMenu = byte;
        if (player)
            player->setPGMShowOpenMenu(on);
        break;
    case P::ShowPlayBar:
        m_showPlayBar = byte;
        if (player)
            player->setPGMShowPlayBar(on);
        // The play bar resizes the control on every set, while the other flags do so only when
        // ShowsStatus changes its answer.
        AdjustSize();
        break;
    case P::ShowPos:
        m_showPosition = byte;
        if (player)
            player->setPGMShowPosition(on);
        break;
    case P::ShowRecord:
        m_showRecord = byte;
        if (player)
            player->setPGMShowRecord(on);
        break;
    default:
        break;
    }
    if (showedStatus != ShowsStatus())
        AdjustSize();
    return VR_OK;
}

// Replaces the media by the given bytes, by way of a temporary file, as the player opens media by
// name. Empty data just closes what is open.
uint32_t CMultiMedia::SetMediaData(DskParam* value)
{
    if (!value || (value->header.format != DSK_FMT_VORN_BINARY && value->header.format != DSKBINARYBLOCKPOINTER))
        return VR_WRONG_PARAM_TYPE;
    uint32_t length = 0;
    const void* bytes = GetParamBinary(value, &length);
    // A length without bytes is refused before CloseMedia, so a malformed value leaves the current
    // media playing.
    if (!bytes && length != 0)
        return VR_WRONG_PARAM_TYPE;
    CloseMedia(true);
    // Without a player the bytes are dropped and the answer is still VR_OK.
    if (!bytes || length == 0 || !Player())
        return VR_OK;
    if (const uint32_t written = WriteMediaFile(static_cast<const uint8_t*>(bytes), length); written != VR_OK)
        return written;
    // OpenMedia may close again, which deletes the file and clears the name.
    const std::string name = m_mediaFile;
    return OpenMedia(name.c_str());
}

// Values that the control keeps are stored first and then passed to the player, so they survive
// its absence. Commands and player-only values have no effect without a player and still answer
// VR_OK.
uint32_t CMultiMedia::SetProperty(uint32_t property, DskParam* value)
{
    Java::PGMediaPlayer* player = Player();
    int32_t number = 0;
    bool on = false;
    switch (property) {
    case WindowProperty::BorderStyle: {
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        if (number == m_borderStyle)
            return VR_OK;
        uint32_t result = VR_OK;
        // While the status is shown, a border of 0 is written straight to the member and the base
        // does not see it. Every other change goes through the base, whose result is returned
        // after the resizing.
        if (number == 0 && ShowsStatus())
            m_borderStyle = 0;
        else
            result = CControl::SetProperty(property, value);
        AdjustSize();
        return result;
    }
    case P::AutoSize:
        if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
            return read;
        if ((m_autoSize != 0) == on)
            return VR_OK;
        m_autoSize = on ? 1 : 0;
        if (player)
            player->setPGMAutoSize(on);
        AdjustSize();
        return VR_OK;
    case P::Repeat:
    case P::ShowMenu:
    case P::ShowMode:
    case P::ShowName:
    case P::ShowOpenMenu:
    case P::ShowPlayBar:
    case P::ShowPos:
    case P::ShowRecord:
        return SetPlayerFlag(property, value);
    case P::Position:
    case P::Speed:
    case P::TimerPeriod:
    case P::Volume:
    case P::Step:
        // These five are not kept in members: the value goes to the player or is lost. The number
        // is read first, so a wrong type is reported even without a player.
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        if (!player)
            return VR_OK;
        if (property == P::Position)
            player->setPGMMediaPosition(number);
        else if (property == P::Speed)
            player->setPGMSpeed(number);
        else if (property == P::TimerPeriod)
            player->setPGMTimerPeriod(number < kLeastTimerPeriod ? kLeastTimerPeriod : number);
        else if (property == P::Volume)
            player->setPGMVolume(number);
        else
            player->pgmStepRelative(number);
        return VR_OK;
    case P::Zoom:
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        if (static_cast<uint32_t>(number) == m_zoom)
            return VR_OK;
        // Kept as unsigned because the record holds it so; the player receives the signed number.
        m_zoom = static_cast<uint32_t>(number);
        if (player)
            player->setPGMZoom(number);
        AdjustSize();
        return VR_OK;
    case P::Close:
        CloseMedia(true);
        return VR_OK;
    case P::Eject:
    case P::Pause:
    case P::Play:
    case P::PlayReverse:
    case P::Record:
    case P::Resume:
    case P::Stop:
        // These are commands, so the value is not read at all and its type does not matter.
        if (!player)
            return VR_OK;
        switch (property) {
        case P::Eject: player->pgmEject(); break;
        case P::Pause: player->pgmPause(); break;
        case P::Play: player->pgmPlay(); break;
        case P::PlayReverse: player->pgmPlayReverse(); break;
        case P::Record: player->pgmRecord(); break;
        case P::Resume: player->pgmResume(); break;
        default: player->pgmStop(); break;
        }
        return VR_OK;
    case P::MediaData:
        return SetMediaData(value);
    case P::TimeFormat:
    case P::MediaName:
    case P::Save:
    case P::NewFile: {
        const char* text = CommandText(value, 0);
        // Checked for all four text properties before anything is closed, so a wrong type leaves
        // the open media alone.
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        if (property == P::TimeFormat) {
            if (player)
                player->setPGMTimeFormat(text);
            return VR_OK;
        }
        if (property == P::Save) {
            if (player)
                player->pgmSave(text);
            return VR_OK;
        }
        CloseMedia(true);
        // An empty media name is the way to unload: the old media is closed and nothing is opened.
        if (property == P::MediaName)
            return *text ? OpenMedia(text) : VR_OK;
        // Stored after CloseMedia, which would have cleared it. The ownership mark stays false,
        // and m_mediaOpen is not set by this path.
        m_mediaFile = text;
        if (player)
            player->pgmNewFile(text);
        return VR_OK;
    }
    default:
        return CControl::SetProperty(property, value);
    }
}

// Reads the media back from the file that the player names. A missing player, name or file, an
// empty file, and one too long for a 32-bit length all give empty binary data, not an error.
uint32_t CMultiMedia::GetMediaData(DskParam* out)
{
    Java::PGMediaPlayer* player = Player();
    char* url = player ? player->getPGMMediaName() : nullptr;
    if (!url)
        return SetParamBinary(out, nullptr, 0);
    // Skips five characters, so the slash stays: "file:/tmp/a.mid" becomes "/tmp/a.mid".
    const char* name = std::strncmp(url, "file:/", 6) == 0 ? url + 5 : url;
    VOSBasicFile file;
    uint64_t size = 0;
    uint32_t result = file.open(name, VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ, VOS_FILE_SHARE_ANY, 0);
    // Freed only after the open, since name points into this text. It belongs to the private heap,
    // unlike the buffer below, which comes from the default heap.
    vosPrivateHeap().free(url);
    if (result != 0 || file.length(size) != 0 || size == 0 || size > UINT32_MAX)
        return SetParamBinary(out, nullptr, 0);
    auto* bytes = static_cast<uint8_t*>(vosDefaultHeap().alloc(static_cast<std::size_t>(size)));
    if (!bytes)
        return VR_OUT_OF_MEMORY;
    result = file.readExactly(bytes, static_cast<std::size_t>(size));
    if (result == 0)
        result = SetParamBinary(out, bytes, static_cast<uint32_t>(size));
    vosDefaultHeap().free(bytes);
    return result;
}

// Numbers and abilities are asked from the player at each call, with 0 or false when there is
// none. That holds for the zoom and timer period too, although members for them exist.
uint32_t CMultiMedia::GetProperty(uint32_t property, DskParam* value)
{
    Java::PGMediaPlayer* player = Player();
    switch (property) {
    case P::Position:
    case P::Speed:
    case P::TimerPeriod:
    case P::Volume:
    case P::Zoom:
    case P::EndPosition:
    case P::GetLength:
    case P::StartPosition: {
        int32_t number = 0;
        if (player) {
            switch (property) {
            case P::Position: number = player->getPGMMediaPosition(); break;
            case P::Speed: number = player->getPGMSpeed(); break;
            case P::TimerPeriod: number = player->getPGMTimerPeriod(); break;
            case P::Volume: number = player->getPGMVolume(); break;
            case P::Zoom: number = player->getPGMZoom(); break;
            case P::EndPosition: number = player->getPGMEndPosition(); break;
            case P::GetLength: number = player->getPGMLength(); break;
            default: number = player->getPGMStartPosition(); break;
            }
        }
        return SetOutInteger(value, number);
    }
    case P::CanEject:
    case P::CanPlay:
    case P::CanRecord:
    case P::CanSave:
    case P::HasAudio:
    case P::HasVideo:
    case P::UsersFiles: {
        bool on = false;
        if (player) {
            switch (property) {
            case P::CanEject: on = player->getPGMCanEject(); break;
            case P::CanPlay: on = player->getPGMCanPlay(); break;
            case P::CanRecord: on = player->getPGMCanRecord(); break;
            case P::CanSave: on = player->getPGMCanSave(); break;
            case P::HasAudio: on = player->getPGMHasAudio(); break;
            case P::HasVideo: on = player->getPGMHasVideo(); break;
            default: on = player->getPGMUsesFiles(); break;
            }
        }
        return SetOutBoolean(value, on);
    }
    // The mode is the control's own record, kept by OpenMedia, CloseMedia and the NotifyMode
    // event, so the player is not asked.
    case P::GetMode:
        return SetOutInteger(value, m_mode);
    case P::TimeFormat: {
        char* text = player ? player->getPGMTimeFormat() : nullptr;
        const uint32_t result = SetOutText(value, text ? text : "");
        if (text)
            vosPrivateHeap().free(text);
        return result;
    }
    case P::MediaData:
        return GetMediaData(value);
    case P::MediaName: {
        // A file made from bytes or named by NewFile is answered first; the player is asked only
        // when no such name is held.
        if (!m_mediaFile.empty())
            return SetOutText(value, m_mediaFile.c_str());
        char* url = player ? player->getPGMMediaName() : nullptr;
        const char* name = url ? url : "";
        if (std::strncmp(name, "file:/", 6) == 0)
            name += 6;
        const uint32_t result = SetOutText(value, name);
        if (url)
            vosPrivateHeap().free(url);
        return result;
    }
    default:
        return CWindow::GetProperty(property, value);
    }
}

uint32_t CMultiMedia::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    switch (method) {
    case WindowMethod::OpenDialog: {
        // Closed before the dialog appears, so a cancelled choice leaves the control without media
        // and still answers VR_OK.
        CloseMedia(true);
        CApplication* application = GetApplication();
        if (!application)
            return VR_OPTION_OFF;
        char* chosen = application->GetCommonDialogs().OpenMultiMediaDialog();
        if (!chosen)
            return VR_OK;
        const uint32_t result = OpenMedia(chosen);
        // The chosen name is ours to free, and only after OpenMedia has used it, whether or not
        // the open succeeded.
        vosPrivateHeap().free(chosen);
        return result;
    }
    case WindowMethod::SendString:
        return SetOutText(out, "");
    case WindowMethod::PlayFromTo: {
        Java::PGMediaPlayer* player = Player();
        if (!player)
            return VR_OK;
        int32_t from = 0;
        int32_t to = 0;
        // The range sits in elements 1 and 2 of the values. Both are read before the player
        // starts, so a bad end position plays nothing.
        if (const VRESULT read = CommandInteger(in, 1, &from); read != VR_OK)
            return read;
        if (const VRESULT read = CommandInteger(in, 2, &to); read != VR_OK)
            return read;
        player->pgmPlayFromTo(from, to);
        return VR_OK;
    }
    default:
        return CControl::CallMethod(method, in, out);
    }
}

// Picks up the new mode from the event on its way through, so that GetMode agrees with it by the
// time the base handles the event.
uint32_t CMultiMedia::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    if (event == EventNumber::NotifyMode) {
        int32_t mode = 0;
        // An unreadable mode keeps the old one, and the event is passed on all the same.
        if (CommandInteger(parameters, 0, &mode) == VR_OK)
            m_mode = static_cast<uint8_t>(mode);
    }
    return CControl::FireEvent(event, parameters, result);
}

// Returns true for a command it recognises, even when that had no effect; other commands go to the
// window.
bool CMultiMedia::OnCommand(uint64_t wParam, int64_t lParam)
{
    if (wParam == kCommandOpen) {
        CallMethod(WindowMethod::OpenDialog, nullptr, nullptr);
        return true;
    }
    for (const ZoomCommand& command : kZoomCommands) {
        if (wParam != command.command)
            continue;
        // A zoom of 0 is left alone by these commands. With any other zoom, command 11200 stores
        // 200, tells the player and refits the control.
        if (m_zoom != 0) {
            m_zoom = command.zoom;
            if (Java::PGMediaPlayer* player = Player())
                player->setPGMZoom(static_cast<int32_t>(m_zoom));
            AdjustSize();
        }
        return true;
    }
    return CWindow::OnCommand(wParam, lParam);
}

void CMultiMedia::OnSize(uint32_t kind, int32_t width, int32_t height)
{
    (void)kind, (void)width, (void)height;
    PrepareSkinImage();
    AdjustSize();
}

void CMultiMedia::SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags,
                               uint32_t reason)
{
    // The window takes its new place first; then a player with open media is given the auto-size
    // flag again.
    CWindow::SetWindowPos(x, y, width, height, flags, reason);
    if (m_mediaOpen && Player())
        Player()->setPGMAutoSize(m_autoSize != 0);
}

void CMultiMedia::Destroy()
{
    // Media is closed while the player still exists, before the base destroys the window.
    if (Player() && m_mediaOpen)
        CloseMedia(false);
    CWindow::Destroy();
}

void CMultiMedia::OnDestroy()
{
    // After Destroy has closed the media this call only resets the mode, as m_mediaOpen is already
    // false. It does the closing when destruction did not come through Destroy.
    CloseMedia(false);
    CControl::OnDestroy();
}

// Builds the control without a definition record: members first, then the links to the form, the
// window, the player's settings, the media, and last the showing and playing.
uint32_t CMultiMedia::CreateStartupMultiMedia(CControlHost* form, const Rect& rect, const char* file)
{
    m_autoSize = 1;
    m_repeat = 1;
    m_borderStyle = 0;
    SetName("Startup MultiMedia");
    SetOwnerForm(form);
    CWindow::SetParent(form, true);
    m_backColor = GetDefaultBackColor();
    LinkInFormList();
    const uint32_t result = Create(0, "", kChildStyle, rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top, form);
    if (result != VR_OK) {
        // A window that cannot be made is an error for the caller, whereas a spinner that cannot
        // be played is only logged and answered with VR_OK, so the form can go on without it.
        Destroy();
        return result;
    }
    // No record was applied, so this call carries the members set above, such as repeat, to the
    // player before it opens the file.
    OnCreate(nullptr, nullptr);
    if (OpenMedia(file) != VR_OK) {
        ProgramLog().info("Start-up form: the spinner %s cannot be played", file ? file : "");
        Destroy();
        return VR_OK;
    }
    // Shown only after the media has opened, so a spinner that fails does not appear as an empty
    // control.
    SetVisible(true);
    DskParam play;
    MakeParamBoolean(&play, true);
    SetProperty(P::Play, &play);
    return VR_OK;
}
