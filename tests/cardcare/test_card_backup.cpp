// The verified backup: copies once, keeps what is there, never leaves a recording half written
// under its final name, never writes to the card, and says so on the command line.

#include "cardcare/card_backup.h"
#include "cardcare/small_card.h"
#include "support/cli_run.h"
#include "support/failing_file_system.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;
using namespace movra::fixtures;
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
                                  const QStringList& older = {}) {
    const QString record = recordFolderOf(card);
    for (const QString& name : visibleEntries(backup)) {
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
class FlakyCard final : public FileSystem {
public:
    FlakyCard(FileSystem& inner, QString flakyPath)
        : inner_(inner)
        , flakyPath_(std::move(flakyPath)) {}

    FileError list(const QString& f, QList<FolderEntry>& e) override { return inner_.list(f, e); }
    FileError status(const QString& p, FileStatus& s) override { return inner_.status(p, s); }
    FileError read(const QString& path, std::int64_t offset, std::int64_t maxBytes,
                   QByteArray& bytes, std::int64_t& fileSize) override {
        const FileError error = inner_.read(path, offset, maxBytes, bytes, fileSize);
        if (path == flakyPath_ && reads_++ > 0 && !bytes.isEmpty())
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
        return error;
    }
    FileError createFolder(const QString& p, std::uint32_t m) override {
        return inner_.createFolder(p, m);
    }
    FileError createFile(const QString& p, std::optional<std::uint32_t> m,
                         std::unique_ptr<WritableFile>& f) override {
        return inner_.createFile(p, m, f);
    }
    FileError rename(const QString& a, const QString& b) override { return inner_.rename(a, b); }
    FileError remove(const QString& p) override { return inner_.remove(p); }
    FileError removeFolder(const QString& p) override { return inner_.removeFolder(p); }
    FileError syncFolder(const QString& f) override { return inner_.syncFolder(f); }
    FileError dropCachedPages(const QString& p) override { return inner_.dropCachedPages(p); }
    FileError setModificationTime(const QString& p, std::int64_t t) override {
        return inner_.setModificationTime(p, t);
    }
    FileError resolvePath(const QString& p, QString& r) override {
        return inner_.resolvePath(p, r);
    }

private:
    FileSystem& inner_;
    QString flakyPath_;
    int reads_ = 0;
};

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
                 u"copied as 20080207_073001-2 (13 files, 9.8 KB)"_s);
        QCOMPARE(tree(QDir(backup.path()).filePath(u"20080207_073001"_s)), first);
        verifyEverythingFinalIsWhole(card.path(), backup.path(),
                                     {u"20080207_073001"_s, u"setup.dat"_s});

        report = backupCard(files, card.path(), backup.path());
        QCOMPARE(statuses(report), QList<Status>(4, Status::AlreadyThere));
        QCOMPARE(backupLineText(report.lines[1]), u"already there as 20080207_073001-2"_s);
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
        LinuxFileSystem real;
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
            QVERIFY2(report.count(Status::Failed) > 0 ||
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

    void neverWritesToTheCard() {
        QTemporaryDir card, backup;
        writeSmallCard(card.path());
        LinuxFileSystem real;
        fakes::FailingFileSystem files(real);
        backupCard(files, card.path(), backup.path());
        backupCard(files, card.path(), backup.path());
        for (const QString& entry : files.log()) {
            if (entry.startsWith(u"read "_s) || entry.startsWith(u"list "_s) ||
                entry.startsWith(u"status "_s))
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
        QCOMPARE(backupLineText(report.lines[0]),
                 u"failed: could not verify against the card djpeg003.jpg (contents differ)"_s);
        QCOMPARE(
            QDir(backup.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{u"setup.dat"_s});
    }

    void refusesABackupOnTheCard() {
        QTemporaryDir card;
        writeSmallCard(card.path());
        LinuxFileSystem files;
        const BackupReport report =
            backupCard(files, card.path(), card.filePath(u"VX350/backup"_s));
        QCOMPARE(report.outcome, BackupReport::Outcome::DestinationUnusable);
        QVERIFY(!QDir(card.filePath(u"VX350/backup"_s)).exists());
    }

    void commandLine() {
        QTemporaryDir card, backup;
        writeSmallCard(card.path(), 2);
        const QString destination = backup.filePath(u"new"_s);
        CliRun run = runCli({u"backup"_s, card.path(), destination});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines(), QStringList({u"20080207_073000: copied (13 files, 9.9 KB)"_s,
                                              u"20080207_073001: copied (13 files, 9.9 KB)"_s,
                                              u"setup.dat: copied (1 file, 14 bytes)"_s,
                                              u"3 total: 3 copied, 0 already there, 0 failed"_s}));
        run = runCli({u"backup"_s, card.path(), destination});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines().last(), u"3 total: 0 copied, 3 already there, 0 failed"_s);

        // A working folder in the way that cannot be cleared fails that recording only.
        writeSmallCard(card.path(), 3);
        QDir().mkpath(QDir(destination).filePath(u".movra-partial-20080207_073002/in the way"_s));
        run = runCli({u"backup"_s, card.path(), destination});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.outLines().contains(
            u"20080207_073002: failed: could not create the working folder (already exists)"_s));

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
