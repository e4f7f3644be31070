#pragma once
#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/services/community/ui_cards_service.h"

class UICardsService;

// One server-chosen home card, 320 × 180: the server's texts and colours over a faint picture,
// the call to action as a button, and a close control when the server lets the student dismiss
// it. It records one impression once it has been laid out on screen, in or within one card of
// the view of the row that scrolls it (a card never scrolled near records none). A call to action opens
// only the known routes ("navigate:") and only web, mail or phone links ("url:").
class ServerDrivenCard : public QWidget {
    Q_OBJECT
public:
    ServerDrivenCard(UICardData card, std::function<void()> onChanged, UICardsService* service, QWidget* parent = nullptr);

    const UICardData& card() const { return card_; }
    bool impressionRecorded() const { return impressionRecorded_; }
    // Records the impression if the card has come into or near its row's view and has not yet
    // recorded one; the row calls it as it scrolls or resizes.
    void noticeView();
    // Whether the close control is shown.
    bool showsClose() const;
    // Runs the call to action (the button's tap).
    void runCallToAction();
    // The card's fill and the colour of its texts in the theme now: the server's, except a
    // light fill on the dark theme (chosen for a light page), which becomes the dark theme's
    // raised surface with a hint of the server's colour, and its texts the theme's ink.
    QColor fillColor() const;
    QColor textColor() const;

signals:
    // A "navigate:" action opened this route (tests watch it).
    void routeOpened(const QString& route);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    bool inOrNearView() const;
    QCoro::Task<void> dismiss();
    bool lightFillOnDark() const;

    UICardData card_;
    std::function<void()> onChanged_;
    QPointer<UICardsService> service_;
    QImage picture_;
    bool impressionRecorded_ = false;
    bool pictureAsked_ = false;
};
