#pragma once

#include "ordering/recording_filter.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace movra {

// The compact row above the thumbnails that narrows the list: capture days from / to, the
// trigger kind and a least peak G, with a button that clears them and the count of what is
// shown. A day that cannot be read is marked, its reason shown on a line under the fields, and
// left out while the other fields apply; a from day after the to day is marked and lets nothing
// through.
class FilterRow : public QWidget {
    Q_OBJECT

public:
    explicit FilterRow(QWidget* parent = nullptr);

    RecordingFilter filter() const { return applied_; }
    // Shows filter in the fields (a click on the timeline sets the days this way); the filter the
    // fields applied last leaves them as they were typed.
    void setFilter(const RecordingFilter& filter);
    // "236 件" or, filtered, "236 件中 12 件".
    void setCounts(qsizetype shown, qsizetype total);
    // Whether every field says what it means (false while a day field is marked).
    bool fieldsValid() const;

Q_SIGNALS:
    void filterChanged(const movra::RecordingFilter& filter);
    // The line of a reason under the fields, or of the count, came or went: the row's height
    // hint changed.
    void heightChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCount();
    void applyFields();
    void showProblem(const QString& text);
    void showInFields(const RecordingFilter& filter);
    static void markDay(QLineEdit* field, const QString& problem);
    std::optional<QDate> dayOf(const QLineEdit* field, const QString& which,
                               QString* problem) const;

    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QComboBox* kind_ = nullptr;
    QDoubleSpinBox* minPeak_ = nullptr;
    QPushButton* clear_ = nullptr;
    QLabel* problem_ = nullptr;
    QLabel* count_ = nullptr;
    QHBoxLayout* fields_ = nullptr;
    QHBoxLayout* fieldsLine_ = nullptr;
    QHBoxLayout* countLine_ = nullptr;
    RecordingFilter applied_;
};

// The bar under the thumbnails when the list is longer than a page: "1–50 / 236", 前へ and 次へ.
class PageBar : public QWidget {
    Q_OBJECT

public:
    explicit PageBar(QWidget* parent = nullptr);

    // page of the list of total rows; the bar hides itself when one page holds them all.
    void setPage(int page, qsizetype total);
    int page() const { return page_; }

Q_SIGNALS:
    void pageRequested(int page);

private:
    QLabel* range_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    int page_ = 1;
    qsizetype total_ = 0;
};

} // namespace movra
