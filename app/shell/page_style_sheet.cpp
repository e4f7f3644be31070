#include "app/shell/page_style_sheet.h"

#include <QPointer>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/shell/app_style.h"

namespace {
constexpr const char* kKitPainted = "pelskoraKitPainted";
constexpr const char* kWantsToolTips = "pelskoraWantsToolTips";
constexpr const char* kFollowsSheet = "pelskoraFollowsSheet";
constexpr const char* kFollowsToolTips = "pelskoraFollowsToolTips";
}  // namespace

PageStyleSheet::PageStyleSheet(QObject* parent) : QObject(parent) {}

void PageStyleSheet::setSheets(const QString& sheet, const QString& toolTipSheet) {
    if (sheet == sheet_ && toolTipSheet == toolTipSheet_) return;
    sheet_ = sheet;
    toolTipSheet_ = toolTipSheet;
    emit changed();
}

void PageStyleSheet::followPage(QWidget* page) {
    if (!page) return;
    if (!isKitPainted(page)) {
        follow(page);
        return;
    }
    for (QWidget* part : page->findChildren<QWidget*>())
        if (part->property(kWantsToolTips).toBool()) followToolTips(part);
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
    if (!(this->*which)().isEmpty()) widget->setStyleSheet((this->*which)());
    // A widget followed again (a page shown once more, a part asking twice) keeps its one link.
    const char* followed = which == &PageStyleSheet::sheet ? kFollowsSheet : kFollowsToolTips;
    if (widget->property(followed).toBool()) return;
    widget->setProperty(followed, true);
    connect(this, &PageStyleSheet::changed, widget, [this, w = QPointer<QWidget>(widget), which] {
        if (w) w->setStyleSheet((this->*which)());
    });
}

void PageStyleSheet::markKitPainted(QWidget* page) {
    if (page) page->setProperty(kKitPainted, true);
}

bool PageStyleSheet::isKitPainted(const QWidget* widget) { return widget && widget->property(kKitPainted).toBool(); }

void PageStyleSheet::wantToolTips(QWidget* part) {
    if (!part) return;
    part->setProperty(kWantsToolTips, true);
    if (auto* sheet = AppScope::find<PageStyleSheet>(part)) sheet->followToolTips(part);
}

void PageStyleSheet::wantSheet(QWidget* part) {
    if (auto* sheet = AppScope::find<PageStyleSheet>(part)) sheet->follow(part);
}
