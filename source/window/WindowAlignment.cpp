// The layout of a container's aligned children: children stuck to an edge, stretched across, or sharing
// the free space of a split. Each child is placed through its own SetWindowPos, which realigns containers
// itself; the aligning flag keeps such a nested pass from running.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "applic/CApplication.h"
#include "general/ReportAssertion.h"
#include "general/protocol/WindowTypes.h"
#include "window/CWindow.h"
#include "window/CWindowDock.h"

namespace {

// The aligner's questions to a docked window; a window without the dock's hooks neither floats nor changes.
bool setDockMode(CWindow* window, int32_t mode)
{
    CWindowDock* dock = window->AsDock();
    return dock && dock->SetDockMode(mode);
}

bool isFloating(CWindow* window)
{
    CWindowDock* dock = window->AsDock();
    return dock && dock->IsFloating();
}

// Length of the child array in AlignChildren and of the two work arrays in AlignSplit, so the
// collected count has to stay within it.
constexpr uint32_t kMaxAligned = 200;

// The space not yet taken by an aligned child, in the coordinates of the children's own positions,
// scroll offset included.
struct FreeRect {
    int32_t left, top, right, bottom;
};

// What a window needs besides its client area. AlignSplit uses it as the least size a child can be
// given.
int32_t FrameHeight(const CWindow* w)
{
    return w->GetHeightField() - w->GetClientHeight();
}

int32_t FrameWidth(const CWindow* w)
{
    return w->GetWidthField() - w->GetClientWidth();
}

// The split's view of one axis: the vertical split of code 9 reads heights and tops, the horizontal one
// of code 10 widths and lefts.
struct SplitAxis {
    bool vertical;
    int32_t Size(const CWindow* w) const { return vertical ? w->GetHeightField() : w->GetWidthField(); }
    int32_t Start(const CWindow* w) const { return vertical ? w->GetTop() : w->GetLeft(); }
    int32_t Frame(const CWindow* w) const { return vertical ? FrameHeight(w) : FrameWidth(w); }
    double Ratio(const CWindow* w) const { return vertical ? w->GetHeightRatio() : w->GetWidthRatio(); }
    void SetRatio(CWindow* w, double ratio) const
    {
        if (vertical)
            w->SetHeightRatio(ratio);
        else
            w->SetWidthRatio(ratio);
    }
    // Dock modes for a split: the inner one goes to each child with another after it, the other
    // one to the last child. They are the same numbers that AlignChildren gives to codes 1 and 3.
    int32_t InnerMode() const { return vertical ? 1 : 3; }
    int32_t LastMode() const { return vertical ? 0 : 2; }
};

// Places a child at the computed rectangle unless it is there already and its dock mode is unchanged;
// an automatic height or width keeps the child's own.
void PlaceChild(CWindow* child, int32_t x, int32_t y, int32_t width, int32_t height, bool changed)
{
    if (child->HasAutoHeight())
        height = child->GetHeightField();
    if (child->HasAutoWidth())
        width = child->GetWidthField();
    // A child that already lies right is left alone, which saves a SetWindowPos and the realigning
    // it brings. A changed dock mode forces the call even at the same place, with the frame flag
    // set.
    if (!changed && child->GetLeft() == x && child->GetTop() == y && child->GetWidthField() == width &&
        child->GetHeightField() == height)
        return;
    child->SetWindowPos(x, y, width, height, changed ? SWP_FRAMECHANGED : 0, 0);
}

// The bottom edge of a code-8 child: the parent's client height, lowered to the nearest visible sibling
// that starts below the child's top.
int32_t StretchedBottom(CWindow* parent, CWindow* child)
{
    int32_t bottom = parent->GetClientHeight();
    const int32_t top = child->GetTop();
    for (CWindow* sibling = parent->GetFirstCreated(); sibling; sibling = sibling->GetNextCreated()) {
        if (sibling == child || !sibling->IsVisible())
            continue;
        Rect r;
        sibling->GetRectInParent(r);
        // Each hit lowers the bottom, so the nearest sibling wins whatever the order of the list.
        // With a client height of 400 and a child at 50, siblings at 300 and 200 give first 300,
        // then 200.
        if (r.top <= top || r.top >= bottom)
            continue;
        bottom = r.top;
        const uint32_t type = sibling->GetType();
        // A frame above another frame or a status line reaches into it by the shared border width,
        // so that the two borders coincide.
        if (child->GetType() == WindowType::Frame && (type == WindowType::Frame || type == WindowType::StatusLine))
            bottom += child->GetSharedBorderWidth(sibling);
    }
    return bottom;
}

// The children of a split from position first on share the free rectangle along one axis.
void AlignSplit(CWindow** children, uint32_t count, uint32_t first, const FreeRect& free, const SplitAxis& axis)
{
    // Trailing children of code 11 take no share in the split; at least one child is kept in the
    // group.
    while (count - first > 1 && children[count - 1]->GetAlignment() == 11)
        --count;
    const int32_t start = axis.vertical ? free.top : free.left;
    const int32_t end = axis.vertical ? free.bottom : free.right;
    const int32_t extent = end - start;
    const int32_t across = axis.vertical ? free.right - free.left : free.bottom - free.top;
    // A lone child needs no sharing and gets the whole free rectangle.
    if (first == count - 1) {
        CWindow* only = children[first];
        setDockMode(only, axis.LastMode());
        PlaceChild(only, free.left, free.top, free.right - free.left, free.bottom - free.top, false);
        return;
    }

    const uint32_t group = count - first;
    int32_t sizes[kMaxAligned];
    bool moved[kMaxAligned];
    int32_t used = 0;
    uint32_t movedCount = 0;
    bool earlierByProperty = false;
    double ratioSum = 0.0;
    // First pass: finds the size each child asks for, the sum of these sizes and the sum of the
    // stored ratios. A child being sized by property keeps its size, and the later passes leave it
    // out when surplus is shared.
    for (uint32_t k = 0; k < group; ++k) {
        CWindow* child = children[first + k];
        const bool last = k == group - 1;
        int32_t s = axis.Size(child);
        moved[k] = child->IsSizingByProperty();
        if (!moved[k]) {
            // A child that is followed by another reaches at most to that one's start: at used 0,
            // a height of 150 with the next child starting at 100 counts as 100. The last child
            // takes the remaining length if an earlier one was sized by property.
            if (!last)
                s = std::min(s, std::abs(used - axis.Start(children[first + k + 1])));
            else if (earlierByProperty)
                s = end - used - start;
        }
        earlierByProperty = earlierByProperty || moved[k];
        movedCount += moved[k] ? 1 : 0;
        s = std::max(s, axis.Frame(child));
        sizes[k] = s;
        used += s;
        ratioSum += axis.Ratio(child);
    }
    // The stored ratios count when no child is being sized by property and they add up to 1 within
    // 0.01, as 0.5, 0.3 and 0.2 do. Otherwise the measured sizes are used and the ratios are
    // written anew from them.
    const bool useRatios = movedCount == 0 && std::abs(ratioSum - 1.0) < 0.01;
    const int32_t surplus = extent - used;
    // The surplus is shared among the children not sized by property, and the divisor is at least
    // 1 to keep the division defined. For an extent of 400 and three children of 130 the surplus
    // is 10, the quotient 3 and the remainder 1, which gives 134, 133 and, for the last child, the
    // remaining 133.
    const int32_t divisor = group - movedCount < 2 ? 1 : static_cast<int32_t>(group - movedCount);
    const int32_t quotient = surplus / divisor;
    int32_t remainder = surplus % divisor;

    int32_t p = start;
    for (uint32_t k = 0; k < group; ++k) {
        CWindow* child = children[first + k];
        int32_t s;
        // The last child takes whatever is left, so rounding never leaves a gap. Ratio sizes are
        // cut to whole numbers after adding 0.000001, because a product such as 100 * 0.29 comes
        // out just below 29 and would be cut to 28.
        if (k == group - 1)
            s = end - p;
        else if (useRatios)
            s = static_cast<int16_t>(static_cast<int32_t>(extent * axis.Ratio(child) + 0.000001));
        else {
            s = sizes[k];
            if (!moved[k]) {
                s += quotient;
                // Division rounds towards zero, so the remainder has the sign of the surplus: -10
                // over 3 gives -3 and -1. The first children therefore take one unit more or one
                // unit less until it is used up.
                if (remainder > 0) {
                    ++s;
                    --remainder;
                } else if (remainder < 0) {
                    --s;
                    ++remainder;
                }
            }
        }
        // The ratio is taken before the size is raised to the frame, and is skipped for an extent
        // of zero, which cannot be divided by.
        if (!useRatios && extent != 0)
            axis.SetRatio(child, static_cast<double>(s) / extent);
        // Raising a size to the frame can push p past the end; the next loop takes that excess
        // back.
        s = std::max(s, axis.Frame(child));
        sizes[k] = s;
        p += s;
    }
    // Too long: the first children give way, each down to its frame.
    for (uint32_t k = 0; p > end && k < group; ++k) {
        // With an excess of 30 and room of 20 and 50, the first child gives 20 and the second 10.
        // A child already at its frame gives nothing, and if all of them are, the excess stays.
        const int32_t room = sizes[k] - axis.Frame(children[first + k]);
        const int32_t cut = std::min(room, p - end);
        if (cut <= 0)
            continue;
        sizes[k] -= cut;
        p -= cut;
    }

    // Positions are counted afresh, because sizes were cut and because a child with automatic size
    // advances p by its own size instead of its share. The last child is offered what then
    // remains.
    p = start;
    for (uint32_t k = 0; k < group; ++k) {
        CWindow* child = children[first + k];
        const bool last = k == group - 1;
        const int32_t s = last ? end - p : sizes[k];
        const bool changed = setDockMode(child, last ? axis.LastMode() : axis.InnerMode());
        if (axis.vertical) {
            const int32_t height = child->HasAutoHeight() ? child->GetHeightField() : s;
            PlaceChild(child, free.left, p, across, height, changed);
            p += height;
        } else {
            const int32_t width = child->HasAutoWidth() ? child->GetWidthField() : s;
            PlaceChild(child, p, free.top, width, across, changed);
            p += width;
        }
    }
}

} // namespace

void CWindow::AlignChildren()
{
    // A pass that is already running, an update lock or a window being destroyed stops the layout
    // before any child is touched.
    if (!m_pFirstCreated || m_aligning || m_updateLock || m_destroying)
        return;
    if (IsFormUnloading() || IsFormMinimized())
        return;
    CWindow* children[kMaxAligned];
    const uint32_t count = CollectAlignedChildren(children);
    if (count == 0)
        return;
    m_aligning = true;

    // The window named "_baseFrame", when the base frame is in use, lays out its children in the
    // client area of its form instead of its own.
    const CWindow* space = this;
    if (std::strcmp(GetName(), "_baseFrame") == 0 && UsesBaseFrame() && GetForm())
        space = GetForm();
    FreeRect free{0, 0, space->GetClientWidth(), space->GetClientHeight()};
    // Child positions include the scroll offset, so both edges of an axis move together and the
    // size stays. With a client height of 300 scrolled by 40, the free space runs from 40 to 340.
    free.left += GetClientScroll(0);
    free.right += GetClientScroll(0);
    free.top += GetClientScroll(1);
    free.bottom += GetClientScroll(1);

    // The order of the array decides the layout, as edge children cut their part from the free
    // rectangle and later ones get the rest. In 800 by 600, code 1 with height 30 and code 2 with
    // height 20 leave a following code 3 child a height of 550, starting at 30.
    for (uint32_t i = 0; i < count; ++i) {
        CWindow* child = children[i];
        const int32_t code = child->GetAlignment();
        const int32_t available = free.right - free.left;
        const int32_t availableHeight = free.bottom - free.top;
        int32_t x = free.left;
        int32_t y = free.top;
        int32_t width = available;
        int32_t height = availableHeight;
        bool changed = false;
        // Codes 1 and 5 stick to the top, 2 and 6 to the bottom, 3 to the left and 4 to the right.
        // Code 7 spans the width at its own top and height, and code 8 also stretches down. Codes
        // 9, 10 and 11 use up the remaining space and end the pass.
        switch (code) {
        case 1:
        case 5: {
            height = child->GetHeight(available);
            free.top += height;
            int32_t mode = 0;
            // Mode 1 says that another code-1 child or a split follows in the run of
            // height-aligned children, mode 0 that none does.
            for (uint32_t j = i + 1; j < count && children[j]->IsHeightAligned(); ++j) {
                CWindow* next = children[j];
                const int32_t nextCode = next->GetAlignment();
                if (nextCode == 1) {
                    mode = 1;
                    // When this child floats, the next one is stretched up to the free top while
                    // its bottom stays: with a free top of 30, a top of 50 and a height of 20
                    // become 30 and 40.
                    if (next->GetTop() != free.top && isFloating(child)) {
                        const int32_t bottom = next->GetTop() + next->GetHeightField();
                        next->SetWindowPos(next->GetLeft(), free.top, next->GetWidthField(), bottom - free.top,
                                           SWP_FRAMECHANGED, 0);
                    }
                    break;
                }
                if (nextCode == 9 || nextCode == 10) {
                    mode = 1;
                    break;
                }
            }
            changed = setDockMode(child, mode);
            break;
        }
        case 2:
        case 6:
            height = child->GetHeight(available);
            // The free bottom is lowered first, since its new value is the child's top.
            free.bottom -= height;
            y = free.bottom;
            break;
        case 3: {
            width = child->GetWidth(availableHeight);
            free.left += width;
            // Modes 2 and 3 do for the left edge what 0 and 1 do for the top.
            int32_t mode = 2;
            for (uint32_t j = i + 1; j < count && children[j]->IsWidthAligned(); ++j) {
                CWindow* next = children[j];
                const int32_t nextCode = next->GetAlignment();
                if (nextCode == 3) {
                    mode = 3;
                    if (next->GetLeft() != free.left && isFloating(child)) {
                        const int32_t right = next->GetLeft() + next->GetWidthField();
                        next->SetWindowPos(free.left, next->GetTop(), right - free.left, next->GetHeightField(),
                                           SWP_FRAMECHANGED, 0);
                    }
                    // Unlike at the top, the search goes on here, so later code-3 children in the
                    // run are compared with the same free left edge.
                    continue;
                }
                if (nextCode == 9 || nextCode == 10) {
                    mode = 3;
                    break;
                }
            }
            changed = setDockMode(child, mode);
            break;
        }
        case 4:
            width = child->GetWidth(availableHeight);
            free.right -= width;
            x = free.right;
            break;
        case 7:
            y = child->GetTop();
            height = child->GetHeightField();
            break;
        case 8:
            y = child->GetTop();
            height = StretchedBottom(this, child) - y;
            break;
        case 9:
        case 10:
            // The split places the remaining children itself. The flag has to be cleared before
            // this early return, or later calls would stop at the guard.
            AlignSplit(children, count, i, free, SplitAxis{code == 9});
            m_aligning = false;
            return;
        case 11:
            ArrangeChildren(Rect{free.left, free.top, free.right, free.bottom});
            m_aligning = false;
            return;
        default:
            ReportAssertion("false", "window", __LINE__);
            break;
        }
        PlaceChild(child, x, y, width, height, changed);
    }
    m_aligning = false;
}

void CWindow::Realign()
{
    const CApplication* app = GetApplication();
    if ((app && !app->IsLayoutAllowed()) || m_destroying)
        return;
    // Relative sizes are settled first, then the aligned children are placed around them, and last
    // each child lays out its own content within its final size.
    ResizeRelative();
    AlignChildren();
    // AlignChildren has cleared the flag by now. It is set again so that a child changing its size
    // in the loop cannot start another pass over this window.
    m_aligning = true;
    for (CWindow* child = m_pFirstCreated; child; child = child->m_pNextCreated)
        child->Realign();
    m_aligning = false;
}
