#pragma once
// The root of every object the server can address: the application object and every window. It carries
// the intrusive links and keys by which an application's registries find it, and the two operations
// through which a server request reaches it.
#include <cstddef>
#include <cstdint>

#include "general/ResultCodes.h"

struct DskParam;

constexpr uint32_t OBJECT_KIND_APPLICATION = 1;
constexpr uint32_t OBJECT_KIND_WINDOW = 2;

class CObjectRegistry;

class CBaseObject {
public:
    static constexpr std::size_t kNameSize = 32;
    // Bucket mark of an object that is in no bucket of a table.
    static constexpr uint16_t kNotLinked = 0xFFFF;

    CBaseObject();
    virtual ~CBaseObject();
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    // The program's objects live on the private heap "vex"; a failed allocation answers null.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // 1 the application object, 2 a window.
    virtual uint32_t GetObjectKind() const = 0;
    // True while this request must run without any event being sent to the server.
    virtual bool FilterRequest(uint32_t command, uint32_t option);
    virtual uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* param1, DskParam* param2);

    bool IsWindow() const { return GetObjectKind() == OBJECT_KIND_WINDOW; }

    char* GetName() { return m_name; }
    const char* GetName() const { return m_name; }
    // Copies at most 31 characters; a null name empties it.
    void SetName(const char* name);

    // A key changed while the object is linked under it takes the object out of that table, so that the
    // registry finds it by neither key without reading the object at each look-up.
    uint32_t GetObjectId() const { return m_objectId; }
    void SetObjectId(uint32_t id);
    uint32_t GetWindowId() const { return m_windowId; }
    void SetWindowId(uint32_t id);

    CBaseObject* GetNextById() const { return m_pNextById; }
    void SetNextById(CBaseObject* next) { m_pNextById = next; }
    CBaseObject* GetNextByHandle() const { return m_pNextByHandle; }
    void SetNextByHandle(CBaseObject* next) { m_pNextByHandle = next; }
    CBaseObject* GetNextByWindowId() const { return m_pNextByWindowId; }
    void SetNextByWindowId(CBaseObject* next) { m_pNextByWindowId = next; }

protected:
    // The key of the table (CObjectRegistry::KeyChanging) is about to change.
    void KeyChanging(int table);

private:
    friend class CObjectRegistry;

    CBaseObject* m_pNextById;
    char m_name[kNameSize];
    uint32_t m_objectId;
    CBaseObject* m_pNextByHandle;
    CBaseObject* m_pNextByWindowId;
    uint32_t m_windowId;
    // Where the registry linked the object, so that removal finds it even when a key changed meanwhile.
    uint16_t m_idBucket = kNotLinked;
    uint16_t m_windowIdBucket = kNotLinked;
    uint16_t m_handleBucket = kNotLinked;
    // The registry the object is linked in, and the tables it left because its key changed there.
    CObjectRegistry* m_pRegistry = nullptr;
    uint8_t m_keysChanged = 0;
};

// The record becomes the object's server id as a control reference (format 62, its usage mode kept); a
// null object gives id 0. A value object the record held is released first. Answers 0, or
// VOMUTIL_BAD_PARAMETER without a record.
VRESULT SetParamObjectId(DskParam* record, const CBaseObject* object);
