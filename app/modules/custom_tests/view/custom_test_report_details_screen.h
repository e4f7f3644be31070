#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/models/custom_test_report_by_category_model.h"

class QGridLayout;
class QVBoxLayout;
class ReportsCategoryStore;
class AnimatedCircularChart;

// The legend of the shares ring: "Correct", "Incorrect" and "Skipped" with their rounded shares,
// in one row spread across when wider than 600, else the first two in a row and "Skipped"
// centred under them.
class CustomSharesLegend : public QWidget {
    Q_OBJECT
public:
    CustomSharesLegend(QStringList texts, QWidget* parent = nullptr);
    static bool oneRowFor(int width);
    bool oneRow() const { return oneRow_; }
    QList<QWidget*> entries() const { return entries_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool oneRow);

    QGridLayout* grid_;
    QList<QWidget*> entries_;
    bool oneRow_ = true;
};

// "Detailed Analytics" of one custom attempt: the shares ring, the guess ring (or "No Answer is
// Guessed "), how answers changed, and the report action bar. Opening loads the merit list.
class CustomTestReportDetailsScreen : public QWidget {
    Q_OBJECT
public:
    CustomTestReportDetailsScreen(std::optional<CustomTestReportByCategoryModel> report, QString title, QString userExamId, QString examId,
                                  QWidget* parent = nullptr);
    QList<AnimatedCircularChart*> rings() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    QWidget* sections();

    std::optional<CustomTestReportByCategoryModel> report_;
    QString title_, userExamId_, examId_;
    bool started_ = false;
    QPointer<ReportsCategoryStore> store_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
};

// "Attempt history and analysis" of one custom test: a card per attempt, newest first, with its
// figures, "Analysis" and "Solutions".
class CustomTestReportSubCategory : public QWidget {
    Q_OBJECT
public:
    CustomTestReportSubCategory(QString id, QString title, QWidget* parent = nullptr);
    int cardCount() const { return cards_; }
    // "Solutions" of one attempt.
    void openSolutions(const QString& userExamId);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* card(const CustomTestReportByCategoryModel& row);
    static QCoro::Task<void> loadSolutions(QPointer<CustomTestReportSubCategory> self, QString userExamId);

    QString id_, title_;
    bool started_ = false;
    bool opening_ = false;
    int cards_ = 0;
    QPointer<ReportsCategoryStore> store_;
    QVBoxLayout* column_;
    QWidget* header_ = nullptr;
    QPointer<QWidget> body_;
};
