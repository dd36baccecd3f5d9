#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

class QWidget;

namespace movra {

// Leaves a widget out of what a screen reader sees: the description of its parent skips it.
// Works for children of picture boxes and of containers given a role with
// setAccessibleContainerRole.
void keepOffAccessibility(QWidget* widget, bool off = true);
bool isKeptOffAccessibility(const QWidget* widget);

// Describes a plain container (a frame, a toolbar, a status bar) with the given role, and leaves
// out those of its children that are kept off.
void setAccessibleContainerRole(QWidget* container, QAccessible::Role role);

// Gives a control a label that a screen reader reads as its name, without a label on screen: a
// drop-down's name is its current value otherwise.
void labelForAccessibility(QWidget* control, const QString& text);

// A widget's description whose children are the widget's children less those kept off.
class FilteredAccessibleWidget : public QAccessibleWidget {
public:
    FilteredAccessibleWidget(QWidget* widget, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QAccessibleInterface*> shownChildren() const;
};

} // namespace movra
