#include "applic/CBaseObject.h"

#include <cstring>

#include "general/ResultCodes.h"
#include "vomos/XHeap.h"

CBaseObject::CBaseObject()
    : m_pNextById(nullptr), m_name{}, m_objectId(0), m_pNextByHandle(nullptr), m_pNextByWindowId(nullptr),
      m_windowId(0)
{
}

CBaseObject::~CBaseObject() = default;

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
    std::memset(m_name, 0, sizeof m_name);
    if (!name)
        return;
    const std::size_t length = strnlen(name, kNameSize - 1);
    std::memcpy(m_name, name, length);
}
