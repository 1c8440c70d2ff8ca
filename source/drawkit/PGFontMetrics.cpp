/*
 * Copies records held by Java objects into native form. Font metrics and character formats end up
 * in the members of a wrapper, while the output window's settings go straight to the ini settings.
 * Each constructor first binds the Java object, then calls a text method or reads fields by name,
 * and in most cases stops at the first failure, keeping what it has stored so far. The fromJava
 * functions return the mapped wrapper if there is one and run the constructor otherwise. Texts and
 * width arrays live on the private heap and are given back there.
 */
#include "drawkit/PGFontMetrics.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "JniCall.h"
#include "drawkit/PGRuntime.h"
#include "vomos/IniSettings.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "vomos/XHeap.h"

namespace Java {

namespace {

using jni::kInstance;
using jni::kOwnClass;

// One Java field of a record and the member of the C++ record it fills; one pointer per JNI type, the
// one of the field's type set.
template <class R>
struct Field {
    const char* name;
    const char* signature;
    // Used in the exception text only. The call that is really made depends on which member
    // pointer is set.
    const char* getter;
    // Exactly one of the four pointers is non-null in a row built by the functions below.
    // readFields takes the first one it finds set.
    float R::*floatMember;
    int32_t R::*intMember;
    bool R::*boolMember;
    int8_t R::*byteMember;
};

// Ties the JNI signature to the type of the member pointer, so a float member cannot be paired
// with "I" by mistake. The three functions after it do the same for their types.
template <class R>
constexpr Field<R> floatField(const char* name, float R::*member)
{
    return {name, "F", "GetFloatField", member, nullptr, nullptr, nullptr};
}
template <class R>
constexpr Field<R> intField(const char* name, int32_t R::*member)
{
    return {name, "I", "GetIntField", nullptr, member, nullptr, nullptr};
}
template <class R>
constexpr Field<R> boolField(const char* name, bool R::*member)
{
    return {name, "Z", "GetBooleanField", nullptr, nullptr, member, nullptr};
}
template <class R>
constexpr Field<R> byteField(const char* name, int8_t R::*member)
{
    return {name, "B", "GetByteField", nullptr, nullptr, nullptr, member};
}

using FM = FontMetricsFields;
// Rows are read from top to bottom and an exception ends the reading, so a later row depends on
// the earlier ones having been read. The quoted names must match the Java fields exactly.
constexpr Field<FM> kFontMetricsFields[] = {
    floatField("tmHeight", &FM::tmHeight),
    floatField("tmHeightTextBox", &FM::tmHeightTextBox),
    floatField("tmAscent", &FM::tmAscent),
    floatField("tmDescent", &FM::tmDescent),
    floatField("tmInternalLeading", &FM::tmInternalLeading),
    floatField("tmExternalLeading", &FM::tmExternalLeading),
    floatField("tmAveCharWidth", &FM::tmAveCharWidth),
    floatField("tmMaxCharWidth", &FM::tmMaxCharWidth),
    floatField("tmWeight", &FM::tmWeight),
    floatField("tmOverhang", &FM::tmOverhang),
    floatField("tmDigitizedAspectX", &FM::tmDigitizedAspectX),
    floatField("tmDigitizedAspectY", &FM::tmDigitizedAspectY),
    floatField("smFontSize", &FM::smFontSize),
    intField("xcolor", &FM::xcolor),
    intField("tmFirstChar", &FM::tmFirstChar),
    intField("tmLastChar", &FM::tmLastChar),
    intField("tmDefaultChar", &FM::tmDefaultChar),
    intField("tmBreakChar", &FM::tmBreakChar),
    boolField("tmItalic", &FM::tmItalic),
    boolField("tmUnderlined", &FM::tmUnderlined),
    boolField("tmStruckOut", &FM::tmStruckOut),
    boolField("smIsBold", &FM::smIsBold),
    byteField("tmPitchAndFamily", &FM::tmPitchAndFamily),
    byteField("tmCharSet", &FM::tmCharSet),
};

// The character format's values, read into the wrapper through the same table form.
struct CharacterFormat {
    // Only a staging area for the constructor, which needs plain members for the table to point
    // at.
    int32_t color;
    int32_t size;
    bool italic;
    bool underline;
    bool strikethru;
    bool bold;
};
using CF = CharacterFormat;
constexpr Field<CF> kCharacterFormatFields[] = {
    intField("color", &CF::color),
    intField("size", &CF::size),
    boolField("italic", &CF::italic),
    boolField("underline", &CF::underline),
    boolField("strikethru", &CF::strikethru),
    boolField("bold", &CF::bold),
};

// More widths than this are not taken from Java.
constexpr jsize kMaxCharWidths = 65536;

// Reads the table's fields in order: a field that cannot be looked up keeps its zero value; an
// exception while reading one ends the reading. The texts take the object and the field's name.
template <class R, std::size_t N>
bool readFields(Object& self, JNIEnv* env, jobject logObject, const Field<R> (&rows)[N], R& record,
                const char* lookupText, const char* readText)
{
    // Values are read from the wrapper's own reference; logObject serves for the address in the
    // log texts only.
    const jobject object = self.getJavaObject();
    for (const Field<R>& row : rows) {
        const jfieldID id = env->GetFieldID(self.getJavaClass(), row.name, row.signature);
        // The exception check comes first so that it runs even when the ID is null: a failed
        // GetFieldID leaves an exception pending, and most JNI calls are not allowed until it is
        // dealt with.
        if (self.checkException(env, lookupText, logAddress(logObject), row.name) != 0 || !id)
            continue;
        // A pointer to the first member of a record also tests as set, since a null member pointer
        // is distinct from offset 0.
        if (row.floatMember)
            record.*row.floatMember = env->GetFloatField(object, id);
        else if (row.intMember)
            record.*row.intMember = env->GetIntField(object, id);
        else if (row.boolMember)
            record.*row.boolMember = env->GetBooleanField(object, id) == 1;
        else if (row.byteMember)
            record.*row.byteMember = env->GetByteField(object, id);
        // The value has already been stored at this point, so after a failed read the member holds
        // whatever the getter returned.
        if (self.checkException(env, readText, logAddress(logObject), row.getter, row.name) != 0)
            return false;
    }
    // True also when some rows were skipped for want of a field ID.
    return true;
}

// The text method of a record, rows looked up process-wide.
enum TextOp { kGetFontName, kGetFaceName, kGetDialogFontName, kGetCaptureFileName, kTextOpCount };

// Two rows name the same Java method, getFontName, but on different classes. A method ID belongs
// to one class, so each needs its own slot.
constexpr jni::Method kTextMethods[] = {
    {kGetFontName, kOwnClass, "getFontName", "()Ljava/lang/String;", kInstance,
     "PGFontMetrics::getFontName caused an exception",
     "PGFontMetrics::getFontName: CallObjectMethod() caused an exception"},
    {kGetFaceName, kOwnClass, "getFaceName", "()Ljava/lang/String;", kInstance,
     "PGStyledCharacterMetrics::getFaceName caused an exception",
     "PGStyledCharacterMetrics::getFaceName: CallObjectMethod() caused an exception"},
    {kGetDialogFontName, kOwnClass, "getFontName", "()Ljava/lang/String;", kInstance,
     "PGWriteDialogMetrics::getFontName caused an exception",
     "PGWriteDialogMetrics::getFontName: CallObjectMethod() caused an exception"},
    {kGetCaptureFileName, kOwnClass, "getCaptureFileName", "()Ljava/lang/String;", kInstance,
     "PGWriteDialogMetrics::getCaptureFileName caused an exception",
     "PGWriteDialogMetrics::getCaptureFileName: CallObjectMethod() caused an exception"},
};
static_assert(jni::inOrder(kTextMethods) && kTextOpCount == 4);

// Shared by all wrappers of these classes, unlike the field IDs, which are looked up again for
// each object.
jni::Ids<kTextOpCount> g_textIds;

// Calls a text method: false when the call failed; text is the answer on the private heap, null when
// empty.
bool readText(Object& self, int op, char** text)
{
    *text = nullptr;
    jni::Call<> call(self, kTextMethods[op], &g_textIds[op]);
    LocalRef<jobject> answer = call.object();
    // A null String from Java counts as a failure too, and the constructors stop there. An empty
    // one passes, with text left null.
    if (!answer)
        return false;
    *text = jni::copyText(call.env(), static_cast<jstring>(answer.get()));
    return true;
}

// Gives null when there is no runtime yet; the caller hands that on to javaObjectInit, whose
// result decides whether reading starts.
jclass cachedClass(PGRuntime::CachedClass which)
{
    PGRuntime* runtime = PGRuntime::existing();
    return runtime ? runtime->cachedClass(which) : nullptr;
}

} // namespace

// --- font metrics ----------------------------------------------------------------------------------

PGFontMetrics::PGFontMetrics(jobject metrics)
{
    if (!javaObjectInit(cachedClass(PGRuntime::kPGFontMetrics), metrics))
        return;
    JNIEnv* env = environment();
    // The name goes directly into the member, so the destructor can free it even if a later step
    // ends the constructor.
    if (!env || !readText(*this, kGetFontName, &m_pFontName))
        return;
    if (!readFields(*this, env, metrics, kFontMetricsFields, m_fields,
                    "PGFontMetrics::PGFontMetrics(0x%08X): GetFieldID() \"%s\" caused an exception",
                    "PGFontMetrics::PGFontMetrics(0x%08X): %s() \"%s\" caused an exception"))
        return;
    // The widths are an array and need a reference, a length and a copy, so they do not fit the
    // field table.
    const jfieldID id = env->GetFieldID(m_javaClass, "tmCharWidths", "[I");
    if (checkException(env, "PGFontMetrics::PGFontMetrics(0x%08X): GetFieldID() \"tmCharWidths\" caused an exception",
                       logAddress(metrics)) != 0 || !id)
        return;
    LocalRef<jintArray> array(env, static_cast<jintArray>(env->GetObjectField(m_javaObject, id)));
    if (checkException(env,
                       "PGFontMetrics::PGFontMetrics(0x%08X): GetIntArrayField() \"tmCharWidths\" caused an exception",
                       logAddress(metrics)) != 0 || !array)
        return;
    const jsize length = env->GetArrayLength(array.get());
    // Limits the count: 256 widths are taken as they are, of 70000 the first 65536, and an empty
    // array leaves the members untouched.
    const jsize count = length < kMaxCharWidths ? length : kMaxCharWidths;
    if (count <= 0)
        return;
    // Allocated before the Java elements are fetched, so a failed allocation has nothing to
    // release on the Java side.
    auto* widths = static_cast<int32_t*>(vosPrivateHeap().alloc(sizeof(int32_t) * static_cast<std::size_t>(count)));
    if (!widths)
        return;
    jint* elements = env->GetIntArrayElements(array.get(), nullptr);
    if (!elements) {
        vosPrivateHeap().free(widths);
        return;
    }
    std::memcpy(widths, elements, sizeof(int32_t) * static_cast<std::size_t>(count));
    // JNI_ABORT releases the elements without copying them back; they were only read.
    env->ReleaseIntArrayElements(array.get(), elements, JNI_ABORT);
    // Pointer and count are set together after the copy, so the count never describes an unfilled
    // block.
    m_pCharWidths = widths;
    m_charWidthCount = count;
}

// Both blocks come from the private heap and have to return to it; delete would not match.
PGFontMetrics::~PGFontMetrics()
{
    vosPrivateHeap().free(m_pCharWidths);
    vosPrivateHeap().free(m_pFontName);
}

// Returns a wrapper even when the constructor stopped early, so a caller may find only part of the
// values filled in.
PGFontMetrics* PGFontMetrics::fromJava(jobject metrics)
{
    if (Object* wrapper = jni::mapped(metrics))
        return static_cast<PGFontMetrics*>(wrapper);
    return new PGFontMetrics(metrics);
}

// --- styled character format -----------------------------------------------------------------------

PGStyledCharacterMetrics::PGStyledCharacterMetrics(jobject metrics)
{
    if (!javaObjectInit(cachedClass(PGRuntime::kStyledCharacterMetrics), metrics))
        return;
    JNIEnv* env = environment();
    if (!env || !readText(*this, kGetFaceName, &m_pFaceName))
        return;
    // The empty braces set all values to zero or false, which is what a field that cannot be read
    // keeps.
    CharacterFormat format{};
    // The result is not used: if reading ends at bold, the color, size and other values read
    // before it are still taken over.
    readFields(*this, env, metrics, kCharacterFormatFields, format,
               "PGStyledCharacterMetrics::PGStyledCharacterMetrics(0x%08X): GetFieldID() \"%s\" caused an exception",
               "PGStyledCharacterMetrics::PGStyledCharacterMetrics(0x%08X): %s() \"%s\" caused an exception");
    m_color = format.color;
    m_size = format.size;
    m_italic = format.italic;
    m_underline = format.underline;
    m_strikeThrough = format.strikethru;
    m_bold = format.bold;
}

PGStyledCharacterMetrics::~PGStyledCharacterMetrics()
{
    vosPrivateHeap().free(m_pFaceName);
}

PGStyledCharacterMetrics* PGStyledCharacterMetrics::fromJava(jobject metrics)
{
    if (Object* wrapper = jni::mapped(metrics))
        return static_cast<PGStyledCharacterMetrics*>(wrapper);
    return new PGStyledCharacterMetrics(metrics);
}

// --- output window settings ------------------------------------------------------------------------

namespace {

constexpr const char* kViewerSection = "VornInterpreterOutputViewer";

// One field of the output window's record, read with its own texts.
template <class J>
bool readSetting(Object& self, JNIEnv* env, const char* name, const char* signature, J& value)
{
    // Both texts are built in advance with the field's name; snprintf cuts a long name short at 95
    // characters in total.
    char lookupText[96];
    char readText[96];
    std::snprintf(lookupText, sizeof lookupText, "PGWriteDialogMetrics:: GetFieldID() \"%s\" caused an exception", name);
    std::snprintf(readText, sizeof readText, "PGWriteDialogMetrics::%s caused an exception", name);
    const jfieldID id = env->GetFieldID(self.getJavaClass(), name, signature);
    // The finished text is passed through "%s", so a percent sign in it would not be taken as a
    // format.
    if (self.checkException(env, "%s", lookupText) != 0 || !id)
        return false;
    // The type of value chooses the getter, and any type but bool or float is read as an int. The
    // signature argument has to agree: "Z", "F" or "I".
    if constexpr (std::is_same_v<J, bool>)
        value = env->GetBooleanField(self.getJavaObject(), id) == JNI_TRUE;
    else if constexpr (std::is_same_v<J, float>)
        value = env->GetFloatField(self.getJavaObject(), id);
    else
        value = env->GetIntField(self.getJavaObject(), id);
    return self.checkException(env, "%s", readText) == 0;
}

} // namespace

// Settings are written one by one as they are read, so a failure halfway leaves the earlier ones
// changed and the later ones as they were.
PGWriteDialogMetrics::PGWriteDialogMetrics(jobject metrics)
{
    JNIEnv* env = environment();
    if (!env)
        return;
    jclass cls = nullptr;
    {
        LocalRef<jclass> found(env, env->FindClass("vornkit/portableGUI/utility/PGWriteDialogMetrics"));
        if (checkException(env, "PGWriteDialogMetrics::getInstance(): FindClass() caused an exception") != 0 || !found)
            return;
        // The local reference ends with this block, and the wrapper needs the class for longer,
        // hence the global one.
        cls = static_cast<jclass>(env->NewGlobalRef(found.get()));
    }
    if (!cls || !javaObjectInit(cls, metrics)) {
        // Ownership has not passed to the wrapper yet, so the global reference is deleted here.
        if (cls)
            env->DeleteGlobalRef(cls);
        return;
    }
    m_ownsClass = true;  // the global reference goes with the wrapper

    bool captureToFile = false;
    if (!readSetting(*this, env, "captureToFile", "Z", captureToFile))
        return;
    setIniBooleanParam(kViewerSection, "FileCapture", captureToFile);
    bool alwaysOnTop = false;
    if (!readSetting(*this, env, "alwaysOnTop", "Z", alwaysOnTop))
        return;
    setIniBooleanParam(kViewerSection, "WindowAlwaysOnTop", alwaysOnTop);
    // All four numbers are read before anything is written, so WindowPos is replaced as a whole or
    // not at all.
    int32_t bounds[4] = {};
    const char* const boundNames[4] = {"left", "top", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        if (!readSetting(*this, env, boundNames[i], "I", bounds[i]))
            return;
    }
    // Large enough for four numbers of ten digits, three commas and the end mark, 44 characters.
    char position[64];
    std::snprintf(position, sizeof position, "%u,%u,%u,%u", static_cast<unsigned>(bounds[0]),
                  static_cast<unsigned>(bounds[1]), static_cast<unsigned>(bounds[2]), static_cast<unsigned>(bounds[3]));
    setIniStringParam(kViewerSection, "WindowPos", position);

    char* fontName = nullptr;
    if (!readText(*this, kGetDialogFontName, &fontName))
        return;
    float fontSize = 0;
    // The result is kept instead of returning at once, because fontName has to be freed first.
    const bool sizeRead = readSetting(*this, env, "fontSize", "F", fontSize);
    // Name and size are stored as a pair: an empty name or an unread size leaves both settings
    // alone.
    if (fontName && sizeRead) {
        setIniStringParam(kViewerSection, "FontName", fontName);
        char size[16];
        // Truncated to whole points; a size no unsigned can hold is written as 0.
        const unsigned points = fontSize >= 0 && fontSize < 4294967296.0f ? static_cast<unsigned>(fontSize) : 0;
        // A size of 11.7 is stored as "11".
        std::snprintf(size, sizeof size, "%u", points);
        setIniStringParam(kViewerSection, "FontSize", size);
    }
    vosPrivateHeap().free(fontName);
    if (!sizeRead)
        return;
    char* captureFile = nullptr;
    if (!readText(*this, kGetCaptureFileName, &captureFile))
        return;
    // An empty file name leaves the stored setting as it is.
    if (captureFile)
        setIniStringParam(kViewerSection, "CaptureFileName", captureFile);
    vosPrivateHeap().free(captureFile);
}

// A mapped object returns its wrapper without running the constructor, so its settings are not
// written a second time.
PGWriteDialogMetrics* PGWriteDialogMetrics::fromJava(jobject metrics)
{
    if (Object* wrapper = jni::mapped(metrics))
        return static_cast<PGWriteDialogMetrics*>(wrapper);
    return new PGWriteDialogMetrics(metrics);
}

} // namespace Java
