/*
 * Gives the skin tests their PNG bytes, pictures built from those bytes, and a canvas that notes
 * each call instead of drawing. A test gets a picture from the fixture, lets a skin draw on the
 * canvas and compares the recorded calls. The Rect operators let googletest compare and print the
 * rectangles in them.
 */
#include "SkinTestSupport.h"

#include <FreeImage.h>

#include <map>
#include <ostream>
#include <utility>

#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "datastrm/CReadDataStream.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"

const SkinBytes& PngOfSize(int width, int height)
{
    // Each size is encoded once. References to a std::map's elements stay valid as others are
    // added, so callers may keep the one returned.
    static std::map<std::pair<int, int>, SkinBytes> made;
    auto& bytes = made[{width, height}];
    if (bytes.empty())
        bytes = EncodeImage(FIF_PNG, width, height, Quarters);
    return bytes;
}

namespace {

// A 16 by 24 picture gives 16024, and no picture gives 0. Sizes stay distinct while heights are
// below 1000.
uint32_t Size(const CInUsePic* picture)
{
    return picture ? picture->GetWidth() * 1000 + picture->GetHeight() : 0;
}

} // namespace

int32_t RecordingCanvas::DrawImage(CCanvas*, CInUsePic* picture, const Rect& r, int32_t, int32_t, bool stretch,
                                   uint32_t, uint32_t)
{
    calls.push_back({"image", r, stretch, Size(picture)});
    return 0;
}

int32_t RecordingCanvas::DrawImageTile(CCanvas*, CInUsePic* picture, const Rect& r, int32_t, int32_t)
{
    calls.push_back({"tile", r, true, Size(picture)});
    return 0;
}

void SkinTest::SetUp()
{
    PictureTest::SetUp();
    CReadDataStream::SetPictureBuilder(BuildPictureFromValue);
}

void SkinTest::TearDown()
{
    CReadDataStream::SetPictureBuilder(nullptr);
    ForgetDialogFonts();
    CFont::ClearCache();
    PictureTest::TearDown();
}

CInUsePic* SkinTest::Picture(int width, int height)
{
    const SkinBytes& png = PngOfSize(width, height);
    CInUsePic* picture = nullptr;
    // ASSERT_EQ cannot be used in a method that returns a value, so a failure is only recorded and
    // the test goes on.
    EXPECT_EQ(CreatePictureFromValue(&picture, png.data(), static_cast<uint32_t>(png.size()), 0, false, 0, 0), VR_OK);
    return picture;
}

bool operator==(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
