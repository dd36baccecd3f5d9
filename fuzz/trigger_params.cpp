// The player's param.ini reader over the bytes of the file.
#include "fuzz_support.h"
#include "recording/param_ini.h"

using namespace movra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TriggerParams params = parseTriggerParams(fuzz::inputBytes(data, size));
    // Line 2 gives at most three characters of a number: the trigger frame lies in -99..999.
    fuzz::require(!params.triggerOffset ||
                      (*params.triggerOffset >= 115 - 999 && *params.triggerOffset <= 115 + 99),
                  "the trigger offset stays within what three characters give");
    fuzz::require(!params.readThroughLine3 || (params.triggerOffset && params.triggerKindText),
                  "a file read through line 3 gives both values");
    fuzz::require(!params.triggerKindText || *params.triggerKindText == ShockKindText ||
                      *params.triggerKindText == SwitchKindText,
                  "the trigger kind is shock or switch");
    return 0;
}
