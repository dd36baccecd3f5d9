#pragma once

namespace movra {

// The graph strip's own horizontal units: 7240 across, the timeline over 0 .. 7230, 192 slots
// of 20 seconds, the trigger line at the twelfth second.
inline constexpr double GraphScaleWidth = 7240;
inline constexpr double GraphRight = 7230;
inline constexpr double GraphTriggerX = 4338;
inline constexpr int TimelineSlotCount = 192;
inline constexpr double SlotWidth = GraphRight / TimelineSlotCount; // 37.65625

} // namespace movra
