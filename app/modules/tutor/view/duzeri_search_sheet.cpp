#include "app/modules/tutor/view/duzeri_search_sheet.h"

#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/shell/overlays.h"
#include "app/widgets/border_line.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"

QWidget* DuzeriSearchSheet::build(const QString& query, const QList<Json>& hits) {
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    auto* title = new KitText(QStringLiteral("Search: \"%1\"  ·  %2 hits").arg(query).arg(hits.size()), [](const QObject* c) { return AppTokens::titleSm(c); }, sheet);
    column->addWidget(title);
    if (hits.isEmpty()) column->addWidget(new KitText(QStringLiteral("No results."), [](const QObject* c) { return AppTokens::body(c); }, sheet));
    for (const Json& hit : hits.mid(0, 50)) {
        const Json& t = json_kit::valueAt(hit, "chat_title");
        const Json& preview = json_kit::valueAt(hit, "preview");
        CustomButton::Props p;
        p.text = t.is_null() ? QStringLiteral("(untitled)") : json_kit::textForm(t);
        p.height = 36;
        p.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
        p.textColor = [](const QObject* c) { return AppTokens::ink(c); };
        p.onTap = [sheet] { Overlays::close(sheet); };
        auto* row = new CustomButton(p, sheet);
        row->setAccessibleName(p.text);
        row->setProperty("textMayBeCut", true);
        column->addWidget(row);
        auto* text = new KitText(preview.is_null() ? QString() : json_kit::textForm(preview), [](const QObject* c) { return AppTokens::caption(c); }, sheet);
        text->setMaxLines(2);
        text->setProperty("textMayBeCut", true);
        column->addWidget(text);
        column->addWidget(new BorderLine(sheet));
    }
    return sheet;
}

QCoro::Task<void> DuzeriSearchSheet::show(QWidget* context, QString query, QList<Json> hits) {
    auto shown = Overlays::showSheet(context, build(query, hits));
    co_await std::move(shown);
}
