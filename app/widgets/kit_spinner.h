#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QWidget>

class QVariantAnimation;

// The kit's activity indicator: an arc that sweeps and turns while the view is visible (the
// animation runs only while shown). The colour is fixed or read from a token at every paint.
class APP_EXPORT KitSpinner : public QWidget {
    Q_OBJECT
public:
    using ColorFor = QColor (*)(const QObject*);
    // `diameter` in logical pixels, `stroke` the arc's width.
    KitSpinner(double diameter, double stroke, ColorFor color, QWidget* parent = nullptr);
    void setFixedColor(const QColor& color);
    // The arc's width; the colour it is drawn in now (the token read for this widget's theme).
    void setStroke(double stroke);
    double stroke() const { return stroke_; }
    QColor color() const;
    // The animation phase 0…1 (tests and screenshots pin it).
    void setPhase(double phase);
    bool running() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double diameter_;
    double stroke_;
    ColorFor color_;
    QColor fixed_;
    QVariantAnimation* turn_;
};
