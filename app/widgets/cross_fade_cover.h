#pragma once
#include "app/core/app_export.h"
#include <QEasingCurve>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

// A change of look as a cross-fade (a window's theme, a card's face): a picture of what the
// widget showed lies over its new content and fades out, so the new look comes in as the old one
// goes. The picture follows the widget's size, lets clicks and keys through, and goes when the
// fade ends. A widget that was not on screen takes its new look at once (a page's first build).
class APP_EXPORT CrossFadeCover : public QWidget {
    Q_OBJECT
public:
    // What `widget` shows now, to fade from; a null picture when it is not on screen.
    static QPixmap picture(QWidget* widget);
    // Fades `widget` from `before` over `durationMs`, the incoming look following `curve`; a fade
    // still running on the widget gives way (its blend is already in `before`). Nothing happens,
    // and nullptr comes back, for a null picture.
    static CrossFadeCover* start(QWidget* widget, const QPixmap& before, int durationMs, QEasingCurve curve);

    bool running() const;
    // How far the incoming look has come in: 0 (the old look only) to 1 (the new look only).
    double incoming() const { return incoming_; }
    int durationMs() const;
    QEasingCurve curve() const;
    // Ends the fade now, the new look fully shown.
    void finish();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CrossFadeCover(QWidget* widget, const QPixmap& before, int durationMs, QEasingCurve curve);
    QPixmap before_;
    QVariantAnimation* animation_;
    double incoming_ = 0;
};
