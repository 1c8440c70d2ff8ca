// Two code editors coupled: on one document (shareDocument), and with the partner's display following
// this one's (interlockDisplay). Each editor keeps the other's server object id; both ends are undone
// together.
#include "codeedit/CVornTextEdit.h"

#include "VornTextEditMethodItems.h"
#include "general/protocol/Methods.h"
#include "vrnedit/VrnEditRequests.h"

namespace M = WindowMethod;

// Id 0 uncouples. Otherwise both editors store each other's id, and all checks come before the
// first library call, so a refusal changes neither editor.
uint32_t CVornTextEdit::SetLinkedDisplay(uint32_t partnerId)
{
    if (partnerId == 0) {
        ClearLinkedDisplay();
        return VR_OK;
    }
    // A coupled editor must first be uncoupled with id 0, even to take the same partner again.
    if (m_partnerId != 0)
        return VR_VTE_ALREADY_COUPLED;
    CVornTextEdit* partner = FindEditor(partnerId);
    if (!partner || partner == this)
        return VR_VTE_OUT_OF_RANGE;
    // A partner that already names this editor is accepted, which lets a half-made coupling be
    // completed from this end.
    if (partner->m_partnerId != 0 && partner->m_partnerId != GetObjectId())
        return VR_VTE_PARTNER_COUPLED;
    partner->LibraryCall(VE_SET_COUPLED_PARTNER, 1);
    partner->m_partnerId = GetObjectId();
    m_partnerId = partnerId;
    return LibraryCall(VE_SET_COUPLED, 1);
}

void CVornTextEdit::ClearLinkedDisplay()
{
    if (m_partnerId == 0)
        return;
    CVornTextEdit* partner = FindEditor(m_partnerId);
    // The partner may be gone or coupled elsewhere by now, so its end is undone only if it still
    // names this editor. This editor's own end is cleared in either case.
    if (partner && partner->m_partnerId == GetObjectId()) {
        partner->LibraryCall(VE_SET_COUPLED_PARTNER, 0);
        partner->m_partnerId = 0;
    }
    m_partnerId = 0;
    LibraryCall(VE_SET_COUPLED, 0);
}

// A method that is not one of the two sets handled to false and answers VR_OK. passed turns true
// only once the items and any shared partner have been checked, just before the editor's own
// change is tried.
uint32_t CVornTextEdit::CallCouplingMethod(uint32_t method, DskParam* in, DskParam* out, bool& handled, bool& passed)
{
    handled = true;
    int32_t result = 0;
    uint32_t answer = VR_OK;
    switch (method) {
    case M::ShareDocument: {
        CMethodItems items(in, 1);
        const int32_t partnerId = items.Int(0, INT32_MIN, INT32_MAX);
        if (!items.Ok())
            return items.Answer();
        // With id 0 the block stays zero, so VE_SET_DOCUMENT gets no document of another editor.
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
        if (partnerId != 0) {
            CVornTextEdit* partner = FindEditor(static_cast<uint32_t>(partnerId));
            if (!partner)
                return VR_VTE_OUT_OF_RANGE;
            // The partner's library puts its document into the block, and the same block then goes
            // unchanged to this editor's library.
            if ((answer = partner->LibraryCall(VE_GET_DOCUMENT, 0, block)) != VR_OK)
                return answer;
        }
        passed = true;
        answer = LibraryCall(VE_SET_DOCUMENT, 0, block, &result);
        break;
    }
    case M::InterlockDisplay: {
        CMethodItems items(in, 2);
        const int32_t partnerId = items.Int(0, INT32_MIN, INT32_MAX);
        items.Int(1, INT32_MIN, INT32_MAX);
        if (!items.Ok())
            return items.Answer();
        passed = true;
        answer = SetLinkedDisplay(static_cast<uint32_t>(partnerId));
        break;
    }
    default:
        handled = false;
        return VR_OK;
    }
    // InterlockDisplay does not touch result, so its output integer is 0.
    if (out)
        SetOutInteger(out, result);
    return answer;
}
