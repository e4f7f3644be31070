/*
 * Draws a running custom test and carries each answer or move back into it. The launch record, the
 * current index and the optional meta settings are the state; a change to any of them ends in
 * refresh(), which the derived screen implements. The first showAttempt call builds the palette
 * rail and the attempt screen, and later calls hand that screen a new bundle. Callbacks and the
 * meta task hold the page through a QPointer, since they can fire after it is gone.
 */
#include "app/modules/custom_tests/view/custom_attempt_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_tests/store/custom_attempt_adapter.h"
#include "app/modules/custom_tests/view/custom_test_question_pallet.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/community/daily_streak_service.h"

CustomAttemptPage::CustomAttemptPage(custom_exam_session::Launch launch, TaskNames names, QWidget* parent)
    : QWidget(parent), launch_(std::move(launch)), names_(std::move(names)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
}

// A record left current would keep this window's claim on the attempt: the next start of the
// program could not resume it.
CustomAttemptPage::~CustomAttemptPage() { session_.release(); }

CustomTestQuestionPallet* CustomAttemptPage::pallet() const { return pallet_; }

void CustomAttemptPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void CustomAttemptPage::loadMeta() {
    if (!launch_.moduleId.isEmpty()) startTask(names_.meta, fetchMeta(this, launch_.moduleId));
}

// Static, with the page passed as a QPointer, because the page may be destroyed while the fetch is
// awaited; no member is touched before the check after co_await. A result that is not an object
// leaves meta_ as it was and causes no redraw.
QCoro::Task<void> CustomAttemptPage::fetchMeta(QPointer<CustomAttemptPage> self, QString id) {
    auto fetch = custom_attempt_adapter::fetchMeta(std::move(id));
    const Json meta = co_await std::move(fetch);
    if (!self || !meta.is_object()) co_return;
    self->meta_ = meta;
    self->refresh();
}

AttemptCallbacks CustomAttemptPage::baseHooks() {
    QPointer<CustomAttemptPage> self(this);
    AttemptCallbacks hooks;
    hooks.onAnswer = [self](int i, const QString& key, qint64 ms) {
        if (self) self->saveAnswer(i, key, ms);
    };
    hooks.onNavigate = [self](int i) {
        if (self) self->moveTo(i);
    };
    return hooks;
}

// Dereferences launch_.record without a check, so a caller must make sure there is a record first.
void CustomAttemptPage::showAttempt(const AttemptCallbacks& hooks, bool practice, std::optional<int> remainingSeconds, bool confirmsSubmit) {
    custom_attempt_adapter::BundleInput in;
    in.index = index_;
    in.meta = meta_;
    in.customTestId = launch_.moduleId.isEmpty() ? std::nullopt : std::optional<QString>(launch_.moduleId);
    in.practice = practice;
    in.remainingSeconds = remainingSeconds;
    in.userExamId = launch_.userExamId;
    AttemptBundle bundle = custom_attempt_adapter::buildBundle(*launch_.record, in, hooks);
    // A practice shows each answered question's solution with its action bar.
    if (practice) bundle.actionBarExamType = QStringLiteral("regular");
    bundle.hostConfirmsSubmit = confirmsSubmit;
    // From the second call on, only the bundle is replaced, so the rail, the layout row and the
    // session note below are made once per attempt screen.
    if (attempt_) return shared_attempt::showBundle(attempt_, bundle);
    QPointer<CustomAttemptPage> self(this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(custom_view_parts::palletRail([self] {
        if (self) self->openPallet();
    }, this));
    attempt_ = shared_attempt::createAttemptScreen(bundle, this);
    row->addWidget(attempt_, 1);
    column_->addLayout(row, 1);
    // A child created after its parent is on screen starts hidden, so it is shown explicitly.
    attempt_->show();
    // Started or resumed by the screen, or by the attempt just made (its own start).
    if (auto* services = AppScope::find<AttemptEngineServices>(this)) session_.note(services->sessions(), launch_.userExamId);
}

// The record in memory is changed first, so the refresh at the end already shows the choice
// without waiting for the store's task. With no store the answer stays in the record only. An
// index outside the test is ignored.
void CustomAttemptPage::saveAnswer(int index, const QString& key, qint64 elapsedMs) {
    if (!launch_.record || !launch_.record->test || index < 0 || index >= launch_.record->test->size()) return;
    auto& q = (*launch_.record->test)[index];
    q.selectedOption = key;
    if (store_)
        startTask(names_.answer,
                  store_->userAnswerCustomTest(this, custom_attempt_adapter::answerWrite(launch_.userExamId, q.sId.value_or(QString()), key, elapsedMs)));
    if (auto* streak = AppScope::find<DailyStreakService>(this)) streak->markActivity();
    refresh();
}

// A move stays inside this attempt: the same countdown and session go on.
void CustomAttemptPage::moveTo(int index) {
    // With 5 questions, 0 to 4 are accepted; -1 or 5 leaves the page where it is.
    if (index < 0 || index >= launch_.questionCount()) return;
    index_ = index;
    refresh();
}

void CustomAttemptPage::openPallet() {
    // One panel at a time: the QPointer clears itself when the panel is deleted, which lets the
    // next call open a new one.
    if (pallet_) return;
    QPointer<CustomAttemptPage> self(this);
    pallet_ = CustomTestQuestionPallet::openOver(this, launch_.record ? &*launch_.record : nullptr, launch_.userExamId, [self](int position) {
        if (self) self->moveTo(position);
    });
}
