/*
 * Builds the sheet of search hits and shows it. show() takes the window's height, has build() make
 * the whole widget tree and hands that to the overlays, then waits for their task to finish.
 * build() puts a header on top and under it either a single line for an empty result or a
 * scrolling list with one row per hit. Each row keeps the sheet's pointer so that a tap can close
 * it.
 */
#include "app/modules/tutor/view/duzeri_search_sheet.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/shell/overlays.h"
#include "app/widgets/border_line.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

namespace {

// The list of hits is at most this share of the window's height; it scrolls beyond.
constexpr double kListShare = 0.6;

QWidget* duzeriSearchHeader(const QString& query, qsizetype count, QWidget* sheet) {
    auto* header = new QWidget(sheet);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("search"), 20, &AppTokens::accent, header));
    auto* title = new KitText(QStringLiteral("Search: \"") + query + QLatin1Char('"'),
                              [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 800); }, header);
    title->setObjectName(QStringLiteral("duzeriSearchTitle"));
    title->setSingleLine();
    // The title takes all the spare width on its one line, which keeps the count at the right
    // edge.
    row->addWidget(title, 1);
    auto* hits = new KitText(QStringLiteral("%1 hits").arg(count), [](const QObject* c) { return AppTokens::caption(c); }, header);
    hits->setObjectName(QStringLiteral("duzeriSearchCount"));
    row->addWidget(hits);
    return header;
}

QWidget* duzeriSearchHit(const Json& hit, QWidget* sheet, QWidget* parent) {
    const Json& t = json_kit::valueAt(hit, "chat_title");
    const Json& preview = json_kit::valueAt(hit, "preview");
    const QString title = t.is_null() ? QStringLiteral("(untitled)") : json_kit::textForm(t);
    // A hit closes the sheet; it does not open its chat.
    auto* row = new HoverTapArea([sheet] { Overlays::close(sheet); }, 8, 0.06, parent);
    row->setObjectName(QStringLiteral("duzeriSearchHit"));
    row->setAccessibleName(title);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    column->setSpacing(2);
    auto* name = new KitText(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, row);
    name->setSingleLine();
    column->addWidget(name);
    // A null preview becomes an empty text; the row is built the same way with or without one.
    auto* text = new KitText(preview.is_null() ? QString() : json_kit::textForm(preview), [](const QObject* c) { return AppTokens::caption(c); }, row);
    text->setMaxLines(2);
    column->addWidget(text);
    return row;
}

}  // namespace

// The sheet is made without a parent, so whoever calls this has to take it over, as show() does by
// passing it to the overlays.
QWidget* DuzeriSearchSheet::build(const QString& query, const QList<Json>& hits, int windowHeight) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("duzeriSearchSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(duzeriSearchHeader(query, hits.size(), sheet));
    if (hits.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("No results."), [](const QObject* c) { return AppTokens::body(c); }, sheet));
        return sheet;
    }
    PageScroll list = PageScroll::make(sheet, QMargins(0, 0, 0, 0), 0);
    list.area->setObjectName(QStringLiteral("duzeriSearchList"));
    // A window 1000 high lets the list grow to 600. This is a maximum, so a short list may stay
    // smaller.
    list.area->setMaximumHeight(int(windowHeight * kListShare));
    for (qsizetype i = 0; i < hits.size(); ++i) {
        // The line goes before every hit but the first: three hits get two lines, with none at the
        // top or the bottom.
        if (i > 0) list.column->addWidget(new BorderLine(list.body));
        list.column->addWidget(duzeriSearchHit(hits[i], sheet, list.body));
    }
    column->addWidget(list.area, 1);
    return sheet;
}

QCoro::Task<void> DuzeriSearchSheet::show(QWidget* context, QString query, QList<Json> hits) {
    // 720 stands in when there is no context to measure; it only affects the cap on the list's
    // height.
    const int height = context && context->window() ? context->window()->height() : 720;
    auto shown = Overlays::showSheet(context, build(query, hits, height));
    // The context is used only before this wait, which may last longer than that widget does.
    co_await std::move(shown);
}
