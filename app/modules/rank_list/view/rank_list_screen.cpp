/*
 * Builds one exam's leaderboard page from two stores and redraws it whenever their data changes.
 * The first show looks up the ReportsCategoryStore, connects to its signals and starts two loads:
 * the scores, and the student's past attempts. Both end in refresh(), which swaps the area under
 * the title bar for either a spinner or a board newly built by content(). Nothing on the board is
 * updated in place, so the free functions above the class just turn a row into widgets and keep no
 * link to the store. The past attempts are held in the screen itself and so survive each rebuild.
 */
#include "app/modules/rank_list/view/rank_list_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/models/user_score.h"
#include "app/modules/rank_list/store/rank_list_figures.h"
#include "app/modules/rank_list/store/rank_standing.h"
#include "app/modules/rank_list/view/rank_badge.h"
#include "app/modules/rank_list/view/rank_podium_card.h"
#include "app/modules/rank_list/view/rank_standing_views.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/mock/mock_services.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {

// The style is handed over as a function of a context object, not as a finished TextStyle, because
// the AppTokens lookups need that object. The object name is optional and is set only on texts
// that get one from their caller.
KitText* rankListText(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent, const char* name = nullptr) {
    auto* t = new KitText(text, std::move(style), parent);
    if (name) t->setObjectName(QString::fromLatin1(name));
    return t;
}

TextStyle rankListBold(const QObject* c) {
    TextStyle s = AppTokens::body(c);
    s.font.setWeight(QFont::Bold);
    s.color = AppTokens::ink(c);
    return s;
}

TextStyle rankListMuted(const QObject* c) {
    TextStyle s = AppTokens::caption(c);
    s.color = AppTokens::muted(c);
    return s;
}

// The extra bold argument means this cannot be passed as a style by itself the way rankListBold
// can; callers wrap it in a lambda that fixes the weight. The white is constant because it sits on
// the hero gradient, not on a themed surface.
TextStyle rankListWhite(const QObject* c, bool bold) {
    TextStyle s = AppTokens::body(c);
    s.font.setWeight(bold ? QFont::Bold : QFont::Normal);
    s.color = Qt::white;
    return s;
}

// The hero card's fill: the brand gradient with white content on it in both themes.
class RankHeroBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient runs corner to corner of the current rect, so it is worked out again at each
    // paint and stretches with the card when its content changes height.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, QColor(0xFF0048D0));
        g.setColorAt(1, QColor(0xFF497BDC));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 18, 18);
    }
};

QWidget* rankListBordered(QWidget* parent) {
    return new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14, parent);
}

// One count of a compact card: its icon and the number, both in the count's colour.
QWidget* rankRowStat(const QString& icon, qint64 count, KitIconView::ColorFor tone, QWidget* parent) {
    // The stat is a widget of its own, not a bare layout, so that it can carry an object name and
    // an accessible name.
    auto* stat = new QWidget(parent);
    stat->setObjectName(QStringLiteral("rankRowStat"));
    stat->setAccessibleName(QString::number(count));
    auto* line = new QHBoxLayout(stat);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(3);
    line->addWidget(new KitIconView(icon, 14, tone, stat));
    // The tone is captured by value because the style function is kept by the text and outlives
    // this call.
    line->addWidget(rankListText(QString::number(count), [tone](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.font.setWeight(QFont::Bold);
        s.color = tone(c);
        return s;
    }, stat));
    return stat;
}

// The compact card's time line: a clock with the time, a small success dot, then how many
// questions were attempted out of all of them.
QHBoxLayout* rankRowTimeLine(const QString& time, const UserScore& row, QWidget* card) {
    // The layout is created without a parent and the caller has to add it to one. Its widgets are
    // parented to the card directly, since a layout cannot be a widget's parent.
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(new KitIconView(QStringLiteral("schedule"), 13, &AppTokens::muted, card));
    line->addWidget(rankListText(time, &rankListMuted, card, "rankRowTime"));
    line->addSpacing(4);
    line->addWidget(new KitIconView(QStringLiteral("circle"), 6, &AppTokens::success, card));
    line->addSpacing(4);
    // Attempted is correct plus wrong, and the total adds the skipped ones: 30 correct, 10 wrong
    // and 5 skipped read "40/45".
    line->addWidget(rankListText(QStringLiteral("%1/%2").arg(row.correct + row.inCorrect).arg(row.correct + row.inCorrect + row.skipped), &rankListMuted,
                                 card, "rankRowAttempted"));
    line->addStretch(1);
    return line;
}

// How far another participant is from the student: up in the success colour when ahead, down in
// the muted colour when behind, the distance without its sign.
QWidget* rankDeltaChip(qint64 delta, QWidget* parent) {
    // Only the sign picks the colour, the arrow and the spoken word, so a delta of 0 would read as
    // "down 0". rankRowCard() keeps that from happening by adding no chip for equal scores. A
    // delta of -4 gives a muted down arrow, "4", and the accessible name "down 4".
    const KitIconView::ColorFor tone = delta > 0 ? &AppTokens::success : &AppTokens::muted;
    auto* chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("rankDeltaChip"));
    chip->setAccessibleName((delta > 0 ? QStringLiteral("up ") : QStringLiteral("down ")) + QString::number(std::abs(delta)));
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    line->addWidget(new KitIconView(delta > 0 ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"), 12, tone, chip));
    line->addWidget(rankListText(QString::number(std::abs(delta)), [tone](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.font.setWeight(QFont::Bold);
        s.color = tone(c);
        return s;
    }, chip));
    return chip;
}

// A compact card of another participant: rank badge, name, time and counts, score and the gap to
// the student's own score.
QWidget* rankRowCard(const UserScore& row, std::optional<qint64> myScore, QWidget* parent) {
    // The card is a single line of three parts: badge, middle column and score column. myScore is
    // empty when the student holds no rank, and then no row gets a gap chip.
    auto* card = rankListBordered(parent);
    card->setObjectName(QStringLiteral("rankRowCard"));
    card->setAccessibleName(QStringLiteral("Rank %1, %2, score %3").arg(row.rank).arg(row.fullname).arg(row.score));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(10);
    line->addWidget(new RankBadge(row.rank, 36, card), 0, Qt::AlignTop);
    auto* mid = new QVBoxLayout;
    mid->setSpacing(2);
    auto* name = rankListText(row.fullname, &rankListBold, card);
    // Names come in any length; one line keeps a long one from making its card taller than its
    // neighbour in the grid.
    name->setSingleLine();
    name->setProperty("textMayBeCut", true);
    mid->addWidget(name);
    const QString time = rank_list_figures::formatTime(row.time);
    // With no time to show, the whole line goes, the attempted count included; the three counts
    // below it still appear.
    if (!time.isEmpty()) mid->addLayout(rankRowTimeLine(time, row, card));
    auto* stats = new QHBoxLayout;
    stats->setSpacing(12);
    stats->addWidget(rankRowStat(QStringLiteral("check"), row.correct, &AppTokens::success, card));
    stats->addWidget(rankRowStat(QStringLiteral("close"), row.inCorrect, &AppTokens::danger, card));
    stats->addWidget(rankRowStat(QStringLiteral("skip_next"), row.skipped, &AppTokens::muted, card));
    stats->addStretch(1);
    mid->addLayout(stats);
    // The middle column takes all the spare width, which holds the score column against the right
    // edge whatever the name's length.
    line->addLayout(mid, 1);
    auto* right = new QVBoxLayout;
    auto* score = rankListText(QString::number(row.score), &rankListBold, card);
    score->setAlignment(Qt::AlignRight);
    right->addWidget(score);
    // The gap is the other row's score minus the student's: 90 against 84 gives +6, an up arrow.
    // The student's own row and rows tied with it have no gap to show, so they get no chip.
    if (myScore && *myScore != row.score) {
        right->addWidget(rankDeltaChip(row.score - *myScore, card), 0, Qt::AlignRight);
    }
    right->addStretch(1);
    line->addLayout(right);
    return card;
}

// A round translucent white badge holding "#" and the rank, in white.
class RankHeroBadge : public QWidget {
public:
    RankHeroBadge(qint64 rank, QWidget* parent) : QWidget(parent), text_(QStringLiteral("#%1").arg(rank)) {
        setObjectName(QStringLiteral("rankHeroRank"));
        setFixedSize(44, 44);
    }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 56));
        p.drawEllipse(QRectF(rect()));
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::ExtraBold);
        p.setFont(f);
        p.setPen(Qt::white);
        // The number may use the circle's width less 4 pixels, 40 of the 44, and a wider one is
        // elided on the right. Only the painting is shortened: text() still returns the full "#"
        // and rank.
        p.drawText(rect(), Qt::AlignCenter, p.fontMetrics().elidedText(text_, Qt::ElideRight, width() - 4));
    }

private:
    QString text_;
};

// The hero's accuracy: a thin rounded bar of white over translucent white, filled to `value`.
class RankHeroBar : public QWidget {
public:
    // Clamping here means paintEvent() can multiply by the width without a check: the white part
    // can neither run past the bar nor get a negative width. A value of 0.75 on a bar 200 pixels
    // wide fills 150. The radius of 3 used in painting is half of this fixed height, which makes
    // the ends round.
    RankHeroBar(double value, QWidget* parent) : QWidget(parent), value_(std::clamp(value, 0.0, 1.0)) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 56));
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0, 0, width() * value_, height()), 3, 3);
    }

private:
    double value_;
};

// A hero stat: an icon and a text in white on a translucent white chip.
QWidget* rankHeroStatChip(const QString& icon, const QString& text, QWidget* parent) {
    auto* chip = new RoundedBox([](const QObject*) { return QColor(255, 255, 255, 40); }, ColorRole(), 12, parent);
    chip->setObjectName(QStringLiteral("rankHeroChip"));
    chip->setAccessibleName(text);
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(8, 4, 10, 4);
    line->setSpacing(4);
    auto* glyph = new KitIconView(icon, 14, &AppTokens::muted, chip);
    // The constructor takes a colour role, but the hero looks the same in both themes, so a fixed
    // white is set over it.
    glyph->setFixedColor(Qt::white);
    line->addWidget(glyph);
    line->addWidget(rankListText(text, [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.font.setWeight(QFont::Bold);
        s.color = Qt::white;
        return s;
    }, chip));
    return chip;
}

// The student's own card on the brand gradient.
QWidget* rankHeroCard(const UserScore& row, qint64 topScore, const std::optional<QList<mcq_exam_data::Attempt>>& past, QWidget* parent) {
    // Parts that depend on data are left out, not shown empty: the time, the accuracy, the gap to
    // the champion and the trend each have their own condition below. The card therefore varies in
    // height.
    auto* card = new RankHeroBox(parent);
    card->setObjectName(QStringLiteral("rankHeroCard"));
    card->setAccessibleName(QStringLiteral("Your rank %1, score %2 of %3").arg(row.rank).arg(row.score).arg(row.totalMarks));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new RankHeroBadge(row.rank, card), 0, Qt::AlignTop);
    auto* who = new QVBoxLayout;
    auto* name = rankListText(row.fullname, [](const QObject* c) { return rankListWhite(c, true); }, card);
    name->setSingleLine();
    name->setProperty("textMayBeCut", true);
    who->addWidget(name);
    const QString time = rank_list_figures::formatTime(row.time);
    if (!time.isEmpty()) {
        auto* timeLine = new QHBoxLayout;
        timeLine->setSpacing(4);
        auto* clock = new KitIconView(QStringLiteral("schedule"), 14, &AppTokens::muted, card);
        clock->setFixedColor(Qt::white);
        timeLine->addWidget(clock);
        timeLine->addWidget(rankListText(time, [](const QObject* c) { return rankListWhite(c, false); }, card, "rankHeroTime"), 1);
        who->addLayout(timeLine);
    }
    top->addLayout(who, 1);
    auto* score = rankListText(QString::number(row.score), [](const QObject* c) {
        TextStyle s = AppTokens::displayMd(c);
        s.color = Qt::white;
        return s;
    }, card, "rankHeroScore");
    score->setAlignment(Qt::AlignRight);
    auto* scoreCol = new QVBoxLayout;
    scoreCol->addWidget(score);
    auto* total = rankListText(QStringLiteral("/") + QString::number(row.totalMarks), [](const QObject* c) { return rankListWhite(c, false); }, card);
    total->setAlignment(Qt::AlignRight);
    scoreCol->addWidget(total);
    top->addLayout(scoreCol);
    col->addLayout(top);
    // accuracy() returns an optional, and without a value both the label line and the bar are
    // skipped.
    if (const auto acc = rank_list_figures::accuracy(row)) {
        auto* accuracy = new QWidget(card);
        accuracy->setObjectName(QStringLiteral("rankHeroAccuracy"));
        auto* a = new QVBoxLayout(accuracy);
        a->setContentsMargins(0, 0, 0, 0);
        a->setSpacing(4);
        auto* labels = new QHBoxLayout;
        labels->addWidget(rankListText(QStringLiteral("ACCURACY"), [](const QObject* c) { return rankListWhite(c, true); }, accuracy), 1);
        // The label is rounded to a whole percent while the bar below gets the exact fraction:
        // 0.756 reads "76%" and fills 75.6 % of the width. The second percent sign in the pattern
        // has no digit after it, so arg() leaves it as text.
        labels->addWidget(rankListText(QStringLiteral("%1%").arg(qRound(*acc * 100)), [](const QObject* c) { return rankListWhite(c, true); }, accuracy,
                                       "rankHeroAccuracyValue"));
        a->addLayout(labels);
        a->addWidget(new RankHeroBar(*acc, accuracy));
        col->addWidget(accuracy);
    }
    auto* chips = new QWidget(card);
    auto* flow = new ChipFlowLayout(chips, 6);
    flow->addWidget(rankHeroStatChip(QStringLiteral("check"), QStringLiteral("%1 correct").arg(row.correct), chips));
    flow->addWidget(rankHeroStatChip(QStringLiteral("close"), QStringLiteral("%1 wrong").arg(row.inCorrect), chips));
    flow->addWidget(rankHeroStatChip(QStringLiteral("remove"), QStringLiteral("%1 skipped").arg(row.skipped), chips));
    // Attempted counts the questions answered, as the row form's "answered / seen" does: a skipped
    // question beside its own chip is not also an attempt.
    flow->addWidget(rankHeroStatChip(QStringLiteral("repeat"), QStringLiteral("%1 attempted").arg(row.correct + row.inCorrect), chips));
    col->addWidget(chips);
    // Only a positive gap earns the pill, so a student who holds the top score is not told of 0
    // marks to go. The chip's general object name is then replaced, which lets this one be found
    // apart from the four counts.
    if (const qint64 gap = rank_list_figures::championGap(row.score, topScore); gap > 0) {
        QWidget* pill = rankHeroStatChip(QStringLiteral("trending_up"), QStringLiteral("%1 marks to the champion").arg(gap), card);
        pill->setObjectName(QStringLiteral("rankHeroGap"));
        col->addWidget(pill, 0, Qt::AlignLeft);
    }
    // Two separate absences end here without a trend: the attempts have not loaded yet, or they
    // have but trendOf() makes nothing of them. In the first case loadPastAttempts() calls
    // refresh() later and the card is built again with them.
    if (past)
        if (auto trend = rank_standing::trendOf(*past)) col->addWidget(new AttemptsSparkline(std::move(*trend), card));
    return card;
}

// Stands in the hero card's place when the student has no rank. It takes no data, so it can also
// be shown when no store was found.
QWidget* rankNoRankCta(QWidget* parent) {
    auto* card = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14, parent);
    card->setObjectName(QStringLiteral("rankNoRankCta"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(14, 14, 14, 14);
    line->setSpacing(12);
    line->addWidget(new sheet_parts::IconBadge(QStringLiteral("flag"), [](const QObject* c) { return AppTokens::onAccent(c); },
                                               [](const QObject* c) { return AppTokens::accent(c); }, 40, 22, 10, card));
    auto* texts = new QVBoxLayout;
    texts->addWidget(rankListText(QStringLiteral("Attempt this mock to claim your rank"), &rankListBold, card));
    texts->addWidget(rankListText(QStringLiteral("Your score will appear here alongside an AI rank prediction the moment you submit."), &rankListMuted, card));
    line->addLayout(texts, 1);
    return card;
}

QWidget* rankLabel(const QString& text, QWidget* parent) {
    auto* t = rankListText(text, [](const QObject* c) {
        TextStyle s = AppTokens::overline(c);
        s.color = AppTokens::muted(c);
        return s;
    }, parent);
    return t;
}

}  // namespace

// Only the frame is built here: the title bar and an empty slot under it. Store lookups and
// loading wait for the first showEvent().
RankListScreen::RankListScreen(QString examId, QWidget* parent) : QWidget(parent), examId_(std::move(examId)) {
    setObjectName(QStringLiteral("RankListScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                                            [this] { kit_host::maybePop(this); }, 36, this);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    bar->addWidget(back);
    bar->addWidget(rankListText(QStringLiteral("Leaderboard"), [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c);
        s.font.setWeight(QFont::Bold);
        return s;
    }, this), 1);
    column_->addLayout(bar);
    // This stretch is a placeholder at index 1, right after the bar at index 0. The first
    // refresh() removes whatever sits at index 1 and puts the body there, so anything added to the
    // column before this point would break that index.
    column_->addStretch(1);
}

void RankListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the page again, for example after it was covered, must not connect the signals a
    // second time or repeat the loads.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        // The connections are made before the load starts, so a loading flag or result that
        // changes while it is being started still reaches refresh().
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        connect(store_, &ReportsCategoryStore::changed, this, [this](ReportsCategoryStore::Field f) {
            // A refresh throws the whole board away, and with it the scroll position, and a new
            // podium plays its entrance again. Changes to other fields of the store are therefore
            // ignored.
            if (f == ReportsCategoryStore::Field::userScore || f == ReportsCategoryStore::Field::myRank) refresh();
        });
        startTask(QStringLiteral("rank list load"), store_->onUserScoreApiCall(examId_));
    }
    // Runs apart from the score load and does not depend on the ReportsCategoryStore being found.
    // The two may finish in either order, as each one refreshes the page itself.
    startTask(QStringLiteral("rank list past attempts"), loadPastAttempts());
    // Puts up the first body at once, even when no signal has fired. Without a store that is a
    // board with no rows and the call to attempt.
    refresh();
}

QCoro::Task<void> RankListScreen::loadPastAttempts() {
    // The screen or the store can be destroyed while the coroutine is suspended. Both are watched
    // through QPointers and checked again after the await, before any member is touched.
    QPointer<RankListScreen> self(this);
    QPointer<TestCategoryStore> tests = AppScope::find<TestCategoryStore>(this);
    if (!tests) co_return;
    // A failure leaves the trend out; the hero card shows without it.
    try {
        auto load = tests->onExamAttemptList(examId_);
        co_await std::move(load);
    } catch (const std::exception&) {
        co_return;
    }
    if (!self || !tests) co_return;
    const auto& data = tests->mcqExamData();
    // Assigned even when the store holds no exam data: the optional then contains the result for
    // an empty list, which differs from the unset state before loading.
    pastAttempts_ = rank_standing::scoredAttempts(data ? data->attemptList : QList<mcq_exam_data::Attempt>{});
    refresh();
}

void RankListScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Builds the whole board from the store's current state and returns it without placing it;
// refresh() does that. On the way it sets podium_, hero_ and gridCards_, so the public getters
// describe the last board built and keep their values while the spinner is up.
QWidget* RankListScreen::content() {
    // The page's scroll keeps the board to the content column on a very wide window.
    const PageScroll page = PageScroll::make(this, QMargins(16, 4, 16, 24), 12);
    QWidget* inner = page.body;
    QVBoxLayout* col = page.column;
    // Both branches give a temporary list, which the const reference keeps alive to the end of
    // this function. The store pointer is a QPointer, so a store that has gone away reads as no
    // rows and no rank.
    const QList<UserScore>& rows = store_ ? store_->userScore() : QList<UserScore>{};
    const std::optional<UserScore> mine = store_ ? store_->myRank() : std::nullopt;
    // RankPodiumCard reads the first three rows without a check of its own, so a smaller field
    // must not reach it.
    podium_ = rows.size() >= 3;
    if (podium_) col->addWidget(new RankPodiumCard(rows, inner));
    col->addWidget(rankLabel(QStringLiteral("YOUR RANK"), inner));
    // The branch below dereferences mine, so hasRank() has to answer false for an empty optional.
    hero_ = rank_list_figures::hasRank(mine);
    if (hero_) {
        col->addWidget(rankHeroCard(*mine, rank_list_figures::topScoreOf(rows), pastAttempts_, inner));
        auto* mock = AppScope::find<MockServices>(this);
        // The card is added even when no MockServices is in scope; its loader is then given a null
        // service.
        auto* plan = new rank_standing_views::RankImprovementCard(mine->score, mine->totalMarks,
                                                                  rank_standing_views::RankImprovementCard::serviceLoader(mock ? &mock->rankPrediction() : nullptr), inner);
        // Open questions are those that could still earn marks, wrong and skipped together: 10
        // wrong and 5 skipped make 15.
        plan->setOpenQuestions(mine->inCorrect + mine->skipped);
        col->addWidget(plan);
    } else {
        col->addWidget(rankNoRankCta(inner));
    }
    if (!rows.isEmpty()) col->addWidget(newCohortSummary(rows, mine ? std::optional<qint64>(mine->score) : std::nullopt, mine ? mine->rank : 0, inner));
    col->addWidget(rankLabel(QStringLiteral("FULL LEADERBOARD"), inner));
    // Two cards a line, every row of the list in its place: the own row too, so the full list of a
    // field of one is not an empty section under "1 Participants".
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    // Counted afresh for each build, otherwise every refresh would add the rows again.
    gridCards_ = 0;
    // The gap chips compare with the student's own score only when the student holds a rank: the
    // "No Rank" placeholder's 0 is no score to be ahead of.
    const std::optional<qint64> myScore = hero_ ? std::optional<qint64>(mine->score) : std::nullopt;
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rankRowCard(rows[i], myScore, inner), i / 2, i % 2, Qt::AlignTop);
        ++gridCards_;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    col->addLayout(grid);
    col->addStretch(1);
    return page.area;
}

// Replaces the body with a new one. While the store is loading that is just a spinner, even if an
// earlier board was showing; the board returns when isLoadingChanged brings control here again.
void RankListScreen::refresh() {
    QWidget* body = nullptr;
    if (store_ && store_->isLoading()) {
        auto* box = new QWidget(this);
        auto* l = new QVBoxLayout(box);
        l->addWidget(new KitSpinner(32, 3, &AppTokens::accent, box), 0, Qt::AlignCenter);
        body = box;
    } else {
        body = content();
    }
    if (body_) {
        // The new body takes over the old one's place in the column, so the title bar above is not
        // disturbed. The old one is deleted later, from the event loop, because a refresh may have
        // been set off by a signal whose sender is still running.
        column_->replaceWidget(body_, body);
        body_->deleteLater();
    } else {
        // First call only: the constructor's stretch gives way to the body, which gets a stretch
        // factor of 1 to fill the height under the bar.
        delete column_->takeAt(1);
        column_->insertWidget(1, body, 1);
    }
    body_ = body;
}
