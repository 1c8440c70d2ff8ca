#pragma once
// Narrowing of sizes, pointer differences and counts into 32-bit fields.
#include <cstdint>
#include <type_traits>

#include "vomos/Assert.h"

namespace vornsys {
// Where the check reports from, as the platform's other programs report it.
constexpr int kNarrowCheckLine = 311;
}

// Narrows value (type T1) to T2. When the value does not survive the round trip the assertion is reported
// and the low bits are used; the caller goes on.
template <typename T2, typename T1>
constexpr T2 vornNarrow(T1 value)
{
    static_assert(std::is_integral_v<T1> && std::is_integral_v<T2>);
    const T2 narrowed = static_cast<T2>(value);
    if (static_cast<T1>(narrowed) != value)
        vosAssertFail("Assertion failed", "value == static_cast<T2>(static_cast<T1>(value))", "vornpg",
                      "include/sys/build", vornsys::kNarrowCheckLine);
    return narrowed;
}
