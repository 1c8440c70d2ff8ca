/*
 * Creates, combines and tests region objects through the drawing kit of the calling thread's
 * application, looked up again for each operation. A region passed by reference belongs to the
 * caller's variable: replacing it deletes the old object. Without a kit, creation leaves null and
 * the tests give false.
 */
#include "guiObjects/Regions.h"

#include "applic/CApplication.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"

Java::PGDraw* CurrentDrawKit()
{
    CApplication* application = CApplication::ApplicationFromThread();
    if (!application || !application->GetJavaApplication())
        return nullptr;
    return application->GetJavaApplication()->getDrawKit();
}

void ReleaseJavaObject(Java::Shape*& region)
{
    delete region;
    region = nullptr;
}

void ResetRegionToRect(Java::Shape*& region, const Rect& rect)
{
    // The old region is deleted before the kit is looked up, so without a kit the variable ends up
    // null, not stale.
    ReleaseJavaObject(region);
    if (Java::PGDraw* kit = CurrentDrawKit())
        region = kit->rcreateRectangleRegion(rect);
}

void CreateRegionOfSize(Java::Shape*& region, int32_t width, int32_t height)
{
    ResetRegionToRect(region, Rect{0, 0, width, height});
}

void MakeEllipticRegion(Java::Shape*& region)
{
    ReleaseJavaObject(region);
    if (Java::PGDraw* kit = CurrentDrawKit())
        region = kit->rcreateEllipticRegion(Rect{1, 1, 31, 31});
}

bool IsPointInRegion(Java::Shape* region, int32_t x, int32_t y)
{
    Java::PGDraw* kit = CurrentDrawKit();
    return kit && region && kit->risPointInRegion(region, x, y);
}

// False has two meanings: with a missing kit, operand or result the region is unchanged, while an
// empty intersection has already replaced it.
bool IntersectRegion(Java::Shape*& region, Java::Shape* other)
{
    Java::PGDraw* kit = CurrentDrawKit();
    if (!kit || !region || !other)
        return false;
    Java::Shape* result = kit->rAndRegions(region, other);
    if (!result)
        return false;
    ReleaseJavaObject(region);
    region = result;
    return !kit->risEmpty(region);
}

void SubtractRectFromRegion(Java::Shape*& region, const Rect& rect)
{
    Java::PGDraw* kit = CurrentDrawKit();
    if (!kit || !region)
        return;
    // A temporary operand, deleted below whether or not the subtraction gives a result; without
    // one the region keeps its old shape.
    Java::Shape* cut = kit->rcreateRectangleRegion(rect);
    if (!cut)
        return;
    if (Java::Shape* result = kit->rsubtractRegions(region, cut)) {
        ReleaseJavaObject(region);
        region = result;
    }
    ReleaseJavaObject(cut);
}
