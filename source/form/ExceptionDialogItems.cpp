// The tables of the exception and lock dialogs.
#include "form/ExceptionDialogItems.h"

#include <cstring>
#include "general/protocol/WindowTypes.h"
#include "vomos/IniFile.h"

namespace {

constexpr ExceptionDialogKind kDialogs[] = {
    {"DISPLAY_EXCEPTION_INFO", 35},
    {"LOCK_EXCEPTION_INFO", 29},
    {"LOCK_RETRY_DLG", 0},
    {"DISPLAY_ODBC_EXCEPTION_INFO", 29},
};

// Indexed by element - 29 in ExceptionDialogItemOf, so its length must match the range 29 to 34
// tested there.
constexpr uint32_t kLastItems[] = {81, 82, 5, 83, 1000, 515};

// The messages manual's file name; any folder in front of it.
constexpr const char* kMessagesManual = "vornmsgs.html";

} // namespace

// The result points into the static table, so the caller must not free it; a null or unknown name
// gives null.
const ExceptionDialogKind* FindExceptionDialog(const char* name)
{
    if (!name)
        return nullptr;
    for (const ExceptionDialogKind& kind : kDialogs) {
        if (std::strcmp(kind.name, name) == 0)
            return &kind;
    }
    return nullptr;
}

// Maps three runs of elements to item ids: 5 to 17 become 501 to 513, 18 to 28 become 401 to 411,
// and 29 to 34 come from the table, so 31 gives 5. Other elements give 0.
uint32_t ExceptionDialogItemOf(uint32_t element)
{
    if (element >= 5 && element <= 17)
        return 501 + (element - 5);
    if (element >= 18 && element <= 28)
        return 401 + (element - 18);
    if (element >= 29 && element <= 34)
        return kLastItems[element - 29];
    return 0;
}

// 0 tells the caller that the window type has no text property here.
uint32_t DialogTextProperty(uint32_t windowType)
{
    switch (windowType) {
    case WindowType::Button:
        return 303;
    case WindowType::Label:
        return 902;
    case WindowType::GroupBox:
        return 800;
    case WindowType::TextBox:
        return 1916;
    case WindowType::CheckBox:
        return 401;
    default:
        return 0;
    }
}

bool IsMessagesManual(const char* helpFile)
{
    if (!helpFile)
        return false;
    // Only the part after the last '/' is compared, so "help/vornmsgs.html" matches as the bare
    // name does.
    const char* slash = std::strrchr(helpFile, '/');
    const char* base = slash ? slash + 1 : helpFile;
    return vosSameName(base, kMessagesManual);
}
