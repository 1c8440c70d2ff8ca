// The status labels linked to a code editor: the caret's line and column, insert or overtype, and the
// lock keys, written into the form's labels after every change the refresh sees.
#include "codeedit/CVornTextEdit.h"

#include <cstdio>
#include <string>

#include "VornTextEditMethodItems.h"
#include "applic/CApplication.h"
#include "general/DskParamOps.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "guiObjects/ScreenServices.h"
#include "vrnedit/VrnEditRequests.h"

namespace {

enum : int { LINE_COLUMN, OVERTYPE, NUM_LOCK, SCROLL_LOCK, CAPS_LOCK };
// Items of setStatuslineLabels: each label's id and its number of texts.
constexpr uint32_t TEXTS[] = {3, 2, 2, 2, 2};
constexpr uint32_t LABEL_ITEMS = 16;
constexpr int32_t LOCK_KEYS[] = {144, 145, 20};  // Num Lock, Scroll Lock, Caps Lock
constexpr size_t LINE_COLUMN_TEXT = 59;
constexpr int CACHED_COLUMN = 2;
constexpr int CACHED_LINE = 3;

} // namespace

uint32_t CVornTextEdit::SetStatuslineLabels(DskParam* in)
{
    CMethodItems items(in, LABEL_ITEMS);
    uint32_t n = 0;
    SLinkedLabel labels[LINKED_LABELS];
    for (int label = 0; label < LINKED_LABELS; ++label) {
        labels[label].id = static_cast<uint32_t>(items.Int(n++, INT32_MIN, INT32_MAX));
        for (uint32_t t = 0; t < TEXTS[label]; ++t) {
            // Any string format, or nothing for an empty text.
            const char* text = items.Ok() ? CommandText(in, n) : nullptr;
            ++n;
            labels[label].texts[t] = std::string(text ? text : "").substr(0, LABEL_TEXT);
        }
    }
    if (!items.Ok())
        return items.Answer();
    for (int label = 0; label < LINKED_LABELS; ++label)
        m_labels[label] = labels[label];
    UpdateLinkedLabels();
    return VR_OK;
}

void CVornTextEdit::UpdateLinkedLabels()
{
    for (int label = 0; label < LINKED_LABELS; ++label) {
        const SLinkedLabel& linked = m_labels[label];
        if (linked.id == 0)
            continue;
        CBaseObject* object = m_pApplication ? m_pApplication->FindObject(linked.id) : nullptr;
        if (!object || !object->IsWindow() || static_cast<CWindow*>(object)->GetType() != WindowType::Label)
            continue;
        std::string text;
        if (label == LINE_COLUMN) {
            if (m_cached[CACHED_LINE] == -1)
                m_cached[CACHED_LINE] = LibraryValue(VE_GET_LINE);
            if (m_cached[CACHED_COLUMN] == -1)
                m_cached[CACHED_COLUMN] = LibraryValue(VE_GET_COLUMN);
            char shown[LINE_COLUMN_TEXT + 1];
            std::snprintf(shown, sizeof shown, "%s%d%s%d%s", linked.texts[0].c_str(), m_cached[CACHED_LINE] + 1,
                          linked.texts[1].c_str(), m_cached[CACHED_COLUMN] + 1, linked.texts[2].c_str());
            text = shown;
        } else if (label == OVERTYPE) {
            text = linked.texts[LibraryValue(VE_GET_OVERTYPE) != 0 ? 1 : 0];
        } else {
            text = linked.texts[GetLockingKeyState(LOCK_KEYS[label - NUM_LOCK]) ? 0 : 1];
        }
        DskParam caption;
        MakeParamText(&caption, text.data());
        static_cast<CWindow*>(object)->SetProperty(LabelProperty::Caption, &caption);
    }
}

void CVornTextEdit::Refresh()
{
    ReportStateChanges();
    UpdateLinkedLabels();
}
