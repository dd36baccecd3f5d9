#pragma once

namespace movra {

// The seven orders of the browser's recordings, numbered 1 to 7 as the sort menu lists them,
// A to G. The numbers are used only where an order is named from outside (the menu's shortcuts,
// movra-cli's letters).
enum class SortOrder : int {
    NameAscending = 1,   // A
    NameDescending = 2,  // B
    PeakGDescending = 3, // C
    PeakGAscending = 4,  // D
    TriggerKind = 5,     // E
    DateAscending = 6,   // F
    DateDescending = 7,  // G
};

inline constexpr SortOrder FirstSortOrder = SortOrder::NameAscending;
inline constexpr SortOrder LastSortOrder = SortOrder::DateDescending;

constexpr int sortOrderNumber(SortOrder order) {
    return static_cast<int>(order);
}

} // namespace movra
