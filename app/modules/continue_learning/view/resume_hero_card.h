#pragma once
#include <QStringList>
#include <QTimer>
#include <functional>

#include "app/widgets/tappable.h"

class ResumeHeroPicture;

// The library's large card of one video or notes row: the picture area (ResumeHeroPicture) on
// top; under it the title, the breadcrumb, a subtitle, the "CONTINUE" pill and two quick pills
// ("Corvane", "Quiz"). A press opens the row; the more button, a long press, a right click or the
// Menu key open the action sheet of its four actions.
class ResumeHeroCard : public Tappable {
    Q_OBJECT
public:
    struct Look {
        bool video = true;  // else notes
        QString title;
        QStringList breadcrumb;
        QString subtitle;
        double progress = 0.08;
        QString thumbnail;  // the row's picture address; empty for notes
    };
    struct Actions {
        std::function<void()> open;
        std::function<void()> askCorvane;
        std::function<void()> practiseTopic;
        std::function<void()> markComplete;
        std::function<void()> remove;
    };
    ResumeHeroCard(Look look, Actions actions, QWidget* parent = nullptr);
    const Actions& actions() const { return actions_; }
    const Look& look() const { return look_; }
    ResumeHeroPicture* picture() const { return picture_; }
    // "VIDEO" or "NOTES".
    QString kindLabel() const;
    // The kind's colour: violet for a video, the warning colour for notes.
    QColor accent() const;
    // Opens the action sheet; the chosen row closes it, then runs its action.
    void showActions();

protected:
    void tap() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString kindIcon() const;
    void runChosen(const QString& key);

    Look look_;
    Actions actions_;
    ResumeHeroPicture* picture_ = nullptr;
    QTimer hold_;
    bool held_ = false;
};
