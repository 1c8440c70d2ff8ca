// An animated GIF cut into one picture per frame: each frame's bytes, as the first image of what remains
// of the file, make an ordinary picture, so that a GIF is split once, when it arrives.
#include "applic/ProgramLog.h"
#include "general/GifFrames.h"
#include "inusepic/CInUsePic.h"
#include "vomos/VomLog.h"
#include "window/CPictureAnimation.h"

namespace {

// Makes each frame's picture and gathers the frames into an animation, made with the first one.
class FramePictures final : public CGifFrameSink {
public:
    explicit FramePictures(CWindow* owner) : m_pOwner(owner) {}

    bool TakeFrame(const GifFrameInfo& frame, const uint8_t* bytes, uint32_t length) override
    {
        CInUsePic* picture = nullptr;
        if (CInUsePic::Make(bytes, length, PICTURE_ANY, &picture) != VR_OK)
            return false;
        if (!m_pAnimation)
            m_pAnimation = new CPictureAnimation(m_pOwner, true);
        if (!m_pAnimation || !m_pAnimation->AddFrame(picture, frame.delay, frame.left, frame.top, frame.disposal,
                                                     frame.transparentColor)) {
            ReleasePictureRef(&picture);
            return false;
        }
        return true;
    }

    // Hands the animation over; what is left is deleted with the sink.
    CPictureAnimation* Take()
    {
        CPictureAnimation* animation = m_pAnimation;
        m_pAnimation = nullptr;
        return animation;
    }

    ~FramePictures() override
    {
        if (m_pAnimation)
            m_pAnimation->Delete();
    }

private:
    CWindow* m_pOwner;
    CPictureAnimation* m_pAnimation = nullptr;
};

} // namespace

CPictureAnimation* CPictureAnimation::LoadFrames(CInUsePic* gif, CWindow* owner, uint8_t* bytes, uint32_t length)
{
    if (!gif || gif->GetKind() != PICTURE_GIF || !bytes || length == 0)
        return nullptr;
    FramePictures frames(owner);
    const GifSplitResult split = SplitGifFrames(bytes, length, frames);
    if (split.result == GIF_SPLIT_MALFORMED)
        ProgramLog().log("Animated GIF shown as a still picture: %s cannot be read", split.what);
    else if (split.result == GIF_SPLIT_REFUSED)
        ProgramLog().log("Animated GIF shown as a still picture: frame %u cannot be made", split.frames + 1);
    if (split.result != GIF_SPLIT_ANIMATION)
        return nullptr;
    return frames.Take();
}
