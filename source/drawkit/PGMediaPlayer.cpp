/*
 * Lets C++ drive a Java media player by forwarding calls to the Java methods of the same names
 * through JNI. Apart from fromJava, which finds or makes the C++ wrapper of a Java object, a
 * method names an Op, and call() pairs that number's kMethods row with an id slot in g_ids. The
 * jni::Call it returns is used up in the same expression, by the member that suits the Java
 * result, such as run() for void or value() for an int. The id slots are shared by all players, so
 * the enum, the table and the slots have to stay in step.
 */
#include "drawkit/PGMediaPlayer.h"

#include "JniCall.h"
#include "drawkit/PGRuntime.h"

namespace Java {

namespace {

using jni::kInstance;
using jni::kOwnClass;

// In slot order, from slot 22.
enum Op {
    // The values index both kMethods and g_ids, so a new entry goes at the same place here and in
    // the table. For example kOpen is 22: its row is kMethods[22] and its id is kept in g_ids[22].
    // kOpCount has to stay last, because it is the number of operations (48) and sizes g_ids.
    kCloneMediaPlayer, kPgmClose, kPgmEject, kGetPGMCanEject, kGetPGMCanPlay, kGetPGMCanRecord,
    kGetPGMCanSave, kGetPGMEndPosition, kGetPGMHasAudio, kGetPGMHasVideo, kGetPGMLength, kGetPGMMediaName,
    kGetPGMMode, kGetPGMMediaPosition, kGetPGMSpeed, kGetPGMStartPosition, kGetPGMTimeFormat,
    kGetPGMTimerPeriod, kGetPGMUsesFiles, kGetPGMVolume, kGetPGMZoom, kPgmNewFile, kOpen, kPgmPause, kPgmPlay,
    kPgmPlayFromTo, kPgmPlayReverse, kPgmRecord, kPgmResume, kPgmSave, kSetPGMAutoSize, kSetPGMMediaName,
    kSetPGMMediaPosition, kSetPGMRepeat, kSetPGMShowMenu, kSetPGMShowMode, kSetPGMShowName,
    kSetPGMShowOpenMenu, kSetPGMShowPlayBar, kSetPGMShowPosition, kSetPGMShowRecord, kSetPGMSpeed,
    kSetPGMTimeFormat, kSetPGMTimerPeriod, kSetPGMVolume, kSetPGMZoom, kPgmStepRelative, kPgmStop, kOpCount
};

// The log texts, by the form each operation uses; n is the operation's name.
#define A(n) "PGMediaPlayer::" n "(): caused an exception", "PGMediaPlayer::" n ": caused an exception"
// Adds a third text, for a failed conversion of a string argument, to the lookup and call texts.
// Some int getters that take no string, such as getPGMVolume, use this form too.
#define B(n) "PGMediaPlayer::" n "(): caused an exception", "PGMediaPlayer::" n "(): caused an exception", \
             "PGMediaPlayer::" n ": newStringCharacters() caused an exception"
// Both texts come out the same, so the log does not tell a failed lookup from a failed call:
// C("getPGMMode") gives "PGMediaPlayer::getPGMMode: caused an exception" twice.
#define C(n) "PGMediaPlayer::" n ": caused an exception", "PGMediaPlayer::" n ": caused an exception"
// Here the parentheses tell the two steps apart: the lookup text lacks them and the call text has
// them.
#define D(n) "PGMediaPlayer::" n ": caused an exception", "PGMediaPlayer::" n "(): caused an exception"
// For the rows that return an object or a string. The argument has to be a string literal, because
// the texts are made by joining adjacent literals.
#define T(n) "PGMediaPlayer::" n " caused an exception", "PGMediaPlayer::" n ": CallObjectMethod() caused an exception"

// JNI finds a method by its exact name and signature, so a change on the Java side has to be
// repeated here: "(II)V" takes two ints and returns nothing, "()Z" returns a boolean. A wrong
// signature still compiles and fails at run time, when the id is looked up.
constexpr jni::Method kMethods[] = {
    {kCloneMediaPlayer, kOwnClass, "cloneMediaPlayer", "()Lvornkit/portableGUI/utility/PGMediaPlayer;", kInstance, T("cloneMediaPlayer")},
    {kPgmClose, kOwnClass, "pgmClose", "()V", kInstance, A("pgmClose")},
    {kPgmEject, kOwnClass, "pgmEject", "()V", kInstance, A("pgmEject")},
    {kGetPGMCanEject, kOwnClass, "getPGMCanEject", "()Z", kInstance, C("getPGMCanEject")},
    {kGetPGMCanPlay, kOwnClass, "getPGMCanPlay", "()Z", kInstance, C("getPGMCanPlay")},
    {kGetPGMCanRecord, kOwnClass, "getPGMCanRecord", "()Z", kInstance, C("getPGMCanRecord")},
    {kGetPGMCanSave, kOwnClass, "getPGMCanSave", "()Z", kInstance, C("getPGMCanSave")},
    {kGetPGMEndPosition, kOwnClass, "getPGMEndPosition", "()I", kInstance, C("getPGMEndPosition")},
    {kGetPGMHasAudio, kOwnClass, "getPGMHasAudio", "()Z", kInstance, C("getPGMHasAudio")},
    {kGetPGMHasVideo, kOwnClass, "getPGMHasVideo", "()Z", kInstance, C("getPGMHasVideo")},
    {kGetPGMLength, kOwnClass, "getPGMLength", "()I", kInstance, C("getPGMLength")},
    {kGetPGMMediaName, kOwnClass, "getPGMMediaName", "()Ljava/lang/String;", kInstance, T("getPGMMediaName")},
    {kGetPGMMode, kOwnClass, "getPGMMode", "()I", kInstance, C("getPGMMode")},
    {kGetPGMMediaPosition, kOwnClass, "getPGMMediaPosition", "()I", kInstance, B("getPGMMediaPosition")},
    {kGetPGMSpeed, kOwnClass, "getPGMSpeed", "()I", kInstance, D("getPGMSpeed")},
    {kGetPGMStartPosition, kOwnClass, "getPGMStartPosition", "()I", kInstance, B("getPGMStartPosition")},
    {kGetPGMTimeFormat, kOwnClass, "getPGMTimeFormat", "()Ljava/lang/String;", kInstance, T("getPGMTimeFormat")},
    {kGetPGMTimerPeriod, kOwnClass, "getPGMTimerPeriod", "()I", kInstance, B("getPGMTimerPeriod")},
    {kGetPGMUsesFiles, kOwnClass, "getPGMUsesFiles", "()Z", kInstance, C("getPGMUsesFiles")},
    {kGetPGMVolume, kOwnClass, "getPGMVolume", "()I", kInstance, B("getPGMVolume")},
    {kGetPGMZoom, kOwnClass, "getPGMZoom", "()I", kInstance, B("getPGMZoom")},
    {kPgmNewFile, kOwnClass, "pgmNewFile", "(Ljava/lang/String;)V", kInstance, B("pgmNewFile")},
    {kOpen, kOwnClass, "open", "(Ljava/lang/String;)I", kInstance, B("open")},
    {kPgmPause, kOwnClass, "pgmPause", "()V", kInstance, A("pgmPause")},
    {kPgmPlay, kOwnClass, "pgmPlay", "()V", kInstance, A("pgmPlay")},
    {kPgmPlayFromTo, kOwnClass, "pgmPlayFromTo", "(II)V", kInstance, A("pgmPlayFromTo")},
    {kPgmPlayReverse, kOwnClass, "pgmPlayReverse", "()V", kInstance, A("pgmPlayReverse")},
    {kPgmRecord, kOwnClass, "pgmRecord", "()V", kInstance, A("pgmRecord")},
    {kPgmResume, kOwnClass, "pgmResume", "()V", kInstance, A("pgmResume")},
    {kPgmSave, kOwnClass, "pgmSave", "(Ljava/lang/String;)V", kInstance, B("pgmSave")},
    {kSetPGMAutoSize, kOwnClass, "setPGMAutoSize", "(Z)V", kInstance, A("setPGMAutoSize")},
    {kSetPGMMediaName, kOwnClass, "setPGMMediaName", "(Ljava/lang/String;)V", kInstance, B("setPGMMediaName")},
    {kSetPGMMediaPosition, kOwnClass, "setPGMMediaPosition", "(I)V", kInstance, A("setPGMMediaPosition")},
    {kSetPGMRepeat, kOwnClass, "setPGMRepeat", "(Z)V", kInstance, A("setPGMRepeat")},
    {kSetPGMShowMenu, kOwnClass, "setPGMShowMenu", "(Z)V", kInstance, A("setPGMShowMenu")},
    {kSetPGMShowMode, kOwnClass, "setPGMShowMode", "(Z)V", kInstance, A("setPGMShowMode")},
    {kSetPGMShowName, kOwnClass, "setPGMShowName", "(Z)V", kInstance, A("setPGMShowName")},
    {kSetPGMShowOpenMenu, kOwnClass, "setPGMShowOpenMenu", "(Z)V", kInstance, A("setPGMShowOpenMenu")},
    {kSetPGMShowPlayBar, kOwnClass, "setPGMShowPlayBar", "(Z)V", kInstance, A("setPGMShowPlayBar")},
    {kSetPGMShowPosition, kOwnClass, "setPGMShowPosition", "(Z)V", kInstance, A("setPGMShowPosition")},
    {kSetPGMShowRecord, kOwnClass, "setPGMShowRecord", "(Z)V", kInstance, A("setPGMShowRecord")},
    {kSetPGMSpeed, kOwnClass, "setPGMSpeed", "(I)V", kInstance, A("setPGMSpeed")},
    {kSetPGMTimeFormat, kOwnClass, "setPGMTimeFormat", "(Ljava/lang/String;)V", kInstance, B("setPGMTimeFormat")},
    {kSetPGMTimerPeriod, kOwnClass, "setPGMTimerPeriod", "(I)V", kInstance, A("setPGMTimerPeriod")},
    {kSetPGMVolume, kOwnClass, "setPGMVolume", "(I)V", kInstance, A("setPGMVolume")},
    {kSetPGMZoom, kOwnClass, "setPGMZoom", "(I)V", kInstance, A("setPGMZoom")},
    {kPgmStepRelative, kOwnClass, "pgmStepRelative", "(I)V", kInstance, A("pgmStepRelative")},
    {kPgmStop, kOwnClass, "pgmStop", "()V", kInstance, A("pgmStop")},
};
// call() indexes the table without a check, so the order is enforced at compile time. The size
// test catches a row missing at the end, where the 47 others would still be in order.
static_assert(jni::inOrder(kMethods) && sizeof kMethods / sizeof kMethods[0] == kOpCount);

#undef A
#undef B
#undef C
#undef D
#undef T

// Process-wide: one identifier per operation, shared by every media player.
jni::Ids<kOpCount> g_ids = {};

// The Call gets the address of the id slot, not its value, so an id found by one call can be kept
// for later ones. op has to be below kOpCount, or both arrays are read past their end.
jni::Call<> call(PGMediaPlayer& self, Op op)
{
    return jni::Call<>(self, kMethods[op], &g_ids[op]);
}

} // namespace

// Gives the wrapper of a Java player, reusing the one already mapped to the object and binding a
// new one otherwise.
PGMediaPlayer* PGMediaPlayer::fromJava(jobject object)
{
    // This comes first so that an object with a wrapper does not get a second one. The cast is
    // unchecked and relies on the mapped wrapper being a PGMediaPlayer.
    if (Object* wrapper = jni::mapped(object))
        return static_cast<PGMediaPlayer*>(wrapper);
    // existing() creates nothing, whereas getInstance() could start a JVM here. With no runtime,
    // bindNew gets a null class.
    PGRuntime* runtime = PGRuntime::existing();
    return jni::bindNew<PGMediaPlayer>(object, runtime ? runtime->getPGMediaPlayerClass() : nullptr);
}

// The Java result is an object, so it comes back as a wrapper and not as a plain value.
PGMediaPlayer* PGMediaPlayer::cloneMediaPlayer() { return call(*this, kCloneMediaPlayer).wrapper<PGMediaPlayer>(); }
void PGMediaPlayer::pgmClose() { call(*this, kPgmClose).run(); }
void PGMediaPlayer::pgmEject() { call(*this, kPgmEject).run(); }
bool PGMediaPlayer::getPGMCanEject() { return call(*this, kGetPGMCanEject).truth(); }
bool PGMediaPlayer::getPGMCanPlay() { return call(*this, kGetPGMCanPlay).truth(); }
bool PGMediaPlayer::getPGMCanRecord() { return call(*this, kGetPGMCanRecord).truth(); }
bool PGMediaPlayer::getPGMCanSave() { return call(*this, kGetPGMCanSave).truth(); }
// The 0 is the fallback for a call without an answer, so a returned 0 can mean position 0 or a
// failed call. The same holds for the other int getters below.
int32_t PGMediaPlayer::getPGMEndPosition() { return call(*this, kGetPGMEndPosition).value<jint>(0); }
bool PGMediaPlayer::getPGMHasAudio() { return call(*this, kGetPGMHasAudio).truth(); }
bool PGMediaPlayer::getPGMHasVideo() { return call(*this, kGetPGMHasVideo).truth(); }
int32_t PGMediaPlayer::getPGMLength() { return call(*this, kGetPGMLength).value<jint>(0); }
char* PGMediaPlayer::getPGMMediaName() { return call(*this, kGetPGMMediaName).text(); }
int32_t PGMediaPlayer::getPGMMode() { return call(*this, kGetPGMMode).value<jint>(0); }
int32_t PGMediaPlayer::getPGMMediaPosition() { return call(*this, kGetPGMMediaPosition).value<jint>(0); }
int32_t PGMediaPlayer::getPGMSpeed() { return call(*this, kGetPGMSpeed).value<jint>(0); }
int32_t PGMediaPlayer::getPGMStartPosition() { return call(*this, kGetPGMStartPosition).value<jint>(0); }
char* PGMediaPlayer::getPGMTimeFormat() { return call(*this, kGetPGMTimeFormat).text(); }
int32_t PGMediaPlayer::getPGMTimerPeriod() { return call(*this, kGetPGMTimerPeriod).value<jint>(0); }
bool PGMediaPlayer::getPGMUsesFiles() { return call(*this, kGetPGMUsesFiles).truth(); }
int32_t PGMediaPlayer::getPGMVolume() { return call(*this, kGetPGMVolume).value<jint>(0); }
int32_t PGMediaPlayer::getPGMZoom() { return call(*this, kGetPGMZoom).value<jint>(0); }
void PGMediaPlayer::pgmNewFile(const char* text)
{
    // Null ends here, before a Call is made, so Java is not reached. An empty string is not null
    // and does go through.
    if (text)
        call(*this, kPgmNewFile).run(text);
}

// Unlike the void methods that take text, this one has no null test of its own: the text goes on
// as it is, and the int from answerOrCheck() is returned.
int32_t PGMediaPlayer::open(const char* text) { return call(*this, kOpen).answerOrCheck(text); }
void PGMediaPlayer::pgmPause() { call(*this, kPgmPause).run(); }
void PGMediaPlayer::pgmPlay() { call(*this, kPgmPlay).run(); }
// The order follows the "(II)V" signature. The two are not compared here, so 500 and 100 reach
// Java as 500, 100.
void PGMediaPlayer::pgmPlayFromTo(int32_t from, int32_t to) { call(*this, kPgmPlayFromTo).run(from, to); }
void PGMediaPlayer::pgmPlayReverse() { call(*this, kPgmPlayReverse).run(); }
void PGMediaPlayer::pgmRecord() { call(*this, kPgmRecord).run(); }
void PGMediaPlayer::pgmResume() { call(*this, kPgmResume).run(); }
void PGMediaPlayer::pgmSave(const char* text)
{
    // With null no save is requested, and the void result gives the caller no sign of it.
    if (text)
        call(*this, kPgmSave).run(text);
}

void PGMediaPlayer::setPGMAutoSize(bool on) { call(*this, kSetPGMAutoSize).run(on); }
void PGMediaPlayer::setPGMMediaName(const char* text)
{
    // Null leaves the Java player's media name as it was; it does not clear it.
    if (text)
        call(*this, kSetPGMMediaName).run(text);
}

void PGMediaPlayer::setPGMMediaPosition(int32_t value) { call(*this, kSetPGMMediaPosition).run(value); }
void PGMediaPlayer::setPGMRepeat(bool on) { call(*this, kSetPGMRepeat).run(on); }
void PGMediaPlayer::setPGMShowMenu(bool on) { call(*this, kSetPGMShowMenu).run(on); }
void PGMediaPlayer::setPGMShowMode(bool on) { call(*this, kSetPGMShowMode).run(on); }
void PGMediaPlayer::setPGMShowName(bool on) { call(*this, kSetPGMShowName).run(on); }
void PGMediaPlayer::setPGMShowOpenMenu(bool on) { call(*this, kSetPGMShowOpenMenu).run(on); }
void PGMediaPlayer::setPGMShowPlayBar(bool on) { call(*this, kSetPGMShowPlayBar).run(on); }
void PGMediaPlayer::setPGMShowPosition(bool on) { call(*this, kSetPGMShowPosition).run(on); }
void PGMediaPlayer::setPGMShowRecord(bool on) { call(*this, kSetPGMShowRecord).run(on); }
// The value is forwarded without clamping, so its range is left to the Java method.
void PGMediaPlayer::setPGMSpeed(int32_t value) { call(*this, kSetPGMSpeed).run(value); }
void PGMediaPlayer::setPGMTimeFormat(const char* text)
{
    // As with the media name, null means no change.
    if (text)
        call(*this, kSetPGMTimeFormat).run(text);
}

void PGMediaPlayer::setPGMTimerPeriod(int32_t value) { call(*this, kSetPGMTimerPeriod).run(value); }
void PGMediaPlayer::setPGMVolume(int32_t value) { call(*this, kSetPGMVolume).run(value); }
void PGMediaPlayer::setPGMZoom(int32_t value) { call(*this, kSetPGMZoom).run(value); }
// The sign is kept: -5 arrives in Java as -5.
void PGMediaPlayer::pgmStepRelative(int32_t value) { call(*this, kPgmStepRelative).run(value); }
void PGMediaPlayer::pgmStop() { call(*this, kPgmStop).run(); }

} // namespace Java
