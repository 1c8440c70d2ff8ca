#pragma once
// Key codes (modifiers << 16 | virtual key) to commands: the editor's defaults and the host's bindings.
#include <cstdint>
#include <map>
#include <string>

class CEditKeyMap {
public:
    CEditKeyMap();
    // 0 when the key has no binding.
    uint32_t Find(uint32_t key) const;
    // Command 0 removes the key's binding.
    void Bind(uint32_t key, uint32_t command);
    const std::map<uint32_t, uint32_t>& Entries() const { return m_keys; }

    static const char* CommandName(uint32_t command);  // "" for an unknown command

private:
    std::map<uint32_t, uint32_t> m_keys;
};
