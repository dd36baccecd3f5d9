#pragma once

#include "platform/platform.h"
#include "support/failing_file_system.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

namespace movra::fakes {

// Drives as a test lays them out, usually temporary folders marked removable or fixed.
class FakeDrives final : public Drives {
public:
    QList<DriveInfo> drives;

    QList<DriveInfo> roots() const override;
};

// Records every box and answers from the script; OK once the script runs out.
class FakeMessages final : public Messages {
public:
    QList<MessageBoxSpec> shown;
    QList<MessageAnswer> answers;

    MessageAnswer show(const MessageBoxSpec& box) override;
};

// A clock that moves only when the test moves it. The tick and the date-time are independent.
class ManualClock final : public Clock {
public:
    void setTick(std::int32_t tick) { tick_ = tick; }
    // Moves the tick on (or back), wrapping at 32 bits as the real tick does.
    void advance(std::int64_t milliseconds);
    void setNow(const QDateTime& now) { now_ = now; }

    std::int32_t tick() const override { return tick_; }
    QDateTime now() const override { return now_; }

private:
    std::int32_t tick_ = 0;
    QDateTime now_{QDate(2008, 2, 7), QTime(7, 30, 25)};
};

// Records the calls in order: "busy", "normal". The pointer stands where the test puts it.
class FakePointer final : public Pointer {
public:
    QStringList calls;
    QPoint at;

    void setBusy() override { calls.append(QStringLiteral("busy")); }
    void setNormal() override { calls.append(QStringLiteral("normal")); }
    QPoint position() const override { return at; }
};

class FakeEvents final : public Events {
public:
    int processPendingCalls = 0;
    // How deep processPending calls were nested: above 1 when an operation that lets events run
    // started inside another one's events.
    int processPendingDepth = 0;
    int deepestProcessPending = 0;
    int dropPendingMouseInputCalls = 0;
    // The window of each drop, in order.
    QList<const QObject*> droppedPointerInputOf;
    // Runs inside processPending: stands for a click or key that the user makes meanwhile.
    std::function<void()> onProcessPending;

    void processPending() override;
    void dropPendingPointerInput(const QObject* window) override {
        ++dropPendingMouseInputCalls;
        droppedPointerInputOf.append(window);
    }
};

// Another copy runs when the test says so, and takes hand-overs while it answers; the folder
// listener of this copy is kept for the test to call, as a later start would.
class FakeInstance final : public Instance {
public:
    bool another = false;
    bool answers = true;
    QStringList handedOver;
    FolderListener listener;

    bool anotherRunning() override { return another; }
    bool handOver(const QString& folder) override {
        handedOver.append(folder);
        return answers;
    }
    void listen(FolderListener folderListener) override { listener = std::move(folderListener); }
};

// A theme the test sets: false stands for a desktop without visual themes.
class FakeTheme final : public Theme {
public:
    bool active = true;
    QColor highlight{0, 120, 215};

    bool isThemeActive() const override { return active; }
    QColor highlightColour() const override { return highlight; }
};

// Folders the test sets; no data folders unless the test names some.
class FakeSpecialFolders final : public SpecialFolders {
public:
    QString desktopPath;
    QString homePath;
    QString picturesPath;
    QString programPath;
    QStringList dataPaths;

    QString desktop() const override { return desktopPath; }
    QString home() const override { return homePath; }
    QString pictures() const override { return picturesPath; }
    QString programFolder() const override { return programPath; }
    QStringList dataFolders() const override { return dataPaths; }
};

// What the program remembers, kept in memory for one test.
class MemorySettings final : public Settings {
public:
    QHash<QString, QString> values;

    QString value(const QString& key) const override { return values.value(key); }
    void setValue(const QString& key, const QString& value) override { values.insert(key, value); }
};

// A disk service the test drives: mount() and unmount() announce a medium coming and going;
// eject() records what it was asked and keeps the answer until answerEject() gives outcome.
class FakeUdisks final : public Udisks {
public:
    bool present = true;
    EjectOutcome outcome{true, {}};
    QStringList ejected;
    EjectDone unanswered;

    void mount(const QString& root) const { announceMount(root); }
    void unmount(const QString& root) const { announceUnmount(root); }
    bool available() const override { return present; }
    void eject(const QString& mountRoot, EjectDone done) override {
        ejected.append(mountRoot);
        unanswered = std::move(done);
    }
    // The service's answer to the last eject.
    void answerEject() { std::exchange(unanswered, {})(outcome); }
};

// The desktop's screens as the test sets them: one of 1920 × 1080 (without a panel) unless it says
// otherwise.
class FakeScreens final : public Screens {
public:
    QList<QRect> areas{QRect(0, 0, 1920, 1080)};

    QList<QRect> availableAreas() const override { return areas; }
};

// One fake of each service. Not copyable: platform() hands out references to the members.
struct FakePlatform {
    FakeDrives drives;
    // The machine's file system, failing where the test asks it to.
    LinuxFileSystem realFiles;
    FailingFileSystem files{realFiles};
    FakeMessages messages;
    ManualClock clock;
    FakePointer pointer;
    FakeEvents events;
    FakeInstance instance;
    FakeSpecialFolders specialFolders;
    FakeTheme theme;
    MemorySettings settings;
    FakeUdisks udisks;
    FakeScreens screens;

    FakePlatform() = default;
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    Platform platform() {
        return Platform{drives,   files,          messages, clock,    pointer, events,
                        instance, specialFolders, theme,    settings, udisks,  screens};
    }
};

} // namespace movra::fakes
