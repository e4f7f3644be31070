/*
 * Shows the outcome of a finished run as a scrolling column, built in the constructor from a
 * summary that the page keeps. Network work waits for the first show event, which starts the
 * analysis load and queues a celebration if one is due. The leaderboard loads when its button is
 * pressed. Both loads are coroutines that hold a guarded pointer to the page and check it after
 * the wait, because the page can be closed while a request runs. Their results go into holders
 * placed in the column beforehand, so a late answer does not change the order of the sections.
 */
#include "app/modules/challenges/view/challenge_result_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/modules/challenges/view/celebration_overlay.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/modules/tutor/tutor.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/shell/restart_hint_banner.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"

namespace {

using sheet_parts::CtaButton;

// How one achievement looks. The icon stands in the pill and may repeat its symbol; the emoji is
// the single symbol for the celebration. For streak_10 the pill shows two flames and the
// celebration one.
struct AchievementLook {
    const char* id;
    const char* icon;
    const char* label;
    const char* emoji;
};
const AchievementLook kAchievements[] = {
    {"streak_5", "🔥", "Hot Streak", "🔥"},          {"streak_10", "🔥🔥", "On Fire", "🔥"},
    {"streak_15", "🔥🔥🔥", "Unstoppable", "🔥"},    {"streak_20", "⚡", "Perfect Storm", "⚡"},
    {"sprint_20", "🏃", "Sprint Champion", "🏃"},    {"survive_20", "💀", "Survivor", "💀"},
    {"survive_30", "🛡️", "Iron Will", "🛡️"},         {"survive_50", "👑", "Immortal", "👑"},
    {"perfect_rapid", "💎", "Perfect Rapid Fire", "💎"},
};

// Finds the row by a linear, case-sensitive comparison of ids. The result points into the static
// table, so callers do not free it, and it is null for an id the table lacks; the four lookups
// below each turn that null into a fallback.
const AchievementLook* achievementLook(const QString& id) {
    for (const AchievementLook& a : kAchievements)
        if (id == QLatin1String(a.id)) return &a;
    return nullptr;
}

// A named function rather than a lambda, so that several texts can share it by address.
TextStyle resultMuted(const QObject* c) { return challenge_view::tinted(c, &AppTokens::caption, &AppTokens::muted); }

}  // namespace

QString ChallengeResultScreen::iconFor(const QString& id) {
    const AchievementLook* a = achievementLook(id);
    // The table holds UTF-8 bytes, so the emoji must go through fromUtf8; a Latin-1 conversion
    // would split each one into several wrong characters.
    return a ? QString::fromUtf8(a->icon) : QStringLiteral("🏆");
}
QString ChallengeResultScreen::labelFor(const QString& id) {
    const AchievementLook* a = achievementLook(id);
    // An unknown id is shown as it came, so an achievement missing from the table still gets a
    // readable pill, with the trophy as its icon.
    return a ? QString::fromUtf8(a->label) : id;
}
QString ChallengeResultScreen::celebrationEmojiFor(const QString& id) {
    const AchievementLook* a = achievementLook(id);
    return a ? QString::fromUtf8(a->emoji) : QStringLiteral("🏆");
}
QString ChallengeResultScreen::celebrationTitleFor(const QString& id) {
    const AchievementLook* a = achievementLook(id);
    // The exclamation mark is added here and is not part of the table, so the pill reads "On Fire"
    // and the celebration "On Fire!".
    return a ? QString::fromUtf8(a->label) + QLatin1Char('!') : QStringLiteral("Achievement unlocked!");
}

// Picks at most one celebration. A personal best wins over achievements, and among several
// achievements only the first in the summary's order is celebrated; the rest appear just as pills.
// With no best and an empty list there is none.
std::optional<QPair<QString, QString>> ChallengeResultScreen::celebrationFor(const ChallengeResultSummary& s) {
    if (s.personalBestBroken) return QPair<QString, QString>{QStringLiteral("🏆"), QStringLiteral("Personal best!")};
    if (!s.achievementsEarned.isEmpty())
        return QPair<QString, QString>{celebrationEmojiFor(s.achievementsEarned.first()), celebrationTitleFor(s.achievementsEarned.first())};
    return std::nullopt;
}

// The parameter is moved into summary_, so everything below must read summary_ and not summary.
// The order of the add calls is the order on the page, and list_ must be set before the first of
// them.
ChallengeResultScreen::ChallengeResultScreen(ChallengeResultSummary summary, QWidget* parent) : QWidget(parent), summary_(std::move(summary)) {
    setObjectName(QStringLiteral("ChallengeResultScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(challenge_view::appBar(this, challenge_type::label(summary_.type), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }));
    col->addWidget(new RestartHintBanner(&UnifiedUpdateManager::instance(), this));
    // The page's scroll keeps its column to the content width on a very wide window.
    const PageScroll page = PageScroll::make(this, QMargins(16, 8, 16, 24), 12);
    auto* inner = page.body;
    list_ = page.column;
    col->addWidget(page.area, 1);
    if (summary_.personalBestBroken) addBanner();
    addScoreCard();
    if (!summary_.achievementsEarned.isEmpty()) addAchievements();
    // The card is made empty here to hold its place between the achievements and the buttons. The
    // card() call also hands back its column, which showAnalysis fills and clears later.
    analysis_ = challenge_view::card(inner, &analysisColumn_, QStringLiteral("analysisCard"));
    list_->addWidget(analysis_);
    addActions();
    // The stretch takes up spare height, so a short page keeps its cards at the top.
    list_->addStretch(1);
}

// Called only for a broken personal best. The colours are passed as functions of a widget and not
// as fixed values.
void ChallengeResultScreen::addBanner() {
    // Gold: the yellow warming into amber across the banner.
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::warningYellow(c); }, {}, 14, this);
    box->setFillEnd([](const QObject* c) { return AppTokens::warning(c); });
    box->setObjectName(QStringLiteral("personalBestBanner"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(challenge_view::text(QStringLiteral("🏆"), &AppTokens::titleLg, box));
    auto* texts = new QVBoxLayout;
    // Dark words on the gold in both themes.
    const auto onGold = [](const QObject* c, TextStyle s) {
        // The ink is worked out from the yellow end of the gradient alone; the amber end plays no
        // part in the choice.
        s.color = inkOnFill(AppTokens::warningYellow(c));
        return s;
    };
    // Each style lambda holds its own copy of onGold, so neither refers to a local of this method
    // after it returns.
    texts->addWidget(challenge_view::text(QStringLiteral("Personal best!"), [onGold](const QObject* c) { return onGold(c, challenge_view::bold(c, &AppTokens::titleSm)); }, box));
    texts->addWidget(challenge_view::text(QStringLiteral("New score: %1").arg(summary_.score), [onGold](const QObject* c) { return onGold(c, AppTokens::body(c)); }, box,
                                          QStringLiteral("newScore")));
    row->addLayout(texts, 1);
    list_->addWidget(box);
}

// Stacks the large score, the three statistics and the line of correct answers, centred in one
// card.
void ChallengeResultScreen::addScoreCard() {
    QVBoxLayout* c = nullptr;
    QWidget* card = challenge_view::card(this, &c, QStringLiteral("scoreCard"));
    c->addWidget(challenge_view::text(QString::number(summary_.score),
                                      [](const QObject* o) { TextStyle s = AppTokens::numeric(o, 48); s.font.setWeight(QFont::Bold); s.color = AppTokens::accent(o); return s; },
                                      card, QStringLiteral("scoreValue"), Qt::AlignCenter));
    c->addWidget(challenge_view::text(QStringLiteral("SCORE"), &resultMuted, card, QString(), Qt::AlignCenter));
    auto* stats = new QHBoxLayout;
    // Accuracy is printed as it stands with a percent sign, with no multiplication by 100. Both
    // averages are rounded to whole numbers: 66.6 becomes "67%" and 12.4 becomes "12s".
    const QList<QPair<QString, QString>> items{
        {QStringLiteral("%1%").arg(qint64(std::round(summary_.accuracy))), QStringLiteral("Accuracy")},
        {QString::number(summary_.bestStreak), QStringLiteral("Best streak")},
        {QStringLiteral("%1s").arg(qint64(std::round(summary_.averageTimePerQuestion))), QStringLiteral("Avg time")},
    };
    for (const auto& [value, label] : items) {
        // The first cell finds the layout empty and gets no rule, so three statistics are parted
        // by two rules. The rules have no stretch while the cells share the width equally.
        if (stats->count() > 0) {
            // A thin vertical rule between two statistics.
            auto* rule = new RoundedBox([](const QObject* o) { return AppTokens::border(o); }, {}, 0, card);
            rule->setObjectName(QStringLiteral("statRule"));
            rule->setFixedWidth(1);
            stats->addWidget(rule);
        }
        auto* cell = new QVBoxLayout;
        // The object name is the label without its spaces: "Best streak" gives "stat_Beststreak".
        // Rewording a label therefore changes the name by which the value can be found.
        cell->addWidget(challenge_view::text(value, [](const QObject* o) { return challenge_view::bold(o, &AppTokens::titleSm); }, card,
                                             QStringLiteral("stat_") + QString(label).remove(QLatin1Char(' ')), Qt::AlignCenter));
        cell->addWidget(challenge_view::text(label, &resultMuted, card, QString(), Qt::AlignCenter));
        stats->addLayout(cell, 1);
    }
    c->addLayout(stats);
    c->addWidget(challenge_view::text(QStringLiteral("%1 of %2 correct").arg(summary_.totalCorrect).arg(summary_.totalAttempted),
                                      [](const QObject* o) { return challenge_view::tinted(o, &AppTokens::body, &AppTokens::ink2); }, card,
                                      QStringLiteral("correctLine"), Qt::AlignCenter));
    list_->addWidget(card);
}

// Called only when the list has entries. The title counts that list and the loop makes one pill
// per entry, so the number and the pills agree, even if an id comes twice.
void ChallengeResultScreen::addAchievements() {
    QVBoxLayout* c = nullptr;
    QWidget* card = challenge_view::card(this, &c, QStringLiteral("achievementsBanner"));
    c->addWidget(challenge_view::text(QStringLiteral("🎖️ Achievements unlocked · %1").arg(summary_.achievementsEarned.size()),
                                      [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body); }, card, QStringLiteral("achievementsTitle")));
    auto* pills = new QWidget(card);
    auto* row = new ChipFlowLayout(pills, 6);
    row->setContentsMargins(0, 0, 0, 0);
    for (const QString& id : summary_.achievementsEarned) {
        auto* pill = new RoundedBox([](const QObject* o) { return AppTokens::accentSoft(o); }, [](const QObject* o) { return AppTokens::accentSoft(o); }, 14, pills);
        auto* pl = new QHBoxLayout(pill);
        pl->setContentsMargins(10, 4, 10, 4);
        // For sprint_20 the pill reads "🏃 Sprint Champion" and its text is named
        // "achievement_sprint_20".
        pl->addWidget(challenge_view::text(iconFor(id) + QLatin1Char(' ') + labelFor(id), &AppTokens::caption, pill,
                                           QStringLiteral("achievement_") + id));
        row->addWidget(pill);
    }
    c->addWidget(pills);
    list_->addWidget(card);
}

void ChallengeResultScreen::addActions() {
    auto* debrief = challenge_view::button(CtaButton::Kind::outline, QStringLiteral("🤖 Debrief with Duzeri"), QString(),
                                           [this] {
                                               // Only the id of the result is handed over as
                                               // context, not the figures shown on this page.
                                               tutor::startChatWithContext(this, QStringLiteral("challenge_result"), QStringLiteral("Challenge debrief"),
                                                                           {{QStringLiteral("challenge_result_id"), summary_.id}});
                                           },
                                           this, QStringLiteral("debriefButton"));
    list_->addWidget(debrief);
    // The holder keeps the board's place at the end of the column: it contains the button first,
    // and the card from loadBoard once the button is hidden.
    boardHolder_ = new QWidget(this);
    auto* bl = new QVBoxLayout(boardHolder_);
    bl->setContentsMargins(0, 0, 0, 0);
    boardButton_ = challenge_view::button(CtaButton::Kind::outline, QStringLiteral("View leaderboard"), QStringLiteral("leaderboard"),
                                          [this] { startTask(QStringLiteral("challenge result board"), loadBoard()); }, boardHolder_,
                                          QStringLiteral("viewLeaderboardButton"));
    bl->addWidget(boardButton_);
    list_->addWidget(boardHolder_);
}

void ChallengeResultScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again. The flag keeps the loads, the pause
    // notice and the celebration to the first one.
    if (started_) return;
    started_ = true;
    // A finished challenge is a natural pause for a pending restart hint.
    UnifiedUpdateManager::instance().onNaturalPause();
    startTask(QStringLiteral("challenge analysis"), loadAnalysis());
    QPointer<ChallengeResultScreen> self(this);
    // A zero timer runs once control is back in the event loop, so the overlay opens after this
    // show event has been handled and not in the middle of it.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        if (const auto c = celebrationFor(self->summary_)) CelebrationOverlay::show(self, c->first, c->second);
    });
    // Key events go to the focused widget, so the page takes the focus for Escape to reach
    // keyPressEvent.
    setFocus();
}

// Runs at the first show and again for each press of Retry. It puts the card in its waiting state,
// asks the server, then shows the outcome.
QCoro::Task<void> ChallengeResultScreen::loadAnalysis() {
    QPointer<ChallengeResultScreen> self(this);
    showAnalysis(std::nullopt, false);
    std::optional<Json> analysis;
    bool failed = false;
    try {
        // The service is a local of the coroutine, so it lives on in the coroutine's frame through
        // the wait.
        const ChallengeService service;
        auto call = service.getAnalysis(summary_.id);
        analysis = co_await std::move(call);
    } catch (const std::exception&) {
        // A catch block cannot contain co_await and should stay small; the flag carries the
        // failure on to the common path below.
        failed = true;
    }
    // The page may have been destroyed during the wait. Nothing of this object may be touched
    // before this check, and that includes showAnalysis.
    if (!self) co_return;
    showAnalysis(analysis, failed);
    // A successful answer without an analysis looks to showAnalysis like the waiting state, so the
    // card is hidden here at once; otherwise its spinner would stay.
    if (!failed && !analysis) analysis_->hide();
}

// Redraws the card from scratch in one of three states. A failure shows the error with Retry, no
// failure and no analysis shows the spinner, and an analysis shows its sections. The failure is
// tested first, because a failed load has no analysis either.
void ChallengeResultScreen::showAnalysis(const std::optional<Json>& analysis, bool failed) {
    // Retry reaches this point from its own press, so the old widgets are hidden now and deleted
    // later rather than destroyed while their handler is still running.
    clearLayout(analysisColumn_, DroppedWidgets::hideThenDeleteLater);
    analysis_->show();
    if (failed) {
        auto* row = new QHBoxLayout;
        row->addWidget(challenge_view::text(QStringLiteral("🤖 The analysis could not be loaded."), &resultMuted, analysis_, QStringLiteral("analysisError")), 1);
        row->addWidget(challenge_view::button(CtaButton::Kind::link, QStringLiteral("Retry"), QString(),
                                              [this] { startTask(QStringLiteral("challenge analysis"), loadAnalysis()); }, analysis_,
                                              QStringLiteral("analysisRetry"), 32));
        analysisColumn_->addLayout(row);
        return;
    }
    if (!analysis) {
        auto* row = new QHBoxLayout;
        row->addWidget(challenge_view::text(QStringLiteral("🤖 Analyzing your performance…"), &resultMuted, analysis_, QStringLiteral("analysisLoading")), 1);
        row->addWidget(new KitSpinner(16, 2, &AppTokens::accent, analysis_));
        analysisColumn_->addLayout(row);
        return;
    }
    analysisColumn_->addWidget(challenge_view::text(QStringLiteral("🤖 AI analysis"), [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body); },
                                                    analysis_, QStringLiteral("analysisTitle")));
    // Pairs the server's key with the heading on the card; the order here is the order shown. The
    // key also ends the object name, as in "analysis_speed_profile".
    const QList<QPair<const char*, QString>> rows{{"performance_pattern", QStringLiteral("Pattern")},
                                                  {"pressure_gap", QStringLiteral("Pressure gap")},
                                                  {"error_pattern", QStringLiteral("Error pattern")},
                                                  {"speed_profile", QStringLiteral("Speed")},
                                                  {"exam_readiness", QStringLiteral("Exam readiness")}};
    for (const auto& [key, heading] : rows) {
        const QString value = json_kit::textForm(json_kit::valueAt(*analysis, key));
        // A section without text is left out together with its heading.
        if (value.isEmpty()) continue;
        analysisColumn_->addWidget(challenge_view::text(heading, &resultMuted, analysis_));
        analysisColumn_->addWidget(challenge_view::text(value, &AppTokens::body, analysis_,
                                                        QStringLiteral("analysis_") + QString::fromLatin1(key)));
    }
    QStringList steps;
    // Entries that are not strings are skipped, because get<std::string>() throws on another JSON
    // type. The heading is added below only if at least one step remains.
    for (const Json& s : json_kit::asArray(json_kit::valueAt(*analysis, "next_steps")))
        if (s.is_string()) steps << json_kit::toQString(s.get<std::string>());
    if (!steps.isEmpty()) {
        analysisColumn_->addWidget(challenge_view::text(QStringLiteral("Next steps"), &resultMuted, analysis_));
        for (const QString& step : steps)
            analysisColumn_->addWidget(challenge_view::text(QStringLiteral("→ ") + step, &AppTokens::body, analysis_));
    }
}

// Fetches the weekly board for this run's challenge type and puts it in place of the button. The
// button carries the progress: a loading label, then either a retry label or hidden.
QCoro::Task<void> ChallengeResultScreen::loadBoard() {
    QPointer<ChallengeResultScreen> self(this);
    boardButton_->setLabel(QStringLiteral("Loading…"));
    // Made inactive for the length of the request, so that one press leads to one load; the
    // failure path makes it active again.
    boardButton_->setActive(false);
    QList<Json> entries;
    bool failed = false;
    try {
        const ChallengeService service;
        auto call = service.getLeaderboard(summary_.type, QStringLiteral("weekly"));
        entries = co_await std::move(call);
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self) co_return;
    if (failed) {
        boardButton_->setLabel(QStringLiteral("Couldn't load · Retry"));
        boardButton_->setActive(true);
        co_return;
    }
    // Once a board has arrived the button stays hidden, so a second card is not added under the
    // first.
    boardButton_->hide();
    QVBoxLayout* c = nullptr;
    QWidget* card = challenge_view::card(boardHolder_, &c, QStringLiteral("weeklyBoard"));
    c->addWidget(challenge_view::text(QStringLiteral("This week's leaderboard · ") + challenge_type::title(summary_.type),
                                      [](const QObject* o) { return challenge_view::bold(o, &AppTokens::body); }, card));
    if (entries.isEmpty()) c->addWidget(challenge_view::emptyState(card, QStringLiteral("Be the first on the board."), QStringLiteral("boardEmpty")));
    // At most ten rows: 25 entries give 10, 3 give 3, and an empty list gives none under its own
    // message.
    for (qsizetype i = 0; i < std::min<qsizetype>(entries.size(), 10); ++i) {
        const Json& e = entries[i];
        auto* row = new QHBoxLayout;
        // The rank is the server's own figure and not the loop index, so shared ranks appear as
        // sent.
        row->addWidget(challenge_view::text(QStringLiteral("#") + json_kit::textForm(json_kit::valueAt(e, "rank")), &resultMuted, card));
        const Json& name = json_kit::valueAt(e, "name");
        // A null name becomes "Player", and a null score below becomes "0", so each row keeps its
        // three parts.
        auto* who = challenge_view::text(name.is_null() ? QStringLiteral("Player") : json_kit::textForm(name), &AppTokens::body,
                                         card, QStringLiteral("boardName%1").arg(i));
        who->setSingleLine();
        row->addWidget(who, 1);
        const Json& score = json_kit::valueAt(e, "score");
        row->addWidget(challenge_view::text(score.is_null() ? QStringLiteral("0") : json_kit::textForm(score),
                                            [](const QObject* o) { return challenge_view::tinted(o, &AppTokens::body, &AppTokens::accent); }, card));
        c->addLayout(row);
    }
    // The cast relies on addActions having given the holder a QVBoxLayout; another layout class
    // there needs a change here.
    static_cast<QVBoxLayout*>(boardHolder_->layout())->addWidget(card);
}

void ChallengeResultScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void ChallengeResultScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    // Other keys go to the base class, which leaves them unaccepted so that they can travel on to
    // the parent.
    QWidget::keyPressEvent(event);
}
