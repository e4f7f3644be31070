#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/report_by_category_model.h"

class QVBoxLayout;
class ReportsCategoryStore;

// The overview of one attempt of an MCQ test: title, attempt and date, rank, marks and
// percentage, "Solutions" and "Detailed Analytics". Every figure comes from the row handed in.
class ReportMainScreen : public QWidget {
    Q_OBJECT
public:
    ReportMainScreen(std::optional<ReportByCategoryModel> report, QString title, QString examId, QWidget* parent = nullptr);

    // The display texts of the overview card (title, subtitle, rank, marks, percentage values).
    QStringList overviewTexts() const;
    void openSolutions();
    void openDetails();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* content();
    QString userExamId() const;

    std::optional<ReportByCategoryModel> report_;
    QString title_, examId_;
    bool started_ = false;
    QPointer<ReportsCategoryStore> store_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
};
