/*
 * Runs one practice attempt of a custom test, from the first show to the summary dialog. The first
 * show calls start(), which finds the store, picks the opening question and draws; refresh() then
 * hands its hooks to the shared attempt screen or, when the launch has no questions, builds a
 * plain page once. Picks and bookmarks both work on the question list in launch_.record. Work that
 * waits on a store runs in static coroutines that hold the screen through a QPointer, because it
 * can close while they are suspended. Save & Exit and Next past the end both finish in
 * openSummary().
 */
#include "app/modules/custom_tests/view/practice_custom_test_exam_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/models/test_data.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_tests/store/custom_attempt_adapter.h"
#include "app/modules/custom_tests/store/custom_tests_log.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/engagement/analytics_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/sheet_parts.h"

namespace {

// A count of the practice summary: the store's figure, a dash while it has none.
QString practiceSummaryFigure(const std::optional<qint64>& n) { return n ? QString::number(*n) : QStringLiteral("\u2013"); }

}  // namespace

// The launch is moved into the base class, so later code must read launch_; the parameter is left
// moved-from.
PracticeCustomTestExamScreen::PracticeCustomTestExamScreen(custom_exam_session::Launch launch, QWidget* parent)
    : CustomAttemptPage(std::move(launch), {QStringLiteral("custom practice meta"), QStringLiteral("custom practice answer")}, parent) {
    setObjectName(QStringLiteral("PracticeCustomTestExamScreen"));
}

// Leaving logs how far the practice went: the questions with an answer, of all of them.
PracticeCustomTestExamScreen::~PracticeCustomTestExamScreen() {
    int answered = 0;
    // Record and test may each be absent, which leaves the count at 0. An empty option counts as
    // no answer: options "A", "" and none give 1.
    if (launch_.record && launch_.record->test)
        for (const auto& q : *launch_.record->test)
            if (q.selectedOption && !q.selectedOption->isEmpty()) ++answered;
    // Only start() sets started_, so a screen that was built but never shown logs no pause.
    // launch_ can still be read here, because a derived destructor's body runs before the base
    // class is torn down.
    if (started_)
        startTask(QStringLiteral("custom practice pause event"), AnalyticsService::trackPracticeSessionPause(answered, contentId(), launch_.questionCount()));
}

QString PracticeCustomTestExamScreen::contentId() const {
    // An absent id and an empty one are treated alike: both fall back to the attempt id.
    const QString id = launch_.record ? launch_.record->sId.value_or(QString()) : QString();
    return id.isEmpty() ? launch_.userExamId : id;
}

void PracticeCustomTestExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, so the flag keeps the set-up to
    // the first one.
    if (!started_) start();
}

void PracticeCustomTestExamScreen::start() {
    // Set before the rest, so a show event arriving during the set-up cannot run it twice.
    started_ = true;
    store_ = AppScope::find<TestCategoryStore>(this);
    loadMeta();
    if (launch_.record) index_ = custom_attempt_adapter::startIndex(*launch_.record, launch_.queNo);
    const QString title = launch_.record ? launch_.record->testName.value_or(QString()) : QString();
    const QString topic = title.isEmpty() ? QStringLiteral("Custom test") : title;
    // The resume card names the question the screen was opened at.
    if (!launch_.userExamId.isEmpty() && launch_.questionCount() > 0)
        if (auto* services = AppScope::find<AttemptEngineServices>(this))
            services->smartResume().recordCustomTest(index_ + 1, launch_.record->sId.value_or(QString()), topic, launch_.questionCount(),
                                                     launch_.userExamId);
    startTask(QStringLiteral("custom practice start event"), AnalyticsService::trackMcqPracticeStart(contentId(), launch_.questionCount(), topic));
    // Drawing comes last because the page without questions takes its first position from index_,
    // settled above.
    refresh();
}

void PracticeCustomTestExamScreen::refresh() {
    if (launch_.questionCount() == 0) {
        // empty_ is a QPointer, so repeated refreshes keep the one page, and it would be built
        // again only if it had been destroyed.
        if (!empty_) {
            empty_ = buildFallback();
            column_->addWidget(empty_);
        }
        return;
    }
    // The hooks are kept by the attempt screen beyond this call, so they hold a guarded pointer
    // instead of this.
    QPointer<PracticeCustomTestExamScreen> self(this);
    AttemptCallbacks hooks = baseHooks();
    // The pick is recorded first: saving redraws the attempt, which replaces this hook.
    hooks.onAnswer = [self, save = hooks.onAnswer](int i, const QString& key, qint64 ms) {
        if (self) self->recordPick(i, key);
        if (save) save(i, key, ms);
    };
    // The hook's own flag is ignored: onBookmark() works out the new state from the question's
    // stored one.
    hooks.onToggleBookmark = [self](int i, bool) { if (self) self->onBookmark(i); };
    showAttempt(hooks, launch_.isPracticeExam, launch_.remainingSeconds);
}

// Without questions: the bar (back, palette, "Save & Exit"), the empty palette strip, the
// position with the question actions (nothing to act on here), the message and Previous / Next.
QWidget* PracticeCustomTestExamScreen::buildFallback() {
    using custom_view_parts::RoundIconButton;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PracticeFallback"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 16);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    // Back goes straight to the route, without loading counts or showing the summary as Save &
    // Exit does.
    bar->addWidget(new RoundIconButton(QStringLiteral("arrow_back_ios_new"), QStringLiteral("Back"),
                                       [this] { kit_host::openRoute(this, QStringLiteral("testcategory")); }, page, 40));
    // The sheet gets one default section and a jump callback that does nothing, as there is no
    // question to go to. index_ is read at the press, so it matches the position shown then.
    auto* palette = new RoundIconButton(QStringLiteral("grid_view"), QStringLiteral("Question palette"), [this] {
        startTask(QStringLiteral("custom practice palette sheet"),
                  McqQuestionPallet::show(this, index_, [](int) {}, QList<PalletSection>{PalletSection{}}));
    }, page, 40);
    palette->setObjectName(QStringLiteral("PracticePaletteIcon"));
    bar->addWidget(palette);
    bar->addStretch(1);
    auto* save = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Save & Exit"), QString(),
                                            [this] { saveAndExit(); }, 40, page);
    save->setObjectName(QStringLiteral("PracticeSaveAndExit"));
    bar->addWidget(save);
    col->addLayout(bar);
    auto* strip = new MiniPaletteStrip({}, [](int) {}, 36, page);
    strip->setObjectName(QStringLiteral("PracticePaletteStrip"));
    strip->setAccessibleName(QStringLiteral("Question palette strip"));
    col->addWidget(strip);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(16, 8, 16, 8);
    // index_ counts from 0 and the label from 1, so index 0 reads "1.". The label and Previous are
    // kept as members because fallbackNext() and fallbackPrevious() update them.
    position_ = custom_view_parts::text(QStringLiteral("%1.").arg(index_ + 1), custom_view_parts::boldRole(17), page);
    position_->setObjectName(QStringLiteral("PracticePosition"));
    head->addWidget(position_);
    head->addStretch(1);
    // Both act on the current question; this page has none, so they stay inactive.
    for (const QString& label : {QStringLiteral("Ask Rerazu.RA"), QStringLiteral("Raise Query")}) {
        auto* b = new sheet_parts::CtaButton(label == QLatin1String("Raise Query") ? sheet_parts::CtaButton::Kind::outline : sheet_parts::CtaButton::Kind::accent,
                                             label, QString(), [] {}, 36, page);
        b->setActive(false);
        b->setAccessibleName(label);
        head->addWidget(b);
    }
    col->addLayout(head);
    // The stretch of 1 gives the message the spare height and keeps the navigation row at the
    // bottom.
    col->addWidget(custom_view_parts::messageView(QStringLiteral("No filtered data available"), page), 1);
    auto* nav = new QHBoxLayout;
    nav->setContentsMargins(16, 0, 16, 0);
    previous_ = new RoundIconButton(QStringLiteral("arrow_back"), QStringLiteral("Previous"), [this] { fallbackPrevious(); }, page, 48);
    previous_->setEnabled(index_ > 0);
    nav->addWidget(previous_);
    nav->addStretch(1);
    // Next is never disabled, because the press after the end is what opens the summary.
    auto* next = new RoundIconButton(QStringLiteral("arrow_forward"), QStringLiteral("Next"), [this] { fallbackNext(); }, page, 48);
    next->setObjectName(QStringLiteral("PracticeNext"));
    nav->addWidget(next);
    col->addLayout(nav);
    return page;
}

// A right pick takes the question out of the daily review's mistakes, a wrong one puts it in.
void PracticeCustomTestExamScreen::recordPick(int index, const QString& key) {
    // This check also covers the dereference below: record and test are read unchecked, which
    // relies on questionCount() being 0 when either is missing.
    if (index < 0 || index >= launch_.questionCount()) return;
    // The recorder is optional: without the services the pick is skipped here, and the save in the
    // answer hook still follows.
    if (auto* services = AppScope::find<AttemptEngineServices>(this))
        services->dailyReviewRecorder().recordPick(test_data::TestData::fromJson(launch_.record->test->at(index).toJson()), key);
}

void PracticeCustomTestExamScreen::onBookmark(int index) {
    if (index < 0 || index >= launch_.questionCount()) return;
    index_ = index;
    const auto& q = launch_.record->test->at(index);
    const QString id = q.sId.value_or(QString());
    // One request per question at a time. Without this, two quick taps on an unmarked question
    // would both read false and both ask for true.
    if (bookmarking_.contains(id)) return;
    // Inserted before the task is created, because a QCoro task runs at once up to its first wait.
    // If it finished without waiting, a later insert would leave the id blocked for good.
    bookmarking_.insert(id);
    startTask(QStringLiteral("custom practice bookmark"),
              sendBookmark(this, launch_.record->sId.value_or(QString()), id, !q.bookmarks.value_or(false)));
}

// The flag flips, the daily review learns of it and the toast says so once the bookmark store
// has the server's word: a refused bookmark is never reported as made.
QCoro::Task<void> PracticeCustomTestExamScreen::sendBookmark(QPointer<PracticeCustomTestExamScreen> self, QString examId, QString questionId,
                                                             bool on) {
    QPointer<ReportsCategoryStore> reports = AppScope::find<ReportsCategoryStore>(self);
    // Without a store this stays false and the refusal branch ends the work, with no toast.
    bool accepted = false;
    if (reports) {
        auto send = reports->onBookMarkQuestion(self, on, examId, questionId);
        accepted = co_await std::move(send);
    }
    // The screen may have closed during the wait, so nothing of it is touched before this check.
    if (!self) co_return;
    // Released on success and refusal alike, so the student can tap again.
    self->bookmarking_.remove(questionId);
    if (!accepted) {
        // Offline the store has said so already; online the server refused the change.
        if (reports && reports->isConnected())
            startTask(QStringLiteral("custom bookmark toast"),
                      BottomToast::showBottomToastOverlay(AppTokens::danger(self), self,
                                                          QStringLiteral("Couldn't update the bookmark. Try again.")));
        // The stored flag has not changed, so the next tap asks for the same state again.
        co_return;
    }
    // The question is found again by id, not by an index taken before the wait. The loop does not
    // stop at a match, so a question listed twice has both entries updated.
    for (auto& q : *self->launch_.record->test)
        if (q.sId.value_or(QString()) == questionId) {
            // Set before toJson(), so the daily review's copy is made from the updated question.
            q.bookmarks = on;
            if (auto* services = AppScope::find<AttemptEngineServices>(self))
                services->dailyReviewRecorder().bookmarkToggle(test_data::TestData::fromJson(q.toJson()), examId, on);
        }
    startTask(QStringLiteral("custom bookmark toast"),
              BottomToast::showBottomToastOverlay(AppTokens::accent(self), self,
                                                  on ? QStringLiteral("Question Bookmarked Successfully!") : QStringLiteral("Bookmark Removed!")));
    self->refresh();
}

// With no questions and index 0, the first press finds 0 + 1 < 0 false and sets reachedEnd_, while
// the label stays "1."; the second press starts the summary.
void PracticeCustomTestExamScreen::fallbackNext() {
    if (reachedEnd_) {
        startTask(QStringLiteral("custom practice end"), summaryAfterPalette(this));
        return;
    }
    // Without questions the first press only marks the end of the list.
    if (index_ + 1 < launch_.questionCount()) {
        ++index_;
    } else {
        reachedEnd_ = true;
    }
    // Both pointers are set only by buildFallback(), so they are null while the attempt screen is
    // shown.
    if (position_) position_->setText(QStringLiteral("%1.").arg(index_ + 1));
    if (previous_) previous_->setEnabled(index_ > 0);
}

void PracticeCustomTestExamScreen::fallbackPrevious() {
    if (index_ < 1) return;
    --index_;
    // Stepping back unmarks the end, so Next has to reach it again before the summary opens.
    reachedEnd_ = false;
    if (position_) position_->setText(QStringLiteral("%1.").arg(index_ + 1));
    if (previous_) previous_->setEnabled(index_ > 0);
}

// Back on the page without questions steps back a position; at the first it leaves.
void PracticeCustomTestExamScreen::keyPressEvent(QKeyEvent* event) {
    const bool back = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back;
    if (back && empty_ && index_ >= 1) {
        fallbackPrevious();
        event->accept();
        return;
    }
    // QWidget ignores the key, so at the first position it passes on to the parent widget.
    QWidget::keyPressEvent(event);
}

void PracticeCustomTestExamScreen::saveAndExit() { startTask(QStringLiteral("custom practice summary"), summaryAfterCounts(this)); }

QCoro::Task<void> PracticeCustomTestExamScreen::summaryAfterCounts(QPointer<PracticeCustomTestExamScreen> self) {
    // self is read before any wait, so the caller must pass a live screen. The store has its own
    // guard because it may go away separately.
    QPointer<TestCategoryStore> store = self->store_;
    if (store) {
        auto load = store->onGetCustomReportPracticeCountApiCall(self->launch_.userExamId);
        // The result is not examined: the summary opens either way and shows a dash for each
        // missing count.
        co_await std::move(load);
    }
    if (self) self->openSummary();
}

// The end of the list: the palette counts first, then the summary at once while the practice
// counts load (its rows follow them as they arrive).
QCoro::Task<void> PracticeCustomTestExamScreen::summaryAfterPalette(QPointer<PracticeCustomTestExamScreen> self) {
    QPointer<TestCategoryStore> store = self->store_;
    if (store) {
        auto counts = store->getCustomTestQuestionPalleteCount(self->launch_.userExamId);
        co_await std::move(counts);
    }
    if (!self) co_return;
    // Not awaited, since openSummary() listens for the store's change and refills its rows. The
    // store is checked again because the wait above may have outlived it.
    if (store) startTask(QStringLiteral("custom practice counts"), store->onGetCustomReportPracticeCountApiCall(self->launch_.userExamId));
    self->openSummary();
}

void PracticeCustomTestExamScreen::openSummary() {
    // Several presses can each be waiting on a load, and the first to arrive opens the dialog.
    // Once its content is destroyed the QPointer is null and the summary can open again.
    if (summary_) return;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("PracticeTestSummary"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(10);
    col->addWidget(custom_view_parts::text(QStringLiteral("Practice Test Summary"), custom_view_parts::boldRole(18), box));
    struct Row {
        QString icon;
        QColor (*colour)(const QObject*);
        QString label;
    };
    const QList<Row> rows{{QStringLiteral("check"), &AppTokens::success, QStringLiteral("Correct - ")},
                          {QStringLiteral("close"), &AppTokens::danger, QStringLiteral("Incorrect - ")},
                          {QStringLiteral("priority_high"), &AppTokens::warningYellow, QStringLiteral("Unanswered - ")}};
    // Holds the labels in the order of rows. fill pairs both lists with the counts by position, so
    // reordering rows means changing fill as well.
    QList<KitText*> texts;
    for (const Row& r : rows) {
        auto* line = new QHBoxLayout;
        line->addWidget(new custom_view_parts::StatusMark(r.icon, r.colour, box));
        auto* t = custom_view_parts::text(r.label, custom_view_parts::bodyRole(), box);
        line->addWidget(t, 1);
        col->addLayout(line);
        texts << t;
    }
    QPointer<TestCategoryStore> store = store_;
    // Captured by value because the connection below keeps it after this method returns. The raw
    // label pointers stay valid there: box is the connection's context, so the connection ends
    // with box and its labels.
    const auto fill = [store, texts, rows] {
        // No store or no counts gives three dashes; a single missing count affects its own row
        // only. With 7 correct and no incorrect figure, the first row reads "Correct - 7" and the
        // second ends in a dash.
        const auto counts = store ? store->getCustomReportPracticeCountData() : std::nullopt;
        texts[0]->setText(rows[0].label + practiceSummaryFigure(counts ? counts->correctAnswers : std::nullopt));
        texts[1]->setText(rows[1].label + practiceSummaryFigure(counts ? counts->incorrectAnswers : std::nullopt));
        texts[2]->setText(rows[2].label + practiceSummaryFigure(counts ? counts->notVisited : std::nullopt));
    };
    // Shows counts that are already loaded, for which no further change signal may come.
    fill();
    if (store)
        connect(store, &TestCategoryStore::changed, box, [fill](TestCategoryStore::Field f) {
            if (f == TestCategoryStore::Field::getCustomReportPracticeCountData) fill();
        });
    QPointer<QWidget> guard(box);
    col->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Save & Exit"), QString(), [guard] {
        if (!guard) return;
        kit_host::openRoute(guard, QStringLiteral("testcategory"));
        kit_host::close(guard);
    }, 44, box));
    // Recorded before the dialog opens, so the check at the top already holds while openDialog()
    // runs.
    summary_ = box;
    kit_host::openDialog(this, box);
}
