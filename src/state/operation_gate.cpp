/*
 * Defines the movra.operations log category, which by default passes warnings and above.
 */
#include "state/operation_gate.h"

namespace movra {

Q_LOGGING_CATEGORY(lcOperations, "movra.operations", QtWarningMsg)

} // namespace movra
