#include "app/widgets/kit_scroll_bars.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>

#include "app/helpers/app_tokens.h"

namespace {

// The kit's vertical bar, set on the bar itself so it holds wherever the area lies (a sheet
// beside the app's root, or a kit-painted page, has no style sheet above it).
void styleVerticalBar(QScrollBar* bar) {
    const QString handle = AppTokens::borderStrong(bar).name(QColor::HexArgb);
    if (bar->property("kitHandle").toString() == handle) return;  // a sheet set again polishes the bar again
    bar->setProperty("kitHandle", handle);
    bar->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
        "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 32px; margin: 2px 2px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }").arg(handle));
}

// Draws the bar's thumb again in the theme's colour after a theme change (the window's palette
// changes, and kit-painted pages are told by a style change).
class BarThemeFollower : public QObject {
public:
    explicit BarThemeFollower(QScrollBar* bar) : QObject(bar) { bar->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            styleVerticalBar(static_cast<QScrollBar*>(watched));
        return false;
    }
};

void styleSidewaysBar(QScrollBar* bar) {
    const QString handle = AppTokens::borderStrong(bar).name(QColor::HexArgb);
    if (bar->property("kitHandle").toString() == handle) return;
    bar->setProperty("kitHandle", handle);
    bar->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { background: transparent; height: %2px; margin: 0; }"
        "QScrollBar::handle:horizontal { background: %1; border-radius: 2px; min-width: 32px; margin: 1px 2px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }").arg(handle).arg(KitScrollBars::kSidewaysBar));
}

// As the vertical one: the thumb follows the theme.
class SidewaysThemeFollower : public QObject {
public:
    explicit SidewaysThemeFollower(QScrollBar* bar) : QObject(bar) { bar->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) styleSidewaysBar(static_cast<QScrollBar*>(watched));
        return false;
    }
};

void styleVerticalBar(QAbstractScrollArea* area) {
    QScrollBar* bar = area->verticalScrollBar();
    styleVerticalBar(bar);
    if (!bar->findChild<BarThemeFollower*>(QString(), Qt::FindDirectChildrenOnly)) new BarThemeFollower(bar);
}

}  // namespace

void KitScrollBars::showWhenNeeded(QAbstractScrollArea* area) {
    if (!area || keepsVisible(area)) return;
    area->setProperty(kProperty, QStringLiteral("needed"));
    if (area->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded) area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    styleVerticalBar(area);
}

void KitScrollBars::keepVisible(QAbstractScrollArea* area) {
    if (!area) return;
    area->setProperty(kProperty, QStringLiteral("visible"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    styleVerticalBar(area);
    // The style sheet's width rule is read at polish: an area already polished reads it again.
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
        bar->updateGeometry();
    }
}

void KitScrollBars::showSidewaysWhenNeeded(QAbstractScrollArea* area) {
    if (!area) return;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QScrollBar* bar = area->horizontalScrollBar();
    styleSidewaysBar(bar);
    if (!bar->findChild<SidewaysThemeFollower*>(QString(), Qt::FindDirectChildrenOnly)) new SidewaysThemeFollower(bar);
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
