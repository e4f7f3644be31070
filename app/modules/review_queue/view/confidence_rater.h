#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

class KitText;
class McqReviewService;
class QSlider;
class ReadingPrefs;
namespace sheet_parts {
class CtaButton;
}
namespace review_view_parts {
class TintPanel;
}

// Between a question and its answer: how sure the student is (0-100 % in steps of 5), then
// "Reveal answer" sends the rating and the time spent and reveals. With the confidence prompt
// off it is a plain "Reveal answer" that sends nothing. A rating that fails still reveals.
// A host that holds no answer id gives a lookup that finds it when the rating is sent.
class ConfidenceRater : public QWidget {
    Q_OBJECT
public:
    using AnswerIdLookup = std::function<QCoro::Task<QString>()>;

    ConfidenceRater(QString answerId, QDateTime startTime, std::function<void()> onReveal, int initialConfidence,
                    McqReviewService* service = nullptr, ReadingPrefs* prefs = nullptr, QWidget* parent = nullptr);

    int confidence() const { return confidence_; }
    void setConfidence(int percent);
    bool busy() const { return busy_; }
    QSlider* slider() const { return slider_; }
    sheet_parts::CtaButton* revealButton() const { return reveal_; }
    // Redraws from the reading preferences (the prompt may have been switched).
    void refresh();
    void reveal();
    // Finds the answer id when the one given is empty (an empty result sends no rating).
    void setAnswerIdLookup(AnswerIdLookup lookup) { lookup_ = std::move(lookup); }

signals:
    void settled();
    // The student moved the slider (the host keeps the value for its next question).
    void confidenceChanged(int percent);

private:
    McqReviewService* service();
    ReadingPrefs* prefs();
    static QCoro::Task<void> revealTask(QPointer<ConfidenceRater> self);

    QString answerId_;
    AnswerIdLookup lookup_;
    QDateTime startTime_;
    std::function<void()> onReveal_;
    int confidence_;
    bool busy_ = false;
    QPointer<McqReviewService> service_;
    QPointer<ReadingPrefs> prefs_;
    review_view_parts::TintPanel* panel_;
    KitText* value_;
    KitText* band_;
    QSlider* slider_;
    sheet_parts::CtaButton* reveal_;
};
