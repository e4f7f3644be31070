#include "app/shell/page_style_sheet.h"

#include <QPointer>
#include <QWidget>

#include "app/shell/app_style.h"

namespace {
constexpr const char* kKitPainted = "pelskoraKitPainted";
}  // namespace

PageStyleSheet& PageStyleSheet::instance() {
    static PageStyleSheet* sheet = new PageStyleSheet;
    return *sheet;
}

void PageStyleSheet::setSheets(const QString& sheet, const QString& toolTipSheet) {
    if (sheet == sheet_ && toolTipSheet == toolTipSheet_) return;
    sheet_ = sheet;
    toolTipSheet_ = toolTipSheet;
    emit changed();
}

void PageStyleSheet::follow(QWidget* widget) {
    if (!widget || isKitPainted(widget)) return;
    // A style is not handed down to children the way a style sheet is: the sheet's own style draws
    // what the sheet leaves to it (check boxes, radio buttons) with the app's style under it.
    if (!widget->testAttribute(Qt::WA_SetStyle)) widget->setStyle(AppStyle::shared());
    keep(widget, &PageStyleSheet::sheet);
}

void PageStyleSheet::followToolTips(QWidget* widget) {
    if (widget) keep(widget, &PageStyleSheet::toolTipSheet);
}

void PageStyleSheet::keep(QWidget* widget, const QString& (PageStyleSheet::*which)() const) {
    PageStyleSheet& self = instance();
    if (!(self.*which)().isEmpty()) widget->setStyleSheet((self.*which)());
    connect(&self, &PageStyleSheet::changed, widget, [w = QPointer<QWidget>(widget), which] {
        if (w) w->setStyleSheet((instance().*which)());
    });
}

void PageStyleSheet::markKitPainted(QWidget* page) {
    if (page) page->setProperty(kKitPainted, true);
}

bool PageStyleSheet::isKitPainted(const QWidget* widget) { return widget && widget->property(kKitPainted).toBool(); }
