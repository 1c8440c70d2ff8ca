#include "ObjectRegistry.h"

#include <cstdint>

#include "CBaseObject.h"
#include "CWindow.h"
#include "ReportAssertion.h"

namespace {

CWindow* asWindow(CBaseObject* object)
{
    return static_cast<CWindow*>(object);
}

// Unlinks the object from one chain whose links next() reads and setNext() writes.
template <typename Next, typename SetNext>
bool unlinkFrom(CBaseObject*& head, CBaseObject* object, Next next, SetNext setNext)
{
    if (head == object) {
        head = next(object);
        setNext(object, nullptr);
        return true;
    }
    for (CBaseObject* previous = head; previous; previous = next(previous)) {
        if (next(previous) == object) {
            setNext(previous, next(object));
            setNext(object, nullptr);
            return true;
        }
    }
    return false;
}

} // namespace

CObjectRegistry::CObjectRegistry() : m_byId{}, m_byWindowId{}, m_byHandle{}, m_windowIdCounter(0) {}

uint32_t CObjectRegistry::HandleBucket(const void* peer)
{
    // Only the low 32 bits of the peer's address are hashed; look-ups compare the whole address.
    const auto low = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer));
    return low % kBuckets;
}

void CObjectRegistry::Register(CBaseObject* object)
{
    if (!object)
        return;
    // Registering twice would make the object its own successor in a chain.
    UnlinkById(object);
    UnlinkByWindowId(object);
    UnlinkByHandle(object);
    object->m_pNextByHandle = nullptr;
    if (object->m_windowId == 0)
        object->m_windowId = ++m_windowIdCounter;

    if (object->m_objectId != 0) {
        const uint32_t bucket = IdBucket(object->m_objectId);
        object->m_pNextById = m_byId[bucket];
        m_byId[bucket] = object;
        object->m_idBucket = static_cast<uint16_t>(bucket);
    }
    if (!object->IsWindow()) {
        if (object->m_objectId == 0)
            ReportAssertion("idpmap", __FILE__, __LINE__);
        return;
    }
    const uint32_t bucket = IdBucket(object->m_windowId);
    object->m_pNextByWindowId = m_byWindowId[bucket];
    m_byWindowId[bucket] = object;
    object->m_windowIdBucket = static_cast<uint16_t>(bucket);

    const Java::PGWindow* peer = asWindow(object)->GetPeer();
    if (!peer)
        return;
    const uint32_t handleBucket = HandleBucket(peer);
    object->m_pNextByHandle = m_byHandle[handleBucket];
    m_byHandle[handleBucket] = object;
    object->m_handleBucket = static_cast<uint16_t>(handleBucket);
}

bool CObjectRegistry::UnlinkById(CBaseObject* object)
{
    const uint16_t bucket = object->m_idBucket;
    if (bucket == CBaseObject::kNotLinked)
        return false;
    object->m_idBucket = CBaseObject::kNotLinked;
    return unlinkFrom(
        m_byId[bucket], object, [](CBaseObject* o) { return o->m_pNextById; },
        [](CBaseObject* o, CBaseObject* n) { o->m_pNextById = n; });
}

bool CObjectRegistry::UnlinkByWindowId(CBaseObject* object)
{
    const uint16_t bucket = object->m_windowIdBucket;
    if (bucket == CBaseObject::kNotLinked)
        return false;
    object->m_windowIdBucket = CBaseObject::kNotLinked;
    return unlinkFrom(
        m_byWindowId[bucket], object, [](CBaseObject* o) { return o->m_pNextByWindowId; },
        [](CBaseObject* o, CBaseObject* n) { o->m_pNextByWindowId = n; });
}

bool CObjectRegistry::UnlinkByHandle(CBaseObject* object)
{
    const uint16_t bucket = object->m_handleBucket;
    if (bucket == CBaseObject::kNotLinked)
        return false;
    object->m_handleBucket = CBaseObject::kNotLinked;
    return unlinkFrom(
        m_byHandle[bucket], object, [](CBaseObject* o) { return o->m_pNextByHandle; },
        [](CBaseObject* o, CBaseObject* n) { o->m_pNextByHandle = n; });
}

bool CObjectRegistry::Unregister(CBaseObject* object)
{
    if (!object)
        return false;
    // Each table is left by the bucket the object was put in, so that no entry stays behind even when
    // a key was changed (or never linked) since registration.
    bool serverIdFound = true;
    if (object->m_objectId != 0) {
        serverIdFound = UnlinkById(object);
        object->m_objectId = 0;
    } else {
        UnlinkById(object);
    }
    if (!object->IsWindow())
        return serverIdFound;

    const bool windowIdFound = UnlinkByWindowId(object);
    CWindow* window = asWindow(object);
    const bool hadPeer = window->GetPeer() != nullptr;
    window->SetPeer(nullptr);
    const bool handleFound = UnlinkByHandle(object);
    return serverIdFound && (hadPeer ? handleFound : windowIdFound);
}

CBaseObject* CObjectRegistry::FindObject(uint32_t objectId) const
{
    for (CBaseObject* o = m_byId[IdBucket(objectId)]; o; o = o->m_pNextById) {
        if (o->m_objectId == objectId)
            return o;
    }
    return nullptr;
}

CWindow* CObjectRegistry::FindWindowById(uint32_t windowId) const
{
    for (CBaseObject* o = m_byWindowId[IdBucket(windowId)]; o; o = o->m_pNextByWindowId) {
        if (o->m_windowId == windowId)
            return asWindow(o);
    }
    return nullptr;
}

CWindow* CObjectRegistry::FindWindowByHandle(const void* peer) const
{
    if (!peer)
        return nullptr;
    for (CBaseObject* o = m_byHandle[HandleBucket(peer)]; o; o = o->m_pNextByHandle) {
        if (asWindow(o)->GetPeer() == peer)
            return asWindow(o);
    }
    return nullptr;
}

uint32_t CObjectRegistry::CountLinked() const
{
    uint32_t count = 0;
    for (uint32_t b = 0; b < kBuckets; ++b) {
        for (CBaseObject* o = m_byId[b]; o; o = o->m_pNextById)
            ++count;
        for (CBaseObject* o = m_byWindowId[b]; o; o = o->m_pNextByWindowId)
            ++count;
        for (CBaseObject* o = m_byHandle[b]; o; o = o->m_pNextByHandle)
            ++count;
    }
    return count;
}
