#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class ReportsCategoryStore;
class ReportByCategoryModel;

#include <QVariantMap>

// Every attempt the student made at one MCQ test or one mock, the highest attempt number first: a
// card per attempt with "Analysis" (the detailed report) and "Solutions"; a test's card shows its
// marks and counts, a mock's card a "More" menu into the error book.
class ReportAttemptsScreen : public QWidget {
    Q_OBJECT
public:
    ReportAttemptsScreen(QString examId, QString title, QWidget* parent = nullptr);
    // A mock's attempts ("masterreport"): "id", "title", "category_id", "isTrend", "showPredictive".
    static ReportAttemptsScreen* forMock(const QVariantMap& args, QWidget* parent = nullptr);
    bool isMock() const { return mock_; }
    int cardCount() const { return cards_; }
    void openAnalysis(int index);
    void openSolutions(int index);
    // The "More" menu's entries of a mock attempt ("error_book", "quiz_me").
    void openMore(int index, const QString& choice);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* card(const ReportByCategoryModel& row, int index);
    const QList<ReportByCategoryModel>& attempts() const;
    void addFigures(QVBoxLayout* col, const ReportByCategoryModel& row, QWidget* box);
    void addActions(QVBoxLayout* col, int index, QWidget* box);
    static QCoro::Task<void> openMockSolutions(QPointer<ReportAttemptsScreen> self, QString userExamId);
    QString categoryId() const;

    QString examId_, title_;
    bool mock_ = false;
    QVariantMap mockArgs_;
    bool started_ = false;
    int cards_ = 0;
    QPointer<ReportsCategoryStore> store_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
};
