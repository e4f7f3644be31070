#pragma once
#include <QEasingCurve>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

// The change of a card's face as a cross-fade: a picture of the face it showed lies over the new
// one and fades out, so the new face comes in as the old one goes. The picture follows the
// card's size, lets clicks and keys through to the card, and goes when the fade ends. A card
// that was not on screen takes its new face at once (a page's first build).
class FaceCrossFade : public QWidget {
    Q_OBJECT
public:
    // What `card` shows now, to fade from; a null picture when the card is not on screen.
    static QPixmap picture(QWidget* card);
    // Fades `card` from `before` over `durationMs`, the incoming face following `curve`; a fade
    // still running on the card gives way (its blend is already in `before`). Nothing happens,
    // and nullptr comes back, for a null picture.
    static FaceCrossFade* start(QWidget* card, const QPixmap& before, int durationMs, QEasingCurve curve);

    bool running() const;
    // How far the incoming face has come in: 0 (the old face only) to 1 (the new face only).
    double incoming() const { return incoming_; }
    int durationMs() const;
    QEasingCurve curve() const;
    // Ends the fade now, the new face fully shown.
    void finish();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FaceCrossFade(QWidget* card, const QPixmap& before, int durationMs, QEasingCurve curve);
    QPixmap before_;
    QVariantAnimation* animation_;
    double incoming_ = 0;
};
