// The client-side services of commands 158 and 210, by sub-command: message box, library call, ini and
// profile strings, output viewer, and the OS library's file services with their pending errors.
#include <cctype>
#include <cstring>
#include <string>

#include "applic/ApplicationCommands.h"
#include "applic/RequestValues.h"
#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "vomos/Directories.h"
#include "vomos/DllDesc.h"
#include "vomos/IniSettings.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint32_t kProfileStringMax = 32768;
constexpr uint32_t kFileClose = 50;

// TODO: the OS library's file, folder, process, sound and device services for the server
// (vosThinClientProcessing) are not part of this platform layer yet; every such sub-command is answered
// as not handled.
uint32_t thinClientProcessing(uint32_t, DskParam*, DskParam*)
{
    return VR_NOT_HANDLED;
}

bool isFileRead(uint32_t subCommand)
{
    switch (subCommand) {
    case 50: case 52: case 64: case 73: case 74: case 75: case 83: case 87: case 88: case 91: case 95: case 96:
        return true;
    default:
        return false;
    }
}

bool isFileWrite(uint32_t subCommand)
{
    return subCommand == 80 || subCommand == 81 || subCommand == 89 || subCommand == 90;
}

// The file object: a call-back reference, alone or first in a list.
const DskParam* fileObject(DskParam* value)
{
    const DskParam* element = CommandElement(value, 0);
    return element && element->header.format == DSK_FMT_CALLBACK_REF ? element : nullptr;
}

// A library the server names is taken only from the program's own directory, by plain name: a name
// with a directory part would let the server load any file of the machine.
std::string libraryInProgramDirectory(const char* name)
{
    if (!name || !*name || std::strchr(name, '/') || std::strchr(name, '\\'))
        return std::string();
    std::string base(name);
    auto endsWith = [&base](const char* suffix) {
        const std::size_t n = std::strlen(suffix);
        if (base.size() < n)
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(base[base.size() - n + i])) != suffix[i])
                return false;
        }
        return true;
    };
    if (endsWith(".so"))
        return vosGetInstallDirectory() + "/" + base;
    if (endsWith(".dll"))
        base.resize(base.size() - 4);
    return vosGetInstallDirectory() + "/lib" + base + ".so";
}

uint32_t callLibraryFunction(DskParam* value, DskParam* out)
{
    const uint32_t count = CommandValueCount(value);
    if (!value || value->header.format != DSKPARAMLIST || count < 3)
        return VR_WRONG_PARAM_TYPE;
    const char* library = CommandText(value, 0);
    const char* entry = CommandText(value, 1);
    DskParam* resultPlace = CommandElement(value, 2);
    if (!library || !entry || !resultPlace)
        return VR_WRONG_PARAM_TYPE;
    const std::string path = libraryInProgramDirectory(library);
    if (path.empty()) {
        ProgramLog().log("Library call refused: '%s' is not a plain library name", library);
        return VOS_DLL_NOT_LOADED;
    }
    DllDesc dll(path.c_str());
    if (!dll.isLoaded())
        return VOS_DLL_NOT_LOADED;
    if (!dll.getMethod(entry))
        return VOS_DLL_NO_ENTRY;

    // The input: none with three elements, the fourth with four, else the list without its first three.
    DskParam* input = nullptr;
    DskParam* saved[3] = {};
    const uint16_t savedCount = value->body.list.count;
    if (count == 4) {
        input = CommandElement(value, 3);
    } else if (count > 4) {
        for (uint32_t i = 0; i < 3; ++i)
            saved[i] = value->body.list.items[i];
        std::memmove(&value->body.list.items[0], &value->body.list.items[3], sizeof(DskParam*) * (count - 3));
        value->body.list.count = static_cast<uint16_t>(count - 3);
        input = value;
    }
    const uint32_t answer = dll.callFunction(entry, input, out);
    if (count > 4) {
        std::memmove(&value->body.list.items[3], &value->body.list.items[0], sizeof(DskParam*) * (count - 3));
        for (uint32_t i = 0; i < 3; ++i)
            value->body.list.items[i] = saved[i];
        value->body.list.count = savedCount;
    }
    dll.unload();
    return SetOutInteger(resultPlace, static_cast<int32_t>(answer));
}

uint32_t getProfileString(DskParam* value, DskParam* out)
{
    const char* file = CommandText(value, 0);
    const char* section = CommandText(value, 1);
    const char* key = CommandText(value, 2);
    const char* fallback = CommandText(value, 3);
    if (!file || !section || !key || !fallback)
        return VR_WRONG_PARAM_TYPE;
    char* buffer = static_cast<char*>(vosPrivateHeap().allocZeroed(kProfileStringMax));
    if (!buffer)
        return VR_OUT_OF_MEMORY;
    const std::size_t length = vosGetProfileString(file, section, key, fallback, buffer, kProfileStringMax);
    // A list of names comes nul-separated: the server gets them separated by blanks.
    if (!*section || !*key) {
        for (std::size_t i = 0; i < length && i + 1 < kProfileStringMax; ++i) {
            if (buffer[i] == '\0')
                buffer[i] = ' ';
        }
    }
    const uint32_t result = SetOutText(out, buffer);
    vosPrivateHeap().free(buffer);
    return result;
}

uint32_t setProfileString(DskParam* value, DskParam* out)
{
    const char* file = CommandText(value, 0);
    const char* section = CommandText(value, 1);
    const char* key = CommandText(value, 2);
    const char* text = CommandText(value, 3);
    if (!file || !section || !key || !text)
        return VR_WRONG_PARAM_TYPE;
    return SetOutBoolean(out, vosSaveProfileString(file, section, key, text));
}

} // namespace

uint32_t* CApplication::FilePendingErrorSlot(uint64_t reference)
{
    for (uint32_t i = 0; i < m_filePendingErrors.count(); ++i) {
        FilePendingError* entry = m_filePendingErrors.elementAddress(i);
        if (entry->reference == reference)
            return &entry->error;
    }
    const uint32_t before = m_filePendingErrors.count();
    m_filePendingErrors.insertAt(FilePendingError{reference, 0}, before + 1);
    if (m_filePendingErrors.count() != before + 1)
        return nullptr;
    return &m_filePendingErrors.elementAddress(before)->error;
}

void CApplication::ForgetFilePendingError(uint64_t reference)
{
    for (uint32_t i = 0; i < m_filePendingErrors.count(); ++i) {
        if (m_filePendingErrors.elementAddress(i)->reference == reference) {
            m_filePendingErrors.removeAt(i + 1);
            return;
        }
    }
}

uint32_t CApplication::ClientCommandEx(uint32_t subCommand, DskParam* param1, DskParam* param2)
{
    switch (subCommand) {
    case 3:
        BeginModal();
        return VR_OK;
    case 4:
        EndModal(nullptr);
        return VR_OK;
    case 5:
        // TODO: the exception dialog is the client's own form of a later issue; until it exists nothing is
        // shown, as with the client procedure's command.
        return VR_OK;
    case 6:
        return RunInputDialog(param1);
    case 82:
        return m_commonDialogs.BrowseForFolder(param1, param2);
    case 7:
        GetAppCommandRuntime().clearOutputViewer();
        return VR_OK;
    case 8:
        GetAppCommandRuntime().closeOutputViewer();
        return VR_OK;
    case 9:
        return GetAppCommandRuntime().writeOutputViewer(param1);
    case APP_SUB_MSG_BOX: {
        const char* text = CommandText(param1, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        const char* caption = CommandText(param1, 1);
        int32_t style = 0;
        if (CommandValueCount(param1) > 2 && CommandInteger(param1, 2, &style) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        // The application's other forms take no input while the box is up.
        CForm* staying = BeginModal();
        const int32_t answer = GetAppCommandRuntime().messageBox(text, caption && *caption ? caption : GetName(),
                                                                 static_cast<uint32_t>(style));
        EndModal(staying);
        return SetOutInteger(param2, answer);
    }
    case APP_SUB_CALL_LIBRARY:
        return callLibraryFunction(param1, param2);
    case APP_SUB_GET_INI_FILE_NAME:
        return SetOutText(param2, getIniFileName().c_str());
    case APP_SUB_GET_PROFILE_STRING:
        return getProfileString(param1, param2);
    case APP_SUB_SET_PROFILE_STRING:
        return setProfileString(param1, param2);
    default:
        break;
    }
    if (isFileRead(subCommand) || isFileWrite(subCommand)) {
        const DskParam* file = fileObject(param1);
        if (!file)
            return VR_WRONG_PARAM_TYPE;
        uint32_t* pending = FilePendingErrorSlot(file->body.callback.value);
        if (!pending)
            return VR_OUT_OF_MEMORY;
        // A failed write is told by the next operation that is not a write; writes after it are skipped.
        if (isFileWrite(subCommand)) {
            if (*pending == VR_OK)
                *pending = thinClientProcessing(subCommand, param1, param2);
            return VR_OK;
        }
        const uint32_t taken = *pending;
        *pending = VR_OK;
        const uint32_t result = thinClientProcessing(subCommand, param1, param2);
        if (subCommand == kFileClose)
            ForgetFilePendingError(file->body.callback.value);
        return taken != VR_OK ? taken : result;
    }
    return thinClientProcessing(subCommand, param1, param2);
}
