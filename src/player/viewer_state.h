#pragma once

// The program's state lives in state/viewer_state.h; this name stays only until the browser, the
// card search and the command line include it from there.
#include "state/viewer_state.h"
