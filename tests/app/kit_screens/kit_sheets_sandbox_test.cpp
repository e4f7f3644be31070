/*
 * Drives the note, report and bulk bookmark sheets through their real actions, with a sandbox
 * server process answering. Each test builds a SandboxWorld, which starts the server, points the
 * service roots at it and stores a login token, and then checks `ready` before going on. The
 * sheets are opened inside a ScreenHost and worked through their own controls, and results are
 * read from the visible toasts, from the widgets and, for notes, from the server. Tasks returned
 * by the sheets are held while the test clicks and awaited afterwards.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/api_service/api_service.h"
#include "app/helpers/haptics.h"
#include "app/helpers/service_roots.h"
#include "app/models/create_exam_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/get_notes_solution_model.h"
#include "app/models/user_exam_answer.h"
#include "app/services/storage/preferences.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_bottom_stick_notes_window.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using kit_screens_testing::ScreenHost;
using kit_screens_testing::ScreensWorld;
using sheet_parts::CtaButton;

namespace {

// The demo student signed in against a sandbox of its own; the kit's sheets get their default
// actions, so every call goes through ApiService to the sandbox.
struct SandboxWorld {
    // Declared first, so the temporary preferences exist before the token is written, and the
    // sandbox is destroyed before this world is.
    ScreensWorld world;
    testing_support::SandboxProcess sandbox;
    // Stays false on every early return of the constructor, so a test must check it before using
    // the sandbox.
    bool ready = false;

    SandboxWorld() {
        if (!sandbox.start()) return;
        // The variable has to be set before reload(), or the roots would be reloaded without the
        // sandbox's address.
        qputenv("PELSKORA_API_ROOT", sandbox.apiRoot().toString().toUtf8());
        ServiceRoots::reload();
        QNetworkAccessManager net;
        // The path is appended with no separator, so the sandbox's root has to end with a slash.
        QNetworkRequest req(QUrl(sandbox.apiRoot().toString() + QStringLiteral("user/LoginWithOtp2")));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = net.post(req, R"({"phone":"9876500001","userOTP":"1234"})");
        // Waiting here runs the event loop, which the reply needs to finish. On a timeout the
        // macro records a failure and leaves the constructor with `ready` still false.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        // Exceptions are turned off for the parse, so a malformed body becomes a value that is not
        // an object and is turned away by the check below.
        const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        if (!body.is_object() || !body.contains("token")) return;
        Preferences::instance().setString(QStringLiteral("token"), QString::fromStdString(body["token"].get<std::string>()));
        ready = true;
    }
    // Runs even when the sandbox did not start, so the next test does not inherit this one's
    // address.
    ~SandboxWorld() {
        qunsetenv("PELSKORA_API_ROOT");
        ServiceRoots::reload();
    }
};

// A mock attempt of the signed-in student with `wrong` questions answered against the key; its id.
QString attemptWithWrongAnswers(int wrong) {
    ApiService api;
    const QString mock = QStringLiteral("mock-grand-1");
    // The attempt's window is given in UTC and lasts 3600 seconds, one hour from now.
    const QDateTime now = Clock::now().toUTC();
    const CreateExamModel created = testing_support::awaitTask(
        api.startMasterExamTest(mock, now.toString(Qt::ISODate), now.addSecs(3600).toString(Qt::ISODate), false));
    const QString ue = created.sId.value_or(QString());
    const QList<ExamPaperDataModel> paper = testing_support::awaitTask(api.materExamQuestionPaperData(mock));
    // Stops at the end of the paper, so a paper with 3 questions gets 3 answers even when 4 are
    // asked for.
    for (int i = 0; i < wrong && i < paper.size(); ++i) {
        ApiService::AnswerWrite a;
        a.userExamId = ue;
        a.questionId = paper[i].sId.value_or(QString());
        // Picks an option that differs from the key: a key of "A" gives "B", while "C" or a
        // missing key gives "A".
        a.selectedOption = paper[i].correctOption.value_or(QString()) == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        a.attempted = true;
        a.time = QStringLiteral("00:01:00");
        a.timePerQuestion = QStringLiteral("00:00:30");
        // Each answer is awaited before the next is sent, so all of them have been handled when
        // the id is returned.
        testing_support::awaitTask(api.userAnswerMasterExamTest(a));
    }
    // Empty when the server gave no id; the caller checks for that.
    return ue;
}

QStringList toastsOver(const QWidget* window) {
    QStringList out;
    for (auto* t : BottomToast::visibleToasts(window)) out << t->message();
    return out;
}

// Clicks "Yes" in the report confirmation shown over `host`.
bool confirmReport(const ScreenHost& host) {
    // Buttons that exist but are hidden are passed over, so a confirmation no longer on screen is
    // not clicked. There is no waiting here: the confirmation must already be up when this is
    // called.
    for (auto* button : host.findChildren<CtaButton*>(QStringLiteral("ConfirmYes")))
        if (button->isVisible()) {
            button->click();
            return true;
        }
    return false;
}

}  // namespace

// The server-talking sheets against the sandbox: a save the server refuses is shown as a
// failure and keeps the sheet, a save it takes closes the sheet with the success message, and
// bulk bookmarking tells new bookmarks from ones already saved.
class KitSheetsSandboxTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and swaps in a player that does nothing.
    void init() { Haptics::setPlayer([](Haptics::Kind) {}); }

    void stickyNoteSaves() {
        SandboxWorld w;
        QVERIFY(w.ready);
        ScreenHost host;
        host.showPage(new QWidget);
        // The server refuses a note without a question (500): the sheet says so and stays.
        auto refused = CustomBottomStickNotesWindow::show(&host, QString(), QString(), kit_sheet_actions::stickyNotes());
        auto* sheet = host.findChild<CustomBottomStickNotesWindow*>();
        QVERIFY(sheet);
        sheet->noteField()->setText(QStringLiteral("Loud S1 in mitral stenosis"));
        sheet->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(toastsOver(&host).contains(QStringLiteral("Could not save the note. Please try again.")), 10000);
        QVERIFY(!toastsOver(&host).contains(QStringLiteral("Notes Added Successfully!")));
        QVERIFY(sheet->isVisible());
        // The button may become active a little after the toast appears, so this waits instead of
        // checking once.
        QTRY_VERIFY(sheet->saveButton()->active());

        // A note on a question is stored, the sheet closes with the success message, and the
        // server gives the note back.
        QPointer<CustomBottomStickNotesWindow> guard(sheet);
        // The guard turns null once the first sheet is deleted. Until then findChild() could
        // return the old sheet instead of the new one.
        kit_host::close(sheet);
        auto saved = CustomBottomStickNotesWindow::show(&host, QStringLiteral("q-sandbox-note-1"), QString(),
                                                         kit_sheet_actions::stickyNotes());
        QTRY_VERIFY(!guard);
        sheet = host.findChild<CustomBottomStickNotesWindow*>();
        QVERIFY(sheet);
        sheet->noteField()->setText(QStringLiteral("Opening snap after S2"));
        sheet->saveButton()->click();
        // Checked straight after the click, before the event loop runs again: a save under way
        // must not be started twice.
        QVERIFY(!sheet->saveButton()->active());
        // The task ends when the sheet is done, so the toast can be checked without a retry.
        testing_support::awaitTask(std::move(saved));
        QVERIFY(toastsOver(&host).contains(QStringLiteral("Notes Added Successfully!")));
        ApiService api;
        const GetNotesSolutionModel note = testing_support::awaitTask(api.getNotesData(QStringLiteral("q-sandbox-note-1")));
        QCOMPARE(note.Notes.value_or(QString()), QStringLiteral("Opening snap after S2"));

        // The note was read (and kept) above; a second save is what the next read shows.
        auto again = CustomBottomStickNotesWindow::show(&host, QStringLiteral("q-sandbox-note-1"), note.Notes.value_or(QString()),
                                                         kit_sheet_actions::stickyNotes());
        QTRY_VERIFY((sheet = host.findChild<CustomBottomStickNotesWindow*>()) != nullptr);
        sheet->noteField()->setText(QStringLiteral("Opening snap, then a low diastolic rumble"));
        sheet->saveButton()->click();
        testing_support::awaitTask(std::move(again));
        const GetNotesSolutionModel reread = testing_support::awaitTask(api.getNotesData(QStringLiteral("q-sandbox-note-1")));
        QCOMPARE(reread.Notes.value_or(QString()), QStringLiteral("Opening snap, then a low diastolic rumble"));
    }

    void reportIssueSubmits() {
        SandboxWorld w;
        QVERIFY(w.ready);
        ScreenHost host;
        host.showPage(new QWidget);
        // Without a question id the server answers 500: the failure is shown, flags and text stay.
        auto refused = ReportIssueForm::show(&host, query_controls::FormKind::window, QString(), QStringLiteral("Stem"),
                                             QStringLiteral("a) A"), kit_sheet_actions::queries());
        auto* form = host.findChild<ReportIssueForm*>();
        QVERIFY(form);
        form->flag(QStringLiteral("Incorrect Answer"))->toggle();
        form->queryField()->setText(QStringLiteral("Key says B"));
        // The task is held, not awaited, because it cannot finish until the confirmation is
        // answered on the next line.
        auto first = form->submit();
        QVERIFY(confirmReport(host));
        testing_support::awaitTask(std::move(first));
        QVERIFY(toastsOver(&host).contains(QStringLiteral("Could not submit the report. Please try again.")));
        QVERIFY(form->isVisible());
        QVERIFY(form->flag(QStringLiteral("Incorrect Answer"))->checked());
        QCOMPARE(form->queryField()->text(), QStringLiteral("Key says B"));
        kit_host::close(form);

        auto taken = ReportIssueForm::show(&host, query_controls::FormKind::sheet, QStringLiteral("q-sandbox-report-1"),
                                           QStringLiteral("Stem"), QStringLiteral("a) A"), kit_sheet_actions::queries());
        // The closed form may linger for a moment; waiting for a single form makes sure
        // findChild() returns the new one.
        QTRY_VERIFY(host.findChildren<ReportIssueForm*>().size() == 1);
        form = host.findChild<ReportIssueForm*>();
        // This form is sent with no flag set and no text typed; the question id is what differs
        // from the refused one.
        auto second = form->submit();
        QVERIFY(confirmReport(host));
        testing_support::awaitTask(std::move(second));
        testing_support::awaitTask(std::move(taken));
        QVERIFY(toastsOver(&host).contains(QStringLiteral("Query Successfully Submitted")));
    }

    // The same filter twice: the first adds the matching questions, the second finds them saved.
    void bulkBookmarkCounts() {
        SandboxWorld w;
        QVERIFY(w.ready);
        // Four wrong answers are the source of the 4 in both toasts below.
        const QString attempt = attemptWithWrongAnswers(4);
        QVERIFY(!attempt.isEmpty());
        ScreenHost host;
        auto* bar = new ReportActionBar(attempt, QStringLiteral("Mock 1"), QStringLiteral("Master"), [] {},
                                        kit_sheet_actions::reportBar());
        host.showPage(bar);
        // Waits for the sheet to appear, then clicks its first tile, the filter that matches the
        // wrong answers.
        const auto chooseWrong = [&host] {
            QTRY_VERIFY(host.findChild<report_action_bar::BulkBookmarkSheet*>());
            auto* sheet = host.findChild<report_action_bar::BulkBookmarkSheet*>();
            QTest::mouseClick(sheet->tiles().first(), Qt::LeftButton);
        };
        // The task stays open while the sheet waits for a choice, so the tile is clicked before
        // the task is awaited.
        auto first = bar->openBulkBookmark();
        chooseWrong();
        testing_support::awaitTask(std::move(first));
        QVERIFY(toastsOver(&host).contains(QStringLiteral("4 bookmarks added")));
        auto second = bar->openBulkBookmark();
        chooseWrong();
        testing_support::awaitTask(std::move(second));
        // The same attempt and filter find the same 4 questions again. The wording differs from
        // the first toast, so one still on screen cannot satisfy this check.
        QVERIFY(toastsOver(&host).contains(QStringLiteral("Already bookmarked (4)")));
    }
};

REGISTER_TEST(KitSheetsSandboxTest);
#include "kit_sheets_sandbox_test.moc"
