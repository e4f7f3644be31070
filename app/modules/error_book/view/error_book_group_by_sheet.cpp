#include "app/modules/error_book/view/error_book_group_by_sheet.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_store.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"

ErrorBookGroupBySheet::ErrorBookGroupBySheet(const QString& current, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("errorBookGroupBySheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    col->addWidget(error_book_parts::line(QStringLiteral("Group errors by"), error_book_parts::bold(&AppTokens::titleSm), this));
    for (const ErrorBookGroupByOption& option : ErrorBookStore::groupByOptions()) {
        const bool on = option.key == current;
        auto* tile = new sheet_parts::CtaButton(on ? sheet_parts::CtaButton::Kind::accent : sheet_parts::CtaButton::Kind::outline,
                                                option.label + QStringLiteral("  ·  ") + option.description, option.icon,
                                                [this, key = option.key] { Overlays::close(this, key); }, 48, this);
        tile->setObjectName(QStringLiteral("groupBy_") + option.key);
        tile->setAccessibleName(option.label + (on ? QStringLiteral(", current grouping") : QString()));
        if (on) tile->setTrailingIcon(QStringLiteral("check"));
        col->addWidget(tile);
    }
}

QCoro::Task<std::optional<QString>> ErrorBookGroupBySheet::show(QWidget* context, QString current) {
    QPointer<QWidget> guard(context);
    auto shown = Overlays::showSheet(context, new ErrorBookGroupBySheet(current));
    const QVariant picked = co_await std::move(shown);
    if (!guard || picked.metaType() != QMetaType::fromType<QString>()) co_return std::nullopt;
    co_return picked.toString();
}
