#include "app/modules/home_cards/view/server_driven_card.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/store/home_card_rules.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/status_strip.h"

Q_LOGGING_CATEGORY(lcServerDrivenCard, "pelskora.home_cards.server_card")

using home_card_rules::CardAction;

ServerDrivenCard::ServerDrivenCard(UICardData card, std::function<void()> onChanged, UICardsService* service, QWidget* parent)
    : QWidget(parent), card_(std::move(card)), onChanged_(std::move(onChanged)), service_(service) {
    setObjectName(QStringLiteral("ServerDrivenCard"));
    setAccessibleName(card_.title.value_or(QStringLiteral("Card")));
    // 320 wide and at least 180 high; taller when a larger text needs it, so the text never
    // runs onto the call to action.
    setFixedWidth(320);
    setMinimumHeight(180);
    build();
}

bool ServerDrivenCard::showsClose() const { return card_.dismissable.value_or(false) && card_.ctaAction.value_or(QString()) != QLatin1String("dismiss"); }

// A fill well lighter than the dark page is a light page's choice: on the dark theme it would
// stand out as a glaring patch with texts picked for a light ground.
bool ServerDrivenCard::lightFillOnDark() const {
    const std::optional<QColor> fill = home_card_rules::serverCardColor(card_.backgroundColor);
    return fill && AppTokens::isDark(this) && fill->lightnessF() > 0.6;
}

QColor ServerDrivenCard::fillColor() const {
    const std::optional<QColor> fill = home_card_rules::serverCardColor(card_.backgroundColor);
    if (!fill) return AppTokens::surface2(this);
    if (!lightFillOnDark()) return *fill;
    // The server's hue at 10 % over the raised surface.
    const QColor base = AppTokens::surface2(this);
    const double a = 0.10;
    return QColor::fromRgbF(base.redF() * (1 - a) + fill->redF() * a, base.greenF() * (1 - a) + fill->greenF() * a,
                            base.blueF() * (1 - a) + fill->blueF() * a);
}

QColor ServerDrivenCard::textColor() const {
    if (lightFillOnDark()) return AppTokens::ink(this);
    return home_card_rules::serverCardColor(card_.textColor).value_or(AppTokens::ink(this));
}

void ServerDrivenCard::build() {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s12, Space::s16);
    col->setSpacing(Space::s4);
    QPointer<ServerDrivenCard> self(this);
    auto faded = [self](TextStyle s) {
        if (self) s.color = kit_color::at(self->textColor(), 0.72);
        return s;
    };
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    if (card_.title && !card_.title->isEmpty()) {
        auto* title = sheet_parts::text(*card_.title, [self](const QObject* c) {
            TextStyle s = sheet_parts::weighted(AppTokens::titleMd(c), 800);
            if (self) s.color = self->textColor();
            return s;
        }, this);
        title->setObjectName(QStringLiteral("serverCardTitle"));
        title->setMaxLines(2);
        texts->addWidget(title);
    }
    if (card_.subtitle && !card_.subtitle->isEmpty()) {
        auto* sub = sheet_parts::text(*card_.subtitle, [faded](const QObject* c) { return faded(AppTokens::body(c)); }, this);
        sub->setMaxLines(2);
        texts->addWidget(sub);
    }
    if (card_.body && !card_.body->isEmpty()) {
        auto* body = sheet_parts::text(*card_.body, [faded](const QObject* c) { return faded(AppTokens::caption(c)); }, this);
        body->setMaxLines(3);
        texts->addWidget(body);
    }
    top->addLayout(texts, 1);
    if (showsClose()) {
        auto* close = new IconButton(QStringLiteral("close"), [self](const QObject* c) {
            return kit_color::at(self ? self->textColor() : AppTokens::ink(c), 0.55);
        }, QStringLiteral("Dismiss"), this);
        close->setObjectName(QStringLiteral("serverCardDismiss"));
        connect(close, &QAbstractButton::clicked, this, [this] { startTask(QStringLiteral("ServerDrivenCard dismiss"), dismiss()); });
        top->addWidget(close, 0, Qt::AlignTop);
    }
    col->addLayout(top);
    col->addStretch(1);
    if (card_.ctaText && !card_.ctaText->isEmpty()) {
        auto* cta = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, *card_.ctaText, {}, [this] { runCallToAction(); }, 34, this);
        cta->setObjectName(QStringLiteral("serverCardCta"));
        cta->setAccessibleName(*card_.ctaText);
        col->addWidget(cta, 0, Qt::AlignLeft);
    }
}

void ServerDrivenCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the first frame in which the card was laid out, once per card view.
    if (!impressionRecorded_) QTimer::singleShot(0, this, &ServerDrivenCard::noticeView);
    const QString url = card_.imageUrl.value_or(QString());
    if (!pictureAsked_ && !url.isEmpty()) {
        pictureAsked_ = true;
        if (ImageLoader* loader = ImageLoader::of(this))
            loader->loadFor(this, QUrl(url), size() * devicePixelRatioF(), [this](const QImage& image) {
                picture_ = image;
                update();
            });
    }
}

void ServerDrivenCard::noticeView() {
    if (impressionRecorded_ || !isVisible() || !service_ || !inOrNearView()) return;
    impressionRecorded_ = true;
    startTask(QStringLiteral("UICardsService.recordImpression"), service_->recordImpression(card_.id));
}

// A card in a scrolling row counts as seen once it overlaps the row's view widened by one card
// on every side: the cards past that have not been scrolled to. A card outside any scrolling
// view is seen as soon as it is shown.
bool ServerDrivenCard::inOrNearView() const {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (!area || !area->viewport()->isAncestorOf(this)) continue;
        const QWidget* view = area->viewport();
        const QRect box(mapTo(view, QPoint()), size());
        return box.intersects(view->rect().adjusted(-width(), -height(), width(), height()));
    }
    return true;
}

void ServerDrivenCard::runCallToAction() {
    const CardAction action = CardAction::parse(card_.ctaAction);
    switch (action.kind) {
    case CardAction::Kind::none: return;
    case CardAction::Kind::dismiss: startTask(QStringLiteral("ServerDrivenCard dismiss"), dismiss()); return;
    case CardAction::Kind::navigate:
        if (action.target.isEmpty()) return;
        if (!home_card_rules::isKnownCardRoute(action.target)) {
            qCInfo(lcServerDrivenCard).noquote() << "[ServerDrivenCard] unknown route ignored:" << action.target;
            return;
        }
        emit routeOpened(action.target);
        kit_host::openRoute(this, action.target);
        return;
    case CardAction::Kind::url:
        // Only web, mail and phone links leave the app; any other scheme is dropped silently.
        if (home_card_rules::isSafeCardLink(action.target)) content_links::open(action.target);
        return;
    }
}

QCoro::Task<void> ServerDrivenCard::dismiss() {
    QPointer<ServerDrivenCard> self(this);
    if (service_) service_->markDismissed(card_.id);
    if (self && self->onChanged_) self->onChanged_();
    co_return;
}

// Sketch: a rounded box in the card's fill (the server's; surface2 when none) under a 0.5 px border, with
// the picture stretched over it at 35 % behind the texts.
void ServerDrivenCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    p.fillPath(shape, fillColor());
    if (!picture_.isNull()) {
        p.save();
        p.setClipPath(shape);
        p.setOpacity(0.35);
        const QSizeF scaled = QSizeF(picture_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), picture_);
        p.restore();
    }
    p.setPen(QPen(AppTokens::border(this), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}
