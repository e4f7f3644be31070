/*
 * Shows the instructions of a custom module's test, lets the student pick one timer for the whole
 * exam or a section-wise split, and starts the attempt. Every visible change goes through
 * rebuild(), which derives the shell's props again from the input, choice_ and starting_. A start
 * first offers a kept section-wise attempt, then fetches the questions, creates a user exam and
 * opens either the normal exam route or the section player. Resuming skips the creation and reuses
 * the kept exam. The start and resume steps are coroutines that suspend on network and dialogs, so
 * they look at a QPointer to the page before going on.
 */
#include "app/modules/custom_module_hub/view/custom_module_instruction_screen.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_module_hub/store/custom_practice_rules.h"
#include "app/modules/custom_module_hub/store/module_instruction_content.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/attempt/section_plan.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/mcq_instruction_shell.h"
#include "app/widgets/styled_text.h"
#include "app/modules/custom_module_hub/store/step_failure.h"

namespace {

Q_LOGGING_CATEGORY(instructionLog, "mF9gU")

// The replacement resolves only when the attempt closes; nothing waits on its value.
QCoro::Task<void> instructionAwait(QCoro::Task<QVariant> route) {
    // Awaiting here gives the route's task an owner until the attempt closes; the QVariant it
    // yields is dropped.
    co_await std::move(route);
}

// Offline the API client queues the answer, so it is not lost with the store gone.
QCoro::Task<void> moduleAnswerPost(QPointer<TestCategoryStore> tests, ApiService::AnswerWrite write) {
    // The attempt can outlive the store, so the pointer is tested at each answer: with the store
    // alive the answer goes through it, otherwise straight to the API with the same write.
    if (tests) {
        auto send = tests->userAnswerCustomTest(nullptr, write);
        co_await std::move(send);
    } else {
        const ApiService api;
        auto send = api.userAnswerExamCustomTest(write);
        co_await std::move(send);
    }
}

// A custom test is submitted by asking for its report by submission; the report shown is that
// reply, when it is of this attempt.
QCoro::Task<std::optional<SectionedAttemptHost::ResultPage>> moduleSubmission(QString userExamId, QString moduleId, QString title) {
    // The service object is a local of the coroutine, so it lives in its frame and lasts until the
    // awaited reply has arrived.
    const ApiService api;
    auto submit = api.reportsByCustomTestExam(userExamId);
    const CustomTestReportByCategoryModel report = co_await std::move(submit);
    // Only a reply that names a different attempt is turned down. A report with no id, or an empty
    // one, is accepted: asked for "A", a reply for "B" gives nullopt, while a reply without an id
    // is shown.
    if (report.userExamId && !report.userExamId->isEmpty() && *report.userExamId != userExamId) co_return std::nullopt;
    // The page is described by route name and arguments, not built here, so the submission needs
    // nothing from the instruction screen, which is gone by then.
    co_return SectionedAttemptHost::ResultPage{custom_tests::reportRoute(),
                                               {{QStringLiteral("report"), QVariant::fromValue(report)},
                                                {QStringLiteral("title"), title},
                                                {QStringLiteral("userexamId"), userExamId},
                                                {QStringLiteral("examId"), moduleId}}};
}

}  // namespace

CustomModuleInstructionScreen::CustomModuleInstructionScreen(Input input, QWidget* parent) : QWidget(parent), in_(std::move(input)) {
    setObjectName(QStringLiteral("customModuleInstructionScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    // The shell starts with empty props and gets its real ones from rebuild() below, which reads
    // shell_ and so must come after this.
    shell_ = new McqInstructionShell({}, this);
    page->addWidget(shell_);
    rebuild();
}

void CustomModuleInstructionScreen::rebuild() {
    using module_instruction_content::Rule;
    using module_instruction_content::Stat;
    // The parsed duration is in whole minutes: 90 gives 5400 seconds. Widening to qint64 before
    // multiplying keeps a large value from overflowing int.
    const qint64 totalSeconds = qint64(custom_practice_rules::parseTimeToMinutes(in_.timeDuration)) * 60;
    McqInstructionShell::Props p;
    p.title = QStringLiteral("Custom Module");
    p.heading = in_.moduleName;
    p.subtitle = QStringLiteral("Test mode \u00B7 Score after submit");
    for (const Stat& s : module_instruction_content::stats(in_.numberOfQuestions, in_.timeDuration, in_.negativeMarkingPreset))
        p.stats << InstructionStat{s.icon, s.label, s.value};
    for (const Rule& r : module_instruction_content::rules(in_.negativeMarkingPreset)) p.rules << InstructionRule{r.text, r.emphasis, r.icon};
    p.onStart = [this] { startTask(QStringLiteral("CustomModuleInstruction.start"), startExam()); };
    p.startLabel = QStringLiteral("Attempt Exam");
    // This is how starting_ reaches the button, so code that changes the flag has to call
    // rebuild() for the student to see it.
    p.isLoading = starting_;
    p.accentColor = AppTokens::warning(this);
    p.requireAcknowledgement = true;
    // A split needs both a time and a question count. If either is zero no picker is shown and
    // choice_ keeps the value it has.
    if (totalSeconds > 0 && in_.numberOfQuestions > 0) p.extra = buildModePicker(totalSeconds);
    // The tick is read before the new props go in and put back if they cleared it, so changing the
    // mode or a failed start doesn't make the student acknowledge the rules again. The second
    // check matters because the call is a toggle: on a tick that survived, it would remove it.
    const bool acknowledged = shell_->acknowledged();
    shell_->setProps(std::move(p));
    if (acknowledged && !shell_->acknowledged()) shell_->toggleAcknowledged();
}

void CustomModuleInstructionScreen::setChoice(ExamModeChoice choice) {
    // Tapping the tile already chosen ends here, without building the picker anew.
    if (choice_ == choice) return;
    // startExamSteps() reads this only after the user exam has been created, so the mode selected
    // at that moment decides which player opens.
    choice_ = choice;
    rebuild();
}

QWidget* CustomModuleInstructionScreen::buildModePicker(qint64 totalSeconds) {
    using namespace hub_parts;
    // Made without a parent: the caller hands it to the shell through the props. The tiles and
    // labels are children of this box and go with it.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("examModePicker"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    col->addWidget(styledText(QStringLiteral("EXAM MODE"), &AppTokens::caption, box, 800, &AppTokens::muted));
    const auto facts = module_instruction_content::ModeFacts::of(in_.numberOfQuestions, totalSeconds);
    // These facts come from the module's configured question count. The attempt's own sections are
    // cut later, in startSectioned(), from the number of questions really fetched.
    const SectionSplitFacts split = sectionSplitFacts(int(totalSeconds), int(in_.numberOfQuestions));
    struct Option {
        ExamModeChoice choice;
        QString icon, title, description, fact1, fact2, name;
    };
    const QList<Option> options{
        {ExamModeChoice::normal, QStringLiteral("timer"), QStringLiteral("Normal mode"),
         QStringLiteral("One timer for the full exam. Move freely between any question."), facts.normalCount, facts.normalTime, QStringLiteral("normalMode")},
        {ExamModeChoice::sectionWise, QStringLiteral("view_module"), QStringLiteral("Section-wise"), split.description, split.questions,
         split.time, QStringLiteral("sectionWiseMode")}};
    for (const Option& o : options) {
        const bool chosen = choice_ == o.choice;
        // The choice is copied into the handler because the options list is local to this function
        // and is gone by the time a tile is tapped.
        auto* tile = new TapPanel(o.title + (chosen ? QStringLiteral(", selected") : QString()), [this, c = o.choice] { setChoice(c); }, box);
        tile->setObjectName(o.name);
        tile->setEmphasised(chosen);
        auto* row = new QHBoxLayout;
        row->addWidget(new KitIconView(o.icon, 22, &AppTokens::accent, tile));
        auto* names = new QVBoxLayout;
        names->addWidget(styledText(o.title, &AppTokens::titleSm, tile, 800));
        auto* d = styledText(o.description, &AppTokens::caption, tile, 0, &AppTokens::ink2);
        d->setMaxLines(2);
        names->addWidget(d);
        // This layout hides the ModeFacts of the same name above; the option list has already
        // taken its strings from those.
        auto* facts = new QHBoxLayout;
        facts->setSpacing(Space::s6);
        facts->addWidget(pill(o.fact1, &AppTokens::ink2, tile));
        facts->addWidget(pill(o.fact2, &AppTokens::ink2, tile));
        facts->addStretch();
        names->addLayout(facts);
        row->addLayout(names, 1);
        row->addWidget(new KitIconView(chosen ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"), 22,
                                       chosen ? &AppTokens::accent : &AppTokens::muted, tile));
        tile->column()->addLayout(row);
        tile->seal();
        col->addWidget(tile);
    }
    return box;
}

QCoro::Task<QList<test_data::TestData>> CustomModuleInstructionScreen::fetchQuestionsWithFallback() {
    // The store may be absent. The list then stays empty and the legacy request below becomes the
    // only source.
    QPointer<BookmarkNewStore> store = AppScope::find<BookmarkNewStore>(this);
    qCInfo(instructionLog).noquote() << "[mF9gU] test.instructions fetch customTestId=" + in_.moduleId;
    QList<test_data::TestData> questions;
    if (store) {
        auto fetch = store->ongetBookmarkMacqQuestionsListApiCall(QStringLiteral("All Questions"), in_.moduleId, true, false, true);
        questions = co_await std::move(fetch);
    }
    qCInfo(instructionLog).noquote() << "[mF9gU] test.instructions primary length=" << questions.size();
    if (questions.isEmpty()) {
        qCInfo(instructionLog).noquote() << "[mF9gU] test.instructions primary EMPTY \u2014 hitting legacy getAllQuestion fallback";
        ApiService api;
        auto fallback = api.getCustomTestAllQuestionsFallback(in_.moduleId);
        QList<test_data::TestData> more = co_await std::move(fallback);
        qCInfo(instructionLog).noquote() << "[mF9gU] test.instructions fallback length=" << more.size();
        // An empty result therefore means that neither source had questions. Callers treat it as a
        // refusal to start, not as an error thrown.
        if (!more.isEmpty()) questions = std::move(more);
    }
    co_return questions;
}

void CustomModuleInstructionScreen::fail(const QString& message) {
    // The flag is cleared before rebuild() because the rebuild copies it into the button's loading
    // state; the other way round the button would stay busy.
    starting_ = false;
    rebuild();
    startTask(QStringLiteral("CustomModuleInstruction.toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, message));
}

QCoro::Task<void> CustomModuleInstructionScreen::startExam() {
    QPointer<CustomModuleInstructionScreen> self(this);
    auto run = custom_module_hub::failureOf(startExamSteps());
    // Refusals that the steps report themselves through fail() end normally and come back as a
    // null string, so only an unexpected fault gets the general message and the student never sees
    // two toasts for one start.
    const QString error = co_await std::move(run);
    if (error.isNull()) co_return;
    // A fault part-way must leave the start button usable again.
    qCWarning(instructionLog).noquote() << "CustomModuleInstruction._startExam failed: " + error;
    if (self) fail(QStringLiteral("Couldn't start the exam. Please try again in a moment."));
}

QCoro::Task<void> CustomModuleInstructionScreen::startExamSteps() {
    QPointer<CustomModuleInstructionScreen> self(this);
    // A second tap while an earlier start is still waiting on the network or a dialog ends here,
    // so one page can't create two user exams at once.
    if (starting_) co_return;
    // A time the exam clock can't run is refused before anything of an attempt is made.
    if (const QString refusal = custom_practice_rules::startRefusal(in_.timeDuration); !refusal.isEmpty()) co_return fail(refusal);
    // Set before the first co_await, so no other tap can run between the check above and this
    // line.
    starting_ = true;
    rebuild();
    // A kept section-wise attempt is offered whichever mode is selected now, and before any
    // questions are fetched or a new exam is created.
    if (const std::optional<ModuleSectionedResume::Saved> saved = ModuleSectionedResume(Preferences::instance()).peek(in_.moduleId)) {
        auto offer = offerPaused(*saved);
        const std::optional<bool> continued = co_await std::move(offer);
        if (!self) co_return;
        // The answer has three values: none means the student backed out and the page returns to
        // idle, true continues the kept attempt, and false means it was discarded and the fresh
        // start goes on below.
        if (!continued) {
            starting_ = false;
            co_return rebuild();
        }
        if (*continued) {
            // starting_ stays set through this call; continueSectioned() clears it itself, either
            // by failing or just before it opens the player.
            auto resume = continueSectioned(*saved);
            co_await std::move(resume);
            co_return;
        }
    }
    auto fetch = fetchQuestionsWithFallback();
    const QList<test_data::TestData> questions = co_await std::move(fetch);
    if (!self) co_return;
    if (questions.isEmpty()) {
        // No questions from either source: stop before a user exam is made for nothing.
        fail(QStringLiteral("This module has no questions to attempt yet."));
        co_return;
    }
    // Looked up before the exam is created, since the creation goes through it.
    QPointer<BookmarkNewStore> store = AppScope::find<BookmarkNewStore>(this);
    if (!store) {
        fail(QStringLiteral("Couldn't start the exam. Please try again in a moment."));
        co_return;
    }
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    // The same sum as in rebuild(), so the clock matches the instructions. For 90 minutes it is
    // 5400 seconds: end_time lies an hour and a half after the start, and the normal exam's
    // duration below reads 01:30:00.
    const qint64 totalSeconds = qint64(custom_practice_rules::parseTimeToMinutes(in_.timeDuration)) * 60;
    const QDateTime end = start.addSecs(totalSeconds);
    // Both times are local wall time, as QDateTime gives it from an epoch value, and the format
    // writes no zone or offset.
    const Json body{{"customTest_id", in_.moduleId.toStdString()},
                    {"start_time", start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()},
                    {"isAll", true},
                    {"end_time", end.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()},
                    {"isAllQSolve", true},
                    // Said outright, so a server that files an unmarked start as practice keeps
                    // this one a timed test.
                    {"isPractice", false}};
    auto create = store->onCreateCustomeExamApiCall(QStringLiteral("Custom"), body);
    const std::optional<Json> reply = co_await std::move(create);
    if (!self) co_return;
    // Each test guards the next: reading a missing key from a const Json object is undefined, and
    // converting a non-string throws. Any reply of the wrong shape leaves the id empty and is
    // handled as a failed creation.
    const QString id = reply && reply->is_object() && reply->contains("_id") && (*reply)["_id"].is_string()
                           ? QString::fromStdString((*reply)["_id"].get<std::string>()) : QString();
    if (id.isEmpty()) {
        fail(QStringLiteral("Couldn't start the exam. Please try again in a moment."));
        co_return;
    }
    // The shared store gets the questions and type before either player opens, for the normal and
    // the section-wise path alike.
    if (auto* tests = AppScope::find<TestCategoryStore>(this)) {
        tests->setQutestionList(questions);
        tests->setType(QStringLiteral("Custom"));
    }
    starting_ = false;
    // Sections divide up the total time, so without a positive total the attempt takes the normal
    // route even when section-wise is selected.
    if (choice_ == ExamModeChoice::sectionWise && totalSeconds > 0) {
        startSectioned(questions, id, totalSeconds);
        co_return;
    }
    TestExamPaperListModel paper;
    paper.examName = in_.moduleName;
    paper.test = questions;
    paper.day = QStringLiteral("0");
    // The clock the instructions promise: the module's time, counted down from the start.
    if (totalSeconds > 0)
        paper.timeDuration = QStringLiteral("%1:%2:%3")
                                 .arg(totalSeconds / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(totalSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(totalSeconds % 60, 2, 10, QLatin1Char('0'));
    // The page replaces this one on the stack, and the task is started detached because it lasts
    // as long as the attempt.
    if (Navigator* nav = Navigator::of(this))
        startTask(QStringLiteral("CustomModuleInstruction.testExams"), instructionAwait(nav->pushReplacementNamed(QStringLiteral("testExams"),
                                            QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper)}, {QStringLiteral("userexamId"), id},
                                                        {QStringLiteral("isPracticeExam"), false},           {QStringLiteral("id"), in_.moduleId},
                                                        {QStringLiteral("isAll"), true},                     {QStringLiteral("isCustom"), true},
                                                        {QStringLiteral("mainId"), in_.moduleId},            {QStringLiteral("type"), QStringLiteral("Custom")}})));
}

void CustomModuleInstructionScreen::startSectioned(const QList<test_data::TestData>& questions, const QString& userExamId, qint64 totalSeconds) {
    SectionedAttemptHost::Setup setup;
    setup.questions = module_instruction_content::attemptQuestions(questions);
    setup.attempt.userExamId = userExamId;
    // The ids are recorded in the order the questions are played. continueSectioned() relies on
    // that order to line up a newly fetched list with the kept progress.
    for (const AttemptQuestion& q : setup.questions) setup.attempt.questionIds << q.id;
    // The section split uses the size of the converted list, so it covers exactly the questions
    // handed to the player.
    setup.attempt.sections = synthesizeSections(int(totalSeconds), int(setup.questions.size()));
    openSectioned(std::move(setup));
}

QCoro::Task<std::optional<bool>> CustomModuleInstructionScreen::offerPaused(ModuleSectionedResume::Saved saved) {
    QPointer<CustomModuleInstructionScreen> self(this);
    // The kept index counts from zero, so index 4 is shown as question 5. value() yields an empty
    // section for an index outside the list, where operator[] would not be allowed.
    const QString where = QStringLiteral("You left this module's section-wise test in %1 at question %2.")
                              .arg(saved.sections.value(saved.progress.sectionIndex).label)
                              .arg(saved.progress.questionIndex + 1);
    const QString kept = saved.isOver() ? QStringLiteral(" Its time is up: it is submitted when you continue.")
                                        : QStringLiteral(" Its answers and the section's time left are kept.");
    auto asked = ExitConfirmDialog::show(this, {QStringLiteral("Continue your attempt?"), where + kept, QStringLiteral("Start new"),
                                                QStringLiteral("Continue"), QStringLiteral("play_circle")});
    const QVariant answer = co_await std::move(asked);
    // A null answer is a dialog closed without choosing, which must not count as "Start new":
    // false leads on to the discard.
    if (!self || answer.isNull()) co_return std::nullopt;
    if (answer.toBool()) co_return true;
    // Its answers are the student's work: they go only on a second, explicit word.
    auto confirm = SectionedAttemptHost::confirmDiscard(this);
    const bool discard = co_await std::move(confirm);
    if (!self || !discard) co_return std::nullopt;
    // Clearing waits until both dialogs are answered; before this line, backing out leaves the
    // kept attempt as it was.
    ModuleSectionedResume(Preferences::instance()).clear(in_.moduleId);
    co_return false;
}

// The same attempt on the server: its questions in the order it was started with.
QCoro::Task<void> CustomModuleInstructionScreen::continueSectioned(ModuleSectionedResume::Saved saved) {
    QPointer<CustomModuleInstructionScreen> self(this);
    auto fetch = fetchQuestionsWithFallback();
    const QList<test_data::TestData> questions = co_await std::move(fetch);
    if (!self) co_return;
    // The server's order may differ from the one the attempt began with, and the kept question
    // index only has meaning in the latter.
    const QList<test_data::TestData> ordered = SectionedAttemptKeep::inAttemptOrder(questions, saved.questionIds);
    // Nothing kept is cleared on this path, so the student can try to continue again.
    if (ordered.isEmpty())
        co_return fail(QStringLiteral("Couldn't load this attempt's questions. Please try again in a moment."));
    if (auto* tests = AppScope::find<TestCategoryStore>(this)) {
        tests->setQutestionList(ordered);
        tests->setType(QStringLiteral("Custom"));
    }
    starting_ = false;
    SectionedAttemptHost::Setup setup;
    setup.questions = module_instruction_content::attemptQuestions(ordered);
    // Moved only now, after its question ids were used above. It brings the existing user exam id,
    // sections and progress, which is why no new exam is created.
    setup.attempt = std::move(saved);
    setup.resumed = true;
    openSectioned(std::move(setup));
}

// The module's attempt on the section player: its answers go as custom-test answers, its
// submission is the custom test's, and one that does not reach the server stays kept here,
// submitted when the student continues it.
void CustomModuleInstructionScreen::openSectioned(SectionedAttemptHost::Setup setup) {
    // The owner is the same module id that startExamSteps() peeks with and offerPaused() clears
    // by. The fields set here are common to fresh and resumed attempts; the callers fill in the
    // rest.
    setup.ownerId = in_.moduleId;
    setup.title = in_.moduleName;
    setup.mode = AttemptMode::custom;
    setup.leaveMessage = QStringLiteral("Your answers and the section's time left are kept. Continue from this module's Test.");
    setup.unsentNotice = QStringLiteral("Couldn't submit yet: your answers are kept on this device. "
                                        "Open this module's test again to submit them.");
    // The backend outlives this page, so its callbacks hold a guarded store pointer and copies of
    // the id and title, never `this`.
    QPointer<TestCategoryStore> tests = AppScope::find<TestCategoryStore>(this);
    SectionedAttemptHost::Backend backend;
    backend.postAnswer = [tests](ApiService::AnswerWrite write) { return moduleAnswerPost(tests, std::move(write)); };
    backend.submit = [moduleId = in_.moduleId, title = in_.moduleName](QString userExamId) {
        return moduleSubmission(userExamId, moduleId, title);
    };
    QWidget* page = SectionedAttemptHost::createPage(std::move(setup), ModuleSectionedResume(Preferences::instance()), std::move(backend));
    // The attempt takes this page's place: back from it lands on the hub.
    Navigator* nav = Navigator::of(this);
    if (!nav) {
        // The new page has no parent yet, so without a navigator to take it over it has to be
        // deleted by hand.
        delete page;
        return;
    }
    // The navigator was found before this page leaves the stack, so the push below doesn't depend
    // on a page that is closing. Popping first is what puts the attempt directly above the hub.
    kit_host::maybePop(this);
    kit_host::openPage(nav, page, QStringLiteral("customModuleSectionedAttempt"));
}
