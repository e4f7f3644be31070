#pragma once
#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QWidget>

#include "app/modules/mock_report/store/topic_drill.h"

class QStackedLayout;
class QVBoxLayout;
class KitText;
class SegmentBar;

// A short retrieval drill on one topic, as a full page: each question's stem, the answer and its
// explanation on request, and the student's own "Got it" / "Review again"; a summary closes the
// list. Nothing is timed, scored, stored or sent back.
class TopicQuickDrillSheet : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, failed, empty, list };

    explicit TopicQuickDrillSheet(MockExamDrillBreakdown topic, QWidget* parent = nullptr);
    // Pushes the drill page for `topic`; completes when the page is closed.
    static QCoro::Task<void> show(QWidget* context, MockExamDrillBreakdown topic);

    State state() const { return state_; }
    const QList<topic_drill::Question>& questions() const { return questions_; }
    bool revealed(int index) const { return revealed_.contains(index); }
    int reviewed() const { return int(outcomes_.size()); }
    int confident() const;

    QCoro::Task<void> load();
    void toggleReveal(int index);
    void markOutcome(int index, bool gotIt);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setState(State state);
    void rebuildList();
    QWidget* questionCard(int index, QWidget* parent);
    QWidget* summaryCard(QWidget* parent);

    MockExamDrillBreakdown topic_;
    State state_ = State::loading;
    bool started_ = false;
    QList<topic_drill::Question> questions_;
    QSet<int> revealed_;
    QHash<int, bool> outcomes_;
    QStackedLayout* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* failedPage_ = nullptr;
    QWidget* emptyPage_ = nullptr;
    QWidget* listPage_ = nullptr;
    KitText* countsText_ = nullptr;
    KitText* questionCount_ = nullptr;
    SegmentBar* progress_ = nullptr;
    class QHBoxLayout* headerRow_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
};
