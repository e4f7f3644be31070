/*
 * Drives the confirmation, removal, exit and topic sheets through their buttons and checks what
 * remains afterwards: closed flags, opened routes, database rows, timer state and answers. A test
 * shows a sheet on a FakeKitHost window, fetches it back through the host, clicks, and then reads
 * the host's records or awaits the task that show returned. Removal tests also create a NotesDb,
 * which opens the shared AppDatabase instance on a temporary file and closes it on destruction, so
 * two of them must not be alive at once.
 */
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/services/storage/app_database.h"
#include "app/widgets/custom_remove_file_bottom_sheet.h"
#include "app/widgets/custom_successful_bottom_sheet.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/custom_topic_bottom_sheet_window.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/widgets/kit_sheets/fake_kit_host.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

using kit_sheets_testing::FakeKitHost;

namespace {

// The app database in a temporary folder with downloaded notes rows.
struct NotesDb {
    // As a member, this is built before the constructor body needs the folder path and destroyed
    // after the destructor body has closed the database, so the file is no longer open when the
    // folder object goes.
    testing_support::TempAppDirs dirs;
    NotesDb() {
        AppDatabase::instance().open(dirs.appSupport() + QStringLiteral("/notes.db"));
        SQLite::Database& db = AppDatabase::instance().database();
        SQLite::Statement insert(db, "INSERT INTO notes_table (title, titleId) VALUES (?, ?)");
        // The tests count on this mix: "t1" has two rows, "t2" has one, and one row has an empty
        // title id. Changing it changes the expected counts below.
        for (const auto& [title, id] : {std::pair{"Cardiology", "t1"}, {"Cardiology 2", "t1"}, {"Renal", "t2"}, {"Orphan", ""}}) {
            insert.bind(1, title);
            insert.bind(2, id);
            insert.exec();
            // A stepped statement has to be reset before new values can be bound for the next row.
            insert.reset();
        }
    }
    ~NotesDb() { AppDatabase::instance().close(); }
    int rows(const char* titleId) {
        SQLite::Statement q(AppDatabase::instance().database(), "SELECT COUNT(*) FROM notes_table WHERE titleId = ?");
        q.bind(1, titleId);
        // COUNT(*) yields one row even when nothing matches, so an unknown id reads as 0 and the
        // column is valid after a single step.
        q.executeStep();
        return q.getColumn(0).getInt();
    }
};

// A stand-in for a test page's remaining-time notifier.
class RemainingTime : public QObject {
    Q_OBJECT
signals:
    void changed();
};

}  // namespace

// Success, removal, exit and topic sheets: what each button leaves behind.
class ConfirmationSheetsTest : public QObject {
    Q_OBJECT
private slots:
    // "Okay" closes the success sheet (it used to do nothing).
    void successOkayCloses() {
        FakeKitHost host;
        auto shown = CustomSuccessfulBottomSheet::show(&host.window);
        auto* sheet = host.lastAs<CustomSuccessfulBottomSheet>();
        QVERIFY(sheet);
        // Uses the Return key instead of a mouse click, so the button must also react to the
        // keyboard.
        QTest::keyClick(sheet->okayButton(), Qt::Key_Return);
        QVERIFY(host.last()->closed);
    }

    // One click removes both "t1" rows and leaves "t2" alone, then opens the dashboard and closes
    // the sheet. The checks follow the click without running the event loop, so the removal has to
    // finish inside the click handler.
    void removeTitleRows() {
        NotesDb db;
        FakeKitHost host;
        auto shown = CustomRemoveFileBottomSheet::show(&host.window, QStringLiteral("t1"));
        auto* sheet = host.lastAs<CustomRemoveFileBottomSheet>();
        sheet->removeButton()->click();
        QCOMPARE(db.rows("t1"), 0);
        QCOMPARE(db.rows("t2"), 1);
        QCOMPARE(host.routes.size(), 1);
        QCOMPARE(host.routes[0].first, QStringLiteral("dashboard"));
        QVERIFY(host.last()->closed);
    }

    // Without a title id nothing is deleted (not even rows whose title id is empty), and the
    // dashboard still opens as after a removal that found nothing.
    void removeWithoutTitleIdDeletesNothing_data() {
        QTest::addColumn<bool>("absent");
        QTest::newRow("absent") << true;
        QTest::newRow("empty") << false;
    }
    void removeWithoutTitleIdDeletesNothing() {
        QFETCH(bool, absent);
        NotesDb db;
        FakeKitHost host;
        // The "empty" case passes two spaces, not a zero-length string, so a blank id must count
        // as no id. The sheet is built directly, without show, because the test needs the return
        // value of handleRemove.
        CustomRemoveFileBottomSheet sheet(absent ? std::nullopt : std::optional<QString>(QStringLiteral("  ")));
        // The result must hold a value, and that value is 0; an empty optional would fail here.
        QCOMPARE(sheet.handleRemove(), std::optional<int>(0));
        QCOMPARE(db.rows(""), 1);
        QCOMPARE(db.rows("t1"), 2);
    }

    // A database that cannot be used leaves the sheet open and opens nothing.
    void removeFailureKeepsSheet() {
        NotesDb db;
        // Dropping the table while the connection stays open makes the sheet's delete fail in
        // SQLite. The row counts can't be checked afterwards, since rows() queries the same table.
        AppDatabase::instance().database().exec("DROP TABLE notes_table");
        FakeKitHost host;
        auto shown = CustomRemoveFileBottomSheet::show(&host.window, QStringLiteral("t1"));
        host.lastAs<CustomRemoveFileBottomSheet>()->removeButton()->click();
        QVERIFY(!host.last()->closed);
        QVERIFY(host.routes.isEmpty());
    }

    void cancelRemovesNothing() {
        NotesDb db;
        FakeKitHost host;
        auto shown = CustomRemoveFileBottomSheet::show(&host.window, QStringLiteral("t1"));
        host.lastAs<CustomRemoveFileBottomSheet>()->cancelButton()->click();
        QVERIFY(host.last()->closed);
        QCOMPARE(db.rows("t1"), 2);
        QVERIFY(host.routes.isEmpty());
    }

    // "No" answers false and touches nothing; "Yes" stops the timer, silences the notifier,
    // resets the exam store and opens the test category page, answering nothing.
    void exitDialog() {
        FakeKitHost host;
        int disposed = 0;
        CustomTestCancelDialogBox::Actions actions;
        actions.disposeExamStore = [&] { ++disposed; };
        QTimer timer;
        timer.start(1000);
        RemainingTime remaining;
        int heard = 0;
        connect(&remaining, &RemainingTime::changed, this, [&] { ++heard; });

        auto no = CustomTestCancelDialogBox::show(&host.window, &timer, &remaining, actions);
        host.lastAs<CustomTestCancelDialogBox>()->noButton()->click();
        // Both buttons answer false, so the answer can't tell them apart; the timer, the signal
        // count, the dispose count and the routes do.
        QCOMPARE(testing_support::awaitTask(std::move(no)), false);
        QVERIFY(timer.isActive());
        emit remaining.changed();
        QCOMPARE(heard, 1);
        QCOMPARE(disposed, 0);

        auto yes = CustomTestCancelDialogBox::show(&host.window, &timer, &remaining, actions);
        host.lastAs<CustomTestCancelDialogBox>()->yesButton()->click();
        QCOMPARE(testing_support::awaitTask(std::move(yes)), false);
        QVERIFY(!timer.isActive());
        emit remaining.changed();
        // Still 1 after a second emit: "Yes" has cut the connection made above, whereas after "No"
        // the signal got through.
        QCOMPARE(heard, 1);
        QCOMPARE(disposed, 1);
        QCOMPARE(host.routes.size(), 1);
        QCOMPARE(host.routes[0].first, QStringLiteral("testcategory"));

        // Without a timer "Yes" still ends the attempt.
        auto noTimer = CustomTestCancelDialogBox::show(&host.window, nullptr, &remaining, actions);
        host.lastAs<CustomTestCancelDialogBox>()->yesButton()->click();
        QCOMPARE(disposed, 2);

        // A screen that says where leaving goes is taken there, and no category page opens.
        int left = 0;
        actions.leave = [&] { ++left; };
        // The earlier "Yes" stopped the timer, so it is started again; otherwise the check that it
        // is inactive would pass without the dialog doing anything.
        timer.start(1000);
        auto back = CustomTestCancelDialogBox::show(&host.window, &timer, &remaining, actions);
        host.lastAs<CustomTestCancelDialogBox>()->yesButton()->click();
        QCOMPARE(testing_support::awaitTask(std::move(back)), false);
        QCOMPARE(left, 1);
        QCOMPARE(disposed, 3);
        QVERIFY(!timer.isActive());
        // The two routes come from the first "Yes" and the one without a timer. A third would mean
        // the category page opened despite the leave action.
        QCOMPARE(host.routes.size(), 2);
    }

    void topicList_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("selectedPill");
        QTest::newRow("known") << "Renal" << 1;
        // "Neuro" is not among the options, and -1 matches no index, so every pill must be
        // unselected.
        QTest::newRow("unknown") << "Neuro" << -1;
    }
    void topicList() {
        QFETCH(QString, selected);
        QFETCH(int, selectedPill);
        FakeKitHost host;
        const QStringList options{"Cardio", "Renal", "Pulmonary"};
        auto chosen = CustomTopicBottomSheetWindow::show(&host.window, options, selected);
        auto* sheet = host.lastAs<CustomTopicBottomSheetWindow>();
        for (int i = 0; i < options.size(); ++i) QCOMPARE(sheet->pills()[i]->selected(), i == selectedPill);
        // Picks a topic other than the preselected one, so the answer must come from the click and
        // not from the initial selection.
        QTest::mouseClick(sheet->pills()[2], Qt::LeftButton);
        QCOMPARE(testing_support::awaitTask(std::move(chosen)), std::optional<QString>(QStringLiteral("Pulmonary")));

        auto dismissed = CustomTopicBottomSheetWindow::show(&host.window, options, selected);
        // Finishing with an invalid QVariant stands for closing without a choice, which must give
        // an empty optional even though "Renal" was preselected in the known case.
        host.last()->finish(QVariant());
        QCOMPARE(testing_support::awaitTask(std::move(dismissed)), std::optional<QString>());
    }

    // A list taller than 45 % of the window scrolls inside the card.
    void longTopicListScrolls() {
        FakeKitHost host;
        QStringList options;
        for (int i = 0; i < 30; ++i) options << QStringLiteral("Topic %1").arg(i + 1);
        auto chosen = CustomTopicBottomSheetWindow::show(&host.window, options, QString());
        auto* sheet = host.lastAs<CustomTopicBottomSheetWindow>();
        sheet->resize(520, 700);
        // Lets pending layout work run after the resize, so the heights read below are settled.
        QApplication::processEvents();
        QVERIFY(sheet->list()->height() <= int(host.window.height() * 0.45));
        // The height limit alone would also hold for a short list; content taller than its
        // viewport proves there is something to scroll.
        QVERIFY(sheet->list()->widget()->height() > sheet->list()->height());
    }
};

// The moc include below is needed because the Q_OBJECT classes are defined in this source file and
// not in a header.
REGISTER_TEST(ConfirmationSheetsTest);
#include "confirmation_sheets_test.moc"
