/*
 * Paints a small info mark and, on a tap, builds a sheet from the stored title and explanation,
 * then hands it to the kit's sheet host. The sheet builder is static and works from its arguments
 * alone, so it needs no icon.
 */
#include "app/modules/home_cards/view/insight_info_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

InsightInfoIcon::InsightInfoIcon(QString title, QString explanation, QWidget* parent)
    : Tappable(parent), title_(std::move(title)), explanation_(std::move(explanation)) {
    setObjectName(QStringLiteral("insightInfoIcon"));
    // Reads the member, since the parameter was moved from in the initialiser list.
    setAccessibleName(QStringLiteral("About ") + title_);
    setFixedSize(22, 22);
    setCursor(Qt::PointingHandCursor);
}

QWidget* InsightInfoIcon::sheet(const QString& title, const QString& explanation) {
    // Has no parent, so the caller must see to its ownership; tap() passes it straight to
    // showSheet.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("insightInfoSheet"));
    sheet->setAccessibleName(title);
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(Space::s20, Space::s12, Space::s20, Space::s24);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("info_outline"), 18, &AppTokens::accent, sheet));
    row->addWidget(sheet_parts::text(title, [](const QObject* c) { return AppTokens::base(c, 800, 16, AppTokens::ink(c)); }, sheet), 1);
    col->addLayout(row);
    col->addWidget(sheet_parts::text(explanation, [](const QObject* c) { return AppTokens::base(c, 400, 13, AppTokens::ink2(c), 1.5); }, sheet));
    return sheet;
}

void InsightInfoIcon::tap() {
    auto shown = kit_host::showSheet(this, sheet(title_, explanation_));
    // The task goes in as a parameter, not a capture: a coroutine keeps its parameters in its own
    // frame, while captures would die with this temporary lambda.
    startTask(QStringLiteral("InsightInfoIcon sheet"), [](QCoro::Task<QVariant> shown) -> QCoro::Task<void> { co_await std::move(shown); }(std::move(shown)));
}

void InsightInfoIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    KitIcon::paint(p, QRectF(rect()), QStringLiteral("info_outline"), AppTokens::muted(this), 14);
    paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 11);
}
