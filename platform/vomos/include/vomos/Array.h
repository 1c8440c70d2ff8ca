#pragma once
// Holds pointers to objects it does not own: removing, shrinking or destroying never deletes one.
#include "vomos/Vector.h"

template <typename T, uint32_t N>
class Array : public vomcontainer::SlotBuffer<T*> {
    using Base = vomcontainer::SlotBuffer<T*>;

public:
    Array() : Base(N) {}
    ~Array() override
    {
        vosDefaultHeap().free(this->m_pElements);
        this->m_pElements = nullptr;
        this->m_count = 0;
        this->m_capacity = 0;
    }

    // Like the program's other objects, an Array made with new lives on the private heap.
    static void* operator new(std::size_t size) noexcept { return vosPrivateHeap().alloc(size); }
    static void operator delete(void* block) noexcept { vosPrivateHeap().free(block); }

    // Stores the pointer at a 1-based position, 1 <= p <= count+1; appending is insertAt(x, count+1).
    void insertAt(T* element, uint32_t position) { Base::insertSlot(element, position); }

    // Removes the entry at a 1-based position and answers it (null for a position outside the Array).
    T* removeAt(uint32_t position)
    {
        if (position < 1 || position > this->m_count) {
            Base::removeSlot(position);  // reports the misuse
            return nullptr;
        }
        T* removed = this->m_pElements[position - 1];
        Base::removeSlot(position);
        return removed;
    }

    T* removeFirst() { return removeAt(1); }

    // Removes every entry equal to the pointer, scanning from the end; answers how many went.
    uint32_t remove(const T* element)
    {
        uint32_t removed = 0;
        for (uint32_t position = this->m_count; position >= 1; --position) {
            if (this->m_pElements[position - 1] == element) {
                Base::removeSlot(position);
                ++removed;
            }
        }
        return removed;
    }

    bool includes(const T* element) const
    {
        for (uint32_t position = this->m_count; position >= 1; --position) {
            if (this->m_pElements[position - 1] == element)
                return true;
        }
        return false;
    }

    // The entry at a 1-based position, null beyond the count.
    T* atGet(uint32_t position) const
    {
        return position >= 1 && position <= this->m_count ? this->m_pElements[position - 1] : nullptr;
    }

    // The entry at a 0-based index, null beyond the count.
    T* at(uint32_t index) const { return index < this->m_count ? this->m_pElements[index] : nullptr; }
};
