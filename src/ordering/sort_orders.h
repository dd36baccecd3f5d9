#pragma once

#include "ordering/sort_order.h"
#include "recording/recording.h"

#include <QString>

namespace movra {

// Puts the browser's recordings in the given order, then the entries without a first frame
// behind all recordings, each group keeping its order otherwise. Equal keys keep their order,
// so each order builds on the one before; names and dates compare as text, case-insensitively,
// with one fixed (Japanese) collation on every machine. Order E puts every recording whose kind
// is not the switch before every switch recording, each group by peak, largest first.
// currentFramePath empty means the list holds no recording: nothing moves.
void orderRecordings(Recordings& recordings, SortOrder order, const QString& currentFramePath);

// Moves the entries without a first frame behind all recordings; each group keeps its order.
void moveEntriesWithoutFrameLast(Recordings& recordings);

} // namespace movra
