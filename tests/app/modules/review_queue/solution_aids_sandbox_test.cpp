/*
 * Drives the solution aids, the sticky notes, the bookmark sheet and the daily review as a user
 * would, with Qt test events on real widgets talking to a sandbox server. Test slots begin by
 * building an AidsWorld, which brings up the window, the routes and the signed-in student, and
 * stop at once if it is not ready. Most steps follow one pattern: start an action, poll until a
 * widget or signal appears, then compare texts, counters or stored values. Widgets and test code
 * share the Preferences singleton, so values seeded there before a screen opens are what that
 * screen reads.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/attempt_engine/store/daily_review_service.h"
#include "app/modules/exam_report/view/why_wrong_drawer.h"
#include "app/modules/review_queue/review_queue.h"
#include "app/modules/review_queue/view/audio_explain_button.h"
#include "app/modules/review_queue/view/bookmark_categories_sheet.h"
#include "app/modules/review_queue/view/confidence_rater.h"
#include "app/modules/review_queue/view/daily_review_screen.h"
#include "app/modules/review_queue/view/daily_review_session_screen.h"
#include "app/modules/review_queue/view/solution_action_bar.h"
#include "app/modules/review_queue/view/sticky_notes_panel.h"
#include "app/modules/review_queue/view/streak_celebration_sheet.h"
#include "app/services/storage/preferences.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/overlays.h"
#include "app/shell/navigator.h"
#include "app/widgets/discuss_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace review_queue_module {
// The three registerModule functions share one signature and differ by namespace alone, so a test
// can pick which modules take part by calling just those it needs.
void registerModule(ModuleRegistry& registry);
}
namespace tutor_module {
void registerModule(ModuleRegistry& registry);
}

namespace solutions_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

// The demo student against the sandbox, with a submitted cardiology attempt (two wrong answers,
// then a right one) when asked.
struct AidsWorld {
    // Owns the window, the navigator and the record of opened pages. As a member it is destroyed
    // after the body of ~AidsWorld has run, so the cleanup there can still use it.
    testing_support::SandboxScreenWorld world;
    // Stays empty until submitAttempt() has run; tests that need an attempt must call that first.
    std::string attemptId;

    // Returns early when the sandbox is not ready, leaving no routes set and the window unshown. A
    // test therefore has to check world.ready() before it touches anything else.
    explicit AidsWorld(bool dark = false) : world(QStringLiteral("review_queue"), dark, {1000, 760}) {
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        review_queue_module::registerModule(registry);
        // Routes are handed over before the window is shown, and from this registry alone.
        world.useRoutes(registry.routes());
        // The tutor's stores (its chat entries); its pages stay outside, so what opens is recorded.
        ModuleRegistry tutor(steps);
        tutor_module::registerModule(tutor);
        world.window()->show();
    }
    // Cleanup sits in the destructor because a failing QVERIFY or QCOMPARE returns from the test
    // slot at that point. Overlays go first, one at a time until dismissTop finds none, then the
    // pages beneath them.
    ~AidsWorld() {
        while (Overlays::dismissTop(world.window())) QTest::qWait(10);
        // The predicate never accepts a route, so popping does not stop early at some page. The
        // short wait afterwards runs the event loop, which lets deferred deletions happen while
        // the window still exists.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // Sends a request as the signed-in student and blocks until the reply is there, so tests can
    // read server state in a straight line. A null body is sent as no bytes at all rather than as
    // the text "null". The status is not looked at: a refusal shows up just in the parsed body.
    Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // Unwraps replies that carry their payload under "data" and passes others through whole, so
    // callers read fields the same way for both shapes.
    Json data(const Json& reply) { return reply.contains("data") ? reply["data"] : reply; }

    // The order matters: creating the attempt yields the id that the answers and the final report
    // request carry. The report is asked for last, when the three answers have been posted. Start
    // and end use the same instant, so the attempt has no length of its own.
    void submitAttempt() {
        const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
        const Json created = call("POST", QStringLiteral("/v2/UserExam/create"), Json{{"exam_id", "exam-card-t1"}, {"start_time", now}, {"end_time", now}});
        attemptId = created.value("_id", std::string());
        // Tests rely on these picks: q-card-003 is the one rated by the confidence test, and
        // q-card-002 with "A" is the wrong answer given to the action bar.
        const std::pair<const char*, const char*> answers[] = {{"q-card-001", "A"}, {"q-card-002", "A"}, {"q-card-003", "B"}};
        for (const auto& [question, option] : answers)
            call("POST", QStringLiteral("/UserAnswer/v2/createV2"), Json{{"userExam_id", attemptId}, {"question_id", question}, {"selected_option", option},
                                                                        {"timePerQuestion", "00:00:35"}, {"attempted", true}});
        call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(attemptId));
    }

    // The visible control of the window with this accessible name.
    template <typename T = Tappable>
    T* control(const QString& name) {
        // Hidden widgets are skipped because a control of a closed sheet or an earlier page may
        // still be a child of the window under the same name. The first visible match wins; with
        // none the result is null, so tests wait for the control before clicking when it appears
        // late.
        for (T* b : world.window()->findChildren<T*>())
            if (b->isVisible() && b->accessibleName() == name) return b;
        return nullptr;
    }
    // Polls the window until a visible T turns up, optionally with the given object name, and
    // returns null if the wait runs out. The scan does not stop at a match, so with several
    // visible ones the last in child order is returned.
    template <typename T>
    T* waitForVisible(const char* objectName = nullptr) {
        T* found = nullptr;
        world.waitFor([&] {
            for (T* w : world.window()->findChildren<T*>())
                if (w->isVisible() && (!objectName || w->objectName() == QLatin1String(objectName))) found = w;
            return found != nullptr;
        });
        return found;
    }
};

// Keeps the order of findChildren, so comparing the list checks the order of the row as well as
// its contents. The tests then click by index on the strength of that order.
QStringList aidsNames(const QList<Tappable*>& buttons) {
    QStringList names;
    for (Tappable* b : buttons) names << b->accessibleName();
    return names;
}

// Builds a question with three fixed options in the order A, B, C. The correct value is whatever
// the caller passes and need not fit the text; the id is appended to the text so that questions
// can be told apart.
ReviewQuestion aidsQuestion(const QString& id, const QString& correct) {
    ReviewQuestion q;
    q.id = id;
    q.text = QStringLiteral("Which drug reverses heparin? ") + id;
    q.options = {{QStringLiteral("A"), QStringLiteral("Protamine sulfate")}, {QStringLiteral("B"), QStringLiteral("Vitamin K")},
                 {QStringLiteral("C"), QStringLiteral("Idarucizumab")}};
    q.correctValue = correct;
    q.explanation = QStringLiteral("**Protamine** binds heparin and neutralises it.");
    q.topicName = QStringLiteral("Pharmacology");
    q.solutionEnrichment = json_kit::parse(QByteArray(R"({"tldr":"Protamine reverses heparin."})"));
    return q;
}

}  // namespace

// The solution aids and the daily review driven through QTest against the sandbox.
class SolutionAidsSandboxTest : public QObject {
    Q_OBJECT

private slots:
    // A host without the answer id gives the attempt and the question: the rater finds the
    // answer record, the rating is recorded, and the value moves back to the host.
    void raterRatesTheAnswerItLooksUp() {
        AidsWorld w;
        QVERIFY(w.world.ready());
        w.submitAttempt();
        int reveals = 0;
        // Starts at a value that is neither the initial 70 nor the later 90, so reading 90 proves
        // that the callback ran.
        int kept = 50;
        review_queue::ConfidenceRaterInputs in;
        in.userExamId = QString::fromStdString(w.attemptId);
        in.questionId = QStringLiteral("q-card-003");
        // Set 20 seconds in the past, so the rater has a positive time on the question to work
        // with.
        in.startTime = Clock::now().toUTC().addSecs(-20);
        in.confidence = 70;
        in.onConfidenceChanged = [&](int v) { kept = v; };
        in.onReveal = [&] { ++reveals; };
        // The cast is unchecked and holds just as long as the factory builds a ConfidenceRater; it
        // is needed to reach the slider and the reveal button.
        auto* rater = static_cast<ConfidenceRater*>(review_queue::createConfidenceRater(in, w.world.window()));
        rater->resize(420, 200);
        rater->show();
        QCOMPARE(rater->confidence(), 70);
        rater->slider()->setValue(90);
        QCOMPARE(kept, 90);
        // The spy is attached before the key press; attached later it could miss a signal that has
        // already been sent.
        QSignalSpy settled(rater, &ConfidenceRater::settled);
        QTest::keyClick(rater->revealButton(), Qt::Key_Return);
        QVERIFY(settled.wait(8000));
        QCOMPARE(reveals, 1);
        const Json calibration = w.data(w.call("GET", QStringLiteral("/analytics/calibration?days=30")));
        // One rating gives a sample size of 1. This reads the server's own count, so it shows the
        // rating arrived there and not just that the widget finished.
        QCOMPARE(calibration.value("sample_size", 0), 1);
        // A question the attempt never answered has no record: nothing is rated, the answer shows.
        in.questionId = QStringLiteral("q-none");
        // Built from the same inputs with another question id, so both raters share the counters:
        // the second reveal takes reveals from 1 to 2.
        auto* lost = static_cast<ConfidenceRater*>(review_queue::createConfidenceRater(in, w.world.window()));
        QSignalSpy lostSettled(lost, &ConfidenceRater::settled);
        lost->reveal();
        QVERIFY(lostSettled.wait(8000));
        QCOMPARE(reveals, 2);
        // Still 1, not 2: the lookup that found no answer record must not have added a rating.
        QCOMPARE(w.data(w.call("GET", QStringLiteral("/analytics/calibration?days=30"))).value("sample_size", 0), 1);
    }

    // The row follows the host's handlers and the answer; Review later says whether the question
    // went in; the report thanks only when it (or its fallback post) was taken; More lists eight.
    void actionBarQueuesAndReports() {
        AidsWorld w;
        QVERIFY(w.world.ready());
        w.submitAttempt();
        int notes = 0, highlights = 0;
        solution_action_rules::BarInputs in;
        in.questionId = QStringLiteral("q-card-002");
        in.selectedOption = QStringLiteral("A");
        in.correctOption = QStringLiteral("C");
        in.userExamId = QString::fromStdString(w.attemptId);
        in.questionText = QStringLiteral("A question about the heart");
        in.options = Json::array({Json{{"key", "A"}, {"text", "One"}}});
        in.isWrong = true;
        // The handlers are passed as notes first, highlights second, while the row shows Highlight
        // before Notes. With both present, index 1 in the row is therefore Notes, which the Space
        // key test below depends on.
        auto* bar = new McqSolutionActionBar(in, {[&] { ++notes; }, [&] { ++highlights; }}, nullptr, ExamAnalyticsApi(), w.world.window());
        bar->setGeometry(0, 600, 1000, 60);
        bar->show();
        QCOMPARE(aidsNames(bar->findChildren<Tappable*>()), (QStringList{"Highlight", "Notes", "Ask Duzeri", "Why wrong", "More"}));
        // The row has to be usable without a mouse, so its buttons must accept focus by Tab.
        for (Tappable* b : bar->findChildren<Tappable*>()) QVERIFY(b->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(bar->findChildren<Tappable*>().at(1), Qt::Key_Space);
        QCOMPARE(notes, 1);
        // One spy serves the whole bar. takeFirst removes the message it reads, so the next read
        // belongs to the action just started; a stray extra signal would shift the messages and
        // fail a later comparison.
        QSignalSpy settled(bar, &McqSolutionActionBar::actionSettled);
        // "Ask Duzeri" finds the question's chat behind a spinner over the solution, then opens
        // that chat itself: never the chat page first with the search running over it.
        bar->askDuzeri();
        // Waits for the page and for a non-empty chat id on it, since a page opened without an id
        // would mean the search had not finished.
        QVERIFY(w.world.waitFor([&] {
            for (const auto& o : w.world.opened)
                if (o.first == QLatin1String("duzeriChat")) return !o.second.value(QStringLiteral("chat_id")).toString().isEmpty();
            return false;
        }));
        // Checked once the wait is over, when a chat page opened too early would already be in the
        // record.
        for (const auto& o : w.world.opened) QVERIFY2(o.first != QLatin1String("duzeriQuestionChat"), "the chat page opened before its chat was found");
        const QString chatId = w.world.opened.last().second.value(QStringLiteral("chat_id")).toString();
        // Fetches the chat from the server and looks for the question id anywhere in its text,
        // which ties the opened chat to this question and not to some other chat of the student.
        const Json chat = w.data(w.call("GET", QStringLiteral("/duzeri/chat/") + chatId));
        QVERIFY2(chat.dump().find("q-card-002") != std::string::npos, chat.dump().c_str());
        w.world.back();
        bar->reviewLater();
        QVERIFY(settled.wait(8000));
        QCOMPARE(settled.takeFirst().at(0).toString(), QStringLiteral("Added to review queue"));
        bar->reviewLater();  // already queued: the server refuses
        QVERIFY(settled.wait(8000));
        QCOMPARE(settled.takeFirst().at(0).toString(), QStringLiteral("Failed"));

        // Similar questions: variants with their answers, in a sheet of their own.
        bar->similarQuestions();
        auto* similar = w.waitForVisible<SimilarQuestionsSheet>();
        QVERIFY(similar);
        // The sheet becomes visible while it is still loading, so its texts can be examined only
        // after loading ends.
        QVERIFY(w.world.waitFor([&] { return !similar->loading(); }));
        bool variant = false;
        for (auto* t : similar->findChildren<KitText*>()) variant = variant || t->text() == QLatin1String("Variant 1");
        QVERIFY(variant);
        QTest::qWait(300);
        QVERIFY(w.world.shot(QStringLiteral("similar_questions_light")));
        // The result is checked too: it proves a sheet was open, and clearing it keeps it from
        // covering the next one.
        QVERIFY(Overlays::dismissTop(w.world.window()));
        // With the attempt's id the attempt's own why-wrong explanation opens.
        bar->whyWrong();
        QVERIFY(w.waitForVisible<report_why_wrong::WhyWrongSheet>());
        QVERIFY(Overlays::dismissTop(w.world.window()));
        QTest::qWait(300);

        bar->openMore();
        auto* sheet = w.waitForVisible<SolutionMoreSheet>();
        QVERIFY(sheet);
        QTest::qWait(300);
        // The order is part of the check, and the click below uses it: index 3 counts from "Doubt
        // chat" at 0, so it lands on "Mnemonic".
        QCOMPARE(aidsNames(sheet->findChildren<Tappable*>()),
                 (QStringList{"Doubt chat", "Similar Qs", "Listen", "Mnemonic", "Diagram", "Review later", "Discuss", "Report"}));
        QVERIFY(w.world.shot(QStringLiteral("solution_more_sheet_light")));
        // Mnemonic closes the sheet and opens the tutor's mode screen with its two texts.
        QTest::mouseClick(sheet->findChildren<Tappable*>().at(3), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("duzeriModeStart"));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("mode_label")).toString(), QStringLiteral("🧠 Make a mnemonic"));
        w.world.back();

        bar->report();
        // The dialog appears after the call returns, so its Submit button is the sign that the
        // fields can be looked up.
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Submit")) != nullptr; }));
        auto* reason = w.world.window()->findChild<QComboBox*>(QStringLiteral("reportReason"));
        QVERIFY(reason);
        // Reads the item data rather than the label, so the check does not depend on the displayed
        // wording. The index is then moved to 1 so that a reason other than the preselected one is
        // sent.
        QCOMPARE(reason->currentData().toString(), QStringLiteral("wrong_correct"));
        reason->setCurrentIndex(1);
        QTest::keyClicks(w.world.window()->findChild<sheet_parts::NoteField*>(QStringLiteral("reportDetails"))->editor(), QStringLiteral("Stem is cut"));
        QVERIFY(w.world.shot(QStringLiteral("report_question_dialog_light")));
        QTest::mouseClick(w.control(QStringLiteral("Submit")), Qt::LeftButton);
        QVERIFY(settled.wait(8000));
        QCOMPARE(settled.takeFirst().at(0).toString(), QStringLiteral("Report submitted — thanks!"));

        // A question the server does not know: the report and its fallback post are both refused.
        in.questionId = QStringLiteral("q-unknown");
        // With no handlers given, Highlight and Notes drop out of the row, while the three buttons
        // that need no host remain.
        auto* lost = new McqSolutionActionBar(in, {}, nullptr, ExamAnalyticsApi(), w.world.window());
        QCOMPARE(aidsNames(lost->findChildren<Tappable*>()), (QStringList{"Ask Duzeri", "Why wrong", "More"}));
        QSignalSpy lostSettled(lost, &McqSolutionActionBar::actionSettled);
        lost->report();
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Submit")) != nullptr; }));
        QTest::mouseClick(w.control(QStringLiteral("Submit")), Qt::LeftButton);
        QVERIFY(lostSettled.wait(8000));
        QCOMPARE(lostSettled.takeFirst().at(0).toString(), QStringLiteral("Could not send the report. Try again later."));
        // Cancel sends nothing.
        lost->report();
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Cancel")) != nullptr; }));
        QTest::mouseClick(w.control(QStringLiteral("Cancel")), Qt::LeftButton);
        // wait returns false when no signal came within 500 ms, so this passes after half a second
        // of silence.
        QVERIFY(!lostSettled.wait(500));
    }

    // "Listen" sends one request however often it is tapped and shows the script with its length.
    void listenShowsTheScript() {
        AidsWorld w;
        QVERIFY(w.world.ready());
        auto* listen = new AudioExplainButton(QStringLiteral("Which drug reverses heparin?"), Json::array({"Protamine", "Vitamin K"}), QStringLiteral("A"),
                                              QStringLiteral("Protamine binds heparin."), nullptr, w.world.window());
        listen->setGeometry(20, 600, 140, 40);
        listen->show();
        // Attached before the first click so that both clicks fall under the same count.
        QSignalSpy settled(listen, &AudioExplainButton::settled);
        QTest::mouseClick(listen, Qt::LeftButton);
        // Must already be true right after the click, before the event loop has run on; the second
        // click then lands while the first request is still open.
        QVERIFY(listen->busy());
        QTest::mouseClick(listen, Qt::LeftButton);
        QVERIFY(settled.wait(8000));
        // The first wait catches the one expected signal; this one gives a second request 400 ms
        // to show itself. The count of 1 then confirms it.
        QVERIFY(!settled.wait(400));
        QCOMPARE(settled.count(), 1);
        auto* sheet = w.waitForVisible<AudioPlaybackSheet>();
        QVERIFY(sheet);
        // The length is an estimate, which the leading "~" has to make plain to the reader.
        QVERIFY(sheet->findChild<KitText*>(QStringLiteral("audioEstimate"))->text().startsWith(QLatin1Char('~')));
        QTest::qWait(300);
        QVERIFY(w.world.shot(QStringLiteral("audio_explanation_light")));
    }

    // The panel lists, adds (shown at once, told to the host on save), edits and deletes after
    // asking; a blank title is saved empty and reads "(untitled)".
    void stickyNotesPanelFlows() {
        AidsWorld w;
        QVERIFY(w.world.ready());
        QList<sticky_note::StickyNote> saved;
        QStringList deleted;
        // The co_return makes this a coroutine, so the panel can await it although it finishes at
        // once. The note is taken by value, which gives the coroutine its own copy.
        auto onSave = [&](sticky_note::StickyNote n) -> QCoro::Task<void> {
            saved << n;
            co_return;
        };
        auto onDelete = [&](QString id) -> QCoro::Task<void> {
            deleted << id;
            co_return;
        };
        // Started without waiting for it to end, because the test itself has to drive the panel
        // while it is open. The empty braces are the initial notes, and the delete handler comes
        // before the save handler.
        startTask(QStringLiteral("test notes"), StickyNotesPanel::show(w.world.window(), {}, onDelete, onSave));
        auto* panel = w.waitForVisible<StickyNotesPanel>();
        QVERIFY(panel);
        // It opens at 70 % of the window; its top edge drags between 40 % and 95 %.
        OverlayLayer* layer = w.world.window()->findChildren<OverlayLayer*>().last();
        QCOMPARE(layer->sheetShare(), 0.7);
        // 0.42 lies inside the limits and is kept as it is, while 1.0 is above the upper one and
        // comes back as 0.95. The share is then set to 0.7 again for the rest of the test.
        layer->dragSheetTo(0.42);
        QCOMPARE(layer->sheetShare(), 0.42);
        layer->dragSheetTo(1.0);
        QCOMPARE(layer->sheetShare(), 0.95);
        layer->dragSheetTo(0.7);
        QVERIFY(panel->findChild<KitText*>(QStringLiteral("notesEmpty")));
        QTest::mouseClick(w.control(QStringLiteral("Add note")), Qt::LeftButton);
        auto* editor = w.waitForVisible<StickyNoteEditor>();
        QVERIFY(editor);
        // The note is in the list while its editor is still open, before anything has been saved;
        // its title is a placeholder at that point.
        QCOMPARE(panel->notes().size(), 1);
        QCOMPARE(panel->notes().first().title, QStringLiteral("New note"));
        QVERIFY(panel->notes().first().id.startsWith(QStringLiteral("n-")));
        auto* title = editor->findChild<KitTextField*>(QStringLiteral("noteTitleField"));
        // Three spaces stand for a title that looks filled but is blank. It has to reach the host
        // as an empty string, so trimming happens before the save.
        title->lineEdit()->setText(QStringLiteral("   "));
        QTest::keyClicks(editor->findChild<sheet_parts::NoteField*>(QStringLiteral("noteBodyField"))->editor(), QStringLiteral("Line one"));
        QTest::mouseClick(editor->findChild<Tappable*>(QStringLiteral("colorDot_green")), Qt::LeftButton);
        QVERIFY(w.world.shot(QStringLiteral("sticky_note_editor_light")));
        // Attached just before Save, so the first signal it sees is that of the save. Later waits
        // need a new signal each, since earlier ones are not taken out.
        QSignalSpy settled(panel, &StickyNotesPanel::settled);
        QTest::mouseClick(w.control(QStringLiteral("Save")), Qt::LeftButton);
        QVERIFY(settled.wait(4000));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().title, QString());
        QCOMPARE(saved.first().body, QStringLiteral("Line one"));
        QCOMPARE(saved.first().color, QStringLiteral("green"));
        QTest::qWait(100);
        // "(untitled)" is display text alone: the saved note above still has an empty title.
        QCOMPARE(panel->findChild<KitText*>(QStringLiteral("noteTitle"))->text(), QStringLiteral("(untitled)"));
        QVERIFY(w.world.shot(QStringLiteral("sticky_notes_panel_light")));
        // Cancelling an edit calls nothing.
        panel->editNote(panel->notes().first());
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Cancel")) != nullptr; }));
        QTest::mouseClick(w.control(QStringLiteral("Cancel")), Qt::LeftButton);
        // A cancelled edit settles as well, so the signal means that the edit is over and not that
        // a note was stored. The unchanged count of saved notes makes the difference.
        QVERIFY(settled.wait(4000));
        QCOMPARE(saved.size(), 1);
        // Delete asks first.
        panel->deleteNote(panel->notes().first().id);
        // The note may go only after this confirmation, so the test waits for the Delete button of
        // the question and clicks it before it looks at the list.
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Delete")) != nullptr; }));
        QTest::mouseClick(w.control(QStringLiteral("Delete")), Qt::LeftButton);
        QVERIFY(settled.wait(4000));
        QCOMPARE(deleted.size(), 1);
        QVERIFY(panel->notes().isEmpty());
    }

    // A first bookmark opens on General with no Remove; a stored record opens on its category
    // and Remove forgets it.
    void bookmarkCategoriesSaveAndRemove() {
        AidsWorld w;
        QVERIFY(w.world.ready());
        const QString id = QStringLiteral("q-card-001");
        // Preferences outlive a single test, so a record left for this question would open the
        // sheet on its old category and with a Remove button.
        review_queue::forgetBookmarkCategory(id);
        std::optional<BookmarkMeta> result;
        // Needed beside the result, because an empty result is also what Remove gives; the flag
        // tells "finished with nothing" from "not finished yet".
        bool done = false;
        // The awaited call ends when the sheet closes, so it runs as a task of its own while the
        // test goes on to operate the sheet.
        startTask(QStringLiteral("test bookmark"), [&]() -> QCoro::Task<void> {
            auto shown = review_queue::showBookmarkCategories(w.world.window(), id);
            result = co_await std::move(shown);
            done = true;
        });
        auto* sheet = w.waitForVisible<BookmarkCategoriesSheet>();
        QVERIFY(sheet);
        QCOMPARE(sheet->category(), QStringLiteral("general"));
        QVERIFY(!w.control(QStringLiteral("Remove")));
        QTest::qWait(200);
        QVERIFY(w.world.shot(QStringLiteral("bookmark_categories_light")));
        QTest::mouseClick(w.control(QStringLiteral("🧠 Tricky")), Qt::LeftButton);
        // Choosing a category brings its colour with it; no colour was picked by hand here.
        QCOMPARE(sheet->color(), QStringLiteral("blue"));
        // Two spaces on either side of seven letters make 11 characters. The counter shows the raw
        // 11, while the stored note checked below is the trimmed "recheck".
        QTest::keyClicks(w.world.window()->findChild<sheet_parts::NoteField*>(QStringLiteral("bookmarkNote"))->editor(), QStringLiteral("  recheck  "));
        QCOMPARE(sheet->findChild<KitText*>(QStringLiteral("noteCounter"))->text(), QStringLiteral("11/280"));
        // A pasted note longer than the limit is cut to it.
        auto* note = w.world.window()->findChild<sheet_parts::NoteField*>(QStringLiteral("bookmarkNote"));
        // Kept so that the overflow check can be undone before saving. Adding 400 characters to
        // the 11 makes 411, which must be cut to the limit even though the text arrives in one
        // edit and not key by key.
        const QString typed = note->text();
        note->editor()->insertPlainText(QString(400, QLatin1Char('x')));
        QCOMPARE(note->text().size(), BookmarkMeta::kNoteLimit);
        note->setText(typed);
        QTest::mouseClick(w.control(QStringLiteral("Save")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return done; }));
        QVERIFY(result);
        QCOMPARE(result->category, QStringLiteral("tricky"));
        // Reads the record from storage rather than from the sheet's result, which proves that it
        // was written and can be loaded again.
        const auto stored = BookmarkMeta::load(Preferences::instance(), id);
        QVERIFY(stored);
        QCOMPARE(stored->note, QStringLiteral("recheck"));
        QCOMPARE(stored->color, QStringLiteral("blue"));
        // Without this reset the wait after Remove would pass at once on the value left by the
        // first round.
        done = false;
        startTask(QStringLiteral("test bookmark again"), [&]() -> QCoro::Task<void> {
            auto shown = review_queue::showBookmarkCategories(w.world.window(), id);
            result = co_await std::move(shown);
            done = true;
        });
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Remove")) != nullptr; }));
        QCOMPARE(w.waitForVisible<BookmarkCategoriesSheet>()->category(), QStringLiteral("tricky"));
        QTest::mouseClick(w.control(QStringLiteral("Remove")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return done; }));
        // The result still held the "tricky" record from the first round, so it being empty now
        // shows that the second call replaced it.
        QVERIFY(!result);
        QVERIFY(!BookmarkMeta::load(Preferences::instance(), id));
    }

    // A deck of three from the pools, with yesterday's streak of 2: right, skipped, wrong; the
    // finish reaches the 3-day milestone, the celebration opens before the summary, and the home
    // then reads done for today.
    void dailyDeckRunsToItsCelebration() {
        AidsWorld w;
        QVERIFY(w.world.ready());
        Preferences& prefs = Preferences::instance();
        DailyReviewService service(prefs);
        // The AI insights panel comes from the solution review's module.
        StartupSteps steps;
        ModuleRegistry solutions(steps);
        solutions_module::registerModule(solutions);
        // One question goes into each of three sources: bookmarks, wrong answers and reviews. The
        // deck must merge them to reach three. The correct value is "A" in all of them, so the
        // picks below do not depend on the order of the deck.
        service.recordBookmark(aidsQuestion(QStringLiteral("dq-1"), QStringLiteral("A")));
        service.recordIncorrect(aidsQuestion(QStringLiteral("dq-2"), QStringLiteral("A")));
        service.recordReview(aidsQuestion(QStringLiteral("dq-3"), QStringLiteral("A")));
        // The streak, the session count and the last session are set before the screen opens,
        // because it reads them when it loads. A last session one day ago lets today's finish
        // extend the streak from 2 to 3; 1500 sessions exercise the short form "1.5K".
        prefs.setInt(QString::fromLatin1(DailyReviewService::kStreakKey), 2);
        prefs.setInt(QString::fromLatin1(DailyReviewService::kSessionsKey), 1500);
        prefs.setString(QString::fromLatin1(DailyReviewService::kLastSessionKey),
                        Clock::now().addDays(-1).toUTC().toString(Qt::ISODateWithMs));
        w.world.open(review_queue::dailyReviewRoute());
        auto* home = w.waitForVisible<DailyReviewScreen>();
        QVERIFY(home);
        QVERIFY(w.world.waitFor([&] { return !home->loading(); }));
        QTest::qWait(100);
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("heroLine"))->text(), QStringLiteral("3 questions, picked from your bookmarks and review queue."));
        QCOMPARE(home->findChild<QWidget*>(QStringLiteral("streakCard"))->accessibleName(), QStringLiteral("Streak: 2 days"));
        QCOMPARE(home->findChild<QWidget*>(QStringLiteral("sessionsCard"))->accessibleName(), QStringLiteral("Total sessions: 1.5K"));
        QVERIFY(w.world.shot(QStringLiteral("daily_review_home_light")));
        QTest::mouseClick(home->findChild<Tappable*>(QStringLiteral("heroButton")), Qt::LeftButton);
        auto* session = w.waitForVisible<DailyReviewSessionScreen>();
        QVERIFY(session);
        QCOMPARE(w.waitForVisible<KitText>("sessionTitle")->text(), QStringLiteral("Review 1/3"));
        // Looks the button up anew on every call and takes the visible one, because the button may
        // be a different widget after the session moves to another question. A stored pointer
        // could refer to the wrong one.
        auto submit = [&]() -> sheet_parts::CtaButton* {
            for (auto* b : session->findChildren<sheet_parts::CtaButton*>(QStringLiteral("sessionSubmit")))
                if (b->isVisible()) return b;
            return nullptr;
        };
        QCOMPARE(submit()->label(), QStringLiteral("Pick an option"));
        QVERIFY(!submit()->active());
        // Same lookup for the options. The list follows the order of the question's options, so
        // index 0 is "A", the correct one, and index 1 is "B".
        auto tiles = [&] {
            QList<Tappable*> out;
            for (auto* t : session->findChildren<Tappable*>(QStringLiteral("optionTile")))
                if (t->isVisible()) out << t;
            return out;
        };
        QTest::mouseClick(tiles().at(0), Qt::LeftButton);
        QCOMPARE(submit()->label(), QStringLiteral("Submit"));
        QTest::mouseClick(submit(), Qt::LeftButton);
        QVERIFY(session->revealed());
        QCOMPARE(session->correctCount(), 1);
        QWidget* explanation = w.waitForVisible<QWidget>("explanationCard");
        QVERIFY(explanation);
        // The card ends with the question's discussion pill, which carries its live post count.
        auto* discuss = explanation->findChild<DiscussButton*>();
        QVERIFY(discuss);
        QVERIFY(!discuss->questionId().isEmpty());
        // The AI insights panel sits between the heading and the concise explanation.
        QVERIFY(w.waitForVisible<QWidget>("aiInsights"));
        QTest::qWait(150);
        QVERIFY(w.world.shot(QStringLiteral("daily_review_session_light")));
        // Clicks "B" on a question that is already answered; the pick must stay "A".
        QTest::mouseClick(tiles().at(1), Qt::LeftButton);  // locked after reveal
        QCOMPARE(*session->picked(), QStringLiteral("A"));
        session->next();
        QTest::mouseClick(w.control(QStringLiteral("Skip")), Qt::LeftButton);
        // The right answer before it accounts for the 1: a skipped question adds to neither count.
        // Skip also stays on its question, so next() is what moves on to the third.
        QCOMPARE(session->correctCount() + session->wrongCount(), 1);
        session->next();
        QTest::keyClick(tiles().at(1), Qt::Key_Space);  // the keyboard picks too
        QCOMPARE(*session->picked(), QStringLiteral("B"));
        QTest::keyClick(submit(), Qt::Key_Return);
        QCOMPARE(session->wrongCount(), 1);
        QCOMPARE(tiles().at(1)->property("look").toInt(), 3);  // the wrong pick
        QCOMPARE(tiles().at(0)->property("look").toInt(), 2);  // the correct option
        QCOMPARE(w.control(QStringLiteral("Finish session"))->accessibleName(), QStringLiteral("Finish session"));
        QTest::mouseClick(w.control(QStringLiteral("Finish session")), Qt::LeftButton);
        auto* celebration = w.waitForVisible<StreakCelebrationSheet>();
        QVERIFY(celebration);
        // The summary has to wait for the celebration to close, so at this moment it must not be
        // showing.
        QVERIFY(!session->summaryShown());
        QCOMPARE(celebration->findChild<KitText*>(QStringLiteral("celebrationTitle"))->text(), QStringLiteral("3-day streak!"));
        // Gives the animation time to advance, since its progress is still at or near zero when
        // the sheet appears.
        QTest::qWait(600);
        QVERIFY(celebration->confetti()->progress() > 0);
        // The confetti falls over the whole window; the card below it is as tall as its content.
        QCOMPARE(celebration->confetti()->size(), w.world.window()->size());
        // The confetti must not be a child of the card, as a child widget would be clipped to the
        // card's area and could not cover the window.
        QVERIFY(!celebration->isAncestorOf(celebration->confetti()));
        QVERIFY(celebration->height() < w.world.window()->height() / 2);
        QVERIFY(w.world.shot(QStringLiteral("streak_celebration_light")));
        QTest::mouseClick(w.control(QStringLiteral("Keep going")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return session->summaryShown(); }));
        // The total counts the skipped question too: one right, one skipped and one wrong read as
        // 1 out of 3.
        QCOMPARE(session->findChild<KitText*>(QStringLiteral("summaryLine"))->text(), QStringLiteral("1 correct out of 3. Streak: 3 days."));
        QCOMPARE(session->findChild<KitText*>(QStringLiteral("summaryHeadline"))->text(), QStringLiteral("Done — keep at it."));
        QVERIFY(w.control<sheet_parts::CtaButton>(QStringLiteral("Share my 3-day streak")));
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("daily_review_summary_light")));
        QTest::mouseClick(w.control(QStringLiteral("Done")), Qt::LeftButton);
        // The home screen is the same object as before and stayed alive beneath the session, so it
        // has to reload by itself once it is visible again.
        QVERIFY(w.world.waitFor([&] { return home->isVisible() && home->completedToday(); }));
        QTest::qWait(100);
        QCOMPARE(home->findChild<KitText*>(QStringLiteral("heroTitle"))->text(), QStringLiteral("Done for today"));
        QCOMPARE(home->streakDays(), 3);
        // The service was created before the session, yet sees 1501 after the finish, because it
        // reads the preferences that the session writes to.
        QCOMPARE(service.totalSessions(), 1501);
    }

    // Back on a question asks first; Stay keeps the session, Leave returns with the streak
    // unchanged. A fresh student sees the empty state, dark.
    void leavingEarlyAndTheEmptyHome() {
        AidsWorld w(true);
        QVERIFY(w.world.ready());
        w.world.open(review_queue::dailyReviewRoute());
        auto* home = w.waitForVisible<DailyReviewScreen>();
        QVERIFY(home);
        QVERIFY(w.world.waitFor([&] { return w.waitForVisible<QWidget>("dailyReviewEmpty") != nullptr; }));
        QVERIFY(w.world.shot(QStringLiteral("daily_review_empty_dark")));
        // The bolt opens the timed challenges' launcher by its route name.
        QTest::mouseClick(w.control<QAbstractButton>(QStringLiteral("Speed Challenge")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return w.world.navigator().routeNames().endsWith(QStringLiteral("challengeLauncher")); }));
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.world.navigator().routeNames().endsWith(review_queue::dailyReviewRoute()); }));
        DailyReviewService service(Preferences::instance());
        // Adds a question after the home has already loaded its empty state, so the refresh below
        // is needed for the screen to notice it.
        service.recordBookmark(aidsQuestion(QStringLiteral("dq-9"), QStringLiteral("B")));
        home->refresh();
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("daily_review_home_dark")));
        home->startSession();
        auto* session = w.waitForVisible<DailyReviewSessionScreen>();
        QVERIFY(session);
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("daily_review_session_dark")));
        session->setFocus();
        QTest::keyClick(session, Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Stay")) != nullptr; }));
        QTest::mouseClick(w.control(QStringLiteral("Stay")), Qt::LeftButton);
        // Leaves time for a mistaken exit to take place before checking that the session is still
        // there.
        QTest::qWait(100);
        QVERIFY(session->isVisible());
        // Calls the method directly, where the first round used Escape; both have to end in the
        // same question.
        session->confirmExit();
        QVERIFY(w.world.waitFor([&] { return w.control(QStringLiteral("Leave")) != nullptr; }));
        QTest::mouseClick(w.control(QStringLiteral("Leave")), Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return home->isVisible(); }));
        // Leaving early records nothing: neither a streak day nor a session, though a question was
        // on screen.
        QCOMPARE(home->streakDays(), 0);
        QCOMPARE(service.totalSessions(), 0);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so its moc output is included below, after
// the class definition it depends on.
REGISTER_TEST(SolutionAidsSandboxTest);
#include "solution_aids_sandbox_test.moc"
