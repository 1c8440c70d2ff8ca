// A stand-in for one platform library of standard mode. Its behaviour comes from the environment:
//   VORN_STANDIN_<NAME>_VERSION  the version its DllGetVersion answers, "major.minor.release.build"
//                                (default "6.3.12.0"); "none" leaves the entry out of the answer (1008)
//   VORN_STANDIN_VRNPMAP_HANDSHAKE  the answer to command 23, the version hand-shake (default 0)
//   VORN_STANDIN_VRNPMAP_STARTUP    the answer to command 18, the start-up call (default 0)
//   VORN_STANDIN_VRNPMAP_ANSWER_<n> the answer to any other command n (default 0)
//   VORN_STANDIN_LOG                a file to which every call is appended as one line
#include "vomos/DllDesc.h"
#include "vomutil/DskParam.h"

#include <dlfcn.h>

#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One source serves every stand-in: each knows which one it is by the name of the library it was loaded
// from ("libvom.so" is "vom"), and reads the settings under VORN_STANDIN_<NAME>.
struct Identity {
    char name[32] = "standin";
    char variable[64] = "VORN_STANDIN_STANDIN";
};

const Identity& identity()
{
    static const Identity self = [] {
        Identity id;
        Dl_info info{};
        if (!dladdr(reinterpret_cast<const void*>(&identity), &info) || !info.dli_fname)
            return id;
        const char* file = std::strrchr(info.dli_fname, '/');
        file = file ? file + 1 : info.dli_fname;
        if (std::strncmp(file, "lib", 3) == 0)
            file += 3;
        const std::size_t length = std::strcspn(file, ".");
        if (length == 0 || length >= sizeof id.name)
            return id;
        std::memcpy(id.name, file, length);
        id.name[length] = '\0';
        std::size_t at = std::strlen("VORN_STANDIN_");
        std::memcpy(id.variable, "VORN_STANDIN_", at);
        for (std::size_t i = 0; i < length; ++i)
            id.variable[at++] = static_cast<char>(std::toupper(static_cast<unsigned char>(id.name[i])));
        id.variable[at] = '\0';
        return id;
    }();
    return self;
}

const char* setting(const char* suffix)
{
    char name[96];
    std::snprintf(name, sizeof name, "%s%s", identity().variable, suffix);
    return std::getenv(name);
}

uint32_t number(const char* suffix, uint32_t fallback)
{
    const char* text = setting(suffix);
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

__attribute__((format(printf, 1, 2))) void note(const char* format, ...)
{
    const char* path = std::getenv("VORN_STANDIN_LOG");
    if (!path || !*path)
        return;
    FILE* file = std::fopen(path, "a");
    if (!file)
        return;
    std::fprintf(file, "%s ", identity().name);
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

// The text of a platform string element, when the record holds one through its accessor.
const char* elementText(DskParam* element)
{
    if (!element)
        return "";
    if (element->header.format == DSKCSTRING)
        return element->body.cstring ? element->body.cstring : "";
    if (element->header.format == DSKVORNSTRING && element->body.value.accessor) {
        char* text = nullptr;
        if (element->body.value.accessor(DSKOP_GET_TEXT, element->body.value.context, &text, nullptr) == 0 && text)
            return text;
    }
    return "";
}

// A value as one word of the log line: its format, and for call-back references their value.
void describe(char* out, size_t size, const DskParam* value)
{
    if (!value) {
        std::snprintf(out, size, "-");
        return;
    }
    if (value->header.format == DSK_FMT_CALLBACK_REF) {
        std::snprintf(out, size, "44:%llu", static_cast<unsigned long long>(value->body.callback.value));
        return;
    }
    std::snprintf(out, size, "%u", static_cast<unsigned>(value->header.format));
}

} // namespace

// The loader calls it through a pointer of its own record's type, so it takes that very type.
STANDIN_EXPORT uint32_t DllGetVersion(VosDllVersion* version)
{
    if (!version || version->size < sizeof(VosDllVersion))
        return 0xFFFFFFFF;
    const char* text = setting("_VERSION");
    if (text && std::strcmp(text, "none") == 0)
        return 1008;
    unsigned major = 6, minor = 3, release = 12, build = 0;
    if (text && *text)
        std::sscanf(text, "%u.%u.%u.%u", &major, &minor, &release, &build);
    version->major = major;
    version->minor = minor;
    version->build = release;
    version->platform = build;
    note("DllGetVersion %u.%u.%u.%u", major, minor, release, build);
    return 0;
}

STANDIN_EXPORT uint32_t PmapFromGui(uint32_t target, uint32_t command, uint32_t option, const char* name,
                                    DskParam* param1, DskParam* param2, const uint32_t* objectId)
{
    switch (command) {
    case 23: {
        const bool callback = param1 && param1->header.format == DSK_FMT_CALLBACK_REF && param1->body.callback.value != 0;
        note("command 23 option %u callback %d", option, callback ? 1 : 0);
        return number("_HANDSHAKE", 0);
    }
    case 18: {
        char texts[1024] = {};
        if (param1 && param1->header.format == DSKPARAMLIST) {
            const uint16_t count = param1->body.list.count;
            for (uint16_t i = 0; i < count && i < 64; ++i) {
                std::strncat(texts, "|", sizeof texts - std::strlen(texts) - 1);
                std::strncat(texts, elementText(param1->body.list.items[i]), sizeof texts - std::strlen(texts) - 1);
            }
        }
        note("command 18%s", texts);
        return number("_STARTUP", 0);
    }
    default: {
        char first[48];
        char second[48];
        describe(first, sizeof first, param1);
        describe(second, sizeof second, param2);
        char id[32] = "-";
        if (objectId)
            std::snprintf(id, sizeof id, "%u.%u", objectId[0], objectId[1]);
        note("command %u option %u target %u name %s values %s %s id %s", command, option, target,
             name ? name : "-", first, second, id);
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "_ANSWER_%u", command);
        return number(suffix, 0);
    }
    }
}

STANDIN_EXPORT void vomStopAllApplicationThreads(int32_t flag)
{
    note("vomStopAllApplicationThreads %d", flag);
}
