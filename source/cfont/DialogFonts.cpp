/*
 * Finds the font the Java side uses for a dialog font index and remembers the first eight.
 * GetDialogFont looks in the cache and, on a miss, has MakeDialogFont build a font from the Java
 * metrics, all under the global lock.
 */
#include "cfont/DialogFonts.h"

#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "cfont/CFont.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGFontMetrics.h"

namespace {

// Indices beyond the table are made each time and not kept.
constexpr int32_t kCachedIndices = 8;
CFont* g_dialogFonts[kCachedIndices] = {};

CFont* MakeDialogFont(int32_t index)
{
    CApplication* application = CApplication::ApplicationFromThread();
    Java::PGApplication* javaApp = application ? application->GetJavaApplication() : nullptr;
    Java::PGFontMetrics* metrics = javaApp ? javaApp->createFontMetrics(index) : nullptr;
    if (!metrics)
        return CFont::Create("Dialog", 12, false, false, false, false, 0, 0, true);
    // Create copies the name, so the metrics can be deleted right after. Italic is not taken over
    // from them. If the name is blank, Create answers null and Dialog 12 steps in.
    CFont* font = CFont::Create(metrics->getFontName(), metrics->getFields().smFontSize, metrics->getFields().smIsBold,
                                false, false, false, 0, 0, true);
    delete metrics;
    return font ? font : CFont::Create("Dialog", 12, false, false, false, false, 0, 0, true);
}

} // namespace

CFont* GetDialogFont(int32_t index)
{
    VornGlobalLock lock;
    const bool cached = index >= 0 && index < kCachedIndices;
    if (cached && g_dialogFonts[index])
        return g_dialogFonts[index];
    CFont* font = MakeDialogFont(index);
    // The cache keeps the use that Create gave; later hits return the same pointer without adding
    // one.
    if (cached)
        g_dialogFonts[index] = font;
    return font;
}

void ForgetDialogFonts()
{
    VornGlobalLock lock;
    for (CFont*& font : g_dialogFonts)
        font = nullptr;
}
