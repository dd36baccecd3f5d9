/*
 * Exercises the listing and reading of files, the reporting of errors and the handling of paths,
 * mostly with LinuxFileSystem on real files. One folder, "mixed", is filled at the start with
 * files, folders, links and a pipe, and several tests expect its exact contents. Tests that need
 * more files therefore put them beside it or in a temporary folder of their own. Faults that a
 * healthy disk does not produce come from FailingFileSystem, which wraps a working file system and
 * returns the errors it was told to.
 */
#include "platform/file_system.h"
#include "platform/posix_file.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

using namespace movra;
using namespace Qt::StringLiterals;
using namespace movra::fixtures;

namespace {

// Keeps the order of the entries, so comparing the result with a list checks the sorting too.
QStringList namesOf(const QList<FileEntry>& entries) {
    QStringList names;
    for (const FileEntry& entry : entries)
        names.append(entry.name);
    return names;
}

} // namespace

// Makes the type known to Qt's meta-type system, through which test columns store their values.
// The macro has to stand outside all namespaces, hence the full name.
Q_DECLARE_METATYPE(movra::FileError)

class TestFileSystem : public QObject {
    Q_OBJECT

private:
    QTemporaryDir temp_;
    LinuxFileSystem files_;
    // Full path of "mixed", without a closing slash. It is set once in initTestCase.
    QString folder_;

private Q_SLOTS:
    // After a failed read on the card: the card is gone only when the error says so itself, or
    // when its root no longer reads or is another folder now (the empty mount point of an
    // unmounted card); a file missing from a card that is there is that file's problem.
    void cardPresence_data() {
        // What happens to the card's folder between the making of CardPresence and the question:
        // empty for nothing, otherwise one of the words handled in cardPresence().
        QTest::addColumn<QString>("change");
        QTest::addColumn<FileError>("error");
        QTest::addColumn<bool>("gone");
        QTest::newRow("a frame missing") << u""_s << FileError::NotFound << false;
        QTest::newRow("a damaged sector") << u""_s << FileError::ReadError << false;
        QTest::newRow("device unavailable") << u""_s << FileError::DeviceUnavailable << true;
        QTest::newRow("root removed") << u"remove"_s << FileError::NotFound << true;
        // A folder with the right path exists and can be read, so a check for mere existence would
        // take the card to be still there.
        QTest::newRow("root another folder (unmounted)")
            << u"replace"_s << FileError::NotFound << true;
        QTest::newRow("root unreadable") << u"unreadable"_s << FileError::ReadError << true;
        QTest::newRow("no error") << u""_s << FileError::None << false;
    }
    void cardPresence() {
        QFETCH(QString, change);
        QFETCH(FileError, error);
        QFETCH(bool, gone);
        // Each row gets a fresh folder, because some of them remove or move the card.
        QTemporaryDir dir;
        const QString root = dir.filePath(u"card"_s);
        QVERIFY(QDir().mkpath(root + u"/VX350/record"_s));
        fakes::FailingFileSystem files(fakes::machineFiles());
        // Has to be made while the folder is still intact: a later folder at the same path can be
        // told apart only by comparing it with this one.
        CardPresence card(files, root);
        if (change == u"remove"_s) {
            QVERIFY(QDir(root).removeRecursively());
        } else if (change == u"replace"_s) {
            // The old folder is moved and not deleted. It goes on existing, so the new one cannot
            // be given the same inode number.
            QVERIFY(QDir().rename(root, dir.filePath(u"elsewhere"_s)));
            QVERIFY(QDir().mkpath(root));
        } else if (change == u"unreadable"_s) {
            files.fail(fakes::FileOp::List, root, FileError::ReadError);
        }
        QCOMPARE(card.isGoneAfter(error), gone);
        // Once gone, gone, whatever comes after.
        QVERIFY(QDir().mkpath(root));
        // In the "device unavailable" row the folder was there all along, so only a remembered
        // answer can give true now. In the rows where the card was not gone, mkpath changes
        // nothing and the answer has to stay false.
        QCOMPARE(card.isGoneAfter(FileError::NotFound), gone);
    }

    // A folder with files, sub-folders, hidden entries, links and a pipe, created in an order that
    // differs from the listing order.
    void initTestCase() {
        QVERIFY(temp_.isValid());
        folder_ = temp_.filePath(QStringLiteral("mixed"));
        QDir dir;
        QVERIFY(dir.mkpath(folder_));
        // "A" and "a" are two files here, as are the two spellings of djpeg001.jpg, so the
        // temporary folder must lie on a file system that tells case apart.
        for (const char* name :
             {"b", "djpeg001.jpg", "Thumbs.db", "A", "b2", "DJPEG001.JPG", "a", "B10", ".hidden"})
            QVERIFY(writeFile(folder_ + QLatin1Char('/') + QString::fromLatin1(name), "x"));
        for (const char* name : {"record", "Setup", ".trash"})
            QVERIFY(dir.mkpath(folder_ + QLatin1Char('/') + QString::fromLatin1(name)));
        // The targets are relative to the folder that holds the links, so this one leads to "b"
        // next to it. Nothing named "gone" is ever made there, which leaves the third link
        // dangling.
        QVERIFY(QFile::link(QStringLiteral("b"), folder_ + QStringLiteral("/link-to-file")));
        QVERIFY(QFile::link(QStringLiteral("record"), folder_ + QStringLiteral("/link-to-folder")));
        QVERIFY(QFile::link(QStringLiteral("gone"), folder_ + QStringLiteral("/dangling")));
        // Nothing ever opens this pipe for writing. An ordinary blocking open for reading would
        // wait forever, which is what the pipe row of the readStart test would run into.
        QCOMPARE(::mkfifo(QFile::encodeName(folder_ + QStringLiteral("/pipe")).constData(), 0600),
                 0);
        // Must stay empty: it is the example of a folder that can be listed but has nothing in it.
        QVERIFY(dir.mkpath(temp_.filePath(QStringLiteral("empty"))));
    }

    void listingOrder_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");

        // Without case, "b10" comes before "b2" because 1 is less than 2. "A" and "a" are equal
        // then, and the byte values decide: 0x41 before 0x61.
        QTest::newRow("case ignored, exact bytes break ties")
            << QStringList{QStringLiteral("b"),
                           QStringLiteral("A"),
                           QStringLiteral("a"),
                           QStringLiteral("B10"),
                           QStringLiteral("b2"),
                           QStringLiteral("Thumbs.db"),
                           QStringLiteral("djpeg001.jpg"),
                           QStringLiteral("DJPEG001.JPG")}
            << QStringList{QStringLiteral("A"),
                           QStringLiteral("a"),
                           QStringLiteral("b"),
                           QStringLiteral("B10"),
                           QStringLiteral("b2"),
                           QStringLiteral("DJPEG001.JPG"),
                           QStringLiteral("djpeg001.jpg"),
                           QStringLiteral("Thumbs.db")};
        // What macOS and Windows leave on a card they were shown comes after the camera's files,
        // so it is never "the first file" of a recording.
        QTest::newRow("files left by other systems come last")
            << QStringList{QStringLiteral("djpeg002.jpg"), QStringLiteral("._djpeg001.jpg"),
                           QStringLiteral("desktop.ini"),  QStringLiteral(".DS_Store"),
                           QStringLiteral("djpeg001.jpg"), QStringLiteral("THUMBS.DB"),
                           QStringLiteral("param.ini")}
            << QStringList{QStringLiteral("djpeg001.jpg"), QStringLiteral("djpeg002.jpg"),
                           QStringLiteral("param.ini"),    QStringLiteral("._djpeg001.jpg"),
                           QStringLiteral(".DS_Store"),    QStringLiteral("desktop.ini"),
                           QStringLiteral("THUMBS.DB")};
        // All three are equal without case, so the first byte that differs decides. "ABC" leads by
        // its A; of the other two, "aBc" comes first because B (0x42) is less than b (0x62).
        QTest::newRow("case differs inside the name")
            << QStringList{QStringLiteral("abC"), QStringLiteral("ABC"), QStringLiteral("aBc")}
            << QStringList{QStringLiteral("ABC"), QStringLiteral("aBc"), QStringLiteral("abC")};
        // Digits are not read as numbers: after "djpeg" the 9 is compared with a 0, which puts
        // djpeg9 behind djpeg010.
        QTest::newRow("frame numbers are compared as text")
            << QStringList{QStringLiteral("djpeg010.jpg"), QStringLiteral("djpeg9.jpg"),
                           QStringLiteral("djpeg002.jpg")}
            << QStringList{QStringLiteral("djpeg002.jpg"), QStringLiteral("djpeg010.jpg"),
                           QStringLiteral("djpeg9.jpg")};
        QTest::newRow("Japanese names")
            << QStringList{QStringLiteral("映像2"), QStringLiteral("映像1"), QStringLiteral("Z")}
            << QStringList{QStringLiteral("Z"), QStringLiteral("映像1"), QStringLiteral("映像2")};
    }

    void listingOrder() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        // A folder's listing gives the same order as the comparison.
        QTemporaryDir dir;
        // The files are made in the order of the row, not in the expected one. std::as_const keeps
        // the loop from detaching the list.
        for (const QString& name : std::as_const(names)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(namesOf(listFiles(files_, dir.path())), expected);

        // Now the comparison on its own, without a file system that might have brought the names
        // into order.
        std::sort(names.begin(), names.end(), listingLess);
        QCOMPARE(names, expected);
        // std::sort requires that no element is less than itself; a comparison that breaks this
        // gives undefined behaviour.
        for (const QString& name : expected)
            QVERIFY(!listingLess(name, name));
    }

    // A link to a file counts as a file, while the dangling link, the pipe and the folders are
    // left out. ".hidden" is listed, but among the names sorted to the end, as it begins with a
    // dot.
    void listFilesTakesFilesOnly() {
        const QList<FileEntry> files = listFiles(files_, folder_);
        QCOMPARE(namesOf(files),
                 (QStringList{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"),
                              QStringLiteral("B10"), QStringLiteral("b2"),
                              QStringLiteral("DJPEG001.JPG"), QStringLiteral("djpeg001.jpg"),
                              QStringLiteral("link-to-file"), QStringLiteral(".hidden"),
                              QStringLiteral("Thumbs.db")}));
        for (const FileEntry& file : files)
            QCOMPARE(file.path, folder_ + QLatin1Char('/') + file.name);
    }

    void listSubfoldersTakesFoldersOnly() {
        // The folder is passed with a closing slash here; the check of the path below shows that
        // no second one gets in.
        const std::optional<QList<FileEntry>> folders =
            listSubfolders(files_, folder_ + QLatin1Char('/'));
        QVERIFY(folders.has_value());
        QCOMPARE(namesOf(*folders),
                 (QStringList{QStringLiteral("link-to-folder"), QStringLiteral("record"),
                              QStringLiteral("Setup"), QStringLiteral(".trash")}));
        QCOMPARE(folders->at(1).path, folder_ + QStringLiteral("/record"));
    }

    // listFiles gives an empty list for a folder it cannot read, which looks the same as an empty
    // folder. listSubfolders tells the two apart: no value when the folder is missing or is a
    // file, an empty list when there is nothing in it.
    void unreadableFolders() {
        const QString missing = temp_.filePath(QStringLiteral("missing"));
        QVERIFY(listFiles(files_, missing).isEmpty());
        QVERIFY(!listSubfolders(files_, missing).has_value());
        QVERIFY(!listSubfolders(files_, folder_ + QStringLiteral("/b")).has_value());
        const std::optional<QList<FileEntry>> empty =
            listSubfolders(files_, temp_.filePath(QStringLiteral("empty")));
        QVERIFY(empty.has_value());
        QVERIFY(empty->isEmpty());
    }

    // The folder list and the scan share one rule: a dot-folder is hidden.
    void visibleSubfoldersLeaveHiddenOnesOut() {
        // The same folder as in listSubfoldersTakesFoldersOnly, where ".trash" is still part of
        // the answer.
        const std::optional<QList<FileEntry>> folders = listVisibleSubfolders(files_, folder_);
        QVERIFY(folders.has_value());
        QCOMPARE(namesOf(*folders),
                 (QStringList{QStringLiteral("link-to-folder"), QStringLiteral("record"),
                              QStringLiteral("Setup")}));
        QVERIFY(
            !listVisibleSubfolders(files_, temp_.filePath(QStringLiteral("missing"))).has_value());
    }

    // The system's own answer, errno mapped; an injected error comes first.
    void folderListingErrors_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<FileError>("expected");
        QTest::newRow("folder") << QStringLiteral("mixed") << FileError::None;
        QTest::newRow("missing") << QStringLiteral("missing") << FileError::NotFound;
        // Here and in the next row the path runs into a file where a folder is needed. That is
        // reported differently from a path that does not exist.
        QTest::newRow("a file") << QStringLiteral("mixed/b") << FileError::PathAccess;
        QTest::newRow("below a file") << QStringLiteral("mixed/b/c") << FileError::PathAccess;
        // The link itself exists, but opening it as a folder follows it to a target that does not.
        QTest::newRow("dangling link") << QStringLiteral("mixed/dangling") << FileError::NotFound;
    }
    void folderListingErrors() {
        QFETCH(QString, relative);
        QFETCH(FileError, expected);
        const QString path = temp_.filePath(relative);
        // The row is asked twice, first of the real file system and then through the wrapper. With
        // the injected error, even the rows that fail by themselves must report DeviceUnavailable.
        LinuxFileSystem machine;
        QCOMPARE(folderListingError(machine, path), expected);
        fakes::FailingFileSystem failing(machine);
        failing.fail(fakes::FileOp::List, QString(), FileError::DeviceUnavailable);
        QCOMPARE(folderListingError(failing, path), FileError::DeviceUnavailable);
    }

    // A listing that stops at a damaged entry keeps what it read before; only a folder of which
    // nothing can be read counts as one that cannot be listed.
    void aListingCutShortKeepsWhatWasRead() {
        LinuxFileSystem machine;
        fakes::FailingFileSystem failing(machine);
        const QString folder = temp_.filePath(QStringLiteral("mixed"));
        // The listing hands out three entries and then fails.
        failing.cutListing(folder, 3, FileError::ReadError);
        QList<FileEntry> entries;
        // The error is returned and the entries are filled in all the same, so a caller must not
        // take an error to mean that the list is empty.
        QCOMPARE(listFolder(failing, folder, EntryKind::File, entries), FileError::ReadError);
        QVERIFY(!entries.isEmpty());
        const FolderListing listing = listFolderContents(failing, folder);
        QCOMPARE(listing.error, FileError::ReadError);
        QCOMPARE(listing.entriesRead, 3);
        QVERIFY(!listing.unreadable());
        // With three entries read, the error is not passed on: the folder counts as one that can
        // be listed, and its sub-folders are returned as far as they were seen.
        QCOMPARE(folderListingError(failing, folder), FileError::None);
        QVERIFY(listSubfolders(failing, folder).has_value());

        // Removes the first cut, so that the one after no entries is the only one in force. The
        // same error now makes the folder unreadable for all three functions.
        failing.clear();
        failing.cutListing(folder, 0, FileError::ReadError);
        QVERIFY(listFolderContents(failing, folder).unreadable());
        QCOMPARE(folderListingError(failing, folder), FileError::ReadError);
        QVERIFY(!listSubfolders(failing, folder).has_value());
    }

    void fileSizeAndFolderExists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size"); // -1: no size
        QTest::addColumn<bool>("isFolder");

        QTest::newRow("file") << QStringLiteral("sized") << qint64{5} << false;
        QTest::newRow("empty file") << QStringLiteral("zero") << qint64{0} << false;
        // Only files have a size here; for a folder there is no value, not a 0.
        QTest::newRow("folder") << QStringLiteral("empty") << qint64{-1} << true;
        QTest::newRow("missing") << QStringLiteral("nothing") << qint64{-1} << false;
        QTest::newRow("empty path") << QString() << qint64{-1} << false;
    }

    void fileSizeAndFolderExists() {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(bool, isFolder);
        QVERIFY(writeFile(temp_.filePath(QStringLiteral("sized")), "12345"));
        QVERIFY(writeFile(temp_.filePath(QStringLiteral("zero")), ""));
        // filePath() with an empty name gives the temporary folder itself, which exists. The empty
        // path has to be passed on as it is, or the row would test a real folder.
        const QString path = name.isEmpty() ? QString() : temp_.filePath(name);
        const std::optional<std::int64_t> found = fileSize(files_, path);
        // Whether there is a value is checked first, so that an unexpected missing size fails here
        // and is not dereferenced below.
        QCOMPARE(found.has_value(), size >= 0);
        if (found)
            QCOMPARE(*found, size);
        QCOMPARE(folderExists(files_, path), isFolder);
    }

    void folderOfPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");

        // Everything up to and including the last slash is kept. The function is given text alone
        // and none of these paths is created, so "/a/b/" is its own folder and a bare name has
        // none.
        QTest::newRow("file in a folder")
            << QStringLiteral("/media/u/CARD/VX350/record/0001/djpeg001.jpg")
            << QStringLiteral("/media/u/CARD/VX350/record/0001/");
        QTest::newRow("folder with slash") << QStringLiteral("/a/b/") << QStringLiteral("/a/b/");
        QTest::newRow("top level") << QStringLiteral("/file") << QStringLiteral("/");
        QTest::newRow("bare name") << QStringLiteral("file") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void folderOfPath() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        // The test slot has the same name and would hide the function, so the namespace has to be
        // written out. The same goes for joinPath and liesInside below.
        QCOMPARE(movra::folderOfPath(path), folder);
    }

    void joinPath_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("joined");

        QTest::newRow("no slash") << QStringLiteral("/a") << QStringLiteral("b")
                                  << QStringLiteral("/a/b");
        QTest::newRow("trailing slash")
            << QStringLiteral("/a/") << QStringLiteral("b") << QStringLiteral("/a/b");
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("b") << QStringLiteral("/b");
        // No slash is added after an empty folder: "/b" would turn a relative name into an
        // absolute path.
        QTest::newRow("no folder") << QString() << QStringLiteral("b") << QStringLiteral("b");
    }

    void joinPath() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, joined);
        QCOMPARE(movra::joinPath(folder, name), joined);
    }

    // A link is reported as one by the listing and the status, and never read through.
    void linksAreSeenAndNotRead() {
        // list() reports the dangling link too, which listFiles and listSubfolders leave out.
        QList<FolderEntry> entries;
        QCOMPARE(files_.list(folder_, entries), FileError::None);
        QStringList links;
        for (const FolderEntry& entry : entries) {
            if (entry.isLink)
                links.append(entry.name);
        }
        // The order of list() is not part of what is tested, so the names are sorted before they
        // are compared.
        std::sort(links.begin(), links.end());
        QCOMPARE(links, (QStringList{QStringLiteral("dangling"), QStringLiteral("link-to-file"),
                                     QStringLiteral("link-to-folder")}));

        // The same object is used for both calls, so the second has to set isLink back to false,
        // not merely leave it alone.
        FileStatus status;
        QCOMPARE(files_.status(folder_ + QStringLiteral("/link-to-file"), status), FileError::None);
        QVERIFY(status.isLink);
        // The kind is that of the file the link leads to; isLink is the only sign that there is a
        // link in between.
        QCOMPARE(status.kind, EntryKind::File);
        QCOMPARE(files_.status(folder_ + QStringLiteral("/b"), status), FileError::None);
        QVERIFY(!status.isLink);

        QByteArray bytes;
        std::int64_t size = 0;
        // "b" itself can be read, as the call after next shows, so it is the link that is refused.
        QCOMPARE(files_.read(folder_ + QStringLiteral("/link-to-file"), 0, 10, bytes, size),
                 FileError::PathAccess);
        QVERIFY(bytes.isEmpty());
        // Ten bytes are asked for and the file has one. Reaching the end early is not an error;
        // the bytes are simply fewer.
        QCOMPARE(files_.read(folder_ + QStringLiteral("/b"), 0, 10, bytes, size), FileError::None);
        QCOMPARE(bytes, QByteArray("x"));
    }

    // The head of a file in one read: whether it is all of the file, at the edges of the size
    // asked for; links, folders, pipes and missing files give no bytes (and the pipe does not
    // stall the read).
    void readStartTellsWhetherItIsTheWholeFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written first when not empty
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("whole");
        QTest::newRow("shorter") << u"short"_s << "abc"_ba << true << "abc"_ba << true;
        // The test asks for 4 bytes. Getting all 4 does not yet say whether more follow: this file
        // ends there and is whole, while the next has a fifth byte and is not.
        QTest::newRow("exactly the head") << u"four"_s << "abcd"_ba << true << "abcd"_ba << true;
        QTest::newRow("one byte longer") << u"five"_s << "abcde"_ba << true << "abcd"_ba << false;
        QTest::newRow("link") << u"mixed/link-to-file"_s << QByteArray() << false << QByteArray()
                              << false;
        QTest::newRow("folder") << u"mixed/record"_s << QByteArray() << false << QByteArray()
                                << false;
        QTest::newRow("pipe") << u"mixed/pipe"_s << QByteArray() << false << QByteArray() << false;
        QTest::newRow("missing") << u"nothing"_s << QByteArray() << false << QByteArray() << false;
    }
    void readStartTellsWhetherItIsTheWholeFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QFETCH(QByteArray, head);
        QFETCH(bool, whole);
        const QString path = temp_.filePath(name);
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
        // Both start with values that are wrong for a failed read. The rows that cannot be read
        // expect no bytes and false, so the call has to reset them even when it returns an error.
        QByteArray bytes = "stale"_ba;
        bool wholeFile = true;
        const FileError error = files_.readStart(path, 4, bytes, wholeFile);
        QCOMPARE(error == FileError::None, readable);
        QCOMPARE(bytes, head);
        QCOMPARE(wholeFile, whole);
    }

    void modificationTimeIsSetAndRead() {
        const QString path = temp_.filePath(QStringLiteral("dated"));
        QVERIFY(writeFile(path, "x"));
        // 1,202,366,225 seconds and 123,456,789 nanoseconds in one number. It fits into 64 bits,
        // but a double could not hold it exactly. The comparison below also needs a file system
        // that stores times to the nanosecond.
        const std::int64_t when = 1'202'366'225'123'456'789; // 2008-02-07, with nanoseconds
        QCOMPARE(files_.setModificationTime(path, when), FileError::None);
        FileStatus status;
        QCOMPARE(files_.status(path, status), FileError::None);
        QCOMPARE(status.modifiedNs, when);
        // Only the success of the call is checked; whether pages were dropped cannot be seen from
        // here.
        QCOMPARE(files_.dropCachedPages(path), FileError::None);
        QCOMPARE(files_.setModificationTime(temp_.filePath(QStringLiteral("none")), when),
                 FileError::NotFound);
    }

    void liesInside_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("inside");
        QTest::newRow("the folder itself") << u"mixed"_s << u"mixed"_s << true;
        QTest::newRow("a file in it") << u"mixed/b"_s << u"mixed"_s << true;
        QTest::newRow("not yet made, deep") << u"mixed/record/new/out"_s << u"mixed"_s << true;
        // link-to-folder leads to "record", so the file would land there although the text of the
        // path does not contain that folder.
        QTest::newRow("through a link into it")
            << u"mixed/link-to-folder/x"_s << u"mixed/record"_s << true;
        // The text begins with "mixed/", but the two steps up lead out of it, to "empty" beside
        // it.
        QTest::newRow("dot-dot out of it") << u"mixed/record/../../empty"_s << u"mixed"_s << false;
        // "mixed2/x" begins with the letters of "mixed", so a comparison of plain text without the
        // slash would accept it.
        QTest::newRow("a sibling with the same prefix") << u"mixed2/x"_s << u"mixed"_s << false;
        // The system takes a link before the ".." after it: mixed/link-to-folder/.. is mixed.
        QTest::newRow("dot-dot after a link, into the link's parent")
            << u"mixed/link-to-folder/../evil"_s << u"mixed"_s << true;
        // outside-link leads to mixed/record, so the step up from there ends in "mixed". Worked
        // out on the text alone, the path would be "evil" beside "mixed".
        QTest::newRow("dot-dot after a link to a folder elsewhere")
            << u"outside-link/../evil"_s << u"mixed"_s << true;
        // "new" does not exist, so there is no link to follow: the first step up cancels it, the
        // second leaves "mixed".
        QTest::newRow("dot-dot in the part not made yet")
            << u"mixed/new/../../elsewhere"_s << u"mixed"_s << false;
    }

    void liesInside() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, inside);
        const auto absolute = [this](const QString& p) {
            return p.startsWith(QLatin1Char('/')) ? p : temp_.filePath(p);
        };
        // The first row makes the link and later rows find it there, which is why the result is
        // not checked. It lies beside "mixed", whose contents the listing tests compare exactly.
        QFile::link(temp_.filePath(u"mixed/record"_s), temp_.filePath(u"outside-link"_s));
        QCOMPARE(movra::liesInside(files_, absolute(path), absolute(folder)), inside);
    }

    // A name the system gives that is not UTF-8 comes back to the same bytes, so a listed file
    // opens again by its name; UTF-8 names stay as they are.
    void namesKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QByteArray("djpeg001.jpg");
        QTest::newRow("Japanese") << QByteArray("\xe9\x8c\xb2\xe7\x94\xbb.txt");
        QTest::newRow("outside the BMP") << QByteArray("\xf0\x90\x82\x80.txt");
        QTest::newRow("Latin-1") << QByteArray("latin\xe9.txt");
        // The literal is split because a hex escape takes in every hex digit that follows, and "b"
        // is one. The overlong slash below is split for the same reason.
        QTest::newRow("a stray continuation byte") << QByteArray("a\x80"
                                                                 "b");
        QTest::newRow("a sequence cut short") << QByteArray("a\xe3\x81");
        // A careless decoder turns these two bytes into "/", which would make one name into two
        // path components.
        QTest::newRow("an overlong slash") << QByteArray("a\xc0\xaf"
                                                         "b");
        // These bytes would stand for U+D800, half of a UTF-16 pair, which valid UTF-8 must not
        // contain.
        QTest::newRow("a surrogate in UTF-8") << QByteArray("\xed\xa0\x80");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
        // 128 bytes, short enough for a file name on the usual Linux file systems, and with
        // neither a slash nor a zero byte among them.
        QTest::newRow("every high byte") << [] {
            QByteArray all;
            for (int b = 0x80; b <= 0xff; ++b)
                all += static_cast<char>(b);
            return all;
        }();
    }
    void namesKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        const QString name = nameFromNative(bytes);
        QCOMPARE(nativePath(name), bytes);
        // Bytes that survive the way through QString are valid UTF-8, and their name must be the
        // ordinary one. For the others fromUtf8 puts in replacement characters, the bytes differ,
        // and this check is passed over.
        if (QString::fromUtf8(bytes).toUtf8() == bytes)
            QCOMPARE(name, QString::fromUtf8(bytes));

        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + bytes;
        // fopen takes the raw bytes, so the file gets exactly this name without any conversion
        // through QString.
        FILE* f = std::fopen(path.constData(), "wb");
        QVERIFY(f != nullptr);
        std::fputs("content", f);
        std::fclose(f);
        const QList<FileEntry> listed = listFiles(files_, dir.path());
        // Checked before first() is called below, which must not be used on an empty list.
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().name, name);
        QByteArray read;
        std::int64_t size = 0;
        // The path comes from the listing, so this closes the circle: bytes to name, name back to
        // bytes, and the file opens.
        QCOMPARE(files_.read(listed.first().path, 0, 100, read, size), FileError::None);
        QCOMPARE(read, QByteArray("content"));
    }
};

// No window system is needed here either; the tests use only files and paths.
QTEST_GUILESS_MAIN(TestFileSystem)
#include "test_file_system.moc"
