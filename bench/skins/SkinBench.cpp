// Skins without a display. The repaint: a form skin's frame of eight border pictures with its caption
// (the top picture), the four caption buttons chosen by state and drawn, and the client area filled with
// the centre colour, onto a canvas that only counts its calls: the client's own share of the repaint.
// The application skin: command 152 with a block of a form skin and ten control skins, read and taken by
// 20 open forms (their frames re-styled and every control's skin chosen again), alternating between two
// blocks so that every form changes each time.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "PictureTestSupport.h"
#include "SkinBlocks.h"
#include "applic/ThinCache.h"
#include "datastrm/CReadDataStream.h"
#include "form/CForm.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "peer/FormRecords.h"
#include "skins/CSkinApp.h"
#include "skins/CSkinStream.h"
#include "vomos/CallBacks.h"
#include "vomos/Directories.h"
#include "vomos/ThreadManager.h"
#include "win32/Tls.h"

namespace {

class CountingCanvas : public CCanvas {
public:
    int32_t DrawImage(CCanvas*, CInUsePic*, const Rect&, int32_t, int32_t, bool, uint32_t, uint32_t) override
    {
        ++calls;
        return 0;
    }
    int32_t DrawImageTile(CCanvas*, CInUsePic*, const Rect&, int32_t, int32_t) override
    {
        ++calls;
        return 0;
    }
    void FillRect(const Rect&, uint32_t) override { ++calls; }
    int calls = 0;
};

// The application on this thread with a Java object that only records, and the runtime with its picture
// cache (not with forms: a runtime would make their windows on the Java side).
struct SkinSetting {
    explicit SkinSetting(bool installRuntime) : withRuntime(installRuntime)
    {
        // The thread store the applications of threads are kept in (the test programs make it in their
        // environment).
        if (vosGetVornThreadStore() == TLS_OUT_OF_INDEXES)
            vosSetVornThreadStore(TlsAlloc());
        if (installRuntime) {
            CRunTimeTestAccess::install(nullptr, true);
            CRunTimeState* runtime = AppRunTime();
            runtime->GetTemporaryCacheFile().Create(vosGetTempPath());
            ThinCacheHooks hooks;
            SetPictureCacheHooks(hooks);
            runtime->GetThinCache().SetHooks(hooks);
            runtime->GetThinCache().Configure(false, 0);
        }
        thread = ThreadManager::attachJVMThread("skin bench thread");
        app = new CApplication("Orders", "Sales", 0);
        javaApp = new ImageJavaApp;
        app->SetJavaApplication(javaApp);
        CApplication::SetThreadApplication(app);
        CReadDataStream::SetPictureBuilder(BuildPictureFromValue);
        RegisterForms();
    }
    ~SkinSetting()
    {
        CReadDataStream::SetPictureBuilder(nullptr);
        CApplication::SetThreadApplication(nullptr);
        delete app;
        if (withRuntime)
            CRunTimeTestAccess::remove();
    }
    bool withRuntime;
    Thread* thread = nullptr;
    CApplication* app = nullptr;
    ImageJavaApp* javaApp = nullptr;
};

SkinBytes Png(int width, int height, uint32_t (*colour)(int, int))
{
    return EncodeImage(FIF_PNG, width, height, colour);
}

// A form skin with picture borders, a caption picture and four caption buttons; shade tells two apart.
FormSkinFields FramedSkin(uint32_t (*colour)(int, int))
{
    FormSkinFields fields;
    const SkinBytes corner = Png(8, 24, colour);
    const SkinBytes side = Png(8, 8, colour);
    const SkinBytes edge = Png(8, 4, colour);
    fields.frame = {Png(8, 4, colour), Png(8, 4, colour), edge, side, side, corner, corner, Png(8, 24, colour)};
    fields.frameColour = 0x00E0E0E0;
    const SkinBytes button = Png(18, 18, colour);
    for (size_t i = 3; i < fields.buttons.size(); ++i)
        fields.buttons[i] = button;
    return fields;
}

SkinBytes ApplicationBlock(uint32_t (*colour)(int, int))
{
    SkinWriter w;
    WriteFormSkin(w.U32(34), FramedSkin(colour));
    const SkinBytes picture = Png(6, 6, colour);
    for (uint32_t type : {2u, 3u, 4u, 5u, 8u, 9u, 11u, 14u, 20u, 22u})
        WriteControlSkin(w.U32(type), type, picture);
    return w.bytes;
}

void BM_SkinnedFrameRepaint(benchmark::State& state)
{
    SkinSetting setting(true);
    SkinWriter w;
    WriteFormSkin(w, FramedSkin(Quarters));
    CSkinForm skin;
    CSkinStream stream(w.bytes.data(), static_cast<uint32_t>(w.bytes.size()));
    if (const VRESULT result = skin.Read(stream, false); result != VR_OK) {
        state.SkipWithError(("the skin cannot be read: " + std::to_string(result)).c_str());
        return;
    }
    CountingCanvas canvas;
    const CSkinButtonSimple* buttons[4] = {&skin.m_closeButton, &skin.m_maximizeButton, &skin.m_restoreButton,
                                           &skin.m_minimizeButton};
    for (auto _ : state) {
        Rect frame{0, 0, 640, 480};
        skin.m_frame.Paint(&canvas, frame, false);
        int32_t right = 640 - skin.m_frame.GetRightWidth() - 2;
        for (const CSkinButtonSimple* button : buttons) {
            CInUsePic* picture = button->SelectImage(true, false, false);
            const int32_t width = SkinPictureWidth(picture);
            DrawPicture(picture, &canvas, Rect{right - width, 3, right, 3 + SkinPictureHeight(picture)}, 0, 0, false,
                        PICTURE_SRCCOPY, 0xFFFFFFFF, 0);
            right -= width + 2;
        }
        canvas.FillRect(frame, skin.m_frame.m_centreColor);
        benchmark::DoNotOptimize(canvas.calls);
    }
    state.counters["calls"] = benchmark::Counter(canvas.calls, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SkinnedFrameRepaint)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ApplicationSkinOnTwentyForms(benchmark::State& state)
{
    SkinSetting setting(false);
    std::vector<Bytes> records;
    std::vector<CForm*> forms;
    for (int i = 0; i < 20; ++i) {
        FormRecordSpec spec;
        spec.header = {{18, 2, 0x2 | 0x4}, {83, 1, 2}, {68, 2, 400}, {66, 2, 300}};
        spec.values = Concat({FormString("Orders"), FormAbsent(), FormAbsent(), FormAbsent(), FormAbsent(),
                              FormAbsent()});
        records.push_back(FormDefinitionRecord(spec));
        auto* form = new CForm(setting.app);
        form->LinkIntoFormChain();
        if (form->LoadDefinition(records.back().data(), static_cast<uint32_t>(records.back().size())) != 0) {
            state.SkipWithError("a form cannot be loaded");
            return;
        }
        forms.push_back(form);
    }
    SkinBytes blocks[2] = {ApplicationBlock(Quarters), ApplicationBlock(Plain<0x336699>)};
    int next = 0;
    for (auto _ : state) {
        SkinBytes& block = blocks[next];
        next = 1 - next;
        DskParam value{};
        MakeParamBinaryBlock(&value, block.data(), static_cast<uint32_t>(block.size()));
        if (setting.app->ProcessRequest(152, 0, &value, nullptr) != 0) {
            state.SkipWithError("the skin is refused");
            break;
        }
    }
    if (!forms.front()->GetFrameSkin())
        state.SkipWithError("the forms took no frame skin");
    DskParam none{};
    setting.app->ProcessRequest(152, 0, &none, nullptr);
    for (CForm* form : forms)
        form->Destroy();
}
BENCHMARK(BM_ApplicationSkinOnTwentyForms)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
