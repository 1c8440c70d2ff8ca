#pragma once
// Growable containers of the platform. Positions are 1-based; a full container grows to capacity*3/2+1
// slots. Slots beyond the count are zeroed whenever the buffer is allocated or resized.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "vomos/Assert.h"
#include "vomos/XHeap.h"

namespace vomcontainer {

inline void reportMisuse(const char* condition, int line)
{
    vosAssertFail("Assertion failed", condition, "vornpg", "vomos/Vector.h", line);
}

// The element buffer shared by Array (slots hold pointers) and Vector (slots hold plain records). Slots
// are trivially copyable, so moving them is a byte copy and zeroing them is a fill with zero bytes.
template <typename Slot>
class SlotBuffer {
    static_assert(std::is_trivially_copyable_v<Slot>, "container slots are plain records or pointers");

public:
    SlotBuffer(const SlotBuffer&) = delete;
    SlotBuffer& operator=(const SlotBuffer&) = delete;

    virtual ~SlotBuffer() { vosDefaultHeap().free(m_pElements); }

    uint32_t count() const { return m_count; }
    uint32_t capacity() const { return m_capacity; }

    // Address of the slot at a 0-based index; the caller keeps within the capacity.
    Slot* elementAddress(uint32_t index) { return m_pElements + index; }
    const Slot* elementAddress(uint32_t index) const { return m_pElements + index; }

    // Resizes the buffer to n slots (none when n is 0) and cuts the count to n. When the new buffer
    // cannot be had, the container stays as it was and the failure is reported.
    void setCapacity(uint32_t n)
    {
        Slot* fresh = nullptr;
        if (n != 0) {
            fresh = static_cast<Slot*>(vosDefaultHeap().allocZeroed(sizeof(Slot) * std::size_t{n}));
            if (fresh == nullptr) {
                reportMisuse("elements != NULL", __LINE__);
                return;
            }
            const uint32_t kept = m_capacity < n ? m_capacity : n;
            if (kept != 0)
                std::memcpy(static_cast<void*>(fresh), m_pElements, sizeof(Slot) * std::size_t{kept});
        }
        vosDefaultHeap().free(m_pElements);
        m_pElements = fresh;
        m_capacity = n;
        if (m_count > n)
            m_count = n;
        if (n > m_count)
            std::memset(static_cast<void*>(m_pElements + m_count), 0, sizeof(Slot) * std::size_t{n - m_count});
    }

protected:
    explicit SlotBuffer(uint32_t initialCapacity) { setCapacity(initialCapacity); }

    // Makes room for one more slot; false (container unchanged) when it cannot grow.
    bool makeRoom()
    {
        if (m_count < m_capacity)
            return true;
        const uint64_t grown = uint64_t{m_capacity} * 3 / 2 + 1;
        if (grown > UINT32_MAX) {
            reportMisuse("capacity <= UINT32_MAX", __LINE__);
            return false;
        }
        const uint32_t before = m_capacity;
        setCapacity(static_cast<uint32_t>(grown));
        return m_capacity != before;
    }

    void insertSlot(const Slot& element, uint32_t position)
    {
        if (position < 1 || position > m_count + 1) {
            reportMisuse("position >= 1 && position <= count + 1", __LINE__);
            return;
        }
        // The element may lie in this very buffer, which growing frees.
        const Slot copy = element;
        if (!makeRoom())
            return;
        const uint32_t index = position - 1;
        std::memmove(static_cast<void*>(m_pElements + index + 1), m_pElements + index,
                     sizeof(Slot) * std::size_t{m_count - index});
        m_pElements[index] = copy;
        ++m_count;
    }

    // Removes the slot at a 1-based position; the vacated last slot keeps its old content.
    bool removeSlot(uint32_t position)
    {
        if (position < 1 || position > m_count) {
            reportMisuse("position >= 1 && position <= count", __LINE__);
            return false;
        }
        const uint32_t index = position - 1;
        std::memmove(static_cast<void*>(m_pElements + index), m_pElements + index + 1,
                     sizeof(Slot) * std::size_t{m_count - position});
        --m_count;
        return true;
    }

    Slot* m_pElements = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};

} // namespace vomcontainer

// Holds plain records by copy. A Vector made with new lives on the default heap.
template <typename T, uint32_t N>
class Vector : public vomcontainer::SlotBuffer<T> {
    using Base = vomcontainer::SlotBuffer<T>;

public:
    Vector() : Base(N) {}

    static void* operator new(std::size_t size) noexcept { return vosDefaultHeap().alloc(size); }
    static void operator delete(void* block) noexcept { vosDefaultHeap().free(block); }

    // Stores a copy at a 1-based position, 1 <= p <= count+1; appending is insertAt(x, count+1).
    void insertAt(const T& element, uint32_t position) { Base::insertSlot(element, position); }
    void removeAt(uint32_t position) { Base::removeSlot(position); }

    // Address of the last element, null when empty.
    T* last() { return this->m_count == 0 ? nullptr : this->m_pElements + this->m_count - 1; }

    // A copy of the last element, which is removed; an empty Vector answers a zeroed record.
    T pop()
    {
        T value{};
        if (this->m_count == 0) {
            vomcontainer::reportMisuse("count >= 1", __LINE__);
            return value;
        }
        value = this->m_pElements[this->m_count - 1];
        Base::removeSlot(this->m_count);
        return value;
    }
};
