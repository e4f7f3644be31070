#pragma once
#include <QWidget>

#include "app/modules/challenges/store/challenge_source.h"

// The page behind the route "challengeLauncher": it closes itself on first show and opens the
// setup sheet for its source over the page beneath.
class ChallengeLauncherPage : public QWidget {
    Q_OBJECT
public:
    explicit ChallengeLauncherPage(ChallengeSource source, QWidget* parent = nullptr);
    const ChallengeSource& source() const { return source_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ChallengeSource source_;
    bool done_ = false;
};
