/*
 * Exercises the Qt and Linux implementations of the platform services, from errno mapping and the
 * single-instance lock to folders, event dropping, pointer and settings, and then the scripted
 * fakes. Tests that write files work in a temporary folder. EventRecorder makes it visible which
 * events get delivered, and ScopedEnv points the folder lookup at a made-up home. The override
 * cursor, the environment and the event queue belong to the whole process, so the tests that
 * change the cursor or the environment put them back. The code runs on the main thread except for
 * handOver, which blocks and therefore gets a thread of its own.
 */
#include "platform/desktop_folders.h"
#include "platform/file_errors.h"
#include "platform/lock_file_instance.h"
#include "platform/qt_events.h"
#include "platform/qt_pointer.h"
#include "platform/qt_screens.h"
#include "platform/qt_settings.h"
#include "platform/system_clock.h"
#include "support/fake_platform.h"
#include "support/frame_builder.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

using namespace movra;
using namespace movra::fixtures;

// Needed for the enum to serve as a test data column; the macro must stand outside any namespace.
Q_DECLARE_METATYPE(movra::FileError)
Q_DECLARE_METATYPE(movra::MessageAnswer)

namespace {

// Remembers the types of the events that reach it.
class EventRecorder final : public QObject {
public:
    QList<QEvent::Type> received;

    // Returning true without calling QObject::event means events are recorded and nothing else
    // happens: a child event or a deferred delete sent here has no further effect.
    bool event(QEvent* event) override {
        received.append(event->type());
        return true;
    }
};

// Returns a heap event the caller has to place: postEvent takes ownership, sendEvent does not. The
// buttons argument is the state after the event, hence none held on a release.
QMouseEvent* mouseEvent(QEvent::Type type) {
    return new QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                           type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                           Qt::NoModifier);
}

// Sets an environment variable for the lifetime of the object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name)
        , hadValue_(qEnvironmentVariableIsSet(name))
        , oldValue_(qgetenv(name)) {
        // The old value was already read by the member initialisers, so nothing is lost by
        // overwriting it here.
        qputenv(name_, value);
    }
    ~ScopedEnv() {
        // qgetenv gives an empty array both for an unset variable and for one set to nothing; the
        // flag tells them apart, so an unset variable is removed again rather than left empty.
        if (hadValue_)
            qputenv(name_, oldValue_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    bool hadValue_;
    QByteArray oldValue_;
};

} // namespace

// Uses a QGuiApplication: the pointer service works on the application's override cursor.
class TestPlatformServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileErrorFromErrno_data() {
        QTest::addColumn<int>("errnoValue");
        QTest::addColumn<FileError>("expected");

        QTest::newRow("no error") << 0 << FileError::None;
        QTest::newRow("ENOENT") << ENOENT << FileError::NotFound;
        QTest::newRow("ENOMEDIUM") << ENOMEDIUM << FileError::DeviceUnavailable;
        QTest::newRow("ENODEV") << ENODEV << FileError::DeviceUnavailable;
        QTest::newRow("ENXIO") << ENXIO << FileError::DeviceUnavailable;
        QTest::newRow("ENOTCONN (a FUSE card without its process)")
            << ENOTCONN << FileError::DeviceUnavailable;
        QTest::newRow("EIO") << EIO << FileError::ReadError;
        QTest::newRow("EACCES") << EACCES << FileError::PermissionDenied;
        QTest::newRow("EPERM") << EPERM << FileError::PermissionDenied;
        QTest::newRow("EROFS") << EROFS << FileError::PermissionDenied;
        // A target that is in use is reported like one that refuses access.
        QTest::newRow("EBUSY") << EBUSY << FileError::PermissionDenied;
        QTest::newRow("ETXTBSY") << ETXTBSY << FileError::PermissionDenied;
        QTest::newRow("ENOTDIR") << ENOTDIR << FileError::PathAccess;
        QTest::newRow("EISDIR") << EISDIR << FileError::PathAccess;
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << FileError::PathAccess;
        QTest::newRow("ELOOP") << ELOOP << FileError::PathAccess;
        QTest::newRow("ENOSPC") << ENOSPC << FileError::DiskFull;
        QTest::newRow("EDQUOT") << EDQUOT << FileError::DiskFull;
        QTest::newRow("EEXIST") << EEXIST << FileError::AlreadyExists;
        QTest::newRow("EINVAL") << EINVAL << FileError::Other;
        // A number without a mapping must end up as Other and not as None, or a failure would pass
        // for success.
        QTest::newRow("unknown number") << 99999 << FileError::Other;
    }

    void fileErrorFromErrno() {
        QFETCH(int, errnoValue);
        QFETCH(FileError, expected);
        // The qualification is needed: inside the class the plain name finds this test slot, which
        // hides the function.
        QCOMPARE(movra::fileErrorFromErrno(errnoValue), expected);
    }

    void lockHeldForTheWholeRun() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString path = temp.filePath(QStringLiteral("movra.lock"));

        auto first = std::make_unique<LockFileInstance>(path);
        // Asked twice because the holder must not mistake its own lock for another copy's.
        QVERIFY(!first->anotherRunning());
        QVERIFY(!first->anotherRunning());
        // A copy that has run for an hour still holds the lock.
        QFile lockFile(path);
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        // Sets the file's time back 3600 seconds, so a lock judged stale by its age alone would be
        // given to the second copy.
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        lockFile.close();

        LockFileInstance second(path);
        QVERIFY(second.anotherRunning());

        // Destroying the holder removes the file, which is what lets the third copy below succeed.
        first.reset();
        QVERIFY(!QFile::exists(path));
        // The answer was given once; the second copy is on its way out anyway.
        QVERIFY(second.anotherRunning());
        // A new object asks afresh, unlike the second one, which keeps its first answer.
        LockFileInstance third(path);
        QVERIFY(!third.anotherRunning());
    }

    void staleLockIsTakenOver() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString path = temp.filePath(QStringLiteral("movra.lock"));
        // A process number above any the kernel hands out: the owner is certainly gone.
        const QByteArray deadPid = QByteArray::number(std::numeric_limits<int>::max() - 7);
        // Writes a lock by hand: process number, program name and host name, one to a line. The
        // host is this machine's own, since a process number means nothing for judging an owner on
        // another host.
        QVERIFY(
            writeFile(path, deadPid + "\nmovra\n" + QSysInfo::machineHostName().toUtf8() + "\n"));

        LockFileInstance instance(path);
        QVERIFY(!instance.anotherRunning());
        QFile lock(path);
        QVERIFY(lock.open(QIODevice::ReadOnly));
        // This process's number on the first line shows that the old lock was replaced, not just
        // ignored.
        QCOMPARE(lock.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
    }

    void lockInMissingFolderDoesNotBlock() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        // The folder is not created, so no lock file can be made there. The answer must still be
        // no, or the program could not start.
        LockFileInstance instance(temp.filePath(QStringLiteral("missing/movra.lock")));
        QVERIFY(!instance.anotherRunning());
    }

    // The running copy takes the folder of a later start through the socket beside the lock,
    // whatever characters its name holds; with no copy listening the later start is told so.
    void laterStartHandsOverItsFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("listening");
        QTest::newRow("folder") << QStringLiteral("/media/me/CARD/VX350/record") << true;
        // An empty folder is still a message: the running copy must receive one empty text, which
        // differs from receiving nothing.
        QTest::newRow("none") << QString() << true;
        // The newline would cut the name short if the message were read line by line.
        QTest::newRow("newline and Japanese in the name")
            << QStringLiteral("/media/me/カード\nB") << true;
        QTest::newRow("running copy not listening") << QStringLiteral("/media/me/CARD") << false;
    }
    void laterStartHandsOverItsFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, listening);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString path = temp.filePath(QStringLiteral("movra.lock"));
        LockFileInstance running(path);
        QVERIFY(!running.anotherRunning());
        QStringList taken;
        // The callback runs in the main thread's event loop, so it can append to taken without
        // locking.
        if (listening)
            running.listen([&](const QString& handed) { taken.append(handed); });

        LockFileInstance later(path);
        QVERIFY(later.anotherRunning());
        // The later start waits for the answer; the running copy answers from its event loop.
        std::optional<bool> handed;
        // On the main thread handOver would block the very event loop that has to answer it.
        std::thread laterStart([&] { handed = later.handOver(folder); });
        // Spins the event loop for up to 10 seconds until the folder arrives. Without a listener
        // the condition holds at once and only the join waits.
        QTRY_VERIFY_WITH_TIMEOUT(!listening || taken.size() == 1, 10000);
        laterStart.join();
        // Read after the join, so the other thread's write is complete; the optional keeps "not
        // yet answered" apart from false.
        QCOMPARE(handed, std::optional<bool>(listening));
        QCOMPARE(taken, listening ? QStringList{folder} : QStringList{});
        // The socket file comes from listen, so a running copy that does not listen leaves none
        // beside its lock.
        QCOMPARE(QFileInfo::exists(LockFileInstance::socketPathOf(path)), listening);
    }

    void defaultLockPath() {
        const QString path = LockFileInstance::defaultLockPath();
        QVERIFY2(path.endsWith(QStringLiteral("/movra.lock")), qPrintable(path));
        // The inner QFileInfo yields the parent folder, which has to exist already for a lock file
        // to be created in it.
        QVERIFY2(QFileInfo(QFileInfo(path).path()).isDir(), qPrintable(path));
    }

    void tickWrapsAt32Bits_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<int>("tick");

        // The inputs are 64 bits wide so that they do not wrap themselves; the tick is their low
        // 32 bits read as a signed number. 2^31 has only the top bit set and gives -2147483648,
        // 2^32 - 1 has all bits set and gives -1, and 2^32 + 7 gives 7.
        constexpr qint64 two31 = qint64{1} << 31;
        constexpr qint64 two32 = qint64{1} << 32;
        QTest::newRow("start") << qint64{0} << 0;
        QTest::newRow("last positive") << two31 - 1 << std::numeric_limits<int>::max();
        QTest::newRow("wraps to most negative") << two31 << std::numeric_limits<int>::min();
        QTest::newRow("just past the wrap") << two31 + 5 << std::numeric_limits<int>::min() + 5;
        QTest::newRow("last negative") << two32 - 1 << -1;
        QTest::newRow("full turn") << two32 << 0;
        QTest::newRow("past a full turn") << two32 + 7 << 7;
        QTest::newRow("negative input") << qint64{-1} << -1;
    }

    void tickWrapsAt32Bits() {
        QFETCH(qint64, milliseconds);
        QFETCH(int, tick);
        QCOMPARE(tickFromMilliseconds(milliseconds), tick);
    }

    void systemClockStartsAtZero() {
        const SystemClock clock;
        const std::int32_t first = clock.tick();
        // The tick counts from the clock's construction, so a first reading under a second old
        // must be below 1000.
        QVERIFY(first >= 0 && first < 1000);
        QVERIFY(clock.tick() >= first);
        // One second of leeway, because the second may change between the two readings.
        QVERIFY(qAbs(clock.now().secsTo(QDateTime::currentDateTime())) <= 1);
    }

    // The desktop and the pictures folder, each the home folder when it does not exist.
    void desktopFolder_data() {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QByteArray>("userDirs");
        QTest::addColumn<QString>("existingFolder");
        QTest::addColumn<QString>("expected");

        // Names both folders, so a lookup of the wrong kind gives a wrong path rather than none.
        // $HOME stays as literal text for the reader of the file to replace.
        const QByteArray japanese = QStringLiteral("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n"
                                                   "XDG_PICTURES_DIR=\"$HOME/ピクチャ\"\n")
                                        .toUtf8();
        QTest::newRow("localised desktop") << false << japanese << QStringLiteral("デスクトップ")
                                           << QStringLiteral("デスクトップ");
        // The file names a desktop folder that is never created; the empty expectation stands for
        // the home folder itself.
        QTest::newRow("desktop named but missing") << false << japanese << QString() << QString();
        QTest::newRow("no user-dirs file, ~/Desktop exists")
            << false << QByteArray() << QStringLiteral("Desktop") << QStringLiteral("Desktop");
        QTest::newRow("no user-dirs file, no ~/Desktop")
            << false << QByteArray() << QString() << QString();
        QTest::newRow("localised pictures")
            << true << japanese << QStringLiteral("ピクチャ") << QStringLiteral("ピクチャ");
        QTest::newRow("pictures named but missing") << true << japanese << QString() << QString();
        QTest::newRow("no user-dirs file, ~/Pictures exists")
            << true << QByteArray() << QStringLiteral("Pictures") << QStringLiteral("Pictures");
        QTest::newRow("no user-dirs file, no ~/Pictures")
            << true << QByteArray() << QString() << QString();
    }

    void desktopFolder() {
        QFETCH(bool, pictures);
        QFETCH(QByteArray, userDirs);
        QFETCH(QString, existingFolder);
        QFETCH(QString, expected);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString home = temp.filePath(QStringLiteral("home"));
        const QString config = temp.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(home));
        QVERIFY(QDir().mkpath(config));
        // Empty data means no file at all, which is a different case from an empty file.
        if (!userDirs.isEmpty())
            QVERIFY(writeFile(config + QStringLiteral("/user-dirs.dirs"), userDirs));
        if (!existingFolder.isEmpty())
            QVERIFY(QDir(home).mkpath(existingFolder));

        // QStandardPaths reads these on every query, so setting them here is enough.
        const ScopedEnv homeEnv("HOME", QFile::encodeName(home));
        const ScopedEnv configEnv("XDG_CONFIG_HOME", QFile::encodeName(config));
        const DesktopFolders folders;
        QCOMPARE(pictures ? folders.pictures() : folders.desktop(),
                 expected.isEmpty() ? home : home + QLatin1Char('/') + expected);
    }

    void programFolder() {
        QCOMPARE(DesktopFolders().programFolder(), QCoreApplication::applicationDirPath());
        QCOMPARE(DesktopFolders(QStringLiteral("/opt/movra/")).programFolder(),
                 QStringLiteral("/opt/movra"));
        // The root keeps its slash, for stripping it as in the case above would leave an empty
        // path.
        QCOMPARE(DesktopFolders(QStringLiteral("/")).programFolder(), QStringLiteral("/"));
    }

    // Only the busy window's pointer input goes; its keys, other windows' clicks, timers and
    // posted work stay, and none of them runs inside the call.
    void pointerInputOfOneWindowIsDropped() {
        EventRecorder busyWindow;
        EventRecorder control;
        // The child stands for a control inside the window, whose pointer input must go as well.
        // It is declared after its parent so that it is destroyed first and leaves the parent
        // nothing to delete.
        control.setParent(&busyWindow);
        // Setting the parent sends a child event to busyWindow at once, which would spoil the
        // comparisons below.
        busyWindow.received.clear();
        EventRecorder otherWindow;
        QtEvents events;
        const auto postPointerInput = [](QObject* to) {
            // The events only wait in the queue here; postEvent owns them from now on, so each
            // receiver needs its own set.
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                      QEvent::MouseButtonDblClick, QEvent::MouseMove})
                QCoreApplication::postEvent(to, mouseEvent(type));
            QCoreApplication::postEvent(
                to, new QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120),
                                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
        };
        postPointerInput(&busyWindow);
        postPointerInput(&control);
        postPointerInput(&otherWindow);
        QCoreApplication::postEvent(&busyWindow,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
        QCoreApplication::postEvent(&busyWindow, new QEvent(QEvent::User));
        bool timerRan = false;
        // A zero timer fires only when the event loop runs, so it shows whether the drop has run
        // one.
        QTimer::singleShot(0, [&] { timerRan = true; });

        events.dropPendingPointerInput(&busyWindow);
        // Checked before any event processing: the drop must take events out of the queue without
        // delivering the others.
        QVERIFY(busyWindow.received.isEmpty());
        QVERIFY(otherWindow.received.isEmpty());
        QVERIFY(!timerRan);

        // Now the remaining events are delivered, and the comparisons below cover their order as
        // well as their types.
        QCoreApplication::processEvents();
        QCOMPARE(busyWindow.received, (QList<QEvent::Type>{QEvent::KeyPress, QEvent::User}));
        QVERIFY(control.received.isEmpty());
        QCOMPARE(
            otherWindow.received,
            (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                 QEvent::MouseButtonDblClick, QEvent::MouseMove, QEvent::Wheel}));
        // The timer may need another pass of the loop, so the check is repeated until it holds.
        QTRY_VERIFY(timerRan);
    }

    // Input that the window system hands over after the drop counts by when it was made, as its
    // time stamp says: made before the drop, it waited in the queue and goes; made after it, it
    // arrives however soon. Stamps on another clock than the window system's (input a program
    // made up) tell nothing and never drop anything.
    void droppingKeepsInputMadeLater_data() {
        QTest::addColumn<qint64>("madeBefore"); // milliseconds before the drop; negative: after
        QTest::addColumn<bool>("arrives");
        QTest::newRow("made a second before") << qint64(1000) << false;
        QTest::newRow("made 50 ms before") << qint64(50) << false;
        QTest::newRow("made at the drop") << qint64(0) << true;
        QTest::newRow("made 30 ms after") << qint64(-30) << true;
        QTest::newRow("made a second after") << qint64(-1000) << true;
        // An hour is too old to be believed as queued input, so the stamp is taken for one from
        // another clock and the press arrives. The limit lies somewhere between this row and the
        // one a second before.
        QTest::newRow("stamped an hour before") << qint64(3600 * 1000) << true;
    }
    void droppingKeepsInputMadeLater() {
        QFETCH(qint64, madeBefore);
        QFETCH(bool, arrives);
        EventRecorder window;
        EventRecorder control;
        control.setParent(&window);
        window.received.clear();
        QtEvents events;
        // Read from the steady clock just before the drop, as the base for the made-up stamps
        // below.
        const qint64 dropped = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count();
        events.dropPendingPointerInput(&window);
        for (QObject* target : {static_cast<QObject*>(&window), static_cast<QObject*>(&control)}) {
            // sendEvent leaves ownership with the caller, unlike postEvent, so the press is freed
            // here after each round.
            QScopedPointer<QMouseEvent> press(mouseEvent(QEvent::MouseButtonPress));
            // A positive madeBefore moves the stamp into the past; -30 puts it 30 ms after the
            // drop.
            press->setTimestamp(static_cast<quint64>(dropped - madeBefore));
            QCoreApplication::sendEvent(target, press.get());
        }
        const QList<QEvent::Type> press{QEvent::MouseButtonPress};
        QCOMPARE(window.received, arrives ? press : QList<QEvent::Type>{});
        QCOMPARE(control.received, arrives ? press : QList<QEvent::Type>{});
    }

    // The drop ends when the event loop has waited for input a few times: whatever was queued
    // has arrived by then.
    void droppingEndsWhenTheLoopWaits() {
        EventRecorder window;
        QtEvents events;
        // The stamp is computed at each call. The loops below take far less than a second, so the
        // late press also carries a time before the drop, and only the end of the dropping can let
        // it through.
        const auto stampedBefore = [] {
            auto* press = mouseEvent(QEvent::MouseButtonPress);
            press->setTimestamp(
                static_cast<quint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count() -
                                     1000));
            return press;
        };
        events.dropPendingPointerInput(&window);
        QScopedPointer<QMouseEvent> early(stampedBefore());
        QCoreApplication::sendEvent(&window, early.get());
        // Shows that dropping is in force; without this the final comparison would prove little.
        QVERIFY(window.received.isEmpty());

        // Each round runs a new event loop that a zero timer ends, so the loop gets several
        // occasions to go idle.
        for (int wait = 0; wait < 3; ++wait) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // Objects released with deleteLater would otherwise wait for a later return to an event
        // loop; this deletes them before the late press is sent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QScopedPointer<QMouseEvent> late(stampedBefore());
        QCoreApplication::sendEvent(&window, late.get());
        QCOMPARE(window.received, QList<QEvent::Type>{QEvent::MouseButtonPress});
    }

    void busyPointerIsAStateNotAStack() {
        // The null checks below mean something only if no cursor was left over from elsewhere.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QtPointer pointer;
        pointer.setBusy();
        // Qt stacks override cursors. Were the second call to push another one, the single
        // setNormal below would leave the wait cursor showing.
        pointer.setBusy();
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        pointer.setNormal();
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        // A further setNormal with nothing of its own to take back must change nothing.
        pointer.setNormal();
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void pointerLeavesOtherOverridesAlone() {
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        {
            QtPointer pointer;
            // Not busy yet, so there is nothing to restore; popping here would remove the cross
            // cursor set by someone else.
            pointer.setNormal();
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
            // Left busy on purpose, so that the end of the block makes the destructor clean up.
            pointer.setBusy();
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Going away while busy takes back its own cursor only.
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        // Takes the cross cursor off again, leaving the application without an override for later
        // tests.
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void busyPointerGuard() {
        fakes::FakePointer pointer;
        try {
            // The guard sets the pointer busy on construction and normal on destruction, so stack
            // unwinding restores it even though the throw skips the rest of the block.
            BusyPointer busy(pointer);
            throw 1;
        } catch (int) {
        }
        QCOMPARE(pointer.calls, (QStringList{QStringLiteral("busy"), QStringLiteral("normal")}));
    }

    void fakeMessagesAnswerFromTheScript() {
        fakes::FakePlatform fake;
        fake.messages.answers = {MessageAnswer::Cancel, MessageAnswer::Ok};
        // The platform works on the fake's own members, so what is shown through it can be read
        // back from fake.messages.
        Platform platform = fake.platform();
        const MessageBoxSpec box{QStringLiteral("ＳＤカードが見つかりませんでした"),
                                 QStringLiteral("Error 3"), MessageIcon::Warning,
                                 MessageButtons::OkCancel, true};
        QCOMPARE(platform.messages.show(box), MessageAnswer::Cancel);
        QCOMPARE(platform.messages.show(box), MessageAnswer::Ok);
        MessageBoxSpec third;
        third.text = QStringLiteral("third");
        // The two scripted answers are used up by now, and Ok is the answer once the script is
        // empty.
        QCOMPARE(platform.messages.show(third), MessageAnswer::Ok);
        QCOMPARE(fake.messages.shown.size(), 3);
        QCOMPARE(fake.messages.shown.at(0).title, QStringLiteral("Error 3"));
        QCOMPARE(fake.messages.shown.at(0).icon, MessageIcon::Warning);
        QVERIFY(fake.messages.shown.at(0).systemModal);
        QCOMPARE(fake.messages.shown.at(2).text, QStringLiteral("third"));
    }

    // The test file system answers the latest rule of a path before any rule for every path.
    void failingFileSystemRules_data() {
        QTest::addColumn<fakes::FileOp>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FileError>("expected");
        using fakes::FileOp;
        // The rows are judged against the rules laid down in failingFileSystemRules.
        QTest::newRow("the path's own rule")
            << FileOp::Write << QStringLiteral("/card/setup.dat") << FileError::DiskFull;
        QTest::newRow("any path") << FileOp::Write << QStringLiteral("/card/other")
                                  << FileError::PermissionDenied;
        // Two Read rules exist for this path, NotFound and then DeviceUnavailable; the one added
        // last counts.
        QTest::newRow("later rule wins")
            << FileOp::Read << QStringLiteral("/card/a.jpg") << FileError::DeviceUnavailable;
        QTest::newRow("a prefix") << FileOp::Read << QStringLiteral("/card/.setup.dat.1f.tmp")
                                  << FileError::Other;
        // No rule names Status, so a path with a Write rule still passes here.
        QTest::newRow("other operation")
            << FileOp::Status << QStringLiteral("/card/setup.dat") << FileError::None;
    }

    void failingFileSystemRules() {
        QFETCH(fakes::FileOp, operation);
        QFETCH(QString, path);
        QFETCH(FileError, expected);
        LinuxFileSystem machine;
        fakes::FailingFileSystem files(machine);
        // An empty path stands for any path.
        files.fail(fakes::FileOp::Write, QString(), FileError::PermissionDenied);
        files.fail(fakes::FileOp::Write, QStringLiteral("/card/setup.dat"), FileError::DiskFull);
        files.fail(fakes::FileOp::Read, QStringLiteral("/card/a.jpg"), FileError::NotFound);
        files.fail(fakes::FileOp::Read, QStringLiteral("/card/a.jpg"),
                   FileError::DeviceUnavailable);
        // Matches by the start of the name, so it catches temporary files made beside setup.dat
        // whatever their middle part is.
        files.fail(fakes::FileOp::Read, fakes::replacementsOf(QStringLiteral("/card/setup.dat")),
                   FileError::Other);
        // Asks for the verdict of the rules alone, so no /card folder needs to exist.
        QCOMPARE(files.next(operation, path), expected);
    }

    // One operation by its index, or every operation from an index on (a pulled card); the count
    // covers the writes of an open file too.
    void failingFileSystemByIndex() {
        QTemporaryDir dir;
        LinuxFileSystem machine;
        fakes::FailingFileSystem files(machine);
        const QString path = dir.filePath(QStringLiteral("f"));
        // Indexes start at 0: creating the file is 0, the first write 1, the second write 2, the
        // close 3 and the status query 4.
        files.failOperation(1, FileError::DiskFull);
        std::unique_ptr<WritableFile> file;
        QCOMPARE(files.createFile(path, std::nullopt, file), FileError::None);
        QCOMPARE(file->write(QByteArrayLiteral("abc")), FileError::DiskFull);
        QCOMPARE(file->write(QByteArrayLiteral("abc")), FileError::None);
        // From index 3 on every operation fails until clear is called, unlike failOperation, which
        // hits a single one.
        files.pullCardAt(3);
        QCOMPARE(file->close(), FileError::DeviceUnavailable);
        FileStatus status;
        QCOMPARE(files.status(path, status), FileError::DeviceUnavailable);
        // Failed operations are counted too, otherwise the indexes would shift after a failure.
        QCOMPARE(files.operationCount(), 5);
        QCOMPARE(files.log().first(), QStringLiteral("createFile ") + path);
        files.clear();
        QCOMPARE(files.status(path, status), FileError::None);
        // Three bytes: the refused write left nothing behind, and the second one reached the real
        // file although its close reported an error.
        QCOMPARE(status.size, 3);
    }

    void manualClockWraps() {
        fakes::ManualClock clock;
        clock.setTick(std::numeric_limits<std::int32_t>::max() - 5);
        // Five steps reach the largest value and the sixth wraps to the smallest, so ten steps end
        // at the smallest plus 4.
        clock.advance(10);
        QCOMPARE(clock.tick(), std::numeric_limits<std::int32_t>::min() + 4);
        clock.advance(-10);
        QCOMPARE(clock.tick(), std::numeric_limits<std::int32_t>::max() - 5);
        // 2^32 is a full turn and leaves the tick as it was.
        clock.advance(qint64{1} << 32);
        QCOMPARE(clock.tick(), std::numeric_limits<std::int32_t>::max() - 5);
        const QDateTime when(QDate(2008, 5, 20), QTime(13, 45, 30));
        clock.setNow(when);
        QCOMPARE(clock.now(), when);
    }

    void fakeEventsRunTheHook() {
        fakes::FakePlatform fake;
        int clicks = 0;
        fake.events.onProcessPending = [&] {
            ++clicks;
            // The hook sees a count that already includes the current call, so the counter must be
            // raised before the hook runs.
            QCOMPARE(fake.events.processPendingCalls, clicks);
        };
        Platform platform = fake.platform();
        platform.events.processPending();
        platform.events.processPending();
        const QObject window;
        platform.events.dropPendingPointerInput(&window);
        // Still 2: dropping pointer input is only recorded and does not run the hook.
        QCOMPARE(clicks, 2);
        QCOMPARE(fake.events.processPendingCalls, 2);
        QCOMPARE(fake.events.dropPendingMouseInputCalls, 1);
        QCOMPARE(fake.events.droppedPointerInputOf, QList<const QObject*>{&window});
    }

    // The settings file gives back every text as it was stored, a remembered window place with
    // its commas and a size included, in a later run (a new QtSettings) too.
    void settingsKeepTheirTexts() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Must come before the first QtSettings, since a new path has no effect on QSettings
        // objects that already exist. It keeps the test away from the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        // In an INI-style file an unquoted comma makes a list and a semicolon can start a comment,
        // so these texts survive only if they are escaped on writing.
        const QList<std::pair<QString, QString>> stored{
            {QStringLiteral("windows/browser"), QStringLiteral("-1200,40,1100,800,1,0")},
            {QStringLiteral("browser/thumbnailSize"), QStringLiteral("320")},
            {QStringLiteral("backup/destination"), QStringLiteral("/home/me/ドラレコ; 2008")}};
        // Each value goes through an object of its own that is gone at the end of the statement,
        // so nothing can depend on one long-lived instance.
        for (const auto& [key, text] : stored)
            QtSettings().setValue(key, text);
        const QtSettings later;
        for (const auto& [key, text] : stored)
            QCOMPARE(later.value(key), text);
        // A key that was not stored reads as an empty text.
        QCOMPARE(later.value(QStringLiteral("windows/player")), QString());
    }

    // Every screen Qt knows, as the area windows may take.
    void screensAreQtScreens() {
        QList<QRect> areas;
        for (const QScreen* screen : QGuiApplication::screens())
            areas.append(screen->availableGeometry());
        // Two empty lists would compare equal below, so the test first makes sure there is a
        // screen.
        QVERIFY(!areas.isEmpty());
        QCOMPARE(QtScreens().availableAreas(), areas);
    }

    void fakeDrivesAreSorted() {
        fakes::FakeDrives drives;
        // Given in reverse order with different removable flags, so that sorting has to move whole
        // entries and not just their paths.
        drives.drives = {DriveInfo{QStringLiteral("/tmp/b/"), true},
                         DriveInfo{QStringLiteral("/tmp/a/"), false}};
        const QList<DriveInfo> roots = drives.roots();
        QCOMPARE(roots.size(), 2);
        QCOMPARE(roots.at(0).root, QStringLiteral("/tmp/a/"));
        QVERIFY(!roots.at(0).removable);
        QCOMPARE(roots.at(1).root, QStringLiteral("/tmp/b/"));
        QVERIFY(roots.at(1).removable);
    }
};

// The generated main creates the application object before the tests run; the cursor, screen and
// event tests cannot work without it.
QTEST_MAIN(TestPlatformServices)
#include "test_platform_services.moc"
