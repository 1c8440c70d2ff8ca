#pragma once
// What a window's Java peer is, as CWindowBase::GetPeerKind answers it.
#include <cstdint>

namespace PeerKind {

constexpr int32_t None = 0;  // drawn on its parent's surface
constexpr int32_t TextBox = 1;
constexpr int32_t StyledText = 2;
constexpr int32_t PasswordField = 3;
constexpr int32_t MediaPlayer = 4;
constexpr int32_t FormFrame = 6;
constexpr int32_t PlainWindow = 7;

// Kinds 1 to 3 are text components of the Java side.
constexpr int32_t FirstText = TextBox;
constexpr int32_t LastText = PasswordField;

} // namespace PeerKind
