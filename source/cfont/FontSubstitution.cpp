/*
 * Reads font substitution rules from the ini file and applies them to newly created fonts. In each
 * rule the key describes the fonts to match and the value what to put in their place, both written
 * as name:size:weight:slant. LoadFontSubstitutions parses the section once into a linked list, and
 * ApplySubstitution, called by CFont::Create, applies the first rule that matches.
 * ResetFontSubstitutions frees the list and lets the next load read the file again.
 */
#include "cfont/FontSubstitution.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "applic/ProgramLog.h"
#include "cfont/CFont.h"
#include "drawkit/PGApplication.h"
#include "general/ReportAssertion.h"
#include "vomos/IniSettings.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

// 0 means the rules have not been read, 1 that they have and font creations are logged, 2 that
// they have and creations are not logged.
uint32_t g_logCFontCreations = 0;

namespace {

constexpr uint32_t kKeyListSize = 4000;
constexpr uint32_t kValueSize = 256;
constexpr uint32_t kUnnumbered = 9999;
// Face names per line of the available-font log.
constexpr int kFacesPerLine = 8;

// Records in the order of the ini keys, which decides which rule wins. The list owns them.
FontSubstitution* g_pSubstitutions = nullptr;

const char* SkipBlanks(const char* at)
{
    while (*at == ' ' || *at == '\t')
        ++at;
    return at;
}

// The word from at up to the stop character (or the end), blanks around it left out; at moves past it.
// Answers false when the word is longer than room - 1.
bool TakeWord(const char*& at, char stop, char* word, std::size_t room)
{
    // From "  bold :" with ':' as the stop, the word is "bold" and at ends on the colon, which the
    // caller checks and skips.
    at = SkipBlanks(at);
    const char* end = at;
    while (*end && *end != stop)
        ++end;
    const char* last = end;
    while (last > at && (last[-1] == ' ' || last[-1] == '\t'))
        --last;
    const std::size_t length = static_cast<std::size_t>(last - at);
    if (length >= room)
        return false;
    std::memcpy(word, at, length);
    word[length] = '\0';
    at = end;
    return true;
}

// Parses the name up to its colon and leaves at just behind it. Answers null on success or the
// text of the error. The length is checked with trailing blanks still counted, which keeps the
// copy and its terminator within kMaxNameLength + 1 characters.
const char* ParseName(const char*& at, FontSpec* spec, bool isMatch)
{
    at = SkipBlanks(at);
    const char* colon = std::strchr(at, ':');
    const std::size_t raw = colon ? static_cast<std::size_t>(colon - at) : std::strlen(at);
    if (raw > CFont::kMaxNameLength)
        return "name too long";
    if (!colon)
        return "name missing terminating colon";
    std::size_t length = raw;
    while (length > 0 && (at[length - 1] == ' ' || at[length - 1] == '\t'))
        --length;
    if (length == 0)
        return "name cannot be empty";
    std::memcpy(spec->name, at, length);
    spec->name[length] = '\0';
    at = colon + 1;
    if (length == 1 && spec->name[0] == '*') {
        spec->nameKind = FONT_SPEC_ANY;
        spec->name[0] = '\0';
        spec->nameLength = 0;
        return nullptr;
    }
    // A trailing star makes a prefix: "Arial*" is kept as "Arial" with length 5. In a replacement
    // it is refused, because a mask names no font to use.
    if (spec->name[length - 1] == '*') {
        if (!isMatch)
            return "name cannot be a mask";
        spec->name[--length] = '\0';
        spec->nameKind = FONT_SPEC_PREFIX;
    } else {
        spec->nameKind = FONT_SPEC_EXACT;
    }
    spec->nameLength = static_cast<uint32_t>(length);
    return nullptr;
}

const char* ParseSize(const char*& at, FontSpec* spec, bool isMatch)
{
    at = SkipBlanks(at);
    if (*at == '*') {
        ++at;
        spec->sizeKind = FONT_SPEC_ANY;
    } else {
        char* end = nullptr;
        const double size = std::strtod(at, &end);
        if (end == at)
            return "size not floating point number";
        // In a replacement a sign makes the size a change to the requested one, stored under the
        // PREFIX kind: "+2" adds 2 and "-1.5" takes off 1.5, while "10" sets the size.
        const bool relative = !isMatch && (*at == '+' || *at == '-');
        // The ranges are tested in negated form so that a NaN, which strtod accepts, fails as
        // well. A match size must be above 0; a replacement may be negative but not 0.
        if (isMatch ? !(size > 0 && size <= 65535) : !(size != 0 && size >= -65535 && size <= 65535))
            return "size invalid";
        spec->size = static_cast<float>(size);
        spec->sizeKind = relative ? FONT_SPEC_PREFIX : FONT_SPEC_EXACT;
        at = end;
    }
    // Blanks are skipped before the size but not after it, so "10 :" is refused.
    if (*at != ':')
        return "size not terminated by colon";
    ++at;
    return nullptr;
}

// TakeWord stops at the colon or the end of the text, so a missing slant part shows up as a weight
// without its colon. A word too long for the buffer is simply invalid.
const char* ParseWeight(const char*& at, FontSpec* spec)
{
    char word[16];
    const bool fits = TakeWord(at, ':', word, sizeof word);
    if (fits && std::strcmp(word, "*") == 0)
        spec->weightKind = FONT_SPEC_ANY;
    else if (fits && (strcasecmp(word, "r") == 0 || strcasecmp(word, "regular") == 0))
        spec->weightKind = FONT_SPEC_EXACT, spec->bold = 0;
    else if (fits && (strcasecmp(word, "b") == 0 || strcasecmp(word, "bold") == 0))
        spec->weightKind = FONT_SPEC_EXACT, spec->bold = 1;
    else
        return "weight is invalid";
    if (*at != ':')
        return "weight not terminated by colon";
    ++at;
    return nullptr;
}

// The slant takes all the rest of the text, so a further part, as in "i:x", makes it invalid.
const char* ParseSlant(const char*& at, FontSpec* spec)
{
    char word[16];
    const bool fits = TakeWord(at, '\0', word, sizeof word);
    if (fits && std::strcmp(word, "*") == 0)
        spec->slantKind = FONT_SPEC_ANY;
    else if (fits && (strcasecmp(word, "r") == 0 || strcasecmp(word, "regular") == 0))
        spec->slantKind = FONT_SPEC_EXACT, spec->italic = 0;
    else if (fits && (strcasecmp(word, "i") == 0 || strcasecmp(word, "italic") == 0))
        spec->slantKind = FONT_SPEC_EXACT, spec->italic = 1;
    else
        return "slant is invalid";
    return nullptr;
}

// Logs the face names in pieces of eight, each running to just after its eighth ";".
void LogAvailableFont()
{
    CApplication* application = CApplication::ApplicationFromThread();
    Java::PGApplication* javaApp = application ? application->GetJavaApplication() : nullptr;
    char* faces = javaApp ? javaApp->getAllFonts() : nullptr;
    if (!faces)
        return;
    const char* piece = faces;
    while (*piece) {
        const char* end = piece;
        int separators = 0;
        while (*end && separators < kFacesPerLine) {
            if (*end == ';')
                ++separators;
            ++end;
        }
        // The piece is not terminated where it ends, so its length is passed along.
        ProgramLog().info("Available-Font: %.*s", static_cast<int>(end - piece), piece);
        piece = end;
    }
    VornPrivateHeap().free(faces);
}

// Compares the requested values of the font with the rule. Names are case-sensitive here, unlike
// in CFont::Matches, and a prefix needs at least one more character: "Arial*" matches "Arial
// Black" but not "Arial". Parts of kind ANY are not checked.
bool SpecMatches(const FontSpec& match, const CFont* font)
{
    const char* name = font->GetName();
    const std::size_t length = std::strlen(name);
    if (match.nameKind == FONT_SPEC_EXACT && (length != match.nameLength || std::strcmp(name, match.name) != 0))
        return false;
    if (match.nameKind == FONT_SPEC_PREFIX &&
        (length <= match.nameLength || std::strncmp(name, match.name, match.nameLength) != 0))
        return false;
    if (match.sizeKind == FONT_SPEC_EXACT && font->GetSize() != match.size)
        return false;
    if (match.weightKind == FONT_SPEC_EXACT && font->IsBold() != (match.bold != 0))
        return false;
    if (match.slantKind == FONT_SPEC_EXACT && font->IsItalic() != (match.italic != 0))
        return false;
    return true;
}

} // namespace

void InitFontSpec(FontSpec* spec)
{
    std::memset(spec, 0, sizeof *spec);
    spec->size = FONT_SPEC_NO_SIZE;
}

// Answers null on success or the text of the error. isMatch selects the rules for a key, which
// allow a name prefix; a replacement allows a relative size instead. For example "Arial*:10:b:*"
// matches bold fonts of size 10 in either slant whose name goes on after "Arial".
const char* ParseFontSpec(const char* text, FontSpec* spec, bool isMatch)
{
    if (!spec)
        return "spec is really invalid";
    InitFontSpec(spec);
    spec->nameKind = spec->sizeKind = spec->weightKind = spec->slantKind = FONT_SPEC_ANY;
    if (!text || !*SkipBlanks(text))
        return "font spec is missing or empty";
    const char* at = text;
    if (const char* error = ParseName(at, spec, isMatch))
        return error;
    if (const char* error = ParseSize(at, spec, isMatch))
        return error;
    if (const char* error = ParseWeight(at, spec))
        return error;
    return ParseSlant(at, spec);
}

void LoadFontSubstitutions()
{
    VornGlobalLock lock;
    if (g_logCFontCreations != 0)
        return;
    // Set before the rules are read and whatever they hold, so an empty section or a failure below
    // does not cause another read at the next Create.
    g_logCFontCreations = getIniFileBooleanParam(FONT_SUBSTITUTION_SECTION, "LogFontCreations", false) ? 1 : 2;
    if (getIniFileBooleanParam(FONT_SUBSTITUTION_SECTION, "LogAvailableFonts", false))
        LogAvailableFont();

    char keys[kKeyListSize];
    const std::size_t listLength = vosGetProfileString(nullptr, FONT_SUBSTITUTION_SECTION, "", "", keys, sizeof keys);
    // The list is a row of zero-terminated keys ended by an empty one. This terminator keeps the
    // loop inside the buffer even if the reported length is not smaller than the buffer.
    keys[listLength < sizeof keys ? listLength : sizeof keys - 1] = '\0';
    FontSubstitution** tail = &g_pSubstitutions;
    uint32_t ordinal = 0;
    FontSubstitution* record = nullptr;
    for (const char* key = keys; key < keys + listLength && *key; key += std::strlen(key) + 1) {
        if (strcasecmp(key, "LogFontCreations") == 0 || strcasecmp(key, "LogAvailableFonts") == 0)
            continue;
        char value[kValueSize];
        getIniFileStringParam(FONT_SUBSTITUTION_SECTION, key, "", value, sizeof value);
        ProgramLog().info("FontSubstitution: %s === %s", key, value);
        // A record refused is taken again for the next key.
        if (!record)
            record = static_cast<FontSubstitution*>(VornPrivateHeap().allocZeroed(sizeof(FontSubstitution)));
        if (!record)
            return;
        record->ordinal = kUnnumbered;
        const char* half = "Match";
        const char* error = ParseFontSpec(key, &record->match, true);
        if (!error) {
            half = "New";
            error = ParseFontSpec(value, &record->replacement, false);
        }
        if (error) {
            ProgramLog().info("FontSubstitution specification error: %s %s. Match spec=\"%s\". New spec=\"%s\"", half,
                              error, key, value);
            // The record is kept for the next key; ParseFontSpec clears each spec before filling
            // it, so nothing of the refused rule carries over.
            continue;
        }
        // Only accepted rules are numbered: of three keys with the second refused, the others get
        // 1 and 2. This is the number shown in the font creation log.
        record->ordinal = ++ordinal;
        record->pNext = nullptr;
        *tail = record;
        // Appending at the tail keeps the file's order. Clearing record hands it to the list, so
        // the free after the loop does not touch it.
        tail = &record->pNext;
        record = nullptr;
    }
    VornPrivateHeap().free(record);
}

uint32_t ApplySubstitution(CFont* font)
{
    if (!(g_logCFontCreations > 0))
        ReportAssertion("g_logCFontCreations > 0", "cfont", __LINE__);
    if (font->GetSubstituted())
        ReportAssertion("!pFont->GetSubstituted()", "cfont", __LINE__);
    for (const FontSubstitution* record = g_pSubstitutions; record; record = record->pNext) {
        if (!SpecMatches(record->match, font))
            continue;
        const FontSpec& change = record->replacement;
        // This may point into the record, and SetInForce keeps the pointer, so the record must
        // outlive the font. ClearCache deletes the fonts first for that reason.
        const char* name = change.nameKind == FONT_SPEC_EXACT ? change.name : font->GetName();
        float size = font->GetSize();
        if (change.sizeKind == FONT_SPEC_EXACT)
            size = change.size;
        else if (change.sizeKind == FONT_SPEC_PREFIX)
            size = font->GetSize() + change.size;
        const bool bold = change.weightKind == FONT_SPEC_EXACT ? change.bold != 0 : font->IsBold();
        const bool italic = change.slantKind == FONT_SPEC_EXACT ? change.italic != 0 : font->IsItalic();
        font->SetInForce(name, size, bold, italic);
        font->SetSubstituted();
        return record->ordinal;
    }
    return 0;
}

// The list stays owned here, and the pointer is good until ResetFontSubstitutions.
const FontSubstitution* FontSubstitutions()
{
    return g_pSubstitutions;
}

void ResetFontSubstitutions()
{
    VornGlobalLock lock;
    while (g_pSubstitutions) {
        // Read before the record is freed, as the link goes with it.
        FontSubstitution* next = g_pSubstitutions->pNext;
        VornPrivateHeap().free(g_pSubstitutions);
        g_pSubstitutions = next;
    }
    // Back to 0, so the next Create that allows substitution loads the rules again.
    g_logCFontCreations = 0;
}
