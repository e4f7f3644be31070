#pragma once

// The spacing scale. The kit's margins and gaps are steps of it rather than sizes of their own,
// so that one change to a step moves every view that uses it.
namespace Space {
inline constexpr int s2 = 2;
inline constexpr int s4 = 4;
inline constexpr int s6 = 6;
inline constexpr int s8 = 8;
inline constexpr int s12 = 12;
inline constexpr int s16 = 16;
inline constexpr int s20 = 20;
inline constexpr int s24 = 24;
}  // namespace Space
