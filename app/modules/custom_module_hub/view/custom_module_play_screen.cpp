/*
 * Draws one module's page from scratch whenever something it depends on changes. The first show
 * looks up the shared store, subscribes to its data and loading signals and asks for the module's
 * analysis; both signals lead back to rebuild, which reads the store and the starting flag and
 * keeps no other view state. A start runs through a guarded coroutine that fetches the questions,
 * creates the exam on the server and hands both to the player route. The page or the store can go
 * away during each wait, so the coroutines hold QPointers and check them before touching members
 * again.
 */
#include "app/modules/custom_module_hub/view/custom_module_play_screen.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/custom_module_hub/store/custom_practice_rules.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/practice_bottom_sheet.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"
#include "app/modules/custom_module_hub/store/step_failure.h"

namespace {

Q_LOGGING_CATEGORY(playLog, "pelskora.custom_module.play")

QWidget* playStat(const QString& label, qint64 value, hub_parts::Token tone, QWidget* parent) {
    // One figure above its label, both centred. The row that holds it decides its width.
    auto* box = new QWidget(parent);
    // Names the whole box for screen readers, such as "Skipped: 4", so that the figure is
    // announced together with what it counts.
    box->setAccessibleName(QStringLiteral("%1: %2").arg(label).arg(value));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s2);
    auto* v = styledText(QString::number(value), &AppTokens::titleMd, box, 800, tone);
    v->setAlignment(Qt::AlignCenter);
    col->addWidget(v);
    auto* l = styledText(label, &AppTokens::caption, box, 0, &AppTokens::muted);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return box;
}

QHBoxLayout* playRow(const QList<QWidget*>& items) {
    auto* row = new QHBoxLayout;
    // Equal stretch splits the width evenly: two stats get a half each, three a third each. The
    // widgets already have the card as parent, so the row can be filled before it is added to the
    // card's layout.
    for (QWidget* w : items) row->addWidget(w, 1);
    return row;
}

}  // namespace

// Builds only what stays for the life of the page: the bar with the back button and title, and the
// scroll area. The column inside it remains empty until the first show, when the store is looked
// up and rebuild runs. Before that store_ is null, so a start attempted that early returns without
// doing anything.
CustomModulePlayScreen::CustomModulePlayScreen(Input input, QWidget* parent) : QWidget(parent), in_(std::move(input)) {
    setObjectName(QStringLiteral("customModulePlayScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), this);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &QAbstractButton::clicked, this, [this] { kit_host::maybePop(this); });
    bar->addWidget(back);
    auto* title = styledText(in_.moduleName, &AppTokens::titleMd, this, 800);
    title->setSingleLine();
    bar->addWidget(title, 1);
    page->addLayout(bar);
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), Space::s12);
    body_ = scroll.body;
    column_ = scroll.column;
    page->addWidget(scroll.area, 1);
}

void CustomModulePlayScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page becomes visible again, for example after being
    // hidden. Without this flag each of them would add two more connections, so one store signal
    // would rebuild the page several times, and would request the analysis again.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<BookmarkNewStore>(this);
    if (store_) {
        // The signals are connected before the request goes out, so that a loading change raised
        // while the request starts is not missed. With this page as context, the connections end
        // when it is destroyed.
        connect(store_, &BookmarkNewStore::examsDataChanged, this, [this] { rebuild(); });
        connect(store_, &BookmarkNewStore::isLoadingChanged, this, [this] { rebuild(); });
        startTask(QStringLiteral("CustomModulePlay.analysis"), store_->ongetCustomAnalysisApiCall(in_.type, in_.moduleId, in_.isAll));
    }
    // Also needed when no store was found: the page then shows the question count alone.
    rebuild();
}

// Throws away the column's content and builds it anew, so no pointer to a widget in it may be kept
// across calls. There are three outcomes: a spinner, the question count alone, or the count
// followed by the practice and test cards.
void CustomModulePlayScreen::rebuild() {
    using namespace hub_parts;
    clearLayout(column_);
    // A load in the shared store or a start in progress replaces everything with the spinner.
    // During a start this also takes the start buttons away, so it cannot be tapped a second time.
    if ((store_ && store_->isLoading()) || starting_) {
        column_->addWidget(spinner(body_));
        column_->addStretch();
        return;
    }
    QVBoxLayout* col = nullptr;
    QWidget* count = cardFrame(body_, &col, Space::s4);
    col->addWidget(new KitIconView(QStringLiteral("help_outline"), 26, &AppTokens::accent, count), 0, Qt::AlignHCenter);
    auto* n = styledText(in_.questionCount, &AppTokens::displayMd, count, 800);
    n->setObjectName(QStringLiteral("playCount"));
    n->setAlignment(Qt::AlignCenter);
    col->addWidget(n);
    auto* l = styledText(QStringLiteral("Questions"), &AppTokens::caption, count, 0, &AppTokens::ink2);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    column_->addWidget(count);
    // Only this module's analysis: the store keeps whichever was loaded last.
    const bool ours = store_ && store_->examsData() && store_->examsDataKey() == BookmarkNewStore::analysisKey(in_.type, in_.moduleId, in_.isAll);
    // The key is made of type, module id and the isAll flag, so the analysis of the same module
    // with the other isAll value does not match either. Until a matching one is there, neither
    // card is drawn and the page offers no start.
    if (ours) {
        const McqExamData& d = *store_->examsData();
        // Used by both the practice button and the test button, so a change here affects both. It
        // captures only the page, not the analysis, and stays valid after this function returns.
        const auto start = [this] {
            Haptics::medium();
            startTask(QStringLiteral("CustomModulePlay.start"), startNewTestAttempt());
        };
        QVBoxLayout* pc = nullptr;
        QWidget* practice = cardFrame(body_, &pc, Space::s8);
        practice->setObjectName(QStringLiteral("playPracticeCard"));
        if (!custom_practice_rules::practiceStarted(d)) {
            pc->addWidget(new KitIconView(QStringLiteral("school"), 28, &AppTokens::accent, practice));
            pc->addWidget(styledText(QStringLiteral("Practice not started"), &AppTokens::titleSm, practice, 800));
            pc->addWidget(styledText(QStringLiteral("Get going \u2014 track your progress as you practice."), &AppTokens::caption,
                                     practice, 0, &AppTokens::ink2));
            pc->addWidget(accentButton(QStringLiteral("Start Practice"), QStringLiteral("play_arrow"), start, practice, false, 44));
        } else {
            // The record is read only in this branch, after practiceStarted has said that there is
            // one to show.
            const PracticeReport& r = custom_practice_rules::practiceRecord(d);
            auto* head = new QHBoxLayout;
            head->addWidget(new KitIconView(QStringLiteral("bolt"), 22, &AppTokens::accent, practice));
            head->addWidget(styledText(QStringLiteral("Practice Mode"), &AppTokens::titleSm, practice, 800), 1);
            pc->addLayout(head);
            if (!d.lastPracticeTime.isEmpty())
                pc->addWidget(styledText(QStringLiteral("Last session \u2014 ") + d.lastPracticeTime, &AppTokens::caption, practice, 0,
                                         &AppTokens::ink2));
            pc->addLayout(playRow({playStat(QStringLiteral("Attempted"), r.attemptedQuestion, &AppTokens::accent, practice),
                                   playStat(QStringLiteral("Skipped"), r.skippedAnswersCount, &AppTokens::muted, practice)}));
            pc->addLayout(playRow({playStat(QStringLiteral("Correct"), r.correctAnswersCount, &AppTokens::success, practice),
                                   playStat(QStringLiteral("Wrong"), r.incorrectAnswersCount, &AppTokens::danger, practice),
                                   playStat(QStringLiteral("Saved"), r.bookmarkCount, &AppTokens::warningYellow, practice)}));
            // A copy of the id, because the tap comes long after this function has returned, while
            // r is only a reference into data that the store may have replaced by then.
            const QString practiceId = r.userExamId;
            pc->addWidget(accentButton(QStringLiteral("Resume Practice"), QStringLiteral("play_arrow"), [this, practiceId] {
                Haptics::medium();
                openPracticeSheet(practiceId);
            }, practice, false, 44));
        }
        column_->addWidget(practice);
        QVBoxLayout* tc = nullptr;
        QWidget* test = cardFrame(body_, &tc, Space::s8);
        test->setObjectName(QStringLiteral("playTestCard"));
        auto* testHead = new QHBoxLayout;
        testHead->addWidget(new KitIconView(QStringLiteral("assignment"), 22, &AppTokens::accent, test));
        testHead->addWidget(styledText(QStringLiteral("Test Mode"), &AppTokens::titleSm, test, 800), 1);
        tc->addLayout(testHead);
        const bool tested = custom_practice_rules::testAttempted(d);
        // Changes the wording, the hint and the button label only; a first attempt and a repeated
        // one run the same start.
        if (tested) {
            tc->addWidget(styledText(QStringLiteral("You have completed this test once. Re-attempt available."), &AppTokens::caption, test,
                                     0, &AppTokens::ink2));
        } else {
            tc->addWidget(new KitIconView(QStringLiteral("hourglass_empty"), 40, &AppTokens::muted, test), 0, Qt::AlignHCenter);
            tc->addWidget(styledText(QStringLiteral("Test not started yet"), &AppTokens::body, test, 700));
            tc->addWidget(styledText(QStringLiteral("Time-limited attempt \u2014 measure your readiness."), &AppTokens::caption, test, 0,
                                     &AppTokens::ink2));
        }
        auto* go = accentButton(tested ? QStringLiteral("Re-attempt Test") : QStringLiteral("Attempt Now"), QStringLiteral("flag"), start,
                                test, false, 44);
        go->setObjectName(QStringLiteral("playTestButton"));
        tc->addWidget(go);
        column_->addWidget(test);
    }
    column_->addStretch();
}

void CustomModulePlayScreen::say(const QString& message) {
    startTask(QStringLiteral("CustomModulePlay.toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, message));
}

// Runs the start and turns a failure inside it into a log line and a message. Without this, an
// error thrown after the starting flag was set would leave the page on its spinner for good.
QCoro::Task<void> CustomModulePlayScreen::startNewTestAttempt() {
    QPointer<CustomModulePlayScreen> self(this);
    auto run = custom_module_hub::failureOf(startSteps());
    const QString error = co_await std::move(run);
    // A null string means that the steps ended normally, which includes a refusal or a stop they
    // have already reported themselves. The test is for null and not for empty, so a failure with
    // an empty text still counts as one.
    if (error.isNull()) co_return;
    // Logged before the page is checked, since the log needs nothing from it and the failure is
    // recorded even if the user has left.
    qCWarning(playLog).noquote() << "CustomModulePlay._startNewTestAttempt failed: " + error;
    if (!self) co_return;
    // The flag has to fall before the rebuild, which would otherwise draw the spinner again.
    starting_ = false;
    rebuild();
    say(QStringLiteral("Couldn't open practice. Please try again in a moment. (") + error + QLatin1Char(')'));
}

// The order is: refuse, mark as starting, fetch questions, create the exam, open the player. The
// exam is created only once there are questions, so an empty module or a failed fetch leaves no
// exam without content on the server.
QCoro::Task<void> CustomModulePlayScreen::startSteps() {
    QPointer<CustomModulePlayScreen> self(this);
    QPointer<BookmarkNewStore> store = store_;
    // A second call during a start ends silently here and leaves the flag alone, because it
    // belongs to the first call.
    if (!store || starting_) co_return;
    // Checked before the flag is set, so a refused duration needs no clean-up and the cards stay
    // on screen.
    if (const QString refusal = custom_practice_rules::startRefusal(in_.timeDuration); !refusal.isEmpty()) co_return say(refusal);
    starting_ = true;
    rebuild();
    auto fetch = store->ongetBookmarkMacqQuestionsListApiCall(QStringLiteral("All Questions"), in_.moduleId, in_.isAll, false, true);
    const QList<test_data::TestData> questions = co_await std::move(fetch);
    // The store is checked along with the page because it is used again below, for the connection
    // state and for creating the exam.
    if (!self || !store) co_return;
    // The common way out once the flag is set: clear it, bring the cards back, then say why. It
    // touches the page, so it may be called only after a check that the page still exists.
    const auto stop = [&](const QString& why) {
        starting_ = false;
        rebuild();
        say(why);
    };
    // Offline or an empty module: say so instead of opening a player with nothing in it.
    if (questions.isEmpty())
        co_return stop(store->isConnected() ? QStringLiteral("This module has no questions yet.")
                                            : QStringLiteral("You're offline. Connect to start this attempt."));
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    // Minutes become seconds in 64 bits, as the cast comes before the multiplication. A duration
    // parsed as 90 minutes puts the end 5400 seconds after the start.
    const QDateTime end = start.addSecs(qint64(custom_practice_rules::parseTimeToMinutes(in_.timeDuration)) * 60);
    // Both times are written as local time with milliseconds and without a zone or offset, so the
    // text alone does not tell which zone it is in.
    const Json body{{"customTest_id", in_.moduleId.toStdString()},
                    {"start_time", start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()},
                    {"isAll", in_.isAll},
                    {"end_time", end.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()},
                    {"isAllQSolve", in_.isAll}};
    auto create = store->onCreateCustomeExamApiCall(in_.type, body);
    const std::optional<Json> reply = co_await std::move(create);
    // Only the page is checked this time, since the store is not used after this point.
    if (!self) co_return;
    // The id is taken only from an object whose "_id" is a string. The checks run in this order
    // because reading a missing key of a const object is undefined and converting another type
    // throws. A numeric id of 42, like no reply at all, gives an empty id and ends in the message
    // below.
    const QString id = reply && reply->is_object() && reply->contains("_id") && (*reply)["_id"].is_string()
                           ? QString::fromStdString((*reply)["_id"].get<std::string>()) : QString();
    if (id.isEmpty()) co_return stop(QStringLiteral("Couldn't open practice. Please try again in a moment."));
    // Cleared before the player opens, so that the page underneath shows its cards and not a
    // spinner when the user comes back.
    starting_ = false;
    rebuild();
    TestExamPaperListModel paper;
    paper.examName = in_.moduleName;
    // The player receives the questions already fetched above, together with the id of the exam
    // just created.
    paper.test = questions;
    paper.day = QStringLiteral("0");
    kit_host::openRoute(this, QStringLiteral("practicetestExams"),
                        QVariantMap{{QStringLiteral("testData"), QVariant::fromValue(paper)}, {QStringLiteral("userexamId"), id},
                                    {QStringLiteral("isPracticeExam"), true},            {QStringLiteral("id"), in_.moduleId},
                                    {QStringLiteral("isAll"), in_.isAll},                {QStringLiteral("isCustom"), true},
                                    {QStringLiteral("mainId"), in_.moduleId},            {QStringLiteral("type"), in_.type}});
}

// Picks up an existing practice by its exam id, so it neither creates an exam nor touches the
// starting flag. The sheet's input is filled by position: a field added or moved in that struct
// shifts the values here.
void CustomModulePlayScreen::openPracticeSheet(const QString& practiceUserExamId) {
    PracticeBottomSheet::Input in{practiceUserExamId, in_.moduleId, QStringLiteral("Custom"), in_.timeDuration, in_.moduleName, false, true};
    startTask(QStringLiteral("CustomModulePlay.sheet"), PracticeBottomSheet::show(this, in, kit_sheet_actions::practice(), true));
}
