#pragma once
// A form as an MDI frame: the client window that holds its children, their cascade, the client's layout
// with its own scroll bars, the frame's active child and the caption that names it.
#include <cstdint>

#include "general/Rect.h"

class CForm;
class CMdiClient;

class CFormMdiFrame {
public:
    explicit CFormMdiFrame(CForm& form) : m_form(form) {}
    CFormMdiFrame(const CFormMdiFrame&) = delete;
    CFormMdiFrame& operator=(const CFormMdiFrame&) = delete;

    // The client, made on first use; none when the frame has no window yet or it fails (14063).
    CMdiClient* CreateClient();
    CMdiClient* GetClient() const { return m_client; }
    void SetClient(CMdiClient* client) { m_client = client; }
    // The client window goes before the frame's own window: it still names the frame.
    void DeleteClient();
    // Where the next child goes: one caption height right of and below the furthest visible child.
    void GetCascadePosition(CForm* child, int32_t& x, int32_t& y) const;
    // Lays the client out after a change of the frame or its children; a rectangle is the server's own
    // placement, kept from then on.
    void UpdateClient(const Rect* rect);
    // After the frame's own realignment: the client over the free client area, or the server's place.
    void Realign();
    void LayoutClient(CMdiClient* client, const Rect* rect);
    void NotifyClientRect(CMdiClient* client);

    // The active child, told to the server when it changes (property 115).
    CForm* GetActiveChild() const { return m_activeChild; }
    void SetActiveChild(CForm* child);
    void ClearActiveChild(CForm* child);
    // The active child without telling the server.
    void StoreActiveChild(CForm* child) { m_activeChild = child; }
    // The server named the child active itself: the change is not told back.
    void SetActiveChildId(uint32_t id) { m_activeChildId = id; }
    // The next or previous child of the client made active: false when there is none.
    bool ActivateNextChild(bool forward);
    // The frame's caption with the active child's caption added.
    void BuildCaption();

private:
    CForm& m_form;
    CMdiClient* m_client = nullptr;
    CForm* m_activeChild = nullptr;
    uint32_t m_activeChildId = 0;
    // The server placed the client itself (method 277); it keeps that rectangle.
    bool m_clientRectSet = false;
};
