#pragma once

#include <QLoggingCategory>

// What the viewer deliberately keeps from the user leaves a trace here for whoever diagnoses a
// card. Every category is silent by default; switch one on with, for example,
//   QT_LOGGING_RULES="movra.*.debug=true" movra-viewer
namespace movra {

// Frames and pictures that could not be decoded, folders the scan passed over, thumbnail
// workers that failed.
Q_DECLARE_LOGGING_CATEGORY(lcCard)
// Inputs dropped because another operation was running.
Q_DECLARE_LOGGING_CATEGORY(lcOperations)

} // namespace movra
