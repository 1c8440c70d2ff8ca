#pragma once
// The start-up application's splash settings and the decisions of the splash screen and the download
// progress, kept free of windows so that they can be checked on their own.
#include <cstddef>
#include <cstdint>

#include "general/SettingLists.h"

class CInUsePic;

// A text of the start-up form: up to four position values (-1 when not given) and its font and colours.
struct SplashText {
    int32_t position[4];
    NameIntBoolIntInt fontColors;
};

enum SplashTextIndex { SPLASH_STATUS, SPLASH_APPLICATION, SPLASH_SCHEMA, SPLASH_SERVER, SPLASH_PATH, SPLASH_VERSION };
constexpr int kSplashTextCount = 6;

// The record the start-up form is made from; the form takes over the picture and the spinner name.
struct SplashSettings {
    CInUsePic* picture;
    char* spinnerFile;           // on the private heap; null: no spinner
    int32_t spinnerPosition[4];  // read only with a spinner
    SplashText texts[kSplashTextCount];
};
static_assert(sizeof(SplashSettings) == 416, "the start-up form reads a record of 416 bytes");

// Where the splash picture comes from: a built-in resource, else the file.
struct SplashPictureSource {
    uint32_t resourceId; // 0: the file
    char file[257];
};

// The built-in picture of an application of a schema (PNG resource of type 256).
uint32_t SplashResourceId(const char* schema, const char* application);
// "SplashScreenFile": "<default>", empty or "vorn" in any case take the built-in picture.
SplashPictureSource ChooseSplashPicture(const char* setting, const char* schema, const char* application);
// The splash picture: the built-in one, else (or when the program has none) the file read whole; none
// for a file that is missing, empty, unreadable or no picture.
CInUsePic* LoadSplashPicture(const SplashPictureSource& source);
// "AviFile": the spinner's file, or null for none ("none", "<none>" or empty).
const char* SplashSpinnerFile(const char* setting);

// Reads the section "Vorn" into the record (cleared first) and the picture's source: false when the
// splash screen is turned off. The settings of older releases are carried over first.
bool ReadSplashSettings(const char* schema, const char* application, SplashSettings* record,
                        SplashPictureSource* picture);
// Frees what the record holds when no form took it.
void ReleaseSplashSettings(SplashSettings* record);

// What an update of the download progress does, from the message being read.
struct DownloadProgressStep {
    bool create;       // the progress form is to be made now
    bool update;       // its label and bar are set
    bool show;         // it is brought to the front and marked shown
    uint32_t percent;  // the bar, 0 to 100
};

constexpr uint32_t kProgressLeastBytes = 40000;
constexpr uint32_t kProgressFirstMs = 1500;
constexpr uint32_t kProgressShowMs = 4000;

// elapsedMs: since the message's reading began; haveForm and shown: the progress form's state.
DownloadProgressStep DecideDownloadProgress(uint32_t expected, uint32_t received, uint32_t elapsedMs, bool haveForm,
                                            bool shown);
// "Downloading data: %u of %u bytes"; answers the characters written.
std::size_t FormatDownloadLabel(char* buffer, std::size_t size, uint32_t received, uint32_t expected);
