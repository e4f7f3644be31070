#pragma once
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class ReportsCategoryStore;
class ReportByCategoryModel;

// Every attempt the student made at one MCQ test, the highest attempt number first: a card per
// attempt with its marks and counts, "Analysis" (the detailed report) and "Solutions".
class ReportAttemptsScreen : public QWidget {
    Q_OBJECT
public:
    ReportAttemptsScreen(QString examId, QString title, QWidget* parent = nullptr);
    int cardCount() const { return cards_; }
    void openAnalysis(int index);
    void openSolutions(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* card(const ReportByCategoryModel& row, int index);

    QString examId_, title_;
    bool started_ = false;
    int cards_ = 0;
    QPointer<ReportsCategoryStore> store_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
};
