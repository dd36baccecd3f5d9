// The card pulled out at every step of what the viewer does with it: after each operation index
// of a step, every file operation fails as it does on a card that is gone. The viewer must keep
// running, show only the boxes that step has for a missing card, and leave every file on the
// card as it was or completely written.

#include "app/viewer.h"
#include "browser/card_search.h"
#include "firmware_image.h"
#include "settings/settings_codec.h"
#include "settings/settings_file.h"
#include "support/failing_file_system.h"
#include "support/fake_platform.h"
#include "support/frame_builder.h"
#include "support/started_viewer.h"

#include <QDirIterator>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace movra;
using namespace Qt::StringLiterals;

namespace {

const QByteArray OldImage = samplecard::firmwareImageBytes("1.09", 2, 4096);
const QByteArray NewImage = samplecard::firmwareImageBytes("1.10", 1, 300 * 1024);

QByteArray settingsBytes(int level) {
    DeviceSettings device;
    device.buzzerVolume = level;
    return *encodeSettings(device, std::nullopt) + "tail";
}

// What the settings logic shows and edits, without a dialog.
class PlainSettingsView final : public SettingsView {
public:
    SettingsShown shown = defaultSettingsShown(QDateTime(QDate(2011, 11, 11), QTime(11, 11, 11)));
    QString path;

    SettingsShown values() const override { return shown; }
    void setValues(const SettingsShown& values) override { shown = values; }
    QString settingsPath() const override { return path; }
    void setSettingsPath(const QString& newPath) override { path = newPath; }
    void closeAfterSave() override {}
};

// The program over fakes, with a removable drive that holds a card: two recordings, setup.dat and
// an older firmware image than the one delivered beside the program.
struct CardInSlot {
    QTemporaryDir dir;
    fakes::FakePlatform fakes;
    QString card = dir.filePath(u"card"_s) + u'/';
    QString settingsFile = settingsFileOf(card);
    QString cardImage = card + u"VX350/Mainprg/MainBoot.bin"_s;
    std::unique_ptr<Viewer> viewer;
    QMap<QString, QByteArray> before;

    explicit CardInSlot(bool withSetupFile = true, const QByteArray& delivered = NewImage) {
        const QString desktop = dir.filePath(u"desktop"_s);
        QDir().mkpath(desktop);
        for (const QString& name : {u"20080207_073025"_s, u"20080208_081500"_s})
            fixtures::writeRecording(card + u"VX350/record/"_s + name,
                                     fixtures::colourfulRecording(6));
        QDir().mkpath(card + u"VX350/setup"_s);
        if (withSetupFile)
            QVERIFY(fixtures::writeFile(settingsFile, settingsBytes(3)));
        QDir().mkpath(card + u"VX350/Mainprg"_s);
        QVERIFY(fixtures::writeFile(cardImage, OldImage));
        const QString program = dir.filePath(u"program"_s);
        QDir().mkpath(program);
        QVERIFY(fixtures::writeFile(program + u"/MainBoot.bin"_s, delivered));

        fakes.specialFolders.desktopPath = desktop;
        fakes.specialFolders.programPath = program;
        fakes.drives.drives = {{u"/"_s, false}, {card, true}};
        viewer = std::make_unique<Viewer>(fakes.platform());
        QVERIFY(viewer->start());
        before = cardFiles();
    }

    // Every file on the card by its path below the card, hidden ones included.
    QMap<QString, QByteArray> cardFiles() const {
        QMap<QString, QByteArray> files;
        QDirIterator it(card, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            files.insert(path.mid(card.size()),
                         file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
        }
        return files;
    }

    QSet<QString> titles() const {
        QSet<QString> shown;
        for (const MessageBoxSpec& box : fakes.messages.shown)
            shown.insert(box.title);
        return shown;
    }
};

// Each file is as it was, or one of the complete versions it may have been given; the only new
// files are the hidden new files of a replacement the pull cut short.
void checkNothingHalfWritten(const CardInSlot& slot,
                             const QMap<QString, QList<QByteArray>>& allowedNew = {}) {
    const QMap<QString, QByteArray> after = slot.cardFiles();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QString name = it.key().section(u'/', -1);
        if (!slot.before.contains(it.key()) && !allowedNew.contains(it.key())) {
            QVERIFY2(name.startsWith(u'.') && name.endsWith(u".tmp"_s), qPrintable(it.key()));
            continue;
        }
        QList<QByteArray> allowed = allowedNew.value(it.key());
        if (slot.before.contains(it.key()))
            allowed.append(slot.before.value(it.key()));
        QVERIFY2(allowed.contains(it.value()), qPrintable(it.key() + u" is half-written"_s));
    }
    for (auto it = slot.before.cbegin(); it != slot.before.cend(); ++it)
        QVERIFY2(after.contains(it.key()), qPrintable(it.key() + u" is gone"_s));
}

// Runs a step once with the card in place to count its file operations, then once for every
// operation index with the card pulled there, each time on a fresh card.
void pullAtEveryOperation(const std::function<std::unique_ptr<CardInSlot>()>& makeSlot,
                          const std::function<void(CardInSlot&)>& step,
                          const std::function<void(CardInSlot&, int index)>& check) {
    int operations = 0;
    {
        auto slot = makeSlot();
        slot->fakes.files.resetCount();
        step(*slot);
        operations = slot->fakes.files.operationCount();
    }
    QVERIFY(operations > 0);
    qInfo() << "pulling the card at each of" << operations + 1 << "operation indices";
    for (int index = 0; index <= operations; ++index) {
        auto slot = makeSlot();
        slot->fakes.messages.shown.clear();
        slot->fakes.files.resetCount();
        slot->fakes.files.pullCardAt(index);
        step(*slot);
        check(*slot, index);
        if (QTest::currentTestFailed()) {
            qWarning() << "card pulled at operation" << index << "of" << operations << ":"
                       << slot->fakes.files.log().value(index);
            return;
        }
    }
}

} // namespace

class TestPulledCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The card search lists the card (folder scan, thumbnails) and copies the newer firmware.
    void cardSearch() {
        const QSet<QString> allowed{u"Error 4"_s, u"Error 5"_s, u"アップデート"_s,
                                    u"アップデート成功"_s, u"アップデート失敗"_s};
        pullAtEveryOperation(
            [] { return std::make_unique<CardInSlot>(); },
            [](CardInSlot& slot) { slot.viewer->cardSearch().searchForCard(); },
            [&](CardInSlot& slot, int) {
                QVERIFY2(allowed.contains(slot.titles()),
                         qPrintable(QStringList(slot.titles().values()).join(u", "_s)));
                checkNothingHalfWritten(slot, {{u"VX350/Mainprg/MainBoot.bin"_s, {NewImage}}});
                // The card comes back: the search works again and nothing is left over.
                slot.fakes.files.clear();
                slot.fakes.messages.shown.clear();
                QVERIFY(slot.viewer->cardSearch().searchForCard());
                QVERIFY(slot.viewer->state().recordings.size() >= 2);
                QCOMPARE(slot.cardFiles().value(u"VX350/Mainprg/MainBoot.bin"_s), NewImage);
                QCOMPARE(slot.cardFiles().keys(), slot.before.keys());
            });
    }

    // Opening both recordings loads the first: frame table, G series, the frame on show.
    void openingRecordings() {
        pullAtEveryOperation(
            [] {
                auto slot = std::make_unique<CardInSlot>(true, OldImage);
                slot->viewer->cardSearch().searchForCard();
                return slot;
            },
            [](CardInSlot& slot) { slot.viewer->handOver().openAllRecordings(); },
            [](CardInSlot& slot, int) {
                QVERIFY(QSet<QString>{u"Error 1"_s}.contains(slot.titles()));
                checkNothingHalfWritten(slot);
                // The card comes back: it is found again and its recordings play.
                slot.fakes.files.clear();
                QVERIFY(slot.viewer->cardSearch().searchForCard());
                slot.viewer->handOver().openAllRecordings();
                QCOMPARE(slot.viewer->state().loaded.frameCount, 6);
            });
    }

    // Reading setup.dat, or creating it with the defaults when the card has none.
    void readingSettings_data() {
        QTest::addColumn<bool>("withSetupFile");
        QTest::newRow("setup.dat on the card") << true;
        QTest::newRow("setup.dat created") << false;
    }
    void readingSettings() {
        QFETCH(bool, withSetupFile);
        PlainSettingsView view;
        pullAtEveryOperation(
            [withSetupFile] { return std::make_unique<CardInSlot>(withSetupFile, OldImage); },
            [&view](CardInSlot& slot) {
                view = PlainSettingsView{};
                readSettingsFile(slot.card, view, slot.fakes.platform());
            },
            [](CardInSlot& slot, int) {
                QVERIFY(QSet<QString>{u"Error 3"_s}.contains(slot.titles()));
                // Reading never changes a file; a missing one is created whole or not at all.
                const QString name = u"VX350/setup/setup.dat"_s;
                const QByteArray created = slot.cardFiles().value(name);
                QMap<QString, QList<QByteArray>> allowed;
                if (!slot.before.contains(name) && created.size() == SettingsFileSize)
                    allowed.insert(name, {created});
                checkNothingHalfWritten(slot, allowed);
            });
    }

    // Saving keeps the bytes after the settings: the file is the old one or the whole new one.
    void savingSettings() {
        const QByteArray saved = settingsBytes(5);
        pullAtEveryOperation(
            [] { return std::make_unique<CardInSlot>(true, OldImage); },
            [](CardInSlot& slot) {
                PlainSettingsView view;
                view.path = slot.settingsFile;
                view.shown.device.buzzerVolume = 5;
                view.shown.setClock = false;
                saveSettings(view, slot.fakes.platform());
            },
            [&](CardInSlot& slot, int) {
                QVERIFY(QSet<QString>{u"Error 3"_s}.contains(slot.titles()));
                checkNothingHalfWritten(slot, {{u"VX350/setup/setup.dat"_s, {saved}}});
                // With the card back, a save works and clears what the pull left behind.
                slot.fakes.files.clear();
                PlainSettingsView view;
                view.path = slot.settingsFile;
                view.shown.device.buzzerVolume = 5;
                view.shown.setClock = false;
                QVERIFY(saveSettings(view, slot.fakes.platform()));
                QCOMPARE(slot.cardFiles().value(u"VX350/setup/setup.dat"_s), saved);
                QCOMPARE(slot.cardFiles().keys(), slot.before.keys());
            });
    }
};

QTEST_MAIN(TestPulledCard)
#include "test_pulled_card.moc"
