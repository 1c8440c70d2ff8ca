/*
 * Gives objects their ids, name and memory and keeps their registry informed. An object that has a
 * registry tells it before an id changes and when the object is destroyed, so that no table goes
 * on finding it under an old key.
 */
#include "applic/CBaseObject.h"
#include "applic/ObjectRegistry.h"

#include <cstring>

#include "general/ResultCodes.h"
#include "vomos/XHeap.h"

CBaseObject::CBaseObject()
    : m_pNextById(nullptr), m_name{}, m_objectId(0), m_pNextByHandle(nullptr), m_pNextByWindowId(nullptr),
      m_windowId(0)
{
}

CBaseObject::~CBaseObject()
{
    // A destroyed object left in a table would be found there after it is gone.
    if (m_pRegistry)
        m_pRegistry->Forget(this);
}

void CBaseObject::KeyChanging(int table)
{
    if (m_pRegistry)
        m_pRegistry->KeyChanging(this, table);
}

void CBaseObject::SetObjectId(uint32_t id)
{
    // The registry is told while the object still carries the old id; setting the same id again is
    // not reported.
    if (id != m_objectId)
        KeyChanging(CObjectRegistry::kServerIdTable);
    m_objectId = id;
}

void CBaseObject::SetWindowId(uint32_t id)
{
    if (id != m_windowId)
        KeyChanging(CObjectRegistry::kWindowIdTable);
    m_windowId = id;
}

// Because this is noexcept, a null from the heap makes the new expression skip the constructor and
// yield null.
void* CBaseObject::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().alloc(size);
}

void CBaseObject::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

bool CBaseObject::FilterRequest(uint32_t, uint32_t)
{
    return false;
}

uint32_t CBaseObject::ProcessRequest(uint32_t, uint32_t, DskParam*, DskParam*)
{
    return VR_NOT_HANDLED;
}

void CBaseObject::SetName(const char* name)
{
    // Clearing the whole buffer and copying at most kNameSize - 1 characters keeps the name
    // zero-terminated; a longer name is cut.
    std::memset(m_name, 0, sizeof m_name);
    if (!name)
        return;
    const std::size_t length = strnlen(name, kNameSize - 1);
    std::memcpy(m_name, name, length);
}
