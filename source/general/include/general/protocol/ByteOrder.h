#pragma once
// The byte-order marker that each side of a connection sends: the order its multi-byte values travel in.
#include <cstdint>

// The same order as the client's own.
constexpr uint32_t BYTE_ORDER_NATIVE = 1234;
