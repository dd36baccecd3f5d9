// The firmware version check over the first bytes of an image.
#include "card/firmware_header.h"
#include "fuzz_support.h"

using namespace movra;

// Feeds arbitrary bytes, even none, to the version reader and aborts when an answer breaks one of
// three properties.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray header = fuzz::inputBytes(data, size);
    const QString version = firmwareVersionOf(header);
    fuzz::require(version.size() == 4, "a version has four characters");
    // One-way check: a tagged header may still give NoFirmwareVersion.
    fuzz::require(version == NoFirmwareVersion || header.startsWith("DriveRec"),
                  "only an image with the tag has a version of its own");
    // For input no longer than the header, left() returns it whole, so this only compares two
    // identical calls.
    fuzz::require(firmwareVersionOf(header.left(FirmwareHeaderSize)) == version,
                  "bytes past the header do not count");
    return 0;
}
