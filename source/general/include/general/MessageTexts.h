#pragma once
// Numbers of the platform's message texts that the client shows of its own accord: status lines, captions
// and the sentences of its boxes. The result codes (ResultCodes.h) are numbers of the same file.
#include <cstdint>

namespace MessageText {

constexpr uint32_t ProgramNotStarted = 14164;
constexpr uint32_t OtherClientDownloading = 14165;
constexpr uint32_t OpeningDatabase = 14506;
constexpr uint32_t InitializingApplication = 14507;
constexpr uint32_t StartingApplication = 14508;
constexpr uint32_t ConnectingToServer = 14509;
constexpr uint32_t CheckingDownloads = 14510;
constexpr uint32_t OperatingSystemError = 14515;
constexpr uint32_t ErrorCaption = 14539;
constexpr uint32_t MessageCaption = 14541;
constexpr uint32_t StartFailed = 14542;
constexpr uint32_t ApplicationNotStarted = 14544;
constexpr uint32_t StartupStopped = 14546;

} // namespace MessageText
