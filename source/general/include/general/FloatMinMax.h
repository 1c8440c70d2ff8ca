#pragma once
// The smaller and the larger of two floats.

inline float FloatMin(float a, float b)
{
    return a < b ? a : b;
}

inline float FloatMax(float a, float b)
{
    return a > b ? a : b;
}
