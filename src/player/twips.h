#pragma once

// The twip conversions live in ui/twips.h; this name stays only until the browser, the card and
// the settings windows include them from there.
#include "ui/twips.h"
