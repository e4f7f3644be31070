#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/recall/store/vozaza_models.h"

class VozazaService;
class QVBoxLayout;

// The end of a session: the figures (reviewed, accuracy, mastered, missed) and the AI coach's
// comment, asked for every 2 s up to six times while the view is shown.
class VozazaSessionSummaryView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxAttempts = 6;
    static constexpr qint64 kPollMs = 2000;

    struct Figures {
        int items = 0, correct = 0, wrong = 0, mastered = 0;
        std::optional<QString> sessionId;
    };
    VozazaSessionSummaryView(Figures figures, VozazaService* service, std::function<void()> done, QWidget* parent = nullptr);
    bool loading() const { return loading_; }
    int attempts() const { return attempts_; }
    const std::optional<SessionAiSummary>& aiSummary() const { return ai_; }
    // The summary's one way on, which takes the keys when the summary comes.
    QWidget* doneButton() const { return done_; }

private:
    QCoro::Task<void> poll();
    void drawCoach();
    Figures figures_;
    QPointer<VozazaService> service_;
    std::optional<SessionAiSummary> ai_;
    bool loading_ = false;
    int attempts_ = 0;
    QVBoxLayout* coach_;
    QPointer<QWidget> done_;
};
