/*
 * Drives the report, ask-faculty, chooser and sticky-note forms through their own controls and
 * checks what leaves them: request bodies, toasts, chat links and whether the sheet closed.
 * Behaviour tests show a form through its static show on a FakeKitHost, which keeps the shown
 * entries in order, while SheetWorld supplies the actions and a fake network that records
 * requests. Layout tests instead build the form with new and place it in a real window, since they
 * measure geometry. Order matters in the submit tests: the network answer is registered first, and
 * the confirmation is answered before the submit task is awaited, because the task cannot finish
 * without that answer.
 */
#include <QTest>
#include <QUrlQuery>

#include "app/helpers/app_tokens.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/overlay_layer.h"
#include "app/widgets/ask_faculty_form.h"
#include "app/widgets/custom_bottom_raise_query_window.h"
#include "app/widgets/custom_bottom_stick_notes_window.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "tests/app/widgets/kit_sheets/fake_kit_host.h"
#include "tests/app/widgets/kit_sheets/sheet_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using kit_sheets_testing::FakeKitHost;
using kit_sheets_testing::SheetWorld;
using query_controls::FormKind;
using sheet_parts::CtaButton;
using testing_support::FakeTransport;

namespace {

// The "text" value of a chat link read back the way a form decoder reads it ("+" is a space).
QString formText(const QUrl& url) {
    // Cuts five characters without looking at them, so the link must carry "text" as its first and
    // sole parameter. FullyEncoded keeps the escapes as they stand in the link.
    QString raw = url.query(QUrl::FullyEncoded).mid(QStringLiteral("text=").size());
    // Has to run before the percent decoding. "b+%26+c%2Bd" first becomes "b %26 c%2Bd" and then
    // "b & c+d"; the other way round, the plus decoded from %2B would be turned into a space as
    // well.
    raw.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(raw.toLatin1());
}

// The body of a successful creation answer. Its question id is the "que-7" the tests open their
// forms with.
const QByteArray kSavedQuery = R"({"_id": "q-1", "isSolveQuery": false, "question_id": "que-7", "query": "x"})";

// Holds a save until released (a save in flight).
class Gate : public QObject {
    Q_OBJECT
public:
    // Goes up once for each save that starts, so a value still at 1 after further clicks proves
    // that they started nothing.
    int entered = 0;
signals:
    // Wakes a save that is already waiting. An emission before the save reaches its co_await is
    // lost and the save then waits on, so tests check entered before they emit.
    void release();
};

// A QCoro task runs at once up to its first suspension, so entered has already gone up when this
// call returns. The gate is used again on resuming and must outlive the task.
QCoro::Task<void> heldSave(Gate* gate) {
    ++gate->entered;
    co_await qCoro(gate, &Gate::release);
}

// Answers the open confirmation dialog.
void answerConfirmation(FakeKitHost& host, bool yes) {
    // Takes the newest entry of the host, so this must be called after submit() has opened the
    // dialog and before anything else is shown.
    QWidget* dialog = host.last()->content;
    // Guards the lookup below: when some other sheet is on top, the failure is recorded and
    // nothing is clicked.
    QVERIFY(dialog && dialog->objectName() == QStringLiteral("ConfirmReport"));
    // The buttons are told apart by object name, so their visible wording can change without
    // touching the tests.
    dialog->findChild<CtaButton*>(yes ? QStringLiteral("ConfirmYes") : QStringLiteral("ConfirmNo"))->click();
}

}  // namespace

// The report, ask-faculty and sticky-note sheets: what they send, that a failed or offline save
// is shown and keeps the sheet open, and that a save runs once at a time.
class QuerySheetsTest : public QObject {
    Q_OBJECT
private slots:
    void reportBody_data() {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("query");
        // A report with no flag and no text is still expected to go out, with an empty query and
        // false for each flag.
        QTest::newRow("nothing") << QStringList{} << "";
        QTest::newRow("other only") << QStringList{"Other"} << "The stem is cut off";
        QTest::newRow("incorrect question only") << QStringList{"Incorrect Question"} << "Two options are the same";
        QTest::newRow("explanation only") << QStringList{"Explanation Issue"} << "The explanation names option C";
        QTest::newRow("incorrect answer only") << QStringList{"Incorrect Answer"} << "The key should be B";
        // The blanks around the text are part of the check: the query must arrive as typed, not
        // trimmed.
        QTest::newRow("all four") << QStringList{"Incorrect Question", "Explanation Issue", "Incorrect Answer", "Other"} << "  spaced  ";
    }
    void reportBody() {
        QFETCH(QStringList, ticked);
        QFETCH(QString, query);
        SheetWorld world;
        // Registered before the form opens, so that the answer is in place when the confirmed
        // report is sent.
        world.net.on("POST", kit_sheets_testing::apiPath("/Query/create"), FakeTransport::Answer::json(201, kSavedQuery));
        FakeKitHost host;
        auto shown = ReportIssueForm::show(&host.window, FormKind::sheet, "que-7", "Stem", "a) A", world.queries());
        auto* form = host.lastAs<ReportIssueForm>();
        // Real mouse clicks, where the tests below call toggle(), so this also covers the way a
        // flag handles the mouse.
        for (const QString& label : ticked) QTest::mouseClick(form->flag(label), Qt::LeftButton);
        form->queryField()->setText(query);
        // Kept as a task instead of being awaited here: submit() waits for the confirmation, and
        // awaiting it before the dialog is answered would block the test on a click that never
        // comes.
        auto submitted = form->submit();
        answerConfirmation(host, true);
        testing_support::awaitTask(std::move(submitted));

        const Json body = world.body("/Query/create");
        QCOMPARE(QString::fromStdString(body["question_id"].get<std::string>()), QStringLiteral("que-7"));
        QCOMPARE(QString::fromStdString(body["query"].get<std::string>()), query);
        // Pairs the key sent with the label the user sees. For the row "other only", OtherIssue
        // must be true and the remaining three false; get<bool>() needs the key to be there, so an
        // unticked flag is sent as false and not left out.
        const QList<QPair<const char*, QString>> keys = {{"IncorrectQuestion", "Incorrect Question"}, {"IncorrectAnswer", "Incorrect Answer"},
                                                          {"ExplanationIssue", "Explanation Issue"}, {"OtherIssue", "Other"}};
        for (const auto& [key, label] : keys) QCOMPARE(body[key].get<bool>(), ticked.contains(label));
        // These keys are expected to be false in every row, whatever is ticked. They are matched
        // letter for letter, "SpelingError" included, so a change of spelling in the sender fails
        // here.
        for (const char* key : {"WrongImg", "ImgNotClear", "SpelingError", "Expl_Qs_NotMatch", "Expl_An_NotMatch", "Qs_An_Option_NotMatch"})
            QCOMPARE(body[key].get<bool>(), false);
        // The expected list is not alphabetical (question_id comes before query), so this passes
        // only if Json keeps insertion order and the sender adds its keys in this sequence. It
        // also fails on an extra or missing key.
        QStringList order;
        for (const auto& [key, value] : body.items()) order << QString::fromStdString(key);
        QCOMPARE(order, (QStringList{"question_id", "query", "IncorrectQuestion", "IncorrectAnswer", "ExplanationIssue", "OtherIssue", "WrongImg",
                                     "ImgNotClear", "SpelingError", "Expl_Qs_NotMatch", "Expl_An_NotMatch", "Qs_An_Option_NotMatch"}));
        QVERIFY(host.toasts().contains(QStringLiteral("Query Successfully Submitted")));
        // Entry 0 is the form itself; the confirmation dialog came after it as entry 1.
        QVERIFY(host.shown[0]->closed);
    }

    // A report the server did not take (or could not be sent) is said so; the form stays with
    // its flags and text and can be submitted again.
    void reportFailureIsShown_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error") << 500 << true << "Could not submit the report. Please try again.";
        QTest::newRow("refused") << 400 << true << "Could not submit the report. Please try again.";
        // The network would answer 201 here, so a request sent in spite of being offline would end
        // in the success message and fail the row.
        QTest::newRow("offline") << 201 << false << "No Internet Connection!";
    }
    void reportFailureIsShown() {
        QFETCH(int, status);
        QFETCH(bool, online);
        QFETCH(QString, message);
        SheetWorld world;
        // The server's own "boom" must not reach the user: the expected toast is the form's fixed
        // text for 500 and 400 alike.
        world.net.on("POST", kit_sheets_testing::apiPath("/Query/create"), FakeTransport::Answer::json(status, R"({"message": "boom"})"));
        world.online = online;
        FakeKitHost host;
        auto shown = ReportIssueForm::show(&host.window, FormKind::window, "que-7", "Stem", "a) A", world.queries());
        auto* form = host.lastAs<ReportIssueForm>();
        form->flag("Other")->toggle();
        form->queryField()->setText("typo");
        auto submitted = form->submit();
        answerConfirmation(host, true);
        testing_support::awaitTask(std::move(submitted));
        // Compares the whole list, so a second toast beside the expected message fails too.
        QCOMPARE(host.toasts(), QStringList{message});
        QVERIFY(!host.shown[0]->closed);
        QVERIFY(form->flag("Other")->checked());
        QCOMPARE(form->queryField()->text(), QStringLiteral("typo"));
        // The button is off while a submit runs. It has to come back after a failure, or the user
        // could not try again.
        QVERIFY(form->submitButton()->active());
        // One request when online shows that the form does not repeat a failed report by itself;
        // none when offline shows that the connection is checked before sending.
        QCOMPARE(world.net.count("POST", kit_sheets_testing::apiPath("/Query/create")), online ? 1 : 0);
    }

    void reportNoSendsNothing() {
        SheetWorld world;
        FakeKitHost host;
        auto shown = ReportIssueForm::show(&host.window, FormKind::sheet, "que-7", "Stem", "a) A", world.queries());
        auto* form = host.lastAs<ReportIssueForm>();
        form->flag("Incorrect Answer")->toggle();
        auto submitted = form->submit();
        answerConfirmation(host, false);
        testing_support::awaitTask(std::move(submitted));
        // Looks at the whole request list and not just at /Query/create, so a call to another path
        // would be noticed as well.
        QVERIFY(world.net.requests.isEmpty());
        QVERIFY(!host.shown[0]->closed);
        QVERIFY(form->flag("Incorrect Answer")->checked());
        // submit() turns the button off before the dialog is answered, so the "No" path needs to
        // turn it on again.
        QVERIFY(form->submitButton()->active());
    }

    // While a report is in flight "Submit Report" is off and a second submit does nothing.
    void reportSubmitsOnce() {
        SheetWorld world;
        Gate gate;
        auto actions = world.queries();
        // Replaces the network save with one that stays open until the gate is released, which
        // gives the test time to try a second submit in between.
        actions.createQuery = [&gate](query_controls::QueryReport) { return heldSave(&gate); };
        FakeKitHost host;
        auto shown = ReportIssueForm::show(&host.window, FormKind::sheet, "que-7", "Stem", "a) A", actions);
        auto* form = host.lastAs<ReportIssueForm>();
        auto first = form->submit();
        // Already off while the confirmation is open, before any save has begun.
        QVERIFY(!form->submitButton()->active());
        answerConfirmation(host, true);
        // Waits until the save is really held at the gate. Without this the release further down
        // could be emitted too early and be missed.
        QTRY_COMPARE(gate.entered, 1);
        QVERIFY(!form->submitButton()->active());
        // Tries both ways in, the button and a direct submit(), since a switched-off button alone
        // would not stop a direct call.
        form->submitButton()->click();
        auto second = form->submit();
        // The two entries are the form and its one confirmation.
        QCOMPARE(host.shown.size(), 2);  // no second confirmation
        emit gate.release();
        testing_support::awaitTask(std::move(first));
        QCOMPARE(gate.entered, 1);
        QVERIFY(host.shown[0]->closed);
    }

    // The link switches to the other form with the same question: of the same kind, or, for the
    // mock's forms, always in a dialog (the linear mock opens its forms along the bottom).
    void switchForms_data() {
        // The enum travels through the data table as an int and is turned back with FormKind(kind)
        // in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("mock");
        QTest::newRow("window") << int(FormKind::window) << false;
        QTest::newRow("sheet") << int(FormKind::sheet) << false;
        QTest::newRow("mock window") << int(FormKind::window) << true;
        // The one row in which the kind changes on the way: the first form is a sheet, the two
        // that follow are dialogs.
        QTest::newRow("mock sheet") << int(FormKind::sheet) << true;
    }
    void switchForms() {
        QFETCH(int, kind);
        QFETCH(bool, mock);
        SheetWorld world;
        FakeKitHost host;
        query_controls::QueryActions actions = world.queries();
        if (mock) actions.texts.crossLinksOpenDialog = true;
        // With the mock's setting the target no longer depends on the row's kind. "mock sheet"
        // starts as a sheet yet expects shown[1]->dialog and shown[2]->dialog to be true, while
        // "sheet" expects both to be false.
        const FormKind target = mock ? FormKind::window : FormKind(kind);
        auto shown = ReportIssueForm::show(&host.window, FormKind(kind), "que-7", "Stem", "a) A", actions);
        // A form along the bottom has its top corners rounded by 25, also after the swap; a
        // dialog's card keeps its own corners.
        const auto roundsBy25 = [](const QWidget* form, FormKind shownAs) {
            // A dialog must leave the property unset. An invalid QVariant is what Qt returns for a
            // property that was never set, so even an explicit 0 would fail.
            const QVariant radius = form->property(kit_host::kSheetCornerRadiusProperty);
            return shownAs == FormKind::sheet ? radius.toDouble() == 25.0 : !radius.isValid();
        };
        auto* report = host.lastAs<ReportIssueForm>();
        QVERIFY(roundsBy25(report, FormKind(kind)));
        // Ticked so that the last check can tell a fresh form from one that carries its state
        // through the switch.
        report->flag("Other")->toggle();
        report->askFacultyLink()->click();
        QVERIFY(host.shown[0]->closed);
        auto* ask = host.lastAs<AskFacultyForm>();
        QVERIFY(ask);
        QCOMPARE(ask->kind(), target);
        QCOMPARE(host.shown[1]->dialog, target == FormKind::window);
        QVERIFY(roundsBy25(ask, target));
        // Switches back, so that the host ends up with three entries: the first report form, the
        // ask form and the second report form.
        ask->reportLink()->click();
        auto* again = host.lastAs<ReportIssueForm>();
        QVERIFY(again && again != report);
        QCOMPARE(again->kind(), target);
        QCOMPARE(host.shown[2]->dialog, target == FormKind::window);
        QVERIFY(roundsBy25(again, target));
        QVERIFY(!again->flag("Other")->checked());
    }

    // The mock's chooser and forms in a dialog: the subtitle in the muted tone, the form's own
    // scaffold panel with nothing around it and 100 free on either side of the window; the others
    // (and the mock's forms along the bottom) keep ink-2 and the host's card.
    void dialogFrameAndSubtitle_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("mock");
        QTest::addColumn<QString>("subtitle");
        const int window = int(FormKind::window), sheet = int(FormKind::sheet);
        QTest::newRow("mock chooser") << "chooser" << window << true << "Select any one of the options";
        QTest::newRow("mock ask") << "ask" << window << true << "Send Your Doubt to Faculty";
        QTest::newRow("mock report") << "report" << window << true << "Ask question to faculty";
        // The two mock sheet rows keep the checks apart: the muted subtitle follows the mock
        // alone, while the bare panel needs both the mock and a dialog.
        QTest::newRow("mock ask sheet") << "ask" << sheet << true << "Send Your Doubt to Faculty";
        QTest::newRow("mock report sheet") << "report" << sheet << true << "Ask question to faculty";
        QTest::newRow("chooser") << "chooser" << window << false << "Select any one of the options";
        QTest::newRow("ask") << "ask" << window << false << "Send your doubt about this question to a faculty member";
        QTest::newRow("report") << "report" << window << false << "Flag the concerns you want us to look at";
    }
    void dialogFrameAndSubtitle() {
        QFETCH(QString, view);
        QFETCH(int, kind);
        QFETCH(bool, mock);
        QFETCH(QString, subtitle);
        SheetWorld world;
        const query_controls::QueryActions actions = mock ? kit_sheet_actions::mockQueries([] { return true; }) : world.queries();
        QWidget window;
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The casts give the branches of the conditional a common type. No host is involved; the
        // OverlayLayer below puts the form into its card, which is then the form's parent.
        QWidget* form = view == "chooser" ? static_cast<QWidget*>(new CustomBottomRaiseQueryWindow("que-7", "Stem", "a) A", actions))
                        : view == "ask"   ? static_cast<QWidget*>(new AskFacultyForm(FormKind(kind), "que-7", "Stem", "a) A", actions))
                                          : static_cast<QWidget*>(new ReportIssueForm(FormKind(kind), "que-7", "Stem", "a) A", actions));
        const bool framed = mock && FormKind(kind) == FormKind::window;
        // Finds the subtitle by its text. If no label matches, the pointer stays null and the
        // check after the loop ends the test before it is used.
        KitText* line = nullptr;
        for (KitText* t : form->findChildren<KitText*>())
            if (t->text() == subtitle) line = t;
        QVERIFY(line);
        QCOMPARE(line->textStyle().color, mock ? AppTokens::muted(line) : AppTokens::ink2(line));
        QCOMPARE(form->property(kit_host::kOwnPanelDialogProperty).toBool(), framed);
        auto* layer = new OverlayLayer(&window, form, FormKind(kind) == FormKind::window ? OverlayLayer::Kind::dialog : OverlayLayer::Kind::sheet, true);
        // Lets the pending layout events run; the geometry read below would otherwise be that of
        // an unplaced form.
        QCoreApplication::processEvents();
        if (framed) {
            // Nothing around the form: it fills its card, which spans up to the form's limit and
            // keeps at least 100 free on the left and on the right.
            QCOMPARE(form->geometry(), form->parentWidget()->rect());
            // At 1280 wide, 100 on either side would leave 1080, so the form's own limit of 560
            // decides.
            QCOMPARE(form->width(), 560);
            // Now the margins decide: 700 minus twice 100 leaves 500, which is under the limit,
            // and the left edge sits at 100.
            window.resize(700, 600);
            QCoreApplication::processEvents();
            QCOMPARE(form->width(), 500);
            QCOMPARE(form->mapTo(&window, QPoint(0, 0)).x(), 100);
            // The panel is the scaffold colour, its corners cut round.
            const QImage shot = form->grab().toImage();
            // The grabbed image is in device pixels and width() in logical ones. At a ratio of 2,
            // a form 500 wide gives an image 1000 wide, and the sample is taken at x 998.
            const qreal dpr = shot.devicePixelRatio();
            // Two pixels in from the right edge at half height, away from the rounded corners.
            QCOMPARE(shot.pixelColor(QPoint(int(form->width() * dpr) - 2, int(form->height() * dpr) / 2)).rgb(), AppTokens::scaffold(form).rgb());
            // The outermost corner pixel lies outside the rounding, so finding the panel colour
            // there would mean a square corner.
            QVERIFY(shot.pixelColor(QPoint(0, 0)).rgb() != AppTokens::scaffold(form).rgb());
        } else {
            // An unframed form sits inside the host's card with space around it, so the two
            // rectangles must differ.
            QVERIFY(form->geometry() != form->parentWidget()->rect());
        }
        // Ends the layer while the window, a local of this test, still exists.
        layer->finish(QVariant());
    }

    // Each form is one column that shows whole where the window has room and scrolls where it
    // has not (nothing squeezed): the form then fits the window, and a control the focus moves
    // to out of view is scrolled into sight.
    void formsScrollInAShortWindow_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrolls");
        const int window = int(FormKind::window), sheet = int(FormKind::sheet);
        // Five forms at two heights make ten rows. The chooser comes as a dialog only, because its
        // constructor takes no kind.
        for (const auto& [view, kind] : QList<std::pair<QString, int>>{{"chooser", window}, {"ask", window}, {"report", window}, {"ask", sheet}, {"report", sheet}}) {
            const QString name = view + (kind == sheet ? QStringLiteral(" sheet") : QString());
            QTest::newRow(qPrintable(name + QStringLiteral(", 720 high"))) << view << kind << 720 << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", 200 high"))) << view << kind << 200 << true;
        }
    }
    void formsScrollInAShortWindow() {
        QFETCH(QString, view);
        QFETCH(int, kind);
        QFETCH(int, height);
        QFETCH(bool, scrolls);
        const query_controls::QueryActions actions = kit_sheet_actions::mockQueries([] { return true; });
        QWidget window;
        window.resize(1280, height);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* form = view == "chooser" ? static_cast<QWidget*>(new CustomBottomRaiseQueryWindow("que-7", "Stem", "a) A", actions))
                        : view == "ask"   ? static_cast<QWidget*>(new AskFacultyForm(FormKind(kind), "que-7", "Stem", "a) A", actions))
                                          : static_cast<QWidget*>(new ReportIssueForm(FormKind(kind), "que-7", "Stem", "a) A", actions));
        auto* layer = new OverlayLayer(&window, form, FormKind(kind) == FormKind::window ? OverlayLayer::Kind::dialog : OverlayLayer::Kind::sheet, true);
        QCoreApplication::processEvents();
        // A second pass handles whatever the first one posted, so that the column has settled
        // before it is measured.
        QCoreApplication::processEvents();
        auto* column = form->findChild<FitScrollColumn*>();
        QVERIFY(column);
        QCOMPARE(column->scrolls(), scrolls);
        // Together with the next check this keeps the form's top and bottom edges between 0 and
        // the window's height, so a form that runs off the window fails even if its column
        // scrolls.
        QVERIFY(form->mapTo(&window, QPoint(0, 0)).y() >= 0);
        QVERIFY(form->mapTo(&window, QPoint(0, form->height())).y() <= height);
        // The content keeps its own height either way.
        QCOMPARE(column->body()->height(), std::max(column->viewport()->height(), column->body()->sizeHint().height()));
        // The last control of the form (the chooser's second row, the forms' cross link).
        QWidget* last = view == "chooser" ? static_cast<QWidget*>(static_cast<CustomBottomRaiseQueryWindow*>(form)->reportRow())
                        : view == "ask"   ? static_cast<QWidget*>(static_cast<AskFacultyForm*>(form)->reportLink())
                                          : static_cast<QWidget*>(static_cast<ReportIssueForm*>(form)->askFacultyLink());
        // Measures in the viewport's coordinates and asks for the whole rectangle, so a control
        // that is partly cut off counts as out of view.
        const auto inView = [&] {
            const QRect r(last->mapTo(column->viewport(), QPoint(0, 0)), last->size());
            return column->viewport()->rect().contains(r);
        };
        // In the short window the control must start out of view, or the check after the focus
        // change would pass without any scrolling.
        QCOMPARE(inView(), !scrolls);
        // Moves the focus the way the Tab key does, with no scroll call from the test.
        last->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(inView());
        layer->finish(QVariant());
    }

    // The mock's doubt and query fields grow to six lines and then scroll; the other screens'
    // forms grow further (ten lines in a dialog).
    void fieldsGrowToTheirLineCap_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("mock");
        QTest::addColumn<int>("cap");
        QTest::newRow("mock ask") << "ask" << true << 6;
        QTest::newRow("mock report") << "report" << true << 6;
        QTest::newRow("ask") << "ask" << false << 10;
        QTest::newRow("report") << "report" << false << 10;
    }
    void fieldsGrowToTheirLineCap() {
        QFETCH(QString, view);
        QFETCH(bool, mock);
        QFETCH(int, cap);
        SheetWorld world;
        const query_controls::QueryActions actions = mock ? kit_sheet_actions::mockQueries([] { return true; }) : world.queries();
        // The form gets no parent or layer here, so the unique_ptr owns it.
        std::unique_ptr<QWidget> form(view == "ask" ? static_cast<QWidget*>(new AskFacultyForm(FormKind::window, "que-7", "Stem", "a) A", actions))
                                                    : static_cast<QWidget*>(new ReportIssueForm(FormKind::window, "que-7", "Stem", "a) A", actions)));
        // Room enough for the field to grow to its cap; the short "line n" texts each take one row
        // at this width.
        form->resize(520, 900);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        sheet_parts::NoteField* field = view == "ask" ? static_cast<AskFacultyForm*>(form.get())->doubtField()
                                                      : static_cast<ReportIssueForm*>(form.get())->queryField();
        const auto heightWith = [&](int lines) {
            QStringList text;
            for (int i = 0; i < lines; ++i) text << QStringLiteral("line %1").arg(i + 1);
            field->setText(text.join(QLatin1Char('\n')));
            QCoreApplication::processEvents();
            return field->height();
        };
        const int atCap = heightWith(cap);
        // One line fewer must be lower, which shows that the field was still growing up to the cap
        // and also that it shrinks again when text is removed.
        QVERIFY(heightWith(cap - 1) < atCap);
        QCOMPARE(heightWith(cap + 1), atCap);
        // Far past the cap, at 14 or 18 lines, the height must not have moved.
        QCOMPARE(heightWith(cap + 8), atCap);
    }

    void chooserClosesFirst() {
        SheetWorld world;
        FakeKitHost host;
        auto shown = CustomBottomRaiseQueryWindow::show(&host.window, "que-7", "Stem", "a) A", world.queries());
        auto* chooser = host.lastAs<CustomBottomRaiseQueryWindow>();
        chooser->reportRow()->tap();
        // Entry 0 is the chooser. The report form is a new entry after it, so the two are not
        // stacked.
        QVERIFY(host.shown[0]->closed);
        QVERIFY(host.lastAs<CustomBottomReportIssueWindow>());
    }

    void facultyLink() {
        // The message is built from the question, the options, a blank line, the doubt, another
        // blank line and the name. The doubt contains "&", "+" and "?" on purpose, since these
        // have a meaning of their own in a query.
        const QString message = query_controls::facultyMessage("Which valve?", "a) Mitral\nb) Aortic", "Why not b & c+d?", "Asha Rao");
        QCOMPARE(message, QStringLiteral("Question:Which valve?\na) Mitral\nb) Aortic\n\nWhy not b & c+d?\n\nQuery by:Asha Rao"));
        const QUrl url = query_controls::facultyChatUrl("9876543210", message);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        // The ten digits are given the prefix 91 in the path.
        QCOMPARE(url.path(), QStringLiteral("/919876543210"));
        // One item proves that the "&" in the doubt did not split the text into a second
        // parameter.
        QCOMPARE(QUrlQuery(url).queryItems(QUrl::FullyDecoded).size(), 1);
        // Form-encoded: spaces as "+", a typed "+" and "&" as escapes, so the value reads back whole.
        const QString raw = url.query(QUrl::FullyEncoded);
        QVERIFY2(raw.startsWith(QStringLiteral("text=Question%3AWhich+valve%3F%0Aa%29+Mitral")), qPrintable(raw));
        QVERIFY(raw.contains(QStringLiteral("b+%26+c%2Bd%3F")));
        QVERIFY(!raw.contains(QStringLiteral("%20")));
        QCOMPARE(formText(url), message);
        // With an empty number the path is the bare prefix.
        QCOMPARE(query_controls::facultyChatUrl("", "x").path(), QStringLiteral("/91"));
    }

    // The form reads the faculty number and the sender's name when it opens and opens the chat
    // each time; a link the platform refuses leaves the form open with the doubt.
    void askFacultySends() {
        SheetWorld world;
        auto actions = world.queries();
        // Both of these tasks finish without suspending, which lets the test read chatUrl() right
        // after opening the form, with no wait.
        actions.facultyPhone = []() -> QCoro::Task<QString> { co_return QStringLiteral("9876543210"); };
        actions.userFullname = [](QWidget*) -> QCoro::Task<QString> { co_return QStringLiteral("Asha Rao"); };
        QList<QString> launched;
        bool allowed = true;
        // Stands in for the platform's link opener. It captures by reference, so setting allowed
        // to false later changes the answer of this same handler.
        testing_support::setFakeHandler(world.messenger, QString::fromLatin1(engine::channels::kUrlLauncher),
                                        [&](const engine::MethodCall& call) -> QVariant {
                                            // Answers the question whether a link can be opened;
                                            // any other method is taken as the launch itself and
                                            // its url is recorded.
                                            if (call.method == QLatin1String("canLaunch")) return allowed;
                                            launched << call.arguments.toMap().value("url").toString();
                                            return true;
                                        });
        FakeKitHost host;
        auto shown = AskFacultyForm::show(&host.window, FormKind::sheet, "que-7", "Which valve?", "a) Mitral", actions);
        auto* form = host.lastAs<AskFacultyForm>();
        form->doubtField()->setText("Why?");
        QCOMPARE(form->chatUrl().path(), QStringLiteral("/919876543210"));
        QVERIFY(formText(form->chatUrl()).endsWith("Query by:Asha Rao"));
        QVERIFY(testing_support::awaitTask(form->launchWhatsApp()));
        // A second launch straight after the first must go through as well, so two links are
        // counted.
        QVERIFY(testing_support::awaitTask(form->launchWhatsApp()));
        QCOMPARE(launched.size(), 2);
        allowed = false;
        // The refusal comes at the canLaunch step: the task gives false and no launch follows, so
        // the count stays at 2.
        QVERIFY(!testing_support::awaitTask(form->launchWhatsApp()));
        QCOMPARE(launched.size(), 2);
        QVERIFY(!host.shown[0]->closed);
        QCOMPARE(form->doubtField()->text(), QStringLiteral("Why?"));
    }

    void stickyLabel_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("label");
        QTest::newRow("new") << "" << "Save";
        QTest::newRow("existing") << "Mitral stenosis: opening snap" << "Save & Modify";
    }
    void stickyLabel() {
        QFETCH(QString, note);
        QFETCH(QString, label);
        CustomBottomStickNotesWindow sheet("que-7", note, {});
        QCOMPARE(sheet.noteField()->text(), note);
        // Clearing the field must not change the button. The label goes by the note the sheet was
        // opened with, so an existing note keeps "Save & Modify" even when its text is gone.
        sheet.noteField()->setText(QString());
        QCOMPARE(sheet.saveButton()->label(), label);
    }

    void stickySaved() {
        SheetWorld world;
        world.net.on("POST", kit_sheets_testing::apiPath("/createNotes"), FakeTransport::Answer::json(201, R"({"ok": true})"));
        QStringList reloaded;
        auto actions = world.stickyNotes();
        actions.reloadNotes = [&](QString id) { reloaded << id; };
        FakeKitHost host;
        auto shown = CustomBottomStickNotesWindow::show(&host.window, "que-7", "old", actions);
        auto* sheet = host.lastAs<CustomBottomStickNotesWindow>();
        // Saves an emptied note: the sheet has to send the empty text, not skip the request.
        sheet->noteField()->setText(QString());
        testing_support::awaitTask(sheet->addNotes("que-7", sheet->noteField()->text()));
        const Json body = world.body("/createNotes");
        // Compares the whole object, so an additional key in the body fails as well.
        QVERIFY(body == (Json{{"question_id", "que-7"}, {"Notes", ""}}));
        QCOMPARE(reloaded, QStringList{"que-7"});
        QVERIFY(host.toasts().contains(QStringLiteral("Notes Added Successfully!")));
        QVERIFY(host.shown[0]->closed);
    }

    void stickyFailureIsShown_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error") << 500 << true << "Could not save the note. Please try again.";
        QTest::newRow("refused") << 403 << true << "Could not save the note. Please try again.";
        // As with the report, the network would answer 201, so a request that went out while
        // offline would show up as a wrong message.
        QTest::newRow("offline") << 201 << false << "No Internet Connection!";
    }
    void stickyFailureIsShown() {
        QFETCH(int, status);
        QFETCH(bool, online);
        QFETCH(QString, message);
        SheetWorld world;
        world.net.on("POST", kit_sheets_testing::apiPath("/createNotes"), FakeTransport::Answer::json(status, "{}"));
        int reloads = 0;
        world.online = online;
        auto actions = world.stickyNotes();
        actions.reloadNotes = [&](QString) { ++reloads; };
        FakeKitHost host;
        auto shown = CustomBottomStickNotesWindow::show(&host.window, "que-7", "", actions);
        auto* sheet = host.lastAs<CustomBottomStickNotesWindow>();
        sheet->noteField()->setText("Remember the murmur");
        sheet->saveButton()->click();
        // A click hands back no task to await, so the test polls until the first toast is there
        // and then compares the full list.
        QTRY_VERIFY(!host.toasts().isEmpty());
        QCOMPARE(host.toasts(), QStringList{message});
        QVERIFY(!host.shown[0]->closed);
        QCOMPARE(sheet->noteField()->text(), QStringLiteral("Remember the murmur"));
        // Polled as well, because the toast can come before the button is switched on again.
        QTRY_VERIFY(sheet->saveButton()->active());
        // The notes are reloaded after a successful save and not after a failed one.
        QCOMPARE(reloads, 0);
    }

    void stickySavesOnce() {
        SheetWorld world;
        Gate gate;
        auto actions = world.stickyNotes();
        // The save hangs at the gate, so the sheet stays open and busy while the test tries again.
        actions.createNotes = [&gate](QString, QString) { return heldSave(&gate); };
        actions.reloadNotes = [](QString) {};
        FakeKitHost host;
        auto shown = CustomBottomStickNotesWindow::show(&host.window, "que-7", "", actions);
        auto* sheet = host.lastAs<CustomBottomStickNotesWindow>();
        sheet->saveButton()->click();
        QVERIFY(!sheet->saveButton()->active());
        sheet->saveButton()->click();
        // The keyboard is a separate way to press the button and must be blocked like the mouse
        // click.
        QTest::keyClick(sheet->saveButton(), Qt::Key_Return);
        // Needs no wait: the click runs the save up to the gate before it returns.
        QCOMPARE(gate.entered, 1);
        emit gate.release();
        QTRY_VERIFY(host.shown[0]->closed);
        // Checked again after the sheet has closed, in case a blocked press was merely put off
        // until the first save ended.
        QCOMPARE(gate.entered, 1);
    }

    void stickyCancelSendsNothing() {
        SheetWorld world;
        FakeKitHost host;
        auto shown = CustomBottomStickNotesWindow::show(&host.window, "que-7", "x", world.stickyNotes());
        // The sheet holds a note, so the empty request list below shows that cancelling does not
        // save it on the way out.
        host.lastAs<CustomBottomStickNotesWindow>()->cancelButton()->click();
        QVERIFY(host.shown[0]->closed);
        QVERIFY(world.net.requests.isEmpty());
    }
};

REGISTER_TEST(QuerySheetsTest);
#include "query_sheets_test.moc"
