// What a screen reader finds in each window: every control a person can operate carries a name,
// the picture controls report what they are and can be worked through their actions, and the
// thumbnails say what each recording is.

#include "support/controls.h"
#include "support/started_viewer.h"
#include "windows/card_care_window.h"
#include "windows/graph_area.h"
#include "windows/player_window.h"
#include "windows/settings_dialog.h"
#include "windows/version_box.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace movra;
using namespace movra::fixtures;
using namespace Qt::StringLiterals;

namespace {

bool isOperableRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

bool isActionable(QAccessibleInterface& node) {
    const QAccessibleActionInterface* actions = node.actionInterface();
    return actions != nullptr && !actions->actionNames().isEmpty();
}

// Where a node lies, by the object names on the way down, for the failure message.
QString describe(QAccessibleInterface& node, const QString& path) {
    const QObject* object = node.object();
    const QString name = object != nullptr ? object->objectName() : QString();
    return path + u'/' + (name.isEmpty() ? u"(role %1)"_s.arg(int(node.role())) : name);
}

// The visible operable controls under root (root included) that have no accessible name.
void collectUnnamed(QAccessibleInterface& node, const QString& path, QStringList& unnamed,
                    int depth = 0) {
    if (node.state().invisible || depth > 40)
        return;
    const QString here = describe(node, path);
    const bool operable =
        isOperableRole(node.role()) || node.state().focusable || isActionable(node);
    // A scroll bar is the list's own part; its name is Qt's business.
    if (operable && node.role() != QAccessible::ScrollBar &&
        node.text(QAccessible::Name).trimmed().isEmpty())
        unnamed.append(here);
    for (int i = 0; i < node.childCount(); ++i) {
        if (QAccessibleInterface* child = node.child(i))
            collectUnnamed(*child, here, unnamed, depth + 1);
    }
}

QStringList unnamedControls(QWidget& window) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    if (root == nullptr)
        return {u"no accessible interface for the window"_s};
    QStringList unnamed;
    collectUnnamed(*root, QString(), unnamed);
    return unnamed;
}

// The whole program with three recordings opened in the player, every window shown once.
struct AllWindows {
    StartedViewer s{{u"20080101_000001"_s, u"20080101_000002"_s, u"20080101_000003"_s}};
    QPointer<VersionBox> versionBox;

    AllWindows() {
        control<QAction>(s.browser, u"t_ALL"_s)->trigger();
        if (!QTest::qWaitForWindowExposed(&s.player))
            qFatal("the player was not shown");
    }
    QWidget& window(const QString& which) {
        if (which == u"browser")
            return s.browser;
        if (which == u"player")
            return s.player;
        if (which == u"settings")
            return s.viewer.settingsDialog();
        if (which == u"version") {
            if (versionBox.isNull()) {
                versionBox =
                    VersionBox::showVersionBox(&s.player, {&s.player, &s.browser}, s.fakes.clock,
                                               s.fakes.files, s.viewer.gate());
                versionBox->finishAnimation();
            }
            return *versionBox;
        }
        CardCareWindow& care = s.viewer.cardCareWindow();
        care.begin(u"check"_s, u"checking"_s, s.desktop.path());
        care.addLine(u"line"_s, true);
        care.finish(u"summary"_s);
        care.show();
        return care;
    }
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyOperableControlHasAName_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"browser", "player", "settings", "version", "card care"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyOperableControlHasAName() {
        QFETCH(QString, window);
        AllWindows all;
        QWidget& shown = all.window(window);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        const QStringList unnamed = unnamedControls(shown);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    // The picture controls of the player say what they are, and their actions do what their
    // keys do: the step button steps, a curve toggle switches its curve and reports it checked,
    // the speed slider moves a step.
    void pictureControlsActAsTheirRoles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("action");
        QTest::newRow("step forward") << u"Picture11"_s << int(QAccessible::Button)
                                      << QAccessibleActionInterface::pressAction();
        QTest::newRow("curve X") << u"Image18"_s << int(QAccessible::CheckBox)
                                 << QAccessibleActionInterface::toggleAction();
        QTest::newRow("speed") << u"pWIDTH"_s << int(QAccessible::Slider)
                               << QAccessibleActionInterface::increaseAction();
    }
    void pictureControlsActAsTheirRoles() {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, action);
        AllWindows all;
        PlayerWindow& player = all.s.player;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control(player, name));
        QVERIFY(node != nullptr);
        QCOMPARE(int(node->role()), role);
        QVERIFY(node->actionInterface() != nullptr);
        QVERIFY(node->actionInterface()->actionNames().contains(action));

        QSignalSpy clicked(&player, &PlayerWindow::transportClicked);
        QSignalSpy toggled(&player.graphArea(), &GraphArea::graphToggleClicked);
        QSignalSpy stepped(&player, &PlayerWindow::sliderStepped);
        const bool wasChecked = node->state().checked;
        node->actionInterface()->doAction(action);
        if (role == QAccessible::Button) {
            QCOMPARE(clicked.size(), 1);
            QCOMPARE(clicked.first().first().value<TransportButton>(),
                     TransportButton::StepForward);
        } else if (role == QAccessible::CheckBox) {
            QCOMPARE(toggled.size(), 1);
            QVERIFY(node->state().checkable);
            QCOMPARE(bool(node->state().checked), !wasChecked);
        } else {
            QCOMPARE(stepped.size(), 1);
            QCOMPARE(stepped.first().at(1).toInt(), +1);
        }
    }

    // Each thumbnail, in the browser and in the player's list, says which recording it is, what
    // set it off and its peak, which the picture alone shows.
    void thumbnailsSayTheirKindAndPeak() {
        AllWindows all;
        for (QListWidget* list : {all.s.browserList(), all.s.player.playerList()}) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
            QVERIFY(node != nullptr);
            QCOMPARE(node->childCount() > 0, true);
            QAccessibleInterface* item = nullptr;
            for (int i = 0; i < node->childCount() && item == nullptr; ++i) {
                if (node->child(i)->role() == QAccessible::ListItem)
                    item = node->child(i);
            }
            QVERIFY(item != nullptr);
            QCOMPARE(item->text(QAccessible::Name), u"20080101_000001"_s);
            QCOMPARE(item->text(QAccessible::Description), u"衝撃、最大 1.20G"_s);
        }
        // The graph strip names the curves it shows.
        QAccessibleInterface* strip =
            QAccessible::queryAccessibleInterface(control(all.s.player, u"Picture6"_s));
        QVERIFY(strip->text(QAccessible::Description).contains(u"合成"_s));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
