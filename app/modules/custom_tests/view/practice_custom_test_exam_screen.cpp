#include "app/modules/custom_tests/view/practice_custom_test_exam_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/models/update_book_mark_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_tests/store/custom_attempt_adapter.h"
#include "app/modules/custom_tests/store/custom_tests_log.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/community/daily_streak_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

PracticeCustomTestExamScreen::PracticeCustomTestExamScreen(custom_exam_session::Launch launch, QWidget* parent)
    : QWidget(parent), launch_(std::move(launch)) {
    setObjectName(QStringLiteral("PracticeCustomTestExamScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
}

void PracticeCustomTestExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<TestCategoryStore>(this);
    if (!launch_.moduleId.isEmpty()) startTask(QStringLiteral("custom practice meta"), loadMeta(this, launch_.moduleId));
    if (launch_.record) index_ = custom_attempt_adapter::startIndex(*launch_.record, launch_.queNo);
    if (!launch_.userExamId.isEmpty() && launch_.questionCount() > 0)
        if (auto* services = AppScope::find<AttemptEngineServices>(this))
            services->smartResume().recordCustomTest(index_ + 1, launch_.record->sId.value_or(QString()),
                                                     launch_.record->testName.value_or(QStringLiteral("Custom test")), launch_.questionCount(),
                                                     launch_.userExamId);
    refresh();
}

void PracticeCustomTestExamScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

QCoro::Task<void> PracticeCustomTestExamScreen::loadMeta(QPointer<PracticeCustomTestExamScreen> self, QString id) {
    Json meta;
    try {
        ApiService api;
        auto get = api.getCustomTestMeta(id);
        meta = co_await std::move(get);
    } catch (...) {
        co_return;
    }
    if (!self || !meta.is_object()) co_return;
    self->meta_ = meta;
    self->refresh();
}

void PracticeCustomTestExamScreen::refresh() {
    if (launch_.questionCount() == 0) {
        if (!empty_) {
            // Opened by its attempt id alone (a resume card): the way back and the practice summary.
            empty_ = new QWidget(this);
            auto* col = new QVBoxLayout(empty_);
            auto* bar = new QHBoxLayout;
            bar->setContentsMargins(8, 8, 16, 8);
            bar->addWidget(new custom_view_parts::RoundIconButton(QStringLiteral("arrow_back_ios_new"), QStringLiteral("Back"),
                                                                  [this] { kit_host::openRoute(this, QStringLiteral("testcategory")); }, empty_, 40));
            bar->addStretch(1);
            auto* save = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Save & Exit"), QString(),
                                                    [this] { saveAndExit(); }, 40, empty_);
            save->setObjectName(QStringLiteral("PracticeSaveAndExit"));
            bar->addWidget(save);
            col->addLayout(bar);
            col->addWidget(custom_view_parts::messageView(QStringLiteral("No filtered data available"), empty_), 1);
            column_->addWidget(empty_);
        }
        return;
    }
    QPointer<PracticeCustomTestExamScreen> self(this);
    AttemptCallbacks hooks;
    hooks.onAnswer = [self](int i, const QString& key, qint64 ms) { if (self) self->onAnswer(i, key, ms); };
    hooks.onNavigate = [self](int i) {
        if (!self || i < 0 || i >= self->launch_.questionCount()) return;
        self->index_ = i;
        self->refresh();
    };
    hooks.onToggleBookmark = [self](int i, bool) { if (self) self->onBookmark(i); };
    custom_attempt_adapter::BundleInput in;
    in.index = index_;
    in.meta = meta_;
    in.customTestId = launch_.moduleId.isEmpty() ? std::nullopt : std::optional<QString>(launch_.moduleId);
    in.practice = launch_.isPracticeExam;
    in.remainingSeconds = launch_.remainingSeconds;
    in.userExamId = launch_.userExamId;
    const AttemptBundle bundle = custom_attempt_adapter::buildBundle(*launch_.record, in, hooks);
    if (!attempt_) {
        attempt_ = shared_attempt::createAttemptScreen(bundle, this);
        column_->addWidget(attempt_);
        attempt_->show();
    } else {
        shared_attempt::showBundle(attempt_, bundle);
    }
}

void PracticeCustomTestExamScreen::onAnswer(int index, const QString& key, qint64 elapsedMs) {
    if (index < 0 || index >= launch_.questionCount()) return;
    auto& q = (*launch_.record->test)[index];
    q.selectedOption = key;
    if (store_)
        startTask(QStringLiteral("custom practice answer"),
                  store_->userAnswerCustomTest(this, custom_attempt_adapter::answerWrite(launch_.userExamId, q.sId.value_or(QString()), key, elapsedMs)));
    if (auto* streak = AppScope::find<DailyStreakService>(this)) streak->markActivity();
    refresh();
}

void PracticeCustomTestExamScreen::onBookmark(int index) {
    if (index < 0 || index >= launch_.questionCount()) return;
    index_ = index;
    const auto& q = launch_.record->test->at(index);
    const QString id = q.sId.value_or(QString());
    if (bookmarking_.contains(id)) return;
    bookmarking_.insert(id);
    startTask(QStringLiteral("custom practice bookmark"),
              sendBookmark(this, launch_.record->sId.value_or(QString()), id, !q.bookmarks.value_or(false)));
}

QCoro::Task<void> PracticeCustomTestExamScreen::sendBookmark(QPointer<PracticeCustomTestExamScreen> self, QString examId, QString questionId,
                                                             bool on) {
    bool accepted = false;
    try {
        ApiService api;
        auto send = api.bookMarkQuestion(on, examId, questionId);
        co_await std::move(send);
        accepted = true;
    } catch (const std::exception& e) {
        qCWarning(lcCustomTests).noquote() << "Error updating bookmark:" << e.what();
    }
    if (!self) co_return;
    self->bookmarking_.remove(questionId);
    if (!accepted) {
        startTask(QStringLiteral("custom bookmark toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(self), self,
                                                      QStringLiteral("Couldn't update the bookmark. Check your connection and try again.")));
        co_return;
    }
    for (auto& q : *self->launch_.record->test)
        if (q.sId.value_or(QString()) == questionId) q.bookmarks = on;
    startTask(QStringLiteral("custom bookmark toast"),
              BottomToast::showBottomToastOverlay(AppTokens::accent(self), self,
                                                  on ? QStringLiteral("Question Bookmarked Successfully!") : QStringLiteral("Bookmark Removed!")));
    self->refresh();
}

void PracticeCustomTestExamScreen::saveAndExit() { startTask(QStringLiteral("custom practice summary"), showSummary(this)); }

QCoro::Task<void> PracticeCustomTestExamScreen::showSummary(QPointer<PracticeCustomTestExamScreen> self) {
    QPointer<TestCategoryStore> store = self->store_;
    if (store) {
        auto load = store->onGetCustomReportPracticeCountApiCall(self->launch_.userExamId);
        co_await std::move(load);
    }
    if (!self) co_return;
    const auto counts = store ? store->getCustomReportPracticeCountData() : std::nullopt;
    // A count the store does not hold shows as a dash rather than a made-up zero.
    const auto figure = [](const std::optional<qint64>& n) { return n ? QString::number(*n) : QStringLiteral("\u2013"); };
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("PracticeTestSummary"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(24, 20, 24, 20);
    col->addWidget(custom_view_parts::text(QStringLiteral("Practice Test Summary"), custom_view_parts::boldRole(18), box));
    col->addWidget(custom_view_parts::text(QStringLiteral("Correct - ") + figure(counts ? counts->correctAnswers : std::nullopt),
                                           custom_view_parts::bodyRole(), box));
    col->addWidget(custom_view_parts::text(QStringLiteral("Incorrect - ") + figure(counts ? counts->incorrectAnswers : std::nullopt),
                                           custom_view_parts::bodyRole(), box));
    col->addWidget(custom_view_parts::text(QStringLiteral("Unanswered - ") + figure(counts ? counts->notVisited : std::nullopt),
                                           custom_view_parts::bodyRole(), box));
    QPointer<QWidget> guard(box);
    col->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Save & Exit"), QString(), [guard] {
        if (!guard) return;
        kit_host::openRoute(guard, QStringLiteral("testcategory"));
        kit_host::close(guard);
    }, 44, box));
    self->summary_ = box;
    auto shown = kit_host::showDialog(self, box);
    co_await std::move(shown);
}
