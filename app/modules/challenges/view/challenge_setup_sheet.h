#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/challenges/store/challenge_models.h"
#include "app/modules/challenges/store/challenge_source.h"

class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The one place a challenge starts: the five modes (the server's recommendation pre-selected),
// an optional ghost to race, and the start button. Starting closes the sheet and opens the mode
// screen of the reply's type, or shows why it could not start on the screen beneath.
class ChallengeSetupSheet : public QWidget {
    Q_OBJECT
public:
    explicit ChallengeSetupSheet(ChallengeSource source, QWidget* parent = nullptr);

    // The ghosts, in chip order: label and the value sent.
    static QList<QPair<QString, QString>> ghosts();
    static QString descriptionFor(ChallengeType type);
    // The start's failure message background: orange for a 4xx refusal, red for anything else.
    static QColor messageColour(bool clientError);

    ChallengeType selectedType() const { return selected_; }
    bool starting() const { return starting_; }
    bool ghostOn() const { return ghostOn_; }
    const QString& ghostType() const { return ghostType_; }
    const std::optional<ChallengeRecommendation>& recommendation() const { return recommendation_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> loadRecommendation();
    void rebuild();
    void select(ChallengeType type);
    void addGhostRows();
    static void markGhostChip(sheet_parts::CtaButton* chip, bool chosen);
    void setGhostOn(bool on);
    void pickGhost(const QString& value);
    void keepFocusOn(const QString& name);
    void start();
    QCoro::Task<void> startRun();

    ChallengeSource source_;
    ChallengeType selected_ = ChallengeType::rapidFire;
    bool ghostOn_ = false;
    QString ghostType_ = QStringLiteral("personal_best");
    std::optional<ChallengeRecommendation> recommendation_;
    bool starting_ = false;
    bool loaded_ = false;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    sheet_parts::CtaButton* startButton_ = nullptr;
};
