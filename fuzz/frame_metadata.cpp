// The frame metadata readers over the bytes of a whole frame file: the capture time, the G
// readings of the UserComment and the marker test. The same file split into a head and the rest
// fetched on request (as the viewer reads a card) must give the same answers.
#include "fuzz_support.h"
#include "recording/frame_reader.h"

#include <algorithm>

using namespace movra;

namespace {

// A head long enough for both tag searches (402 bytes and the entry's ten) and short enough that
// most values lie past it.
constexpr qsizetype SplitHead = 412;

bool sameComment(const FrameComment& a, const FrameComment& b) {
    return a.outcome == b.outcome && a.markerClear == b.markerClear && a.readings == b.readings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file = fuzz::inputBytes(data, size);
    const auto captureTime = parseCaptureTime(file);
    const FrameComment comment = parseFrameComment(file);

    fuzz::require(comment.outcome != FrameComment::Outcome::Found ||
                      (comment.readings.x().size() == 5 && comment.readings.y().size() == 5 &&
                       comment.readings.z().size() == 5),
                  "a found UserComment gives three texts of five characters");

    const QByteArray head = file.left(SplitHead);
    const FetchBytes more = [&file, &head](std::int64_t offset, std::int64_t length) {
        fuzz::require(offset >= 0 && length >= 0, "fetches ask for a real range");
        fuzz::require(offset + length > head.size(), "fetches ask for bytes past the head only");
        std::optional<QByteArray> bytes;
        if (offset + length <= file.size())
            bytes = file.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
        return bytes;
    };
    fuzz::require(parseCaptureTime(head, more) == captureTime,
                  "the capture time read through a head equals the whole file's");
    fuzz::require(sameComment(parseFrameComment(head, more), comment),
                  "the UserComment read through a head equals the whole file's");
    return 0;
}
