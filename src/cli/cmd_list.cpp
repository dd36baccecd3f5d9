// movra-cli list FOLDER [--sort A..G] [--page N] [--from D] [--to D] [--kind K] [--min-peak G]:
// the browser's folder scan without its window, printed as CSV in the order the browser would
// show the recordings; the filter and the page (fifty rows, as the browser's list holds) narrow it.

#include "browser/browser.h"
#include "browser/browser_view.h"
#include "cli/cli_commands.h"
#include "ordering/recording_filter.h"
#include "ordering/recording_pages.h"
#include "ordering/sort_orders.h"
#include "platform/desktop_folders.h"
#include "platform/file_system.h"
#include "platform/linux_drives.h"
#include "platform/qt_settings.h"
#include "platform/system_clock.h"
#include "rendering/picture_box.h"
#include "state/viewer_state.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <utility>

namespace movra::cli {

namespace {

using namespace Qt::StringLiterals;

// Each message box becomes one line, its title first: "Error 4: ＳＤカードを認識できません".
class StderrMessages final : public Messages {
public:
    explicit StderrMessages(QTextStream& err)
        : err_(err) {}

    MessageAnswer show(const MessageBoxSpec& box) override {
        err_ << box.title << ": " << box.text << '\n';
        err_.flush();
        return MessageAnswer::Ok;
    }

private:
    QTextStream& err_;
};

// Without a screen there is no pointer to show or follow; it stands at the origin.
class NoPointer final : public Pointer {
public:
    void setBusy() override {}
    void setNormal() override {}
    QPoint position() const override { return {}; }
};

class NoEvents final : public Events {
public:
    void processPending() override {}
    void dropPendingPointerInput(const QObject*) override {}
};

// A command may run beside the viewer: it never counts as a second copy of it.
class NoOtherInstance final : public Instance {
public:
    bool anotherRunning() override { return false; }
    bool handOver(const QString&) override { return false; }
    void listen(FolderListener) override {}
};

// The browser window of a command line: its folder list holds the folder given, and every
// change to the window goes nowhere.
class HeadlessBrowserView final : public BrowserView {
public:
    explicit HeadlessBrowserView(QString folder)
        : folder_(std::move(folder)) {}

    void disableBrowsing() override {}
    void enableBrowsing() override {}
    QString selectedFolder() const override { return folder_; }
    void setFolderListPath(const QString&) override {}
    PictureBox& progressBox() override { return progressBox_; }
    void clearProgressBox() override {}
    void clearRecordingRows() override {}
    void showThumbnails(const QList<ThumbnailRow>&, int) override {}
    void setMainWindowsEnabled(bool) override {}
    bool drawsPictures() const override { return false; }

private:
    QString folder_;
    PictureBox progressBox_{1, 1};
};

const QString SortOption = QStringLiteral("sort");
const QString PageOption = QStringLiteral("page");
const QString FromOption = QStringLiteral("from");
const QString ToOption = QStringLiteral("to");
const QString KindOption = QStringLiteral("kind");
const QString MinPeakOption = QStringLiteral("min-peak");

// A..G are the browser's sort orders, in the order the sort menu lists them.
std::optional<SortOrder> sortOrderOf(const QString& letter) {
    if (letter.size() != 1)
        return std::nullopt;
    const char16_t c = letter.front().toUpper().unicode();
    if (c < u'A' || c > u'G')
        return std::nullopt;
    return static_cast<SortOrder>(sortOrderNumber(SortOrder::NameAscending) + (c - u'A'));
}

// Quotes a field that would otherwise break the row; folder names and capture times come from
// the card and may hold anything.
QString csvField(const QString& text) {
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c.unicode() < 0x20;
    });
    if (plain)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The rows from firstRow (0-based in the list the browser shows) on, numbered as the browser
// numbers them. A recording without a readable param.ini has no peak or kind to print.
void printRecordings(const Recordings& recordings, qsizetype firstRow, QTextStream& out) {
    out << "row,folder,peak_g,trigger_kind,capture_time,first_frame\n";
    qsizetype row = firstRow;
    for (const Recording& recording : recordings) {
        if (!hasFirstFrame(recording))
            continue;
        const QString folderName = recording.folder.section(QLatin1Char('/'), -2, -2);
        const QString fileName = recording.firstFramePath.section(QLatin1Char('/'), -1);
        const QString peak =
            recording.settingsMissing ? QString() : QString::number(recording.peakG, 'f', 2);
        out << ++row << ',' << csvField(folderName) << ',' << peak << ','
            << csvField(kindText(recording.triggerKind)) << ',' << csvField(recording.captureDate)
            << ',' << csvField(fileName) << '\n';
    }
}

} // namespace

void addListOptions(QCommandLineParser& parser) {
    parser.addOption({SortOption,
                      CliText::tr("並べる順: A 名前昇順、B 名前降順、C Ｇ大きい順、D Ｇ小さい順、"
                                  "E トリガ種類、F 日付昇順、G 日付降順"),
                      u"A..G"_s, u"A"_s});
    parser.addOption(
        {PageOption, CliText::tr("この 50 件のページだけを表示する (1 から)"), u"N"_s});
    parser.addOption({FromOption, CliText::tr("この日以降に撮影された記録だけ"), u"YYYY-MM-DD"_s});
    parser.addOption({ToOption, CliText::tr("この日までに撮影された記録だけ"), u"YYYY-MM-DD"_s});
    parser.addOption({KindOption,
                      CliText::tr("この種類の記録だけ: shock (衝撃) か switch (スイッチ)"),
                      u"shock|switch"_s});
    parser.addOption({MinPeakOption, CliText::tr("最大Gがこの値以上の記録だけ"), u"G"_s});
}

namespace {

// The filter and page the options ask for; a message in problem when one cannot be read.
struct ListSelection {
    RecordingFilter filter;
    std::optional<int> page;
    QString problem;
};

std::optional<QDate> dayOption(const QCommandLineParser& command, const QString& option,
                               QString& problem) {
    if (!command.isSet(option))
        return std::nullopt;
    // The same days as the browser's filter fields take: 2008-06-01 or 2008/06/01.
    const TypedDay typed = parseTypedDay(command.value(option));
    if (!typed.day)
        problem = CliText::tr("--%1 には YYYY-MM-DD の日付を付けてください: %2")
                      .arg(option, command.value(option));
    return typed.day;
}

ListSelection listSelectionOf(const QCommandLineParser& command) {
    ListSelection s;
    s.filter.from = dayOption(command, FromOption, s.problem);
    s.filter.to = dayOption(command, ToOption, s.problem);
    if (!s.filter.isValid())
        s.problem = CliText::tr("--from の日付が --to の日付より後です");
    if (command.isSet(KindOption)) {
        const QString kind = command.value(KindOption);
        if (kind == u"shock")
            s.filter.kind = TriggerKind::Shock;
        else if (kind == u"switch")
            s.filter.kind = TriggerKind::Switch;
        else
            s.problem = CliText::tr("--kind には shock か switch を付けてください: %1").arg(kind);
    }
    if (command.isSet(MinPeakOption)) {
        bool ok = false;
        const double peak = command.value(MinPeakOption).toDouble(&ok);
        if (ok && peak >= 0)
            s.filter.minPeakG = peak;
        else
            s.problem = CliText::tr("--min-peak には 0 以上の数を付けてください: %1")
                            .arg(command.value(MinPeakOption));
    }
    if (command.isSet(PageOption)) {
        bool ok = false;
        s.page = command.value(PageOption).toInt(&ok);
        if (!ok || *s.page < 1)
            s.problem = CliText::tr("--page には 1 以上の数を付けてください: %1")
                            .arg(command.value(PageOption));
    }
    return s;
}

// What the browser shows of the scanned list: the filter narrows it to its recordings, the page
// cuts it. A page past the end is an empty page: the header alone.
void printSelection(ViewerState& state, const ListSelection& selection, QTextStream& out) {
    state.filter = selection.filter;
    const QList<qsizetype> listed = listedIndexes(state);
    const PageRows rows =
        selection.page ? pageRows(*selection.page, listed.size()) : PageRows{0, listed.size()};
    printRecordings(recordingsAt(state, listed.mid(rows.first, rows.count)), rows.first, out);
}

} // namespace

int runList(const QCommandLineParser& command, QTextStream& out, QTextStream& err) {
    const QString folder = command.positionalArguments().value(0);
    const auto sortOrder = sortOrderOf(command.value(SortOption));
    if (!sortOrder) {
        return failWith(err,
                        CliText::tr("--sort には A から G の 1 文字を付けてください: %1")
                            .arg(command.value(SortOption)),
                        ExitUsage);
    }
    const ListSelection selection = listSelectionOf(command);
    if (!selection.problem.isEmpty()) {
        return failWith(err, selection.problem, ExitUsage);
    }
    LinuxDrives drives;
    LinuxFileSystem files;
    StderrMessages messages(err);
    SystemClock clock;
    NoPointer pointer;
    NoEvents events;
    NoOtherInstance instance;
    DesktopFolders specialFolders;
    DesktopTheme theme;
    QtSettings settings;
    NoUdisks udisks;
    NoScreens screens;
    const Platform platform{drives,   files,          messages, clock,    pointer, events,
                            instance, specialFolders, theme,    settings, udisks,  screens};

    // A folder that cannot be listed is reported as the scan reports it, and nothing is listed.
    if (const FileError error = folderListingError(files, folder); error != FileError::None) {
        if (error == FileError::DeviceUnavailable)
            messages.show(deviceUnavailableBox());
        messages.show(cardUnreadableBox());
        return ExitUsage;
    }

    ViewerState state;
    state.sortOrder = *sortOrder;
    HeadlessBrowserView view(QDir(folder).absolutePath());
    Browser browser(state, platform, view);
    browser.scanFolder();

    printSelection(state, selection, out);
    return ExitOk;
}

} // namespace movra::cli
