#pragma once
#include <functional>

#include "app/modules/challenges/store/challenge_models.h"
#include "app/widgets/tappable.h"

class ImageLoader;
class SmartContent;

// One option of a challenge question: a round letter badge and the option's text, coloured by
// the answer state. Clicking (or Enter/Space) picks it until the question is answered.
class ChallengeOptionRow : public Tappable {
    Q_OBJECT
public:
    enum class Look { normal, selected, correct, wrong };
    // While revealing: the correct option in the success colours and a picked wrong one in the
    // danger colours; before: the picked option in the accent colours.
    static Look lookFor(const QString& label, const std::optional<QString>& selected, const QString& correctOption, bool revealing);

    // `loader` draws the option's picture, when it has one, under its text. `rich`: the text
    // is drawn from its markup (the mode screens' card); else as plain text (the attempt's).
    ChallengeOptionRow(ChallengeOption option, Look look, bool answered, std::function<void(QString)> onPick, QWidget* parent = nullptr,
                       ImageLoader* loader = nullptr, bool rich = false);

    Look look() const { return look_; }
    // The text drawn from its markup; null for plain text.
    SmartContent* content() const { return content_; }
    bool tappable() const override { return !answered_; }
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Sets the text and the picture beside the badge, for the row's width.
    void placeParts();
    int textWidth(int width) const;
    int textHeight(int width) const;

    ChallengeOption option_;
    Look look_;
    bool answered_;
    std::function<void(QString)> onPick_;
    QWidget* image_ = nullptr;  // the option's picture under its text, if any
    SmartContent* content_ = nullptr;
};
