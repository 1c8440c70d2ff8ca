// A test encryption-hook library: each body is mixed with a key stream seeded by a per-message word
// and prefixed by four marker bytes, so that the length changes and the data lands outside the caller's
// buffer, as a real hook library may do.
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

thread_local std::vector<uint8_t> t_out;
constexpr uint8_t kMarker[4] = {'H', 'O', 'O', 'K'};
uint32_t g_counter = 0x1234567;

void mix(uint8_t* data, uint32_t length, uint32_t word)
{
    uint32_t x = word | 1;
    for (uint32_t i = 0; i < length; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        data[i] ^= uint8_t(x);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int rpcEncryptMessage(const uint8_t* data, uint32_t length,
                                                                         uint8_t** outData, uint32_t* outLength,
                                                                         uint32_t* word)
{
    *word = __atomic_add_fetch(&g_counter, 0x9E3779B9u, __ATOMIC_RELAXED);
    t_out.assign(kMarker, kMarker + 4);
    t_out.insert(t_out.end(), data, data + length);
    mix(t_out.data() + 4, length, *word);
    *outData = t_out.data();
    *outLength = uint32_t(t_out.size());
    return 0;
}

extern "C" __attribute__((visibility("default"))) int rpcDecryptMessage(const uint8_t* data, uint32_t length,
                                                                         uint8_t** outData, uint32_t* outLength,
                                                                         uint32_t word)
{
    if (length < 4 || std::memcmp(data, kMarker, 4) != 0)
        return 1;
    t_out.assign(data + 4, data + length);
    mix(t_out.data(), length - 4, word);
    *outData = t_out.data();
    *outLength = length - 4;
    return 0;
}
