// What the camera's card is: where a folder lies on a card, the two frame-file name rules, and the
// SHA256SUMS lines that the export and the backup both write.
#include "recording/card_layout.h"
#include "recording/sha256_sums.h"
#include "support/failing_file_system.h"
#include "support/frame_builder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace movra;
using namespace Qt::StringLiterals;

// QTest columns keep their values in a QVariant, which needs the type declared before addColumn
// and QFETCH use it.
Q_DECLARE_METATYPE(CardPlace)

class TestCardLayout : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // Cleaned, so that expected paths compare as plain strings with what locateOnCard returns.
    QString at(const QString& part) const { return QDir::cleanPath(dir_.filePath(part)); }

private Q_SLOTS:
    // Runs once before the other tests, which share this tree and only read it. Naming the deepest
    // folders is enough, since mkpath creates their parents.
    void initTestCase() {
        for (const QString& folder :
             {u"card/VX350/record/20080207_073025/inner"_s, u"card/VX350/setup"_s, u"card/photos"_s,
              u"old/VX350"_s, u"copy/of/VX350/record"_s, u"other/record/rec"_s,
              u"card/VX350/record/20080207_080000/VX350/record"_s})
            QVERIFY(QDir().mkpath(dir_.filePath(folder)));
        // The link's own path has no camera folder in it, so the card can be found only by
        // following the link.
        QVERIFY(QFile::link(at(u"card/VX350/record/20080207_073025"_s), at(u"shortcut"_s)));
    }

    // The one detection of a card root, over the layouts the card tools and the export meet.
    void locatesAFolderOnItsCard_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root"); // "" for no card
        QTest::addColumn<CardPlace>("place");
        // Both paths are relative to the temporary folder. Where root is empty, place is a filler
        // that the test does not compare.
        const auto row = [](const char* name, const QString& path, const QString& root,
                            CardPlace place) { QTest::newRow(name) << path << root << place; };
        row("the card's root", u"card"_s, u"card"_s, CardPlace::Root);
        row("its camera folder", u"card/VX350"_s, u"card"_s, CardPlace::CameraFolder);
        // The settings folder has no place of its own and counts as part of the camera folder.
        row("its settings folder", u"card/VX350/setup"_s, u"card"_s, CardPlace::CameraFolder);
        row("its record folder", u"card/VX350/record"_s, u"card"_s, CardPlace::RecordFolder);
        row("with a trailing slash", u"card/VX350/record/"_s, u"card"_s, CardPlace::RecordFolder);
        row("a recording", u"card/VX350/record/20080207_073025"_s, u"card"_s, CardPlace::Recording);
        row("inside a recording", u"card/VX350/record/20080207_073025/inner"_s, u"card"_s,
            CardPlace::InsideRecording);
        row("a link to a recording, resolved", u"shortcut"_s, u"card"_s, CardPlace::Recording);
        // The path holds VX350/record twice. The search must settle on the inner pair, which makes
        // the recording folder the root, not "card".
        row("a card copied into a recording is the nearer card",
            u"card/VX350/record/20080207_080000/VX350/record"_s,
            u"card/VX350/record/20080207_080000"_s, CardPlace::RecordFolder);
        row("a folder beside the camera folder", u"card/photos"_s, QString(), CardPlace::Root);
        // The name VX350 is not enough: without a record folder inside it there is no card.
        row("a camera folder without records", u"old/VX350"_s, QString(), CardPlace::Root);
        row("a card deeper down", u"copy/of/VX350/record"_s, u"copy/of"_s, CardPlace::RecordFolder);
        // The reverse case: a record folder counts only below a camera folder.
        row("a folder named record elsewhere", u"other/record/rec"_s, QString(), CardPlace::Root);
    }
    void locatesAFolderOnItsCard() {
        QFETCH(QString, path);
        QFETCH(QString, root);
        QFETCH(CardPlace, place);
        std::optional<CardPosition> position;
        // A folder that lies on no card is still a successful answer: the error is None and the
        // position stays empty.
        QCOMPARE(locateOnCard(fakes::machineFiles(), dir_.filePath(path), position),
                 FileError::None);
        QCOMPARE(position.has_value(), !root.isEmpty());
        if (position) {
            QCOMPARE(position->root, at(root));
            QCOMPARE(position->place, place);
        }
    }

    void aCardThatCannotBeAskedIsAnError() {
        // Passes calls on to the real files except for the status of the card's record folder, so
        // the card exists but cannot be examined.
        fakes::FailingFileSystem files(fakes::machineFiles());
        files.fail(fakes::FileOp::Status, cardRecordFolder(at(u"card"_s)),
                   FileError::DeviceUnavailable);
        std::optional<CardPosition> position;
        QCOMPARE(locateOnCard(files, at(u"card/VX350/record/20080207_073025"_s), position),
                 FileError::DeviceUnavailable);
        // The failure must not look like "on no card": the position is empty in both cases, and
        // only the returned error tells them apart.
        QVERIFY(!position);
        // A missing folder is an error too, unlike an existing folder outside a card.
        QCOMPARE(locateOnCard(files, at(u"gone"_s), position), FileError::NotFound);
    }

    // The scan takes any letter case, the loader only the camera's own; the check reads the
    // number strictly, the loader by its leading number.
    void readsFrameFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("scanned");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("loadedNumber");
        QTest::addColumn<int>("strictNumber"); // -1: none
        QTest::newRow("the camera's") << u"djpeg012.jpg"_s << true << true << 12 << 12;
        QTest::newRow("upper case") << u"DJPEG012.JPG"_s << true << false << 12 << 12;
        QTest::newRow("mixed case") << u"dJpeg012.Jpg"_s << true << false << 12 << 12;
        QTest::newRow("frame 0") << u"djpeg000.jpg"_s << true << true << 0 << 0;
        // The loader accepts the name and reads 12, but the strict reader wants the number as the
        // camera writes it, with its leading zero.
        QTest::newRow("two digits") << u"djpeg12.jpg"_s << true << true << 12 << -1;
        // The loader reads 0 here, the same as for djpeg000.jpg, so its number alone cannot tell a
        // real frame 0 from a name without digits.
        QTest::newRow("no number") << u"djpegabc.jpg"_s << true << true << 0 << -1;
        // Both number readers ignore the ending, and in the next row the start as well. A caller
        // has to test the name separately before relying on the number.
        QTest::newRow("other ending") << u"djpeg012.png"_s << false << false << 12 << 12;
        QTest::newRow("other start") << u"frame012.jpg"_s << false << false << 12 << 12;
        // The two extra characters in front shift the digits, so the loader reads 0 and the strict
        // reader finds none.
        QTest::newRow("left by a Mac") << u"._djpeg012.jpg"_s << false << false << 0 << -1;
    }
    void readsFrameFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, scanned);
        QFETCH(bool, loaded);
        QFETCH(int, loadedNumber);
        QFETCH(int, strictNumber);
        QCOMPARE(isScannedFrameFileName(name), scanned);
        QCOMPARE(isLoadedFrameFileName(name), loaded);
        QCOMPARE(loadedFrameNumber(name), loadedNumber);
        // An absent number becomes -1 to match the column, which no row uses for a real number.
        QCOMPARE(strictFrameNumber(name).value_or(-1), strictNumber);
    }

    // Every name comes back from the line it was written to, as sha256sum -c reads it.
    void writesSha256SumsLines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("line");
        const QByteArray sha = QCryptographicHash::hash("x", QCryptographicHash::Sha256);
        const QByteArray hex = sha.toHex();
        // The plain form: 64 hex digits, two spaces, the name and a line feed.
        QTest::newRow("plain") << u"original/djpeg001.jpg"_s << hex + "  original/djpeg001.jpg\n";
        QTest::newRow("Japanese") << u"記録.txt"_s << hex + "  " + u"記録.txt"_s.toUtf8() + '\n';
        // A name that needs escaping puts a backslash in front of the whole line, and each
        // backslash in the name is doubled. The C++ literal doubles them once more.
        QTest::newRow("backslash") << u"a\\b"_s << "\\" + hex + "  a\\\\b\n";
        QTest::newRow("line break") << u"a\nb"_s << "\\" + hex + "  a\\nb\n";
        QTest::newRow("carriage return") << u"a\rb"_s << "\\" + hex + "  a\\rb\n";
        // The name is the four characters a, backslash, n, b. Its doubled backslash must be read
        // as a pair first; taking the second one together with the n would turn the name into a
        // line break.
        QTest::newRow("a backslash before n") << u"a\\nb"_s << "\\" + hex + "  a\\\\nb\n";
    }
    void writesSha256SumsLines() {
        QFETCH(QString, name);
        QFETCH(QByteArray, line);
        // Hashes the same "x" as the data function, so the expected lines fit.
        const QByteArray sha = QCryptographicHash::hash("x", QCryptographicHash::Sha256);
        QCOMPARE(sha256SumsLine(name, sha), line);
        const std::optional<Sha256Sums> read = parseSha256Sums(line);
        QVERIFY(read);
        // Comparing the full key list also catches a name that was split in two or gained an extra
        // entry.
        QCOMPARE(read->keys(), QStringList{name});
        QCOMPARE(read->value(name), sha);
    }

    void refusesWhatIsNoSumsLine_data() {
        QTest::addColumn<QByteArray>("text");
        // Each row breaks one part of the form and keeps the others valid: here 4 digits instead
        // of 64, then a single space, then 64 characters that are not hex.
        QTest::newRow("short hash") << QByteArray("abcd  name\n");
        QTest::newRow("one space") << QByteArray(64, 'a') + " name\n";
        QTest::newRow("not hex") << QByteArray(64, 'z') + "  name\n";
    }
    void refusesWhatIsNoSumsLine() {
        QFETCH(QByteArray, text);
        // Bad text gives no value at all, which differs from an empty set of sums.
        QVERIFY(!parseSha256Sums(text));
    }
};

// Nothing here opens a window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestCardLayout)
#include "test_card_layout.moc"
