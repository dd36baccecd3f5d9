#include "widgets/list_controls.h"

#include "ordering/recording_pages.h"
#include "widgets/accessible_widgets.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace movra {

namespace {

const QString DayFormat = QStringLiteral("yyyy-MM-dd");

QLineEdit* dayField(const QString& objectName, const QString& accessibleName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    field->setAccessibleName(accessibleName);
    // A whole day, and the placeholder that shows its form, stay readable in a narrow window;
    // クリア empties the fields. The line edit's hint is 17 'x' wide inside its frame and
    // margins: the same frame and margins hold the widest of these texts.
    const QFontMetrics metrics = field->fontMetrics();
    int widest = 0;
    for (const QString& text :
         {field->placeholderText(), QStringLiteral("8888-88-88"), QStringLiteral("8888/88/88")})
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const int frame = field->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    field->setFixedWidth(widest + frame);
    return field;
}

} // namespace

FilterRow::FilterRow(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("FilterRow"));
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setSpacing(2);
    fieldsLine_ = new QHBoxLayout;
    fieldsLine_->setSpacing(4);
    fields_ = new QHBoxLayout;
    fields_->setSpacing(4);
    fieldsLine_->addLayout(fields_);
    fieldsLine_->addStretch(1);
    countLine_ = new QHBoxLayout;
    countLine_->addStretch(1);
    lines->addLayout(fieldsLine_);
    lines->addLayout(countLine_);

    from_ = dayField(QStringLiteral("FilterFrom"), tr("撮影日（から）"), this);
    to_ = dayField(QStringLiteral("FilterTo"), tr("撮影日（まで）"), this);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("FilterKind"));
    kind_->setAccessibleName(tr("記録の種類"));
    labelForAccessibility(kind_, tr("記録の種類"));
    kind_->addItem(tr("すべて"));
    kind_->addItem(tr("衝撃"), int(TriggerKind::Shock));
    kind_->addItem(tr("スイッチ"), int(TriggerKind::Switch));
    minPeak_ = new QDoubleSpinBox(this);
    minPeak_->setObjectName(QStringLiteral("FilterMinPeak"));
    minPeak_->setAccessibleName(tr("最大Gの下限"));
    minPeak_->setRange(0.0, 9.99);
    minPeak_->setSingleStep(0.1);
    minPeak_->setDecimals(2);
    minPeak_->setSpecialValueText(tr("指定なし"));
    minPeak_->setSuffix(QStringLiteral(" G"));
    clear_ = new QPushButton(tr("クリア"), this);
    clear_->setObjectName(QStringLiteral("FilterClear"));
    // Why a day field is marked, on a line of its own under the fields while there is a reason.
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("FilterProblem"));
    problem_->setStyleSheet(QStringLiteral("QLabel { color: #e02020; font-weight: bold; }"));
    problem_->setWordWrap(true);
    problem_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    problem_->hide();
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("FilterCount"));

    auto* days = new QLabel(tr("撮影日"), this);
    days->setBuddy(from_);
    auto* dash = new QLabel(tr("〜"), this);
    auto* peak = new QLabel(tr("最大G"), this);
    peak->setBuddy(minPeak_);
    for (QWidget* w :
         {static_cast<QWidget*>(days), static_cast<QWidget*>(from_), static_cast<QWidget*>(dash),
          static_cast<QWidget*>(to_), static_cast<QWidget*>(kind_), static_cast<QWidget*>(peak),
          static_cast<QWidget*>(minPeak_), static_cast<QWidget*>(clear_)})
        fields_->addWidget(w);
    fieldsLine_->addWidget(count_);
    lines->addWidget(problem_);

    for (QLineEdit* day : {from_, to_}) {
        connect(day, &QLineEdit::editingFinished, this, &FilterRow::applyFields);
        // A day written into a field without the keyboard (by a screen reader) applies at once,
        // as a typed one does when the field is left.
        connect(day, &QLineEdit::textChanged, this, [this, day] {
            if (!day->hasFocus())
                applyFields();
        });
    }
    connect(kind_, &QComboBox::currentIndexChanged, this, &FilterRow::applyFields);
    connect(minPeak_, &QDoubleSpinBox::valueChanged, this, &FilterRow::applyFields);
    connect(clear_, &QPushButton::clicked, this, [this] { showInFields({}); });
}

// A field's day; a text that names none leaves that end of the range open and says why.
std::optional<QDate> FilterRow::dayOf(const QLineEdit* field, const QString& which,
                                      QString* problem) const {
    const QString text = field->text().trimmed();
    const TypedDay typed = parseTypedDay(text);
    switch (typed.problem) {
    case TypedDay::Problem::None:
        break;
    case TypedDay::Problem::NotADate:
        *problem = tr("%1「%2」は日付ではありません（2008-06-01 か 2008/06/01 の形で入力します）")
                       .arg(which, text);
        break;
    case TypedDay::Problem::NoSuchDay:
        *problem = tr("%1 %2 という日はありません").arg(which, text);
        break;
    }
    return typed.day;
}

bool FilterRow::fieldsValid() const {
    return problem_->text().isEmpty();
}

// The fields as a filter: a date that names no day is left out (and marked with its reason) while
// the other fields apply; a range whose start lies after its end is applied, and lets nothing
// through.
void FilterRow::applyFields() {
    QString fromProblem;
    QString toProblem;
    RecordingFilter asked;
    asked.from = dayOf(from_, tr("開始日"), &fromProblem);
    asked.to = dayOf(to_, tr("終了日"), &toProblem);
    if (!asked.isValid()) {
        fromProblem = tr("開始日が終了日より後になっています");
        toProblem = fromProblem;
    }
    if (const QVariant kind = kind_->currentData(); kind.isValid())
        asked.kind = static_cast<TriggerKind>(kind.toInt());
    if (minPeak_->value() > 0)
        asked.minPeakG = minPeak_->value();
    markDay(from_, fromProblem);
    markDay(to_, toProblem);
    QStringList problems{fromProblem};
    if (toProblem != fromProblem)
        problems << toProblem;
    problems.removeAll(QString());
    showProblem(problems.join(QLatin1Char('\n')));
    if (asked == applied_)
        return;
    applied_ = asked;
    Q_EMIT filterChanged(applied_);
}

void FilterRow::showProblem(const QString& text) {
    problem_->setText(text);
    problem_->setToolTip(text);
    if (problem_->isHidden() == text.isEmpty())
        return;
    problem_->setHidden(text.isEmpty());
    // The row is a line taller or shorter: whoever places it places it again.
    Q_EMIT heightChanged();
}

void FilterRow::markDay(QLineEdit* field, const QString& problem) {
    const bool wrong = !problem.isEmpty();
    field->setStyleSheet(wrong ? QStringLiteral("QLineEdit { border: 2px solid #d01010; }")
                               : QString());
    field->setToolTip(problem);
    field->setProperty("invalid", wrong);
}

void FilterRow::setFilter(const RecordingFilter& filter) {
    // The fields say already what they asked for, the way it was typed (a wrong day included).
    if (filter == applied_)
        return;
    showInFields(filter);
}

void FilterRow::showInFields(const RecordingFilter& filter) {
    const QSignalBlocker blockFrom(from_);
    const QSignalBlocker blockTo(to_);
    const QSignalBlocker blockKind(kind_);
    const QSignalBlocker blockPeak(minPeak_);
    from_->setText(filter.from ? filter.from->toString(DayFormat) : QString());
    to_->setText(filter.to ? filter.to->toString(DayFormat) : QString());
    kind_->setCurrentIndex(filter.kind ? kind_->findData(int(*filter.kind)) : 0);
    minPeak_->setValue(filter.minPeakG.value_or(0.0));
    applyFields();
}

void FilterRow::setCounts(qsizetype shown, qsizetype total) {
    count_->setText(applied_.isEmpty() ? tr("%1 件").arg(total)
                                       : tr("%1 件中 %2 件").arg(total).arg(shown));
    placeCount();
}

void FilterRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCount();
}

// The count stands at the end of the fields' line when both fit the row's width, else on a line
// of its own under the fields: never cut.
void FilterRow::placeCount() {
    const QMargins margins = layout()->contentsMargins();
    const int needed = margins.left() + fields_->sizeHint().width() + fieldsLine_->spacing() +
                       count_->sizeHint().width() + margins.right();
    const bool beside = needed <= width();
    QHBoxLayout* line = beside ? fieldsLine_ : countLine_;
    if (line->indexOf(count_) >= 0)
        return;
    (beside ? countLine_ : fieldsLine_)->removeWidget(count_);
    line->addWidget(count_);
    // The row is a line taller or shorter: whoever places it places it again.
    Q_EMIT heightChanged();
}

PageBar::PageBar(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PageBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    previous_ = new QPushButton(tr("前へ"), this);
    previous_->setObjectName(QStringLiteral("PagePrevious"));
    previous_->setToolTip(tr("前の50件 (Ctrl+PgUp)"));
    next_ = new QPushButton(tr("次へ"), this);
    next_->setObjectName(QStringLiteral("PageNext"));
    next_->setToolTip(tr("次の50件 (Ctrl+PgDn)"));
    range_ = new QLabel(this);
    range_->setObjectName(QStringLiteral("PageRange"));
    row->addStretch(1);
    row->addWidget(previous_);
    row->addWidget(range_);
    row->addWidget(next_);
    row->addStretch(1);
    connect(previous_, &QPushButton::clicked, this, [this] { Q_EMIT pageRequested(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { Q_EMIT pageRequested(page_ + 1); });
    setPage(1, 0);
}

void PageBar::setPage(int page, qsizetype total) {
    page_ = page;
    total_ = total;
    const PageRows rows = pageRows(page, total);
    range_->setText(tr("%1–%2 / %3").arg(rows.first + 1).arg(rows.first + rows.count).arg(total));
    // The button that turns unusable on the first or last page hands its focus to the other.
    const bool previousHadFocus = previous_->hasFocus();
    const bool nextHadFocus = next_->hasFocus();
    previous_->setEnabled(page > 1);
    next_->setEnabled(page < pageCount(total));
    if (nextHadFocus && !next_->isEnabled() && previous_->isEnabled())
        previous_->setFocus(Qt::OtherFocusReason);
    else if (previousHadFocus && !previous_->isEnabled() && next_->isEnabled())
        next_->setFocus(Qt::OtherFocusReason);
    setVisible(pageCount(total) > 1);
}

} // namespace movra
