#pragma once

#include "recording/recording.h"

#include <QtGlobal>
#include <algorithm>

namespace movra {

// The browser shows a long list in pages of as many rows as its thumbnail list holds. Page 1 is
// the list's first ShownRecordingLimit rows; pages are counted from 1.
inline constexpr int RecordingsPerPage = ShownRecordingLimit;

// The rows of one page: the first row (0-based) and how many. A page past the end is empty.
struct PageRows {
    qsizetype first = 0;
    qsizetype count = 0;
    friend bool operator==(const PageRows&, const PageRows&) = default;
};

// The number of pages of a list of total rows; an empty list still has its one (empty) page.
constexpr int pageCount(qsizetype total) {
    return total <= 0 ? 1 : static_cast<int>((total + RecordingsPerPage - 1) / RecordingsPerPage);
}

constexpr PageRows pageRows(int page, qsizetype total) {
    if (page < 1)
        return {};
    const qsizetype first = qsizetype(page - 1) * RecordingsPerPage;
    if (first >= total)
        return {first, 0};
    return {first, std::min<qsizetype>(RecordingsPerPage, total - first)};
}

// The page that holds row (0-based).
constexpr int pageOfRow(qsizetype row) {
    return row < 0 ? 1 : static_cast<int>(row / RecordingsPerPage) + 1;
}

} // namespace movra
