#pragma once
#include <QWidget>
#include <optional>

#include "app/modules/challenges/store/challenge_models.h"

class QVBoxLayout;
class KitText;
namespace sheet_parts {
class CtaButton;
}

// The outcome of one run: the personal-best banner, the score card, the achievements, the
// server's analysis, the tutor debrief and this week's board on demand. A failed load says so
// with a retry instead of turning for ever.
class ChallengeResultScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChallengeResultScreen(ChallengeResultSummary summary, QWidget* parent = nullptr);

    // The banner's icon and label, and the celebration's emoji and title, of an achievement id.
    static QString iconFor(const QString& id);
    static QString labelFor(const QString& id);
    static QString celebrationEmojiFor(const QString& id);
    static QString celebrationTitleFor(const QString& id);
    // The celebration a summary asks for: emoji and title, or none.
    static std::optional<QPair<QString, QString>> celebrationFor(const ChallengeResultSummary& summary);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addBanner();
    void addScoreCard();
    void addAchievements();
    void addActions();
    QCoro::Task<void> loadAnalysis();
    void showAnalysis(const std::optional<Json>& analysis, bool failed);
    QCoro::Task<void> loadBoard();

    ChallengeResultSummary summary_;
    QVBoxLayout* list_ = nullptr;
    QWidget* analysis_ = nullptr;
    QVBoxLayout* analysisColumn_ = nullptr;
    QWidget* boardHolder_ = nullptr;
    sheet_parts::CtaButton* boardButton_ = nullptr;
    bool started_ = false;
};
