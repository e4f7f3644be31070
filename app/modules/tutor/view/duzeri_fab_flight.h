#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

class DuzeriFloatingButton;
class Navigator;
class QVariantAnimation;
class QWidget;

// The Ask button's travel between two screens that both show it: when the page on top changes,
// the button of the page left behind flies to the place of the button on the page coming in,
// its size and look morphing into the new one's, while the pages slide under it. Both real
// buttons stay undrawn until it lands. One per navigator; without animations it does nothing.
class DuzeriFabFlight : public QObject {
    Q_OBJECT
public:
    // As long as a page's slide.
    static constexpr int kFlightMs = 280;

    // The flight of `navigator`, made on first need.
    static DuzeriFabFlight* watch(Navigator* navigator);
    // The flying picture while a flight runs (tests read its place).
    QWidget* flyer() const { return flyer_; }
    bool flying() const { return flyer_ != nullptr; }
    // Where a button rests in its window once its page stands in its place.
    static QRect restingRect(const DuzeriFloatingButton* button, const Navigator* navigator);
    // The Ask button a page shows, if any.
    static DuzeriFloatingButton* shownButton(const QWidget* page);

private:
    explicit DuzeriFabFlight(Navigator* navigator);
    void topChanged();
    void fly(DuzeriFloatingButton* from, DuzeriFloatingButton* to);
    void land();

    QPointer<Navigator> navigator_;
    QPointer<DuzeriFloatingButton> last_;
    QPointer<DuzeriFloatingButton> from_;
    QPointer<DuzeriFloatingButton> to_;
    QPointer<QWidget> flyer_;
    QVariantAnimation* run_ = nullptr;
};
