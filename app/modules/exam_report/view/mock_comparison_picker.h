#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/report_services/series_analytics_payload.h"

class QComboBox;
class ReportServices;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// Two finished attempts of the series picked from two lists (the earliest and the latest at
// first) and "Compare", which opens the comparison sheet. Compare is off until two different
// attempts are picked.
class MockComparisonPicker : public QWidget {
    Q_OBJECT
public:
    // `services` is not owned.
    MockComparisonPicker(QList<series_analytics::SeriesAttempt> attempts, ReportServices* services, QWidget* parent = nullptr);

    QString attemptA() const { return a_; }
    QString attemptB() const { return b_; }
    void choose(const QString& a, const QString& b);
    sheet_parts::CtaButton* compareButton() const { return compare_; }

private:
    void refresh();
    void openSheet();

    QList<series_analytics::SeriesAttempt> selectable_;
    QPointer<ReportServices> services_;
    QString a_, b_;
    QComboBox* listA_ = nullptr;
    QComboBox* listB_ = nullptr;
    sheet_parts::CtaButton* compare_ = nullptr;
};

// "Compare attempts": the two attempts' figures, the topics that moved most and the overall
// change, with a spinner while the comparison loads and Retry when it could not be had.
class MockCompareSheet : public QWidget {
    Q_OBJECT
public:
    MockCompareSheet(series_analytics::SeriesAttempt a, series_analytics::SeriesAttempt b, ReportServices* services, QWidget* parent = nullptr);
    bool loading() const { return loading_; }
    void load();

private:
    QCoro::Task<void> run();
    void showBody(QWidget* body);

    series_analytics::SeriesAttempt a_, b_;
    QPointer<ReportServices> services_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    bool loading_ = false;
};
