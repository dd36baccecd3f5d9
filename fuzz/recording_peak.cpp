// The browser's param.ini reader over the bytes of the file.
#include "fuzz_support.h"
#include "recording/param_ini.h"

#include <cmath>

using namespace movra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RecordingPeak peak = parseRecordingPeak(fuzz::inputBytes(data, size));
    // The rule runs one way: a trigger kind without a peak passes, a peak without a kind does not.
    fuzz::require(!peak.peakG || peak.triggerKindText, "a peak comes with the trigger kind");
    // The left side guards the dereference. Infinity would pass the comparison with 0, so isfinite
    // has to reject it.
    fuzz::require(!peak.peakG || (std::isfinite(*peak.peakG) && *peak.peakG >= 0),
                  "the peak is a finite number of G, never negative");
    fuzz::require(!peak.triggerKindText || *peak.triggerKindText == ShockKindText ||
                      *peak.triggerKindText == SwitchKindText,
                  "the trigger kind is shock or switch");
    return 0;
}
