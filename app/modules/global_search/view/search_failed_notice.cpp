/*
 * Lays out an error icon, two lines of text and a retry button in a row, and paints a tinted frame
 * behind them. All the content is fixed at construction; the notice neither searches nor hides
 * itself, it only hands the retry callback to the button.
 */
#include "app/modules/global_search/view/search_failed_notice.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

// The title and line are moved into the members first, and the code below reads those. The
// callback is moved into the button, so the notice keeps no copy of it.
SearchFailedNotice::SearchFailedNotice(QString title, QString line, std::function<void()> retry, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), line_(std::move(line)) {
    setObjectName(QStringLiteral("searchFailedNotice"));
    setAccessibleName(title_);
    setAccessibleDescription(line_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    // The transparent role leaves the notice's own tint showing around the icon.
    row->addWidget(new sheet_parts::IconBadge(QStringLiteral("error_outline"), &AppTokens::danger, [](const QObject*) { return QColor(Qt::transparent); },
                                              28, 22, 0, this),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheet_parts::text(title_, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, this));
    texts->addWidget(sheet_parts::text(line_, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    // The texts take the spare width, which holds the button at the right end.
    row->addLayout(texts, 1);
    row->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Try again"), QStringLiteral("refresh"),
                                              std::move(retry), 36, this),
                   0, Qt::AlignVCenter);
}

// A parent paints before its children, so the frame lies beneath the icon, texts and button.
void SearchFailedNotice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor danger = AppTokens::danger(this);
    p.setPen(QPen(kit_color::at(danger, 0.4), 1));
    p.setBrush(kit_color::at(danger, 0.06));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
