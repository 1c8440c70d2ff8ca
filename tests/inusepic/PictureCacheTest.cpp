// Pictures through the runtime's picture cache and the data stream: equal bytes share one picture, the
// cache hands a picture out only for a kind it suits, and a released picture leaves its entry.
#include <FreeImage.h>

#include "PictureTestSupport.h"
#include "applic/ThinCache.h"
#include "datastrm/CReadDataStream.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"

namespace {

// Unless a test passes keep as false, the request goes through the cache. The returned picture
// carries a reference for the caller, so every call needs its own release.
CInUsePic* fromValue(const Bytes& bytes, int32_t kind, bool keep = true)
{
    CInUsePic* picture = nullptr;
    EXPECT_EQ(CreatePictureFromValue(&picture, bytes.data(), static_cast<uint32_t>(bytes.size()), kind, keep, 0, 0),
              VR_OK);
    return picture;
}

} // namespace

// The second request finds the entry by its bytes and takes another reference to the same picture,
// so nothing is loaded twice.
TEST_F(PictureTest, TheSameBytesSentTwiceMakeOneEntryAndOnePictureWithTwoReferences)
{
    const Bytes png = EncodeImage(FIF_PNG, 8, 8, Quarters);
    CInUsePic* first = fromValue(png, 0);
    CInUsePic* second = fromValue(png, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(AppRunTime()->GetThinCache().PictureCount(), 1u);
    // Slots count from 1, and PictureEntry below takes the same number.
    EXPECT_EQ(first->GetCacheSlot(), 1u);
    EXPECT_EQ(javaApp->loaded.size(), 1u);
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 1u);

    // One of two references is gone, so the picture must still count as in use.
    first->Release();
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 1u);
    second->Release();
    // The bytes stay cached; the entry no longer names the picture.
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
    EXPECT_EQ(AppRunTime()->GetThinCache().PictureEntry(1)->picture, nullptr);
}

// Both pictures come from the same bytes, so equal content alone must not decide which one is
// handed out; the kind has to fit as well.
TEST_F(PictureTest, APictureIsHandedOutOnlyForAKindItSuits)
{
    const Bytes png = EncodeImage(FIF_PNG, 8, 8, Quarters);
    CInUsePic* tile = fromValue(png, PICTURE_TILE);
    ASSERT_NE(tile, nullptr);
    // A request without a kind never gets a tile pattern; a request of 100 gets the tile again.
    CInUsePic* plain = fromValue(png, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, tile);
    EXPECT_EQ(plain->GetKind(), PICTURE_PNG);
    CInUsePic* tileAgain = fromValue(png, PICTURE_TILE);
    EXPECT_EQ(tileAgain, tile);
    EXPECT_EQ(tile->GetRefCount(), 2);
    // The tile appears twice under two names because it carries two references, and each needs its
    // release.
    for (CInUsePic* p : {tile, plain, tileAgain})
        p->Release();
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 0u);
}

// For a static picture ReleasePictureRef only clears the caller's pointer and leaves the count at
// 1. Once the flag is off, the same call gives up the last reference, so the flag has to be reset
// before the end.
TEST_F(PictureTest, AStaticPictureIsNotReleasedThroughItsReference)
{
    CInUsePic* picture = fromValue(EncodeImage(FIF_PNG, 8, 8, Quarters), 0, false);
    ASSERT_NE(picture, nullptr);
    picture->SetStatic(true);
    CInUsePic* reference = picture;
    ReleasePictureRef(&reference);
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(picture->GetRefCount(), 1);
    picture->SetStatic(false);
    reference = picture;
    ReleasePictureRef(&reference);
    EXPECT_EQ(reference, nullptr);
}

TEST_F(PictureTest, ABinaryValueOfTheStreamBecomesACachedPicture)
{
    const Bytes png = EncodeImage(FIF_PNG, 8, 8, Quarters);
    // A binary value is the type byte 11, a 4-byte length with the low byte first, and then the
    // bytes. The '$' added at the end is a value of its own.
    Bytes message{11};
    const uint32_t length = static_cast<uint32_t>(png.size());
    for (int i = 0; i < 4; ++i)
        message.push_back(static_cast<uint8_t>(length >> (8 * i)));
    message.insert(message.end(), png.begin(), png.end());
    message.push_back('$');
    // Forty bytes are the 5 bytes of type and length plus 35 of the picture, fewer than the length
    // announces.
    Bytes cut(message.begin(), message.begin() + 40);

    // The stream creates pictures only through this builder. It is static and shared by all
    // streams, so it is reset at the end of the test.
    CReadDataStream::SetPictureBuilder(BuildPictureFromValue);
    CReadDataUniversal stream(message.data(), static_cast<uint32_t>(message.size()));
    void* picture = nullptr;
    ASSERT_EQ(stream.ReadBinary(&picture, 0), VR_OK);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(static_cast<CInUsePic*>(picture)->GetKind(), PICTURE_PNG);
    EXPECT_EQ(static_cast<CInUsePic*>(picture)->GetCacheSlot(), 1u);
    static_cast<CInUsePic*>(picture)->Release();
    // The '$' reads as a valid empty value: the call succeeds and the pointer, still set from the
    // first read, becomes null.
    EXPECT_EQ(stream.ReadBinary(&picture, 0), VR_OK);
    EXPECT_EQ(picture, nullptr);

    CReadDataUniversal shortStream(cut.data(), static_cast<uint32_t>(cut.size()));
    // The cut value is reported as an error, and the pointer must be null here too.
    EXPECT_EQ(shortStream.ReadBinary(&picture, 0), VR_SERVER_RECORD_CUT);
    EXPECT_EQ(picture, nullptr);
    CReadDataStream::SetPictureBuilder(nullptr);
}
