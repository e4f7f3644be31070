/*
 * Builds the cards of a coach home screen as widget trees from data snapshots: readiness,
 * briefing, weekly plan, exam countdown, nudges, a decision and the daily plan. The builders read
 * their data while building and do not watch it afterwards, so a change shows when the card is
 * built again. Band, severity and decision tones are functions that a widget calls, not fixed
 * colours. Taps leave through the callbacks handed in, apart from the Why chip, which changes the
 * store itself. The look of each task row has to outlive a rebuild, so the caller keeps it in
 * RowLooks.
 */
#include "app/modules/coach/view/brain_home_cards.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/store/brain_home_format.h"
#include "app/modules/coach/store/brain_home_store.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;
namespace fmt = brain_home_format;

namespace brain_home_cards {
namespace {

using Role = QColor (*)(const QObject*);

// The result is a pointer to a token function, to be called with the widget that draws. A band
// other than green or yellow, empty or unknown ones included, gets danger, so a new band shows as
// bad until it is added here.
Role bandColor(const QString& band) {
    if (band == QLatin1String("green")) return &AppTokens::success;
    if (band == QLatin1String("yellow")) return &AppTokens::warning;
    return &AppTokens::danger;
}

// A 72-px ring: a faint muted track, the score's share in the band colour from twelve o'clock
// clockwise, the score and "/100" in the middle.
class ReadinessRing : public QWidget {
public:
    ReadinessRing(qint64 score, Role color, QWidget* parent) : QWidget(parent), score_(score), color_(color) {
        setFixedSize(72, 72);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addStretch(1);
        // The number shows the score as received, while the arc is clamped: a score of 120 would
        // read 120 inside a full ring.
        auto* n = new KitText(QString::number(score), [color](const QObject* c) { return tone(AppTokens::titleMd(c), color(c), 800); }, this);
        n->setAlignment(Qt::AlignCenter);
        n->setObjectName(QStringLiteral("readinessScore"));
        col->addWidget(n);
        auto* of = styledText(QStringLiteral("/100"), &AppTokens::caption, this, 700);
        of->setAlignment(Qt::AlignCenter);
        col->addWidget(of);
        col->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the 7-px pen falls outside the path it follows, so the circle is inset by 3.5
        // px; without that the stroke would be clipped at the widget's edge. The pen width and the
        // inset have to change together.
        const QRectF r = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
        p.setPen(QPen(alpha(AppTokens::muted(this), 0.15), 7));
        p.drawEllipse(r);
        const double share = std::clamp(score_ / 100.0, 0.0, 1.0);
        // A score of 0 or below stops here, so the bare track shows and the round cap leaves no
        // dot at the top.
        if (share <= 0) return;
        p.setPen(QPen(color_(this), 7, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree from three o'clock, with positive spans running
        // counter-clockwise. A start of 90 * 16 is therefore the top, and the minus sign turns the
        // arc clockwise; a score of 75 gives a span of -4320, which is 270 degrees.
        p.drawArc(r, 90 * 16, -int(std::lround(share * 360 * 16)));
    }

private:
    qint64 score_;
    Role color_;
};

QWidget* statBlock(const QString& label, const QString& value, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    col->addWidget(new KitText(label.toUpper(), &AppTokens::overline, w), 0, Qt::AlignHCenter);
    auto* v = styledText(value, &AppTokens::titleMd, w, 800);
    // The name is built from the label as passed, before upper-casing, so "Now" gives
    // "examStatNow". Rewording a label also changes the name by which its value can be found.
    v->setObjectName(QStringLiteral("examStat") + label);
    col->addWidget(v, 0, Qt::AlignHCenter);
    return w;
}

QWidget* statDivider(QWidget* parent) {
    auto* d = new Tile(&AppTokens::border, {}, 0, parent);
    d->setFixedSize(1, 28);
    return d;
}

// Reads one field as text. A string comes back as it is; a missing key, a null, or an `o` that is
// not an object gives an empty string; anything else is written out as JSON, so the number 12
// reads "12".
QString textAt(const Json& o, const char* key) {
    const Json v = o.is_object() ? o.value(key, Json()) : Json();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : v.is_null() ? QString() : QString::fromStdString(v.dump());
}

}  // namespace

// Lays out the ring beside the headline, with the factor bars and the runway line beneath. The
// recommendation, the factors and the runway are each left out when there is nothing to show, so
// the card's height varies with the snapshot.
QWidget* readinessHero(const ReadinessSnapshot& s, QWidget* parent) {
    auto* c = card(parent);
    c->setObjectName(QStringLiteral("readinessCard"));
    c->setAccessibleName(QStringLiteral("Readiness %1 of 100").arg(s.score));
    // One tone from the band serves both the ring and the weakest factor's bar, which ties the two
    // together by eye.
    const Role color = bandColor(s.band);
    auto* top = row(Space::s16);
    top->addWidget(new ReadinessRing(s.score, color, c), 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->setSpacing(Space::s4);
    right->addWidget(new KitText(QStringLiteral("Readiness"), [](const QObject* o) {
        TextStyle st = tone(AppTokens::overline(o), AppTokens::muted(o), 800);
        st.font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        return st;
    }, c));
    auto* headline = styledText(fmt::readinessHeadline(s.band), &AppTokens::body, c, 800, &AppTokens::ink);
    headline->setObjectName(QStringLiteral("readinessHeadline"));
    right->addWidget(headline);
    if (!s.recommendation.isEmpty()) {
        auto* rec = styledText(s.recommendation, &AppTokens::caption, c, 0, &AppTokens::ink2);
        rec->setMaxLines(3);
        right->addWidget(rec);
    }
    right->addStretch(1);
    top->addLayout(right, 1);
    c->body()->addLayout(top);
    if (!s.factors.isEmpty()) {
        auto* bars = row(Space::s8);
        for (const ReadinessFactor& f : s.factors) {
            auto* col = new QVBoxLayout;
            col->setSpacing(Space::s4);
            // The raw names are compared, not the labels shown. If weakestFactor matches none of
            // them, all bars stay accent and nothing is singled out.
            const Role fill = f.name == s.weakestFactor ? color : &AppTokens::accent;
            col->addWidget(bar(f.value, fill, 4, c));
            auto* label = new KitText(fmt::factorLabel(f.name), &AppTokens::overline, c);
            label->setSingleLine();
            label->setAlignment(Qt::AlignCenter);
            col->addWidget(label);
            // The equal stretch gives each factor the same share of the width, however long its
            // label is.
            bars->addLayout(col, 1);
        }
        c->body()->addLayout(bars);
    }
    if (const auto line = fmt::runwayLine(s)) {
        const Role t = line->danger ? &AppTokens::danger : &AppTokens::muted;
        auto* r = row(Space::s6);
        r->addWidget(new KitIconView(QStringLiteral("event"), 14, t, c), 0, Qt::AlignTop);
        // The tone is captured by value, since the style function can be called after this block
        // has ended. Icon and text share it, so they turn to danger together.
        auto* runway = new KitText(line->text, [t](const QObject* o) { return tone(AppTokens::caption(o), t(o), 700); }, c);
        runway->setMaxLines(2);
        runway->setObjectName(QStringLiteral("readinessRunway"));
        r->addWidget(runway, 1);
        c->body()->addLayout(r);
    }
    return c;
}

QWidget* briefingCard(const DailyBriefing& b, QWidget* parent) {
    auto* c = card(parent);
    c->setObjectName(QStringLiteral("briefingCard"));
    // Without a headline the name stops before the colon, so a screen reader does not announce an
    // unfinished phrase.
    c->setAccessibleName(b.headline.isEmpty() ? QStringLiteral("Today's briefing") : QStringLiteral("Today's briefing: ") + b.headline);
    auto* head = row(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("wb_sunny"), 16, &AppTokens::accent, c));
    head->addWidget(styledText(QStringLiteral("Today's briefing"), &AppTokens::overline, c, 800, &AppTokens::ink2), 1);
    // The tag appears only when the source is exactly "fallback"; another source, even an empty
    // one, shows nothing.
    if (b.source == QLatin1String("fallback")) {
        auto* offline = new KitText(QStringLiteral("offline"), &AppTokens::overline, c);
        offline->setObjectName(QStringLiteral("briefingOffline"));
        head->addWidget(offline);
    }
    c->body()->addLayout(head);
    // Greeting, headline, focus and encouragement are each added only when they have text, so a
    // missing one leaves no blank line. A briefing with none of them still shows its heading row.
    if (!b.greeting.isEmpty())
        c->body()->addWidget(styledText(b.greeting, &AppTokens::titleSm, c, 700));
    if (!b.headline.isEmpty())
        c->body()->addWidget(styledText(b.headline, &AppTokens::body, c, 0, &AppTokens::muted));
    if (!b.focus.isEmpty()) {
        auto* strip = new Tile([](const QObject* o) { return alpha(AppTokens::accent(o), 0.06); }, {}, 4, c);
        strip->setEdge(&AppTokens::accent, 2);
        strip->body()->setContentsMargins(10, 8, 10, 8);
        auto* r = row(Space::s6);
        r->addWidget(new KitIconView(QStringLiteral("my_location"), 14, &AppTokens::accent, strip));
        r->addWidget(styledText(b.focus, &AppTokens::caption, strip, 700, &AppTokens::ink), 1);
        strip->body()->addLayout(r);
        c->body()->addWidget(strip);
    }
    if (!b.encouragement.isEmpty())
        c->body()->addWidget(new KitText(b.encouragement, [](const QObject* o) {
            TextStyle s = tone(AppTokens::caption(o), AppTokens::ink2(o));
            s.font.setItalic(true);
            return s;
        }, c));
    return c;
}

QWidget* weeklyCard(const std::optional<WeeklyPlanRaw>& weekly, QWidget* parent) {
    // The plan is dereferenced just below, so this return has to stay first. An absent plan gives
    // a placeholder card rather than null, so the caller can add the result without a test.
    if (!weekly) return emptyCard(QStringLiteral("No weekly plan available."), parent);
    const WeeklyPlanRaw& plan = *weekly;
    auto* c = card(parent);
    c->setObjectName(QStringLiteral("weeklyCard"));
    c->body()->addWidget(styledText(QStringLiteral("Week of ") + plan.weekOf(), &AppTokens::titleSm, c, 800));
    const Json goals = plan.goals();
    // At most three goals are shown, in the order the plan gives them. A goal without a
    // description still takes a row, with a dot and no text.
    for (size_t i = 0; i < goals.size() && i < 3; ++i) {
        auto* r = row(Space::s8);
        auto* dot = new Tile(&AppTokens::accent, {}, 2, c);
        dot->setFixedSize(4, 4);
        r->addWidget(dot, 0, Qt::AlignVCenter);
        r->addWidget(styledText(textAt(goals[i], "description"), &AppTokens::body, c, 0, &AppTokens::ink), 1);
        c->body()->addLayout(r);
    }
    const Json topics = plan.focusTopics();
    // Without topics neither the heading nor the chip area is made. At most four are shown, with
    // no hint of the rest: six topics give the first four chips.
    if (!topics.empty()) {
        c->body()->addWidget(new KitText(QStringLiteral("FOCUS TOPICS"), &AppTokens::overline, c));
        // The wrapping layout needs a widget of its own to manage, as the card's body already has
        // a layout. The holder is that widget and the parent of the chips.
        auto* holder = new QWidget(c);
        auto* flow = new ChipFlowLayout(holder, 6);
        for (size_t i = 0; i < topics.size() && i < 4; ++i)
            flow->addWidget(chip(textAt(topics[i], "topic_name"), &AppTokens::accent, &AppTokens::accentSoft, {}, {}, holder));
        c->body()->addWidget(holder);
    }
    return c;
}

// Returns null when the formatter finds nothing to show, before a widget is made under the parent.
// Callers have to test the result before adding it to a layout.
QWidget* bandPill(const Json& prediction, QWidget* parent) {
    const auto pill = fmt::bandPill(prediction);
    if (!pill) return nullptr;
    // Fully rounded: a radius past half the height is drawn as half of it, however many lines.
    auto* t = new Tile(&AppTokens::surface2, &AppTokens::border, 999, parent);
    t->setOutlineWidth(0.5);
    t->setObjectName(QStringLiteral("bandPill"));
    t->body()->setContentsMargins(12, 8, 12, 8);
    auto* r = row(Space::s6);
    // The formatter names the trend's tone as a word, which becomes a colour here. Words other
    // than success and danger read as neutral, in muted.
    const Role toneRole = pill->trendTone == QLatin1String("success") ? &AppTokens::success
                          : pill->trendTone == QLatin1String("danger") ? &AppTokens::danger
                                                                        : &AppTokens::muted;
    r->addWidget(new KitIconView(pill->trendIcon, 16, toneRole, t));
    auto* label = styledText(pill->text, &AppTokens::caption, t, 600, &AppTokens::ink);
    label->setMaxLines(2);
    label->setObjectName(QStringLiteral("bandPillText"));
    r->addWidget(label, 1);
    t->body()->addLayout(r);
    t->setAccessibleName(pill->text);
    return t;
}

QWidget* examCard(const std::optional<ExamPlanRaw>& plan, QWidget* parent) {
    // Two cases lead to the placeholder: no plan, or a plan that carries an error. The error's own
    // text is shown if it has one; an error with empty text falls back to the same invitation as a
    // missing plan.
    if (!plan || plan->error())
        return emptyCard(plan && plan->error() && !plan->error()->isEmpty() ? *plan->error() : QStringLiteral("Set your target exam date to see the countdown."), parent);
    const Json p = plan->prediction();
    // Only the JSON boolean true counts. A missing key, a null, the number 1 or the string "true"
    // all lead to "Needs push", so an unclear answer is not shown as on track.
    const bool onTrack = p.value("on_track", Json()) == Json(true);
    auto* c = card(parent);
    c->setObjectName(QStringLiteral("examCard"));
    auto* head = row(Space::s8);
    head->addWidget(new KitIconView(QStringLiteral("event"), 18, &AppTokens::accent, c));
    // A missing day count is not treated as an error: only this line changes, and the statistics
    // below are still built.
    const QString days = plan->daysToExam() ? QStringLiteral("%1 days to exam").arg(*plan->daysToExam()) : QStringLiteral("Exam date not set");
    head->addWidget(styledText(days, &AppTokens::titleSm, c, 800), 1);
    head->addWidget(chip(onTrack ? QStringLiteral("On track") : QStringLiteral("Needs push"), onTrack ? &AppTokens::success : &AppTokens::warning,
                         onTrack ? &AppTokens::successSoft : &AppTokens::warningSoft, {}, {}, c));
    c->body()->addLayout(head);
    auto* stats = row(Space::s8);
    stats->addWidget(statBlock(QStringLiteral("Now"), fmt::examStat(p, "current_readiness", QStringLiteral("\u2014")), c), 1);
    stats->addWidget(statDivider(c), 0, Qt::AlignVCenter);
    stats->addWidget(statBlock(QStringLiteral("Predicted"), fmt::examStat(p, "predicted_readiness_at_exam", QStringLiteral("\u2014")), c), 1);
    stats->addWidget(statDivider(c), 0, Qt::AlignVCenter);
    // The first two figures pass a dash as their fallback text, but the target passes 80, so a
    // fallback target looks like a real figure on the card.
    stats->addWidget(statBlock(QStringLiteral("Target"), fmt::examStat(p, "target_readiness", QStringLiteral("80")), c), 1);
    c->body()->addLayout(stats);
    // bandPill can return null, which must not reach addWidget.
    if (QWidget* pill = bandPill(p, c)) c->body()->addWidget(pill);
    if (!plan->message().isEmpty())
        c->body()->addWidget(mutedCaption(plan->message(), c));
    return c;
}

namespace {

// Low, empty and unknown severities share the accent tone, so only high and medium stand out as
// alarms.
Role severityTone(const QString& severity) {
    if (severity == QLatin1String("high")) return &AppTokens::danger;
    if (severity == QLatin1String("medium")) return &AppTokens::warning;
    return &AppTokens::accent;
}

// Returns the icon name that KitIconView is given. A kind not listed gets the light bulb, so a new
// kind still shows an icon before it is added here.
QString nudgeIcon(const QString& kind) {
    if (kind == QLatin1String("streak_break")) return QStringLiteral("local_fire_department");
    if (kind == QLatin1String("recall_decay")) return QStringLiteral("notifications_active");
    if (kind == QLatin1String("demotivation")) return QStringLiteral("sentiment_neutral");
    if (kind == QLatin1String("optimal_window")) return QStringLiteral("timer");
    if (kind == QLatin1String("mock_overdue")) return QStringLiteral("assignment_late");
    return QStringLiteral("lightbulb");
}

Role decisionTone(const QString& type) {
    if (type == QLatin1String("streak_at_risk")) return &AppTokens::warning;
    if (type == QLatin1String("error_book")) return &AppTokens::danger;
    if (type == QLatin1String("mock_due")) return &AppTokens::accent;
    return &AppTokens::accent;
}

}  // namespace

// Puts fixed-size cards in one row that scrolls sideways. An empty list still gives a ribbon of
// full height, so a caller that wants no gap has to leave the ribbon out itself.
QWidget* nudgeRibbon(const QList<SmartNudge>& nudges, const OpenLink& openLink, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("nudgeRibbon"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 78 is the height of the cards made below, with 10 px more around it. As the vertical bar is
    // off, a taller card would be cut with no way to scroll to the rest, so both heights have to
    // change together.
    area->setFixedHeight(78 + 10);
    // The strip fills the viewport while the cards fit; once they need more, it keeps its minimum
    // width and the area scrolls. Three cards of 260 px need at least 780 px, plus the gaps
    // between them.
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(area);
    strip->setAutoFillBackground(false);
    auto* r = row(Space::s8);
    strip->setLayout(r);
    for (const SmartNudge& n : nudges) {
        const Role t = severityTone(n.severity);
        auto* c = new Tile(&AppTokens::surface, &AppTokens::border, 10, strip);
        c->setObjectName(QStringLiteral("nudgeCard"));
        c->setFixedSize(260, 78);
        c->setEdge(t, 4);
        c->body()->setContentsMargins(12, 8, 8, 8);
        auto* line = row(Space::s8);
        line->addWidget(new KitIconView(nudgeIcon(n.kind), 20, t, c), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* head = styledText(n.headline, &AppTokens::caption, c, 800, &AppTokens::ink);
        head->setSingleLine();
        texts->addWidget(head);
        auto* body = new KitText(n.body, [](const QObject* o) { return AppTokens::base(o, 400, 10, AppTokens::muted(o)); }, c);
        body->setMaxLines(2);
        texts->addWidget(body);
        texts->addStretch(1);
        line->addLayout(texts, 1);
        if (!n.ctaLabel.isEmpty()) line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, t, c), 0, Qt::AlignVCenter);
        c->body()->addLayout(line);
        c->setAccessibleName(n.headline);
        // The headline is cut to one line: the whole of it, and the body, on hover.
        c->setToolTip(n.body.isEmpty() ? n.headline : n.headline + QLatin1Char('\n') + n.body);
        // The handler gets its own copies of the link and the callback, since a tap comes after
        // this loop and its nudge reference have ended. A nudge without a link gets no handler at
        // all.
        const QString link = n.ctaDeeplink;
        if (!link.isEmpty()) c->setOnTap([openLink, link] { openLink(link); });
        r->addWidget(c);
    }
    // Takes up the spare width, so a few cards stay together at the left instead of spreading over
    // the strip.
    r->addStretch(1);
    area->setWidget(strip);
    return area;
}

// The action sits on the button alone; the card itself has no tap handler. The bottom row is
// always built, as it holds that button, even when no time estimate stands beside it.
QWidget* decisionCard(const BrainDecision& d, const OpenLink& openLink, const OpenRoute& openRoute, QWidget* parent) {
    auto* c = card(parent, 12);
    c->setObjectName(QStringLiteral("decisionCard"));
    c->setEdge(decisionTone(d.type), 4);
    // Worked out once for both the heading and the button's accessible name, so the two cannot
    // differ.
    const QString title = fmt::effectiveTitle(d);
    auto* t = styledText(title, &AppTokens::titleSm, c, 700);
    t->setObjectName(QStringLiteral("decisionTitle"));
    c->body()->addWidget(t);
    if (!d.message.isEmpty())
        c->body()->addWidget(styledText(d.message, &AppTokens::body, c, 0, &AppTokens::muted));
    auto* bottom = row(Space::s6);
    // An estimate of zero or less hides the clock icon together with its text; the stretch that
    // follows still keeps the button at the right.
    if (d.estimatedMinutes > 0) {
        bottom->addWidget(new KitIconView(QStringLiteral("schedule"), 14, &AppTokens::muted, c));
        bottom->addWidget(styledText(fmt::fmtMin(d.estimatedMinutes), &AppTokens::caption, c, 0, &AppTokens::ink2));
    }
    bottom->addStretch(1);
    std::function<void()> action;
    // fmt::ctaAction makes the choice, and this switch only packs it into a function for the
    // button. In both active cases the haptic pulse comes before the navigation, so the tap is
    // felt even if opening takes a while.
    switch (fmt::ctaAction(d)) {
        case fmt::CtaAction::deepLink: {
            const QString link = d.deepLink;
            action = [openLink, link] { Haptics::medium(); openLink(link); };
            break;
        }
        case fmt::CtaAction::route: {
            // The dereference relies on ctaAction answering route only when d.route holds a value,
            // a rule to keep when the formatter changes. The copy lets the handler outlive the
            // decision passed in.
            const BrainRoute route = *d.route;
            action = [openRoute, route] { Haptics::medium(); openRoute(route); };
            break;
        }
        // The std::function stays empty and is handed to the button in that state; the button and
        // its label are still shown.
        case fmt::CtaAction::none: break;
    }
    auto* button = primaryButton(fmt::ctaLabel(d), action, c);
    button->setObjectName(QStringLiteral("decisionCta"));
    button->setAccessibleName(fmt::ctaLabel(d) + QStringLiteral(": ") + title);
    bottom->addWidget(button);
    c->body()->addLayout(bottom);
    return c;
}

namespace {

// fmt::rationale sorts the raw JSON into reason, facts, evidence and rule, and each part is added
// only when it is not empty. Prominence falls from top to bottom: the reason in ink, the evidence
// in muted italics, the rule in muted at 70% opacity.
QWidget* rationalePanel(const Json& map, QWidget* parent) {
    const fmt::Rationale r = fmt::rationale(map);
    auto* panel = new Tile(&AppTokens::accentSoft, [](const QObject* o) { return alpha(AppTokens::accent(o), 0.2); }, 12, parent);
    panel->setObjectName(QStringLiteral("rationalePanel"));
    panel->body()->setContentsMargins(12, 12, 12, 12);
    if (!r.reason.isEmpty())
        panel->body()->addWidget(styledText(r.reason, &AppTokens::body, panel, 600, &AppTokens::ink));
    if (!r.facts.isEmpty()) {
        auto* holder = new QWidget(panel);
        auto* flow = new ChipFlowLayout(holder, 6);
        for (const auto& [label, value] : r.facts) {
            auto* f = new Tile(&AppTokens::surface, &AppTokens::border, 8, holder);
            f->body()->setContentsMargins(8, 4, 8, 4);
            auto* line = row(Space::s4);
            line->addWidget(new KitText(label, [](const QObject* o) { return AppTokens::base(o, 400, 11, AppTokens::muted(o)); }, f));
            line->addWidget(new KitText(value, [](const QObject* o) { return AppTokens::base(o, 800, 12, AppTokens::ink(o)); }, f));
            f->body()->addLayout(line);
            // Fixed in both directions holds a fact at its size hint, so a short one is not
            // stretched to fill its line.
            f->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            f->setAccessibleName(label + QLatin1Char(' ') + value);
            f->setObjectName(QStringLiteral("rationaleFact"));
            flow->addWidget(f);
        }
        panel->body()->addWidget(holder);
    }
    if (!r.evidence.isEmpty())
        panel->body()->addWidget(new KitText(QStringLiteral("Evidence: ") + r.evidence, [](const QObject* o) {
            TextStyle s = tone(AppTokens::caption(o), AppTokens::muted(o));
            s.font.setItalic(true);
            return s;
        }, panel));
    if (!r.rule.isEmpty())
        panel->body()->addWidget(new KitText(
            QStringLiteral("Rule: ") + r.rule, [](const QObject* o) { return tone(AppTokens::overline(o), alpha(AppTokens::muted(o), 0.7)); },
            panel));
    return panel;
}

// Knows two answers only: a task that is not deferred is labelled as skipped. The caller therefore
// has to check that one of the two applies, as taskRow does.
QWidget* statusTag(const DailyTask& task, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* r = row(Space::s4);
    w->setLayout(r);
    r->setContentsMargins(40, 0, 0, 0);
    const bool deferred = task.isDeferred();
    r->addWidget(new KitIconView(deferred ? QStringLiteral("event") : QStringLiteral("skip_next"), 14, &AppTokens::muted, w));
    // A deferral without a date reads "Moved to tomorrow". With a date, friendlyDay also gets
    // today's date in local time, not UTC, so that near midnight "today" is the day on the
    // student's own calendar.
    const QString label = deferred ? QStringLiteral("Moved to ") + (task.deferTo ? fmt::friendlyDay(*task.deferTo, Clock::now().toLocalTime().date()) : QStringLiteral("tomorrow"))
                                   : QStringLiteral("Skipped today");
    auto* t = styledText(label, &AppTokens::caption, w, 700);
    t->setObjectName(QStringLiteral("taskStatusTag"));
    r->addWidget(t, 1);
    return w;
}

// The check control of a row: a filled check circle in success when done, an empty box in muted.
// A changed icon slides in from the left (0.6 of its width) while it fades in.
class CheckControl : public Tappable {
public:
    // The state is fixed at construction: a tap only calls onTap, and the other icon appears when
    // a new control is built with the new state. onTap must hold a function, because tap() calls
    // it without a test and an empty std::function throws.
    CheckControl(bool done, std::function<void()> onTap, QWidget* parent) : Tappable(parent), done_(done), onTap_(std::move(onTap)) {
        setFixedSize(32, 32);
        setFocusPolicy(Qt::StrongFocus);
        // The control must not flip a checked state of its own on a tap; done_ is the one source
        // for the icon.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
    }
    bool done() const { return done_; }
    // Hides the icon, then lets the animation raise shown_ to 1 with a repaint at each step. The
    // animation is a child of the control, so deleting the control midway ends it too; after a
    // full run DeleteWhenStopped frees it.
    void slideIn(int ms) {
        // Set before the animation starts, so no paint in between can show the finished icon for a
        // moment.
        shown_ = 0.0;
        auto* animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(ms);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            shown_ = v.toDouble();
            update();
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.save();
        p.setOpacity(shown_);
        // With a width of 32 px the icon starts 19.2 px left of its place and invisible, is 9.6 px
        // left at half opacity when shown_ is 0.5, and ends in place and opaque at 1.
        p.translate(-0.6 * width() * (1.0 - shown_), 0);
        KitIcon::paint(p, QRectF(rect()), done_ ? QStringLiteral("check_circle") : QStringLiteral("check_box_outline_blank"),
                       done_ ? AppTokens::success(this) : AppTokens::muted(this), 24);
        // Drops the opacity and the shift, so the focus ring is drawn solid and in its place while
        // the icon is still sliding.
        p.restore();
        paintFocusRing(p, QRectF(rect()).adjusted(3, 3, -3, -3), 13);
    }

private:
    bool done_;
    double shown_ = 1.0;  // 0 … 1 while sliding in
    std::function<void()> onTap_;
};

// Builds one task as a column: the tile with check, texts and minutes, then the status tag and the
// rationale panel when they apply. The tag and the panel sit outside the tile, so the tile's fade,
// tap and menu are not set on them.
QWidget* taskRow(const DailyTask& task, const BrainHomeStore& store, const TaskActions& actions, QWidget* parent, RowLooks* looks) {
    // The order is the key for the row's done, flashing and expanded state, its remembered look
    // and its object names. Two tasks with the same order would share all of these, so it has to
    // be unique within a plan.
    const qint64 n = task.order;
    const bool done = store.isDone(n), flash = store.isFlashing(n), open = store.isExpanded(n);
    // An empty object counts as no rationale, so it gives neither a chip nor a panel.
    const bool hasWhy = task.rationale.is_object() && !task.rationale.empty();
    auto* holder = new QWidget(parent);
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s6);
    // Flashing wins over done for the fill, while the outline depends on done alone. A done row
    // that flashes has the 0.22 success fill inside the done outline, and gets successSoft once it
    // is built after the flash.
    ColorRole fill = flash ? ColorRole([](const QObject* o) { return alpha(AppTokens::success(o), 0.22); })
                           : done ? ColorRole(&AppTokens::successSoft) : ColorRole(&AppTokens::surface2);
    ColorRole outline = done ? ColorRole([](const QObject* o) { return alpha(AppTokens::success(o), 0.35); }) : ColorRole(&AppTokens::border);
    auto* r = new Tile(fill, outline, 12, holder);
    r->setObjectName(QStringLiteral("taskRow%1").arg(n));
    r->setProperty("done", done);
    r->setProperty("flashing", flash);
    r->body()->setContentsMargins(8, 8, 12, 8);
    // Done wins over skipped and deferred here: a finished task is drawn at full strength whatever
    // its status says.
    if (!done && (task.isSkipped() || task.isDeferred())) r->setFade(0.55);
    auto* line = row(Space::s8);
    auto* check = new CheckControl(done, [toggle = actions.toggle, task] { toggle(task); }, r);
    // The memory of earlier looks is optional; without it the row takes its final look at once.
    if (looks) {
        // Drawn before in another state: change from that look rather than at once.
        const QColor nowFill = r->shownFill(), nowOutline = r->shownOutline();
        // An order seen for the first time has nothing to change from, so nothing moves. The
        // colours are compared as resolved values, so a different colour for the same state also
        // blends, while the icon slides only when done itself has changed.
        if (auto before = looks->byOrder.constFind(n); before != looks->byOrder.constEnd()) {
            if (before->fill != nowFill || before->outline != nowOutline) r->blendFrom(before->fill, before->outline, kRowChangeMs);
            if (before->done != done) check->slideIn(kRowChangeMs);
        }
        // Stored after the comparison, since an earlier insert would overwrite the look to compare
        // with. The colours were read before blendFrom was called, so what is kept is the row's
        // final look and not a shade from the middle of the blend.
        looks->byOrder.insert(n, {nowFill, nowOutline, done});
    }
    check->setObjectName(QStringLiteral("taskCheck%1").arg(n));
    check->setAccessibleName((done ? QStringLiteral("Mark not done: ") : QStringLiteral("Mark done: ")) + task.title);
    line->addWidget(check, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new KitText(task.title, [done](const QObject* o) {
        TextStyle s = tone(AppTokens::body(o), done ? AppTokens::muted(o) : AppTokens::ink(o), 700);
        s.font.setStrikeOut(done);
        return s;
    }, r);
    texts->addWidget(title);
    if (!task.description.isEmpty())
        texts->addWidget(mutedCaption(task.description, r));
    line->addLayout(texts, 1);
    line->addWidget(styledText(fmt::fmtMin(task.estimatedMinutes), &AppTokens::caption, r, 700), 0, Qt::AlignTop);
    if (hasWhy) {
        // The handler keeps a pointer and not a copy, so the store must outlive the row. Toggling
        // changes the store alone: `open` was read above, so the arrow and the panel follow when
        // the row is built again.
        const BrainHomeStore* s = &store;
        auto* why = chip(QStringLiteral("Why"), &AppTokens::accent, &AppTokens::accentSoft, {},
                         [s, n] { const_cast<BrainHomeStore*>(s)->toggleExpanded(n); }, r, open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        why->setObjectName(QStringLiteral("taskWhy%1").arg(n));
        why->setAccessibleName(QStringLiteral("Why: ") + task.title);
        line->addWidget(why, 0, Qt::AlignTop);
    }
    if (!task.deepLink.isEmpty()) line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, r), 0, Qt::AlignVCenter);
    r->body()->addLayout(line);
    r->setAccessibleName(task.title);
    // A link makes the row tappable. Without a link, a task id still gives it the menu, and
    // keyboard focus has to be asked for here; with neither, the row just displays.
    if (!task.deepLink.isEmpty()) {
        const QString link = task.deepLink;
        // The init capture copies the callback under the name open, which inside the lambda hides
        // the bool of that name from above.
        r->setOnTap([open = actions.openLink, link] { open(link); });
    } else if (!task.taskId.isEmpty()) {
        r->setFocusPolicy(Qt::StrongFocus);  // reachable for the status menu
    }
    // The status menu is offered only for a task with an id. The handler holds its own copy of the
    // task, so it stays valid after the plan it came from is replaced.
    if (!task.taskId.isEmpty()) r->setOnMenu([status = actions.openStatus, task] { status(task); });
    col->addWidget(r);
    if (task.isSkipped() || task.isDeferred()) col->addWidget(statusTag(task, holder));
    // Both tests are needed: the store can still hold this order as expanded when the task has no
    // rationale, and `open` alone would then add a panel with nothing to explain.
    if (open && hasWhy) col->addWidget(rationalePanel(task.rationale, holder));
    return holder;
}

}  // namespace

// Hands the same RowLooks to each row, so building the card again with it animates just the rows
// that look different from last time. A caller that passes a fresh one, or null, gets the new
// state without motion.
QWidget* dailyPlanCard(const std::optional<DailyPlan>& daily, const BrainHomeStore& store, const TaskActions& actions, QWidget* parent,
                       RowLooks* looks) {
    if (!daily) return emptyCard(QStringLiteral("No plan generated yet."), parent);
    const DailyPlan& plan = *daily;
    auto* c = card(parent);
    c->setObjectName(QStringLiteral("dailyPlanCard"));
    c->body()->setSpacing(Space::s12);
    c->body()->addWidget(styledText(plan.message, &AppTokens::titleSm, c, 800));
    auto* meta = row(Space::s6);
    // The task count is taken from the list itself, whereas the minutes and questions are the
    // plan's own totals and are not added up from the rows. An empty list reads "0 tasks" with no
    // rows beneath.
    meta->addWidget(metaChip(QStringLiteral("list"), QStringLiteral("%1 tasks").arg(plan.tasks.size()), c));
    meta->addWidget(metaChip(QStringLiteral("schedule"), fmt::fmtMin(plan.totalTimeMinutes), c));
    // A total of zero leaves the chip out rather than showing "0 Qs".
    if (plan.totalQuestions > 0) meta->addWidget(metaChip(QStringLiteral("help_outline"), QStringLiteral("%1 Qs").arg(plan.totalQuestions), c));
    meta->addStretch(1);
    c->body()->addLayout(meta);
    for (const DailyTask& t : plan.tasks) c->body()->addWidget(taskRow(t, store, actions, c, looks));
    return c;
}

}  // namespace brain_home_cards
