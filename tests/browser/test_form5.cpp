/*
 * Exercises the Form5 browser window with Qt Test, from captions, menus and twips layout to the
 * splitter bar, the drive and folder lists and the thumbnails. Tests find controls by object name,
 * act on them by method calls or simulated input, and then read back signals and state. Each test
 * builds its own form, so no window state passes from one to the next; those that need real
 * geometry or mouse input take a placed and shown form from shownForm. SampleFolder writes
 * rendered road scenes as JPEG files and fills the recording tables, and its rows() turns those
 * into thumbnails. Positions are compared in twips although widgets sit on whole pixels, so small
 * helpers convert them and allow for rounding.
 */
#include "browser/browser_layout.h"
#include "browser/form5.h"
#include "browser/thumbnail_list.h"
#include "platform/picture_box_widget.h"
#include "player/twips.h"
#include "recording/frame_info.h"
#include "sample_card.h"
#include "scene.h"
#include "support/frame_builder.h"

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
#include <memory>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Both the type and the object name must match, and the search goes down through all descendants.
// The type matters because a toolbar key names an action as well as its button: control<QAction>
// finds the first, the default QWidget the second. qFatal ends the whole run on a miss, so callers
// use the pointer without a null check.
template <typename T = QWidget> T* control(const QObject& form, const QString& name) {
    T* found = form.findChild<T*>(name);
    if (found == nullptr)
        qFatal("missing control %s", qPrintable(name));
    return found;
}

// The browser on screen, with its start-up places, as the user meets it.
std::unique_ptr<Form5> shownForm() {
    auto form = std::make_unique<Form5>();
    // Places the controls before the window is shown, and the wait below holds the caller back
    // until the window is exposed, so geometry read or clicked afterwards is that of a window on
    // screen.
    form->placeStartupControls();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the browser window was not exposed");
    return form;
}

// A control's place in twips of the client area (the window below its menu bar).
QRectF placeInTwips(const Form5& form, const QWidget* widget) {
    // mapTo counts from the form's top left corner, which includes the menu bar. Taking off the
    // menu bar's height makes y = 0 the first row below it, the origin that the layout's twips
    // use.
    const QPoint topLeft = widget->mapTo(&form, QPoint(0, 0)) - QPoint(0, form.menuBar()->height());
    return {static_cast<double>(topLeft.x() * TwipsPerPixel),
            static_cast<double>(topLeft.y() * TwipsPerPixel),
            static_cast<double>(widget->width() * TwipsPerPixel),
            static_cast<double>(widget->height() * TwipsPerPixel)};
}

// Twips as placed on screen: within the one pixel that rounding may cost.
bool nearTwips(double placed, double twips) {
    // At 15 twips to the pixel the tolerance is 7.51. An edge meant for 100 twips falls at 6.67
    // pixels; drawn at pixel 7 it reads back as 105 and passes, while at pixel 6 it would read 90
    // and fail. The extra 0.01 keeps an exact half pixel from failing on floating-point error.
    return std::abs(placed - twips) <= TwipsPerPixel / 2.0 + 0.01;
}

// Reads the bar's palette rather than its pixels, so the result does not depend on a repaint
// having happened.
QColor barColour(const Form5& form) {
    return control(form, u"mSEP"_s)->palette().color(QPalette::Window);
}

// Recordings whose first frames are views of the road, as a card holds them; the browser's
// tables as a scan leaves them.
struct SampleFolder {
    // The directory and its files are deleted with this object, so a SampleFolder has to outlive
    // any use of the paths in its list.
    QTemporaryDir dir;
    RecordingList list;

    explicit SampleFolder(int count = 9) {
        // Has to come before the loop, which fills the tables by index.
        list.recreate(50);
        const QList<samplecard::SampleRecording> samples = samplecard::sampleRecordings();
        for (int i = 0; i < count; ++i) {
            samplecard::SampleRecording sample = samples[i % samples.size()];
            // Once the samples run out they are used again, and the folder name must change or two
            // recordings would share one file. Characters 9 and 10 are replaced by "0" and the
            // index, so i = 8 gives "08". The name keeps its length for indexes up to 9, which
            // covers the default count of 9.
            if (i >= samples.size())
                sample.folderName =
                    sample.folderName.left(9) + u"0%1"_s.arg(i) + sample.folderName.mid(11);
            samplecard::SceneSettings settings;
            // The variant and the frame number both change with i, so recordings made from the
            // same sample still get different pictures.
            settings.variant = i;
            settings.impact = sample.kind == "shock" ? 0.8 : 0;
            const samplecard::RoadScene scene(settings);
            const QString path = dir.filePath(sample.folderName + u"/djpeg001.jpg"_s);
            QDir().mkpath(dir.filePath(sample.folderName));
            writeFile(path, buildFrame(scene.frame(40 + 17 * i), ExifOptions{}, 85));
            list.framePaths[i] = path;
            // The small step per index keeps repeated samples from having equal peak values: the
            // same sample used at i = 1 and again at i = 8 differs by 0.49.
            list.peakG[i] = sample.peakG + i * 0.07;
            list.triggerKinds[i] = sample.kind == "shock" ? ShockKindText : SwitchKindText;
        }
        list.recordingCount = count;
    }

    // A failed build comes back as an empty list, not as an error, so a test that depends on the
    // rows should check their number, as screenshots does.
    QList<ThumbnailRow> rows(int thumbSize) const {
        return BuildThumbnailRows(list, ThumbnailTables::Browser, thumbSize)
            .value_or(QList<ThumbnailRow>());
    }
};

// Does nothing unless MOVRA_TEST_SHOTS names a folder, so an ordinary run writes no pictures. The
// folder is created when it does not exist yet.
void saveShot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("MOVRA_TEST_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name));
}

// The point is in viewport coordinates, so mouse events that use it must go to list->viewport(),
// not to the list itself.
QPoint rowCentre(const QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

// Records, in order, the controls whose enabled state changes.
class EnabledRecorder : public QObject {
public:
    QStringList names;

    void watch(QWidget* widget) { widget->installEventFilter(this); }
    // A menu's enabled state is followed through its menu action, which is what the menu bar
    // shows. The changed signal also fires for other properties such as the text, so the record is
    // exact only while nothing but the enabled state is altered. The overload is picked by the
    // pointer's static type: a menu passed as QWidget* would get the event filter instead.
    void watch(QMenu* menu) {
        connect(menu->menuAction(), &QAction::changed, this,
                [this, menu] { names.append(menu->objectName()); });
    }

protected:
    // Returning false lets the event go on to the widget, so recording does not alter what the
    // widget does.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            names.append(watched->objectName());
        return false;
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs first and fills a table,
// and the test of the same name is then called once per row, reading the row with QFETCH or
// comparing against it with QTEST.
class TestForm5 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The names cover widgets, actions and menus alike, which is why the test searches for
    // QObject. A rename in the form breaks the lookups by name in the other tests too.
    void namedControls_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"Toolbar1", "t_SD",       "t_OPEN",   "t_ALL",  "t_DESK", "t_TOOL",    "t_ZOOM",
              "t_SORT",   "t_EXIT",     "SORT_1",   "SORT_2", "SORT_3", "SORT_4",    "SORT_5",
              "SORT_6",   "SORT_7",     "mFILE",    "mEXIT",  "mTOOL",  "mGETSD",    "mHELP",
              "mVERSION", "StatusBar1", "Drive1",   "Dir1",   "mSEP",   "ListView1", "WORKING",
              "Label1",   "Command2",   "Command3", "List1",  "Image1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void namedControls() {
        QFETCH(QString, name);
        const Form5 form;
        QVERIFY(form.findChild<QObject*>(name) != nullptr);
    }

    void toolbarButtons_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("t_SD") << u"t_SD"_s << u"ＳＤ検索"_s << u"ＳＤカードを検索します"_s;
        QTest::newRow("t_OPEN") << u"t_OPEN"_s << u"開く"_s << u"指定した画像を開きます"_s;
        QTest::newRow("t_ALL") << u"t_ALL"_s << u"全部開く"_s
                               << u"表示している全ての画像を開きます"_s;
        QTest::newRow("t_DESK") << u"t_DESK"_s << u"デスクトップ"_s
                                << u"デスクトップに移動します"_s;
        QTest::newRow("t_TOOL") << u"t_TOOL"_s << u"詳細設定"_s << u"詳細設定を行います"_s;
        QTest::newRow("t_ZOOM") << u"t_ZOOM"_s << u"サイズ変更"_s
                                << u"サムネイルのサイズを変更します"_s;
        QTest::newRow("t_SORT") << u"t_SORT"_s << u"ソートＡ"_s << u"名前の昇順で表示します"_s;
        QTest::newRow("t_EXIT") << u"t_EXIT"_s << u"終了"_s << u"終了します"_s;
    }
    void toolbarButtons() {
        QFETCH(QString, key);
        const auto form = shownForm();
        // The same key is looked up twice, here as the action that holds texts and icon, and below
        // as the button widget that receives the click.
        auto* action = control<QAction>(*form, key);
        QTEST(action->text(), "caption");
        QTEST(action->toolTip(), "toolTip");
        QVERIFY(!action->icon().isNull());
        QSignalSpy clicked(form.get(), &Form5::toolbarButtonClicked);
        // The click goes near the button's top left corner rather than its middle, which keeps it
        // off the drop-down arrow of t_SORT. A press on the arrow opens the sort menu instead of
        // clicking the button.
        QTest::mouseClick(control(*form, key), Qt::LeftButton, {}, QPoint(12, 12));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].toString(), key);
    }

    // Separators after t_DESK and t_SORT, so that t_SORT is the eighth button.
    void toolbarOrder() {
        const Form5 form;
        // Separators are actions of the toolbar as well, so they take up an index. With one after
        // t_DESK, t_SORT has index 7 although it is only the seventh real button.
        QStringList order;
        for (const QAction* action : control<QToolBar>(form, u"Toolbar1"_s)->actions())
            order.append(action->isSeparator() ? u"|"_s : action->objectName());
        QCOMPARE(order, QStringList({u"t_SD"_s, u"t_OPEN"_s, u"t_ALL"_s, u"t_DESK"_s, u"|"_s,
                                     u"t_TOOL"_s, u"t_ZOOM"_s, u"t_SORT"_s, u"|"_s, u"t_EXIT"_s}));
        QCOMPARE(order.indexOf(u"t_SORT"_s), 7);
    }

    void sortEntries_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("SORT_1") << 1 << u"Ａ ： 名前昇順"_s << u"ソートＡ"_s
                                << u"名前の昇順で表示します"_s;
        QTest::newRow("SORT_2") << 2 << u"Ｂ ： 名前降順"_s << u"ソートＢ"_s
                                << u"名前の降順で表示します"_s;
        QTest::newRow("SORT_3") << 3 << u"Ｃ ： Ｇ大きい順"_s << u"ソートＣ"_s
                                << u"Ｇセンサー値の大きい順に表示します"_s;
        QTest::newRow("SORT_4") << 4 << u"Ｄ ： Ｇ小さい順"_s << u"ソートＤ"_s
                                << u"Ｇセンサー値の小さい順に表示します"_s;
        QTest::newRow("SORT_5") << 5 << u"Ｅ ： トリガ種類"_s << u"ソートＥ"_s
                                << u"トリガ種類別に表示します"_s;
        QTest::newRow("SORT_6") << 6 << u"Ｆ ： 日付昇順"_s << u"ソートＦ"_s
                                << u"日付の古い順に表示します"_s;
        QTest::newRow("SORT_7") << 7 << u"Ｇ ： 日付降順"_s << u"ソートＧ"_s
                                << u"日付の新しい順に表示します"_s;
    }
    void sortEntries() {
        QFETCH(int, order);
        const QString key = u"SORT_%1"_s.arg(order);
        Form5 form;
        // Choosing an entry and showing its order are tested as two steps: triggering the entry
        // has to raise sortMenuChosen with its key, while the caption and tool tip of t_SORT are
        // compared only after showSortOrder has been called.
        auto* entry = control<QAction>(form, key);
        QTEST(entry->text(), "text");

        QSignalSpy chosen(&form, &Form5::sortMenuChosen);
        entry->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toString(), key);

        form.showSortOrder(order);
        const auto* sort = control<QAction>(form, u"t_SORT"_s);
        QTEST(sort->text(), "caption");
        QTEST(sort->toolTip(), "toolTip");
    }

    void sortButtonDropsDown() {
        const Form5 form;
        const auto* button = control<QToolButton>(form, u"t_SORT"_s);
        // MenuButtonPopup splits the button: the face raises the ordinary click and the arrow
        // beside it opens the menu with the seven sort entries.
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(button->defaultAction()->menu()->actions().size(), 7);
    }

    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("mFILE") << u"mFILE"_s << u"ファイル(&F)"_s << u"mEXIT"_s << u"終了(&C)"_s;
        QTest::newRow("mTOOL") << u"mTOOL"_s << u"ツール(&T)"_s << u"mGETSD"_s
                               << u"ＳＤカード検索(&S)"_s;
        QTest::newRow("mHELP") << u"mHELP"_s << u"ヘルプ(&H)"_s << u"mVERSION"_s
                               << u"バージョン情報(&V)"_s;
    }
    void menus() {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        const Form5 form;
        const auto* found = control<QMenu>(form, menu);
        QTEST(found->title(), "title");
        // The count pins each menu to a single entry, so adding one to the form means changing
        // this test as well.
        QCOMPARE(found->actions().size(), 1);
        QCOMPARE(found->actions().first()->objectName(), item);
        QTEST(found->actions().first()->text(), "text");
    }

    void menuCommands() {
        Form5 form;
        QSignalSpy cardSearch(&form, &Form5::cardSearchRequested);
        QSignalSpy version(&form, &Form5::versionRequested);
        control<QAction>(form, u"mGETSD"_s)->trigger();
        control<QAction>(form, u"mVERSION"_s)->trigger();
        QCOMPARE(cardSearch.size(), 1);
        QCOMPARE(version.size(), 1);
    }

    // Closing the browser ends the program: the exit menu and the close button both say so,
    // once.
    void closingEndsTheProgram() {
        const auto form = shownForm();
        QSignalSpy quit(form.get(), &Form5::quitRequested);
        control<QAction>(*form, u"mEXIT"_s)->trigger();
        QVERIFY(!form->isVisible());
        // The window is already hidden by mEXIT at this point. Closing it a second time must not
        // raise quitRequested again, so the count covers both ways of closing together.
        form->close();
        QCOMPARE(quit.size(), 1);
    }

    void window() {
        const auto form = shownForm();
        QCOMPARE(form->objectName(), u"Form5"_s);
        QCOMPARE(form->windowTitle(), u"movra ビューワーソフト"_s);
        // The client area of the design below the menu bar.
        QCOMPARE(form->width(), twipsToPixels(10605));
        // The form's height includes the menu bar, so it is taken off before the comparison. At 15
        // twips to the pixel the design's 10605 × 7395 comes to 707 × 493 pixels.
        QCOMPARE(form->height() - form->menuBar()->height(), twipsToPixels(7395));
    }

    // The window never gets smaller than 8000 × 4000 twips, measured with its classic frame
    // (4-pixel borders, 23-pixel caption).
    void minimumSize_data() {
        QTest::addColumn<QSize>("asked");
        // Each row asks for too little in one direction or in both. 6000 twips are 400 pixels and
        // 3000 are 200, while the other side of the first two rows is large enough and must be
        // kept as asked.
        QTest::newRow("6000 wide") << QSize(6000 / TwipsPerPixel, 500);
        QTest::newRow("3000 high") << QSize(700, 3000 / TwipsPerPixel);
        QTest::newRow("both") << QSize(100, 100);
    }
    void minimumSize() {
        QFETCH(QSize, asked);
        const QSize smallest = form5MinimumWidgetSize();
        const double outerWidth = form5OuterWidthTwips(smallest.width());
        const double outerHeight = (smallest.height() + 2 * 4 + 23) * double(TwipsPerPixel);
        // The half-open ranges demand the smallest whole pixel that reaches the limit. For the
        // width, 8000 / 15 = 533.3, so 534 outer pixels or 8010 twips, leaving 526 without the
        // borders. For the height, 267 outer pixels make 4005 twips, leaving 236 after 8 for
        // borders and 23 for the caption.
        QVERIFY(outerWidth >= 8000 && outerWidth < 8000 + TwipsPerPixel);
        QVERIFY(outerHeight >= 4000 && outerHeight < 4000 + TwipsPerPixel);

        const auto form = shownForm();
        form->resize(asked);
        // Only the side that is too small is raised: 400 × 500 becomes 526 × 500, and 100 × 100
        // becomes 526 × 236. QTRY_COMPARE keeps checking for a while, since a resize may settle
        // only after further events.
        QTRY_COMPARE(form->size(), asked.expandedTo(smallest));
    }

    // Drive1 from 100 to 2100, Dir1 from 100 to 2200, the bar from 2200 to 2300, the
    // thumbnails from 2300 to 100 short of the right edge; all under the toolbar, the
    // thumbnails down to the status bar.
    void standardLayout() {
        const auto form = shownForm();
        const double toolbar = control(*form, u"Toolbar1"_s)->height() * TwipsPerPixel;
        // The right edge is measured from the client width, whereas the progress box and the
        // splitter's right limit go by the outer width with its borders.
        const double inner = form->width() * TwipsPerPixel;
        const QRectF drive = placeInTwips(*form, control(*form, u"Drive1"_s));
        const QRectF folders = placeInTwips(*form, control(*form, u"Dir1"_s));
        const QRectF bar = placeInTwips(*form, control(*form, u"mSEP"_s));
        const QRectF list = placeInTwips(*form, control(*form, u"ListView1"_s));
        const QRectF status = placeInTwips(*form, control(*form, u"StatusBar1"_s));
        QVERIFY(nearTwips(drive.left(), 100) && nearTwips(drive.right(), 2100));
        QVERIFY(nearTwips(folders.left(), 100) && nearTwips(folders.right(), 2200));
        QVERIFY(nearTwips(bar.left(), 2200) && nearTwips(bar.right(), 2300));
        QVERIFY(nearTwips(list.left(), 2300) && nearTwips(list.right(), inner - 100));
        // Vertical edges are compared exactly because both sides are whole pixels turned into
        // twips. The horizontal ones above come from twips values that need not fall on a pixel,
        // so they go through nearTwips.
        QCOMPARE(drive.top(), toolbar);
        QCOMPARE(list.top(), toolbar);
        QCOMPARE(bar.top(), toolbar);
        QCOMPARE(list.bottom(), status.top());
        QVERIFY(folders.top() > drive.bottom());
        QVERIFY(folders.bottom() <= status.top());
        // At rest the bar begins at the toolbar but is only as tall as the folder list, which
        // begins further down, below the drive list. It reaches the status bar only while it is
        // being dragged.
        QCOMPARE(bar.height(), folders.height());
    }

    // The progress box sits in the status bar after its third panel and ends 300 short of the
    // window's outer right edge.
    void progressBoxInTheStatusBar() {
        const auto form = shownForm();
        const QRectF working = placeInTwips(*form, control(*form, u"WORKING"_s));
        const QRectF third = placeInTwips(*form, control(*form, u"Panel3"_s));
        const QRectF status = placeInTwips(*form, control(*form, u"StatusBar1"_s));
        QCOMPARE(control(*form, u"Panel1"_s)->width(), twipsToPixels(800));
        QCOMPARE(control(*form, u"Panel2"_s)->width(), twipsToPixels(1600));
        // The panel was rounded to whole pixels before placeInTwips turned it back, so the
        // expected width goes through the same rounding. Comparing with a plain 1600 would fail,
        // as 1600 is not a multiple of 15.
        QCOMPARE(third.width(), twipsToPixels(1600) * double(TwipsPerPixel));
        QVERIFY(nearTwips(working.left(), third.right() + 20));
        // For the starting width of 707 pixels the outer width is (707 + 8) × 15 = 10725, so the
        // box ends at 10425 twips. That is pixel 695, 12 short of the client's right edge.
        QVERIFY(nearTwips(working.right(), form5OuterWidthTwips(form->width()) - 300));
        QCOMPARE(working.bottom(), status.bottom());

        // The box has its own canvas image, so the cleared colour is read from that image and not
        // from the widget's palette.
        form->clearWorkingBox();
        const QImage shown = control<PictureBoxWidget>(*form, u"WORKING"_s)->canvas().image();
        QCOMPARE(shown.pixelColor(5, 5), form->palette().color(QPalette::Button));
    }

    void splitter_data() {
        QTest::addColumn<int>("pointerX");   // where the pointer goes, pixels in the client area
        QTest::addColumn<double>("barLeft"); // -1: the pointer's place less half the bar
        // Let go in the middle: the bar settles with its middle under the pointer.
        QTest::newRow("middle") << 300 << -1.0;
        // Against the drive list: 60 right of its right edge, the folder list 2050 wide.
        QTest::newRow("far left") << -200 << 2160.0;
        // Pixel 143 is 2145 twips, already right of the drive list's edge at 2100, yet the bar
        // still has to end at 2160 as in the row above.
        QTest::newRow("just right of the limit") << 143 << 2160.0;
        // Beyond two thirds of the window (outer width (707 + 8) × 15 = 10725): held there.
        QTest::newRow("far right") << 690 << 10725 * 2 / 3.0 + 90;
    }
    void splitter() {
        QFETCH(int, pointerX);
        QFETCH(double, barLeft);
        const auto form = shownForm();
        auto* bar = control<PictureBoxWidget>(*form, u"mSEP"_s);
        // Has to be read before the press, which turns the bar dark. The last check of the test
        // needs the resting colour to see that the release brings it back.
        const QColor face = barColour(*form);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 40));
        QCOMPARE(barColour(*form), QColor(0x40, 0x40, 0x40));
        // Mouse events carry positions relative to the bar, so the pointer's place in the client
        // area is reduced by the bar's own x. It is negative when the pointer is left of the bar.
        const int pointerInBar = pointerX - bar->mapTo(form.get(), QPoint(0, 0)).x();
        // The expected place starts from the layout's exact twips and not from the rounded pixel.
        // With the bar drawn at pixel 147, a pointer at 300 is 153 pixels into it, which gives
        // 2200 + 153 × 15 - 50 = 4445; the 50 is half of the bar's 100 twips.
        if (barLeft < 0)
            barLeft = form->currentLayout().mSEP.left + pointerInBar * 15.0 - 50;
        // The move cannot be left out: it is what records where the bar should go, and a release
        // without one sends the bar to its left limit, as firstClickOnTheBar shows. The move also
        // shifts the bar, so the release has to work out its position afresh to stay at the same
        // place in the window.
        QTest::mouseMove(bar, QPoint(pointerInBar, 40));
        QTest::mouseRelease(bar, Qt::LeftButton, {},
                            QPoint(pointerX - bar->mapTo(form.get(), QPoint(0, 0)).x(), 40));

        // After a drag the folder list still starts at 100 but stops 10 short of the bar, hence
        // 110. A bar at 2160 leaves 2050 and one at 7240 leaves 7130. In the standard layout that
        // gap does not exist, because the list ends at 2200 where the bar begins.
        const double folderWidth = barLeft - 110;
        // The layout's stored twips are compared with the exact values, and the widgets below only
        // to the nearest pixel. A mistake in the calculation and a mistake in placing the widgets
        // therefore show up separately.
        QCOMPARE(form->currentLayout().mSEP.left, barLeft);
        QCOMPARE(form->currentLayout().Dir1.width, folderWidth);
        QVERIFY(nearTwips(placeInTwips(*form, bar).left(), barLeft));
        const QRectF folders = placeInTwips(*form, control(*form, u"Dir1"_s));
        const QRectF list = placeInTwips(*form, control(*form, u"ListView1"_s));
        QVERIFY(nearTwips(folders.left(), 100) && nearTwips(folders.right(), barLeft - 10));
        QVERIFY(nearTwips(list.left(), barLeft + 100));
        // A drag leaves the thumbnails 90 twips short of the right edge, while the standard layout
        // leaves 100.
        QVERIFY(nearTwips(list.right(), form->width() * 15.0 - 90));
        // The drive list keeps its width.
        QVERIFY(nearTwips(placeInTwips(*form, control(*form, u"Drive1"_s)).right(), 2100));
        QCOMPARE(barColour(*form), face);
    }

    // While the bar is dragged it follows the pointer over the whole height between the
    // toolbar and the status bar; a move without the left button, or with another one as well,
    // does nothing.
    void barFollowsOnlyTheLeftButton() {
        const auto form = shownForm();
        auto* bar = control<PictureBoxWidget>(*form, u"mSEP"_s);
        const QRect before = bar->geometry();
        // The events are built by hand because QTest::mouseMove has no parameter for the buttons
        // held. In a move event the button argument is NoButton, and the held ones go in the
        // argument after it.
        QMouseEvent rightDrag(QEvent::MouseMove, QPointF(80, 40), bar->mapToGlobal(QPointF(80, 40)),
                              Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the geometry can be compared straight
        // away.
        QApplication::sendEvent(bar, &rightDrag);
        QMouseEvent bothDrag(QEvent::MouseMove, QPointF(80, 40), bar->mapToGlobal(QPointF(80, 40)),
                             Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &bothDrag);
        QCOMPARE(bar->geometry(), before);

        QMouseEvent leftDrag(QEvent::MouseMove, QPointF(80, 40), bar->mapToGlobal(QPointF(80, 40)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &leftDrag);
        // During the drag it is the bar's left edge that goes to the pointer, 80 pixels on from
        // where it was. Only the release shifts it by half its width to bring its middle there, as
        // the splitter test expects.
        QCOMPARE(bar->x(), before.x() + 80);
        const QRectF placed = placeInTwips(*form, bar);
        QCOMPARE(placed.top(), control(*form, u"Toolbar1"_s)->height() * double(TwipsPerPixel));
        QCOMPARE(placed.bottom(), placeInTwips(*form, control(*form, u"StatusBar1"_s)).top());
    }

    // SplitterPos starts at 0: a click on the bar as the first thing sends it to its left limit.
    void firstClickOnTheBar() {
        const auto form = shownForm();
        auto* bar = control<PictureBoxWidget>(*form, u"mSEP"_s);
        QCOMPARE(form->splitterPos(), 0.0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, 40));
        // The standard layout had put the bar at 2200, so this click moves it although the pointer
        // never did. The folder list follows at 2160 - 110 = 2050.
        QCOMPARE(form->currentLayout().mSEP.left, 2160.0);
        QCOMPARE(form->currentLayout().Dir1.width, 2050.0);
    }

    // A dragged bar lasts until the window's next resize, which brings the standard layout back.
    void resizeRestoresTheStandardLayout() {
        const auto form = shownForm();
        auto* bar = control<PictureBoxWidget>(*form, u"mSEP"_s);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(3, 40));
        QTest::mouseMove(bar, QPoint(150, 40));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(150, 40));
        // Makes sure the drag took effect, without which the checks after the resize would prove
        // nothing. By the rule in the splitter test the bar stands at 2200 + 150 × 15 - 50 = 4400.
        QVERIFY(form->currentLayout().mSEP.left > 3000);

        form->resize(form->width() + 40, form->height() + 20);
        // The layout is redone when the resize event is handled, which may be after resize() has
        // returned, so the first check retries. The ones after it can then compare at once.
        QTRY_COMPARE(form->currentLayout().mSEP.left, 2200.0);
        QCOMPARE(form->currentLayout().Dir1.width, 2100.0);
        QVERIFY(nearTwips(placeInTwips(*form, bar).left(), 2200));
        const QRectF list = placeInTwips(*form, control(*form, u"ListView1"_s));
        QVERIFY(nearTwips(list.right(), form->width() * 15.0 - 100));
    }

    // Busy operations lock the toolbar, the lists and the menus in one order and free them in
    // another.
    void browsingLockOrder() {
        Form5 form;
        // Declared after the form, so it is destroyed first and its filters and connections are
        // gone before the form's widgets are.
        EnabledRecorder recorder;
        for (const char* name : {"Toolbar1", "Drive1", "Dir1"})
            recorder.watch(control(form, QString::fromLatin1(name)));
        for (const char* name : {"mFILE", "mTOOL", "mHELP"})
            recorder.watch(control<QMenu>(form, QString::fromLatin1(name)));
        form.disableBrowsing();
        // Comparing the whole list checks the order and also that each control changes exactly
        // once. On unlocking, the toolbar and the two lists come back in reverse, while the menus
        // keep the same order both times.
        QCOMPARE(recorder.names, QStringList({u"Toolbar1"_s, u"Drive1"_s, u"Dir1"_s, u"mFILE"_s,
                                              u"mTOOL"_s, u"mHELP"_s}));
        QVERIFY(!control<QMenu>(form, u"mTOOL"_s)->menuAction()->isEnabled());
        recorder.names.clear();
        form.enableBrowsing();
        QCOMPARE(recorder.names, QStringList({u"Dir1"_s, u"Drive1"_s, u"Toolbar1"_s, u"mFILE"_s,
                                              u"mTOOL"_s, u"mHELP"_s}));
    }

    void mainWindowsTogether() {
        Form5 form;
        QWidget player;
        // Any QWidget will do as the player here, since only its enabled state is looked at.
        form.setPlayerWindow(&player);
        form.setMainWindowsEnabled(false);
        QVERIFY(!form.isEnabled());
        QVERIFY(!player.isEnabled());
        form.setMainWindowsEnabled(true);
        QVERIFY(form.isEnabled());
        QVERIFY(player.isEnabled());
    }

    // Dir1 shows the path down from its drive, the folder itself and its sub-folders; setting
    // another path raises its Change event once.
    void folderList() {
        QTemporaryDir dir;
        // Created out of alphabetical order, so that the sorted list of children expected below
        // cannot come about by chance.
        for (const char* name : {"b_second", "A_first", ".hidden", "c_third"})
            QDir(dir.path()).mkdir(QString::fromLatin1(name));
        Form5 form;
        // Both drives contain the folder, since "/" is the start of any absolute path. The tree
        // has to begin at the deeper one, which is why exactly one top-level item with the
        // folder's own path is expected.
        form.setDrives({{u"/"_s, false}, {dir.path() + u'/', true}});
        QSignalSpy changed(&form, &Form5::folderChanged);
        form.setFolderListPath(dir.path() + u'/');
        QCOMPARE(changed.size(), 1);
        // The path goes in with a trailing slash and is reported without it.
        QCOMPARE(changed[0][0].toString(), dir.path());
        QCOMPARE(form.folderListPath(), dir.path());
        QCOMPARE(form.selectedFolder(), dir.path());

        // The folder is the root of its (removable) drive; its sub-folders under it, hidden
        // ones left out.
        auto* tree = control<QTreeWidget>(form, u"Dir1"_s);
        QCOMPARE(tree->topLevelItemCount(), 1);
        const QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), dir.path());
        QStringList children;
        for (int i = 0; i < root->childCount(); ++i)
            children.append(root->child(i)->text(0));
        QCOMPARE(children, QStringList({u"A_first"_s, u"b_second"_s, u"c_third"_s}));

        // The same folder without the slash counts as no change, so no second signal may come. A
        // path that does not exist, tried next, leaves the current one in place.
        form.setFolderListPath(dir.path());
        QCOMPARE(changed.size(), 1);
        form.setFolderListPath(dir.filePath(u"missing"_s));
        QCOMPARE(form.folderListPath(), dir.path());
    }

    // A click on a folder selects it and asks for a scan; a double click makes it Dir1's path.
    void folderClicks() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(u"rec/inner"_s);
        const auto form = shownForm();
        form->setFolderListPath(dir.path());
        auto* tree = control<QTreeWidget>(*form, u"Dir1"_s);
        // The search is recursive because no drives were set in this test and the folder may sit
        // several levels below the tree's root.
        QTreeWidgetItem* rec = tree->findItems(u"rec"_s, Qt::MatchExactly | Qt::MatchRecursive)[0];
        const QPoint at = tree->visualItemRect(rec).center();
        QSignalSpy clicked(form.get(), &Form5::folderClicked);
        QSignalSpy changed(form.get(), &Form5::folderChanged);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        // A single click changes selectedFolder but not folderListPath, so folderChanged must stay
        // silent until the double click below.
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(form->selectedFolder(), dir.filePath(u"rec"_s));
        QCOMPARE(changed.size(), 0);

        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        // Retried because the new path may be taken over only after the double click has been
        // handled.
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(form->folderListPath(), dir.filePath(u"rec"_s));
        QCOMPARE(form->selectedFolder(), dir.filePath(u"rec"_s));
        // Searches the tree again instead of reusing the earlier item: once rec is Dir1's path,
        // its own sub-folder has to be listed.
        QVERIFY(!tree->findItems(u"inner"_s, Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    }

    // Drive1's Change event comes with the user's choice and with a change from code, except
    // when the code asks for quiet.
    void driveList() {
        Form5 form;
        form.setDrives({{u"/"_s, false}, {u"/media/card/"_s, true}});
        // Attached after setDrives, so that whatever filling the list raises is not counted.
        QSignalSpy changed(&form, &Form5::driveChanged);
        form.setDrive(u"/"_s, Form5::DriveChange::Quiet);
        QCOMPARE(form.drive(), u"/"_s);
        QCOMPARE(changed.size(), 0);
        form.setDrive(u"/media/card/"_s);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toString(), u"/media/card/"_s);
        // Stands in for the user's choice by changing the combo box directly. Index 0 is "/", the
        // first drive given to setDrives, so the current drive really changes and a second signal
        // is due.
        control<QComboBox>(form, u"Drive1"_s)->setCurrentIndex(0);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[1][0].toString(), u"/"_s);
    }

    // Dragging a thumbnail moves nothing and starts no drag: the row pressed stays the one
    // selected, and the rows passed over are not taken in.
    void thumbnailNeverDrags() {
        SampleFolder folder(4);
        const auto form = shownForm();
        form->showThumbnails(folder.rows(64), 64);
        QListWidget* list = form->recordingList();
        QVERIFY(!list->dragEnabled());
        QCOMPARE(list->dragDropMode(), QAbstractItemView::NoDragDrop);

        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        // The pointer passes over every other row before the release on row 3. A list that
        // extended its selection with the pointer would end up with four rows selected instead of
        // one.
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
        const auto form = shownForm();
        form->showThumbnails(folder.rows(64), 64);
        QListWidget* list = form->recordingList();
        list->setCurrentRow(1);
        const QPoint empty(list->viewport()->width() - 5, list->viewport()->height() - 5);
        // Confirms that the spot near the bottom right corner is background. If thumbnails ever
        // reached that far, the test would stop here and not fail later for a misleading reason.
        QVERIFY(list->itemAt(empty) == nullptr);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, empty);
        QTest::mouseMove(list->viewport(), empty - QPoint(20, 20));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, empty - QPoint(20, 20));
        // Row 1 was made current beforehand, so an invalid index can only come from the drag.
        QVERIFY(!list->currentIndex().isValid());
    }

    void labelsCannotBeEdited() {
        SampleFolder folder(2);
        const auto form = shownForm();
        form->showThumbnails(folder.rows(64), 64);
        QListWidget* list = form->recordingList();
        QVERIFY(!(list->item(0)->flags() & Qt::ItemIsEditable));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        // F2 and a second click on a selected item are the usual ways to start editing in an item
        // view. An editor would appear as a QLineEdit inside the list, which is what the last
        // check looks for.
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
        const auto form = shownForm();
        form->showThumbnails(folder.rows(64), 64);
        QListWidget* list = form->recordingList();
        QSignalSpy open(form.get(), &Form5::openRequested);
        const QPoint at = rowCentre(list, 1);
        if (before == u"left"_s)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (before == u"right"_s)
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
        // The two flags are kept apart: a left click sets only the first, a right click only the
        // second, and without a click both are false.
        QCOMPARE(form->listClicked(), before == u"left"_s);
        QCOMPARE(form->listRightClicked(), before == u"right"_s);
        // A bare double click, as when the first click went to another window.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTEST(int(open.size()), "opens");
        // Checked for every row, so the flags have to be cleared even when the double click opened
        // nothing. A leftover left click would otherwise let a later lone double click open a
        // recording.
        QVERIFY(!form->listClicked());
        QVERIFY(!form->listRightClicked());
    }

    void command3Opens() {
        Form5 form;
        QSignalSpy open(&form, &Form5::openRequested);
        auto* button = control<QPushButton>(form, u"Command3"_s);
        QCOMPARE(button->text(), u"開く"_s);
        // Raises the same openRequested signal as a double click on a thumbnail, but needs no
        // earlier click on the list.
        button->click();
        QCOMPARE(open.size(), 1);
    }

    // Rows keep their table index; a frame that could not be decoded gives a row without a
    // picture.
    void thumbnailRows() {
        Form5 form;
        // The first picture is 64 pixels wide while the list is asked for 128, so the icon size
        // checked below must come from the argument and not from the picture.
        QList<ThumbnailRow> rows{{QImage(64, 64, QImage::Format_RGB32), u"one"_s, 0},
                                 {QImage(), u"two"_s, 1}};
        form.showThumbnails(rows, 128);
        QListWidget* list = form.recordingList();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->iconSize(), QSize(128, 128));
        QCOMPARE(list->item(1)->text(), u"two"_s);
        QVERIFY(!list->item(0)->icon().isNull());
        // A null image has to end as a null icon while the row and its text remain. Leaving the
        // row out would shift the rows after it away from their table index.
        QVERIFY(list->item(1)->icon().isNull());
        QVERIFY(list->gridSize().width() >= 128);
        form.selectRecordingRow(1);
        QVERIFY(form.recordingRowSelected(1));
        QVERIFY(!form.recordingRowSelected(0));
        // Row 7 does not exist; asking about it has to answer false.
        QVERIFY(!form.recordingRowSelected(7));
        form.clearRecordingRows();
        QCOMPARE(form.recordingRowCount(), 0);
    }

    // The browser as the user meets it on a card: the drive and folder lists on the card's
    // record folder, the recordings as thumbnails, two of them selected.
    void screenshots_data() {
        QTest::addColumn<int>("thumbSize");
        QTest::newRow("64") << 64;
        QTest::newRow("128") << 128;
    }
    void screenshots() {
        QFETCH(int, thumbSize);
        SampleFolder folder;
        const auto form = shownForm();
        form->setDrives({{u"/"_s, false}, {folder.dir.path() + u'/', true}});
        // Quiet, so that choosing the drive raises no driveChanged; the folder path is set
        // explicitly on the next line.
        form->setDrive(folder.dir.path() + u'/', Form5::DriveChange::Quiet);
        form->setFolderListPath(folder.dir.path());
        const QList<ThumbnailRow> rows = folder.rows(thumbSize);
        // Catches a failed build, which rows() would return as an empty list, before an empty
        // browser is photographed.
        QCOMPARE(rows.size(), 9);
        form->showThumbnails(rows, thumbSize);
        form->selectRecordingRow(1);
        form->selectRecordingRow(3);
        // Lets pending layout and paint events run first, so the picture shows the thumbnails and
        // the selection in place.
        QTest::qWait(50);
        saveShot(*form, u"browser-%1.png"_s.arg(thumbSize));
    }
};

QTEST_MAIN(TestForm5)
#include "test_form5.moc"
