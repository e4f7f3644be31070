#pragma once
#include "app/models/json_kit.h"
#include "app/widgets/tappable.h"

// Today's discussion challenge at the top of the inbox: an MCQ whose doubts wait for answers.
// A press opens its thread.
class DiscussionChallengeCard : public Tappable {
    Q_OBJECT
public:
    explicit DiscussionChallengeCard(Json challenge, QWidget* parent = nullptr);
    // "1 doubt waiting", "3 doubts waiting".
    static QString waitingText(qint64 postCount);
    QVariantMap openArguments() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Json challenge_;
};
