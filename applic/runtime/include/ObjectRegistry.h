#pragma once
// An application's three look-up tables of its objects: by server object id, by client window id and by
// the window's Java peer. Chains run through the objects' own links: no allocation on insert or removal.
#include <cstdint>

class CBaseObject;
class CWindow;

class CObjectRegistry {
public:
    static constexpr uint32_t kBuckets = 197;

    CObjectRegistry();
    CObjectRegistry(const CObjectRegistry&) = delete;
    CObjectRegistry& operator=(const CObjectRegistry&) = delete;

    // Gives the object a client window id when it has none and links it by its keys; an object that is
    // already linked is first taken out, so that it is never twice in a chain.
    void Register(CBaseObject* object);
    // Takes the object out of every table it is in; true when it was found where its keys say.
    bool Unregister(CBaseObject* object);

    CBaseObject* FindObject(uint32_t objectId) const;
    CWindow* FindWindowById(uint32_t windowId) const;
    CWindow* FindWindowByHandle(const void* peer) const;

    uint32_t LastWindowId() const { return m_windowIdCounter; }
    // How many objects the chains hold (tests see that nothing is left behind).
    uint32_t CountLinked() const;

    static uint32_t IdBucket(uint32_t id) { return id % kBuckets; }
    static uint32_t HandleBucket(const void* peer);

private:
    bool UnlinkById(CBaseObject* object);
    bool UnlinkByWindowId(CBaseObject* object);
    bool UnlinkByHandle(CBaseObject* object);

    CBaseObject* m_byId[kBuckets];
    CBaseObject* m_byWindowId[kBuckets];
    CBaseObject* m_byHandle[kBuckets];
    uint32_t m_windowIdCounter;
};
