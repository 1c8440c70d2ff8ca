// The one log line of a picture that cannot be made.
#include "inusepic/CInUsePic.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "applic/ProgramLog.h"
#include "applic/RunTimeState.h"
#include "vomos/VomLog.h"
#include "win32/Error.h"

VRESULT LogPictureFailure(CInUsePic*, uint32_t windowsError, const char* format, ...)
{
    char line[1000];
    va_list args;
    va_start(args, format);
    // A message longer than the buffer is cut. The length is therefore measured with strlen, since
    // vsnprintf would return the uncut length and make the remaining size below wrap around.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::size_t used = std::strlen(line);
    if (windowsError != 0) {
        char text[100] = "";
        FormatMessageText(windowsError, text, sizeof text);
        std::snprintf(line + used, sizeof line - used, " - Windows error: %u '%s'", windowsError, text);
        used = std::strlen(line);
    }
    // The count is reported as 0 when there is no runtime.
    CRunTimeState* runtime = AppRunTime();
    const uint32_t inUse = runtime ? runtime->CountPicturesInUse() : 0;
    std::snprintf(line + used, sizeof line - used, " - Images in use: %u", inUse);
    ProgramLog().log("%s", line);
    // A constant result lets callers log and return in one statement.
    return VR_PICTURE_FAILED;
}
