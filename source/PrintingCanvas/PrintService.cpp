// The print service of the client: a finished job's recorded pages go to the Java library's print job,
// which prints them through the JDK's print service to a printer or a PostScript file.
#include "PrintingCanvas/PrintService.h"

#include "general/ResultCodes.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "vrnprnt/PrintJob.h"

#include <jni.h>

namespace {

using Java::LocalRef;
using Java::VornJVM;

// Operations lie flat in one int array per page: first the kind, then the kValues numbers.
// Operation i therefore starts at i * kValuesPerOperation.
constexpr int kValuesPerOperation = 1 + PrintOperation::kValues;

// Clears the exception as well as reporting it, since most JNI calls must not be made while one is
// pending. What the exception said is lost, so callers choose the answer by where they stand.
bool Failed(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// The job's images: their indexes and, at the same places, their bytes.
bool imagesToJava(JNIEnv* env, const CPrintSurface& surface, LocalRef<jintArray>& ids, LocalRef<jobjectArray>& bytes)
{
    const auto& images = surface.images();
    const jsize count = static_cast<jsize>(images.size());
    LocalRef<jclass> byteArray(env, env->FindClass("[B"));
    if (Failed(env) || !byteArray.get())
        return false;
    ids = LocalRef<jintArray>(env, env->NewIntArray(count));
    bytes = LocalRef<jobjectArray>(env, env->NewObjectArray(count, byteArray.get(), nullptr));
    if (Failed(env) || !ids.get() || !bytes.get())
        return false;
    jsize i = 0;
    // One counter fills both arrays, so an image's index and its bytes share a place. The index is
    // stored as a value because the images' own numbers need not match their places.
    for (const auto& [index, image] : images) {
        const jint id = static_cast<jint>(index);
        env->SetIntArrayRegion(ids.get(), i, 1, &id);
        LocalRef<jbyteArray> data(env, env->NewByteArray(static_cast<jsize>(image.bytes.size())));
        if (Failed(env) || !data.get())
            return false;
        // The bytes are copied into the Java array, so Java never holds a pointer into the
        // surface.
        env->SetByteArrayRegion(data.get(), 0, static_cast<jsize>(image.bytes.size()),
                                reinterpret_cast<const jbyte*>(image.bytes.data()));
        env->SetObjectArrayElement(bytes.get(), i, data.get());
        if (Failed(env))
            return false;
        ++i;
    }
    return true;
}

// Turns the surface into Java arrays and calls the static print method once for the whole job.
// Without a Java VM, the class or the method the answer is VR_NOT_HANDLED; once those are found, a
// failure gives VR_OUT_OF_MEMORY. Otherwise the method's own int is the answer.
uint32_t PrintThroughJava(const CPrintSurface& surface, const char* destination, bool toFile)
{
    VornJVM* host = VornJVM::getVornJVM();
    JNIEnv* env = host ? host->getJNIEnv() : nullptr;
    if (!env)
        return VR_NOT_HANDLED;
    LocalRef<jclass> job(env, env->FindClass("vornkit/portableGUI/routines/print/PGPrintJob"));
    if (Failed(env) || !job.get())
        return VR_NOT_HANDLED;
    // The signature lists the operations per page, the texts per page, the image indexes, the
    // image bytes, the destination, the file flag and the resolution. It must match the Java
    // method and the argument order of the call below, which the C++ compiler cannot check.
    const jmethodID print =
        env->GetStaticMethodID(job.get(), "print", "([[I[[Ljava/lang/String;[I[[BLjava/lang/String;ZI)I");
    if (Failed(env) || !print)
        return VR_NOT_HANDLED;
    const auto& pages = surface.pages();
    const jsize pageCount = static_cast<jsize>(pages.size());
    LocalRef<jclass> intArray(env, env->FindClass("[I"));
    LocalRef<jclass> stringArray(env, env->FindClass("[Ljava/lang/String;"));
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    if (Failed(env) || !intArray.get() || !stringArray.get() || !stringClass.get())
        return VR_OUT_OF_MEMORY;
    // Both outer arrays start with null entries and get one inner array per page in the loop.
    LocalRef<jobjectArray> allOps(env, env->NewObjectArray(pageCount, intArray.get(), nullptr));
    LocalRef<jobjectArray> allTexts(env, env->NewObjectArray(pageCount, stringArray.get(), nullptr));
    if (Failed(env) || !allOps.get() || !allTexts.get())
        return VR_OUT_OF_MEMORY;
    for (jsize p = 0; p < pageCount; ++p) {
        const std::vector<PrintOperation>& page = pages[static_cast<size_t>(p)];
        std::vector<jint> values;
        values.reserve(page.size() * kValuesPerOperation);
        const jsize opCount = static_cast<jsize>(page.size());
        LocalRef<jobjectArray> texts(env, env->NewObjectArray(opCount, stringClass.get(), nullptr));
        if (Failed(env) || !texts.get())
            return VR_OUT_OF_MEMORY;
        for (jsize i = 0; i < opCount; ++i) {
            const PrintOperation& op = page[static_cast<size_t>(i)];
            values.push_back(op.kind);
            values.insert(values.end(), op.values, op.values + PrintOperation::kValues);
            // An operation without text leaves null at its place, so text i still belongs to
            // operation i.
            if (op.text.empty())
                continue;
            LocalRef<jstring> text(env, env->NewStringUTF(op.text.c_str()));
            if (Failed(env) || !text.get())
                return VR_OUT_OF_MEMORY;
            env->SetObjectArrayElement(texts.get(), i, text.get());
        }
        LocalRef<jintArray> ops(env, env->NewIntArray(static_cast<jsize>(values.size())));
        if (Failed(env) || !ops.get())
            return VR_OUT_OF_MEMORY;
        env->SetIntArrayRegion(ops.get(), 0, static_cast<jsize>(values.size()), values.data());
        env->SetObjectArrayElement(allOps.get(), p, ops.get());
        env->SetObjectArrayElement(allTexts.get(), p, texts.get());
        // One check covers the array calls since the last one and keeps a pending exception out of
        // the next page.
        if (Failed(env))
            return VR_OUT_OF_MEMORY;
    }
    // Start out empty and are assigned by imagesToJava.
    LocalRef<jintArray> imageIds(env, nullptr);
    LocalRef<jobjectArray> imageBytes(env, nullptr);
    if (!imagesToJava(env, surface, imageIds, imageBytes))
        return VR_OUT_OF_MEMORY;
    LocalRef<jstring> where(env, env->NewStringUTF(destination ? destination : ""));
    if (Failed(env) || !where.get())
        return VR_OUT_OF_MEMORY;
    // Preset so that there is a resolution to pass on even if GetFormDPI does not write one.
    int32_t dpiX = 96;
    GetFormDPI(&dpiX, nullptr);
    const jint result = env->CallStaticIntMethod(job.get(), print, allOps.get(), allTexts.get(), imageIds.get(),
                                                 imageBytes.get(), where.get(),
                                                 static_cast<jboolean>(toFile), static_cast<jint>(dpiX));
    // An exception thrown by the print method itself also ends here, whatever its kind, and its
    // result is not used.
    if (Failed(env))
        return VR_OUT_OF_MEMORY;
    return static_cast<uint32_t>(result);
}

} // namespace

// PrintThroughJava is local to this file, so this pointer is the only way to reach it.
void RegisterPrintService()
{
    SetPrintService(&PrintThroughJava);
}
