#pragma once
#include <functional>
#include <optional>

#include <QWidget>

#include "app/modules/challenges/store/challenge_models.h"

class ChallengeOptionRow;

// The question of a challenge in one card: the MCQ id badge (when there is one), the stem, its
// images and tables, then one row per option, coloured by the answer state. A question without
// options says that it is skipped in 2 s (the engine skips it).
class ChallengeQuestionCard : public QWidget {
    Q_OBJECT
public:
    // `full`: the mode screens' card. `plain`: the single-screen attempt's: the plain stem
    // ("question_text") at 15 pt, no badge, stem or option images, or tables.
    enum class Style { full, plain };
    ChallengeQuestionCard(const ChallengeQuestion& question, std::optional<QString> selected, bool answered, bool revealing,
                          std::function<void(QString)> onPick, QWidget* parent = nullptr, Style style = Style::full);
    QList<ChallengeOptionRow*> rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<ChallengeOptionRow*> rows_;
};
