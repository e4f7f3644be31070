#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"

// The token shadow of a rounded box drawn outside the box's own widget: a sibling laid under
// the widget, as much larger as the shadow reaches, following it as it moves, resizes, shows
// and hides. A card in a column keeps its own width (aligned with the cards beside it) and
// still casts its shadow into the spacing around it, where a shadow drawn inside the card
// would narrow the card by the shadow's reach. The shadows are read at every paint, so they
// follow the theme and go when a device or skin turns shadows off.
class APP_EXPORT ShadowUnderlay : public QWidget {
    Q_OBJECT
public:
    using ShadowsFor = std::function<QList<BoxShadow>(const QObject* context)>;

    // Casts `shadows` of a box with corners of `radius` under `target` (which must have a parent).
    ShadowUnderlay(QWidget* target, double radius, ShadowsFor shadows);

    // The shadows it draws now (empty when shadows are off).
    QList<BoxShadow> shownShadows() const { return shadows_(this); }
    QWidget* target() const { return target_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QWidget> target_;
    double radius_;
    ShadowsFor shadows_;
};
