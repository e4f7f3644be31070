#include "app/widgets/attempt/smart_skip_nudge.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/attempt/attempt_feed.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace {

constexpr quint32 kFill = 0xFFFFF8E1;
constexpr quint32 kAmber = 0xFFE08A00;

}  // namespace

SmartSkipNudge::SmartSkipNudge(AttemptFeed* feed, std::function<void()> onSkip, int thresholdSeconds, QWidget* parent)
    : QWidget(parent), feed_(feed), onSkip_(std::move(onSkip)), threshold_(thresholdSeconds) {
    setAccessibleName(QStringLiteral("Skip suggestion"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The warm amber card.
    card_ = new RoundedBox(kit_color::fixed(QColor::fromRgba(kFill)), kit_color::fixed(QColor::fromRgba(kAmber)), 14, this);
    outer->addWidget(card_);
    auto* row = new QHBoxLayout(card_);
    row->setContentsMargins(14, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    auto* bulb = new KitIconView(QStringLiteral("lightbulb"), 22, nullptr, card_);
    bulb->setFixedColor(QColor::fromRgba(kAmber));
    bulb->setFixedSize(24, 24);
    row->addWidget(bulb, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    // The card is amber on both themes, so its text keeps a dark ink of its own.
    message_ = new KitText(QString(), [](const QObject* c) { return AppTokens::base(c, 700, 14, QColor::fromRgba(0xFF3A2A00)); }, card_);
    texts->addWidget(message_);
    texts->addWidget(new KitText(QStringLiteral("Mark for review and come back later?"),
                                 [](const QObject* c) { return AppTokens::base(c, 500, 13, QColor::fromRgba(0xFF5C4A1A)); }, card_));
    row->addLayout(texts, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(Space::s6);
    CustomButton::Props skip;
    skip.text = QStringLiteral("Skip");
    skip.height = 34;
    skip.width = 116;
    skip.radius = 10;
    skip.backgroundColor = kit_color::fixed(QColor::fromRgba(kAmber));
    skip.textColor = kit_color::fixed(Qt::white);
    skip.onTap = [this] { dismiss(true); };
    CustomButton::Props keep;
    keep.text = QStringLiteral("Keep trying");
    keep.height = 34;
    keep.width = 116;
    keep.radius = 10;
    keep.outlined = true;
    keep.borderColor = kit_color::fixed(QColor::fromRgba(kAmber));
    keep.textColor = kit_color::fixed(QColor::fromRgba(0xFF8A5200));
    keep.onTap = [this] { dismiss(false); };
    auto* skipButton = new CustomButton(skip, card_);
    skipButton->setAccessibleName(QStringLiteral("Skip"));
    auto* keepButton = new CustomButton(keep, card_);
    keepButton->setAccessibleName(QStringLiteral("Keep trying"));
    buttons->addWidget(skipButton);
    buttons->addWidget(keepButton);
    row->addLayout(buttons);
    card_->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    if (feed_) connect(feed_, &AttemptFeed::timerTick, this, [this] { if (isVisible()) check(); });
}

void SmartSkipNudge::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once right after the first frame.
    QTimer::singleShot(0, this, [this] { check(); });
}

void SmartSkipNudge::check() {
    if (!feed_) return;
    if (state_.check(feed_->attempt(), threshold_)) refresh();
}

void SmartSkipNudge::dismiss(bool fromSkip) {
    if (!state_.isShown()) return;
    Haptics::selection();
    state_.dismiss();
    refresh();
    if (fromSkip && onSkip_) onSkip_();
}

void SmartSkipNudge::refresh() {
    message_->setText(state_.message());
    card_->setVisible(state_.isShown());
    updateGeometry();
}

