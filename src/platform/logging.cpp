/*
 * Both categories let warnings through by default and hold back debug and info messages.
 */
#include "platform/logging.h"

namespace movra {

Q_LOGGING_CATEGORY(lcCard, "movra.card", QtWarningMsg)
Q_LOGGING_CATEGORY(lcOperations, "movra.operations", QtWarningMsg)

} // namespace movra
