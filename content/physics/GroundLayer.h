#pragma once
// The physics layer of the worlds' ground: what the cars' ground probes look for. Flags, way
// markers and death boxes stay on the default layer, so a probe never takes a trigger for
// ground.

namespace content {

inline constexpr int kGroundLayer = 8;
inline constexpr int kGroundLayerMask = 1 << kGroundLayer;

}  // namespace content
