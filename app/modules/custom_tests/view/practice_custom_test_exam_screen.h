#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "app/modules/custom_tests/store/custom_exam_session.h"

class QVBoxLayout;
class TestCategoryStore;

// The practice attempt of a custom test (also a report's retake): the shared attempt screen in
// practice mode, each answer saved as it is given, bookmarks with a toast; without questions a
// page that says so and leads back.
class PracticeCustomTestExamScreen : public QWidget {
    Q_OBJECT
public:
    explicit PracticeCustomTestExamScreen(custom_exam_session::Launch launch, QWidget* parent = nullptr);

    int currentIndex() const { return index_; }
    QWidget* attemptScreen() const { return attempt_; }
    const custom_exam_session::Launch& launch() const { return launch_; }
    // "Save & Exit" without questions: the attempt's practice counts, then the summary.
    void saveAndExit();
    // The summary dialog's content while it is shown.
    QWidget* summary() const { return summary_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void onAnswer(int index, const QString& key, qint64 elapsedMs);
    void onBookmark(int index);
    static QCoro::Task<void> showSummary(QPointer<PracticeCustomTestExamScreen> self);
    static QCoro::Task<void> loadMeta(QPointer<PracticeCustomTestExamScreen> self, QString id);
    static QCoro::Task<void> sendBookmark(QPointer<PracticeCustomTestExamScreen> self, QString examId, QString questionId, bool on);

    custom_exam_session::Launch launch_;
    std::optional<Json> meta_;
    int index_ = 0;
    bool started_ = false;
    QVBoxLayout* column_;
    QPointer<QWidget> attempt_;
    QPointer<QWidget> empty_;
    QPointer<QWidget> summary_;
    QPointer<TestCategoryStore> store_;
    QSet<QString> bookmarking_;
};
