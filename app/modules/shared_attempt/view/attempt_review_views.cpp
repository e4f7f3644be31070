/*
 * Draws two cards for an answered question: one that puts the cohort's answers into words, and one
 * that judges the time taken. The first can be given new wording while on screen; setWording then
 * cross-fades the texts and runs an animation whose steps go through follow() to recolour the
 * icon, caption and box. The second is fixed once built and adds a comparison bar and its figures
 * when the insight has statistics. In both, a tone chosen by the data gives the colours of the
 * icon, outline and tint.
 */
#include "app/modules/shared_attempt/view/attempt_review_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/smart_question_content.h"

namespace {
namespace attempt_review_detail {

// The colour is looked up when the style is asked for, with the asking widget, rather than once
// here.
KitText::StyleFor reviewStyle(int weight, double size, QColor (*color)(const QObject*), double height = 1.35) {
    return [=](const QObject* c) { return AppTokens::base(c, weight, size, color(c), height); };
}

QColor toneColor(const QObject* c, TimeInsight::Tone tone) {
    switch (tone) {
    case TimeInsight::Tone::success: return AppTokens::success(c);
    case TimeInsight::Tone::warning: return AppTokens::warning(c);
    case TimeInsight::Tone::danger: return AppTokens::danger(c);
    }
    // Reached by a tone outside the cases above, which is drawn in the accent colour.
    return AppTokens::accent(c);
}

// You against the fastest (diamond), the average (triangle) and the ideal (tick) on one scale
// that grows with the slowest of them, so every mark stays on the bar.
class TimeBar : public QWidget {
public:
    // Keeps its own copy of the insight for later paints. The height of 22 holds the tallest mark,
    // the ideal tick from 3 to 19, and the dot, from 4 to 18 around the middle at 11.
    TimeBar(const TimeInsight& insight, QWidget* parent) : QWidget(parent), insight_(insight) { setFixedHeight(22); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double you = insight_.seconds, avg = double(insight_.stats.avgTimeSeconds());
        // A missing fastest time becomes 0, which cannot raise the scale below and leaves the
        // diamond out further down.
        const double rank1 = double(insight_.stats.rank1TimeSeconds().value_or(0));
        // The slowest time lands at 1/1.2 of the bar, about 83%. With you at 90, ideal 60, average
        // 75 and fastest 30, the scale is 108.
        const double scale = std::max({you, double(insight_.ideal), avg, rank1}) * 1.2;
        const double w = width() - 14;  // room for the dot at either end
        // Turns seconds into a pixel position, with 7 as the left end. For a widget 230 wide, w is
        // 216, so 90 of 108 seconds gives 7 + 180 = 187. The floor of 1 avoids dividing by zero
        // when all the times are 0.
        auto x = [&](double v) { return 7 + std::clamp(v / std::max(scale, 1.0) * w, 0.0, w); };
        const QColor tone = toneColor(this, insight_.tone());
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::border(this));
        p.drawRoundedRect(QRectF(7, 9, w, 4), 2, 2);
        p.setBrush(tone);
        // x() already includes the left offset of 7, so it is taken off again to get a width: 187
        // gives a fill of 180.
        p.drawRoundedRect(QRectF(7, 9, x(you) - 7, 4), 2, 2);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.55));
        p.drawRect(QRectF(x(insight_.ideal) - 1, 3, 2, 16));
        if (rank1 > 0) {
            const QPointF c(x(rank1), 11);
            p.setPen(QPen(AppTokens::warning(this), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(QPolygonF{c + QPointF(0, -6), c + QPointF(6, 0), c + QPointF(0, 6), c + QPointF(-6, 0)});
        }
        // An average of 0 gets no triangle, just as a missing fastest time gets no diamond,
        // instead of a mark at the start of the bar.
        if (avg > 0) {
            const QPointF c(x(avg), 11);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::muted(this));
            p.drawPolygon(QPolygonF{c + QPointF(0, -6), c + QPointF(6, 5), c + QPointF(-6, 5)});
        }
        // Your dot is drawn last so that it stays on top when times coincide, and its outline in
        // the surface colour parts it from the marks underneath.
        p.setPen(QPen(AppTokens::surface(this), 2));
        p.setBrush(tone);
        p.drawEllipse(QPointF(x(you), 11), 7, 7);
    }

private:
    TimeInsight insight_;
};

}  // namespace attempt_review_detail
}  // namespace

using namespace attempt_review_detail;

// ---- distribution ----

namespace {
namespace attempt_distribution_detail {

// Shared by the text cross-fade and the tone animation, which also use the same easing, so words
// and colour change in step.
constexpr int kToneMoveMs = 220;

QString iconName(DistributionWording::Icon icon) {
    switch (icon) {
    case DistributionWording::Icon::sparkle: return QStringLiteral("auto_awesome");
    case DistributionWording::Icon::lightBulb: return QStringLiteral("lightbulb");
    case DistributionWording::Icon::warning: return QStringLiteral("warning");
    case DistributionWording::Icon::focus: return QStringLiteral("center_focus_strong");
    case DistributionWording::Icon::search: return QStringLiteral("search");
    }
    return QStringLiteral("auto_awesome");
}

// Blends each channel in a straight line, alpha included: t = 0 gives `from`, 1 gives `to`, and a
// red going from 0.2 to 0.6 is 0.4 at t = 0.5.
QColor mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t), float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t), float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// The text takes its new words as a cross-fade when the card is on screen.
void fadeTo(KitText* text, const QString& words) {
    // Unchanged words return early, so a new body does not make an identical headline fade.
    if (text->text() == words) return;
    // The picture has to be taken before setText(); afterwards it would show the new words and
    // there would be nothing to fade from.
    const QPixmap before = CrossFadeCover::picture(text);
    text->setText(words);
    CrossFadeCover::start(text, before, kToneMoveMs, QEasingCurve::OutCubic);
}

}  // namespace attempt_distribution_detail
}  // namespace

using namespace attempt_distribution_detail;

// Sketch:  [icon]  AI read ✦
//                  Headline in bold ink
//                  the body, small and muted
AttemptDistributionCard::AttemptDistributionCard(const DistributionWording& wording, QWidget* parent)
    : QWidget(parent), wording_(wording) {
    setObjectName(QStringLiteral("AttemptDistributionCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    icon_ = new KitIconView(iconName(wording_.icon), 16, &AppTokens::accent, this);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    auto* captionRow = new QHBoxLayout;
    captionRow->setSpacing(4);
    // The style asks for shownTone() when it is evaluated, so the caption can follow the animation
    // without a new style. Capturing `this` holds because the caption is a child of the card.
    caption_ = new KitText(QStringLiteral("AI read"), [this](const QObject* c) { return AppTokens::base(c, 800, 11, shownTone()); }, this);
    caption_->setSingleLine();
    captionRow->addWidget(caption_);
    noteMark_ = new KitIconView(QStringLiteral("auto_awesome"), 12, &AppTokens::accent, this);
    captionRow->addWidget(noteMark_);
    captionRow->addStretch(1);
    col->addLayout(captionRow);
    headline_ = new KitText(wording_.headline, reviewStyle(700, 14, &AppTokens::ink), this);
    col->addWidget(headline_);
    body_ = new KitText(wording_.body, reviewStyle(400, 12, &AppTokens::muted), this);
    col->addWidget(body_);
    row->addLayout(col, 1);
    // Must come after the icon, the note mark and the caption exist, since it uses all three. It
    // replaces the accent they were created with by the tone of the wording.
    follow();
}

// The tone the current wording asks for, which is where a running animation is heading;
// shownTone() gives the colour on screen.
QColor AttemptDistributionCard::toneNow() const {
    switch (wording_.tone) {
    case DistributionWording::Tone::success: return AppTokens::success(this);
    case DistributionWording::Tone::warning: return AppTokens::warning(this);
    case DistributionWording::Tone::danger: return AppTokens::danger(this);
    case DistributionWording::Tone::accent: break;
    }
    return AppTokens::accent(this);
}

// With blend_ at 1 or above the theme colour is returned as it is; below that, a mix of the colour
// the move started from and the target.
QColor AttemptDistributionCard::shownTone() const { return blend_ >= 1.0 ? toneNow() : mixed(fromTone_, toneNow(), blend_); }

void AttemptDistributionCard::setWording(const DistributionWording& wording) {
    // Equal wording changes nothing and leaves a running animation alone.
    if (wording == wording_) return;
    // Read before wording_ is replaced, because shownTone() depends on it. If a second change
    // arrives halfway through a move, this is the mixed colour then on screen, so the new move
    // starts there without a jump.
    const QColor before = shownTone();
    const bool toneMoves = wording.tone != wording_.tone;
    wording_ = wording;
    fadeTo(headline_, wording_.headline);
    fadeTo(body_, wording_.body);
    icon_->setName(iconName(wording_.icon));
    // The colour animation runs for a visible card whose tone differs; new words in the same tone
    // fade without it.
    if (toneMoves && isVisible()) {
        fromTone_ = before;
        blend_ = 0.0;
        // Created on the first change of tone and reused after that; as a child of the card it is
        // deleted with it.
        if (!toneMove_) {
            toneMove_ = new QVariantAnimation(this);
            toneMove_->setStartValue(0.0);
            toneMove_->setEndValue(1.0);
            toneMove_->setDuration(kToneMoveMs);
            toneMove_->setEasingCurve(QEasingCurve::OutCubic);
            connect(toneMove_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                blend_ = v.toDouble();
                follow();
            });
        }
        // start() does nothing on an animation that is already running, so it is stopped first to
        // begin again from 0.
        toneMove_->stop();
        toneMove_->start();
    }
    // Needed without an animation too: the note mark and the accessible name can change while the
    // tone stays the same.
    follow();
}

// The icon, the caption and the box take the tone as drawn now.
void AttemptDistributionCard::follow() {
    const QColor tone = shownTone();
    // The two icons hold a fixed colour that must be pushed to them at each step, while the
    // caption and the box fetch the tone themselves and just need a repaint.
    icon_->setFixedColor(tone);
    noteMark_->setFixedColor(tone);
    noteMark_->setVisible(wording_.fromNote);
    caption_->update();
    setAccessibleName(wording_.headline);
    update();
}

void AttemptDistributionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = shownTone();
    // The half-pixel inset keeps the 1-wide outline whole at the widget's edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(tone, 0.3), 1));
    p.setBrush(kit_color::at(tone, 0.10));
    p.drawRoundedRect(box, 12, 12);
}

// ---- time insight ----

AttemptTimeInsightTag::AttemptTimeInsightTag(const TimeInsight& insight, QWidget* parent) : QWidget(parent), insight_(insight) {
    setObjectName(QStringLiteral("AttemptTimeInsightTag"));
    // Held by value so that the style closures below do not refer to the `insight` parameter,
    // which may be gone when they run.
    const TimeInsight::Tone tone = insight.tone();
    auto toneStyle = [tone](int weight, double size) {
        return [tone, weight, size](const QObject* c) { return AppTokens::base(c, weight, size, toneColor(c, tone)); };
    };
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* icon = new KitIconView(insight.icon(), 16, &AppTokens::ink, this);
    icon->setFixedColor(toneColor(this, tone));
    head->addWidget(icon);
    auto* label = new KitText(insight.label(), toneStyle(700, 14), this);
    label->setSingleLine();
    head->addWidget(label, 1);
    auto* pill = new RoundedBox([tone](const QObject* c) { return kit_color::at(toneColor(c, tone), 0.14); }, {}, 12, this);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 3, 10, 3);
    pillRow->addWidget(new KitText(TimeInsight::timeText(insight.seconds), [tone](const QObject* c) {
        TextStyle s = AppTokens::base(c, 800, 13, toneColor(c, tone));
        s = s.withTabularFigures();
        return s;
    }, pill));
    head->addWidget(pill);
    // Without statistics there is no row of figures below, so the ideal time is shown here
    // instead, such as "≤ 60s".
    if (!insight.hasStats())
        head->addWidget(new KitText(QStringLiteral("≤ %1s").arg(insight.ideal), reviewStyle(500, 11, &AppTokens::muted), this));
    col->addLayout(head);
    if (insight.hasStats()) {
        col->addWidget(new TimeBar(insight, this));
        auto* values = new QHBoxLayout;
        const auto rank1 = insight.stats.rank1TimeSeconds();
        // The null colour on "You" is a marker: the loop gives that cell the tone of the insight
        // instead of a fixed colour. A missing fastest time shows a dash, so the row keeps its
        // four cells.
        const QList<std::tuple<QString, QString, QColor (*)(const QObject*)>> cells{
            {QStringLiteral("R1"), rank1 ? QStringLiteral("%1s").arg(*rank1) : QStringLiteral("—"), &AppTokens::warning},
            {QStringLiteral("You"), QStringLiteral("%1s").arg(insight.seconds), nullptr},
            {QStringLiteral("Avg"), QStringLiteral("%1s").arg(insight.stats.avgTimeSeconds()), &AppTokens::muted},
            {QStringLiteral("Ideal"), QStringLiteral("%1s").arg(insight.ideal), &AppTokens::accent}};
        for (const auto& [name, value, color] : cells) {
            auto* cell = new QHBoxLayout;
            cell->setSpacing(4);
            cell->addStretch(1);
            // toneStyle returns a lambda and reviewStyle a StyleFor, so the explicit conversion
            // gives both branches one type.
            KitText::StyleFor style = color ? reviewStyle(700, 12, color) : KitText::StyleFor(toneStyle(700, 12));
            cell->addWidget(new KitText(name, style, this));
            cell->addWidget(new KitText(value, reviewStyle(600, 12, &AppTokens::ink), this));
            cell->addStretch(1);
            // Equal stretch gives the cells equal shares of the width, and the stretches inside a
            // cell centre its name and value.
            values->addLayout(cell, 1);
        }
        col->addLayout(values);
    }
    col->addWidget(new KitText(insight.advice(), reviewStyle(400, 13, &AppTokens::ink), this));
    // An accuracy of 0 leaves the line out. With 62 and 1450 it reads "62% of 1450 students got
    // this right."
    if (insight.hasStats() && insight.stats.accuracyPercent > 0)
        col->addWidget(new KitText(QStringLiteral("%1% of %2 students got this right.")
                                       .arg(insight.stats.accuracyPercent)
                                       .arg(insight.stats.totalAttempts),
                                   reviewStyle(500, 12, &AppTokens::muted), this));
    setAccessibleName(insight.label() + QStringLiteral(", ") + TimeInsight::timeText(insight.seconds));
}

void AttemptTimeInsightTag::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Worked out again from the stored copy, so the box matches the tone the constructor used for
    // the texts.
    const QColor tone = toneColor(this, insight_.tone());
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(tone, 0.3), 1));
    p.setBrush(kit_color::at(tone, 0.10));
    p.drawRoundedRect(box, 12, 12);
}
