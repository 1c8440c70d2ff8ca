#pragma once
// The skin painter of every window's own scroll bars.

void RegisterScrollBarSkins();
