/*
 * Checks how firmware versions are read and compared, and how a newer image is offered and copied
 * to a card. Most tests put a delivered image in the program folder and perhaps an older one on
 * the card, then call offer(), which asks, copies and reports the step it reached. A failure is
 * only returned; showFirmwareFailure turns it into a box in a separate call. Across the failing
 * cases the rule is that the card keeps what it had and no temporary file stays behind.
 */
#include "card/firmware.h"
#include "platform/file_system.h"
#include "sample_card.h"
#include "support/fake_platform.h"
#include "support/frame_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace movra;
using namespace Qt::StringLiterals;
using namespace movra::fixtures;
using Step = FirmwareUpdateResult::Step;

// Makes the two enums known to Qt's metatype system, which carries the values of test tables. The
// macro has to stand outside any namespace, hence the full names.
Q_DECLARE_METATYPE(movra::FileError)
Q_DECLARE_METATYPE(movra::FirmwareUpdateResult::Step)

namespace {

// The same version and seed give the same bytes, so tests can rebuild an image to compare with. A
// different seed tells apart two images of one version.
QByteArray image(const QByteArray& version, quint32 seed = 7) {
    return samplecard::firmwareImageBytes(version, seed, 4096);
}

// A header written by hand: any tag, any eight bytes after it, then the version and the rest.
QByteArray header(const QByteArray& tag, const QByteArray& version, const QByteArray& rest = {}) {
    // With an eight-byte tag the version starts at byte 16 and ends before byte 20. The filler is
    // not zero, so it would show if it were read as part of the version.
    return tag + QByteArray(8, '\x5a') + version + rest;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // The marker text keeps a file that cannot be opened apart from an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A memory card in a temporary folder, with the program folder that delivers an image beside it.
struct CardFixture {
    QTemporaryDir dir;
    fakes::FakePlatform fakes;
    QString root;
    QString delivered;

    // Only the record folder and an empty program folder are made. Tests add the images
    // themselves, so a card without a firmware folder is the starting point.
    CardFixture() {
        root = dir.filePath(u"card"_s) + u'/';
        QDir().mkpath(root + u"VX350/record"_s);
        fakes.specialFolders.programPath = dir.filePath(u"program"_s);
        QDir().mkpath(fakes.specialFolders.programPath);
        delivered = fakes.specialFolders.programPath + u"/MainBoot.bin"_s;
    }
    void deliver(const QByteArray& bytes) { QVERIFY(fixtures::writeFile(delivered, bytes)); }
    void putOnCard(const QByteArray& bytes) {
        // The constructor leaves this folder out, so it is made here before the image is written.
        QDir().mkpath(cardFirmwareFolder(root));
        QVERIFY(fixtures::writeFile(cardFirmwareImage(root), bytes));
    }
    FirmwareUpdateResult offer() { return offerFirmwareUpdate(root, fakes.platform()); }
    // Every name in the card's firmware folder: a temporary file left behind shows up here.
    QStringList firmwareFolderNames() const {
        return QDir(cardFirmwareFolder(root))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

} // namespace

class TestFirmware : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versionOfAFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("version");
        QTest::newRow("tagged image") << image("1.05") << u"1.05"_s;
        QTest::newRow("bytes 8 to 15 are not read") << header("DriveRec", "2.31") << u"2.31"_s;
        // The shortest file with a version: 8 bytes of tag, 8 that are skipped and 4 of version
        // make 20.
        QTest::newRow("header only, 20 bytes") << header("DriveRec", "1.10").left(20) << u"1.10"_s;
        QTest::newRow("any characters") << header("DriveRec", "v9_A") << u"v9_A"_s;
        // Each byte becomes the character with the same code, so 0xb1 is U+00B1. Reading the
        // version as UTF-8 would not keep these two bytes.
        QTest::newRow("high bytes keep their codes")
            << header("DriveRec", "\xb1.0\xff") << QString::fromLatin1("\xb1.0\xff");
        QTest::newRow("untagged") << header("MainBoot", "1.05", QByteArray(64, 'x')) << u"0.00"_s;
        QTest::newRow("tag in lower case") << header("driverec", "1.05") << u"0.00"_s;
        QTest::newRow("tag in upper case") << header("DRIVEREC", "1.05") << u"0.00"_s;
        QTest::newRow("tag with one letter off") << header("DriveRed", "1.05") << u"0.00"_s;
        // The tag counts only at the very start of the file; it is not searched for.
        QTest::newRow("tag one byte late") << header(" DriveRec", "1.05") << u"0.00"_s;
        // From here on the files are too short to hold a version. They give 0.00, the same answer
        // as a file with the wrong tag, and no error.
        QTest::newRow("empty file") << QByteArray() << u"0.00"_s;
        QTest::newRow("shorter than the tag") << QByteArray("DriveRe") << u"0.00"_s;
        QTest::newRow("tag and nothing else") << QByteArray("DriveRec") << u"0.00"_s;
        // 8 + 8 + 3 bytes make 19, one short of a full version, and the three characters present
        // are not used.
        QTest::newRow("version cut short") << header("DriveRec", "1.0") << u"0.00"_s;
    }

    void versionOfAFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, version);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"MainBoot.bin"_s);
        QVERIFY(fixtures::writeFile(path, bytes));
        QCOMPARE(firmwareVersion(fakes::machineFiles(), path), version);
    }

    void versionOfWhatIsNoFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << u"missing.bin"_s;
        QTest::newRow("folder") << u"folder"_s;
        QTest::newRow("empty path") << QString();
        QTest::newRow("named pipe") << u"pipe"_s; // must not wait for a writer
    }

    void versionOfWhatIsNoFile() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(u"folder"_s);
        // Opening a pipe for reading normally blocks until someone opens it for writing, and
        // nobody does here. A reader that did not guard against this would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"pipe"_s)).constData(), 0600), 0);
        // The empty name is passed on as it is, since joining it to the temporary folder would
        // give the folder's path and not an empty one.
        QCOMPARE(
            firmwareVersion(fakes::machineFiles(), name.isEmpty() ? QString() : dir.filePath(name)),
            u"0.00"_s);
    }

    void newerByCharacterCodes_data() {
        QTest::addColumn<QString>("delivered");
        QTest::addColumn<QString>("onCard");
        QTest::addColumn<bool>("newer");
        // The first two characters agree, and at the third '1' is above '0', so the last digits no
        // longer matter.
        QTest::newRow("1.10 over 1.09") << u"1.10"_s << u"1.09"_s << true;
        QTest::newRow("same version") << u"1.05"_s << u"1.05"_s << false;
        QTest::newRow("older") << u"1.04"_s << u"1.05"_s << false;
        // 0.00 stands for no usable image, so a real version such as 1.00 is above it without a
        // special case.
        QTest::newRow("any image over none") << u"1.00"_s << u"0.00"_s << true;
        QTest::newRow("none over none") << u"0.00"_s << u"0.00"_s << false;
        // The first characters decide: '1' has code 49 and '9' has 57, so 10.0 counts as older
        // although it is the larger number.
        QTest::newRow("codes, not numbers") << u"10.0"_s << u"9.99"_s << false;
        // 'A' has code 65 and '9' has 57.
        QTest::newRow("letters follow digits") << u"A.00"_s << u"9.99"_s << true;
        // 'a' has code 97 and 'B' has 66, so case matters and the alphabet does not.
        QTest::newRow("lower case follows upper") << u"a.00"_s << u"B.00"_s << true;
        QTest::newRow("first difference decides") << u"2.00"_s << u"1.99"_s << true;
    }

    void newerByCharacterCodes() {
        QFETCH(QString, delivered);
        QFETCH(QString, onCard);
        QFETCH(bool, newer);
        QCOMPARE(isNewerFirmware(delivered, onCard), newer);
    }

    void newerImageIsOfferedAndCopied() {
        CardFixture card;
        // The seeds differ as well as the versions, so the byte comparison at the end shows that
        // the whole delivered file arrived.
        card.deliver(image("1.10", 1));
        card.putOnCard(image("1.09", 2));

        // No answer is queued, so the update goes ahead on the fake's default answer; tests that
        // decline have to queue Cancel.
        const FirmwareUpdateResult result = card.offer();

        QCOMPARE(result.step, Step::Updated);
        QVERIFY(result.copying);
        QCOMPARE(card.fakes.messages.shown.size(), 2);
        const MessageBoxSpec& question = card.fakes.messages.shown[0];
        QCOMPARE(question.text, u"新しいバージョンが見つかりました。更新しますか？\n\n"
                                u"カードのファームウェア: 1.09\n新しいファームウェア: 1.10\n"_s +
                                    card.delivered);
        QCOMPARE(question.title, u"アップデート"_s);
        QCOMPARE(question.buttons, MessageButtons::OkCancel);
        QCOMPARE(question.icon, MessageIcon::None);
        const MessageBoxSpec& done = card.fakes.messages.shown[1];
        QCOMPARE(done.text, u"更新完了しました"_s);
        QCOMPARE(done.title, u"アップデート成功"_s);
        QCOMPARE(done.buttons, MessageButtons::Ok);
        QCOMPARE(done.icon, MessageIcon::None);
        QCOMPARE(readAll(cardFirmwareImage(card.root)), image("1.10", 1));
        QCOMPARE(card.firmwareFolderNames(), QStringList{u"MainBoot.bin"_s});
    }

    // The question names the card's version, the new one and the file it comes from, whatever
    // the card holds.
    void questionNamesWhatItOffers_data() {
        QTest::addColumn<QByteArray>("onCard"); // empty: no image on the card
        QTest::addColumn<QString>("cardLine");
        QTest::newRow("older image") << image("1.00") << u"カードのファームウェア: 1.00"_s;
        QTest::newRow("no image") << QByteArray() << u"カードのファームウェア: なし"_s;
        // An image without a valid tag is shown as 0.00, while a card without an image gets a word
        // in place of a version. Both count as older than the delivered 1.05.
        QTest::newRow("untagged image")
            << header("driverec", "1.04") << u"カードのファームウェア: 0.00"_s;
    }

    void questionNamesWhatItOffers() {
        QFETCH(QByteArray, onCard);
        QFETCH(QString, cardLine);
        CardFixture card;
        card.deliver(image("1.05"));
        if (!onCard.isEmpty())
            card.putOnCard(onCard);
        card.fakes.messages.answers = {MessageAnswer::Cancel};

        QCOMPARE(card.offer().step, Step::Declined);
        // The text splits into five lines, the second one empty because of the double line break.
        // Without any box, value(0) gives an empty one, and the comparison fails without reading
        // past the end.
        const QStringList lines = card.fakes.messages.shown.value(0).text.split(u'\n');
        QCOMPARE(lines,
                 QStringList({u"新しいバージョンが見つかりました。更新しますか？"_s, QString(),
                              cardLine, u"新しいファームウェア: 1.05"_s, card.delivered}));
    }

    void cardWithoutAnImage_data() {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("folder without image") << true;
        // The copy has to make the missing firmware folder itself.
        QTest::newRow("no folder") << false;
    }

    void cardWithoutAnImage() {
        QFETCH(bool, folderExists);
        CardFixture card;
        card.deliver(image("1.05"));
        if (folderExists)
            QDir().mkpath(cardFirmwareFolder(card.root));

        QCOMPARE(card.offer().step, Step::Updated);
        QCOMPARE(readAll(cardFirmwareImage(card.root)), image("1.05"));
        QCOMPARE(card.firmwareFolderNames(), QStringList{u"MainBoot.bin"_s});
    }

    void nothingIsOffered_data() {
        QTest::addColumn<QByteArray>("delivered"); // empty: the program came without an image
        QTest::addColumn<QByteArray>("onCard");
        // The contents differ but the versions do not, so only the version decides; the check at
        // the end finds the bytes with seed 2 still on the card.
        QTest::newRow("same version") << image("1.05", 1) << image("1.05", 2);
        QTest::newRow("card is newer") << image("1.05") << image("1.06");
        // The header says 9.99, but the wrong tag makes it 0.00. A card without an image is 0.00
        // too, and equal versions are not newer.
        QTest::newRow("delivered image untagged") << header("driverec", "9.99") << QByteArray();
        QTest::newRow("delivered image cut short") << QByteArray("DriveRec") << QByteArray();
        QTest::newRow("no delivered image") << QByteArray() << image("1.00");
    }

    void nothingIsOffered() {
        QFETCH(QByteArray, delivered);
        QFETCH(QByteArray, onCard);
        CardFixture card;
        if (!delivered.isEmpty())
            card.deliver(delivered);
        if (!onCard.isEmpty())
            card.putOnCard(onCard);

        const FirmwareUpdateResult result = card.offer();

        QCOMPARE(result.step, Step::NothingOffered);
        QVERIFY(!result.copying);
        QVERIFY(card.fakes.messages.shown.isEmpty());
        // Where the card had no image, not even an empty firmware folder may appear; otherwise the
        // old image must be there byte for byte.
        if (onCard.isEmpty())
            QVERIFY(!QFileInfo::exists(cardFirmwareFolder(card.root)));
        else
            QCOMPARE(readAll(cardFirmwareImage(card.root)), onCard);
    }

    void cancelLeavesTheCardAlone() {
        CardFixture card;
        card.deliver(image("1.10"));
        card.fakes.messages.answers = {MessageAnswer::Cancel};

        const FirmwareUpdateResult result = card.offer();

        QCOMPARE(result.step, Step::Declined);
        // Declining is a result of its own and not a failure, so callers that test failed() carry
        // on after it.
        QVERIFY(!result.failed());
        QVERIFY(!result.copying);
        QCOMPARE(card.fakes.messages.shown.size(), 1);
        // The folder is made only after the user agrees, so a refusal leaves no trace on the card.
        QVERIFY(!QFileInfo::exists(cardFirmwareFolder(card.root)));
    }

    void failedCopyKeepsTheOldImage_data() {
        QTest::addColumn<fakes::FileOp>("operation");
        QTest::addColumn<bool>("onNewImage"); // else on the card's image
        QTest::addColumn<FileError>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        using fakes::FileOp;
        const QString failed = u"アップデート失敗"_s;
        QTest::newRow("card full while writing") << FileOp::Write << true << FileError::DiskFull
                                                 << u"ディスクがいっぱいです"_s << failed;
        QTest::newRow("write-protected card")
            << FileOp::CreateFile << true << FileError::PermissionDenied << u"書き込みできません"_s
            << failed;
        // A missing device changes the title as well as the text: the user sees Error 5 in place
        // of the title for a failed update.
        QTest::newRow("card pulled while writing")
            << FileOp::Write << true << FileError::DeviceUnavailable
            << u"デバイスが準備されていません"_s << u"Error 5"_s;
        // Nothing has been written yet in this case, but copying is still expected to be true: it
        // covers everything after the question was accepted.
        QTest::newRow("card pulled before the copy")
            << FileOp::Status << false << FileError::DeviceUnavailable
            << u"デバイスが準備されていません"_s << u"Error 5"_s;
        QTest::newRow("card pulled while syncing")
            << FileOp::Sync << true << FileError::DeviceUnavailable
            << u"デバイスが準備されていません"_s << u"Error 5"_s;
        // DiskNotReady gets the general text, unlike DeviceUnavailable, even though the two sound
        // alike.
        QTest::newRow("disk not ready") << FileOp::Write << true << FileError::DiskNotReady
                                        << u"更新に失敗しました"_s << failed;
        QTest::newRow("rename refused")
            << FileOp::Rename << false << FileError::Other << u"更新に失敗しました"_s << failed;
    }

    void failedCopyKeepsTheOldImage() {
        QFETCH(fakes::FileOp, operation);
        QFETCH(bool, onNewImage);
        QFETCH(FileError, error);
        QFETCH(QString, text);
        QFETCH(QString, title);
        CardFixture card;
        card.deliver(image("1.10", 1));
        card.putOnCard(image("1.09", 2));
        const QString onCard = cardFirmwareImage(card.root);
        // The new image is written to a file of its own and then renamed over the old one.
        // Creating, writing and syncing therefore fail on the replacement, while the status check
        // and the rename fail on the card's own image. This order is what keeps the old image
        // whole until the last step.
        card.fakes.files.fail(operation, onNewImage ? fakes::replacementsOf(onCard) : onCard,
                              error);

        const FirmwareUpdateResult result = card.offer();
        QVERIFY(result.failed());
        QVERIFY(result.copying);
        QCOMPARE(result.error, error);
        QCOMPARE(card.fakes.messages.shown.size(), 1); // the question only: no success
        QCOMPARE(readAll(cardFirmwareImage(card.root)), image("1.09", 2));
        QCOMPARE(card.firmwareFolderNames(), QStringList{u"MainBoot.bin"_s});

        // offer() has shown only the question; the failure box comes from this separate call, so a
        // caller that leaves it out reports nothing.
        showFirmwareFailure(result, card.fakes.messages);
        QCOMPARE(card.fakes.messages.shown.size(), 2);
        const MessageBoxSpec& box = card.fakes.messages.shown.last();
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, title);
        QCOMPARE(box.icon, MessageIcon::Stop);
        QCOMPARE(box.buttons, MessageButtons::Ok);
    }

    // An image that may not be changed is refused as a copy over it would be, and stays.
    void readOnlyImageIsNotReplaced_data() {
        QTest::addColumn<bool>("injected");
        QTest::newRow("write-protected image") << true;
        QTest::newRow("no write permission bits") << false;
    }
    void readOnlyImageIsNotReplaced() {
        QFETCH(bool, injected);
        CardFixture card;
        card.deliver(image("1.10", 1));
        card.putOnCard(image("1.09", 2));
        const QString onCard = cardFirmwareImage(card.root);
        // On POSIX systems a rename needs write permission for the folder, not for the file it
        // replaces. Without a check of its own, the update would replace an image with these
        // permissions.
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        if (injected)
            card.fakes.files.fail(fakes::FileOp::CreateFile, fakes::replacementsOf(onCard),
                                  FileError::PermissionDenied);
        else
            QVERIFY(QFile::setPermissions(onCard, readOnly));
        // The word struct is needed because stat is also the name of the function called below.
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(onCard).constData(), &before), 0);

        const FirmwareUpdateResult result = card.offer();
        QVERIFY(result.failed());
        QVERIFY(result.copying);
        QCOMPARE(result.error, FileError::PermissionDenied);
        QCOMPARE(readAll(onCard), image("1.09", 2));
        QCOMPARE(card.firmwareFolderNames(), QStringList{u"MainBoot.bin"_s});
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(onCard).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino); // the same file, not a replacement
        // The permissions must stay too: making the image writable for an attempt and leaving it
        // so would show up here.
        QCOMPARE(after.st_mode, before.st_mode);

        showFirmwareFailure(result, card.fakes.messages);
        const MessageBoxSpec& box = card.fakes.messages.shown.last();
        QCOMPARE(box.title, u"アップデート失敗"_s);
        QCOMPARE(box.text, u"書き込みできません"_s);
    }

    void folderThatCannotBeMade() {
        CardFixture card;
        card.deliver(image("1.10"));
        // The card has no firmware folder yet, so the update has to create one and fails there,
        // before any image file is written.
        card.fakes.files.fail(fakes::FileOp::CreateFolder, cardFirmwareFolder(card.root),
                              FileError::PermissionDenied);

        const FirmwareUpdateResult result = card.offer();
        QVERIFY(result.failed());
        QVERIFY(result.copying);
        QCOMPARE(result.error, FileError::PermissionDenied);
        QVERIFY(!QFileInfo::exists(cardFirmwareFolder(card.root)));
    }

    // Errors from the file system itself, not injected ones.
    void realErrorsKeepTheCardAsItWas() {
        CardFixture card;
        card.deliver(image("1.10"));
        // An image that is a folder: the rename over it fails at the very end.
        QDir().mkpath(cardFirmwareImage(card.root) + u"/inside"_s);

        const FirmwareUpdateResult result = card.offer();
        QVERIFY(result.failed());
        // A plain file cannot be renamed over a folder, and the system's refusal arrives as
        // PathAccess.
        QCOMPARE(result.error, FileError::PathAccess);
        QVERIFY(QFileInfo(cardFirmwareImage(card.root) + u"/inside"_s).isDir());
        // The replacement had been written in full by then, so this shows that it is removed when
        // the rename fails.
        QCOMPARE(card.firmwareFolderNames(), QStringList{u"MainBoot.bin"_s});

        // A file where the firmware folder belongs.
        CardFixture blocked;
        blocked.deliver(image("1.10"));
        QVERIFY(fixtures::writeFile(cardFirmwareFolder(blocked.root), "not a folder"));
        // The folder cannot be created because its name is taken by a file. That file must be
        // neither deleted nor overwritten to make room.
        const FirmwareUpdateResult second = blocked.offer();
        QVERIFY(second.failed());
        QVERIFY(second.copying);
        QCOMPARE(readAll(cardFirmwareFolder(blocked.root)), QByteArray("not a folder"));
    }

    void failureHandler_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("copying");
        QTest::addColumn<FileError>("error");
        QTest::addColumn<QString>("shown"); // "title: text", or "" for no box
        QTest::newRow("updated") << Step::Updated << true << FileError::None << QString();
        QTest::newRow("declined") << Step::Declined << false << FileError::None << QString();
        // A missing device is worth a box even before the copy begins.
        QTest::newRow("before copying, device gone")
            << Step::Failed << false << FileError::DeviceUnavailable
            << u"Error 5: デバイスが準備されていません"_s;
        // Other errors before the copy stay silent: the user has not agreed to an update yet, so
        // there is no failed update to report.
        QTest::newRow("before copying, other error")
            << Step::Failed << false << FileError::PermissionDenied << QString();
        QTest::newRow("copying, path error") << Step::Failed << true << FileError::PathAccess
                                             << u"アップデート失敗: 更新に失敗しました"_s;
        // NotFound and PathAccess have no text of their own and share the general one.
        QTest::newRow("copying, not found") << Step::Failed << true << FileError::NotFound
                                            << u"アップデート失敗: 更新に失敗しました"_s;
    }

    void failureHandler() {
        QFETCH(Step, step);
        QFETCH(bool, copying);
        QFETCH(FileError, error);
        QFETCH(QString, shown);
        fakes::FakeMessages messages;
        // The result is put together by hand in the order step, copying, error, so the box can be
        // checked for combinations without a card or a copy.
        showFirmwareFailure(FirmwareUpdateResult{step, copying, error}, messages);
        QStringList boxes;
        for (const MessageBoxSpec& box : messages.shown)
            boxes << box.title + u": "_s + box.text;
        QCOMPARE(boxes, shown.isEmpty() ? QStringList{} : QStringList{shown});
    }

    void deliveredImageLookup() {
        QTemporaryDir dir;
        fakes::FakeSpecialFolders folders;
        folders.programPath = dir.filePath(u"prefix/bin"_s);
        QDir().mkpath(folders.programPath);
        // The desktop's data folders come after the program's own places.
        folders.dataPaths = {dir.filePath(u"data-home"_s), dir.filePath(u"data-dirs"_s)};
        const QString beside = folders.programPath + u"/MainBoot.bin"_s;
        // The installed place is found from the program folder: from prefix/bin it is one level up
        // and then down into share/movra.
        const QString installed = dir.filePath(u"prefix/share/movra/MainBoot.bin"_s);
        const QString desktopData = dir.filePath(u"data-dirs/movra/MainBoot.bin"_s);

        // Images are added from the last place looked at to the first, and the earlier ones stay.
        // Each check therefore shows that the newly added place wins over those below it. With no
        // image at all the path is empty.
        QCOMPARE(deliveredFirmwareImage(fakes::machineFiles(), folders), QString());
        QVERIFY(fixtures::writeFile(desktopData, image("1.01")));
        // The first data folder holds no image, so the lookup has to go on to the second one.
        QCOMPARE(deliveredFirmwareImage(fakes::machineFiles(), folders), desktopData);
        QVERIFY(fixtures::writeFile(installed, image("1.02")));
        QCOMPARE(deliveredFirmwareImage(fakes::machineFiles(), folders), installed);
        QVERIFY(fixtures::writeFile(beside, image("1.03")));
        QCOMPARE(deliveredFirmwareImage(fakes::machineFiles(), folders), beside);
    }
};

// No window system is needed, since the message boxes go to a fake; a plain QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestFirmware)
#include "test_firmware.moc"
