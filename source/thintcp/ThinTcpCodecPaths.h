#pragma once
// The codec hashes with the widest instructions the processor has. Tests turn the wide form off to check
// the portable one against the same expectations; answers whether the wide form is in use afterwards.
bool ThinTcpCodecUseWideHashing(bool use);
