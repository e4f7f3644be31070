/*
 * Runs the reflection service and its card against a sandbox server, through the real sheets,
 * dialogs and toasts. Tests that need the server build their own SandboxScreenWorld, and where an
 * attempt is needed takeMock() supplies its id. The card's sheets and dialogs are opened by tasks
 * that are started and not awaited, because the test itself has to find the sheet, fill it and
 * close it; waitFor() bridges the gap until a widget shows or a state changes. What the card says
 * is read back by object name and accessible name. Steps inside a test build on the state left by
 * the step before, so their order matters.
 */
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QLocale>
#include <QTest>

#include "app/services/storage/preferences.h"

#include "app/widgets/bottom_toast.h"
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/models/json_kit.h"
#include "app/modules/mock_report/view/reflection_views.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/mock_report/view/mock_report_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

using testing_support::SandboxScreenWorld;
using namespace mock_report_testing;

namespace {

// Reads the preference on each call, so a token that was removed or put back counts at once. A
// missing key gives an empty string, which the service refuses for a save.
QString token() { return Preferences::instance().getString(QStringLiteral("token")).value_or(QString()); }

// The card alone on a page at a reading width.
ReflectionCard* showCard(SandboxScreenWorld& world, ReflectionCard* card) {
    // The page belongs to the window and the layouts make the card a child of the page, so
    // deleting the card's parent widget takes both away.
    auto* page = new QWidget(world.window());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    auto* row = new QHBoxLayout;
    // The width is fixed and the stretches on both sides share the rest: in a 900-wide window the
    // margins leave 852, of which the card takes 600.
    card->setFixedWidth(600);
    row->addStretch();
    row->addWidget(card);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    // The page is in no layout of the window, so its size is set by hand from the window's
    // rectangle at this moment and does not follow a later resize.
    page->setGeometry(world.window()->rect());
    page->show();
    page->raise();
    return card;
}

// Gives an empty string when the card has no subtitle; with more than one match the last one wins.
QString subtitleOf(ReflectionCard* card) {
    QString text;
    for (auto* t : card->findChildren<KitText*>(QStringLiteral("insightSubtitle"))) text = t->text();
    return text;
}

// The newest snack bar's text over `window`, or "".
QString snackText(QWidget* window) {
    const auto toasts = BottomToast::visibleToasts(window);
    return toasts.isEmpty() ? QString() : toasts.last()->message();
}

// Pending events run first, so that a redraw the card has queued is done before it is read. The
// shell is looked up anew on each call, so no pointer to it is kept across a redraw. The header's
// accessible name joins label and title, as in "ATTEMPT 1 REFLECTION: Add a reflection".
QString titleOf(ReflectionCard* card) {
    QCoreApplication::processEvents();
    auto* shell = card->findChild<CollapsibleInsightCard*>();
    return shell ? shell->header()->accessibleName() : QString();
}

// Waits for a sheet of type T to be there and visible. The single "=" is meant: each poll stores
// what it found, so the pointer returned is that of the last look, and null if no such sheet
// turned up, which the callers check before they use it.
template <typename T>
T* openSheet(SandboxScreenWorld& world) {
    T* sheet = nullptr;
    SandboxScreenWorld::waitFor([&] { return (sheet = world.window()->findChild<T*>()) && sheet->isVisible(); });
    return sheet;
}

}  // namespace

// Reflections against the sandbox: the service's round trip and refusals, and the card through
// its add, edit, history and delete roads.
class ReflectionViewsTest : public QObject {
    Q_OBJECT
private slots:
    void serviceRoundTrip() {
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        const auto [ue, report] = takeMock();
        ReflectionService service;
        // A fresh attempt has no reflection yet, so whatever is read further down was written by
        // this test.
        QVERIFY(!awaitTask(service.fetch(token(), ue)));
        // Sent trimmed; read back with its attempt and dates.
        const auto saved = awaitTask(service.upsert(token(), QStringLiteral("  Rushed the renal block.\n"), ue));
        QVERIFY(saved);
        QCOMPARE(saved->text, QStringLiteral("Rushed the renal block."));
        QCOMPARE(saved->userExamId, ue);
        // Only their presence is checked, not their values, since the server sets them.
        QVERIFY(saved->updatedAt && saved->attemptNumber);
        // A second save for the same attempt replaces the first: the id stays the same and the
        // exam's list below still counts one.
        const auto edited = awaitTask(service.upsert(token(), QStringLiteral("Slow on ECGs"), ue));
        QCOMPARE(edited->id, saved->id);
        QCOMPARE(awaitTask(service.fetch(token(), ue))->text, QStringLiteral("Slow on ECGs"));
        const MockReflectionList list = awaitTask(service.listForExam(token(), kMock));
        QCOMPARE(list.total, qint64(1));
        QCOMPARE(list.reflections.first().text, QStringLiteral("Slow on ECGs"));
        QVERIFY(awaitTask(service.remove(token(), ue)));
        QVERIFY(!awaitTask(service.remove(token(), ue)));  // nothing left to delete
        QVERIFY(!awaitTask(service.fetch(token(), ue)));
        // Refused: blank text, no token, no attempt, someone else's attempt id.
        QVERIFY(!awaitTask(service.upsert(token(), QStringLiteral("   "), ue)));
        QVERIFY(!awaitTask(service.upsert(QString(), QStringLiteral("x"), ue)));
        QVERIFY(!awaitTask(service.upsert(token(), QStringLiteral("x"), QString())));
        QVERIFY(!awaitTask(service.upsert(token(), QStringLiteral("x"), QStringLiteral("ue-not-mine"))));
        // The list was emptied by the delete above, so an entry here could only come from one of
        // the four refused saves.
        QVERIFY(awaitTask(service.listForExam(token(), kMock)).reflections.isEmpty());
    }

    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // QtTest pairs a data function with the test of the same name, so the shared theme rows need
    // this forwarder to reach cardRoads().
    void cardRoads_data() { theme_data(); }
    // One card is taken through all its roads, each starting from what the last one left. Between
    // them the test waits until no overlay is open, or the next search could find the sheet that
    // is still closing. The refused delete has to come before the real one, as it needs a
    // reflection to keep.
    void cardRoads() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("mock_report"), dark, {900, 820});
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();
        const auto [ue, report] = takeMock();
        // The last argument is the attempt number, which the title shows as "ATTEMPT 1"; without
        // one the title starts with "YOUR REFLECTION".
        auto* card = showCard(world, new ReflectionCard(ue, kMock, 1));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !card->loading(); }));
        QCOMPARE(titleOf(card), QStringLiteral("ATTEMPT 1 REFLECTION: Add a reflection"));
        QCOMPARE(subtitleOf(card), QStringLiteral("Tap to log what felt good, what blanked, what to fix"));

        // Add: a blank save keeps the sheet; a real one closes it and fills the card.
        startTask(QStringLiteral("test editor"), card->openEditor());
        auto* editor = openSheet<ReflectionEditorSheet>(world);
        QVERIFY(editor);
        QCOMPARE(editor->findChild<KitText*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Add Reflection"));
        // Three spaces rather than an empty field, so the refusal has to look at the trimmed text.
        editor->field()->editor()->setPlainText(QStringLiteral("   "));
        // Calling save() and awaiting it means the refusal is already decided when the overlays
        // are counted on the next line.
        awaitTask(editor->save());
        QCOMPARE(Overlays::openCount(world.window()), 1);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return snackText(world.window()) == QStringLiteral("Reflection cannot be empty."); }));
        editor->field()->editor()->setFocus();
        // The test does not clear the three spaces first, so the text compared below without them
        // also relies on the save trimming it.
        QTest::keyClicks(editor->field()->editor(), QStringLiteral("Blanked on the acid-base questions"));
        // The theme is part of the picture's name, so the two data rows do not write over each
        // other.
        QVERIFY(world.shot(QStringLiteral("reflection_editor_") + (dark ? "dark" : "light")));
        auto* save = editor->findChild<QAbstractButton*>(QStringLiteral("saveReflection"));
        // A real click this time, which also covers the button's link to the save. Nothing is
        // returned to await, so the test watches the card for the result.
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card->reflection().has_value(); }));
        QCOMPARE(card->reflection()->text, QStringLiteral("Blanked on the acid-base questions"));
        QCOMPARE(titleOf(card), QStringLiteral("ATTEMPT 1 REFLECTION: Your reflection"));
        // The day is taken after the change to local time: a save at 23:30 UTC on 4 March reads "5
        // Mar" at UTC+2. The month name is English whatever the system's language.
        QCOMPARE(subtitleOf(card), QStringLiteral("Updated ") + QLocale(QLocale::English).toString(card->reflection()->updatedAt->toLocalTime().date(), QStringLiteral("d MMM yyyy")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return Overlays::openCount(world.window()) == 0; }));
        QVERIFY(world.shot(QStringLiteral("reflection_card_") + (dark ? "dark" : "light")));

        // Edit starts from the saved text.
        startTask(QStringLiteral("test edit"), card->openEditor());
        // The variable now points at a new sheet; the earlier one is closed and must not be used
        // through an old pointer.
        editor = openSheet<ReflectionEditorSheet>(world);
        QVERIFY(editor);
        QCOMPARE(editor->findChild<KitText*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Edit Reflection"));
        QCOMPARE(editor->field()->text(), QStringLiteral("Blanked on the acid-base questions"));
        Overlays::close(editor);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return Overlays::openCount(world.window()) == 0; }));

        // The history lists it with its attempt.
        startTask(QStringLiteral("test history"), card->openHistory());
        auto* history = openSheet<ReflectionHistorySheet>(world);
        QVERIFY(history);
        // The sheet is visible before its list has arrived, so the entries may be counted only
        // after loading ends.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !history->loading(); }));
        QCOMPARE(history->findChildren<QWidget*>(QStringLiteral("historyEntry")).size(), 1);
        QVERIFY(history->findChild<QWidget*>(QStringLiteral("attemptPill")));
        // The sheet stands at 70 % of the window, however short its list.
        QCOMPARE(history->parentWidget()->height(), qRound(world.window()->height() * 0.7));
        QVERIFY(world.shot(QStringLiteral("reflection_history_") + (dark ? "dark" : "light")));
        Overlays::close(history);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return Overlays::openCount(world.window()) == 0; }));

        // A delete the server does not take (here: signed out) leaves the reflection as it was.
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        // This local hides the token() function for the rest of the test and keeps the value to
        // put back. An empty one would make the later delete fail as well.
        QVERIFY(!token.isEmpty());
        // Removed before the dialog opens and put back only after it has closed, so the whole
        // delete runs signed out.
        Preferences::instance().remove(QStringLiteral("token"));
        startTask(QStringLiteral("test failed delete"), card->confirmDelete());
        QWidget* refused = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            refused = world.window()->findChild<QWidget*>(QStringLiteral("deleteReflectionDialog"));
            return refused && refused->isVisible();
        }));
        auto* refusedConfirm = refused->findChild<sheet_parts::CtaButton*>(QStringLiteral("confirmDelete"));
        QVERIFY(refusedConfirm);
        QTest::mouseClick(refusedConfirm, Qt::LeftButton, {}, refusedConfirm->rect().center());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return Overlays::openCount(world.window()) == 0; }));
        // The expected result is that nothing changes, so there is no state to wait for. The pause
        // lets the refused delete end before the token returns; an earlier return could let it go
        // through.
        QTest::qWait(50);
        Preferences::instance().setString(QStringLiteral("token"), token);
        QVERIFY(card->reflection().has_value());
        QCOMPARE(titleOf(card), QStringLiteral("ATTEMPT 1 REFLECTION: Your reflection"));

        // Delete asks first; "Delete" removes it and the card offers to add again.
        startTask(QStringLiteral("test delete"), card->confirmDelete());
        QWidget* dialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            dialog = world.window()->findChild<QWidget*>(QStringLiteral("deleteReflectionDialog"));
            return dialog && dialog->isVisible();
        }));
        auto* confirm = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("confirmDelete"));
        QVERIFY(confirm);
        QCOMPARE(confirm->fillColour(), QColor(0xB9, 0x1C, 0x1C));
        QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !card->reflection().has_value(); }));
        QCOMPARE(titleOf(card), QStringLiteral("ATTEMPT 1 REFLECTION: Add a reflection"));
    }

    // With no fold saved for reflection cards, the card's own save and delete redraw what it
    // says but leave it open or closed as it was: an open "Add a reflection" stays open after
    // the save, a closed reflection stays closed after the delete.
    void foldKeptAcrossOwnChanges() {
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();
        // With no saved fold the card picks its own start: open when nothing is written, closed
        // when there is a reflection, as the two cards below show.
        Preferences::instance().remove(QStringLiteral("insights.reflection"));
        const auto [ue, report] = takeMock();
        // Gives no value while the shell is missing or has not read its fold yet, so "not known"
        // stays apart from "closed". In the waits below `fold(card)` tests only whether a value is
        // there: a closed card, which holds false, also ends the wait.
        const auto fold = [](ReflectionCard* c) {
            QCoreApplication::processEvents();
            auto* shell = c->findChild<CollapsibleInsightCard*>();
            return shell && shell->hydrated() ? std::optional<bool>(shell->expanded()) : std::nullopt;
        };

        auto* card = showCard(world, new ReflectionCard(ue, kMock, 1));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !card->loading() && fold(card); }));
        QCOMPARE(fold(card), std::optional<bool>(true));
        startTask(QStringLiteral("test fold save"), card->openEditor());
        auto* editor = openSheet<ReflectionEditorSheet>(world);
        QVERIFY(editor);
        editor->field()->setText(QStringLiteral("Rushed the renal block"));
        awaitTask(editor->save());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return card->reflection().has_value() && fold(card); }));
        QCOMPARE(titleOf(card), QStringLiteral("ATTEMPT 1 REFLECTION: Your reflection"));
        // A new card with a reflection would start closed, so true here shows that the card kept
        // its fold instead of picking a start again.
        QCOMPARE(fold(card), std::optional<bool>(true));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return Overlays::openCount(world.window()) == 0; }));
        // Deletes the page together with its card. The wait above comes first, so no sheet opened
        // from this card is still up when it goes.
        delete card->parentWidget();

        auto* again = showCard(world, new ReflectionCard(ue, kMock, 1));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return again->reflection().has_value() && fold(again); }));
        QCOMPARE(fold(again), std::optional<bool>(false));
        startTask(QStringLiteral("test fold delete"), again->confirmDelete());
        QWidget* dialog = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            dialog = world.window()->findChild<QWidget*>(QStringLiteral("deleteReflectionDialog"));
            return dialog && dialog->isVisible();
        }));
        auto* confirm = dialog->findChild<sheet_parts::CtaButton*>(QStringLiteral("confirmDelete"));
        QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !again->reflection().has_value() && fold(again); }));
        QCOMPARE(titleOf(again), QStringLiteral("ATTEMPT 1 REFLECTION: Add a reflection"));
        // The mirror of the save: a new card without a reflection would start open, so false shows
        // that the fold was kept.
        QCOMPARE(fold(again), std::optional<bool>(false));
        // The card's own changes must not be written down as if the user had folded it.
        QVERIFY(!Preferences::instance().getBool(QStringLiteral("insights.reflection")).has_value());
    }

    // A stored reflection of only spaces and line breaks counts as none (the card then offers to
    // add one); any other text, also a number the server sends as one, is a reflection.
    void blankTextIsNoReflection_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("has");
        // In the raw string \n and \t stay as two characters each; the JSON parser turns them into
        // a line break and a tab.
        QTest::newRow("spaces and breaks") << QByteArray(R"({"reflection_text": "  \n\t  "})") << false;
        QTest::newRow("missing") << QByteArray(R"({"id": "r1"})") << false;
        QTest::newRow("text with spaces around") << QByteArray(R"({"reflection_text": "  Slow on ECGs \n"})") << true;
        QTest::newRow("a number") << QByteArray(R"({"reflection_text": 7})") << true;
    }
    void blankTextIsNoReflection() {
        QFETCH(QByteArray, json);
        // QTEST compares with the "has" column itself, so that column needs no QFETCH.
        QTEST(MockReflection::fromJson(json_kit::parse(json)).hasText(), "has");
    }

    // A card without an attempt never reaches the server: its save fails and the sheet stays.
    void withoutAttempt() {
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();
        auto* card = showCard(world, new ReflectionCard(QString(), kMock, std::nullopt));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !card->loading(); }));
        QCOMPARE(titleOf(card), QStringLiteral("YOUR REFLECTION: Add a reflection"));
        startTask(QStringLiteral("test editor"), card->openEditor());
        auto* editor = openSheet<ReflectionEditorSheet>(world);
        QVERIFY(editor);
        editor->field()->setText(QStringLiteral("Something"));
        awaitTask(editor->save());
        // The failed save has ended and released the sheet, so the user can try again with the
        // text still in the field.
        QVERIFY(!editor->saving());
        QCOMPARE(Overlays::openCount(world.window()), 1);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return snackText(world.window()) == QStringLiteral("Couldn't save reflection. Try again."); }));
        QCOMPARE(editor->field()->text(), QStringLiteral("Something"));
        QVERIFY(!card->reflection());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included after it, as
// the next line does.
REGISTER_TEST(ReflectionViewsTest);
#include "reflection_views_test.moc"
