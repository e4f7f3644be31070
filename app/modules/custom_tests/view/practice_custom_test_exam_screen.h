#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>

#include "app/modules/custom_tests/store/custom_exam_session.h"
#include "app/modules/custom_tests/view/custom_attempt_page.h"

class KitText;
namespace custom_view_parts {
class RoundIconButton;
}

// The practice attempt of a custom test (also a report's retake): the shared attempt screen in
// practice mode, each answer saved as it is given, bookmarks with a toast; the palette panel
// moves the attempt in place. Without questions (a resume card opens it by its attempt id alone)
// a page with the palette strip, Previous and Next, the practice summary and the way back.
class PracticeCustomTestExamScreen : public CustomAttemptPage {
    Q_OBJECT
public:
    explicit PracticeCustomTestExamScreen(custom_exam_session::Launch launch, QWidget* parent = nullptr);
    // Logs the paused practice session (answered of total).
    ~PracticeCustomTestExamScreen() override;

    // "Save & Exit" without questions: the attempt's practice counts, then the summary.
    void saveAndExit();
    // Next and Previous of the page without questions.
    void fallbackNext();
    void fallbackPrevious();
    bool reachedEnd() const { return reachedEnd_; }
    // The summary dialog's content while it is shown.
    QWidget* summary() const { return summary_; }
    // The bookmark hook of the shared screen (tests drive it directly).
    void onBookmark(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void refresh() override;

private:
    void start();
    QWidget* buildFallback();
    void recordPick(int index, const QString& key);
    void openSummary();
    QString contentId() const;
    static QCoro::Task<void> summaryAfterCounts(QPointer<PracticeCustomTestExamScreen> self);
    static QCoro::Task<void> summaryAfterPalette(QPointer<PracticeCustomTestExamScreen> self);
    static QCoro::Task<void> sendBookmark(QPointer<PracticeCustomTestExamScreen> self, QString examId, QString questionId, bool on);

    bool started_ = false;
    bool reachedEnd_ = false;
    QPointer<QWidget> empty_;
    QPointer<QWidget> summary_;
    custom_view_parts::RoundIconButton* previous_ = nullptr;
    KitText* position_ = nullptr;
    QSet<QString> bookmarking_;
};
