#pragma once
// Result codes of the client: 0 is success, the rest are numbers of the platform's message file.
#include <cstdint>

using VRESULT = uint32_t;

constexpr VRESULT VR_OK = 0;
constexpr VRESULT VR_FORMAT_MISMATCH = 1000;      // a typed getter met another format
constexpr VRESULT VR_OUT_OF_MEMORY = 14001;
constexpr VRESULT VR_WRONG_PARAM_TYPE = 14006;
constexpr VRESULT VR_NO_APPLICATION = 14009;
constexpr VRESULT VR_NOT_HANDLED = 14010;
