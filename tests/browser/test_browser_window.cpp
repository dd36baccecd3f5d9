#include "browser/browser.h"
#include "browser/browser_layout.h"
#include "browser/thumbnail_list.h"
#include "recording/frame_info.h"
#include "rendering/timeline.h"
#include "rendering/twips.h"
#include "sample_card.h"
#include "scene.h"
#include "state/viewer_state.h"
#include "support/controls.h"
#include "support/enabled_recorder.h"
#include "support/failing_file_system.h"
#include "support/fake_platform.h"
#include "support/frame_builder.h"
#include "support/mouse.h"
#include "support/screenshots.h"
#include "widgets/picture_box_widget.h"
#include "windows/browser_window.h"
#include "windows/card_care_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cmath>
#include <memory>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(movra::ToolbarCommand)
Q_DECLARE_METATYPE(movra::SortOrder)

namespace {

// The browser on screen, with its start-up places, as the user meets it.
std::unique_ptr<BrowserWindow> shownWindow() {
    auto window = std::make_unique<BrowserWindow>(movra::fakes::machineFiles());
    window->placeStartupControls();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the browser window was not exposed");
    return window;
}

// A control's place in twips of the client area (the window below its menu bar).
QRectF placeInTwips(const BrowserWindow& window, const QWidget* widget) {
    const QPoint topLeft =
        widget->mapTo(&window, QPoint(0, 0)) - QPoint(0, window.menuBar()->height());
    return {static_cast<double>(topLeft.x() * TwipsPerPixel),
            static_cast<double>(topLeft.y() * TwipsPerPixel),
            static_cast<double>(widget->width() * TwipsPerPixel),
            static_cast<double>(widget->height() * TwipsPerPixel)};
}

// Twips as placed on screen: within the one pixel that rounding may cost.
bool nearTwips(double placed, double twips) {
    return std::abs(placed - twips) <= TwipsPerPixel / 2.0 + 0.01;
}

QColor barColour(const BrowserWindow& window) {
    return control(window, u"mSEP"_s)->palette().color(QPalette::Window);
}

// Recordings whose first frames are views of the road, as a card holds them; the browser's
// list as a scan leaves it.
struct SampleFolder {
    QTemporaryDir dir;
    Recordings list;

    explicit SampleFolder(int count = 9) {
        const QList<samplecard::SampleRecording> samples = samplecard::sampleRecordings();
        for (int i = 0; i < count; ++i) {
            samplecard::SampleRecording sample = samples[i % samples.size()];
            if (i >= samples.size())
                sample.folderName =
                    sample.folderName.left(9) + u"0%1"_s.arg(i) + sample.folderName.mid(11);
            samplecard::SceneSettings settings;
            settings.variant = i;
            settings.impact = sample.kind == "shock" ? 0.8 : 0;
            const samplecard::RoadScene scene(settings);
            const QString path = dir.filePath(sample.folderName + u"/djpeg001.jpg"_s);
            QDir().mkpath(dir.filePath(sample.folderName));
            writeFile(path, buildFrame(scene.frame(40 + 17 * i), ExifOptions{}, 85));
            Recording recording = recordingOfFirstFrame(path);
            recording.peakG = sample.peakG + i * 0.07;
            recording.triggerKind =
                sample.kind == "shock" ? TriggerKind::Shock : TriggerKind::Switch;
            list.append(recording);
        }
    }

    QList<ThumbnailRow> rows(int thumbSize) const {
        return buildThumbnailRows(movra::fakes::machineFiles(), list, thumbSize)
            .value_or(QList<ThumbnailRow>());
    }
};

QPoint rowCentre(const QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

// Everything the browser window asks for, one text per request, in order.
struct Requests {
    QStringList log;

    explicit Requests(BrowserWindow& window) {
        QObject::connect(&window, &BrowserWindow::toolbarCommand, [this](ToolbarCommand command) {
            log << u"toolbar %1"_s.arg(int(command));
        });
        QObject::connect(&window, &BrowserWindow::sortChosen, [this](SortOrder order) {
            log << u"sort %1"_s.arg(sortOrderNumber(order));
        });
        QObject::connect(&window, &BrowserWindow::openRequested, [this] { log << u"open"_s; });
        QObject::connect(&window, &BrowserWindow::folderClicked, [this] { log << u"folder"_s; });
        QObject::connect(&window, &BrowserWindow::cardSearchRequested,
                         [this] { log << u"card search"_s; });
        QObject::connect(&window, &BrowserWindow::quitRequested, [this] { log << u"quit"_s; });
    }
};

// Whether the action stands in these menus or in one of their sub-menus.
bool inMenus(const QList<QAction*>& actions, const QAction* action) {
    return std::any_of(actions.cbegin(), actions.cend(), [action](const QAction* item) {
        return item == action ||
               (item->menu() != nullptr && inMenus(item->menu()->actions(), action));
    });
}

QString toolbar(ToolbarCommand command) {
    return u"toolbar %1"_s.arg(int(command));
}

// Relative luminance and contrast ratio as the WCAG define them.
double luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestBrowserWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namedControls_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"Toolbar1", "t_SD",   "t_OPEN",    "t_ALL",    "t_DESK",     "t_TOOL",
              "t_ZOOM",   "t_SORT", "t_EXIT",    "SORT_1",   "SORT_2",     "SORT_3",
              "SORT_4",   "SORT_5", "SORT_6",    "SORT_7",   "mFILE",      "mEXIT",
              "mTOOL",    "mGETSD", "mHELP",     "mVERSION", "StatusBar1", "Drive1",
              "Dir1",     "mSEP",   "ListView1", "WORKING",  "Label1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void namedControls() {
        QFETCH(QString, name);
        const BrowserWindow window(movra::fakes::machineFiles());
        QVERIFY(window.findChild<QObject*>(name) != nullptr);
    }

    // Each button shows its caption, tip and picture, and a click on it asks for its command.
    void toolbarButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ToolbarCommand>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("card search") << u"t_SD"_s << ToolbarCommand::SearchCard << u"ＳＤ検索"_s
                                     << u"ＳＤカードを検索します"_s;
        QTest::newRow("open") << u"t_OPEN"_s << ToolbarCommand::OpenSelected << u"開く"_s
                              << u"指定した画像を開きます"_s;
        QTest::newRow("open all") << u"t_ALL"_s << ToolbarCommand::OpenAll << u"全部開く"_s
                                  << u"表示している全ての画像を開きます"_s;
        QTest::newRow("desktop") << u"t_DESK"_s << ToolbarCommand::ShowDesktop << u"デスクトップ"_s
                                 << u"デスクトップに移動します"_s;
        QTest::newRow("settings") << u"t_TOOL"_s << ToolbarCommand::OpenSettings << u"詳細設定"_s
                                  << u"詳細設定を行います"_s;
        QTest::newRow("thumbnail size") << u"t_ZOOM"_s << ToolbarCommand::NextThumbSize
                                        << u"サイズ変更"_s << u"サムネイルのサイズを変更します"_s;
        QTest::newRow("sort") << u"t_SORT"_s << ToolbarCommand::Sort << u"ソートＡ"_s
                              << u"名前の昇順で表示します"_s;
        QTest::newRow("exit") << u"t_EXIT"_s << ToolbarCommand::Exit << u"終了"_s
                              << u"終了します"_s;
    }
    void toolbarButtons() {
        QFETCH(QString, name);
        QFETCH(ToolbarCommand, command);
        const auto window = shownWindow();
        auto* action = control<QAction>(*window, name);
        QTEST(action->text(), "caption");
        QTEST(action->toolTip(), "toolTip");
        QVERIFY(!action->icon().isNull());
        QSignalSpy clicked(window.get(), &BrowserWindow::toolbarCommand);
        QTest::mouseClick(control(*window, name), Qt::LeftButton, {}, QPoint(12, 12));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].value<ToolbarCommand>(), command);
    }

    // Separators after the desktop button and the sort button, so that the sort button is the
    // eighth.
    void toolbarOrder() {
        const BrowserWindow window(movra::fakes::machineFiles());
        QStringList order;
        for (const QAction* action : control<QToolBar>(window, u"Toolbar1"_s)->actions())
            order.append(action->isSeparator() ? u"|"_s : action->objectName());
        QCOMPARE(order, QStringList({u"t_SD"_s, u"t_OPEN"_s, u"t_ALL"_s, u"t_DESK"_s, u"|"_s,
                                     u"t_TOOL"_s, u"t_ZOOM"_s, u"t_SORT"_s, u"|"_s, u"t_EXIT"_s}));
        QCOMPARE(order.indexOf(u"t_SORT"_s), 7);
    }

    // Each entry of the sort menu asks for its order; the sort button then shows that order.
    void sortEntries_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<SortOrder>("order");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("A") << u"SORT_1"_s << SortOrder::NameAscending << u"Ａ ： 名前昇順"_s
                           << u"ソートＡ"_s << u"名前の昇順で表示します"_s;
        QTest::newRow("B") << u"SORT_2"_s << SortOrder::NameDescending << u"Ｂ ： 名前降順"_s
                           << u"ソートＢ"_s << u"名前の降順で表示します"_s;
        QTest::newRow("C") << u"SORT_3"_s << SortOrder::PeakGDescending << u"Ｃ ： Ｇ大きい順"_s
                           << u"ソートＣ"_s << u"Ｇセンサー値の大きい順に表示します"_s;
        QTest::newRow("D") << u"SORT_4"_s << SortOrder::PeakGAscending << u"Ｄ ： Ｇ小さい順"_s
                           << u"ソートＤ"_s << u"Ｇセンサー値の小さい順に表示します"_s;
        QTest::newRow("E") << u"SORT_5"_s << SortOrder::TriggerKind << u"Ｅ ： トリガ種類"_s
                           << u"ソートＥ"_s << u"トリガ種類別に表示します"_s;
        QTest::newRow("F") << u"SORT_6"_s << SortOrder::DateAscending << u"Ｆ ： 日付昇順"_s
                           << u"ソートＦ"_s << u"日付の古い順に表示します"_s;
        QTest::newRow("G") << u"SORT_7"_s << SortOrder::DateDescending << u"Ｇ ： 日付降順"_s
                           << u"ソートＧ"_s << u"日付の新しい順に表示します"_s;
    }
    void sortEntries() {
        QFETCH(QString, name);
        QFETCH(SortOrder, order);
        BrowserWindow window(movra::fakes::machineFiles());
        auto* entry = control<QAction>(window, name);
        QTEST(entry->text(), "text");

        QSignalSpy chosen(&window, &BrowserWindow::sortChosen);
        entry->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].value<SortOrder>(), order);

        window.showSortOrder(order);
        const auto* sort = control<QAction>(window, u"t_SORT"_s);
        QTEST(sort->text(), "caption");
        QTEST(sort->toolTip(), "toolTip");
    }

    void sortButtonDropsDown() {
        const BrowserWindow window(movra::fakes::machineFiles());
        const auto* button = control<QToolButton>(window, u"t_SORT"_s);
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(button->defaultAction()->menu()->actions().size(), 7);
    }

    // The size button drops down every size, as the tool menu lists them, the size shown marked.
    // A choice asks for that size; the mark moves only when the list shows it, and a choice made
    // while the list is busy asks nothing.
    void sizeMenu() {
        BrowserWindow window(movra::fakes::machineFiles());
        const auto* button = control<QToolButton>(window, u"t_ZOOM"_s);
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
        const QList<QAction*> sizes = button->defaultAction()->menu()->actions();
        QCOMPARE(control<QMenu>(window, u"mZOOMSIZE"_s)->actions(), sizes);
        QStringList texts;
        for (const QAction* size : sizes)
            texts.append(size->text());
        QCOMPARE(texts, QStringList({u"64 ピクセル"_s, u"96 ピクセル"_s, u"128 ピクセル"_s,
                                     u"192 ピクセル"_s, u"256 ピクセル"_s, u"320 ピクセル"_s}));
        const auto marked = [&] {
            QStringList checked;
            for (const QAction* size : sizes) {
                if (size->isChecked())
                    checked.append(size->objectName());
            }
            return checked;
        };
        QCOMPARE(marked(), QStringList{u"ZOOM_64"_s});

        QSignalSpy chosen(&window, &BrowserWindow::thumbSizeChosen);
        control<QAction>(window, u"ZOOM_256"_s)->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toInt(), 256);
        QCOMPARE(marked(), QStringList{u"ZOOM_64"_s});
        window.showThumbSize(256);
        QCOMPARE(marked(), QStringList{u"ZOOM_256"_s});

        window.disableBrowsing();
        control<QAction>(window, u"ZOOM_96"_s)->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(marked(), QStringList{u"ZOOM_256"_s});
    }

    // Ctrl and the wheel over the thumbnails step the size (a turn away: larger); the wheel alone
    // leaves the size to scroll the list.
    void ctrlWheelStepsTheSize_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("a notch away")
            << Qt::KeyboardModifiers(Qt::ControlModifier) << QList<int>{120} << QList<int>{1};
        QTest::newRow("two notches back")
            << Qt::KeyboardModifiers(Qt::ControlModifier) << QList<int>{-240} << QList<int>{-2};
        QTest::newRow("touchpad") << Qt::KeyboardModifiers(Qt::ControlModifier)
                                  << QList<int>{60, 30, 30} << QList<int>{1};
        QTest::newRow("with Shift too")
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << QList<int>{120}
            << QList<int>{1};
        QTest::newRow("no Ctrl: scrolls")
            << Qt::KeyboardModifiers(Qt::NoModifier) << QList<int>{120, -120} << QList<int>{};
    }
    void ctrlWheelStepsTheSize() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QList<int>, deltas);
        const auto window = shownWindow();
        QWidget* viewport = window->recordingList()->viewport();
        QSignalSpy stepped(window.get(), &BrowserWindow::thumbSizeStepped);
        const QPointF at(20, 20);
        for (const int delta : deltas) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QList<int> steps;
        for (const QList<QVariant>& signal : stepped)
            steps.append(signal[0].toInt());
        QTEST(steps, "steps");
    }

    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("texts");
        // "" for a separator.
        QTest::newRow("file") << u"mFILE"_s << u"ファイル(&F)"_s
                              << QStringList{u"mOPEN"_s, u"mALL"_s, u"mDESK"_s, u""_s, u"mEXIT"_s}
                              << QStringList{u"開く(&O)"_s, u"全部開く(&A)"_s,
                                             u"デスクトップ(&D)"_s, u""_s, u"終了(&C)"_s};
        QTest::newRow("tool") << u"mTOOL"_s << u"ツール(&T)"_s
                              << QStringList{u"mGETSD"_s, u"mSETTINGS"_s, u""_s,
                                             u"mCHECK"_s, u"mBACKUP"_s,   u""_s,
                                             u"mZOOM"_s,  u"mZOOMSIZE"_s, u"mSORT"_s}
                              << QStringList{u"ＳＤカード検索(&S)"_s,
                                             u"詳細設定(&P)…"_s,
                                             u""_s,
                                             u"カードを点検(&C)…"_s,
                                             u"カードをバックアップ(&B)…"_s,
                                             u""_s,
                                             u"サイズ変更(&Z)"_s,
                                             u"サムネイルのサイズ(&N)"_s,
                                             u"ソート(&O)"_s};
        QTest::newRow("help") << u"mHELP"_s << u"ヘルプ(&H)"_s << QStringList{u"mVERSION"_s}
                              << QStringList{u"バージョン情報(&V)"_s};
    }
    void menus() {
        QFETCH(QString, menu);
        const BrowserWindow window(movra::fakes::machineFiles());
        const auto* found = control<QMenu>(window, menu);
        QTEST(found->title(), "title");
        QStringList items;
        QStringList texts;
        for (const QAction* action : found->actions()) {
            items.append(action->objectName());
            texts.append(action->text());
        }
        QTEST(items, "items");
        QTEST(texts, "texts");
    }

    void menuCommands() {
        BrowserWindow window(movra::fakes::machineFiles());
        QSignalSpy cardSearch(&window, &BrowserWindow::cardSearchRequested);
        QSignalSpy version(&window, &BrowserWindow::versionRequested);
        QSignalSpy check(&window, &BrowserWindow::cardCheckRequested);
        QSignalSpy backup(&window, &BrowserWindow::cardBackupRequested);
        control<QAction>(window, u"mGETSD"_s)->trigger();
        control<QAction>(window, u"mVERSION"_s)->trigger();
        control<QAction>(window, u"mCHECK"_s)->trigger();
        control<QAction>(window, u"mBACKUP"_s)->trigger();
        QCOMPARE(cardSearch.size(), 1);
        QCOMPARE(version.size(), 1);
        QCOMPARE(check.size(), 1);
        QCOMPARE(backup.size(), 1);
    }

    // Closing the browser ends the program: the exit menu and the close button both say so,
    // once.
    void closingEndsTheProgram() {
        const auto window = shownWindow();
        QSignalSpy quit(window.get(), &BrowserWindow::quitRequested);
        control<QAction>(*window, u"mEXIT"_s)->trigger();
        QVERIFY(!window->isVisible());
        window->close();
        QCOMPARE(quit.size(), 1);
    }

    void titleAndSize() {
        const auto window = shownWindow();
        QCOMPARE(window->objectName(), u"Form5"_s);
        QCOMPARE(window->windowTitle(), u"movra — 記録の一覧"_s);
        // The client area of the design below the menu bar.
        QCOMPARE(window->width(), twipsToPixels(10605));
        QCOMPARE(window->height() - window->menuBar()->height(), twipsToPixels(7395));
    }

    // The window never gets smaller than 8000 × 4000 twips, measured with its classic frame
    // (4-pixel borders, 23-pixel caption).
    void minimumSize_data() {
        QTest::addColumn<QSize>("asked");
        QTest::newRow("6000 wide") << QSize(6000 / TwipsPerPixel, 500);
        QTest::newRow("3000 high") << QSize(700, 3000 / TwipsPerPixel);
        QTest::newRow("both") << QSize(100, 100);
    }
    void minimumSize() {
        QFETCH(QSize, asked);
        const QSize smallest = browserMinimumWidgetSize();
        const double outerWidth = browserOuterWidthTwips(smallest.width());
        const double outerHeight = (smallest.height() + 2 * 4 + 23) * double(TwipsPerPixel);
        QVERIFY(outerWidth >= 8000 && outerWidth < 8000 + TwipsPerPixel);
        QVERIFY(outerHeight >= 4000 && outerHeight < 4000 + TwipsPerPixel);

        const auto window = shownWindow();
        window->resize(asked);
        QTRY_COMPARE(window->size(), asked.expandedTo(smallest));
    }

    // The drive list from 100 to 2100, the folder list from 100 to 2200, the bar from 2200 to
    // 2300, the thumbnails' place from 2300 to 100 short of the right edge; all under the
    // toolbar, the thumbnails' place down to the status bar. In that place the timeline and the
    // filter row come first, then the thumbnails; the page bar under them shows only when the
    // list is longer than a page.
    void standardLayout() {
        const auto window = shownWindow();
        const double toolbar = control(*window, u"Toolbar1"_s)->height() * TwipsPerPixel;
        const double inner = window->width() * TwipsPerPixel;
        const QRectF drive = placeInTwips(*window, control(*window, u"Drive1"_s));
        const QRectF folders = placeInTwips(*window, control(*window, u"Dir1"_s));
        const QRectF bar = placeInTwips(*window, control(*window, u"mSEP"_s));
        const QRectF list = placeInTwips(*window, control(*window, u"ListView1"_s));
        const QRectF status = placeInTwips(*window, control(*window, u"StatusBar1"_s));
        QVERIFY(nearTwips(drive.left(), 100) && nearTwips(drive.right(), 2100));
        QVERIFY(nearTwips(folders.left(), 100) && nearTwips(folders.right(), 2200));
        QVERIFY(nearTwips(bar.left(), 2200) && nearTwips(bar.right(), 2300));
        QVERIFY(nearTwips(list.left(), 2300) && nearTwips(list.right(), inner - 100));
        const QRectF timeline = placeInTwips(*window, control(*window, u"Timeline"_s));
        const QRectF filters = placeInTwips(*window, control(*window, u"FilterRow"_s));
        QCOMPARE(drive.top(), toolbar);
        QCOMPARE(timeline.top(), toolbar);
        QCOMPARE(filters.top(), timeline.bottom());
        QCOMPARE(list.top(), filters.bottom());
        QCOMPARE(bar.top(), toolbar);
        QVERIFY(control(*window, u"PageBar"_s)->isHidden());
        QCOMPARE(list.bottom(), status.top());
        for (const QRectF& part : {timeline, filters})
            QVERIFY(nearTwips(part.left(), 2300) && nearTwips(part.right(), inner - 100));

        window->showListPage({2, 50, 50, 236, 236});
        const QRectF pages = placeInTwips(*window, control(*window, u"PageBar"_s));
        const QRectF shorter = placeInTwips(*window, control(*window, u"ListView1"_s));
        QVERIFY(!control(*window, u"PageBar"_s)->isHidden());
        QCOMPARE(shorter.top(), list.top());
        QCOMPARE(shorter.bottom(), pages.top());
        QCOMPARE(pages.bottom(), status.top());
        QVERIFY(folders.top() > drive.bottom());
        QVERIFY(folders.bottom() <= status.top());
        QCOMPARE(bar.height(), folders.height());
    }

    // The progress box sits in the status bar after its third panel and ends 300 short of the
    // window's outer right edge.
    void progressBoxInTheStatusBar() {
        const auto window = shownWindow();
        const QRectF progress = placeInTwips(*window, control(*window, u"WORKING"_s));
        const QRectF third = placeInTwips(*window, control(*window, u"Panel3"_s));
        const QRectF status = placeInTwips(*window, control(*window, u"StatusBar1"_s));
        QCOMPARE(control(*window, u"Panel1"_s)->width(), twipsToPixels(800));
        QCOMPARE(control(*window, u"Panel2"_s)->width(), twipsToPixels(1600));
        QCOMPARE(third.width(), twipsToPixels(1600) * double(TwipsPerPixel));
        QVERIFY(nearTwips(progress.left(), third.right() + 20));
        QVERIFY(nearTwips(progress.right(), browserOuterWidthTwips(window->width()) - 300));
        QCOMPARE(progress.bottom(), status.bottom());

        window->clearProgressBox();
        const QImage shown = control<PictureBoxWidget>(*window, u"WORKING"_s)->canvas().image();
        QCOMPARE(shown.pixelColor(5, 5), window->palette().color(QPalette::Button));
    }

    void splitter_data() {
        QTest::addColumn<int>("pointerX");   // where the pointer goes, pixels in the client area
        QTest::addColumn<double>("barLeft"); // -1: the pointer's place less half the bar
        // Let go in the middle: the bar settles with its middle under the pointer.
        QTest::newRow("middle") << 300 << -1.0;
        // Against the drive list: 60 right of its right edge, the folder list 2050 wide.
        QTest::newRow("far left") << -200 << 2160.0;
        QTest::newRow("just right of the limit") << 143 << 2160.0;
        // Beyond two thirds of the window (outer width (707 + 8) × 15 = 10725): held there.
        QTest::newRow("far right") << 690 << 10725 * 2 / 3.0 + 90;
    }
    void splitter() {
        QFETCH(int, pointerX);
        QFETCH(double, barLeft);
        const auto window = shownWindow();
        auto* bar = control<PictureBoxWidget>(*window, u"mSEP"_s);
        const QColor face = barColour(*window);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 40));
        QCOMPARE(barColour(*window), QColor(0x40, 0x40, 0x40));
        const int pointerInBar = pointerX - bar->mapTo(window.get(), QPoint(0, 0)).x();
        if (barLeft < 0)
            barLeft = window->currentLayout().splitterBar.left + pointerInBar * 15.0 - 50;
        QTest::mouseMove(bar, QPoint(pointerInBar, 40));
        QTest::mouseRelease(bar, Qt::LeftButton, {},
                            QPoint(pointerX - bar->mapTo(window.get(), QPoint(0, 0)).x(), 40));

        const double folderWidth = barLeft - 110;
        QCOMPARE(window->currentLayout().splitterBar.left, barLeft);
        QCOMPARE(window->currentLayout().folderTree.width, folderWidth);
        QVERIFY(nearTwips(placeInTwips(*window, bar).left(), barLeft));
        const QRectF folders = placeInTwips(*window, control(*window, u"Dir1"_s));
        const QRectF list = placeInTwips(*window, control(*window, u"ListView1"_s));
        QVERIFY(nearTwips(folders.left(), 100) && nearTwips(folders.right(), barLeft - 10));
        QVERIFY(nearTwips(list.left(), barLeft + 100));
        QVERIFY(nearTwips(list.right(), window->width() * 15.0 - 90));
        // The drive list keeps its width.
        QVERIFY(nearTwips(placeInTwips(*window, control(*window, u"Drive1"_s)).right(), 2100));
        QCOMPARE(barColour(*window), face);
    }

    // The arrow keys move the focused bar a step at a time, within the same limits as a drag;
    // other keys pass.
    void splitterMovesWithArrowKeys() {
        const auto window = shownWindow();
        auto* bar = control<PictureBoxWidget>(*window, u"mSEP"_s);
        QCOMPARE(bar->focusPolicy(), Qt::TabFocus);
        bar->setFocus();
        const double start = window->currentLayout().splitterBar.left;
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(window->currentLayout().splitterBar.left, start + SplitterKeyStepTwips);
        QCOMPARE(window->currentLayout().folderTree.width, start + SplitterKeyStepTwips - 110);
        QTest::keyClick(bar, Qt::Key_Left);
        QTest::keyClick(bar, Qt::Key_Up);
        QCOMPARE(window->currentLayout().splitterBar.left, start);
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(window->currentLayout().splitterBar.left, 2160.0);
        // Focused, it wears the dragged bar's colour; without the focus, its own.
        QCOMPARE(barColour(*window), QColor(0x40, 0x40, 0x40));
        control(*window, u"Dir1"_s)->setFocus();
        QVERIFY(barColour(*window) != QColor(0x40, 0x40, 0x40));
    }

    // While the bar is dragged it follows the pointer over the whole height between the
    // toolbar and the status bar; a move without the left button, or with another one as well,
    // does nothing.
    void barFollowsOnlyTheLeftButton() {
        const auto window = shownWindow();
        auto* bar = control<PictureBoxWidget>(*window, u"mSEP"_s);
        const QRect before = bar->geometry();
        sendMouse(bar, QEvent::MouseMove, QPointF(80, 40), Qt::NoButton, Qt::RightButton);
        sendMouse(bar, QEvent::MouseMove, QPointF(80, 40), Qt::NoButton,
                  Qt::LeftButton | Qt::RightButton);
        QCOMPARE(bar->geometry(), before);

        sendMouse(bar, QEvent::MouseMove, QPointF(80, 40), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(bar->x(), before.x() + 80);
        const QRectF placed = placeInTwips(*window, bar);
        QCOMPARE(placed.top(), control(*window, u"Toolbar1"_s)->height() * double(TwipsPerPixel));
        QCOMPARE(placed.bottom(), placeInTwips(*window, control(*window, u"StatusBar1"_s)).top());
    }

    // The splitter's position starts at 0: a click on the bar as the first thing sends it to its
    // left limit.
    void firstClickOnTheBar() {
        const auto window = shownWindow();
        auto* bar = control<PictureBoxWidget>(*window, u"mSEP"_s);
        QCOMPARE(window->splitterPosition(), 0.0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, 40));
        QCOMPARE(window->currentLayout().splitterBar.left, 2160.0);
        QCOMPARE(window->currentLayout().folderTree.width, 2050.0);
    }

    // A dragged bar lasts until the window's next resize, which brings the standard layout back.
    void resizeRestoresTheStandardLayout() {
        const auto window = shownWindow();
        auto* bar = control<PictureBoxWidget>(*window, u"mSEP"_s);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(3, 40));
        QTest::mouseMove(bar, QPoint(150, 40));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(150, 40));
        QVERIFY(window->currentLayout().splitterBar.left > 3000);

        window->resize(window->width() + 40, window->height() + 20);
        QTRY_COMPARE(window->currentLayout().splitterBar.left, 2200.0);
        QCOMPARE(window->currentLayout().folderTree.width, 2100.0);
        QVERIFY(nearTwips(placeInTwips(*window, bar).left(), 2200));
        const QRectF list = placeInTwips(*window, control(*window, u"ListView1"_s));
        QVERIFY(nearTwips(list.right(), window->width() * 15.0 - 100));
    }

    // Busy operations lock the toolbar, the lists and the menus in one order and free them in
    // another.
    void browsingLockOrder() {
        BrowserWindow window(movra::fakes::machineFiles());
        EnabledRecorder recorder;
        for (const char* name : {"Toolbar1", "Drive1", "Dir1"})
            recorder.watch(control(window, QString::fromLatin1(name)));
        for (const char* name : {"mFILE", "mTOOL", "mHELP"})
            recorder.watch(control<QMenu>(window, QString::fromLatin1(name)));
        window.disableBrowsing();
        QCOMPARE(recorder.names, QStringList({u"Toolbar1"_s, u"Drive1"_s, u"Dir1"_s, u"mFILE"_s,
                                              u"mTOOL"_s, u"mHELP"_s}));
        QVERIFY(!controlEnabled(window, u"mTOOL"_s));
        recorder.names.clear();
        window.enableBrowsing();
        QCOMPARE(recorder.names, QStringList({u"Dir1"_s, u"Drive1"_s, u"Toolbar1"_s, u"mFILE"_s,
                                              u"mTOOL"_s, u"mHELP"_s}));
    }

    void mainWindowsTogether() {
        BrowserWindow window(movra::fakes::machineFiles());
        QWidget player;
        window.setPlayerWindow(&player);
        window.setMainWindowsEnabled(false);
        QVERIFY(!window.isEnabled());
        QVERIFY(!player.isEnabled());
        window.setMainWindowsEnabled(true);
        QVERIFY(window.isEnabled());
        QVERIFY(player.isEnabled());
    }

    // The folder list shows the path down from its drive, the folder itself and its
    // sub-folders; setting another path announces the change once.
    void folderList() {
        QTemporaryDir dir;
        for (const char* name : {"b_second", "A_first", ".hidden", "c_third"})
            QDir(dir.path()).mkdir(QString::fromLatin1(name));
        BrowserWindow window(movra::fakes::machineFiles());
        window.setDrives({{u"/"_s, false}, {dir.path() + u'/', true}});
        QSignalSpy changed(&window, &BrowserWindow::folderChanged);
        window.setFolderListPath(dir.path() + u'/');
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toString(), dir.path());
        QCOMPARE(window.folderListPath(), dir.path());
        QCOMPARE(window.selectedFolder(), dir.path());

        // The folder is the root of its (removable) drive; its sub-folders under it, hidden
        // ones left out.
        auto* tree = control<QTreeWidget>(window, u"Dir1"_s);
        QCOMPARE(tree->topLevelItemCount(), 1);
        const QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), dir.path());
        QStringList children;
        for (int i = 0; i < root->childCount(); ++i)
            children.append(root->child(i)->text(0));
        QCOMPARE(children, QStringList({u"A_first"_s, u"b_second"_s, u"c_third"_s}));

        window.setFolderListPath(dir.path());
        QCOMPARE(changed.size(), 1);
        window.setFolderListPath(dir.filePath(u"missing"_s));
        QCOMPARE(window.folderListPath(), dir.path());
    }

    // A click on a folder selects it and asks for a scan; a double click makes it the folder
    // list's path.
    void folderClicks() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(u"rec/inner"_s);
        const auto window = shownWindow();
        window->setFolderListPath(dir.path());
        auto* tree = control<QTreeWidget>(*window, u"Dir1"_s);
        QTreeWidgetItem* rec = tree->findItems(u"rec"_s, Qt::MatchExactly | Qt::MatchRecursive)[0];
        const QPoint at = tree->visualItemRect(rec).center();
        QSignalSpy clicked(window.get(), &BrowserWindow::folderClicked);
        QSignalSpy changed(window.get(), &BrowserWindow::folderChanged);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(window->selectedFolder(), dir.filePath(u"rec"_s));
        QCOMPARE(changed.size(), 0);

        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(window->folderListPath(), dir.filePath(u"rec"_s));
        QCOMPARE(window->selectedFolder(), dir.filePath(u"rec"_s));
        QVERIFY(!tree->findItems(u"inner"_s, Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    }

    // The drive list announces a change for the user's choice and for a change from code, except
    // when the code asks for quiet.
    void driveList() {
        BrowserWindow window(movra::fakes::machineFiles());
        window.setDrives({{u"/"_s, false}, {u"/media/card/"_s, true}});
        QSignalSpy changed(&window, &BrowserWindow::driveChanged);
        window.setDrive(u"/"_s, BrowserWindow::DriveChange::Quiet);
        QCOMPARE(window.drive(), u"/"_s);
        QCOMPARE(changed.size(), 0);
        window.setDrive(u"/media/card/"_s);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toString(), u"/media/card/"_s);
        control<QComboBox>(window, u"Drive1"_s)->setCurrentIndex(0);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[1][0].toString(), u"/"_s);
    }

    // Dragging a thumbnail moves nothing and starts no drag: the row pressed stays the one
    // selected, and the rows passed over are not taken in.
    void thumbnailNeverDrags() {
        SampleFolder folder(4);
        const auto window = shownWindow();
        window->showThumbnails(folder.rows(64), 64);
        QListWidget* list = window->recordingList();
        QVERIFY(!list->dragEnabled());
        QCOMPARE(list->dragDropMode(), QAbstractItemView::NoDragDrop);

        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        for (int row : {1, 2, 3})
            QTest::mouseMove(list->viewport(), rowCentre(list, row));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 3));
        QCOMPARE(list->selectedItems().size(), 1);
        QVERIFY(list->item(0)->isSelected());
        QCOMPARE(list->row(list->item(0)), 0);
    }

    // Dragging over the empty background lets go of the current row.
    void dragOverBackgroundDropsTheCurrentRow() {
        SampleFolder folder(2);
        const auto window = shownWindow();
        window->showThumbnails(folder.rows(64), 64);
        QListWidget* list = window->recordingList();
        list->setCurrentRow(1);
        const QPoint empty(list->viewport()->width() - 5, list->viewport()->height() - 5);
        QVERIFY(list->itemAt(empty) == nullptr);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, empty);
        QTest::mouseMove(list->viewport(), empty - QPoint(20, 20));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, empty - QPoint(20, 20));
        QVERIFY(!list->currentIndex().isValid());
    }

    void labelsCannotBeEdited() {
        SampleFolder folder(2);
        const auto window = shownWindow();
        window->showThumbnails(folder.rows(64), 64);
        QListWidget* list = window->recordingList();
        QVERIFY(!(list->item(0)->flags() & Qt::ItemIsEditable));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        QTest::keyClick(list, Qt::Key_F2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        QVERIFY(list->findChild<QLineEdit*>() == nullptr);
    }

    // A double click opens only when the list saw a left click before it; either way both flags
    // are clear afterwards.
    void doubleClickOpensAfterAClick_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("opens");
        QTest::newRow("double click alone") << u""_s << 0;
        QTest::newRow("left click first") << u"left"_s << 1;
        QTest::newRow("right click first") << u"right"_s << 0;
    }
    void doubleClickOpensAfterAClick() {
        QFETCH(QString, before);
        SampleFolder folder(3);
        const auto window = shownWindow();
        window->showThumbnails(folder.rows(64), 64);
        QListWidget* list = window->recordingList();
        QSignalSpy open(window.get(), &BrowserWindow::openRequested);
        const QPoint at = rowCentre(list, 1);
        if (before == u"left"_s)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (before == u"right"_s)
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(window->listClicked(), before == u"left"_s);
        QCOMPARE(window->listRightClicked(), before == u"right"_s);
        // A bare double click, as when the first click went to another window.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTEST(int(open.size()), "opens");
        QVERIFY(!window->listClicked());
        QVERIFY(!window->listRightClicked());
    }

    // Rows keep their table index; a frame that could not be decoded gives a row without a
    // picture.
    void thumbnailRows() {
        BrowserWindow window(movra::fakes::machineFiles());
        QList<ThumbnailRow> rows{{QImage(64, 64, QImage::Format_RGB32), u"one"_s, 0, {}, {}},
                                 {QImage(), u"two"_s, 1, {}, {}}};
        window.showThumbnails(rows, 128);
        QListWidget* list = window.recordingList();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->iconSize(), QSize(128, 128));
        QCOMPARE(list->item(1)->text(), u"two"_s);
        QVERIFY(!list->item(0)->icon().isNull());
        QVERIFY(list->item(1)->icon().isNull());
        QVERIFY(list->gridSize().width() >= 128);
        window.selectRecordingRow(1);
        QVERIFY(window.recordingRowSelected(1));
        QVERIFY(!window.recordingRowSelected(0));
        QVERIFY(!window.recordingRowSelected(7));
        window.clearRecordingRows();
        QCOMPARE(window.recordingRowCount(), 0);
    }

    // Every command reaches the window from the keyboard: keys on the focused control, and the
    // menus' shortcuts from anywhere in the window.
    void keys_data() {
        QTest::addColumn<QString>("focus"); // the control with the focus
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("rowSelected"); // a thumbnail is selected first
        QTest::addColumn<QStringList>("requests");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const QString list = u"ListView1"_s;
        const QString folders = u"Dir1"_s;
        QTest::newRow("Enter on a selected thumbnail")
            << list << int(Qt::Key_Return) << none << true
            << QStringList{toolbar(ToolbarCommand::OpenSelected)};
        QTest::newRow("keypad Enter on a selected thumbnail")
            << list << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true
            << QStringList{toolbar(ToolbarCommand::OpenSelected)};
        QTest::newRow("Enter on a focused thumbnail not selected")
            << list << int(Qt::Key_Return) << none << false
            << QStringList{toolbar(ToolbarCommand::OpenSelected)};
        QTest::newRow("Enter on a folder")
            << folders << int(Qt::Key_Return) << none << false << QStringList{u"folder"_s};
        QTest::newRow("Space on a folder")
            << folders << int(Qt::Key_Space) << none << false << QStringList{u"folder"_s};
        QTest::newRow("Space on ＳＤ検索") << u"t_SD"_s << int(Qt::Key_Space) << none << false
                                           << QStringList{toolbar(ToolbarCommand::SearchCard)};
        QTest::newRow("Enter on 詳細設定") << u"t_TOOL"_s << int(Qt::Key_Return) << none << false
                                           << QStringList{toolbar(ToolbarCommand::OpenSettings)};
        QTest::newRow("Enter on the sort button")
            << u"t_SORT"_s << int(Qt::Key_Return) << none << false
            << QStringList{toolbar(ToolbarCommand::Sort)};
        QTest::newRow("Enter on 終了") << u"t_EXIT"_s << int(Qt::Key_Return) << none << false
                                       << QStringList{toolbar(ToolbarCommand::Exit)};
        QTest::newRow("Ctrl+O: 開く") << list << int(Qt::Key_O) << ctrl << true
                                      << QStringList{toolbar(ToolbarCommand::OpenSelected)};
        QTest::newRow("Ctrl+Shift+O: 全部開く")
            << folders << int(Qt::Key_O) << int(ctrl | Qt::ShiftModifier) << false
            << QStringList{toolbar(ToolbarCommand::OpenAll)};
        QTest::newRow("Ctrl+D: デスクトップ") << folders << int(Qt::Key_D) << ctrl << false
                                              << QStringList{toolbar(ToolbarCommand::ShowDesktop)};
        QTest::newRow("Ctrl+P: 詳細設定") << list << int(Qt::Key_P) << ctrl << false
                                          << QStringList{toolbar(ToolbarCommand::OpenSettings)};
        QTest::newRow("Ctrl+T: サイズ変更") << list << int(Qt::Key_T) << ctrl << false
                                            << QStringList{toolbar(ToolbarCommand::NextThumbSize)};
        QTest::newRow("Ctrl+1: sort A")
            << list << int(Qt::Key_1) << ctrl << false << QStringList{u"sort 1"_s};
        QTest::newRow("Ctrl+7: sort G")
            << folders << int(Qt::Key_7) << ctrl << false << QStringList{u"sort 7"_s};
        QTest::newRow("Ctrl+F: ＳＤカード検索")
            << list << int(Qt::Key_F) << ctrl << false << QStringList{u"card search"_s};
        QTest::newRow("Ctrl+Q: 終了")
            << list << int(Qt::Key_Q) << ctrl << false << QStringList{u"quit"_s};
    }
    void keys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, rowSelected);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(u"rec"_s);
        SampleFolder folder(2);
        const auto window = shownWindow();
        window->setFolderListPath(dir.path());
        window->showThumbnails(folder.rows(64), 64);
        if (rowSelected)
            window->selectRecordingRow(1);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget* target = control(*window, focus);
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        Requests requests(*window);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(requests.log, "requests");
    }

    // Enter opens the thumbnail that has the focus, selected or not; the others selected go along
    // only when it is one of them.
    void enterOpensTheFocusedThumbnail_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("focused");
        QTest::addColumn<QList<int>>("opened");
        QTest::newRow("none selected") << QList<int>{} << 1 << QList<int>{1};
        QTest::newRow("another selected") << QList<int>{0} << 2 << QList<int>{2};
        QTest::newRow("one of the selected") << QList<int>{0, 2} << 2 << QList<int>{0, 2};
    }
    void enterOpensTheFocusedThumbnail() {
        QFETCH(QList<int>, selected);
        QFETCH(int, focused);
        QFETCH(QList<int>, opened);
        SampleFolder folder(3);
        const auto window = shownWindow();
        window->showThumbnails(folder.rows(64), 64);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QListWidget* list = window->recordingList();
        list->setFocus(Qt::TabFocusReason);
        for (const int row : selected)
            window->selectRecordingRow(row);
        list->setCurrentRow(focused, QItemSelectionModel::NoUpdate);
        Requests requests(*window);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(requests.log, QStringList{toolbar(ToolbarCommand::OpenSelected)});
        QList<int> selectedNow;
        for (int row = 0; row < window->recordingRowCount(); ++row)
            if (window->recordingRowSelected(row))
                selectedNow.append(row);
        QCOMPARE(selectedNow, opened);
    }

    // Enter on a focused push button presses it as Space does: 前へ, 次へ and クリア.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");     // the page asked for (0: none)
        QTest::addColumn<bool>("cleared"); // the filter's fields emptied
        QTest::newRow("前へ") << u"PagePrevious"_s << 1 << false;
        QTest::newRow("次へ") << u"PageNext"_s << 3 << false;
        QTest::newRow("クリア") << u"FilterClear"_s << 0 << true;
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(bool, cleared);
        const auto window = shownWindow();
        window->showListPage({2, 50, 50, 236, 236});
        RecordingFilter filter;
        filter.minPeakG = 1.5;
        window->showFilter(filter);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QSignalSpy pages(window.get(), &BrowserWindow::pageRequested);
        QSignalSpy typed(window.get(), &BrowserWindow::filterTyped);
        QWidget* target = control(*window, button);
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(pages.size(), page > 0 ? 1 : 0);
        if (page > 0)
            QCOMPARE(pages.first().first().toInt(), page);
        QCOMPARE(typed.size(), cleared ? 1 : 0);
        if (cleared)
            QVERIFY(typed.first().first().value<RecordingFilter>().isEmpty());
    }

    // While a listing is made the menus are greyed out, and their shortcuts do nothing.
    void shortcutsWaitWhileBrowsingIsLocked() {
        const auto window = shownWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Requests requests(*window);
        window->disableBrowsing();
        for (const Qt::Key key :
             {Qt::Key_O, Qt::Key_D, Qt::Key_P, Qt::Key_T, Qt::Key_3, Qt::Key_F, Qt::Key_Q})
            QTest::keyClick(window.get(), key, Qt::ControlModifier);
        QCOMPARE(requests.log, QStringList{});
        window->enableBrowsing();
        QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(requests.log, QStringList{toolbar(ToolbarCommand::ShowDesktop)});
    }

    // 前へ and 次へ, and Ctrl+PgUp / Ctrl+PgDn in the list, ask for the page before or after the
    // one shown; without the Ctrl key PgDn stays the list's own key.
    void pageKeysAndButtons() {
        const auto window = shownWindow();
        QSignalSpy pages(window.get(), &BrowserWindow::pageRequested);
        window->showListPage({2, 50, 50, 236, 236});
        QCOMPARE(control<QLabel>(*window, u"PageRange"_s)->text(), u"51–100 / 236"_s);
        auto* list = control(*window, u"ListView1"_s);
        QTest::keyClick(list, Qt::Key_PageDown, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_PageUp, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_PageDown);
        QTest::mouseClick(control(*window, u"PageNext"_s), Qt::LeftButton);
        QTest::mouseClick(control(*window, u"PagePrevious"_s), Qt::LeftButton);
        QCOMPARE(pages.size(), 4);
        QCOMPARE(pages[0][0].toInt(), 3);
        QCOMPARE(pages[1][0].toInt(), 1);
        QCOMPARE(pages[2][0].toInt(), 3);
        QCOMPARE(pages[3][0].toInt(), 1);
    }

    // A click on a mark of the timeline, with the browser's logic behind the window as the
    // program wires it: the list shows that day's recordings on page 1, the filter row names the
    // day and counts them.
    void timelineClickFiltersThatDay() {
        const auto window = shownWindow();
        movra::fakes::FakePlatform fakes;
        ViewerState state;
        Browser browser(state, fakes.platform(), *window);
        for (const auto signal : {&BrowserWindow::filterChosen, &BrowserWindow::filterTyped})
            connect(window.get(), signal, window.get(),
                    [&browser](const RecordingFilter& filter) { browser.setFilter(filter); });
        connect(window.get(), &BrowserWindow::pageRequested, window.get(),
                [&browser](int page) { browser.showPage(page); });
        // 120 recordings, ten a day from 1 May 2008; their frames are not on disk, so the rows
        // have no pictures.
        for (int i = 0; i < 120; ++i) {
            Recording recording = recordingOfFirstFrame(
                u"/nowhere/rec%1/djpeg0001.jpg"_s.arg(i + 1, 3, 10, QLatin1Char('0')));
            recording.captureDate = QDateTime(QDate(2008, 5, 1 + i / 10), QTime(8 + i % 10, 0))
                                        .toString(u"yyyy:MM:dd HH:mm:ss"_s);
            recording.peakG = 1 + i % 3;
            recording.triggerKind = TriggerKind::Shock;
            state.recordings.append(recording);
        }
        state.player.currentFramePath = state.recordings.first().firstFramePath;
        browser.sortRecordings(SortOrder::NameAscending);
        QTest::mouseClick(control(*window, u"PageNext"_s), Qt::LeftButton);
        QTest::mouseClick(control(*window, u"PageNext"_s), Qt::LeftButton);
        QCOMPARE(state.page, 3);
        QCOMPARE(window->recordingRowCount(), 20);

        auto* strip = control(*window, u"Timeline"_s);
        const Timeline timeline(state.recordings, strip->size());
        const TimelineMark mark = timeline.marks().value(45); // rec046, on 5 May
        QCOMPARE(mark.row, 45);
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(mark.x, strip->height() - 2));
        QCOMPARE(state.filter.from, QDate(2008, 5, 5));
        QCOMPARE(state.filter.to, QDate(2008, 5, 5));
        QCOMPARE(state.page, 1);
        QCOMPARE(window->recordingRowCount(), 10);
        QCOMPARE(window->recordingList()->item(0)->text(), u"rec041"_s);
        QCOMPARE(control<QLineEdit>(*window, u"FilterFrom"_s)->text(), u"2008-05-05"_s);
        QCOMPARE(control<QLabel>(*window, u"FilterCount"_s)->text(), u"120 件中 10 件"_s);
        QVERIFY(control(*window, u"PageBar"_s)->isHidden());
        saveShot(window->grab(), u"browser-filtered-day"_s);

        // The keyboard's way to the same: Tab from the splitter bar reaches the timeline with its
        // cursor on the day clicked; → moves it a day and Enter shows that day.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        control(*window, u"mSEP"_s)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), strip);
        QTest::keyClick(strip, Qt::Key_Right);
        QCOMPARE(strip->accessibleDescription(), u"2008/05/06：10 件"_s);
        QTest::keyClick(strip, Qt::Key_Return);
        QCOMPARE(state.filter.from, QDate(2008, 5, 6));
        QCOMPARE(state.filter.to, QDate(2008, 5, 6));
        QCOMPARE(window->recordingRowCount(), 10);
        QCOMPARE(window->recordingList()->item(0)->text(), u"rec051"_s);
        saveShot(window->grab(), u"browser-timeline-cursor"_s);

        // Clearing the filter brings the whole list back on page 1.
        QTest::mouseClick(control(*window, u"FilterClear"_s), Qt::LeftButton);
        QVERIFY(state.filter.isEmpty());
        QCOMPARE(window->recordingRowCount(), 50);
        QCOMPARE(control<QLabel>(*window, u"FilterCount"_s)->text(), u"120 件"_s);

        // A day typed with slashes, as the player writes dates, applies; a day that does not
        // exist says so and is left out, while the other fields apply meanwhile.
        const auto type = [&](const QString& field, const QString& text) {
            auto* edit = control<QLineEdit>(*window, field);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        };
        auto* problem = control<QLabel>(*window, u"FilterProblem"_s);
        type(u"FilterFrom"_s, u"2008/05/11"_s);
        QCOMPARE(state.filter.from, QDate(2008, 5, 11));
        QCOMPARE(window->recordingRowCount(), 20);
        type(u"FilterTo"_s, u"2008-02-30"_s);
        QCOMPARE(problem->text(), u"終了日 2008-02-30 という日はありません"_s);
        QVERIFY(problem->isVisible());
        QCOMPARE(state.filter.from, QDate(2008, 5, 11));
        QCOMPARE(state.filter.to, std::nullopt);
        QCOMPARE(window->recordingRowCount(), 20);
        QTest::qWait(20);
        saveShot(window->grab(), u"browser-filter-wrong-date"_s);

        // A range backwards says why the list is empty.
        type(u"FilterTo"_s, u"2008/05/03"_s);
        QCOMPARE(problem->text(), u"開始日が終了日より後になっています"_s);
        QCOMPARE(window->recordingRowCount(), 0);
        QCOMPARE(window->emptyListText(), u"条件に合う記録がありません"_s);
        QTest::qWait(20);
        saveShot(window->grab(), u"browser-filter-backwards-range"_s);

        QTest::mouseClick(control(*window, u"FilterClear"_s), Qt::LeftButton);
        QCOMPARE(problem->text(), QString());
        QCOMPARE(window->recordingRowCount(), 50);
    }

    // Tab goes along the toolbar's buttons, then the drive list, the folder list, the filter row
    // and the thumbnails, and round again; nothing hidden (the page bar of a short list) takes the
    // focus on the way.
    void tabOrder() {
        SampleFolder folder(4);
        const auto window = shownWindow();
        window->setFolderListPath(folder.dir.path());
        window->showThumbnails(folder.rows(64), 64);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        control(*window, u"ListView1"_s)->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int i = 0; i < 18; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order,
                 (QStringList{u"t_SD"_s, u"t_OPEN"_s, u"t_ALL"_s, u"t_DESK"_s, u"t_TOOL"_s,
                              u"t_ZOOM"_s, u"t_SORT"_s, u"t_EXIT"_s, u"Drive1"_s, u"Dir1"_s,
                              u"mSEP"_s, u"FilterFrom"_s, u"FilterTo"_s, u"FilterKind"_s,
                              u"FilterMinPeak"_s, u"FilterClear"_s, u"ListView1"_s, u"t_SD"_s}));

        // The user sees where the focus is: 開く, reached with Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"t_OPEN"_s);
        QTest::qWait(50);
        saveShot(window->grab(), u"browser-toolbar-focus.png"_s);
    }

    // The menus carry every toolbar command with its shortcut.
    void toolbarCommandsInTheMenus_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("ＳＤ検索") << u"mGETSD"_s << u"ＳＤカード検索(&S)"_s
                                  << QKeySequence(Qt::CTRL | Qt::Key_F);
        QTest::newRow("開く") << u"mOPEN"_s << u"開く(&O)"_s << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("全部開く") << u"mALL"_s << u"全部開く(&A)"_s
                                  << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
        QTest::newRow("デスクトップ")
            << u"mDESK"_s << u"デスクトップ(&D)"_s << QKeySequence(Qt::CTRL | Qt::Key_D);
        QTest::newRow("詳細設定") << u"mSETTINGS"_s << u"詳細設定(&P)…"_s
                                  << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("サイズ変更")
            << u"mZOOM"_s << u"サイズ変更(&Z)"_s << QKeySequence(Qt::CTRL | Qt::Key_T);
        QTest::newRow("ソートＡ") << u"SORT_1"_s << u"Ａ ： 名前昇順"_s
                                  << QKeySequence(Qt::CTRL | Qt::Key_1);
        QTest::newRow("ソートＧ") << u"SORT_7"_s << u"Ｇ ： 日付降順"_s
                                  << QKeySequence(Qt::CTRL | Qt::Key_7);
        QTest::newRow("終了") << u"mEXIT"_s << u"終了(&C)"_s << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }
    void toolbarCommandsInTheMenus() {
        QFETCH(QString, item);
        const BrowserWindow window(movra::fakes::machineFiles());
        auto* action = control<QAction>(window, item);
        QTEST(action->text(), "text");
        QTEST(action->shortcut(), "shortcut");
        QVERIFY(inMenus(window.menuBar()->actions(), action));
    }

    // An empty list says so once the listing is done; the status bar names the folder, how many
    // recordings the list shows and how many are selected.
    void emptyListAndStatusBar() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(u"empty"_s);
        SampleFolder folder(3);
        const auto window = shownWindow();
        window->setFolderListPath(dir.filePath(u"empty"_s));
        window->disableBrowsing();
        window->clearRecordingRows();
        QCOMPARE(window->emptyListText(), QString()); // the listing is still being made
        window->enableBrowsing();
        QCOMPARE(window->emptyListText(), u"記録がありません"_s);
        // An empty list of a folder with recordings: the filter lets none through.
        window->showListPage({1, 0, 0, 0, 12});
        QCOMPARE(window->emptyListText(), u"条件に合う記録がありません"_s);
        window->showListPage({});
        QCOMPARE(window->emptyListText(), u"記録がありません"_s);
        QCOMPARE(labelText(*window, u"Panel1"_s), u"0件"_s);
        QCOMPARE(labelText(*window, u"Panel2"_s), u"empty"_s);
        QCOMPARE(control(*window, u"Panel2"_s)->toolTip(), dir.filePath(u"empty"_s));
        QTest::qWait(20);
        saveShot(window->grab(), u"browser-empty-folder.png"_s);

        window->showListPage({1, 0, 3, 3, 3});
        window->showThumbnails(folder.rows(64), 64);
        QCOMPARE(window->emptyListText(), QString());
        QCOMPARE(labelText(*window, u"Panel1"_s), u"3件"_s);
        QCOMPARE(labelText(*window, u"Panel3"_s), QString());
        window->selectRecordingRow(0);
        window->selectRecordingRow(2);
        QCOMPARE(labelText(*window, u"Panel3"_s), u"2件選択"_s);
    }

    // The card tools' window wears the browser's dark colours, and its lines, problems
    // included, read on their background (a contrast of at least 4.5 : 1).
    void cardToolsWindowIsDarkAndReadable() {
        const auto browser = shownWindow();
        CardCareWindow window(browser.get());
        window.begin(u"カードの点検"_s, u"点検中…"_s, u"/media/card"_s);
        window.addLine(u"20080207_073025: 問題はありません"_s, false);
        window.addLine(u"20080208_101500: djpeg003.jpg を読めません"_s, true);
        window.finish(u"問題が 1 件見つかりました"_s);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QColor background = browser->palette().color(QPalette::Window);
        QCOMPARE(window.palette().color(QPalette::Window), background);
        QCOMPARE(window.grab().toImage().pixelColor(2, 2), background);
        const QPalette list = window.lines()->palette();
        const QColor base = list.color(QPalette::Base);
        QVERIFY(luminance(base) < 0.1);
        QVERIFY(contrast(list.color(QPalette::Text), base) >= 4.5);
        QVERIFY(contrast(window.lines()->item(1)->foreground().color(), base) >= 4.5);
        QVERIFY(contrast(window.palette().color(QPalette::WindowText), background) >= 4.5);
        saveShot(window.grab(), u"card-tools-window.png"_s);
    }

    // The browser as the user meets it on a card: the drive and folder lists on the card's
    // record folder, the recordings as thumbnails, two of them selected.
    void screenshots_data() {
        QTest::addColumn<int>("thumbSize");
        QTest::newRow("64") << 64;
        QTest::newRow("128") << 128;
        QTest::newRow("320") << 320;
    }
    void screenshots() {
        QFETCH(int, thumbSize);
        SampleFolder folder;
        const auto window = shownWindow();
        window->setDrives({{u"/"_s, false}, {folder.dir.path() + u'/', true}});
        window->setDrive(folder.dir.path() + u'/', BrowserWindow::DriveChange::Quiet);
        window->setFolderListPath(folder.dir.path());
        const QList<ThumbnailRow> rows = folder.rows(thumbSize);
        QCOMPARE(rows.size(), 9);
        window->showThumbnails(rows, thumbSize);
        window->selectRecordingRow(1);
        window->selectRecordingRow(3);
        QTest::qWait(50);
        saveShot(window->grab(), u"browser-%1.png"_s.arg(thumbSize));
    }
};

QTEST_MAIN(TestBrowserWindow)
#include "test_browser_window.moc"
