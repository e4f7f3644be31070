#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/models/custom_test_report_by_category_model.h"

class QVBoxLayout;
class ReportsCategoryStore;

// "Analysis & Solutions" of one custom attempt: its marks and percentage, "Solutions" (this
// attempt's rows only), "Detailed Analytics", and the report action bar with the practice retake.
class CustomTestReportScreen : public QWidget {
    Q_OBJECT
public:
    CustomTestReportScreen(std::optional<CustomTestReportByCategoryModel> report, QString title, QString userExamId, QString examId,
                           QWidget* parent = nullptr);

    // Loads this attempt's solutions and opens them (an empty list when the load failed).
    void openSolutions();
    void openDetails();
    void retake();
    // Back (the arrow, Escape, the system back): see the definition.
    void goBack();
    // Whether the loading view covers the page (this page's solutions load or any of the
    // reports store's).
    bool loading() const { return showsLoading(); }

    // This attempt's solution rows as "solutionreport" takes them: none when the load failed, so
    // another attempt's rows never show under this one.
    static QCoro::Task<QVariant> solutionRows(QString userExamId);
    // "Setting up practice attempt…", the retake, and a message when it could not start.
    static QCoro::Task<void> retakeFrom(QPointer<QWidget> context, QString examId, QString title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCoro::Task<void> loadSolutions(QPointer<CustomTestReportScreen> self, QString userExamId);
    void setLoading(bool own);
    bool showsLoading() const;

    std::optional<CustomTestReportByCategoryModel> report_;
    QString title_, userExamId_, examId_;
    bool loading_ = false;
    QVBoxLayout* column_;
    QPointer<QWidget> content_;
    QPointer<QWidget> spinner_;
    QPointer<ReportsCategoryStore> store_;
};
