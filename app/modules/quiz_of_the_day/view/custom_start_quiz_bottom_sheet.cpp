#include "app/modules/quiz_of_the_day/view/custom_start_quiz_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/quiz_of_the_day/quiz_of_the_day.h"
#include "app/modules/quiz_of_the_day/store/quiz_paper_questions.h"
#include "app/helpers/exam_duration.h"
#include "app/modules/quiz_of_the_day/store/quiz_time.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

Q_LOGGING_CATEGORY(lcQuizStart, "pelskora.quiz.start")

namespace {

QString startQuizSheetMark(const std::optional<Json>& mark) {
    if (!mark || !mark->is_number()) return QString();
    if (mark->is_number_integer()) return QString::number(mark->get<qint64>());
    return quiz_time::markText(mark->get<double>());
}

// A chip is left out when its mark was not given: a lone sign would read as a mark.
QWidget* startQuizSheetChip(const QString& text, bool good, QWidget* parent) {
    auto* chip = new RoundedBox(good ? ColorRole([](const QObject* c) { return AppTokens::successSoft(c); })
                                     : ColorRole([](const QObject* c) { return AppTokens::dangerSoft(c); }),
                                {}, 8, parent);
    auto* l = new QHBoxLayout(chip);
    l->setContentsMargins(10, 3, 10, 3);
    l->addWidget(sheet_parts::text(text, [good](const QObject* c) {
        TextStyle s = sheet_parts::weighted(AppTokens::caption(c));
        s.color = good ? AppTokens::success(c) : AppTokens::danger(c);
        return s;
    }, chip));
    chip->setObjectName(good ? QStringLiteral("quizMarkAwarded") : QStringLiteral("quizMarkDeducted"));
    chip->setAccessibleName(text);
    if (text.isEmpty()) chip->hide();
    return chip;
}

}  // namespace

QString CustomStartQuizBottomSheet::awardText(const std::optional<Json>& marks) {
    const QString mark = startQuizSheetMark(marks);
    return mark.isEmpty() ? QString() : QStringLiteral("+") + mark;
}

QString CustomStartQuizBottomSheet::deductionText(const std::optional<Json>& marks) {
    const QString mark = startQuizSheetMark(marks);
    return mark.isEmpty() ? QString() : QStringLiteral("-") + mark;
}

CustomStartQuizBottomSheet::CustomStartQuizBottomSheet(TestCategoryStore* store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("CustomStartQuizBottomSheet"));
    setMaximumWidth(468);
    const auto& quiz = store_ ? store_->getTodayQuizData() : std::nullopt;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(14);
    col->addWidget(new sheet_parts::IconBadge(QStringLiteral("quiz"), [](const QObject* c) { return AppTokens::accent(c); },
                                              [](const QObject* c) { return AppTokens::accentSoft(c); }, 56, 28, 28, this),
                   0, Qt::AlignHCenter);
    col->addWidget(sheet_parts::text(QStringLiteral("Quiz Of The Day"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c)); },
                                     this, Qt::AlignHCenter));
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); }, 12,
                               this);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(8);
    auto* duration = sheet_parts::text(QStringLiteral("Time Duration : ") + (quiz ? quiz->timeDuration.value_or(QString()) : QString()),
                                       [](const QObject* c) { return AppTokens::body(c); }, box);
    duration->setObjectName(QStringLiteral("quizDuration"));
    rows->addWidget(duration);
    auto* marking = new QHBoxLayout;
    marking->setSpacing(8);
    marking->addWidget(sheet_parts::text(QStringLiteral("Marking Scheme : "), [](const QObject* c) { return AppTokens::body(c); }, box));
    marking->addWidget(startQuizSheetChip(awardText(quiz ? quiz->marksAwarded : std::nullopt), true, box));
    marking->addWidget(startQuizSheetChip(deductionText(quiz ? quiz->marksDeducted : std::nullopt), false, box));
    marking->addStretch(1);
    rows->addLayout(marking);
    col->addWidget(box);
    col->addWidget(sheet_parts::text(QStringLiteral("Read the questions carefully before answering. All the Best!"),
                                     [](const QObject* c) {
                                         TextStyle s = AppTokens::caption(c);
                                         s.color = AppTokens::muted(c);
                                         return s;
                                     },
                                     this, Qt::AlignHCenter));
    auto* start = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Start the Quiz"), QString(), [this] {
        startTask(QStringLiteral("quiz start"), startExamApiCall());
    }, 48, this);
    start->setObjectName(QStringLiteral("quizStart"));
    start->setAccessibleName(QStringLiteral("Start the Quiz"));
    col->addWidget(start);
    // The sheet opens with its keys on "Start the Quiz", so Enter starts at once.
    setFocusProxy(start);
}

void CustomStartQuizBottomSheet::tell(const QString& message) {
    lastMessage_ = message;
    startTask(QStringLiteral("quiz start toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, message));
}

QCoro::Task<void> CustomStartQuizBottomSheet::startExamApiCall() {
    // A second tap while a start runs would create a second attempt on the server.
    if (running_ || !store_) co_return;
    QPointer<CustomStartQuizBottomSheet> self(this);
    QPointer<TestCategoryStore> store(store_);
    const auto& held = store->getTodayQuizData();
    const QString quizId = held ? held->quizId.value_or(QString()) : QString();
    const QString durationText = held ? held->timeDuration.value_or(QString()) : QString();
    qCInfo(lcQuizStart).noquote() << "timeDuration:" << durationText;
    // The length is read once, by the rule the attempt's countdown reads it with. One that cannot
    // be read stops here, before any request; the student is told so, since a start button that
    // silently does nothing leaves them stuck with no way on.
    const std::optional<quiz_time::AttemptTimes> times = quiz_time::attemptTimes(Clock::now(), durationText);
    if (!times) {
        tell(ExamDuration::kCannotStart);
        co_return;
    }
    const QString startTime = times->start;
    const QString endTime = times->end;
    running_ = true;
    auto paper = store->onGetQuizExamPaperDataApiCall(quizId);
    co_await std::move(paper);
    if (!self || !store) co_return;
    // The held quiz carries the loaded paper from now on: the attempt screen, and any screen that
    // reads today's quiz after the sheet closes, sees these questions.
    store->setTodayQuizTest(quiz_paper_questions::forAttempt(store->quizExamPaperData()));
    // A start that leaves the attempt unchanged (offline, no reply) would hand over the id of an
    // earlier attempt: every answer would go into it. Such a start stops here.
    const auto& before = store->startQuizExam();
    const QString previousId = before ? before->sId.value_or(QString()) : QString();
    auto create = store->startCreateQuizExam(quizId, startTime, endTime);
    co_await std::move(create);
    if (!self || !store) co_return;
    running_ = false;
    const auto& quiz = store->getTodayQuizData();
    if (!quiz || !quiz->test || quiz->test->isEmpty()) {
        tell(QStringLiteral("Exam Paper Not Found!"));
        co_return;
    }
    const auto& created = store->startQuizExam();
    if (created && created->err && created->err->message) {
        tell(*created->err->message);
        co_return;
    }
    const QString attemptId = created ? created->sId.value_or(QString()) : QString();
    if (attemptId.isEmpty() || attemptId == previousId) {
        tell(QStringLiteral("The quiz could not be started. Check your connection and try again."));
        co_return;
    }
    emit attemptOpened(attemptId);
    kit_host::openRoute(this, quiz_of_the_day::attemptRoute(),
                        QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(*quiz)},
                                    {QStringLiteral("userexamId"), attemptId},
                                    {QStringLiteral("isPracticeExam"), created->isPractice.value_or(false)},
                                    {QStringLiteral("id"), quizId},
                                    {QStringLiteral("type"), QStringLiteral("topic")}});
    // The sheet sits above every page: left open it would cover the attempt.
    kit_host::close(this);
}
