#include "applic/ObjectRegistry.h"

#include <cstdint>
#include <cstdlib>

#include "applic/CBaseObject.h"
#include "applic/WindowBase.h"
#include "general/ReportAssertion.h"

namespace {

using Bucket = CObjectRegistry::Bucket;
using Slot = CObjectRegistry::Slot;
using Link = CBaseObject* CBaseObject::*;

constexpr uint32_t kFirstCapacity = 8;

CWindowBase* asWindow(CBaseObject* object)
{
    return static_cast<CWindowBase*>(object);
}

// The keys of one bucket differ by multiples of 197; the multiplication spreads them over the slots.
uint32_t home(uint64_t key, uint32_t capacity)
{
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (capacity - 1);
}

// At most 3 of 4 slots in use keeps the probes short.
bool roomFor(const Bucket& bucket, uint32_t count)
{
    return uint64_t{count} * 4 <= uint64_t{bucket.capacity} * 3;
}

void placeInto(Slot* slots, uint32_t capacity, uint64_t key, CBaseObject* object)
{
    uint32_t i = home(key, capacity);
    while (slots[i].object)
        i = (i + 1) & (capacity - 1);
    slots[i] = Slot{key, object};
}

bool grow(Bucket& bucket)
{
    const uint32_t capacity = bucket.capacity ? bucket.capacity * 2 : kFirstCapacity;
    if (capacity < bucket.capacity)
        return false;
    auto* slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
    if (!slots)
        return false;
    for (uint32_t i = 0; i < bucket.capacity; ++i) {
        if (bucket.slots[i].object)
            placeInto(slots, capacity, bucket.slots[i].key, bucket.slots[i].object);
    }
    std::free(bucket.slots);
    bucket.slots = slots;
    bucket.capacity = capacity;
    return true;
}

void insert(Bucket& bucket, uint64_t key, CBaseObject* object, Link link)
{
    if (roomFor(bucket, bucket.count + 1) || grow(bucket)) {
        placeInto(bucket.slots, bucket.capacity, key, object);
        ++bucket.count;
        object->*link = nullptr;
        return;
    }
    object->*link = bucket.chain;
    bucket.chain = object;
}

// The slot of the object, looked for along its key's probe and, when its key has changed since it was
// linked, over the whole bucket; capacity when it is not in the table.
uint32_t slotOf(const Bucket& bucket, uint64_t key, const CBaseObject* object)
{
    if (bucket.capacity == 0)
        return 0;
    for (uint32_t i = home(key, bucket.capacity); bucket.slots[i].object; i = (i + 1) & (bucket.capacity - 1)) {
        if (bucket.slots[i].object == object)
            return i;
    }
    for (uint32_t i = 0; i < bucket.capacity; ++i) {
        if (bucket.slots[i].object == object)
            return i;
    }
    return bucket.capacity;
}

// Empties the slot and moves up the entries after it that may fill the gap, so that every probe still
// reaches its entry without marks for removed ones.
void removeSlot(Bucket& bucket, uint32_t hole)
{
    const uint32_t mask = bucket.capacity - 1;
    for (uint32_t i = (hole + 1) & mask; bucket.slots[i].object; i = (i + 1) & mask) {
        const uint32_t wanted = home(bucket.slots[i].key, bucket.capacity);
        // The entry stays when its home lies after the hole, up to its own slot.
        const bool stays = hole <= i ? (hole < wanted && wanted <= i) : (hole < wanted || wanted <= i);
        if (stays)
            continue;
        bucket.slots[hole] = bucket.slots[i];
        hole = i;
    }
    bucket.slots[hole] = Slot{0, nullptr};
    --bucket.count;
}

bool removeFrom(Bucket& bucket, uint64_t key, CBaseObject* object, Link link)
{
    const uint32_t slot = slotOf(bucket, key, object);
    if (slot < bucket.capacity) {
        removeSlot(bucket, slot);
        return true;
    }
    for (CBaseObject** at = &bucket.chain; *at; at = &((*at)->*link)) {
        if (*at == object) {
            *at = object->*link;
            object->*link = nullptr;
            return true;
        }
    }
    return false;
}

// A slot's key is its object's current key (an object leaves the table when it changes), so the slot
// answers without a read of the object, which at many objects is a cache miss of its own.
template <typename Matches>
CBaseObject* find(const Bucket& bucket, uint64_t key, Link link, Matches matches)
{
    if (bucket.capacity != 0) {
        const uint32_t mask = bucket.capacity - 1;
        for (uint32_t i = home(key, bucket.capacity); bucket.slots[i].object; i = (i + 1) & mask) {
            if (bucket.slots[i].key == key)
                return bucket.slots[i].object;
        }
    }
    for (CBaseObject* o = bucket.chain; o; o = o->*link) {
        if (matches(o))
            return o;
    }
    return nullptr;
}

uint32_t countIn(const Bucket& bucket, Link link)
{
    uint32_t count = bucket.count;
    for (CBaseObject* o = bucket.chain; o; o = o->*link)
        ++count;
    return count;
}

uint64_t peerKey(const void* peer)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(peer));
}

} // namespace

CObjectRegistry::CObjectRegistry() : m_windowIdCounter(0) {}

CObjectRegistry::~CObjectRegistry()
{
    // The objects still linked outlive the tables: they no longer name this registry.
    const auto release = [this](CBaseObject* object) {
        if (object->m_pRegistry != this)
            return;
        object->m_pRegistry = nullptr;
        object->m_keysChanged = 0;
        object->m_idBucket = object->m_windowIdBucket = object->m_handleBucket = CBaseObject::kNotLinked;
    };
    const auto releaseAll = [&release](const Bucket& bucket, Link link) {
        for (uint32_t i = 0; i < bucket.capacity; ++i) {
            if (bucket.slots[i].object)
                release(bucket.slots[i].object);
        }
        for (CBaseObject* o = bucket.chain; o;) {
            CBaseObject* next = o->*link;
            release(o);
            o = next;
        }
    };
    for (uint32_t b = 0; b < kBuckets; ++b) {
        releaseAll(m_byId[b], &CBaseObject::m_pNextById);
        releaseAll(m_byWindowId[b], &CBaseObject::m_pNextByWindowId);
        releaseAll(m_byHandle[b], &CBaseObject::m_pNextByHandle);
    }
    for (uint32_t b = 0; b < kBuckets; ++b) {
        std::free(m_byId[b].slots);
        std::free(m_byWindowId[b].slots);
        std::free(m_byHandle[b].slots);
    }
}

uint32_t CObjectRegistry::HandleBucket(const void* peer)
{
    // Only the low 32 bits of the peer's address choose the bucket; look-ups compare the whole address.
    const auto low = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer));
    return low % kBuckets;
}

void CObjectRegistry::Register(CBaseObject* object)
{
    if (!object)
        return;
    if (object->m_pRegistry && object->m_pRegistry != this)
        object->m_pRegistry->Forget(object);
    // Registering twice would put the object twice in a table.
    UnlinkById(object);
    UnlinkByWindowId(object);
    UnlinkByHandle(object);
    object->m_pRegistry = this;
    if (object->m_windowId == 0)
        object->m_windowId = ++m_windowIdCounter;

    if (object->m_objectId != 0) {
        const uint32_t bucket = IdBucket(object->m_objectId);
        insert(m_byId[bucket], object->m_objectId, object, &CBaseObject::m_pNextById);
        object->m_idBucket = static_cast<uint16_t>(bucket);
    }
    if (!object->IsWindow()) {
        if (object->m_objectId == 0)
            ReportAssertion("idpmap", __FILE__, __LINE__);
        return;
    }
    const uint32_t bucket = IdBucket(object->m_windowId);
    insert(m_byWindowId[bucket], object->m_windowId, object, &CBaseObject::m_pNextByWindowId);
    object->m_windowIdBucket = static_cast<uint16_t>(bucket);

    const Java::PGWindow* peer = asWindow(object)->GetPeer();
    if (!peer)
        return;
    const uint32_t handleBucket = HandleBucket(peer);
    insert(m_byHandle[handleBucket], peerKey(peer), object, &CBaseObject::m_pNextByHandle);
    object->m_handleBucket = static_cast<uint16_t>(handleBucket);
}

bool CObjectRegistry::UnlinkById(CBaseObject* object)
{
    const uint16_t bucket = object->m_idBucket;
    if (bucket == CBaseObject::kNotLinked)
        return keyChangeTaken(object, kServerIdTable);
    object->m_idBucket = CBaseObject::kNotLinked;
    return removeFrom(m_byId[bucket], object->m_objectId, object, &CBaseObject::m_pNextById);
}

bool CObjectRegistry::UnlinkByWindowId(CBaseObject* object)
{
    const uint16_t bucket = object->m_windowIdBucket;
    if (bucket == CBaseObject::kNotLinked)
        return keyChangeTaken(object, kWindowIdTable);
    object->m_windowIdBucket = CBaseObject::kNotLinked;
    return removeFrom(m_byWindowId[bucket], object->m_windowId, object, &CBaseObject::m_pNextByWindowId);
}

bool CObjectRegistry::UnlinkByHandle(CBaseObject* object)
{
    const uint16_t bucket = object->m_handleBucket;
    if (bucket == CBaseObject::kNotLinked)
        return keyChangeTaken(object, kPeerTable);
    object->m_handleBucket = CBaseObject::kNotLinked;
    return removeFrom(m_byHandle[bucket], peerKey(asWindow(object)->GetPeer()), object, &CBaseObject::m_pNextByHandle);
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
    if (!object->IsWindow()) {
        object->m_keysChanged = 0;
        object->m_pRegistry = nullptr;
        return serverIdFound;
    }

    const bool windowIdFound = UnlinkByWindowId(object);
    CWindowBase* window = asWindow(object);
    const bool hadPeer = window->GetPeer() != nullptr;
    const bool handleFound = UnlinkByHandle(object);
    object->m_keysChanged = 0;
    object->m_pRegistry = nullptr;
    window->SetPeer(nullptr);
    return serverIdFound && (hadPeer ? handleFound : windowIdFound);
}

void CObjectRegistry::KeyChanging(CBaseObject* object, int table)
{
    if (!object || object->m_pRegistry != this)
        return;
    bool linked = false;
    if (table == kServerIdTable && object->m_idBucket != CBaseObject::kNotLinked)
        linked = UnlinkById(object);
    else if (table == kWindowIdTable && object->m_windowIdBucket != CBaseObject::kNotLinked)
        linked = UnlinkByWindowId(object);
    else if (table == kPeerTable && object->m_handleBucket != CBaseObject::kNotLinked)
        linked = UnlinkByHandle(object);
    if (linked)
        object->m_keysChanged = static_cast<uint8_t>(object->m_keysChanged | 1u << table);
}

void CObjectRegistry::Forget(CBaseObject* object)
{
    if (!object || object->m_pRegistry != this)
        return;
    UnlinkById(object);
    UnlinkByWindowId(object);
    // Called from the object's destructor, where its peer may be gone: the whole bucket is searched.
    const uint16_t handleBucket = object->m_handleBucket;
    if (handleBucket != CBaseObject::kNotLinked) {
        object->m_handleBucket = CBaseObject::kNotLinked;
        removeFrom(m_byHandle[handleBucket], 0, object, &CBaseObject::m_pNextByHandle);
    }
    object->m_keysChanged = 0;
    object->m_pRegistry = nullptr;
}

bool CObjectRegistry::keyChangeTaken(CBaseObject* object, int table)
{
    const auto bit = static_cast<uint8_t>(1u << table);
    const bool taken = (object->m_keysChanged & bit) != 0;
    object->m_keysChanged = static_cast<uint8_t>(object->m_keysChanged & ~bit);
    return taken;
}

CBaseObject* CObjectRegistry::FindObject(uint32_t objectId) const
{
    return find(m_byId[IdBucket(objectId)], objectId, &CBaseObject::m_pNextById,
                [objectId](const CBaseObject* o) { return o->m_objectId == objectId; });
}

CWindowBase* CObjectRegistry::FindWindowById(uint32_t windowId) const
{
    return asWindow(find(m_byWindowId[IdBucket(windowId)], windowId, &CBaseObject::m_pNextByWindowId,
                         [windowId](const CBaseObject* o) { return o->m_windowId == windowId; }));
}

CWindowBase* CObjectRegistry::FindWindowByHandle(const void* peer) const
{
    if (!peer)
        return nullptr;
    return asWindow(find(m_byHandle[HandleBucket(peer)], peerKey(peer), &CBaseObject::m_pNextByHandle,
                         [peer](CBaseObject* o) { return asWindow(o)->GetPeer() == peer; }));
}

uint32_t CObjectRegistry::CountLinked() const
{
    uint32_t count = 0;
    for (uint32_t b = 0; b < kBuckets; ++b) {
        count += countIn(m_byId[b], &CBaseObject::m_pNextById);
        count += countIn(m_byWindowId[b], &CBaseObject::m_pNextByWindowId);
        count += countIn(m_byHandle[b], &CBaseObject::m_pNextByHandle);
    }
    return count;
}
