// The browser's scan of a card's record folder whose sub-folders, names, kinds, sizes and
// contents come from the fuzzer, on a card that may be pulled at any file operation.
#include "browser/browser.h"
#include "fuzz_support.h"
#include "fuzzed_folder.h"
#include "state/viewer_state.h"
#include "support/fake_browser_view.h"
#include "support/fake_platform.h"

#include <QGuiApplication>

using namespace movra;

namespace {

void scanCard(const fuzz::FuzzedFolder& folder) {
    fakes::MemoryFileSystem files;
    const QString record = QStringLiteral("/card/VX350/record/");
    fuzz::fillFileSystem(folder, record, files);

    fakes::FakePlatform fakes;
    fakes.drives.drives = {{QStringLiteral("/card/"), true}};
    const Platform platform{fakes.drives,  files,          fakes.messages, fakes.clock,
                            fakes.pointer, fakes.events,   fakes.instance, fakes.specialFolders,
                            fakes.theme,   fakes.settings, fakes.udisks,   fakes.screens};
    ViewerState state;
    fakes::FakeBrowserView view;
    view.folder = QStringLiteral("/card/VX350/record");
    Browser browser(state, platform, view);
    browser.scanFolder();

    for (const Recording& recording : state.recordings)
        fuzz::require(!hasFirstFrame(recording) || (recording.firstFramePath.startsWith(record) &&
                                                    recording.folder.startsWith(record)),
                      "every recording lies in the scanned folder");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The progress box draws with Qt's painter, which wants an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own picture readers complain of every damaged picture; the run is faster without.
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio*=false");
    static QGuiApplication app(*argc, *argv);
    // Qt sets up some things of its own on first use and keeps them; done here, they are not
    // taken for leaks of the first input.
    fuzz::FuzzedFolder warmUp;
    warmUp.entries.append({fuzz::FuzzedEntry::File, "rec/djpeg001.jpg", QByteArray(64, 'x')});
    warmUp.entries.append({fuzz::FuzzedEntry::File, "rec/param.ini", "1\r\n2\r\n3\r\n"});
    scanCard(warmUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scanCard(fuzz::decodeFuzzedFolder(fuzz::inputBytes(data, size)));
    return 0;
}
