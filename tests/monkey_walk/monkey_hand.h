#pragma once
// The monkey's hand: random keys and clicks inside a window, drawn from a seeded generator, so a
// walk repeats with the same seed. It keeps away from the few controls that would end the walk
// (signing out, deleting the account) and names every action it took, for the failure message.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <random>

namespace monkey_walk {

class MonkeyHand {
public:
    MonkeyHand(QWidget* window, std::uint64_t seed);

    // One key or one click, chosen at random, given where a student's would land: the open
    // popup or dialog, else the focused widget, else the window.
    void act();
    // The last actions taken, oldest first, and how many there were in all.
    QStringList lastActions() const { return actions_; }
    int actionCount() const { return count_; }

private:
    void pressKey();
    void clickSomewhere();
    // The widget keys and clicks go to now.
    QWidget* keyTarget() const;
    // A control the walk must not trigger (it would sign out or delete data of the demo student).
    static bool isOffLimits(const QWidget* widget);
    void note(const QString& action);

    QPointer<QWidget> window_;
    std::mt19937_64 random_;
    QStringList actions_;
    int count_ = 0;
};

}  // namespace monkey_walk
