// The verified backup: copies once, keeps what is there, never leaves a recording half written
// under its final name, never writes to the card, and says so on the command line.

#include "cardcare/card_backup.h"
#include "cardcare/small_card.h"
#include "support/cli_run.h"
#include "support/failing_file_system.h"
#include "support/fake_platform.h"
#include "support/forwarding_file_system.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

using namespace movra;
using namespace Qt::StringLiterals;
using namespace movra::fixtures;

Q_DECLARE_METATYPE(movra::FileError)
using movra::fakes::ForwardingFile;
using movra::fakes::ForwardingFileSystem;
using Status = BackupLine::Status;

namespace {

QList<Status> statuses(const BackupReport& report) {
    QList<Status> list;
    for (const BackupLine& line : report.lines)
        list.append(line.status);
    return list;
}

// Every file under folder (relative path → bytes), hidden ones included.
QMap<QString, QByteArray> tree(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

QStringList visibleEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// A recording under its final name in the backup is the card's recording, whole, with a
// SHA256SUMS that lists every file by its true hash; setup.dat is the card's. Copies named in
// older were made before the card changed: they only have to be whole.
void verifyEverythingFinalIsWhole(const QString& card, const QString& backup,
                                  const QStringList& older = {}, const QStringList& damaged = {}) {
    const QString record = recordFolderOf(card);
    for (const QString& name : visibleEntries(backup)) {
        if (damaged.contains(name))
            continue;
        const QString path = QDir(backup).filePath(name);
        if (name.startsWith(u"setup"_s)) {
            if (!older.contains(name))
                QCOMPARE(readFile(path), readFile(QDir(card).filePath(u"VX350/setup/setup.dat"_s)));
            continue;
        }
        QMap<QString, QByteArray> copied = tree(path);
        const QByteArray sums = copied.take(u"SHA256SUMS"_s);
        if (!older.contains(name))
            QCOMPARE(copied, tree(QDir(record).filePath(name.section(u'-', 0, 0))));
        QByteArray expected;
        for (auto it = copied.cbegin(); it != copied.cend(); ++it)
            expected += QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex() +
                        "  " + it.key().toUtf8() + "\n";
        QCOMPARE(sums, expected);
    }
}

// A card whose given file reads back different bytes from its second read on, as a failing
// card does.
class FlakyCard final : public ForwardingFileSystem {
public:
    FlakyCard(FileSystem& inner, QString flakyPath)
        : ForwardingFileSystem(inner)
        , flakyPath_(std::move(flakyPath)) {}

    FileError read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                   QByteArray& bytes, std::int64_t& fileSize) override {
        const FileError error = ForwardingFileSystem::read(path, offset, maxBytes, bytes, fileSize);
        if (path == flakyPath_ && reads_++ > 0 && !bytes.isEmpty())
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
        return error;
    }

private:
    QString flakyPath_;
    int reads_ = 0;
};

// The machine's files without waiting for the disk: syncs and dropping cached pages do nothing.
// For the tests that stop a backup at each of its operations, which are about what is left
// under which name, not about power cuts or what the medium holds.
class UnsyncedFiles final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    FileError createFile(const QString& p, std::optional<std::uint32_t> m,
                         std::unique_ptr<WritableFile>& file) override {
        std::unique_ptr<WritableFile> inner;
        const FileError error = ForwardingFileSystem::createFile(p, m, inner);
        if (error == FileError::None)
            file = std::make_unique<UnsyncedFile>(std::move(inner));
        return error;
    }
    FileError syncFolder(const QString&) override { return FileError::None; }
    FileError dropCachedPages(const QString&) override { return FileError::None; }

private:
    class UnsyncedFile final : public ForwardingFile {
    public:
        using ForwardingFile::ForwardingFile;
        FileError sync() override { return FileError::None; }
    };
};

// The machine's files behind a page cache as the kernel keeps one: what was read or written
// is answered from memory until its pages are dropped. The medium itself may keep other bytes
// than those written to one file (a failing destination), or answer other bytes than the first
// time for another (a failing card).
class PageCachedMedium final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    QString badCopy; // written, the medium keeps it with one byte changed
    QString badCard; // read from the medium a second time, one byte comes back changed

    FileError read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                   QByteArray& bytes, std::int64_t& fileSize) override {
        if (!cache_.contains(path)) {
            QByteArray whole;
            std::int64_t size = 0;
            if (const FileError error = ForwardingFileSystem::read(path, 0, 1 << 24, whole, size);
                error != FileError::None)
                return error;
            if (path == badCard && mediumReads_[path]++ > 0)
                whole[whole.size() / 2] = static_cast<char>(whole[whole.size() / 2] ^ 0x10);
            cache_.insert(path, whole);
        }
        const QByteArray& cached = cache_[path];
        bytes = cached.mid(offset, maxBytes);
        fileSize = cached.size();
        return FileError::None;
    }
    FileError createFile(const QString& path, std::optional<std::uint32_t> m,
                         std::unique_ptr<WritableFile>& file) override {
        std::unique_ptr<WritableFile> inner;
        const FileError error = ForwardingFileSystem::createFile(path, m, inner);
        if (error == FileError::None)
            file = std::make_unique<CachedFile>(*this, path, std::move(inner));
        return error;
    }
    FileError rename(const QString& a, const QString& b) override {
        cache_.remove(a);
        cache_.remove(b);
        return ForwardingFileSystem::rename(a, b);
    }
    FileError remove(const QString& p) override {
        cache_.remove(p);
        return ForwardingFileSystem::remove(p);
    }
    FileError dropCachedPages(const QString& p) override {
        cache_.remove(p);
        return ForwardingFileSystem::dropCachedPages(p);
    }

private:
    class CachedFile final : public ForwardingFile {
    public:
        CachedFile(PageCachedMedium& medium, QString path, std::unique_ptr<WritableFile> inner)
            : ForwardingFile(std::move(inner))
            , medium_(medium)
            , path_(std::move(path)) {}
        FileError write(const char* data, qsizetype size) override {
            QByteArray chunk(data, size);
            medium_.cache_[path_] += chunk;
            if (QFileInfo(path_).fileName() == medium_.badCopy && !chunk.isEmpty())
                chunk[0] = static_cast<char>(chunk[0] ^ 0x01);
            return ForwardingFile::write(chunk.constData(), chunk.size());
        }
        // The backup never comes back into a file; should anything else, the medium answers.
        FileError writeAt(std::int64_t offset, const char* data, qsizetype size) override {
            medium_.cache_.remove(path_);
            return ForwardingFile::writeAt(offset, data, size);
        }

    private:
        PageCachedMedium& medium_;
        QString path_;
    };

    QHash<QString, QByteArray> cache_;
    QHash<QString, int> mediumReads_;
};

std::int64_t modifiedNs(const QString& path) {
    FileStatus status;
    LinuxFileSystem().status(path, status);
    return status.modifiedNs;
}

// Changes one byte of a file in place.
void flipByte(const QString& path, qsizetype at) {
    QByteArray bytes = readFile(path);
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    QVERIFY(writeFile(path, bytes));
}

} // namespace

class TestCardBackup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondRunCopiesNothing() {
        QTemporaryDir card, backup;
        writeSmallCard(card.path());
        LinuxFileSystem files;
        BackupReport report = backupCard(files, card.path(), backup.path());
        QCOMPARE(report.outcome, BackupReport::Outcome::Done);
        QCOMPARE(statuses(report), QList<Status>(4, Status::Copied));
        QCOMPARE(report.lines.last().name, u"setup.dat"_s);
        QCOMPARE(visibleEntries(backup.path()),
                 QStringList({u"20080207_073000"_s, u"20080207_073001"_s, u"20080207_073002"_s,
                              u"setup.dat"_s}));
        verifyEverythingFinalIsWhole(card.path(), backup.path());

        const auto before = tree(backup.path());
        report = backupCard(files, card.path(), backup.path());
        QCOMPARE(statuses(report), QList<Status>(4, Status::AlreadyThere));
        QCOMPARE(tree(backup.path()), before);
    }

    // A recording (or setup.dat) whose name is taken by other content: the old copy stays, the
    // new one goes beside it, and a third run finds it there.
    void changedContentGoesBeside() {
        QTemporaryDir card, backup;
        const QString record = writeSmallCard(card.path());
        LinuxFileSystem files;
        backupCard(files, card.path(), backup.path());
        const auto first = tree(QDir(backup.path()).filePath(u"20080207_073001"_s));

        writeFile(QDir(record).filePath(u"20080207_073001/param.ini"_s),
                  QByteArray("[param]\r\nchanged\r\n"));
        QByteArray setup = goodSetupDat();
        setup[3] = 4;
        writeFile(QDir(card.path()).filePath(u"VX350/setup/setup.dat"_s), setup);
        BackupReport report = backupCard(files, card.path(), backup.path());
        QCOMPARE(statuses(report), QList<Status>({Status::AlreadyThere, Status::Copied,
                                                  Status::AlreadyThere, Status::Copied}));
        QCOMPARE(report.lines[1].destination, u"20080207_073001-2"_s);
        QCOMPARE(report.lines[3].destination, u"setup-2.dat"_s);
        QCOMPARE(backupLineText(report.lines[1]),
                 u"コピーしました（20080207_073001-2 として） 13 ファイル、9.8 KB；20080207_073001 "
                 u"はカードと一致しません（param.ini の内容が違います）"_s);
        QCOMPARE(backupLineText(report.lines[3]),
                 u"コピーしました（setup-2.dat として） 1 ファイル、14 バイト；setup.dat "
                 u"はカードと一致しません（内容が違います）"_s);
        QCOMPARE(tree(QDir(backup.path()).filePath(u"20080207_073001"_s)), first);
        verifyEverythingFinalIsWhole(card.path(), backup.path(),
                                     {u"20080207_073001"_s, u"setup.dat"_s});

        report = backupCard(files, card.path(), backup.path());
        QCOMPARE(statuses(report), QList<Status>(4, Status::AlreadyThere));
        QCOMPARE(backupLineText(report.lines[1]), u"コピー済みです（20080207_073001-2）"_s);
    }

    // Stopped at every single operation, by a pulled card or by one failing operation, the
    // backup leaves nothing partly written under a final name; a later run completes it.
    void interruptedAtEachOperation_data() {
        QTest::addColumn<bool>("pulled");
        QTest::newRow("card pulled") << true;
        QTest::newRow("one operation fails") << false;
    }
    void interruptedAtEachOperation() {
        QFETCH(bool, pulled);
        QTemporaryDir card;
        writeSmallCard(card.path(), 1);
        LinuxFileSystem machine;
        UnsyncedFiles real(machine);
        fakes::FailingFileSystem files(real);
        int operations = 0;
        {
            QTemporaryDir backup;
            backupCard(files, card.path(), backup.path());
            operations = files.operationCount();
        }
        QVERIFY(operations > 50);
        for (int i = 0; i < operations; ++i) {
            QTemporaryDir backup;
            files.clear();
            files.resetCount();
            if (pulled)
                files.pullCardAt(i);
            else
                files.failOperation(i, FileError::Other);
            const BackupReport report = backupCard(files, card.path(), backup.path());
            // Where a link cannot be resolved, the folder above it is, and the answer is the
            // same; the look at the card's root that tells later whether the card went away
            // only leaves that unknown. Those failures need no notice.
            const QString operation = files.log().value(i);
            const bool recovered = !pulled &&
                                   (operation.startsWith(u"resolvePath "_s) ||
                                    operation == u"status "_s + card.path()) &&
                                   report.outcome == BackupReport::Outcome::Done &&
                                   report.count(Status::Copied) == 2;
            QVERIFY2(recovered || report.count(Status::Failed) > 0 ||
                         report.outcome != BackupReport::Outcome::Done,
                     qPrintable(u"operation %1 of %2 failed unnoticed: %3"_s.arg(i)
                                    .arg(operations)
                                    .arg(files.log().value(i))));
            verifyEverythingFinalIsWhole(card.path(), backup.path());

            files.clear();
            const BackupReport again = backupCard(files, card.path(), backup.path());
            QCOMPARE(again.count(Status::Failed), 0);
            QCOMPARE(visibleEntries(backup.path()).size(), 2);
            QCOMPARE(QDir(backup.path())
                         .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
                     visibleEntries(backup.path()));
            verifyEverythingFinalIsWhole(card.path(), backup.path());
        }
    }

    // A card pulled at any of the backup's operations on it, however the system reports it,
    // stops the backup with the card's error: no recording is called failed for it, the one under
    // way leaves no trace, and what was copied before is whole.
    void pulledCardStopsTheBackup_data() {
        QTest::addColumn<FileError>("pulled");
        QTest::newRow("slot empty (device unavailable)") << FileError::DeviceUnavailable;
        QTest::newRow("unmounted (not found)") << FileError::NotFound;
        QTest::newRow("device fails (read error)") << FileError::ReadError;
    }
    void pulledCardStopsTheBackup() {
        QFETCH(FileError, pulled);
        QTemporaryDir card;
        writeSmallCard(card.path(), 2);
        LinuxFileSystem machine;
        UnsyncedFiles real(machine);
        fakes::FailingFileSystem files(real);
        int cardOperations = 0;
        int pullAt = -1;
        files.failWhen([&](fakes::FileOp, const QString& path) {
            if (!path.startsWith(card.path()))
                return FileError::None;
            return pullAt >= 0 && cardOperations++ >= pullAt ? pulled : FileError::None;
        });
        {
            QTemporaryDir backup;
            pullAt = -1;
            QCOMPARE(backupCard(files, card.path(), backup.path()).count(Status::Copied), 3);
        }
        int lost = 0;
        for (pullAt = 0;; ++pullAt) {
            QTemporaryDir backup;
            cardOperations = 0;
            const BackupReport report = backupCard(files, card.path(), backup.path());
            if (cardOperations <= pullAt)
                break; // the card was not pulled: every operation has had its turn
            const QString where = u"pulled at the card's operation %1"_s.arg(pullAt);
            QVERIFY2(report.outcome != BackupReport::Outcome::Done, qPrintable(where));
            QVERIFY2(report.count(Status::Failed) == 0, qPrintable(where));
            if (report.outcome == BackupReport::Outcome::CardLost) {
                ++lost;
                QCOMPARE(report.error, FileError::DeviceUnavailable);
                QVERIFY(!report.failedPath.isEmpty());
            }
            QCOMPARE(QDir(backup.path())
                         .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
                     visibleEntries(backup.path()));
            verifyEverythingFinalIsWhole(card.path(), backup.path());
        }
        QVERIFY(lost > 20);
    }

    void neverWritesToTheCard() {
        QTemporaryDir card, backup;
        writeSmallCard(card.path());
        LinuxFileSystem real;
        fakes::FailingFileSystem files(real);
        backupCard(files, card.path(), backup.path());
        backupCard(files, card.path(), backup.path());
        for (const QString& entry : files.log()) {
            // Dropping cached pages and resolving links write nothing.
            if (entry.startsWith(u"read "_s) || entry.startsWith(u"list "_s) ||
                entry.startsWith(u"status "_s) || entry.startsWith(u"dropCachedPages "_s) ||
                entry.startsWith(u"resolvePath "_s))
                continue;
            QVERIFY2(entry.contains(backup.path()) && !entry.contains(card.path()),
                     qPrintable(entry));
        }
    }

    // A card that reads differently the second time: the copy fails its verification and is
    // not kept.
    void cardThatReadsDifferentlyFails() {
        QTemporaryDir card, backup;
        const QString record = writeSmallCard(card.path(), 1);
        const QString flaky = QDir(record).filePath(u"20080207_073000/djpeg003.jpg"_s);
        LinuxFileSystem real;
        FlakyCard files(real, flaky);
        const BackupReport report = backupCard(files, card.path(), backup.path());
        QCOMPARE(statuses(report), QList<Status>({Status::Failed, Status::Copied}));
        QCOMPARE(
            backupLineText(report.lines[0]),
            u"失敗しました: djpeg003.jpg のカードとの照合ができませんでした（内容が違います）"_s);
        QCOMPARE(
            QDir(backup.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{u"setup.dat"_s});
    }

    // Anywhere on the card that holds the folder backed up, links resolved, is refused; the
    // card is the folder that holds VX350, or the removable drive that holds the folder.
    void refusesABackupOnTheCard_data() {
        QTest::addColumn<QString>("source"); // under the card's folder
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<bool>("refused");
        const QString record = u"VX350/record"_s;
        const QString recording = u"VX350/record/20080207_073000"_s;
        QTest::newRow("card, in VX350") << u""_s << u"card/VX350/backup"_s << false << true;
        QTest::newRow("card, the card itself") << u""_s << u"card"_s << false << true;
        QTest::newRow("record folder, beside VX350") << record << u"card/backup"_s << false << true;
        QTest::newRow("recording, in the record folder")
            << recording << u"card/VX350/record/copy"_s << false << true;
        QTest::newRow("recording, inside itself")
            << recording << u"card/VX350/record/20080207_073000/x"_s << false << true;
        QTest::newRow("card, through a link to it")
            << u""_s << u"link-to-card/backup"_s << false << true;
        QTest::newRow("record folder, through a link to VX350")
            << record << u"link-to-vx350/backup"_s << false << true;
        QTest::newRow("a record folder alone on a removable drive")
            << u"copies/record"_s << u"card/elsewhere"_s << true << true;
        QTest::newRow("a record folder alone on a fixed drive")
            << u"copies/record"_s << u"card/elsewhere"_s << false << false;
        QTest::newRow("beside the card") << record << u"backup"_s << false << false;
        // The system takes the link before the "..": this is the card's root.
        QTest::newRow("card, through .. after a link to VX350")
            << u""_s << u"link-to-vx350/../evil"_s << false << true;
        QTest::newRow("beside the card, through .. after a link to its record folder")
            << u""_s << u"link-to-record/../../../backup"_s << false << false;
        QTest::newRow("beside the card, the folders above made")
            << record << u"new/deeper/bak"_s << false << false;
    }
    void refusesABackupOnTheCard() {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(bool, removable);
        QFETCH(bool, refused);
        QTemporaryDir top;
        const QString card = top.filePath(u"card"_s);
        writeSmallCard(card, 1);
        QVERIFY(QFile::link(card, top.filePath(u"link-to-card"_s)));
        QVERIFY(QFile::link(card + u"/VX350"_s, top.filePath(u"link-to-vx350"_s)));
        QVERIFY(QFile::link(card + u"/VX350/record"_s, top.filePath(u"link-to-record"_s)));
        if (source.startsWith(u"copies/"_s))
            writeRecording(card + u"/copies/record/20080207_073000"_s, smallRecordingSpec());
        fakes::FakeDrives drives;
        drives.drives = {{u"/"_s, false}, {card + u'/', removable}};
        LinuxFileSystem machine;
        UnsyncedFiles files(machine);
        const BackupSource from = findBackupSource(files, &drives, QDir(card).filePath(source));
        QCOMPARE(from.error, FileError::None);
        const QString to = top.filePath(destination);
        const BackupReport report = backupCard(files, from, to);
        if (refused) {
            QCOMPARE(report.outcome, BackupReport::Outcome::DestinationUnusable);
            QCOMPARE(report.destination.refusal, DestinationCheck::Refusal::OnTheCard);
            QVERIFY(!QFileInfo::exists(to) || destination == u"card"_s);
            QVERIFY(!QFileInfo::exists(card + u"/evil"_s));
        } else {
            QCOMPARE(report.outcome, BackupReport::Outcome::Done);
            QVERIFY(report.complete());
            QVERIFY(QFileInfo(to + u"/20080207_073000/djpeg001.jpg"_s).isFile());
        }
    }

    // Only a card, a record folder or a recording is backed up, told by what it holds; any other
    // folder is refused before anything is written, and a card without recordings too.
    void levels_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<CardLevel>("level");
        QTest::addColumn<QStringList>("lines");
        const QStringList all{u"20080207_073000"_s, u"20080207_073001"_s, u"setup.dat"_s};
        QTest::newRow("card") << u"card"_s << CardLevel::CardRoot << all;
        QTest::newRow("record folder") << u"card/VX350/record"_s << CardLevel::RecordFolder << all;
        QTest::newRow("recording") << u"card/VX350/record/20080207_073001"_s << CardLevel::Recording
                                   << QStringList{u"20080207_073001"_s};
        QTest::newRow("a recording without frames, only param.ini")
            << u"card/VX350/record/20080207_073009"_s << CardLevel::Recording
            << QStringList{u"20080207_073009"_s};
        QTest::newRow("VX350") << u"card/VX350"_s << CardLevel::Unrecognised << QStringList{};
        QTest::newRow("the folder that holds the card")
            << u""_s << CardLevel::Unrecognised << QStringList{};
        QTest::newRow("the settings folder")
            << u"card/VX350/setup"_s << CardLevel::Unrecognised << QStringList{};
        QTest::newRow("an empty folder") << u"empty"_s << CardLevel::Unrecognised << QStringList{};
    }
    void levels() {
        QFETCH(QString, source);
        QFETCH(CardLevel, level);
        QFETCH(QStringList, lines);
        QTemporaryDir top, backup;
        writeSmallCard(top.filePath(u"card"_s), 2);
        QVERIFY(QDir(top.path()).mkpath(u"empty"_s));
        // Folders of other files beside the recordings are no recordings.
        for (const QString& other : {u"Documents/letter.txt"_s, u"Music/song.mp3"_s})
            QVERIFY(writeFile(top.filePath(u"card/VX350/record/"_s + other), "not a frame"));
        if (source.endsWith(u"073009"_s)) {
            QVERIFY(writeFile(top.filePath(source + u"/param.ini"_s), "[param]\r\n"));
        }
        LinuxFileSystem machine;
        UnsyncedFiles files(machine);
        const BackupSource from = findBackupSource(files, nullptr, top.filePath(source));
        QCOMPARE(from.level, level);
        const QString destination = backup.filePath(u"new"_s);
        const BackupReport report = backupCard(files, from, destination);
        QStringList names;
        for (const BackupLine& line : report.lines)
            names.append(line.name);
        QCOMPARE(names, lines);
        if (level == CardLevel::Unrecognised) {
            QCOMPARE(report.outcome, BackupReport::Outcome::NotACard);
            QVERIFY(!QFileInfo::exists(destination));
        } else {
            QCOMPARE(report.outcome, BackupReport::Outcome::Done);
            QVERIFY(report.complete());
        }
    }

    // Frames missing or damaged on the card are copied as they are, and the line says how many,
    // as the check counts them; a second run, which finds the copy, says it again.
    void damagedFramesAreNamed_data() {
        QTest::addColumn<std::function<void(const QString&)>>("damage");
        QTest::addColumn<int>("damaged");
        QTest::addColumn<int>("files");
        const auto frame = [](const QString& folder, int k) {
            return folder + u"/djpeg%1.jpg"_s.arg(k, 3, 10, QLatin1Char('0'));
        };
        QTest::newRow("whole") << std::function<void(const QString&)>([](const QString&) {}) << 0
                               << 13;
        QTest::newRow("missing, empty and cut")
            << std::function<void(const QString&)>([frame](const QString& folder) {
                   QFile::remove(frame(folder, 1));
                   QFile::remove(frame(folder, 5));
                   QVERIFY(writeFile(frame(folder, 8), {}));
                   const QByteArray bytes = readFile(frame(folder, 10));
                   QVERIFY(writeFile(frame(folder, 10), bytes.left(bytes.size() / 2)));
               })
            << 4 << 11;
        QTest::newRow("a gap of three")
            << std::function<void(const QString&)>([frame](const QString& folder) {
                   for (int k = 3; k <= 5; ++k)
                       QFile::remove(frame(folder, k));
               })
            << 3 << 10;
    }
    void damagedFramesAreNamed() {
        QFETCH(std::function<void(const QString&)>, damage);
        QFETCH(int, damaged);
        QFETCH(int, files);
        QTemporaryDir card, backup;
        const QString record = writeSmallCard(card.path(), 1);
        damage(record + u"/20080207_073000"_s);
        const QString destination = backup.filePath(u"b"_s);
        const QString expected =
            damaged == 0 ? u"20080207_073000: コピーしました %1 ファイル"_s.arg(files)
                         : u"20080207_073000: %1 フレームに問題があります — カードを点検して"
                           u"ください；コピーしました %2 ファイル"_s.arg(damaged)
                               .arg(files);
        CliRun run = runCli({u"backup"_s, card.path(), destination});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.outLines().value(2).startsWith(expected), qPrintable(run.out));
        LinuxFileSystem machine;
        UnsyncedFiles unsynced(machine);
        const BackupReport again = backupCard(unsynced, card.path(), destination);
        QCOMPARE(again.lines.first().status, Status::AlreadyThere);
        QCOMPARE(again.lines.first().damagedFrames, damaged);
        QCOMPARE(again.lines.first().isProblem(), damaged > 0);
        QCOMPARE(backupLineText(again.lines.first()).startsWith(u"%1 フレーム"_s.arg(damaged)),
                 damaged > 0);
    }

    // A name that is not UTF-8 (written by another system) is copied under its own bytes, and
    // SHA256SUMS names it by them, so that sha256sum -c finds it.
    void namesThatAreNotUtf8() {
        QTemporaryDir card, backup;
        const QString record = writeSmallCard(card.path(), 1);
        const QByteArray folder = QFile::encodeName(record + u"/20080207_073000"_s);
        const QByteArray name = "latin\xe9.txt";
        {
            FILE* f = std::fopen((folder + '/' + name).constData(), "wb");
            QVERIFY(f != nullptr);
            std::fputs("not the camera's", f);
            std::fclose(f);
        }
        const QString destination = backup.filePath(u"b"_s);
        LinuxFileSystem machine;
        UnsyncedFiles files(machine);
        const BackupReport report = backupCard(files, card.path(), destination);
        QCOMPARE(report.lines.first().status, Status::Copied);
        QCOMPARE(report.lines.first().files, 14);
        const QByteArray copy = QFile::encodeName(destination + u"/20080207_073000/"_s);
        struct stat st {};
        QCOMPARE(::stat((copy + name).constData(), &st), 0);
        QProcess sha;
        sha.setWorkingDirectory(QFile::decodeName(copy));
        sha.start(u"sha256sum"_s, {u"-c"_s, u"--quiet"_s, u"SHA256SUMS"_s});
        QVERIFY(sha.waitForFinished());
        QCOMPARE(sha.exitCode(), 0);
        // A second run finds the copy whole.
        QCOMPARE(backupCard(files, card.path(), destination).lines.first().status,
                 Status::AlreadyThere);
    }

    void aCardWithoutRecordingsIsNoSuccess() {
        QTemporaryDir card, backup;
        writeSmallCard(card.path(), 0);
        QVERIFY(QDir(card.path()).mkpath(u"VX350/record"_s));
        LinuxFileSystem files;
        const BackupReport report = backupCard(files, card.path(), backup.filePath(u"new"_s));
        QCOMPARE(report.outcome, BackupReport::Outcome::NoRecordings);
        QVERIFY(!QFileInfo::exists(backup.filePath(u"new"_s)));
        const CliRun run = runCli({u"backup"_s, card.path(), backup.filePath(u"new"_s)});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errLines(),
                 QStringList{u"movra-cli: "_s + card.path() + u" に記録が見つかりません"_s});
    }

    // An earlier copy is "already there" only when every file of it reads back as the card's;
    // one that does not is named, and a fresh verified copy goes beside it.
    void damagedEarlierCopy_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("copy"); // the copy that no longer matches ("" when none)
        QTest::addColumn<CopyMismatch::Kind>("kind");
        QTest::addColumn<QString>("file");
        const QString rec = u"20080207_073000"_s;
        QTest::newRow("a frame cut short")
            << u"cut"_s << rec << CopyMismatch::Kind::Differs << u"djpeg003.jpg"_s;
        QTest::newRow("a frame deleted")
            << u"delete"_s << rec << CopyMismatch::Kind::Missing << u"djpeg005.jpg"_s;
        QTest::newRow("a byte changed")
            << u"flip"_s << rec << CopyMismatch::Kind::Differs << u"djpeg002.jpg"_s;
        QTest::newRow("a file added")
            << u"add"_s << rec << CopyMismatch::Kind::Extra << u"notes.txt"_s;
        QTest::newRow("the checksum list deleted")
            << u"no sums"_s << rec << CopyMismatch::Kind::Manifest << u"SHA256SUMS"_s;
        QTest::newRow("the checksum list changed")
            << u"sums"_s << rec << CopyMismatch::Kind::Manifest << u"SHA256SUMS"_s;
        QTest::newRow("setup.dat changed")
            << u"setup"_s << u"setup.dat"_s << CopyMismatch::Kind::Differs << QString();
        QTest::newRow("a file another system leaves")
            << u"ds_store"_s << QString() << CopyMismatch::Kind::Differs << QString();
    }
    void damagedEarlierCopy() {
        QFETCH(QString, damage);
        QFETCH(QString, copy);
        QFETCH(CopyMismatch::Kind, kind);
        QFETCH(QString, file);
        QTemporaryDir card, backup;
        writeSmallCard(card.path(), 2);
        LinuxFileSystem machine;
        UnsyncedFiles files(machine);
        QVERIFY(backupCard(files, card.path(), backup.path()).complete());
        const QString old = backup.filePath(u"20080207_073000/"_s);
        if (damage == u"cut"_s)
            QVERIFY(
                writeFile(old + u"djpeg003.jpg"_s, readFile(old + u"djpeg003.jpg"_s).left(300)));
        else if (damage == u"delete"_s)
            QVERIFY(QFile::remove(old + u"djpeg005.jpg"_s));
        else if (damage == u"flip"_s)
            flipByte(old + u"djpeg002.jpg"_s, 400);
        else if (damage == u"add"_s)
            QVERIFY(writeFile(old + u"notes.txt"_s, "mine"));
        else if (damage == u"no sums"_s)
            QVERIFY(QFile::remove(old + u"SHA256SUMS"_s));
        else if (damage == u"sums"_s)
            flipByte(old + u"SHA256SUMS"_s, 3);
        else if (damage == u"setup"_s)
            flipByte(backup.filePath(u"setup.dat"_s), 2);
        else if (damage == u"ds_store"_s)
            QVERIFY(writeFile(old + u".DS_Store"_s, "finder"));
        const auto before = tree(backup.path());

        BackupReport report = backupCard(files, card.path(), backup.path());
        QVERIFY(report.complete());
        if (copy.isEmpty()) {
            QCOMPARE(statuses(report), QList<Status>(3, Status::AlreadyThere));
            QCOMPARE(tree(backup.path()), before);
            return;
        }
        const BackupLine& line = report.lines[copy == u"setup.dat"_s ? 2 : 0];
        QCOMPARE(line.status, Status::Copied);
        QCOMPARE(line.mismatches.size(), 1);
        QCOMPARE(line.mismatches[0].copy, copy);
        QCOMPARE(line.mismatches[0].kind, kind);
        QCOMPARE(line.mismatches[0].file, file);
        QVERIFY(line.isProblem());
        QVERIFY2(backupLineText(line).contains(copy + u" はカードと一致しません"_s),
                 qPrintable(backupLineText(line)));
        QCOMPARE(report.count(Status::AlreadyThere), 2);
        // The damaged copy is left as it was; the fresh one is the card's.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(readFile(backup.filePath(it.key())), it.value());
        verifyEverythingFinalIsWhole(card.path(), backup.path(), {}, {copy});

        report = backupCard(files, card.path(), backup.path());
        QCOMPARE(statuses(report), QList<Status>(3, Status::AlreadyThere));
        QCOMPARE(report.lines[copy == u"setup.dat"_s ? 2 : 0].destination,
                 copy == u"setup.dat"_s ? u"setup-2.dat"_s : copy + u"-2"_s);
    }

    // The comparison reads what the media hold: a copy whose medium keeps other bytes, or a card
    // that answers other bytes than those copied, fails even while the page cache still holds
    // the bytes that were read or written.
    void verificationReadsTheMedium_data() {
        QTest::addColumn<bool>("badCopy");
        QTest::addColumn<QString>("text");
        QTest::newRow("the copy's medium keeps other bytes")
            << true
            << u"失敗しました: djpeg003.jpg のコピーの照合ができませんでした（内容が違います）"_s;
        QTest::newRow("the card answers other bytes")
            << false
            << u"失敗しました: djpeg003.jpg のカードとの照合ができませんでした（内容が違います）"_s;
    }
    void verificationReadsTheMedium() {
        QFETCH(bool, badCopy);
        QFETCH(QString, text);
        QTemporaryDir card, backup;
        const QString record = writeSmallCard(card.path(), 1);
        LinuxFileSystem real;
        PageCachedMedium files(real);
        if (badCopy)
            files.badCopy = u"djpeg003.jpg"_s;
        else
            files.badCard = QDir(record).filePath(u"20080207_073000/djpeg003.jpg"_s);
        const BackupReport report = backupCard(files, card.path(), backup.path());
        QCOMPARE(statuses(report), QList<Status>({Status::Failed, Status::Copied}));
        QCOMPARE(backupLineText(report.lines[0]), text);
        QCOMPARE(visibleEntries(backup.path()), QStringList{u"setup.dat"_s});
    }

    // The camera's dates are part of the evidence: every copied file and the recording folder
    // carry the card's modification times.
    void keepsTheCardsTimes() {
        QTemporaryDir card, backup;
        const QString record = writeSmallCard(card.path(), 1);
        LinuxFileSystem files;
        const QString recording = QDir(record).filePath(u"20080207_073000"_s);
        std::int64_t time = 1'202'369'425'123'456'789; // 2008-02-07, with nanoseconds
        for (const QString& name : QDir(recording).entryList(QDir::Files))
            QCOMPARE(files.setModificationTime(QDir(recording).filePath(name), time += 100'000'000),
                     FileError::None);
        QCOMPARE(files.setModificationTime(recording, time + 7), FileError::None);
        const QString setup = card.filePath(u"VX350/setup/setup.dat"_s);
        QCOMPARE(files.setModificationTime(setup, time - 99), FileError::None);

        QVERIFY(backupCard(files, card.path(), backup.path()).complete());
        const QString copy = backup.filePath(u"20080207_073000"_s);
        for (const QString& name : QDir(recording).entryList(QDir::Files))
            QCOMPARE(modifiedNs(QDir(copy).filePath(name)),
                     modifiedNs(QDir(recording).filePath(name)));
        QCOMPARE(modifiedNs(copy), time + 7);
        QCOMPARE(modifiedNs(backup.filePath(u"setup.dat"_s)), time - 99);
    }

    // A copy holds its SHA256SUMS; backed up again, that file is copied like any other and the
    // new list takes the next free name.
    void aCopyIsBackedUpAgain() {
        QTemporaryDir card, first, second;
        writeSmallCard(card.path(), 2);
        LinuxFileSystem files;
        QVERIFY(backupCard(files, card.path(), first.path()).complete());
        const BackupReport report = backupCard(files, first.path(), second.path());
        QCOMPARE(report.outcome, BackupReport::Outcome::Done);
        QCOMPARE(statuses(report), QList<Status>(2, Status::Copied));
        QCOMPARE(report.settings, BackupReport::Settings::NoCard);
        const QString copy = second.filePath(u"20080207_073001"_s);
        QMap<QString, QByteArray> copied = tree(copy);
        const QByteArray sums = copied.take(u"SHA256SUMS-2"_s);
        QCOMPARE(copied, tree(first.filePath(u"20080207_073001"_s)));
        QVERIFY(sums.contains("  SHA256SUMS\n"));
        QProcess check;
        check.setWorkingDirectory(copy);
        check.start(u"sha256sum"_s, {u"-c"_s, u"--quiet"_s, u"SHA256SUMS-2"_s});
        QVERIFY(check.waitForFinished());
        QCOMPARE(check.exitCode(), 0);
        QCOMPARE(statuses(backupCard(files, first.path(), second.path())),
                 QList<Status>(2, Status::AlreadyThere));
    }

    // A frame or param.ini that is a link is never read through and is named; a recording that
    // is a link is left alone. None of the link targets' bytes reach the backup.
    void linksAreNotFollowed() {
        QTemporaryDir top, backup;
        const QString record = writeSmallCard(top.filePath(u"card"_s), 2);
        const QByteArray secret("not the camera's: a file elsewhere on the machine");
        QVERIFY(writeFile(top.filePath(u"secret.jpg"_s), secret));
        writeRecording(top.filePath(u"elsewhere/20080207_073005"_s), smallRecordingSpec());
        const QString recording = QDir(record).filePath(u"20080207_073001/"_s);
        QVERIFY(QFile::remove(recording + u"djpeg003.jpg"_s));
        QVERIFY(QFile::link(top.filePath(u"secret.jpg"_s), recording + u"djpeg003.jpg"_s));
        QVERIFY(QFile::remove(recording + u"param.ini"_s));
        QVERIFY(QFile::link(top.filePath(u"secret.jpg"_s), recording + u"param.ini"_s));
        QVERIFY(QFile::link(top.filePath(u"elsewhere/20080207_073005"_s),
                            QDir(record).filePath(u"20080207_073005"_s)));

        LinuxFileSystem files;
        const BackupReport report = backupCard(files, top.filePath(u"card"_s), backup.path());
        QCOMPARE(statuses(report),
                 QList<Status>({Status::Copied, Status::Copied, Status::Failed, Status::Copied}));
        QCOMPARE(report.lines[1].links, QStringList({u"djpeg003.jpg"_s, u"param.ini"_s}));
        QCOMPARE(backupLineText(report.lines[1]),
                 u"コピーしました 11 ファイル、9.0 KB；シンボリックリンクのためコピーしていません: "
                 u"djpeg003.jpg、param.ini"_s);
        QCOMPARE(report.lines[2].name, u"20080207_073005"_s);
        QCOMPARE(backupLineText(report.lines[2]),
                 u"失敗しました: シンボリックリンクのためコピーしていません"_s);
        QVERIFY(!report.complete());
        const auto copied = tree(backup.path());
        QVERIFY(!copied.contains(u"20080207_073001/djpeg003.jpg"_s));
        QVERIFY(!copied.contains(u"20080207_073001/param.ini"_s));
        for (const QByteArray& bytes : copied)
            QVERIFY(!bytes.contains(secret));
        QVERIFY(!QFileInfo::exists(backup.filePath(u"20080207_073005"_s)));

        const CliRun run = runCli({u"backup"_s, top.filePath(u"card"_s), backup.path()});
        QCOMPARE(run.exitCode, 1);
    }

    // A record folder brings its card's setup.dat when it lies on a card, and says plainly that it
    // does not otherwise.
    void recordFolderAndSetupDat() {
        QTemporaryDir top, backup;
        const QString record = writeSmallCard(top.filePath(u"card"_s), 1);
        CliRun run = runCli({u"backup"_s, record, backup.filePath(u"a"_s)});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines(),
                 QStringList({u"バックアップ元: "_s + record + u"（記録フォルダ）"_s,
                              u"バックアップ先: "_s + backup.filePath(u"a"_s),
                              u"20080207_073000: コピーしました 13 ファイル、9.9 KB"_s,
                              u"setup.dat: コピーしました 1 ファイル、14 バイト"_s,
                              u"コピー 2 件、コピー済み 0 件、失敗 0 件"_s}));

        QVERIFY(QDir().rename(record, top.filePath(u"record"_s)));
        run = runCli({u"backup"_s, top.filePath(u"record"_s), backup.filePath(u"b"_s)});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(
            run.outLines().mid(2), // after the source and destination lines
            QStringList({u"20080207_073000: コピーしました 13 ファイル、9.9 KB"_s,
                         u"setup.dat: 含めていません（記録フォルダがカードの中にありません）"_s,
                         u"コピー 1 件、コピー済み 0 件、失敗 0 件"_s}));
    }

    void wrongLevelOnTheCommandLine_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("VX350") << u"card/VX350"_s;
        QTest::newRow("the folder above the card") << u""_s;
    }
    void wrongLevelOnTheCommandLine() {
        QFETCH(QString, source);
        QTemporaryDir top, backup;
        writeSmallCard(top.filePath(u"card"_s), 1);
        const QString folder = top.filePath(source);
        const CliRun run = runCli({u"backup"_s, folder, backup.filePath(u"new"_s)});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(
            run.errLines(),
            QStringList{u"movra-cli: "_s + folder +
                        u" はカード、記録フォルダ、記録のどれでもありません。VX350 を含むフォルダ、"
                        u"その VX350/record、または記録のフォルダを選んでください。"_s});
        QVERIFY(!QFileInfo::exists(backup.filePath(u"new"_s)));
    }

    void commandLine() {
        QTemporaryDir card, backup;
        writeSmallCard(card.path(), 2);
        const QString destination = backup.filePath(u"new"_s);
        CliRun run = runCli({u"backup"_s, card.path(), destination});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines(),
                 QStringList({u"バックアップ元: "_s + card.path() + u"（カード）"_s,
                              u"バックアップ先: "_s + destination,
                              u"20080207_073000: コピーしました 13 ファイル、9.9 KB"_s,
                              u"20080207_073001: コピーしました 13 ファイル、9.9 KB"_s,
                              u"setup.dat: コピーしました 1 ファイル、14 バイト"_s,
                              u"コピー 3 件、コピー済み 0 件、失敗 0 件"_s}));
        run = runCli({u"backup"_s, card.path(), destination});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines().last(), u"コピー 0 件、コピー済み 3 件、失敗 0 件"_s);

        // A working folder in the way that cannot be cleared fails that recording only.
        writeSmallCard(card.path(), 3);
        QDir().mkpath(QDir(destination).filePath(u".movra-partial-20080207_073002/in the way"_s));
        run = runCli({u"backup"_s, card.path(), destination});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.outLines().contains(
            u"20080207_073002: 失敗しました: 作業フォルダの作成ができませんでした（すでにあります）"_s));

        run = runCli({u"backup"_s, card.filePath(u"missing"_s), destination});
        QCOMPARE(run.exitCode, 2);
        run = runCli({u"backup"_s, card.path(), card.filePath(u"VX350/record/x"_s)});
        QCOMPARE(run.exitCode, 2);
        run = runCli({u"backup"_s, card.path()});
        QCOMPARE(run.exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestCardBackup)
#include "test_card_backup.moc"
