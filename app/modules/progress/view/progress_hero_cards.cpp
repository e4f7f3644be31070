// The readiness hero, the AI weekly summary, "What helps you most" and the AI action plan.
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/progress/progress.h"
#include "app/modules/progress/view/progress_card_parts.h"
#include "app/modules/progress/view/progress_cards.h"
#include "app/modules/progress/view/progress_content.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"

namespace {
namespace progress_hero_detail {

using progress_parts::alpha;
using progress_parts::text;

// The fixed violet of "What helps you most", the same in every skin.
const QColor kViolet(0x8B, 0x5C, 0xF6);

// Turns the weekly summary's mood into the one colour its header, headline and item badges share.
// Moods without a case of their own, and values added later, come out in the accent colour.
QColor toneOf(progress_records::WeeklySummaryMood mood, const QObject* c) {
    using M = progress_records::WeeklySummaryMood;
    switch (mood) {
    case M::celebrate: return AppTokens::success(c);
    case M::nudge: return AppTokens::warning(c);
    case M::concern: return AppTokens::danger(c);
    default: return AppTokens::accent(c);
    }
}

// Same mapping for the action plan's own tone enum; the argument's type picks the overload. Both
// return a finished QColor, so a card built with it keeps that colour until the card is made
// again.
QColor toneOf(progress_records::ActionPlanTone tone, const QObject* c) {
    using T = progress_records::ActionPlanTone;
    switch (tone) {
    case T::celebrate: return AppTokens::success(c);
    case T::nudge: return AppTokens::warning(c);
    case T::concern: return AppTokens::danger(c);
    default: return AppTokens::accent(c);
    }
}

// Matches the kind exactly, case included, so "Mock" would fall through to the accent colour like
// an unknown kind. Plan rows are coloured this way, while weekly summary items take the mood's
// colour.
QColor kindTone(const QString& kind, const QObject* c) {
    if (kind == QLatin1String("mock")) return AppTokens::danger(c);
    if (kind == QLatin1String("notes")) return AppTokens::success(c);
    if (kind == QLatin1String("video")) return AppTokens::warning(c);
    if (kind == QLatin1String("rest")) return AppTokens::muted(c);
    return AppTokens::accent(c);
}

// The hero's frame: a faint diagonal accent gradient, an accent border, no shadow.
class HeroFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Reading the accent on each paint rather than storing it means a repaint is enough to
        // pick up another skin.
        const QColor a = AppTokens::accent(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, alpha(a, 0.14));
        g.setColorAt(1, alpha(a, 0.04));
        p.setBrush(g);
        p.setPen(QPen(alpha(a, 0.35), 1));
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the border on
        // whole pixels: in a frame 300 wide the path runs from 0.5 to 299.5 and the stroke fills 0
        // to 1 and 299 to 300.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

// The readiness ring: a faint accent track, the accent arc from the top clockwise to the
// fraction, and the percent over "Ready" in the centre.
class ReadinessRing : public QWidget {
public:
    // The fraction is clamped so the arc can never pass one full turn. The percent is stored as
    // given: a fraction of 1.2 with 120 percent draws a closed ring around "120%".
    ReadinessRing(double fraction, int percent, QWidget* parent) : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), percent_(percent) {
        setFixedSize(104, 104);
        setAccessibleName(QStringLiteral("%1% Ready").arg(percent));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is 10 wide, so half of it, 5, falls outside the path. Insetting by 6 leaves a
        // one-pixel margin inside the fixed 104 by 104 square; a smaller inset than 5 would cut
        // the stroke at the edges.
        const QRectF ring = QRectF(rect()).adjusted(6, 6, -6, -6);
        const QColor a = AppTokens::accent(this);
        p.setPen(QPen(alpha(a, 0.15), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(ring);
        // Zero draws no arc at all, so the round caps cannot leave a dot at the top of an empty
        // ring.
        if (fraction_ > 0) {
            p.setPen(QPen(a, 10, Qt::SolidLine, Qt::RoundCap));
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The
            // start of 90 × 16 is therefore the top, and the negative span runs clockwise: 0.25
            // gives -1440, a quarter turn that ends at three o'clock.
            p.drawArc(ring, 90 * 16, -int(fraction_ * 360 * 16));
        }
        const TextStyle big = AppTokens::titleLg(this);
        p.setFont(big.font);
        p.setPen(AppTokens::ink(this));
        // The two text boxes meet just below the middle. At a height of 104 the percent sits at
        // the bottom of the box from 26 to 56 and "Ready" at the top of the one that starts at 56,
        // so they stay together whatever the font's height.
        p.drawText(QRectF(0, height() / 2.0 - 26, width(), 30), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("%1%").arg(percent_));
        const TextStyle small = AppTokens::caption(this);
        p.setFont(small.font);
        p.setPen(AppTokens::muted(this));
        p.drawText(QRectF(0, height() / 2.0 + 4, width(), 18), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Ready"));
    }

private:
    double fraction_;
    int percent_;
};

// Stacks value, name and caption in one centred column. The wrapper carries a joined accessible
// name such as "Coverage: 42%"; the caption is left out of it.
QWidget* subScore(const QString& value, const QString& name, const QString& caption, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s2);
    // Each text is created with the wrapper as parent, so it is owned before the layout places it.
    // The colours are passed as functions of an object, not as fixed values.
    for (KitText* t : {text(value, 800, 17, &AppTokens::ink, w), text(name, 600, 12, &AppTokens::muted, w),
                       text(caption, 500, 11, &AppTokens::muted, w)}) {
        t->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        col->addWidget(t);
    }
    w->setAccessibleName(name + QStringLiteral(": ") + value);
    return w;
}

// Fixes the width alone; the height comes from the row it is placed in, so the line grows with the
// scores beside it.
QWidget* divider(QWidget* parent) {
    auto* d = new RoundedBox(&AppTokens::border, {}, 0, parent);
    d->setFixedWidth(1);
    return d;
}

// peerChip() decides text and accent form together, and that one flag then picks the frame, icon,
// icon colour and text colour. A new form has to be handled in all of these places to stay
// consistent.
QWidget* peerPill(const progress_records::PeerSnapshot& peers, QWidget* parent) {
    const progress_content::PeerChip chip = progress_content::peerChip(peers);
    auto* box = chip.accent ? new RoundedBox([](const QObject* c) { return alpha(AppTokens::accent(c), 0.10); },
                                             [](const QObject* c) { return alpha(AppTokens::accent(c), 0.30); }, 14, parent)
                            : new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    box->setObjectName(QStringLiteral("peerChip"));
    box->setAccessibleName(chip.text);
    auto* r = progress_parts::row(box, Space::s6);
    r->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
    auto* icon = new KitIconView(chip.accent ? QStringLiteral("group") : QStringLiteral("people_outline"), 16,
                                 chip.accent ? &AppTokens::accent : &AppTokens::muted, box);
    r->addWidget(icon);
    auto* t = text(chip.text, 600, 12, chip.accent ? &AppTokens::accent : &AppTokens::muted, box);
    t->setSingleLine();
    t->setProperty("textMayBeCut", true);
    r->addWidget(t, 1);
    return box;
}

// A row that opens a step's link: number circle, kind badge, title with its time hint, rationale.
class StepRow : public Tappable {
public:
    // The row copies the link and texts it needs, because it can outlive the plan it was built
    // from: the screen replaces its stored inputs on each rebuild but keeps the card while the
    // plan compares equal. The tone is captured by value in the colour functions for the same
    // reason.
    StepRow(int position, const progress_records::ActionPlanStep& step, QColor tone, std::function<void(const QUrl&)> open, QWidget* parent)
        : Tappable(parent), link_(step.deepLink), open_(std::move(open)) {
        setObjectName(QStringLiteral("planStep"));
        setAccessibleName(step.title);
        auto* r = progress_parts::row(this, Space::s12);
        r->setContentsMargins(0, Space::s6, 0, Space::s6);
        auto* number = new KitText(QString::number(position), [tone](const QObject* c) { return AppTokens::base(c, 800, 12, tone); }, this);
        number->setAlignment(Qt::AlignCenter);
        // A radius of 12 on a fixed 24 by 24 box is what makes it a circle; change the two
        // together.
        auto* circle = new RoundedBox([tone](const QObject*) { return alpha(tone, 0.14); }, {}, 12, this);
        circle->setFixedSize(24, 24);
        auto* cl = new QVBoxLayout(circle);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->addWidget(number);
        r->addWidget(circle, 0, Qt::AlignTop);
        r->addWidget(progress_parts::badge(progress_content::kindIcon(step.kind), tone, 28, this), 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(Space::s2);
        auto* line = new QHBoxLayout;
        auto* title = progress_parts::text(step.title, 700, 13, &AppTokens::ink, this);
        title->setMaxLines(2);
        title->setProperty("textMayBeCut", true);
        line->addWidget(title, 1);
        // The title takes the spare width and the hint its natural width. Without a hint no widget
        // is added, so the title gets the whole line.
        if (!step.estimatedHint().isEmpty()) line->addWidget(progress_parts::text(step.estimatedHint(), 500, 12, &AppTokens::muted, this), 0, Qt::AlignTop);
        col->addLayout(line);
        if (!step.rationale.isEmpty()) col->addWidget(progress_parts::text(step.rationale, 500, 12, &AppTokens::muted, this));
        r->addLayout(col, 1);
    }
    // A step without a link stays in the list as plain text: it is not tappable, and the hover
    // surface below depends on this answer too.
    bool tappable() const override { return !link_.isEmpty(); }

protected:
    void tap() override {
        // Strict parsing rejects a malformed link instead of repairing it. An invalid URL, or a
        // missing open callback, makes the tap do nothing.
        const QUrl url(link_, QUrl::StrictMode);
        if (url.isValid() && open_) open_(url);
    }
    // A faint surface under the pointer, and the kit's focus ring.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (underMouse() && tappable()) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface2(this));
            p.drawRoundedRect(box, 10, 10);
        }
        // Painted after the hover surface, which would otherwise cover it, and on the same
        // rectangle and radius so both outlines match. It is called for untappable rows as well.
        paintFocusRing(p, box, 10);
    }

private:
    QString link_;
    std::function<void(const QUrl&)> open_;
};

// weeklySummary() makes this row without a parent and hands it to the placeholder card as its
// preview. The text has the stretch, so the spinner keeps its own size at the left.
QWidget* spinnerPreview(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* r = progress_parts::row(w, Space::s8);
    auto* spin = new KitSpinner(16, 2, &AppTokens::accent, w);
    r->addWidget(spin);
    r->addWidget(text(QStringLiteral("Sonnet is reading your last 7 days."), 500, 12, &AppTokens::muted, w), 1);
    return w;
}

}  // namespace progress_hero_detail
}  // namespace

namespace progress_cards {

// Readiness arrives as a fraction, while accuracy and coverage are already percents. It is rounded
// once, so the ring's figure and the label come from the same number; the arc keeps the unrounded
// fraction. For example 0.625 shows as 63% with an arc of 225 degrees.
QWidget* heroReadiness(double readiness, int accuracy, int coverage, int streak, int questions,
                       const progress_records::PeerSnapshot& peers, QWidget* parent) {
    namespace d = progress_hero_detail;
    auto* card = new d::HeroFrame(parent);
    card->setObjectName(QStringLiteral("heroReadiness"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s16);
    col->setSpacing(Space::s16);
    const int p = progress_content::readinessPercent(readiness);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s16);
    top->addWidget(new d::ReadinessRing(readiness, p, card));
    auto* words = new QVBoxLayout;
    words->setSpacing(Space::s4);
    // Equal stretches above and below the three texts centre them against the taller ring;
    // dropping one would push the words to the top or bottom.
    words->addStretch(1);
    words->addWidget(d::text(QStringLiteral("Your overall readiness"), 600, 12, &AppTokens::accent, card));
    auto* label = d::text(progress_content::readinessLabel(p), 700, 20, &AppTokens::ink, card);
    label->setObjectName(QStringLiteral("readinessLabel"));
    words->addWidget(label);
    words->addWidget(d::text(QStringLiteral("Tap to set your exam target →"), 500, 11, &AppTokens::muted, card));
    words->addStretch(1);
    top->addLayout(words, 1);
    col->addLayout(top);
    // The three scores each have a stretch of 1 and the dividers none, so the scores share the
    // width evenly. With fewer than one question answered, the first caption says "No data yet" in
    // place of "MCQ accuracy".
    auto* scores = new QHBoxLayout;
    scores->setSpacing(Space::s8);
    // The server's MCQ accuracy, the profile's figure.
    scores->addWidget(d::subScore(progress_content::subScoreValue(accuracy), QStringLiteral("Knowledge"),
                                  questions < 1 ? QStringLiteral("No data yet") : QStringLiteral("MCQ accuracy"), card), 1);
    scores->addWidget(d::divider(card));
    scores->addWidget(d::subScore(progress_content::subScoreValue(coverage), QStringLiteral("Coverage"), QStringLiteral("of syllabus"), card), 1);
    scores->addWidget(d::divider(card));
    // Unlike the two percents, a streak of zero is shown as 0 and not as a dash. The unit goes
    // below the number, and 1 alone takes the singular "day".
    scores->addWidget(d::subScore(QStringLiteral("🔥 %1").arg(streak), QStringLiteral("Streak"),
                                  streak == 1 ? QStringLiteral("day") : QStringLiteral("days"), card), 1);
    col->addLayout(scores);
    // The left alignment lets the pill keep its own width; without it the column would stretch it
    // across the card.
    col->addWidget(d::peerPill(peers, card), 0, Qt::AlignLeft);
    return card;
}

// Chooses by status: not loaded, generating and failed give a placeholder, and the remaining
// statuses, skipped among them, give the full card. Each form has the same object name, so a
// lookup by name finds the card in any state.
QWidget* weeklySummary(const progress_records::WeeklySummary& s, bool regenerating, std::function<void()> onRegenerate, QWidget* parent) {
    namespace d = progress_hero_detail;
    using S = progress_records::WeeklySummaryStatus;
    const QString title = QStringLiteral("AI Weekly Summary");
    QWidget* out = nullptr;
    if (s.status == S::notLoaded || s.status == S::generating) {
        // Colours here are taken from the parent once, at creation, so the parent must be a real
        // widget of the page and the card has to be made again when the appearance changes.
        out = progress_parts::comingSoon(QStringLiteral("auto_awesome"), AppTokens::accent(parent), title,
                                         s.status == S::notLoaded ? QStringLiteral("Loading your weekly recap…")
                                                                  : QStringLiteral("Your recap is being generated — pull to refresh in a moment."),
                                         d::spinnerPreview(nullptr), parent);
    } else if (s.status == S::failed) {
        out = progress_parts::comingSoon(QStringLiteral("cloud_off"), AppTokens::danger(parent), title,
                                         QStringLiteral("We couldn't generate your recap this time — pull to refresh to try again."), nullptr, parent);
    }
    if (out) {
        out->setObjectName(QStringLiteral("weeklySummary"));
        return out;
    }
    const QColor m = d::toneOf(s.mood, parent);
    auto* card = new progress_parts::Card(parent);
    card->setObjectName(QStringLiteral("weeklySummary"));
    card->setAccessibleName(title);
    // Spinner and button share the name "regenerate", by which the screen looks for the matching
    // control when it swaps cards. The spinner is disabled, so keyboard focus that was on the
    // button goes to the column while a recap is being made.
    QWidget* control = nullptr;
    if (regenerating) {
        auto* spin = new KitSpinner(18, 2, &AppTokens::accent, nullptr);
        spin->setFixedColor(m);
        spin->setToolTip(QStringLiteral("Regenerating…"));
        spin->setAccessibleName(QStringLiteral("Regenerating…"));
        spin->setObjectName(QStringLiteral("regenerate"));
        spin->setEnabled(false);
        control = spin;
    } else {
        auto* button = new IconButton(QStringLiteral("refresh"), &AppTokens::muted, QStringLiteral("Regenerate"), nullptr);
        button->setObjectName(QStringLiteral("regenerate"));
        button->setAccessibleName(QStringLiteral("Regenerate"));
        // The button is the connection's context, so the connection and its copy of the callback
        // end with the button. An empty callback is tolerated.
        QObject::connect(button, &IconButton::clicked, button, [onRegenerate] { if (onRegenerate) onRegenerate(); });
        control = button;
    }
    // The range needs both ends: if one is missing the header gets an empty string rather than
    // half a range.
    const QString range = !s.weekStartIso.isEmpty() && !s.weekEndIso.isEmpty()
                              ? progress_content::prettyDate(s.weekStartIso) + QStringLiteral(" – ") + progress_content::prettyDate(s.weekEndIso)
                              : QString();
    card->body()->addWidget(progress_parts::header(QStringLiteral("auto_awesome"), m, title, range, control, card));
    if (!s.headline.isEmpty()) {
        auto* h = new KitText(s.headline, [m](const QObject* c) { return AppTokens::base(c, 700, 15, m); }, card);
        h->setObjectName(QStringLiteral("summaryHeadline"));
        card->body()->addWidget(h);
    }
    QVBoxLayout* box = nullptr;
    // raisedBox() returns the box and hands its inner layout back through the pointer, so content
    // can be added only after this call.
    card->body()->addWidget(progress_parts::raisedBox(card, &box));
    box->addWidget(d::text(s.summaryText, 500, 13, &AppTokens::ink2, card));
    if (!s.actionPlan.isEmpty()) {
        card->body()->addWidget(d::text(QStringLiteral("For next week"), 600, 12, &AppTokens::muted, card));
        int n = 1;
        for (const auto& item : s.actionPlan) {
            auto* line = new QWidget(card);
            auto* r = progress_parts::row(line, Space::s8);
            r->addWidget(progress_parts::badge(progress_content::kindIcon(item.kind), m, 24, line), 0, Qt::AlignTop);
            auto* words = new QVBoxLayout;
            words->setSpacing(Space::s2);
            // The number is filled in first and the title last. In that order a title that itself
            // contains something like "%1" is shown as written and not taken for a placeholder.
            words->addWidget(d::text(QStringLiteral("%1. %2").arg(n++).arg(item.title), 700, 13, &AppTokens::ink, line));
            if (!item.rationale.isEmpty()) words->addWidget(d::text(item.rationale, 500, 12, &AppTokens::muted, line));
            r->addLayout(words, 1);
            card->body()->addWidget(line);
        }
    }
    // A skipped week still has its text and items above; the pill just tells the student that the
    // recap came from a template.
    if (s.status == S::skipped)
        card->body()->addWidget(progress_parts::pill(QStringLiteral("Light week — template recap"), AppTokens::muted(parent), card), 0, Qt::AlignLeft);
    return card;
}

// The heading is always there, and each block below depends on its own optional value. The screen
// calls this only when the result has data, so the card does not handle the empty case itself.
QWidget* whatHelps(const progress_records::WhatHelpsResult& w, progress::InsightViews* insights, QWidget* parent) {
    namespace d = progress_hero_detail;
    const QColor violet = d::kViolet;
    // The fill is chosen each time the function is asked, between a dark and a light violet tint,
    // while the border stays the same violet at 30 percent.
    auto* card = new RoundedBox([](const QObject* c) { return AppTokens::isDark(c) ? QColor(0x2A, 0x1F, 0x45) : QColor(0xF3, 0xEE, 0xFF); },
                                [violet](const QObject*) { return progress_parts::alpha(violet, 0.30); }, 16, parent);
    card->setObjectName(QStringLiteral("whatHelps"));
    card->setAccessibleName(QStringLiteral("What helps you most"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    auto* spark = new KitIconView(QStringLiteral("auto_awesome"), 20, &AppTokens::accent, card);
    spark->setFixedColor(violet);
    head->addWidget(spark);
    head->addWidget(new KitText(QStringLiteral("What helps you most"), [violet](const QObject* c) { return AppTokens::base(c, 700, 15, violet); }, card));
    const QString infoTitle = QStringLiteral("What helps you most");
    const QString infoBody = QStringLiteral(
        "Aggregated from every student who studied this topic. \"Best combination\" is the mix of MCQs / Notes / Videos that "
        "historically produced the highest mock accuracy. The insight lines compare your trajectory against the global pattern.");
    // Both a missing provider and a provider that returns null leave the heading without its info
    // mark. The stretch that follows keeps icon, title and mark together at the left.
    if (QWidget* info = insights ? insights->infoIcon(infoTitle, infoBody, card) : nullptr) head->addWidget(info);
    head->addStretch(1);
    col->addLayout(head);
    // The average belongs to the combination: it is shown beside it when both are present, and an
    // average without a combination is left out.
    if (w.bestCombination) {
        col->addWidget(d::text(QStringLiteral("Best study combination"), 600, 12, &AppTokens::muted, card));
        auto* r = new QHBoxLayout;
        r->addWidget(d::text(progress_content::formatCombo(*w.bestCombination), 700, 14, &AppTokens::ink, card), 1);
        if (w.bestCombinationAvg) r->addWidget(progress_parts::pill(QStringLiteral("%1% avg").arg(*w.bestCombinationAvg), violet, card));
        col->addLayout(r);
    }
    // Shows the first two insights at most: five give the first two, one gives one, none gives no
    // row. The explicit type is needed because the literal is an int and the list's size is a
    // qsizetype, which std::min would not accept together.
    for (int i = 0; i < std::min<qsizetype>(2, w.insightStrings.size()); ++i)
        col->addWidget(d::text(QStringLiteral("💡 ") + w.insightStrings[i], 500, 13, &AppTokens::ink2, card));
    // Tests for presence, not for the value, so an average of 0 still gives the line "You average
    // 0%".
    if (w.avgAccuracy) {
        QVBoxLayout* box = nullptr;
        col->addWidget(progress_parts::raisedBox(card, &box));
        auto* r = new QHBoxLayout;
        r->addWidget(new KitIconView(QStringLiteral("person"), 16, &AppTokens::muted, card));
        r->addWidget(d::text(QStringLiteral("You average %1% across %2 topic(s)").arg(*w.avgAccuracy).arg(w.topicsWithData), 500, 12,
                             &AppTokens::muted, card), 1);
        box->addLayout(r);
    }
    return card;
}

// A plan without steps becomes a placeholder under the same object name, so callers can find the
// card either way. With steps, the header is followed by one row per step and the age of the plan.
QWidget* actionPlan(const progress_records::ActionPlan& plan, std::function<void(const QUrl&)> openLink, QWidget* parent) {
    namespace d = progress_hero_detail;
    if (!plan.hasSteps()) {
        auto* empty = progress_parts::comingSoon(
            QStringLiteral("checklist"), AppTokens::warning(parent), QStringLiteral("Next 3 moves"),
            QStringLiteral("Once you've practised a few hundred questions across topics, the action plan ranks the highest-impact next steps for you."),
            nullptr, parent);
        empty->setObjectName(QStringLiteral("actionPlan"));
        return empty;
    }
    // Colours the header alone; each row below gets its colour from the step's kind.
    const QColor t = d::toneOf(plan.tone, parent);
    auto* card = new progress_parts::Card(parent);
    card->setObjectName(QStringLiteral("actionPlan"));
    card->body()->addWidget(progress_parts::header(QStringLiteral("checklist"), t,
                                                   plan.headline.isEmpty() ? QStringLiteral("Your next moves") : plan.headline,
                                                   QStringLiteral("Ranked by impact · auto-updates as you study"), nullptr, card));
    int position = 1;
    // Rows keep the order of the plan, which is not sorted here, and are numbered from 1. Each row
    // holds its own copy of the callback.
    for (const auto& step : plan.steps) card->body()->addWidget(new d::StepRow(position++, step, d::kindTone(step.kind, parent), openLink, card));
    // The age is text worked out when the card is made, so it moves on when the card is next
    // remade. A plan without a time has no such line.
    if (plan.generatedAt)
        card->body()->addWidget(d::text(QStringLiteral("Updated ") + progress_content::relativeAge(*plan.generatedAt, Clock::now()), 500, 11,
                                        &AppTokens::muted, card));
    return card;
}

}  // namespace progress_cards
