/*
 * Loads a digest for a chosen number of weeks and draws it as a column of cards, with a spinner
 * and an error page as the other two faces of one stack. First show, the window menu, the retry
 * button and pull to refresh all go through load(), which sets the state flags and calls rebuild()
 * before and after the read. rebuild() alone decides which page is visible, from loading_, error_
 * and digest_. The counter loads_ ties each reply and each timeout to the load that started it, so
 * any new way of loading should go through load() too.
 */
#include "app/modules/coach/view/weekly_digest_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/store/digest_format.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;
namespace df = digest_format;

namespace {

using Role = QColor (*)(const QObject*);

// A row of equal columns standing on one baseline: the score over its bar over the day.
class ScoreBars : public QWidget {
public:
    // The painting below relies on this height: the score, the bar and the day must all fit in 92
    // pixels.
    ScoreBars(QList<df::Bar> bars, QWidget* parent) : QWidget(parent), bars_(std::move(bars)) { setFixedHeight(92); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (bars_.isEmpty()) return;
        const double w = double(width()) / bars_.size();
        // Leaves 16 pixels under the bars for the day. At height 92 the baseline is 76, so a bar
        // of 40 spans 36 to 76, its score sits at 22 to 34 and the day at 78 to 92. A bar taller
        // than 62 would push its score past the top edge.
        const double base = height() - 16;
        QFont small = AppTokens::caption(this).font;
        for (int i = 0; i < bars_.size(); ++i) {
            const df::Bar& b = bars_[i];
            const QRectF col(i * w, 0, w, height());
            // Takes 60% of the column up to 18 pixels: a 20 pixel column gets a 12 pixel bar, a 50
            // pixel column gets 18.
            const double bw = std::min(18.0, w * 0.6);
            const QRectF r(col.center().x() - bw / 2, base - b.height, bw, b.height);
            p.setPen(Qt::NoPen);
            p.setBrush(b.strong ? AppTokens::success(this) : alpha(AppTokens::accent(this), 0.7));
            p.drawRoundedRect(r, 3, 3);
            p.setPen(AppTokens::muted(this));
            small.setPointSizeF(9);
            p.setFont(small);
            p.drawText(QRectF(col.left(), r.top() - 14, w, 12), Qt::AlignCenter, b.label);
            small.setPointSizeF(10);
            p.setFont(small);
            p.drawText(QRectF(col.left(), base + 2, w, 14), Qt::AlignCenter, b.day);
        }
    }

private:
    QList<df::Bar> bars_;
};

// The mood bar: one segment per mood with a count, in proportion to it.
class MoodBar : public QWidget {
public:
    explicit MoodBar(df::Moods moods, QWidget* parent) : QWidget(parent), moods_(std::move(moods)) { setFixedHeight(14); }
    // The legend in rebuild() uses this too, so a dot matches its segment. A mood not named here
    // gets the danger colour.
    static Role colorOf(const QString& mood) {
        if (mood == QLatin1String("focused")) return &AppTokens::accent;
        if (mood == QLatin1String("energised")) return &AppTokens::success;
        if (mood == QLatin1String("tired")) return &AppTokens::warning;
        return &AppTokens::danger;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The clip rounds the ends of the whole bar, so the segments can be plain rectangles that
        // meet without gaps.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 4, 4);
        p.setClipPath(clip);
        p.fillRect(rect(), AppTokens::surface2(this));
        qint64 sum = 0;
        for (const auto& [m, n] : moods_.counts) sum += n;
        // With nothing to share out, the bare track stays and the division by the sum below is not
        // reached.
        if (sum <= 0) return;
        double x = 0;
        for (const auto& [m, n] : moods_.counts) {
            if (n <= 0) continue;
            // Counts of 3 and 1 in a bar 200 wide give segments of 150 and 50, the second starting
            // at x = 150.
            const double w = width() * double(n) / double(sum);
            p.fillRect(QRectF(x, 0, w, height()), colorOf(m)(this));
            x += w;
        }
    }

private:
    df::Moods moods_;
};

}  // namespace

WeeklyDigestScreen::WeeklyDigestScreen(BrainService* service, QWidget* parent) : CoachScreen(parent), service_(service) {
    setObjectName(QStringLiteral("weeklyDigestScreen"));
    setAccessibleName(QStringLiteral("Weekly digest"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Page page = coach_parts::page(this, QStringLiteral("Corvane"), QStringLiteral("Weekly digest"), outer, QStringLiteral("insights"));
    auto* range = new IconButton(QStringLiteral("date_range"), &AppTokens::ink2, QStringLiteral("Window"), page.bar);
    // showWindowMenu() finds the button by this name to place the menu, so the two strings must
    // stay the same.
    range->setObjectName(QStringLiteral("digestWindow"));
    range->setAccessibleName(QStringLiteral("Choose the window"));
    connect(range, &IconButton::clicked, this, [this] { showWindowMenu(); });
    page.actions->addWidget(range);
    // Holds the spinner, the error page and the list; rebuild() switches between them by pointer,
    // so their order does not matter.
    stack_ = new QStackedWidget(this);
    spinner_ = new QWidget(stack_);
    auto* spinCol = new QVBoxLayout(spinner_);
    spinCol->addWidget(new KitSpinner(32, 3, &AppTokens::accent, spinner_), 0, Qt::AlignCenter);
    stack_->addWidget(spinner_);

    errorState_ = new QWidget(stack_);
    auto* ec = new QVBoxLayout(errorState_);
    ec->setSpacing(12);
    ec->addStretch(1);
    ec->addWidget(new sheet_parts::IconBadge(QStringLiteral("cloud_off"), &AppTokens::muted, &AppTokens::surface2, 72, 32, 36, errorState_), 0, Qt::AlignHCenter);
    auto* et = styledText(QStringLiteral("Weekly digest is being prepared"), &AppTokens::titleSm, errorState_, 800);
    et->setAlignment(Qt::AlignCenter);
    ec->addWidget(et);
    auto* eb =
        new KitText(QStringLiteral("Check back in a few minutes \u2014 we roll it up from the past week's sessions once you close a full day."),
                    &AppTokens::body, errorState_);
    eb->setAlignment(Qt::AlignCenter);
    eb->setMaximumWidth(460);
    // Between stretches rather than aligned, so the layout asks the text its height for the
    // width it gets and the second line is not cut.
    auto* ebRow = new QHBoxLayout;
    ebRow->addStretch(1);
    ebRow->addWidget(eb, 100);
    ebRow->addStretch(1);
    ec->addLayout(ebRow);
    auto* again = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Try again"), QStringLiteral("refresh"),
                                             [this] { startTask(QStringLiteral("digest load"), load()); }, 44, errorState_);
    again->setObjectName(QStringLiteral("digestTryAgain"));
    again->setAccessibleName(QStringLiteral("Try again"));
    again->setMinimumWidth(160);
    ec->addWidget(again, 0, Qt::AlignHCenter);
    ec->addStretch(1);
    stack_->addWidget(errorState_);

    // A pull to refresh runs the same numbered load() as the other triggers, so it also replaces
    // any read still under way.
    list_ = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, page.scroll, stack_);
    stack_->addWidget(list_);
    // The layout that rebuild() empties and fills again for each digest; the page around it is
    // built once.
    column_ = page.column;
    column_->setSpacing(12);
    outer->addWidget(stack_, 1);
}

void WeeklyDigestScreen::firstShown() {
    // A service passed to the constructor wins; otherwise it is looked up at this point. If none
    // is found, load() ends in the error state.
    if (!service_) service_ = AppScope::find<BrainService>(this);
    startTask(QStringLiteral("digest load"), load());
}

void WeeklyDigestScreen::chooseWindow(int weeks) {
    // Must be set before load() starts, since load() reads weeks_ when it makes the request.
    // Picking the current window again simply reloads it.
    weeks_ = weeks;
    startTask(QStringLiteral("digest load"), load());
}

void WeeklyDigestScreen::showWindowMenu() {
    auto* menu = new KitMenu(this);
    // The menu is a child of the screen, so without this each opening would leave one more menu
    // alive until the screen goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [weeks, label] : df::windows()) {
        QAction* a = menu->addAction(label);
        a->setCheckable(true);
        a->setChecked(weeks == weeks_);
        a->setObjectName(QStringLiteral("digestWeeks%1").arg(weeks));
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20
        // and the action fires after the loop has ended.
        const int w = weeks;
        connect(a, &QAction::triggered, this, [this, w] { chooseWindow(w); });
    }
    auto* button = findChild<QWidget*>(QStringLiteral("digestWindow"));
    // popup() returns at once, so the menu has to live on the heap. Without the button it opens
    // 200 pixels in from the right edge and 56 down.
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : mapToGlobal(QPoint(width() - 200, 56)));
}

QCoro::Task<void> WeeklyDigestScreen::load() {
    // Each load takes its own number. If load 1 is waiting when a window change starts load 2,
    // reply 1 finds loads_ at 2 and is dropped.
    const int number = ++loads_;
    loading_ = true;
    error_ = false;
    // Shows the spinner at once, as loading_ is already true. An earlier digest stays in digest_
    // meanwhile.
    rebuild();
    // The screen can be destroyed while the read is awaited. After that point members are reached
    // through this pointer, and only once it has been tested.
    QPointer<WeeklyDigestScreen> self(this);
    // Past the limit the read counts as failed, and its late reply is dropped like an older one.
    Clock::singleShot(kLoadTimeoutMs, this, [this, number] {
        // Both tests are needed. A newer load changes the number, while a reply that arrived in
        // time leaves the number as it was and only clears loading_; without the second test the
        // timer would replace a good digest with the error page.
        if (number != loads_ || !loading_) return;
        // Moves the counter past this load, so its own late reply no longer matches.
        ++loads_;
        loading_ = false;
        error_ = true;
        rebuild();
    });
    std::optional<WeeklyDigestRaw> result;
    bool failed = false;
    try {
        // Without a service nothing is awaited and result stays empty, which ends in the error
        // state below.
        if (service_) {
            auto call = service_->weeklyDigest(weeks_);
            result = co_await std::move(call);
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // The window chosen last decides: an older window's reply is dropped.
    if (!self || number != self->loads_) co_return;
    self->loading_ = false;
    // A failed read keeps the earlier digest in digest_ but hides it behind the error page. A
    // reply without a digest clears it as well as setting the error.
    if (failed) {
        self->error_ = true;
    } else {
        self->digest_ = result;
        self->error_ = !result;
    }
    self->rebuild();
}

// The flag picks the whole colour set: success tones when true, warning tones when false, with the
// border at 35% of the icon's colour. The caller names the card and adds it to the column.
QWidget* WeeklyDigestScreen::bulletCard(const QString& title, const QString& icon, bool good, const QStringList& lines) {
    const Role color = good ? &AppTokens::success : &AppTokens::warning;
    auto* c = new Tile(good ? ColorRole(&AppTokens::successSoft) : ColorRole(&AppTokens::warningSoft),
                       [color](const QObject* o) { return alpha(color(o), 0.35); }, 16, this);
    c->body()->setContentsMargins(16, 16, 16, 16);
    auto* head = row(Space::s8);
    head->addWidget(new KitIconView(icon, 18, color, c));
    head->addWidget(styledText(title, &AppTokens::body, c, 800, &AppTokens::ink), 1);
    c->body()->addLayout(head);
    for (const QString& l : lines) {
        auto* r = row(Space::s8);
        auto* dot = new Tile(color, {}, 2.5, c);
        dot->setFixedSize(5, 5);
        r->addWidget(dot, 0, Qt::AlignVCenter);
        r->addWidget(styledText(l, &AppTokens::body, c, 0, &AppTokens::ink), 1);
        c->body()->addLayout(r);
    }
    return c;
}

void WeeklyDigestScreen::rebuild() {
    // Loading is tested before the error, and both leave the column untouched. Below these two
    // lines digest_ is sure to hold a value.
    if (loading_) return stack_->setCurrentWidget(spinner_);
    if (error_ || !digest_) return stack_->setCurrentWidget(errorState_);
    // Empties the column before the cards are added; otherwise each refresh would append a second
    // set under the first.
    clearLayout(column_);
    // The reference stays good because nothing in this function suspends or replaces digest_.
    const WeeklyDigestRaw& d = *digest_;

    auto* header = new Tile(&AppTokens::accentSoft, [](const QObject* o) { return alpha(AppTokens::accent(o), 0.35); }, 16, this);
    header->setObjectName(QStringLiteral("digestHeader"));
    header->body()->setContentsMargins(16, 16, 16, 16);
    header->body()->addWidget(mutedCaption(d.startYmd() + QStringLiteral(" \u2192 ") + d.endYmd(), header));
    auto* streak = row(Space::s8);
    streak->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 22, &AppTokens::warning, header));
    auto* st = styledText(QStringLiteral("%1d streak").arg(d.streak()), &AppTokens::titleLg, header, 800);
    st->setObjectName(QStringLiteral("digestStreak"));
    streak->addWidget(st);
    streak->addWidget(mutedCaption(QStringLiteral("best %1d").arg(d.bestStreak()), header), 1, Qt::AlignBottom);
    header->body()->addLayout(streak);
    column_->addWidget(header);

    // Focus, daily scores, topics, highlights and watch-outs are left out when empty, while
    // accuracy and moods keep their card and show a sentence instead.
    if (!d.nextFocus().isEmpty()) {
        auto* c = card(this);
        c->setObjectName(QStringLiteral("digestFocus"));
        auto* r = row(Space::s12);
        r->addWidget(new sheet_parts::IconBadge(QStringLiteral("flag"), &AppTokens::accent, &AppTokens::accentSoft, 36, 20, 10, c));
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        col->addWidget(new KitText(QStringLiteral("NEXT FOCUS"), [](const QObject* o) {
            TextStyle s = tone(AppTokens::overline(o), AppTokens::accent(o), 800);
            s.font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
            return s;
        }, c));
        col->addWidget(styledText(d.nextFocus(), &AppTokens::body, c, 700, &AppTokens::ink));
        r->addLayout(col, 1);
        c->body()->addLayout(r);
        column_->addWidget(c);
    }

    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("digestTotals"));
    auto* grid = new QGridLayout(totals);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    const auto tiles = df::totals(d);
    for (int i = 0; i < tiles.size(); ++i) {
        auto* t = card(totals, 12);
        t->setObjectName(QStringLiteral("digestTotal"));
        t->body()->setSpacing(2);
        auto* v = new KitText(tiles[i].second, [](const QObject* o) { return AppTokens::base(o, 800, 18, AppTokens::ink(o)); }, t);
        // The tiles share one object name, but each value carries its index, so a single total can
        // be found by position.
        v->setObjectName(QStringLiteral("digestTotalValue%1").arg(i));
        t->body()->addWidget(v);
        t->body()->addWidget(new KitText(tiles[i].first, [](const QObject* o) { return AppTokens::base(o, 500, 12, AppTokens::muted(o)); }, t));
        t->setAccessibleName(tiles[i].first + QStringLiteral(": ") + tiles[i].second);
        // Fills rows of three from the left: tile 4 lands in row 1, column 1, counting from zero.
        grid->addWidget(t, i / 3, i % 3);
    }
    // Equal stretch shares spare width evenly between the three columns.
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    column_->addWidget(totals);

    {
        auto* c = card(this);
        c->setObjectName(QStringLiteral("digestAccuracy"));
        const Json a = d.accuracy();
        // The order matters: a is const, and operator[] on a const object needs the key to exist,
        // so contains() comes first. A missing or null percentage means there is nothing to
        // compare, and zero still counts as a result.
        if (!a.is_object() || !a.contains("this_week_pct") || a["this_week_pct"].is_null()) {
            c->body()->addWidget(new KitText(QStringLiteral("No MCQs attempted this week \u2014 try a 10-Q practice block."), &AppTokens::body, c));
        } else {
            auto* r = row(Space::s12);
            auto* left = new QVBoxLayout;
            left->addWidget(styledText(df::num(a, "this_week_pct") + QLatin1Char('%'), &AppTokens::titleLg, c, 800));
            left->addWidget(mutedCaption(QStringLiteral("Accuracy \u00b7 this week"), c));
            r->addLayout(left, 1);
            auto* right = new QVBoxLayout;
            right->setSpacing(4);
            const df::DeltaPill pill = df::deltaPill(a);
            // Text and background are chosen from the same change value, so they must be edited as
            // a pair; anything other than up or down gets the neutral tones.
            const Role fg = pill.change == df::Change::up ? &AppTokens::success : pill.change == df::Change::down ? &AppTokens::danger : &AppTokens::muted;
            const Role bg = pill.change == df::Change::up ? &AppTokens::successSoft : pill.change == df::Change::down ? &AppTokens::dangerSoft : &AppTokens::surface2;
            auto* chipTile = chip(pill.text, fg, bg, {}, {}, c);
            chipTile->setObjectName(QStringLiteral("digestDelta"));
            right->addWidget(chipTile, 0, Qt::AlignRight);
            const QString prior = a.contains("prior_week_pct") && a["prior_week_pct"].is_number() ? df::num(a, "prior_week_pct") : QStringLiteral("\u2014");
            right->addWidget(styledText(QStringLiteral("vs %1% prior").arg(prior), &AppTokens::caption, c, 0, &AppTokens::ink2), 0, Qt::AlignRight);
            right->addWidget(mutedCaption(df::num(a, "questions_attempted") + QStringLiteral(" Qs"), c), 0, Qt::AlignRight);
            r->addLayout(right);
            c->body()->addLayout(r);
        }
        column_->addWidget(c);
    }

    const QList<Json> daily = d.daily();
    if (!daily.isEmpty()) {
        auto* c = card(this);
        c->setObjectName(QStringLiteral("digestDaily"));
        c->body()->addWidget(styledText(QStringLiteral("Daily score"), &AppTokens::body, c, 800, &AppTokens::ink));
        QList<df::Bar> bars;
        // Label, day, height and strength are settled here by df::bar, so ScoreBars only draws
        // what it is given.
        for (const Json& day : daily) bars << df::bar(day);
        c->body()->addWidget(new ScoreBars(bars, c));
        column_->addWidget(c);
    }

    {
        const df::Moods moods = df::moods(d.moodCounts());
        auto* c = card(this);
        c->setObjectName(QStringLiteral("digestMoods"));
        if (moods.total == 0) {
            c->body()->addWidget(new KitText(QStringLiteral("You haven't logged any moods this week."), &AppTokens::body, c));
        } else {
            c->body()->addWidget(styledText(QStringLiteral("Mood mix"), &AppTokens::body, c, 800, &AppTokens::ink));
            c->body()->addWidget(new MoodBar(moods, c));
            auto* legend = row(Space::s12);
            // Goes through the same counts in the same order as the bar, so the legend reads left
            // to right like the segments. Unlike the bar, it does not skip an entry whose count is
            // zero.
            for (const auto& [m, n] : moods.counts) {
                auto* dot = new Tile(MoodBar::colorOf(m), {}, 4, c);
                dot->setFixedSize(8, 8);
                legend->addWidget(dot, 0, Qt::AlignVCenter);
                // A copy, as the key is const here. Only its first letter changes: "focused" with
                // a count of 3 reads "Focused 3".
                QString name = m;
                name[0] = name[0].toUpper();
                legend->addWidget(mutedCaption(name + QLatin1Char(' ') + QString::number(n), c));
            }
            legend->addStretch(1);
            c->body()->addLayout(legend);
        }
        column_->addWidget(c);
    }

    const QList<Json> topics = d.topTopics();
    if (!topics.isEmpty()) {
        auto* c = card(this);
        c->setObjectName(QStringLiteral("digestTopics"));
        c->body()->addWidget(styledText(QStringLiteral("Top topics you worked on"), &AppTokens::body, c, 800, &AppTokens::ink));
        for (const Json& t : topics) {
            auto* r = row(Space::s8);
            // The type is checked before get(), which throws on a value that is not a string; such
            // a topic keeps its row and hit count with an empty name.
            const QString name = t.value("name", Json()).is_string() ? QString::fromStdString(t["name"].get<std::string>()) : QString();
            r->addWidget(styledText(name, &AppTokens::body, c, 0, &AppTokens::ink), 1);
            r->addWidget(chip(df::num(t, "hits") + QStringLiteral("\u00d7"), &AppTokens::accent, &AppTokens::accentSoft, {}, {}, c));
            c->body()->addLayout(r);
        }
        column_->addWidget(c);
    }
    if (!d.highlights().isEmpty()) {
        QWidget* c = bulletCard(QStringLiteral("Highlights"), QStringLiteral("celebration"), true, d.highlights());
        c->setObjectName(QStringLiteral("digestHighlights"));
        column_->addWidget(c);
    }
    if (!d.watchOuts().isEmpty()) {
        QWidget* c = bulletCard(QStringLiteral("Watch-outs"), QStringLiteral("warning"), false, d.watchOuts());
        c->setObjectName(QStringLiteral("digestWatchOuts"));
        column_->addWidget(c);
    }
    // Takes up the spare height, so a short digest stays at the top instead of its cards being
    // spread out.
    column_->addStretch(1);
    // The list is brought forward last, once its cards are complete. This is the one place that
    // leaves the spinner or error page for content.
    stack_->setCurrentWidget(list_);
}
