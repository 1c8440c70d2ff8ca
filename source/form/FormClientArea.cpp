// What a form's children leave of its client area, and the progress form's children.
#include "form/CForm.h"

#include "general/DskParamOps.h"

namespace {

// Works out the largest rectangle a form's visible children leave free, and passes progress text
// and percentage to a form's children. Both walk the children in creation order and tell them
// apart by flags or type number, so no child is looked up by name.
constexpr uint32_t kTypeLabel = 10;
constexpr uint32_t kTypeProgressBar = 22;
constexpr uint32_t kPropertyPercent = 910;

// Widening the first factor makes the product 64-bit, so large rectangles compare without
// overflow.
int64_t area(const Rect& r)
{
    return static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

} // namespace

Rect CForm::GetFreeClientRect()
{
    Rect free = GetClientRect();
    for (CWindow* child = m_pFirstCreated; child; child = child->GetNextCreated()) {
        if (!child->IsVisible() || child->IsOwnedPart())
            continue;
        const Rect c{child->GetLeft(), child->GetTop(), child->GetLeft() + child->GetWidthField(),
                     child->GetTop() + child->GetHeightField()};
        // A child that only touches an edge takes nothing away.
        if (c.left >= free.right || c.right <= free.left || c.top >= free.bottom || c.bottom <= free.top)
            continue;
        // Left of, above, right of and below the child; a later part wins only when strictly larger.
        const Rect parts[4] = {{free.left, free.top, c.left, free.bottom},
                               {free.left, free.top, free.right, c.top},
                               {c.right, free.top, free.right, free.bottom},
                               {free.left, c.bottom, free.right, free.bottom}};
        const Rect* kept = nullptr;
        for (const Rect& part : parts) {
            if (part.right <= part.left || part.bottom <= part.top)
                continue;
            if (!kept || area(part) > area(*kept))
                kept = &part;
        }
        // With free 100 by 80 and a child across its top 20 rows, only the part below is
        // non-empty, giving {0, 20, 100, 80}. A child covering everything leaves no part, and free
        // stays as it was.
        if (kept)
            free = *kept;
    }
    return free;
}

void CForm::SetProgress(const char* text, int32_t percent)
{
    for (CWindow* child = m_pFirstCreated; child; child = child->GetNextCreated()) {
        const uint32_t type = child->GetType();
        if (type == kTypeLabel) {
            child->SetText(text);
        } else if (type == kTypeProgressBar) {
            DskParam value{};
            MakeParamInteger(&value, static_cast<uint32_t>(percent));
            child->SetProperty(kPropertyPercent, &value);
        }
    }
    RedrawNow();
}
