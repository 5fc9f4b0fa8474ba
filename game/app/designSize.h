#pragma once

// The design sizes the screens are laid out in, in points: the phone's, which the level's own
// sums are written against, and the tablet's.

namespace designSize {

inline constexpr float kDesignWidth = 480.0f;
inline constexpr float kDesignHeight = 320.0f;
inline constexpr float kTabletDesignWidth = 512.0f;
inline constexpr float kTabletDesignHeight = 384.0f;

}  // namespace designSize
