#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "app/modules/custom_tests/store/custom_exam_session.h"

class QVBoxLayout;
class KitText;
class TestCategoryStore;
#include "app/modules/custom_tests/view/custom_test_question_pallet.h"
namespace custom_view_parts {
class RoundIconButton;
}

// The practice attempt of a custom test (also a report's retake): the shared attempt screen in
// practice mode, each answer saved as it is given, bookmarks with a toast; the palette panel
// moves the attempt in place. Without questions (a resume card opens it by its attempt id alone)
// a page with the palette strip, Previous and Next, the practice summary and the way back.
class PracticeCustomTestExamScreen : public QWidget {
    Q_OBJECT
public:
    explicit PracticeCustomTestExamScreen(custom_exam_session::Launch launch, QWidget* parent = nullptr);
    // Logs the paused practice session (answered of total).
    ~PracticeCustomTestExamScreen() override;

    int currentIndex() const { return index_; }
    QWidget* attemptScreen() const { return attempt_; }
    const custom_exam_session::Launch& launch() const { return launch_; }
    // "Save & Exit" without questions: the attempt's practice counts, then the summary.
    void saveAndExit();
    // Next and Previous of the page without questions.
    void fallbackNext();
    void fallbackPrevious();
    bool reachedEnd() const { return reachedEnd_; }
    // The summary dialog's content while it is shown.
    QWidget* summary() const { return summary_; }
    // Opens the palette panel over the screen; the panel while it is open.
    void openPallet();
    CustomTestQuestionPallet* pallet() const { return pallet_; }
    // The bookmark hook of the shared screen (tests drive it directly).
    void onBookmark(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start();
    void refresh();
    QWidget* buildFallback();
    void onAnswer(int index, const QString& key, qint64 elapsedMs);
    void moveTo(int index);
    void openSummary();
    QString contentId() const;
    static QCoro::Task<void> summaryAfterCounts(QPointer<PracticeCustomTestExamScreen> self);
    static QCoro::Task<void> summaryAfterPalette(QPointer<PracticeCustomTestExamScreen> self);
    static QCoro::Task<void> loadMeta(QPointer<PracticeCustomTestExamScreen> self, QString id);
    static QCoro::Task<void> sendBookmark(QPointer<PracticeCustomTestExamScreen> self, QString examId, QString questionId, bool on);

    custom_exam_session::Launch launch_;
    std::optional<Json> meta_;
    int index_ = 0;
    bool started_ = false;
    bool reachedEnd_ = false;
    QVBoxLayout* column_;
    QPointer<QWidget> attempt_;
    QPointer<QWidget> empty_;
    QPointer<QWidget> summary_;
    QPointer<CustomTestQuestionPallet> pallet_;
    QPointer<TestCategoryStore> store_;
    custom_view_parts::RoundIconButton* previous_ = nullptr;
    KitText* position_ = nullptr;
    QSet<QString> bookmarking_;
};
