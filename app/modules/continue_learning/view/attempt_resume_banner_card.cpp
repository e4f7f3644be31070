/*
 * Builds and paints a tappable card for one unfinished attempt. The constructor installs a
 * vertical layout, and the add... methods then fill it from top to bottom with texts that
 * ResumeCardLabels derives from the stored item. The item is fixed once the card is built, so new
 * progress or a later time needs a new card, while colours are worked out again at each paint or
 * style request. A press on the card and its Resume button both end in tap(), which prefers the
 * host's callback to the router.
 */
#include "app/modules/continue_learning/view/attempt_resume_banner_card.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/store/resume_card_labels.h"
#include "app/modules/continue_learning/view/continue_learning_router.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

Q_LOGGING_CATEGORY(lcResumeCard, "mF9h9")

namespace {
namespace resume_card_detail {

// Maps a label's tint onto a colour of the current theme. The fixed role carries its own ARGB
// value, alpha included, and so ignores the theme. The return after the switch covers a role value
// outside the four cases.
QColor tintColor(const ResumeCardLabels::Tint& tint, const QObject* context) {
    switch (tint.role) {
    case ResumeCardLabels::Tint::Role::accent: return AppTokens::accent(context);
    case ResumeCardLabels::Tint::Role::warning: return AppTokens::warning(context);
    case ResumeCardLabels::Tint::Role::danger: return AppTokens::danger(context);
    case ResumeCardLabels::Tint::Role::fixed: return QColor::fromRgba(tint.rgb);
    }
    return AppTokens::accent(context);
}

// The bar under the meta lines: rounded, filled to the fraction in the tint; a moving segment
// while nothing is answered yet.
//   [██████░░░░░░░░░░]
class ResumeProgressBar : public QWidget {
public:
    // The fraction holds for the bar's lifetime, but the tint is a function that paintEvent calls
    // anew, so a theme change reaches the bar without rebuilding it.
    ResumeProgressBar(double fraction, std::function<QColor()> tint, QWidget* parent)
        : QWidget(parent), fraction_(fraction), tint_(std::move(tint)) {
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(rect(), 2, 2);
        p.setBrush(tint_());
        // A fraction of 0.3 on a 200-wide bar fills 60. A fraction of 0 fills 40, a fifth of the
        // width, so that an attempt with no answers still shows some colour.
        if (fraction_ > 0) p.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 2, 2);
        else p.drawRoundedRect(QRectF(0, 0, width() * 0.2, height()), 2, 2);  // indeterminate
    }

private:
    double fraction_;
    std::function<QColor()> tint_;
};

}  // namespace resume_card_detail
}  // namespace

AttemptResumeBannerCard::AttemptResumeBannerCard(ContinueLearningItem item, std::function<void()> onDismiss,
                                                 std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), item_(std::move(item)), onDismiss_(std::move(onDismiss)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("attemptResumeCard"));
    setAccessibleName(ResumeCardLabels::title(item_));
    setAccessibleDescription(ContinueLearningKindX::chipLabel(item_.kind));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Passing this installs the layout on the card. That must come before the add... calls, which
    // reach it through layout() and would get a null pointer otherwise. Their order is the order
    // of the rows on screen.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    addHeader();
    addSections();
    addProgress();
    addFooter();
    qCDebug(lcResumeCard).noquote() << QStringLiteral("card.build kind=%1 title=\"%2\" titleLength=%3 subtitle=\"%4\" tint=%5")
                                           .arg(ContinueLearningKindX::describe(item_.kind).section(QLatin1Char('.'), 1), item_.title)
                                           .arg(item_.title.size())
                                           .arg(item_.subtitle.value_or(QString()), tint().name(QColor::HexArgb));
}

QColor AttemptResumeBannerCard::tint() const { return resume_card_detail::tintColor(ResumeCardLabels::tint(item_), this); }

void AttemptResumeBannerCard::addHeader() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    // Once the card is gone this pointer reads null, and the pill falls back to its style without
    // the tint.
    QPointer<AttemptResumeBannerCard> self(this);
    auto* pill = new KitText(ContinueLearningKindX::chipLabel(item_.kind), [self](const QObject* o) {
        TextStyle s = sheet_parts::weighted(AppTokens::overline(o), 800);
        return self ? s.withColor(self->tint()) : s;
    }, this);
    pill->setObjectName(QStringLiteral("modePill"));
    pill->setSingleLine();
    row->addWidget(pill);
    auto* title = new KitText(ResumeCardLabels::title(item_), [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 700); }, this);
    title->setObjectName(QStringLiteral("cardTitle"));
    title->setSingleLine();
    title->setProperty("textMayBeCut", true);
    row->addWidget(title, 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Dismiss attempt"), this);
    close->setObjectName(QStringLiteral("dismissAttempt"));
    close->setAccessibleName(QStringLiteral("Dismiss attempt"));
    // The card does not remove itself: it stays until the host rebuilds or deletes it. With no
    // callback set, the button does nothing.
    connect(close, &IconButton::clicked, this, [this] {
        if (onDismiss_) onDismiss_();
    });
    row->addWidget(close);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // The time is read once, here, so wording that depends on it stays as it was when the card was
    // built.
    auto* meta = new KitText(ResumeCardLabels::metaLine(item_, Clock::now()), [](const QObject* o) {
        return AppTokens::caption(o).withColor(AppTokens::muted(o));
    }, this);
    meta->setObjectName(QStringLiteral("metaLine"));
    meta->setSingleLine();
    meta->setProperty("textMayBeCut", true);
    layout()->addWidget(meta);
    // The pill is left out of the list, so shownTexts() does not report it.
    texts_ << title << meta;
}

void AttemptResumeBannerCard::addSections() {
    // An attempt without sections gets no strip. A sectioned one with no chips gets a notice
    // instead, so its row is present either way.
    if (!item_.isSectioned) return;
    const QList<ResumeCardLabels::SectionChip> chips = ResumeCardLabels::sectionStrip(item_);
    QString text;
    if (chips.isEmpty()) {
        text = QStringLiteral("ⓘ Section detail on resume");
    } else {
        QStringList parts;
        for (const auto& chip : chips) {
            // The last branch takes whatever is neither done nor current. Sections A done, B
            // current and C still to come give "✓ A · ⏸ B · 🔒 C".
            const QString mark = chip.state == ResumeCardLabels::SectionState::done      ? QStringLiteral("✓ ")
                                 : chip.state == ResumeCardLabels::SectionState::current ? QStringLiteral("⏸ ")
                                                                                         : QStringLiteral("🔒 ");
            parts << mark + chip.label;
        }
        text = parts.join(QStringLiteral(" · "));
    }
    auto* strip = new KitText(text, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, this);
    strip->setObjectName(QStringLiteral("sectionStrip"));
    strip->setSingleLine();
    strip->setProperty("textMayBeCut", true);
    layout()->addWidget(strip);
    texts_ << strip;
}

void AttemptResumeBannerCard::addProgress() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    QPointer<AttemptResumeBannerCard> self(this);
    // The stretch of 1 gives the bar the width that the percentage leaves over.
    row->addWidget(new resume_card_detail::ResumeProgressBar(ResumeCardLabels::counts(item_).fraction,
                                                            [self] { return self ? self->tint() : QColor(); }, this), 1);
    auto* percent = new KitText(ResumeCardLabels::percentText(item_), [self](const QObject* o) {
        TextStyle s = sheet_parts::weighted(AppTokens::caption(o), 700);
        return self ? s.withColor(self->tint()) : s;
    }, this);
    percent->setObjectName(QStringLiteral("percent"));
    row->addWidget(percent);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    texts_ << percent;
}

void AttemptResumeBannerCard::addFooter() {
    auto* row = new QHBoxLayout;
    auto* footer = new KitText(ResumeCardLabels::footer(item_), [](const QObject* o) {
        return AppTokens::caption(o).withColor(AppTokens::muted(o));
    }, this);
    footer->setObjectName(QStringLiteral("footer"));
    footer->setSingleLine();
    footer->setProperty("textMayBeCut", true);
    row->addWidget(footer, 1);
    // The button calls tap() itself, so it makes the same choice between onTap and the router as a
    // press on the card.
    auto* resume = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Resume"), QStringLiteral("play_arrow"),
                                              [this] { tap(); }, 32, this);
    resume->setObjectName(QStringLiteral("resumeButton"));
    resume->setAccessibleName(QStringLiteral("Resume ") + ResumeCardLabels::title(item_));
    row->addWidget(resume);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    texts_ << footer;
    if (ResumeCardLabels::showsTapHint(item_)) {
        auto* hint = new KitText(QStringLiteral("Tap to resume"), [](const QObject* o) {
            return AppTokens::caption(o).withColor(AppTokens::muted(o));
        }, this);
        hint->setObjectName(QStringLiteral("tapHint"));
        layout()->addWidget(hint);
        texts_ << hint;
    }
}

QStringList AttemptResumeBannerCard::shownTexts() const {
    // The order is that in which the add... methods ran: title, meta line, section strip if any,
    // percentage, footer, then the tap hint if shown. A section strip shifts the positions after
    // it, so an index is stable for the first two alone.
    QStringList out;
    for (KitText* t : texts_) out << t->text();
    return out;
}

void AttemptResumeBannerCard::tap() {
    // A callback that is set wins even if it does nothing, so a host can keep the router out by
    // passing an empty lambda. The router gets its own copy of the item and does not depend on the
    // card's.
    if (onTap_) {
        onTap_();
        return;
    }
    startTask(QStringLiteral("resume card opens ") + ContinueLearningKindX::describe(item_.kind),
              ContinueLearningRouter::open(this, item_));
}

void AttemptResumeBannerCard::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted before the check, so a right click on a card without a saved session does not
    // travel on to the parent widget.
    event->accept();
    // Only a session saved on this device has a place in the paused-sessions sheet.
    if (item_.sessionType) startTask(QStringLiteral("resume card paused sessions"), attempt_engine::showPausedSessionsSheet(this));
}

void AttemptResumeBannerCard::changeEvent(QEvent* event) {
    Tappable::changeEvent(event);
    // paintEvent reads its colours from the theme, so a new palette needs a repaint and no
    // rebuild.
    if (event->type() == QEvent::PaletteChange) update();
}

// The card on the surface, its border in the tint at 18 %, and a 3-wide tint bar down its left edge.
//   ┃ MOCK  Grand Test 4                    ×
//   ┃ Q 13/40  ·  1h 5m left  ·  Paused today
//   ┃ ██████░░░░░░░░  30%
//   ┃ 12 answered · 28 to go          [Resume]
void AttemptResumeBannerCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the 1-wide border whole inside the widget: a card 300
    // wide gets a box from 0.5 to 299.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor t = tint();
    p.setPen(QPen(kit_color::at(t, 0.18), 1));
    p.setBrush(hovered() || isDown() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 16, 16);
    QPainterPath clip;
    clip.addRoundedRect(box, 16, 16);
    // The clip makes the straight 3-wide strip follow the card's rounded corners. It is turned off
    // again before the focus ring, which would otherwise lose whatever lies outside the box.
    p.setClipPath(clip);
    p.fillRect(QRectF(box.left(), box.top(), 3, box.height()), t);
    p.setClipping(false);
    paintFocusRing(p, box, 16);
}
