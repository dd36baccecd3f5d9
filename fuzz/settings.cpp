// The setup.dat decoder over the bytes of the file, over a fixed earlier state of the dialog.
// Whatever it reads, every control holds a value it can show; settings that read back with a
// good checksum are written again and read back the same.
#include "fuzz_support.h"
#include "settings/settings_codec.h"

using namespace movra;

namespace {

const QDateTime Now(QDate(2008, 2, 29), QTime(23, 59, 58));

void requireShowable(const SettingsShown& shown) {
    fuzz::require(isValidDeviceSettings(shown.device), "the levels and volume are in range");
    fuzz::require(shown.date.isValid() && shown.time.isValid(), "the pickers hold a time");
    fuzz::require(shown.time.msec() == 0, "the pickers hold whole seconds");
    fuzz::require(!shown.setClock || isValidClockTime({shown.date, shown.time}),
                  "a ticked clock box holds a time the file can carry");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::inputBytes(data, size);
    const DecodedSettings first = decodeSettings(bytes, defaultSettingsShown(Now), Now);
    requireShowable(first.shown);

    // Read again over what the first read left: the same file gives the same controls.
    const DecodedSettings again = decodeSettings(bytes, first.shown, Now);
    fuzz::require(again.shown == first.shown && again.checksumOk == first.checksumOk,
                  "reading the same file twice changes nothing");

    if (first.checksumOk) {
        const auto written = encodeSettings(first.shown.device, clockToSave(first.shown));
        fuzz::require(written.has_value(), "settings read from a file can be written");
        const DecodedSettings reread = decodeSettings(*written, defaultSettingsShown(Now), Now);
        fuzz::require(reread.checksumOk, "a written file has a good checksum");
        fuzz::require(reread.shown.device == first.shown.device &&
                          reread.shown.setClock == first.shown.setClock,
                      "written settings read back the same");
        fuzz::require(!first.shown.setClock || (reread.shown.date == first.shown.date &&
                                                reread.shown.time == first.shown.time),
                      "a written clock reads back the same");
    }
    return 0;
}
