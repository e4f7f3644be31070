/*
 * Builds a scrolling page of study-technique cards once, in the constructor, and refills their
 * changing parts from one optional record. Most taps send a service call and then run load(),
 * which fetches the day's record and has rebuild() draw it, so a card changes when the reply
 * comes, not when it is tapped. The two text fields sit outside the refilled holders and keep
 * their text through a rebuild. The coroutines watch the screen through a QPointer across their
 * waits, as it may be closed meanwhile. Two counters, loads_ and timerGeneration_, make late
 * replies and old ticks drop out.
 */
#include "app/modules/coach/view/learning_techniques_screen.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;
using Kind = sheet_parts::CtaButton::Kind;

namespace {

KitText* info(const QString& t, QWidget* p) { return new KitText(t, &AppTokens::body, p); }

// Adds an empty widget to `parent` and returns that widget's layout. rebuild() can clear and
// refill such a layout without touching the fixed widgets beside it in the same card.
QVBoxLayout* holderIn(QVBoxLayout* parent, QWidget* owner) {
    auto* w = new QWidget(owner);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    parent->addWidget(w);
    return l;
}

// `name` becomes the object name, which rebuild() uses to hand the focus from an old button to its
// replacement, so it has to stay the same from one rebuild to the next.
sheet_parts::CtaButton* button(Kind kind, const QString& label, const QString& icon, std::function<void()> tap, QWidget* p, const QString& name) {
    auto* b = new sheet_parts::CtaButton(kind, label, icon, std::move(tap), 42, p);
    b->setObjectName(name);
    b->setAccessibleName(label);
    // The minimum width follows the label as measured in the weighted body font: a label 100 px
    // wide gives 140 px, or 168 px when there is an icon beside it.
    b->setMinimumWidth(QFontMetrics(sheet_parts::weighted(AppTokens::body(b)).font).horizontalAdvance(label) + (icon.isEmpty() ? 40 : 68));
    return b;
}

}  // namespace

// Makes the fixed frame; the holders stay empty until the first rebuild(). `service` may be null,
// and firstShown() then looks for one.
LearningTechniquesScreen::LearningTechniquesScreen(LearningTechniquesService* service, QWidget* parent) : CoachScreen(parent), service_(service) {
    setObjectName(QStringLiteral("learningTechniquesScreen"));
    setAccessibleName(QStringLiteral("Learning techniques"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Page page = coach_parts::page(this, QStringLiteral("Corvane"), QStringLiteral("Learning techniques"), outer, QStringLiteral("school"));
    stack_ = new QStackedWidget(this);
    spinner_ = new QWidget(stack_);
    auto* spinCol = new QVBoxLayout(spinner_);
    spinCol->addWidget(new KitSpinner(32, 3, &AppTokens::accent, spinner_), 0, Qt::AlignCenter);
    stack_->addWidget(spinner_);
    // A refresh by the user runs the same load() as the first show and the taps, so all of them
    // are ordered by the one loads_ counter.
    list_ = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, page.scroll, stack_);
    stack_->addWidget(list_);
    outer->addWidget(stack_, 1);
    QVBoxLayout* col = page.column;
    col->setSpacing(24);

    auto* moodCard = card(this);
    moodCard->body()->addWidget(info(QStringLiteral("How do you feel right now? I'll shape today's plan to match."), moodCard));
    mood_ = holderIn(moodCard->body(), moodCard);
    col->addWidget(section(QStringLiteral("Mood check-in"), moodCard));

    auto* recallCard = card(this);
    recallTop_ = holderIn(recallCard->body(), recallCard);
    // The answer field and the star row share this widget so that rebuild() can hide both while
    // there is no prompt. Only stars_ inside it is refilled; the field itself is made once.
    recallAnswer_ = new QWidget(recallCard);
    auto* ra = new QVBoxLayout(recallAnswer_);
    ra->setContentsMargins(0, 0, 0, 0);
    answerField_ = new sheet_parts::NoteField(QStringLiteral("Without looking \u2014 type 3 things you remember\u2026"), 3, 5, recallAnswer_);
    answerField_->setObjectName(QStringLiteral("recallAnswer"));
    answerField_->editor()->setAccessibleName(QStringLiteral("Your recall answer"));
    ra->addWidget(answerField_);
    stars_ = holderIn(ra, recallAnswer_);
    recallCard->body()->addWidget(recallAnswer_);
    col->addWidget(section(QStringLiteral("Active recall"), recallCard));

    auto* pomoCard = card(this);
    pomodoro_ = holderIn(pomoCard->body(), pomoCard);
    col->addWidget(section(QStringLiteral("Pomodoro focus block"), pomoCard));

    auto* sleepCard = card(this);
    sleepCard->body()->addWidget(info(QStringLiteral("Review within 30 min of sleep consolidates ~30% better. Build your queue when you're ready to wind down."), sleepCard));
    preSleep_ = holderIn(sleepCard->body(), sleepCard);
    col->addWidget(section(QStringLiteral("Pre-sleep review"), sleepCard));

    auto* reflectCard = card(this);
    reflectCard->body()->addWidget(info(QStringLiteral("One line: what worked, what didn't. Improves tomorrow's plan."), reflectCard));
    reflectionField_ = new sheet_parts::NoteField(QStringLiteral("e.g. focused mornings work best; distractedness picked up at 3pm."), 3, 6, reflectCard);
    reflectionField_->setObjectName(QStringLiteral("reflectionField"));
    reflectionField_->editor()->setAccessibleName(QStringLiteral("Your reflection"));
    reflectCard->body()->addWidget(reflectionField_);
    reflectCard->body()->addWidget(button(Kind::accent, QStringLiteral("Save reflection"), QString(), [this] {
        const QString text = reflectionField_->text().trimmed();
        // Blank text ends here and nothing is sent, so an empty field cannot overwrite a saved
        // reflection.
        if (text.isEmpty() || !service_) return;
        // The three calls run strictly one after another: save the text, compute the score, then
        // reload. The reload has to be last, since it is what brings the new record to the screen.
        act(QStringLiteral("techniques reflection"), [this, text]() -> QCoro::Task<void> {
            // The captures of a coroutine lambda live in the lambda object, not in the coroutine's
            // frame. `self` is a local and does live in the frame, so past the first wait the code
            // uses it alone and tests it again after each wait.
            QPointer<LearningTechniquesScreen> self(this);
            auto saved = service_->reflection(text);
            co_await std::move(saved);
            if (!self || !self->service_) co_return;
            auto score = self->service_->computeScore();
            co_await std::move(score);
            if (!self) co_return;
            auto reload = self->load();
            co_await std::move(reload);
            if (self) startTask(QStringLiteral("techniques toast"), BottomToast::showSnackBar(self, QStringLiteral("Saved \u2014 great work today."), AppTokens::success(self), 4000));
        });
    }, reflectCard, QStringLiteral("saveReflection")), 0, Qt::AlignLeft);
    col->addWidget(section(QStringLiteral("End-of-day reflection"), reflectCard));
    // The score has no section or heading of its own; this holder stays empty until a record
    // carries a score.
    score_ = holderIn(col, this);
}

// A mood pill: the emoji a size up, then the label in bold; the chosen one on accentSoft with a
// heavier accent outline.
Tile* LearningTechniquesScreen::moodChip(const QString& emoji, const QString& label, bool chosen, QWidget* parent) {
    auto* c = new Tile(chosen ? ColorRole(&AppTokens::accentSoft) : ColorRole(&AppTokens::surface),
                       chosen ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::border), 18, parent);
    c->setOutlineWidth(chosen ? 1.5 : 1.0);
    c->body()->setContentsMargins(14, 6, 14, 6);
    auto* line = row(Space::s6);
    line->addWidget(new KitText(emoji, [](const QObject* o) { return AppTokens::base(o, 400, 15, AppTokens::ink(o)); }, c));
    auto* name = new KitText(
        label, [chosen](const QObject* o) { return tone(AppTokens::body(o), chosen ? AppTokens::accent(o) : AppTokens::ink(o), 700); }, c);
    name->setObjectName(QStringLiteral("moodLabel"));
    line->addWidget(name);
    c->body()->addLayout(line);
    c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return c;
}

// Puts a heading above a card and returns the pair as one widget. The card comes in as a child of
// the screen and is moved under the new wrapper, which owns it from then on.
QWidget* LearningTechniquesScreen::section(const QString& heading, QWidget* c) {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(sectionHeader(heading, w));
    c->setParent(w);
    l->addWidget(c);
    return w;
}

// A service given to the constructor wins over the one looked up here. With neither, load() still
// runs and ends by showing the cards without a record, and the taps that need a service do
// nothing.
void LearningTechniquesScreen::firstShown() {
    if (!service_) service_ = AppScope::find<LearningTechniquesService>(this);
    startTask(QStringLiteral("techniques load"), load());
}

// Fetches the day's record and redraws the page. Calls may overlap, so each takes the next number
// and only the latest may apply its reply. If load 2 starts while load 1 waits, reply 1 finds
// loads_ at 2 and leaves without changing anything, loading_ included; load 2 clears that flag
// itself.
QCoro::Task<void> LearningTechniquesScreen::load() {
    const int number = ++loads_;
    loading_ = true;
    // Drawn before the wait: without a record this brings up the spinner, with one it keeps the
    // known cards in view until the reply comes.
    rebuild();
    QPointer<LearningTechniquesScreen> self(this);
    std::optional<DailyTechniqueSession> result;
    if (service_) {
        auto call = service_->today();
        result = co_await std::move(call);
    }
    if (!self || number != self->loads_) co_return;  // a newer reload decides
    self->loading_ = false;
    if (result) {
        // A failed reload keeps the record shown: empty cards would offer a new prompt or queue
        // over the ones the server holds. Only a reply replaces it.
        self->record_ = result;
        // A reply without a reflection leaves the field alone, so a draft not yet saved survives a
        // reload started by another card. A saved reflection replaces what stands in the field.
        if (!result->reflection.isEmpty()) self->reflectionField_->setText(result->reflection);
        // The answer and its stars are restored together. Until a response is stored, the typed
        // answer and the stars picked on screen are kept; a stored response without a rating shows
        // 3 stars.
        if (result->activeRecall && !result->activeRecall->response.isEmpty()) {
            self->answerField_->setText(result->activeRecall->response);
            self->rating_ = int(result->activeRecall->selfRating.value_or(3));
        }
    }
    self->rebuild();
}

void LearningTechniquesScreen::act(const QString& name, std::function<QCoro::Task<void>()> call) { startTask(name, call); }

// Runs `send` and then load() in one task, so the record is fetched after the service call has
// ended. The call's result is not looked at; the reloaded record decides what is shown. `send` may
// be anything callable that returns something to await, and it is copied into the task because the
// task can outlast the click that made it.
template <typename Send>
void LearningTechniquesScreen::sendThenReload(const QString& name, bool showLoading, Send send) {
    act(name, [this, showLoading, send]() -> QCoro::Task<void> {
        QPointer<LearningTechniquesScreen> self(this);
        // This sets the loading state before the call rather than after it. The spinner still
        // appears only while there is no record, because rebuild() tests both; otherwise the cards
        // are simply redrawn.
        if (showLoading) {
            loading_ = true;
            rebuild();
        }
        auto call = send();
        co_await std::move(call);
        if (!self) co_return;
        auto reload = self->load();
        co_await std::move(reload);
    });
}

// Empties each holder and fills it again from record_, rating_ and the countdown state. Having no
// record is a normal state here: no mood is chosen, a prompt and a queue are offered, and the
// block count is 0. Any change to that state must be followed by a call to this method to be seen.
void LearningTechniquesScreen::rebuild() {
    // Leaves early, with the cards behind the spinner untouched; the load that set loading_ calls
    // again when it ends.
    if (loading_ && !record_) return stack_->setCurrentWidget(spinner_);
    stack_->setCurrentWidget(list_);
    QWidget* focused = focusWidget();
    // Notes the name of the focused control, which may be about to be replaced, so that its
    // successor can be found at the end. The two editors are left out because they are not rebuilt
    // and keep the focus themselves. With no focused child the name stays empty and the focus is
    // not moved.
    const QString focusName = focused && isAncestorOf(focused) && focused != answerField_->editor() && focused != reflectionField_->editor() ? focused->objectName() : QString();
    const std::optional<DailyTechniqueSession>& r = record_;

    clearLayout(mood_);
    {
        auto* holder = new QWidget(this);
        auto* flow = new ChipFlowLayout(holder, 8);
        // Key, emoji, label. The key is sent to setMood() and compared with the record's mood, so
        // a stored mood that matches none of these keys leaves all the chips unchosen.
        const QList<std::tuple<QString, QString, QString>> moods{{QStringLiteral("focused"), QStringLiteral("\U0001F3AF"), QStringLiteral("Focused")},
                                                                  {QStringLiteral("energised"), QStringLiteral("\u26A1"), QStringLiteral("Energised")},
                                                                  {QStringLiteral("tired"), QStringLiteral("\U0001F634"), QStringLiteral("Tired")},
                                                                  {QStringLiteral("distracted"), QStringLiteral("\U0001F300"), QStringLiteral("Distracted")}};
        for (const auto& [key, emoji, label] : moods) {
            const bool on = r && r->mood == key;
            auto* c = moodChip(emoji, label, on, holder);
            // The key is copied into the lambda because the loop's reference ends with the loop.
            // The tap does not mark the chip; the mark follows when the reload brings the new
            // mood.
            c->setOnTap([this, key = key] {
                if (!service_) return;
                sendThenReload(QStringLiteral("techniques mood"), true, [this, key] { return service_->setMood(key); });
            });
            c->setObjectName(QStringLiteral("mood_") + key);
            c->setProperty("chosen", on);
            c->setAccessibleName(label + (on ? QStringLiteral(", chosen") : QString()));
            flow->addWidget(c);
        }
        mood_->addWidget(holder);
    }

    clearLayout(recallTop_);
    clearLayout(stars_);
    const bool hasRecall = r && r->activeRecall;
    recallAnswer_->setVisible(hasRecall);
    if (!hasRecall) {
        recallTop_->addWidget(info(QStringLiteral("Get today's retrieval prompt."), this));
        recallTop_->addWidget(button(Kind::accent, QStringLiteral("Generate prompt"), QString(), [this] {
            if (!service_) return;
            sendThenReload(QStringLiteral("techniques recall prompt"), true, [this] { return service_->recallPrompt(); });
        }, this, QStringLiteral("generatePrompt")), 0, Qt::AlignLeft);
    } else {
        auto* prompt = styledText(r->activeRecall->prompt, &AppTokens::titleSm, this, 800);
        prompt->setObjectName(QStringLiteral("recallPrompt"));
        recallTop_->addWidget(prompt);
        auto* line = row(Space::s4);
        line->addWidget(mutedCaption(QStringLiteral("How confident? "), this));
        // Stars up to rating_ are filled: with rating_ at 3, stars 1 to 3 are solid and 4 and 5
        // are outlines.
        for (int k = 1; k <= 5; ++k) {
            auto* star = new IconButton(k <= rating_ ? QStringLiteral("star") : QStringLiteral("star_border"), k <= rating_ ? &AppTokens::warning : &AppTokens::muted,
                                        QStringLiteral("%1 of 5").arg(k), this);
            star->setObjectName(QStringLiteral("star%1").arg(k));
            star->setAccessibleName(QStringLiteral("Confidence %1 of 5").arg(k));
            // A picked star is kept on the screen only, until Submit sends it. The rebuild
            // replaces the whole row, and the focus then passes to the new star of the same name.
            connect(star, &IconButton::clicked, this, [this, k] { rating_ = k; rebuild(); });
            line->addWidget(star);
        }
        line->addStretch(1);
        line->addWidget(button(Kind::accent, QStringLiteral("Submit"), QString(), [this] {
            const QString answer = answerField_->text().trimmed();
            if (answer.isEmpty() || !service_) return;
            // Answer and rating are copied at the click, so stars picked afterwards do not change
            // what this submission sends.
            const int rating = rating_;
            sendThenReload(QStringLiteral("techniques recall answer"), false, [this, answer, rating] { return service_->respondRecall(answer, rating); });
        }, this, QStringLiteral("submitRecall")));
        stars_->addLayout(line);
        // The mark is added below the row, which stays in place, so an answer can be changed and
        // submitted again.
        if (r->activeRecall->respondedAt) {
            auto* done = row(Space::s6);
            done->addWidget(new KitIconView(QStringLiteral("check_circle"), 16, &AppTokens::success, this));
            done->addWidget(styledText(QStringLiteral("Responded"), &AppTokens::caption, this, 700, &AppTokens::success), 1);
            stars_->addLayout(done);
        }
    }

    clearLayout(pomodoro_);
    pomodoro_->addWidget(info(QStringLiteral("25-min focus + 5-min break."), this));
    {
        auto* line = row(Space::s8);
        line->addWidget(styledText(QStringLiteral("Completed today"), &AppTokens::body, this, 0, &AppTokens::ink));
        // The number comes from the record, so a finished block is counted here after the reload,
        // not when the clock runs out. With no action given, the chip is plain text and not a
        // button.
        auto* pill = chip(QString::number(r ? r->pomodoroCompleted : 0), &AppTokens::accent, &AppTokens::accentSoft, {}, {}, this);
        pill->setObjectName(QStringLiteral("pomodoroCount"));
        line->addWidget(pill);
        line->addStretch(1);
        pomodoro_->addLayout(line);
    }
    // The old label went with the cleared layout. The pointer is reset before anything can write
    // through it, and updateClock() takes null to mean that no clock is shown.
    clock_ = nullptr;
    if (!running_) {
        pomodoro_->addWidget(button(Kind::accent, QStringLiteral("Start 25-min block"), QStringLiteral("play_arrow"),
                                    [this] { act(QStringLiteral("techniques pomodoro"), [this] { return startPomodoro(); }); }, this,
                                    QStringLiteral("startPomodoro")), 0, Qt::AlignLeft);
    } else {
        auto* line = row(Space::s8);
        clock_ = new KitText(
            QString(),
            [](const QObject* o) {
                TextStyle s = AppTokens::numeric(o, 36);
                s.color = AppTokens::accent(o);
                return s;
            },
            this);
        clock_->setObjectName(QStringLiteral("pomodoroClock"));
        line->addWidget(clock_, 1);
        line->addWidget(button(Kind::outline, QStringLiteral("Stop"), QString(), [this] {
            ++timerGeneration_;  // the countdown stops
            // The card goes back to its Start button at once, before the service is told and even
            // without one. A stopped block is reported with true, while tick() reports one that
            // ran out with false.
            running_ = false;
            rebuild();
            if (!service_) return;
            sendThenReload(QStringLiteral("techniques pomodoro stop"), false, [this] { return service_->pomodoroComplete(true); });
        }, this, QStringLiteral("stopPomodoro")));
        pomodoro_->addLayout(line);
        // The label is made empty, so the time is written at once; otherwise any rebuild during a
        // block would leave it blank until the next tick.
        updateClock();
    }

    clearLayout(preSleep_);
    if (!r || r->preSleepQueue.isEmpty()) {
        preSleep_->addWidget(button(Kind::accent, QStringLiteral("Build review queue"), QString(), [this] {
            if (!service_) return;
            sendThenReload(QStringLiteral("techniques pre-sleep"), true, [this] { return service_->preSleepBuild(); });
        }, this, QStringLiteral("buildQueue")), 0, Qt::AlignLeft);
    } else {
        for (int i = 0; i < r->preSleepQueue.size(); ++i) {
            const PreSleepItem& item = r->preSleepQueue[i];
            auto* line = row(Space::s8);
            line->addWidget(new KitIconView(item.reviewed ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 18,
                                            item.reviewed ? &AppTokens::success : &AppTokens::muted, this), 0, Qt::AlignTop);
            // Copied out because the style function outlives this loop, while `item` points into a
            // record that the next reload replaces.
            const bool reviewed = item.reviewed;
            line->addWidget(new KitText(item.hint, [reviewed](const QObject* o) {
                TextStyle s = tone(AppTokens::body(o), reviewed ? AppTokens::muted(o) : AppTokens::ink(o));
                s.font.setStrikeOut(reviewed);
                return s;
            }, this), 1);
            // An item already reviewed gets no tick button, so this list offers no way to unmark
            // it.
            if (!reviewed) {
                auto* tick = new IconButton(QStringLiteral("done"), &AppTokens::accent, QStringLiteral("Reviewed"), this);
                tick->setObjectName(QStringLiteral("preSleepTick%1").arg(i));
                tick->setAccessibleName(QStringLiteral("Mark reviewed: ") + item.hint.left(40));
                connect(tick, &IconButton::clicked, this, [this, i] {
                    if (!service_) return;
                    // The service is told the item's position, not its text, so the rows must be
                    // drawn in the record's own order without leaving any out of the count.
                    sendThenReload(QStringLiteral("techniques pre-sleep tick"), false, [this, i] { return service_->markPreSleepReviewed(i); });
                });
                line->addWidget(tick, 0, Qt::AlignTop);
            }
            preSleep_->addLayout(line);
        }
        preSleep_->addWidget(button(Kind::outline, QStringLiteral("Rebuild"), QStringLiteral("refresh"), [this] {
            if (!service_) return;
            sendThenReload(QStringLiteral("techniques pre-sleep"), true, [this] { return service_->preSleepBuild(); });
        }, this, QStringLiteral("rebuildQueue")), 0, Qt::AlignLeft);
    }

    clearLayout(score_);
    // The card is drawn only for a score that is a JSON object, as the lookup by key below needs
    // one.
    if (r && r->dailyScore && r->dailyScore->is_object()) {
        auto* c = new Tile(&AppTokens::accentSoft, [](const QObject* o) { return alpha(AppTokens::accent(o), 0.35); }, 16, this);
        c->setObjectName(QStringLiteral("techniquesScore"));
        c->body()->setContentsMargins(16, 16, 16, 16);
        auto* line = row(Space::s8);
        line->addWidget(new KitIconView(QStringLiteral("emoji_events"), 22, &AppTokens::accent, c));
        line->addWidget(styledText(QStringLiteral("Today's composite"), &AppTokens::body, c, 800, &AppTokens::ink), 1);
        // A missing or non-numeric value shows as 0, and a fraction is cut off, not rounded: 72.9
        // reads "72 / 100".
        const Json v = r->dailyScore->value("composite", Json());
        auto* n =
            styledText(QStringLiteral("%1 / 100").arg(v.is_number() ? qint64(v.get<double>()) : 0), &AppTokens::titleMd, c, 800, &AppTokens::accent);
        n->setObjectName(QStringLiteral("techniquesComposite"));
        line->addWidget(n);
        c->body()->addLayout(line);
        score_->addWidget(c);
    }
    // Gives the focus to the first visible widget with the noted name. The old control may still
    // be among the children, so it is skipped by its pointer. If the control was swapped for one
    // with another name, as startPomodoro is for stopPomodoro, nothing matches and no focus is set
    // here.
    if (!focusName.isEmpty())
        for (QWidget* w : findChildren<QWidget*>(focusName))
            if (w != focused && !w->isHidden()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
}

// Reports the start to the service, waits for that call to end, and then begins a full block
// counted on this screen. The screen may be gone by then, hence the check before any member is
// touched.
QCoro::Task<void> LearningTechniquesScreen::startPomodoro() {
    QPointer<LearningTechniquesScreen> self(this);
    if (service_) {
        auto call = service_->pomodoroStart();
        co_await std::move(call);  // the countdown starts whatever the answer
    }
    if (!self) co_return;
    secondsLeft_ = kBlockSeconds;
    running_ = true;
    // The new number retires any earlier chain of ticks, so two chains cannot count down the same
    // block. If chain 4 is still waiting when chain 5 starts, tick(4) finds 5 and returns.
    const int generation = ++timerGeneration_;
    rebuild();
    Clock::singleShot(1000, this, [this, generation] { tick(generation); });
}

// One step of the countdown. Each step schedules the next with a one-shot timer, so returning
// without scheduling is what ends a chain. With 1 second left, a step shows 00:00 and schedules
// once more; the step after it finds 0 and closes the block.
void LearningTechniquesScreen::tick(int generation) {
    if (generation != timerGeneration_) return;  // stopped or restarted
    if (secondsLeft_ > 0) {
        --secondsLeft_;
        updateClock();
        Clock::singleShot(1000, this, [this, generation] { tick(generation); });
        return;
    }
    // Moves past this block's number, so no tick carrying it can pass the check above any more.
    ++timerGeneration_;
    act(QStringLiteral("techniques pomodoro done"), [this]() -> QCoro::Task<void> {
        QPointer<LearningTechniquesScreen> self(this);
        if (service_) {
            auto call = service_->pomodoroComplete(false);
            co_await std::move(call);
        }
        if (!self) co_return;
        // Until the service call has ended, the clock at 00:00 and the Stop button stay up. No
        // rebuild() is needed here, because load() makes one before it waits.
        self->running_ = false;
        auto reload = self->load();
        co_await std::move(reload);
        if (self) startTask(QStringLiteral("techniques toast"), BottomToast::showSnackBar(self, QStringLiteral("Pomodoro complete \u2014 5 min break."), AppTokens::accent(self), 4000));
    });
}

// Writes the time left as minutes and seconds, both padded to two digits: 1500 gives 25:00 and 65
// gives 01:05. It does nothing while no clock is drawn, so a tick may call it at any time.
void LearningTechniquesScreen::updateClock() {
    if (!clock_) return;
    clock_->setText(QStringLiteral("%1:%2").arg(secondsLeft_ / 60, 2, 10, QLatin1Char('0')).arg(secondsLeft_ % 60, 2, 10, QLatin1Char('0')));
}
