#pragma once
// The bells rung on a display, as the X server announces them to any client that asks: a program's
// alert sound is seen from outside the program.
#include <cstdint>
#include <string>

class BellCounter {
public:
    explicit BellCounter(const std::string& display);
    ~BellCounter();
    BellCounter(const BellCounter&) = delete;
    BellCounter& operator=(const BellCounter&) = delete;

    bool ok() const { return m_display != nullptr; }
    // The bells rung since the counter was made, as far as the server has announced them.
    uint32_t count();

private:
    void* m_display = nullptr;
    int m_xkbEvent = 0;
    uint32_t m_count = 0;
};
