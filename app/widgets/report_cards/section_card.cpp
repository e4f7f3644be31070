/*
 * Builds a card from one vertical layout: a header row with a tinted badge, a column of texts and
 * room for a trailing view, then an empty body layout. The constructor creates this whole skeleton
 * once; the setters afterwards only reveal or extend parts of it. The card paints its own rounded
 * frame under its children.
 */
#include "app/widgets/report_cards/section_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

SectionCard::SectionCard(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent) {
    // Title and subtitle are read out as one name; without a subtitle the title stands alone, so
    // no comma trails.
    setAccessibleName(subtitle.isEmpty() ? title : title + QStringLiteral(", ") + subtitle);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s12);
    auto* badge = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.12); }, {}, 8, this);
    badge->setFixedSize(32, 32);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->addWidget(new KitIconView(icon, 18, &AppTokens::accent, badge), 0, Qt::AlignCenter);
    header->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    // Created hidden but already in its place above the title, so `setOverline` only has to fill
    // and show it. While hidden it takes no room in the layout.
    overline_ = new KitText(QString(), &AppTokens::overline, this);
    overline_->setObjectName(QStringLiteral("sectionOverline"));
    overline_->hide();
    texts->addWidget(overline_);
    auto* titleText = new KitText(title, [](const QObject* o) { return AppTokens::base(o, 700, 15, AppTokens::ink(o)); }, this);
    titleText->setObjectName(QStringLiteral("sectionTitle"));
    texts->addWidget(titleText);
    if (!subtitle.isEmpty()) {
        auto* sub = new KitText(subtitle, &AppTokens::caption, this);
        sub->setObjectName(QStringLiteral("sectionSubtitle"));
        texts->addWidget(sub);
    }
    // The stretch gives the texts all the spare width, which pushes a trailing view added later to
    // the end of the row.
    header->addLayout(texts, 1);
    header_ = header;
    col->addLayout(header);
    body_ = new QVBoxLayout;
    body_->setSpacing(Space::s8);
    col->addLayout(body_);
}

void SectionCard::setTrailing(QWidget* view) {
    view->setParent(this);
    // Each call appends one more view; an earlier one is not replaced.
    header_->addWidget(view, 0, Qt::AlignVCenter);
}

void SectionCard::setOverline(const QString& text) {
    overline_->setText(text.toUpper());
    overline_->setVisible(!text.isEmpty());
}

void SectionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole stroke inside
    // the widget: a card 200 wide is stroked from 0.5 to 199.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
