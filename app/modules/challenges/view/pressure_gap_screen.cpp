/*
 * Shows how accuracy under time compares with untimed accuracy, as a full screen with one row per
 * topic and as a small teaser card, and adds a card for the recommended challenge. All three
 * widgets start their request on the first show event and guard it with started_, so being hidden
 * and shown again does not ask twice. The screen moves view_ between loading, error, empty and
 * rows, and rebuild() redraws everything from view_ and topics_. The two cards stay empty until a
 * usable reply arrives. Each load() is a coroutine that checks a QPointer after its wait, since
 * the widget may be gone by then.
 */
#include "app/modules/challenges/view/pressure_gap_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "app/widgets/rounded_box.h"

namespace {

using sheet_parts::CtaButton;

// Accepts whatever the server sent: no reply gives an empty list, and entries of "topics" that are
// not objects are dropped, so later code can look up fields on each one.
QList<Json> gapTopics(const std::optional<Json>& reply) {
    QList<Json> out;
    if (!reply) return out;
    for (const Json& t : json_kit::asArray(json_kit::valueAt(*reply, "topics")))
        if (t.is_object()) out.append(t);
    return out;
}

QString gapStatus(const Json& t) { return json_kit::textForm(json_kit::valueAt(t, "status")); }

// Every status other than the two named ones, a missing one included, falls through to the success
// colour. The result is a role evaluated against a widget at paint time, not a fixed colour,
// except for the orange.
ColorRole gapTone(const QString& status) {
    if (status == QLatin1String("critical")) return &AppTokens::danger;
    if (status == QLatin1String("practice_needed")) return kit_color::fixed(QColor(0xFFFF6F00));
    return &AppTokens::success;
}

// The teaser: a rounded card tinted with its colour, the icon in a tinted square, the title over
// two lines of detail, a chevron at the right; a click (or Enter, Space) opens the screen.
class PressureGapTeaserTile : public Tappable {
public:
    // The icon and the tint both follow the critical flag: warning colours when it is set, accent
    // colours and the speed icon when it is not.
    PressureGapTeaserTile(bool critical, const QString& title, const QString& line, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), tone_(critical ? ColorRole(&AppTokens::warning) : ColorRole(&AppTokens::accent)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("pressureGapTeaser"));
        setAccessibleName(title + QStringLiteral(": ") + line);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        // The lambda holds its own copy of the role, so the box does not depend on the tile's
        // member when it paints.
        auto* tile = new RoundedBox([tone = tone_](const QObject* c) { return kit_color::at(tone(c), 0.15); }, {}, 10, this);
        tile->setFixedSize(40, 40);
        auto* tl = new QVBoxLayout(tile);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->addWidget(new KitIconView(critical ? QStringLiteral("warning") : QStringLiteral("speed"), 22,
                                      critical ? &AppTokens::warning : &AppTokens::accent, tile),
                      0, Qt::AlignCenter);
        row->addWidget(tile, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(challenge_view::text(title, [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body); }, this,
                                              QStringLiteral("teaserTitle")));
        auto* detail = challenge_view::text(line, [](const QObject* o) { return challenge_view::tinted(o, &AppTokens::caption, &AppTokens::muted); }, this,
                                            QStringLiteral("teaserLine"));
        detail->setMaxLines(2);
        texts->addWidget(detail);
        row->addLayout(texts, 1);
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, &AppTokens::muted, this), 0, Qt::AlignVCenter);
        // Lets clicks on the icon and texts reach the tile, which is the widget that handles taps.
        // This has to come after all the children are created, because findChildren() sees only
        // those that already exist.
        for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 1-pixel pen is centred on its path, so half a pixel of inset keeps the border whole:
        // in a tile 100 wide the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor tone = tone_(this);
        p.setPen(QPen(kit_color::at(tone, 0.35), 1));
        // Hovering is shown only by a stronger fill, 14 % in place of 8 %; the border stays the
        // same.
        p.setBrush(kit_color::at(tone, hovered() ? 0.14 : 0.08));
        p.drawRoundedRect(box, 14, 14);
        paintFocusRing(p, box, 14);
    }

private:
    ColorRole tone_;
    std::function<void()> onTap_;
};

// The recommendation: one tappable card with an 8 % accent tint and a 22 % accent border
// (radius 16), a bolt in a 16 % accent tile, "Recommended · <type>" with the topic as a chip,
// the reason under it (4 lines compact, 6 otherwise), and a chevron.
class RecommendationTile : public Tappable {
public:
    // Compact mode shrinks the padding, the icon tile and the icon and allows fewer lines for the
    // reason; the structure is the same in both sizes.
    RecommendationTile(const ChallengeRecommendation& rec, bool compact, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("recommendationCard"));
        setCursor(Qt::PointingHandCursor);
        const int pad = compact ? 12 : 14;
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(pad, pad, pad, pad);
        row->setSpacing(12);
        auto* tile = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.16); }, {}, 12, this);
        tile->setObjectName(QStringLiteral("recommendationIcon"));
        tile->setFixedSize(compact ? 40 : 44, compact ? 40 : 44);
        auto* tl = new QVBoxLayout(tile);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->addWidget(new KitIconView(QStringLiteral("bolt"), compact ? 22 : 24, &AppTokens::accent, tile), 0, Qt::AlignCenter);
        row->addWidget(tile, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(8);
        const QString title = QStringLiteral("Recommended · ") + challenge_type::title(rec.type);
        titleRow->addWidget(challenge_view::text(title, [](const QObject* c) { return challenge_view::bold(c, &AppTokens::body, 800); }, this,
                                                 QStringLiteral("recommendationTitle")));
        // The topic is optional, and an empty one counts as none, so no blank chip appears beside
        // the title.
        if (rec.topic && !rec.topic->isEmpty()) {
            auto* chip = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.12); }, {}, 9, this);
            auto* cl = new QHBoxLayout(chip);
            cl->setContentsMargins(8, 2, 8, 2);
            auto* topic = challenge_view::text(*rec.topic, [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::caption, &AppTokens::accent); }, chip,
                                               QStringLiteral("recommendationTopic"));
            topic->setSingleLine();
            cl->addWidget(topic);
            titleRow->addWidget(chip, 0, Qt::AlignVCenter);
        }
        // Takes up the spare width, which keeps the title and chip together at the left.
        titleRow->addStretch(1);
        texts->addLayout(titleRow);
        // An empty reason is replaced by a general sentence, so the second line is never blank for
        // lack of one.
        auto* reason = challenge_view::text(rec.reason.isEmpty() ? QStringLiteral("Based on your recent challenge history.") : rec.reason,
                                            [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::caption, &AppTokens::muted); }, this,
                                            QStringLiteral("recommendationReason"));
        reason->setMaxLines(compact ? 4 : 6);
        texts->addWidget(reason);
        row->addLayout(texts, 1);
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, &AppTokens::muted, this), 0, Qt::AlignVCenter);
        // Reads the text back from the widget so that the accessible name includes the fallback
        // sentence when that is what is displayed.
        setAccessibleName(title + QStringLiteral(": ") + reason->text());
        // As in the teaser tile, the children must all exist by now, so that a click anywhere on
        // the card lands on the card itself.
        for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The same half-pixel inset as in the teaser tile, so the 1-pixel border is not cut off at
        // the edges.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor accent = AppTokens::accent(this);
        p.setPen(QPen(kit_color::at(accent, 0.22), 1));
        p.setBrush(kit_color::at(accent, hovered() ? 0.12 : 0.08));
        p.drawRoundedRect(box, 16, 16);
        paintFocusRing(p, box, 16);
    }

private:
    std::function<void()> onTap_;
};

// Empties a widget so a new layout can be installed: Qt refuses a second layout on a widget that
// still has one. The items are cleared first because deleting a layout does not delete the widgets
// it manages. Does nothing when there is no layout.
void clearSelf(QWidget* w) {
    if (QLayout* l = w->layout()) {
        clearLayout(l, DroppedWidgets::hideThenDeleteLater);
        delete l;
    }
}

}  // namespace

// Only positive gaps need a sign added, as QString::number() already writes the minus: 12 gives
// "+12%", 0 gives "0%" and -3 gives "-3%".
QString PressureGapScreen::gapText(qint64 gap) { return (gap >= 1 ? QStringLiteral("+") : QString()) + QString::number(gap) + QLatin1Char('%'); }

PressureGapScreen::PressureGapScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PressureGapScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(challenge_view::appBar(this, QStringLiteral("📊 Pressure Gap"), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }));
    // The page's scroll keeps its column to the content width on a very wide window.
    const PageScroll page = PageScroll::make(this, QMargins(16, 4, 16, 24), 10);
    // holder_ is the parent for everything rebuild() creates and body_ is the column it fills, so
    // both must be set before the first rebuild() below.
    holder_ = page.body;
    body_ = page.column;
    col->addWidget(page.area, 1);
    rebuild();
}

// Loading waits for the first show, so a screen that is built but never shown sends no request.
// Retry calls load() directly and is not held back by started_.
void PressureGapScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("pressure gap"), load());
}

// Runs for the first show and for each Retry. It switches to the spinner before the request, which
// also removes the Retry button, so a second tap cannot start another request alongside the first.
QCoro::Task<void> PressureGapScreen::load() {
    // Guards the code after the wait: if the screen is destroyed while the request runs, self
    // becomes null and no member may be touched.
    QPointer<PressureGapScreen> self(this);
    view_ = View::loading;
    rebuild();
    std::optional<Json> reply;
    // Kept apart from the reply because a failure and a reply without topics both end in an empty
    // list, yet they lead to different views.
    bool failed = false;
    try {
        // The service and the call are locals of the coroutine, so they stay alive across the
        // suspension until the reply is in.
        const ChallengeService service;
        auto call = service.getPressureGap();
        reply = co_await std::move(call);
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self) co_return;
    // After a failure reply is still unset, so this also clears any topics from an earlier load.
    topics_ = gapTopics(reply);
    view_ = failed ? View::error : (topics_.isEmpty() ? View::empty : View::rows);
    rebuild();
}

// Throws away the whole column and builds it again for the current view_. The first three states
// add a single widget with stretch and return; only the rows state goes on to the explanation, the
// topic rows and the button.
void PressureGapScreen::rebuild() {
    // Deletion is deferred because Retry gets here from its own tap handler: load() calls
    // rebuild() before it first suspends, and deleting the button at once would destroy it while
    // its callback is still running.
    clearLayout(body_, DroppedWidgets::hideThenDeleteLater);
    if (view_ == View::loading) return body_->addWidget(challenge_view::loadingState(holder_), 1);
    if (view_ == View::error)
        return body_->addWidget(challenge_view::errorState(holder_, QStringLiteral("The pressure gap could not be loaded."),
                                                           [this] { startTask(QStringLiteral("pressure gap"), load()); }), 1);
    if (view_ == View::empty)
        return body_->addWidget(challenge_view::emptyState(holder_, QStringLiteral("Take a few challenges first — your pressure gap shows up here once we have data "
                                                                                   "to compare against your untimed accuracy.")), 1);
    auto* explain = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::accentSoft(c); }, 12, holder_);
    auto* el = new QHBoxLayout(explain);
    el->setContentsMargins(12, 10, 12, 10);
    el->addWidget(challenge_view::text(QStringLiteral("🤖"), &AppTokens::body, explain), 0, Qt::AlignTop);
    el->addWidget(challenge_view::text(QStringLiteral("Pressure gap = timed accuracy − untimed accuracy. Gaps wider than 15% mean you KNOW the content but can't "
                                                      "access it fast enough — those topics need speed practice, not more reading."),
                                       &AppTokens::body, explain, QStringLiteral("gapExplanation")), 1);
    body_->addWidget(explain);
    QString critical;
    for (qsizetype i = 0; i < topics_.size(); ++i) {
        const Json& t = topics_[i];
        const QString status = gapStatus(t);
        // Remembers the first critical topic with a non-empty name, in reply order; later critical
        // topics get their row but do not change the button below.
        if (status == QLatin1String("critical") && critical.isEmpty()) critical = json_kit::textForm(json_kit::valueAt(t, "name"));
        QVBoxLayout* c = nullptr;
        // The index is part of the object names, so the first topic has gapRow0, gapTopic0,
        // gapPill0 and so on, and names stay unique even when two topics share a title.
        QWidget* row = challenge_view::card(holder_, &c, QStringLiteral("gapRow%1").arg(i));
        auto* line = new QHBoxLayout;
        // Chosen by the same three cases as gapTone(), so icon and colour agree; a new status has
        // to be added in both places.
        const QString icon = status == QLatin1String("critical") ? QStringLiteral("🔴") : (status == QLatin1String("practice_needed") ? QStringLiteral("⚠️") : QStringLiteral("✅"));
        line->addWidget(challenge_view::text(icon + QLatin1Char(' ') + json_kit::textForm(json_kit::valueAt(t, "name")),
                                             [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body, 600); }, row,
                                             QStringLiteral("gapTopic%1").arg(i)), 1);
        // The first %1 is the placeholder and the last % is literal, so 72 is shown as "72%".
        line->addWidget(challenge_view::text(QStringLiteral("%1%").arg(json_kit::lenientInt(json_kit::valueAt(t, "untimed_accuracy"))),
                                             [](const QObject* o) { return challenge_view::tinted(o, &AppTokens::caption, &AppTokens::muted); }, row,
                                             QStringLiteral("gapUntimed%1").arg(i)));
        // One role colours the pill, the timed figure and the gap. The lambdas capture it by value
        // because they are called after this loop pass has ended.
        const ColorRole tone = gapTone(status);
        // The timed accuracy in a small pill tinted with the status colour.
        auto* pill = new RoundedBox([tone](const QObject* o) { return kit_color::at(tone(o), 0.14); }, {}, 9, row);
        pill->setObjectName(QStringLiteral("gapPill%1").arg(i));
        auto* pl = new QHBoxLayout(pill);
        pl->setContentsMargins(8, 2, 8, 2);
        pl->addWidget(challenge_view::text(QStringLiteral("%1%").arg(json_kit::lenientInt(json_kit::valueAt(t, "timed_accuracy"))),
                                           [tone](const QObject* o) {
                                               TextStyle s = sheet_parts::weighted(AppTokens::caption(o), 700);
                                               s.color = tone(o);
                                               return s;
                                           },
                                           pill, QStringLiteral("gapTimed%1").arg(i)));
        line->addWidget(pill);
        // Shows the gap as the server sent it; it is not worked out from the two accuracies beside
        // it.
        auto* gap = challenge_view::text(gapText(json_kit::lenientInt(json_kit::valueAt(t, "gap"))), [tone](const QObject* o) {
            TextStyle s = sheet_parts::weighted(AppTokens::body(o), 700);
            s.color = tone(o);
            return s;
        }, row, QStringLiteral("gapValue%1").arg(i));
        line->addWidget(gap);
        c->addLayout(line);
        body_->addWidget(row);
    }
    // Without a named critical topic the list simply ends after the rows.
    if (!critical.isEmpty())
        body_->addWidget(challenge_view::button(CtaButton::Kind::danger, QStringLiteral("⚡ Challenge ") + critical + QStringLiteral(" now"), QString(),
                                                [this] { challenges::launch(this, ChallengeSource::fixed(QStringLiteral("ai_recommended"))); }, holder_,
                                                QStringLiteral("criticalChallengeButton")));
    // Takes the remaining height, so a short list stays at the top and its cards are not stretched
    // apart.
    body_->addStretch(1);
}

void PressureGapScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Escape leaves by the same route as the back arrow; other keys go to the base class, which lets
// them travel on to the parent widget.
void PressureGapScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return void(kit_host::maybePop(this));
    QWidget::keyPressEvent(event);
}

// Starts with no content at all; the tile is added by load() only when a topic calls for it.
PressureGapTeaserCard::PressureGapTeaserCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PressureGapTeaserCard"));

}

// Takes the first match in reply order, not the most severe: a practice_needed topic listed before
// a critical one wins. No match means there is nothing to tease.
std::optional<Json> PressureGapTeaserCard::chooseTopic(const QList<Json>& topics) {
    for (const Json& t : topics) {
        const QString status = gapStatus(t);
        if (status == QLatin1String("critical") || status == QLatin1String("practice_needed")) return t;
    }
    return std::nullopt;
}

// For a topic named Algebra with untimed 82.4 and timed 61 the line reads "Algebra drops 21% under
// time (untimed 82% vs timed 61%)". Each figure is rounded before subtracting, so the difference
// always fits the two numbers shown. A name that is null becomes "Unknown topic".
QString PressureGapTeaserCard::teaserLine(const Json& topic) {
    const Json& name = json_kit::valueAt(topic, "name");
    // Only a JSON number counts; anything else (a number sent as text too) is 0.
    const auto accuracy = [&](const char* key) {
        const Json& v = json_kit::valueAt(topic, key);
        return v.is_number() ? qRound64(v.get<double>()) : qint64(0);
    };
    const qint64 untimed = accuracy("untimed_accuracy");
    const qint64 timed = accuracy("timed_accuracy");
    return (name.is_null() ? QStringLiteral("Unknown topic") : json_kit::textForm(name)) + QStringLiteral(" drops ") +
           QString::number(std::llabs(untimed - timed)) + QStringLiteral("% under time (untimed ") + QString::number(untimed) +
           QStringLiteral("% vs timed ") + QString::number(timed) + QStringLiteral("%)");
}

// The request hangs on the show event, so the host has to show the card once, even though it is
// still empty, for anything to load.
void PressureGapTeaserCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("pressure gap teaser"), load());
}

// Failures are swallowed here: a teaser is an extra, so the card just stays empty and shows no
// error or Retry.
QCoro::Task<void> PressureGapTeaserCard::load() {
    QPointer<PressureGapTeaserCard> self(this);
    std::optional<Json> reply;
    try {
        const ChallengeService service;
        auto call = service.getPressureGap();
        reply = co_await std::move(call);
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    // A failed request needs no branch of its own: no reply gives an empty list, which gives no
    // topic, and the coroutine ends on the next check.
    const std::optional<Json> topic = chooseTopic(gapTopics(reply));
    if (!topic) co_return;
    clearSelf(this);
    // Picks the heading and the tile's colours; the other possible status at this point is
    // practice_needed, given what chooseTopic() returns.
    const bool critical = gapStatus(*topic) == QLatin1String("critical");
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* card = new PressureGapTeaserTile(critical, critical ? QStringLiteral("Critical pressure gap") : QStringLiteral("Pressure gap detected"),
                                           teaserLine(*topic), [this] { kit_host::openRoute(this, QStringLiteral("challengePressureGap")); }, this);
    col->addWidget(card);
    // Makes the card visible if it was hidden during the wait. A show event caused by this does
    // not load again, as started_ is already set.
    show();
}

// Only stores the size choice, which is handed to the tile once a recommendation has arrived.
ChallengeRecommendationCard::ChallengeRecommendationCard(bool compact, QWidget* parent) : QWidget(parent), compact_(compact) {
    setObjectName(QStringLiteral("ChallengeRecommendationCard"));

}

void ChallengeRecommendationCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("challenge recommendation card"), load());
}

QCoro::Task<void> ChallengeRecommendationCard::load() {
    QPointer<ChallengeRecommendationCard> self(this);
    std::optional<ChallengeRecommendation> rec;
    try {
        const ChallengeService service;
        auto call = service.getRecommendation();
        rec = co_await std::move(call);
    } catch (const std::exception&) {
    }
    // Covers three cases at once: the card is gone, the request failed, or the reply held no
    // recommendation. In the last two the card stays empty.
    if (!self || !rec) co_return;
    clearSelf(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // The tile is a child of this card, so the pointer captured by its tap handler stays valid for
    // as long as the tile can be tapped.
    auto* card = new RecommendationTile(*rec, compact_, [this] { challenges::launch(this, ChallengeSource::fixed(QStringLiteral("ai_recommended"))); }, this);
    col->addWidget(card);
    show();
}
