#include "app/widgets/kit_scroll_bars.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>

#include "app/helpers/app_tokens.h"

void KitScrollBars::keepVisible(QAbstractScrollArea* area) {
    if (!area) return;
    area->setProperty(kProperty, QStringLiteral("visible"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The kit's bar wherever the list lies (a sheet beside the app's root has no style sheet).
    const QString handle = AppTokens::borderStrong(area).name(QColor::HexArgb);
    area->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
        "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 32px; margin: 2px 2px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }").arg(handle));
    // The style sheet's width rule is read at polish: an area already polished reads it again.
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
        bar->updateGeometry();
    }
}

bool KitScrollBars::keepsVisible(const QAbstractScrollArea* area) {
    return area && area->property(kProperty).toString() == QLatin1String("visible");
}

void KitScrollBars::applyTokens(QPalette& palette, const QObject* context) {
    palette.setColor(QPalette::Button, AppTokens::surface3(context));
    palette.setColor(QPalette::ButtonText, AppTokens::ink(context));
    palette.setColor(QPalette::Light, AppTokens::surface3(context));
    palette.setColor(QPalette::Midlight, AppTokens::surface3(context));
    palette.setColor(QPalette::Mid, AppTokens::borderStrong(context));
    palette.setColor(QPalette::Dark, AppTokens::borderStrong(context));
    palette.setColor(QPalette::Shadow, AppTokens::scaffold(context));
    palette.setColor(QPalette::AlternateBase, AppTokens::surface2(context));
}
