#pragma once
// The multimedia control: its window is the Java media player, which plays, records and draws; the control
// keeps the player's settings, forwards the player properties, loads media from a file name or from bytes
// the server sends (written to a temporary file of its own first) and reports opening and closing as
// notifyMedia. The start-up form plays its spinner in one.
#include <string>

#include "controlbase/CControl.h"
#include "controlbase/CDialogControl.h"
#include "general/protocol/PeerKinds.h"
#include "general/protocol/WindowTypes.h"

namespace Java {
class PGMediaPlayer;
} // namespace Java

// getMode answers.
constexpr uint8_t MULTIMEDIA_MODE_NO_MEDIA = 1;
constexpr uint8_t MULTIMEDIA_MODE_OPEN = 2;

// The extension media bytes are written under, from their first bytes (".tmp" for bytes it does not know).
const char* MediaFileExtension(const uint8_t* bytes, uint32_t length);

class CMultiMedia : public CControl, public CDialogControl {
public:
    CMultiMedia();
    ~CMultiMedia() override;

    uint32_t GetType() const override { return WindowType::MultiMedia; }
    uint32_t GetDefinitionSize() override { return 107; }
    int32_t GetPeerKind() const override { return PeerKind::MediaPlayer; }
    bool IsNativeControl() override { return true; }
    bool HasPaintObject() override { return true; }
    bool FilterRequest(uint32_t, uint32_t) override { return false; }
    bool StoresCaption(const char*) override { return false; }
    // The player draws itself.
    void Paint(CCanvas*, const Rect&, const Rect&, int32_t) override {}
    bool OnEraseBackground(CCanvas*) override { return false; }

    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    void ReleasePictures(bool flag) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    void OnSize(uint32_t kind, int32_t width, int32_t height) override;
    bool OnCommand(uint64_t wParam, int64_t lParam) override;
    void SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags,
                      uint32_t reason) override;
    void Destroy() override;
    void OnDestroy() override;

    uint32_t OpenMedia(const char* name);
    void CloseMedia(bool invalidate);
    // Writes the bytes to a new temporary file "MM~..." whose name goes to m_mediaFile; 14014 when the
    // file cannot be made or written.
    uint32_t WriteMediaFile(const uint8_t* bytes, uint32_t length);
    void AdjustSize();
    // The start-up form's spinner: plays the file in a control of the form at the rectangle.
    uint32_t CreateStartupMultiMedia(CControlHost* form, const Rect& rect, const char* file) override;
    CDialogControl* AsDialogControl() override { return this; }

    const std::string& GetMediaFile() const { return m_mediaFile; }
    bool IsMediaOpen() const { return m_mediaOpen; }
    uint8_t GetMode() const { return m_mode; }
    uint32_t GetZoom() const { return m_zoom; }
    uint32_t GetTimerPeriod() const { return m_timerPeriod; }
    bool IsAutoSize() const { return m_autoSize != 0; }
    bool IsRepeat() const { return m_repeat != 0; }

protected:
    Java::PGMediaPlayer* Player() const;
    // Any of showMode, showName and showPos on.
    bool ShowsStatus() const { return m_showMode || m_showName || m_showPosition; }
    uint32_t SetPlayerFlag(uint32_t property, DskParam* value);
    uint32_t SetMediaData(DskParam* value);
    uint32_t GetMediaData(DskParam* out);
    void DeleteMediaFile();

    std::string m_mediaFile;
    uint32_t m_timerPeriod = 100;
    uint32_t m_zoom = 100;
    uint8_t m_mode = MULTIMEDIA_MODE_NO_MEDIA;
    uint8_t m_autoSize = 0;
    bool m_mediaOpen = false;
    // The media file is one the control wrote itself and deletes when the media closes.
    bool m_ownsMediaFile = false;
    uint8_t m_repeat = 0;
    uint8_t m_showMenu = 0;
    uint8_t m_showMode = 0;
    uint8_t m_showName = 0;
    uint8_t m_showOpenMenu = 0;
    uint8_t m_showPlayBar = 0;
    uint8_t m_showPosition = 0;
    uint8_t m_showRecord = 0;
};
