#pragma once
// The application commands: server requests whose target is the application object, the sub-commands of
// the client-side services (commands 158 and 210), and what both ask of the client runtime.
#include <cstdint>

class CApplication;
struct DskParam;

// Application commands (the option of commands 158 and 210 is the sub-command).
constexpr uint32_t APP_CMD_DISCARD_PICTURE_CACHE = 75;
constexpr uint32_t APP_CMD_COPY_STRING_TO_CLIPBOARD = 103;
constexpr uint32_t APP_CMD_COPY_STRING_FROM_CLIPBOARD = 104;
constexpr uint32_t APP_CMD_IS_APP_RUNNING = 114;
constexpr uint32_t APP_CMD_ACTIVATE_APP = 130;
constexpr uint32_t APP_CMD_FORM_CREATE = 138;
constexpr uint32_t APP_CMD_SCRIPT_ENDED = 154;
constexpr uint32_t APP_CMD_SCRIPT_STARTED = 155;
constexpr uint32_t APP_CMD_START_APPLICATION = 156;
constexpr uint32_t APP_CMD_THIN_CLIENT_COMMAND = 158;
constexpr uint32_t APP_CMD_SESSION_TIMEOUT = 159;
constexpr uint32_t APP_CMD_FORCED_OFF = 169;
constexpr uint32_t APP_CMD_FIND_APP = 170;
constexpr uint32_t APP_CMD_MOUSE_POINTER = 203;
constexpr uint32_t APP_CMD_INITIALIZE = 208;
constexpr uint32_t APP_CMD_THIN_CLIENT_COMMAND_EX = 210;
constexpr uint32_t APP_CMD_SET_MOUSE_MOVE_TIME = 211;
constexpr uint32_t APP_CMD_SET_MDI_CAPTION = 213;
constexpr uint32_t APP_CMD_SET_MSGBOX_STRINGS = 216;

// Picture bytes into another format, into an out value or a file.
constexpr uint32_t APP_CMD_CONVERT_PICTURE = 102;
constexpr uint32_t APP_CMD_CONVERT_PIC_TO_FILE = 139;

// Sub-commands of the client-side services.
constexpr uint32_t APP_SUB_MSG_BOX = 10;
constexpr uint32_t APP_SUB_CALL_LIBRARY = 20;
constexpr uint32_t APP_SUB_GET_INI_FILE_NAME = 21;
constexpr uint32_t APP_SUB_GET_PROFILE_STRING = 22;
constexpr uint32_t APP_SUB_SET_PROFILE_STRING = 23;

// What the commands and the error reports ask of the client runtime. The runtime installs its own when
// the program is built with it; each default answers as a process without a runtime does.
struct AppCommandRuntime {
    // The program message box: Windows styles in, Windows buttons out.
    int32_t (*messageBox)(const char* text, const char* caption, uint32_t style);
    // Lists a new application and starts its threads; 0 or the failure's code.
    uint32_t (*registerApplication)(CApplication* application);
    void (*discardServerPictures)();
    void (*clearOutputViewer)();
    void (*closeOutputViewer)();
    uint32_t (*writeOutputViewer)(DskParam* value);
    // Picture bytes into another format: requests 102 (list of the bytes and the kind; out value) and 139
    // (the bytes; list of the file name and the kind). Without the picture layer: not handled.
    uint32_t (*convertPicture)(DskParam* list, DskParam* out);
    uint32_t (*convertPicToFile)(DskParam* picture, DskParam* list);
    // The font commands 106, 109 to 113 and 200 (the change of the default font reaching every form's
    // controls). Without the font layer: not handled.
    uint32_t (*fontCommand)(CApplication* application, uint32_t command, DskParam* in, DskParam* out);
};

void SetAppCommandRuntime(const AppCommandRuntime& runtime);
const AppCommandRuntime& GetAppCommandRuntime();
// The defaults, for a runtime that wants to keep some of them.
AppCommandRuntime DefaultAppCommandRuntime();
