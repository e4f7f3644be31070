#pragma once
#include <QStringList>
#include <functional>

#include "app/widgets/tappable.h"

// The library's large card of one video or notes row: a 16:9 picture area in the kind's
// colour with its chip, a bar of the progress and the more button; under it the title, the
// breadcrumb, a subtitle, "CONTINUE" and two quick pills ("Corvane", "Quiz"). A press opens the
// row; the more button, a right click or the Menu key offers the four actions.
class ResumeHeroCard : public Tappable {
    Q_OBJECT
public:
    struct Look {
        bool video = true;  // else notes
        QString title;
        QStringList breadcrumb;
        QString subtitle;
        double progress = 0.08;
    };
    struct Actions {
        std::function<void()> open;
        std::function<void()> askCorvane;
        std::function<void()> practiseTopic;
        std::function<void()> markComplete;
        std::function<void()> remove;
    };
    ResumeHeroCard(Look look, Actions actions, QWidget* parent = nullptr);
    // What the card's menu entries do (the menu itself is a popup of its own).
    const Actions& actions() const { return actions_; }
    const Look& look() const { return look_; }
    void showActions();

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor accent() const;
    Look look_;
    Actions actions_;
    QWidget* more_ = nullptr;
};
