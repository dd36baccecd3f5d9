/*
 * Shows a drawn canvas or a stored picture, passes mouse events on in canvas units and describes
 * the box to screen readers. A change on the canvas reaches the widget through a listener, which
 * asks for a repaint and announces a new value. Painting chooses between canvas and picture by
 * comparing the canvas's revision with the one noted when it was last sized. Screen reader actions
 * run the other way: they become key events sent to the box, and the accessible object then reads
 * the state back from it.
 */
#include "widgets/picture_box_widget.h"

#include "widgets/accessible_widgets.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <mutex>

namespace movra {

namespace {

// A picture box as a screen reader sees it: the role the box was given, the checked state of a
// check box, the value of a box that stands for one, and actions that press the keys the box
// answers to, so that an action does just what the keyboard does.
class PictureBoxAccessible final : public FilteredAccessibleWidget,
                                   public QAccessibleValueInterface {
public:
    explicit PictureBoxAccessible(PictureBoxWidget* box)
        : FilteredAccessibleWidget(box, box->accessibleRole()) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The value interface is offered only while the box has a value, so a plain button or
        // picture doesn't appear as adjustable.
        if (type == QAccessible::ValueInterface && box()->accessibleValue())
            return static_cast<QAccessibleValueInterface*>(this);
        return FilteredAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return valueOr(&Value::current); }
    QVariant minimumValue() const override { return valueOr(&Value::minimum); }
    QVariant maximumValue() const override { return valueOr(&Value::maximum); }
    QVariant minimumStepSize() const override { return 1.0; }
    // The value moves as the keys move it, one step at a time towards the value asked for.
    void setCurrentValue(const QVariant& value) override {
        const auto& shown = box()->accessibleValue();
        if (!shown)
            return;
        const double wanted = value.toDouble();
        // With keys that move the value by 1, going from 3 to 5 presses Right twice. The count
        // bounds the loop when the steps never land exactly on the wanted number.
        for (int guard = 0; guard < 10000 && box()->accessibleValue() &&
                            box()->accessibleValue()->current != wanted;
             ++guard) {
            const double before = box()->accessibleValue()->current;
            pressKey(before < wanted ? Qt::Key_Right : Qt::Key_Left);
            // A key that moves nothing, as at the end of the range or on a disabled box, ends the
            // loop.
            if (box()->accessibleValue()->current == before)
                break;
        }
    }

    QAccessible::Role role() const override { return box()->accessibleRole(); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (role() == QAccessible::CheckBox) {
            state.checkable = true;
            state.checked = box()->accessibleChecked();
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        switch (role()) {
        case QAccessible::Button:
            names << pressAction();
            break;
        case QAccessible::CheckBox:
            names << toggleAction() << pressAction();
            break;
        case QAccessible::Slider:
        case QAccessible::Chart:
            names << increaseAction() << decreaseAction();
            break;
        default:
            break;
        }
        return names;
    }

    void doAction(const QString& actionName) override {
        // Both names lead to Space, so a check box reacts alike to press and toggle. Names not
        // handled here, such as Qt's set-focus action, go to the base class.
        if (actionName == pressAction() || actionName == toggleAction())
            pressKey(Qt::Key_Space);
        else if (actionName == increaseAction())
            pressKey(Qt::Key_Right);
        else if (actionName == decreaseAction())
            pressKey(Qt::Key_Left);
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    using Value = PictureBoxWidget::AccessibleValue;

    PictureBoxWidget* box() const { return static_cast<PictureBoxWidget*>(widget()); }

    // The pointer to member lets one function serve current, minimum and maximum; a box without a
    // value gives an invalid QVariant.
    QVariant valueOr(double Value::*part) const {
        const auto& value = box()->accessibleValue();
        return value ? QVariant((*value).*part) : QVariant();
    }

    // sendEvent delivers before it returns, which lets setCurrentValue compare the value straight
    // after the call. The release follows the press so that handlers of either one see a whole
    // keystroke.
    void pressKey(Qt::Key key) const {
        if (!box()->isEnabled())
            return;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box(), &release);
    }
};

// Null tells Qt that this factory doesn't know the class, and it goes on looking. The name is
// matched before the cast, which relies on it.
QAccessibleInterface* pictureBoxAccessible(const QString& className, QObject* object) {
    if (className != QLatin1StringView(PictureBoxWidget::staticMetaObject.className()))
        return nullptr;
    return new PictureBoxAccessible(static_cast<PictureBoxWidget*>(object));
}

// Qt asks its factories for every widget it describes; ours answers for picture boxes. A
// registration with Qt, made once for the process.
void registerAccessibleFactory() {
    static std::once_flag registered;
    std::call_once(registered, [] { QAccessible::installFactory(&pictureBoxAccessible); });
}

} // namespace

PictureBoxWidget::PictureBoxWidget(const QString& name, QWidget* parent)
    : QWidget(parent) {
    registerAccessibleFactory();
    setObjectName(name);
    // Noted before anything is drawn, so showsCanvas() starts out false.
    blankRevision_ = canvas_.revision();
    canvas_.setChangeListener([this] { canvasChanged(); });
}

void PictureBoxWidget::canvasChanged() {
    update();
    const auto& value = canvas_.shownValue();
    if (value == announcedValue_)
        return;
    // Stored even when the value was cleared: after 5, none, 5 the second 5 differs from the last
    // stored state and is announced again.
    announcedValue_ = value;
    if (!value)
        return;
    QAccessibleValueChangeEvent event(this, value->current);
    QAccessible::updateAccessibility(&event);
}

void PictureBoxWidget::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBoxWidget::setAccessibleChecked(bool checked) {
    if (accessibleChecked_ == checked)
        return;
    accessibleChecked_ = checked;
    // This state names which flag changed, not its new setting; the new setting is read through
    // state(), so accessibleChecked_ must be updated first.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PictureBoxWidget::fitCanvas() {
    // A widget with no width or height still gets a canvas of at least 1 by 1.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    const qreal ratio = devicePixelRatioF();
    if (QSize(canvas_.widthPixels(), canvas_.heightPixels()) == wanted &&
        canvas_.pixelRatio() == ratio)
        return;
    canvas_.resize(wanted.width(), wanted.height(), ratio);
    // Taken after the resize, so that the resize itself doesn't count as drawing; the box shows
    // its picture again until the next drawing.
    blankRevision_ = canvas_.revision();
}

QPointF PictureBoxWidget::toCanvasUnits(QPointF pixels) const {
    // toPixels is linear in each axis, so two points give its inverse.
    const QPointF origin = canvas_.toPixels(QPointF(0, 0));
    // If (0,0) maps to pixel (10,20) and (1,1) to (12,23), a unit is (2,3) pixels, and pixel
    // (14,26) gives (2,2). An axis whose unit is zero yields 0 instead of a division by zero.
    const QPointF unit = canvas_.toPixels(QPointF(1, 1)) - origin;
    return {unit.x() == 0 ? 0 : (pixels.x() - origin.x()) / unit.x(),
            unit.y() == 0 ? 0 : (pixels.y() - origin.y()) / unit.y()};
}

void PictureBoxWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (showsCanvas())
        painter.drawImage(0, 0, canvas_.image());
    else if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
}

void PictureBoxWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCanvas();
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* event) {
    Q_EMIT mousePressed(event->button(), toCanvasUnits(event->position()));
}

void PictureBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    // A move has no single button of its own, so the set of buttons held down is passed.
    Q_EMIT mouseMoved(event->buttons(), toCanvasUnits(event->position()));
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    // Qt keeps sending the mouse to the pressed widget, so a release can arrive from outside it.
    // The test is made before mouseReleased is emitted, so a handler that resizes the box can't
    // alter whether clicked follows.
    const bool inside = rect().contains(event->position().toPoint());
    Q_EMIT mouseReleased(button, toCanvasUnits(event->position()));
    if (button == Qt::LeftButton && inside)
        Q_EMIT clicked();
}

} // namespace movra
