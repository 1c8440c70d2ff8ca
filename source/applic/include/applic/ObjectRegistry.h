#pragma once
// An application's three look-up tables of its objects: by server object id, by client window id and by
// the window's Java peer. Each table has 197 buckets chosen by the key modulo 197; a bucket keeps its
// objects in a small open-addressing table keyed by the whole key, so that a look-up stays short however
// many objects an application has. An object the table could not make room for goes on a chain through
// the object's own link, so registration never fails. A slot's key is always its object's current key:
// an object whose key changes, or that is destroyed, while linked leaves the table then, so a look-up
// answers from the slot without reading the object.
#include <cstdint>

class CBaseObject;
class CWindowBase;

class CObjectRegistry {
public:
    static constexpr uint32_t kBuckets = 197;
    static constexpr int kServerIdTable = 0;
    static constexpr int kWindowIdTable = 1;
    static constexpr int kPeerTable = 2;

    CObjectRegistry();
    ~CObjectRegistry();
    CObjectRegistry(const CObjectRegistry&) = delete;
    CObjectRegistry& operator=(const CObjectRegistry&) = delete;

    // Gives the object a client window id when it has none and links it by its keys; an object that is
    // already linked is first taken out, so that it is never twice in a table.
    void Register(CBaseObject* object);
    // Takes the object out of every table it is in; true when it was found where its keys say.
    bool Unregister(CBaseObject* object);

    CBaseObject* FindObject(uint32_t objectId) const;
    CWindowBase* FindWindowById(uint32_t windowId) const;
    CWindowBase* FindWindowByHandle(const void* peer) const;

    // The object's key of the table is about to change (one of the k...Table numbers): it leaves
    // that table, and its removal later still counts as found.
    void KeyChanging(CBaseObject* object, int table);
    // The object is being destroyed while linked: it leaves every table.
    void Forget(CBaseObject* object);

    uint32_t LastWindowId() const { return m_windowIdCounter; }
    // How many entries the tables hold (tests see that nothing is left behind).
    uint32_t CountLinked() const;

    static uint32_t IdBucket(uint32_t id) { return id % kBuckets; }
    static uint32_t HandleBucket(const void* peer);

    // One bucket: linear probing over a power-of-two number of slots, each with the key the object was
    // linked under; the chain holds what did not fit.
    struct Slot {
        uint64_t key;
        CBaseObject* object;
    };
    struct Bucket {
        Slot* slots = nullptr;
        uint32_t capacity = 0;
        uint32_t count = 0;
        CBaseObject* chain = nullptr;
    };

private:
    bool UnlinkById(CBaseObject* object);
    bool UnlinkByWindowId(CBaseObject* object);
    bool UnlinkByHandle(CBaseObject* object);
    // Whether the object left the table when its key changed; the mark goes.
    static bool keyChangeTaken(CBaseObject* object, int table);

    Bucket m_byId[kBuckets];
    Bucket m_byWindowId[kBuckets];
    Bucket m_byHandle[kBuckets];
    uint32_t m_windowIdCounter;
};
