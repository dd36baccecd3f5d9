/*
 * Keeps chosen widgets out of a screen reader's view by marking them with dynamic properties and
 * giving their container a description that filters its children. Setting a container role
 * installs a Qt factory, which reads the role back from the property when Qt asks it about that
 * object. The three child overrides answer from one filtered list, so counts, positions and
 * lookups agree.
 */
#include "widgets/accessible_widgets.h"

#include <QLabel>
#include <QWidget>
#include <mutex>

namespace movra {

namespace {

constexpr const char* KeptOffProperty = "movraKeptOffAccessibility";
constexpr const char* ContainerRoleProperty = "movraAccessibleContainerRole";

QAccessibleInterface* containerAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    const QVariant role = widget->property(ContainerRoleProperty);
    // Null means "not mine": Qt then goes on to its other factories.
    if (!role.isValid())
        return nullptr;
    // Qt takes ownership and caches the interface, so a role set after this point does not reach
    // it.
    return new FilteredAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

// Qt asks its factories for every object it describes; this one answers for the containers that
// were given a role. A registration with Qt, made once for the process.
void registerContainerFactory() {
    static std::once_flag registered;
    std::call_once(registered, [] { QAccessible::installFactory(&containerAccessible); });
}

} // namespace

void keepOffAccessibility(QWidget* widget, bool off) {
    widget->setProperty(KeptOffProperty, off);
}

bool isKeptOffAccessibility(const QWidget* widget) {
    return widget->property(KeptOffProperty).toBool();
}

void labelForAccessibility(QWidget* control, const QString& text) {
    auto* label = new QLabel(text, control->parentWidget());
    label->setObjectName(control->objectName() + QStringLiteral("Label"));
    label->setBuddy(control);
    label->hide();
}

void setAccessibleContainerRole(QWidget* container, QAccessible::Role role) {
    registerContainerFactory();
    container->setProperty(ContainerRoleProperty, static_cast<int>(role));
}

FilteredAccessibleWidget::FilteredAccessibleWidget(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

QList<QAccessibleInterface*> FilteredAccessibleWidget::shownChildren() const {
    QList<QAccessibleInterface*> children;
    const int count = QAccessibleWidget::childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* child = QAccessibleWidget::child(i);
        const auto* widget = child != nullptr ? qobject_cast<QWidget*>(child->object()) : nullptr;
        // A child with no widget behind it stays in, since only a widget can carry the mark.
        if (child != nullptr && (widget == nullptr || !isKeptOffAccessibility(widget)))
            children.append(child);
    }
    return children;
}

int FilteredAccessibleWidget::childCount() const {
    return static_cast<int>(shownChildren().size());
}

// With children A, B and C and B kept off, child(1) is C and child(2) is null.
QAccessibleInterface* FilteredAccessibleWidget::child(int index) const {
    return shownChildren().value(index);
}

// A kept-off child gives -1. The cast only serves the comparison by address.
int FilteredAccessibleWidget::indexOfChild(const QAccessibleInterface* child) const {
    return static_cast<int>(shownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}

} // namespace movra
