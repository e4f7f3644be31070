#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/report_by_category_model.h"

class QVBoxLayout;
class ReportsCategoryStore;

// The analysis of one finished mock attempt ("masterreportmainscreen"): the overview card (title,
// date, attempt, first-attempt rank, marks and percentage, with the error book, an error quiz and
// the solutions), the attempt's narrative, AI analysis and reflection cards, and the folding
// analysis sections. On first show it loads the mock's merit list and the attempt's topic and
// strength reports side by side through the reports store.
class MasterReportMainScreen : public QWidget {
    Q_OBJECT
public:
    MasterReportMainScreen(std::optional<ReportByCategoryModel> report, QString title, QString examId, QWidget* parent = nullptr);

    // The report's user-exam id, or the empty text.
    QString userExamId() const;
    QString chosenTopic() const { return chosenTopic_; }
    // Hands the attempt to the mock solution screen with `filter` ("View all", "Correct", "Incorrect").
    void openSolutions(const QString& filter);
    void chooseTopic(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> loadTopics();
    void refresh();
    void refreshSections();
    QWidget* content();
    QWidget* overviewCard(QWidget* parent);
    void addSections(QVBoxLayout* col, QWidget* parent);

    std::optional<ReportByCategoryModel> report_;
    QString title_, examId_;
    QString chosenTopic_;
    bool started_ = false;
    // The topic chooser lists the store's topic report only from the end of this page's own load.
    bool topicsLoaded_ = false;
    QPointer<ReportsCategoryStore> store_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
    // The column of sections inside the content (absent while the loading view shows).
    QPointer<QWidget> sections_;
};
