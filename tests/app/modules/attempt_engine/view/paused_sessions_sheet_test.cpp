/*
 * Tests the paused sessions sheet, from its list to what its buttons do. Most tests fill the box,
 * open the sheet over an empty page with openSheet(), act on a row and then check the rows, the
 * box, the open overlays and the recorded routes. The sheet is started as a task and not awaited,
 * so the test can work on it while it is open. Sessions have to be in the box before openSheet().
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/attempt_engine/view/paused_exam_banner.h"
#include "app/modules/attempt_engine/view/paused_sessions_sheet.h"
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/overlays.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/test_registry.h"

using attempt_views_testing::AttemptViewsWorld;
using attempt_views_testing::findIn;

// The paused sessions sheet: its slot count, the "ago" texts, discarding with a confirmation,
// resuming (the sheet closes first), a session that cannot be resumed, and its look.
class PausedSessionsSheetTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptViewsWorld> world_;

    // Puts up a fresh blank page on each call, which also empties `opened`, so routes must be
    // checked before the sheet is opened again. Gives null when no sheet is visible after the
    // wait.
    PausedSessionsSheet* openSheet() {
        auto* page = new QWidget;
        world_->showPage(page);
        startTask(QStringLiteral("sheet"), attempt_engine::showPausedSessionsSheet(page));
        AttemptViewsWorld::settle(250);
        return findIn<PausedSessionsSheet>(world_->window());
    }
    void storeFive() {
        const QList<McqSessionType> types{McqSessionType::mock, McqSessionType::test, McqSessionType::customPractice,
                                          McqSessionType::bookmarkPractice, McqSessionType::vozaza};
        const QStringList names{"Grand Mock 1", "Nephrology Test 1", "My cardio module", "Bookmarked ECGs", "Vozaza rapid fire"};
        for (int i = 0; i < 5; ++i) {
            // Saved 1.5, 3, 4.5, 6 and 7.5 hours ago, so s0 is the newest and s4 the oldest.
            McqSessionState s = AttemptViewsWorld::session(QStringLiteral("s%1").arg(i), types.at(i), names.at(i), (i + 1) * 5'400'000);
            // Paused 2 hours ago but saved 3 hours ago: two different times, so a test can tell
            // which of them a chip shows.
            if (i == 1) s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - 7'200'000);
            world_->store(s);
        }
    }

private slots:
    // Ends the old world before the next test builds one, as both use the same process-wide
    // stores.
    void cleanup() { world_.reset(); }

    void agoTexts_data() {
        QTest::addColumn<qint64>("savedAgoMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 seconds") << qint64(59'000) << "just now";
        QTest::newRow("5 minutes") << qint64(300'000) << "5m ago";
        // Hours are cut, not rounded: 90 minutes is 1.5 hours and reads "1h ago".
        QTest::newRow("90 minutes") << qint64(5'400'000) << "1h ago";
        // One minute short of a day still counts in hours; the next row is the full day.
        QTest::newRow("23 h 59 min") << qint64(86'340'000) << "23h ago";
        QTest::newRow("24 hours") << qint64(86'400'000) << "1d ago";
        // A save time ahead of now, as after the clock was set back, must not give a negative age.
        QTest::newRow("in the future") << qint64(-60'000) << "just now";
    }
    void agoTexts() {
        QFETCH(qint64, savedAgoMs);
        QFETCH(QString, text);
        // A fixed "now" is passed in, so the texts do not depend on when the test runs.
        const qint64 now = 1'700'000'000'000;
        QCOMPARE(pausedAgoText(now - savedAgoMs, now), text);
        // A time of 0 stands for no save time. Taken as a real one, it would read as more than
        // 19,000 days.
        QCOMPARE(pausedAgoText(0, now), QStringLiteral("just now"));
    }

    void slotsAndDiscard() {
        world_ = std::make_unique<AttemptViewsWorld>();
        storeFive();
        PausedSessionsSheet* sheet = openSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->subtitle(), QStringLiteral("5 of 5 slots used"));
        QCOMPARE(sheet->rows().size(), 5);
        const PausedSessionRow* test = nullptr;
        for (PausedSessionRow* row : sheet->rows())
            if (row->session().sessionId == QLatin1String("s1")) test = row;
        // The session was left on index 11, and a timed test comes back where it was left, hence
        // "Question 12". The pause time is the second chip, and the age, taken from the save time,
        // the last.
        QVERIFY(test->chipTexts().contains(QStringLiteral("Question 12")));
        QVERIFY(test->chipTexts().last() == QStringLiteral("3h ago"));
        QVERIFY(test->chipTexts().at(1).startsWith(QStringLiteral("Paused ")));
        world_->shot("sheet_five_light");

        PausedSessionRow* first = sheet->rows().first();
        // Copied now, because the row it comes from is gone once the session is discarded.
        const QString id = first->session().sessionId;
        first->discardButton()->click();
        AttemptViewsWorld::settle();
        auto* dialog = findIn<ResumeConfirmDialog>(world_->window());
        QVERIFY(dialog);
        QCOMPARE(dialog->content().title, QStringLiteral("Discard this paused exam?"));
        world_->shot("sheet_discard_confirm_light");
        dialog->cancelButton()->click();
        AttemptViewsWorld::settle();
        QCOMPARE(sheet->rows().size(), 5);
        // The row is asked for again instead of using `first`, so nothing depends on the rows
        // outliving the dialog.
        sheet->rows().first()->discardButton()->click();
        AttemptViewsWorld::settle();
        findIn<ResumeConfirmDialog>(world_->window())->confirmButton()->click();
        AttemptViewsWorld::settle();
        QVERIFY(sheet->isVisible());  // the sheet stays open with the shorter list
        QCOMPARE(sheet->subtitle(), QStringLiteral("4 of 5 slots used"));
        QVERIFY(!BoxStore::instance().openBox("active_mcq_sessions").containsKey(id));
    }

    // Closing the discard dialog from outside keeps the session and the sheet; a second
    // dismissal then closes the sheet itself.
    void dismissingTheDialogKeepsEverything() {
        world_ = std::make_unique<AttemptViewsWorld>();
        storeFive();
        PausedSessionsSheet* sheet = openSheet();
        // Turns null if the sheet is deleted, so the check after the dismissal never touches a
        // dead widget.
        QPointer<PausedSessionsSheet> guard(sheet);
        const QString id = sheet->rows().first()->session().sessionId;
        sheet->rows().first()->discardButton()->click();
        AttemptViewsWorld::settle();
        QVERIFY(findIn<ResumeConfirmDialog>(world_->window()));
        // Takes off only the topmost overlay, here the dialog; the same call further down then
        // meets the sheet.
        QVERIFY(Overlays::dismissTop(world_->window()));
        AttemptViewsWorld::settle();
        QVERIFY(!findIn<ResumeConfirmDialog>(world_->window()));
        QVERIFY(guard && guard->isVisible());
        QCOMPARE(sheet->rows().size(), 5);
        QCOMPARE(sheet->subtitle(), QStringLiteral("5 of 5 slots used"));
        QVERIFY(BoxStore::instance().openBox("active_mcq_sessions").containsKey(id));
        QVERIFY(Overlays::dismissTop(world_->window()));
        AttemptViewsWorld::settle(300);
        QCOMPARE(Overlays::openCount(world_->window()), 0);
        QVERIFY(world_->opened.isEmpty());
    }

    void nothingPaused() {
        world_ = std::make_unique<AttemptViewsWorld>(true);
        PausedSessionsSheet* sheet = openSheet();
        QCOMPARE(sheet->subtitle(), QStringLiteral("0 of 5 slots used"));
        QVERIFY(sheet->rows().isEmpty());
        // With no sessions the sheet still opens and shows this line in place of rows.
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("EmptyLine")));
        world_->shot("sheet_empty_dark");
    }

    // Sessions stored before the limit held are all listed, and the count says so unclamped;
    // the list keeps to half the window and scrolls. A session never paused explicitly shows
    // its save time as the pause time.
    void moreThanFiveAreAllListed() {
        world_ = std::make_unique<AttemptViewsWorld>();
        // Saved 1 to 7 minutes ago, so p0 is the newest, comes first and reads "1m ago".
        for (int i = 0; i < 7; ++i)
            world_->store(AttemptViewsWorld::session(QStringLiteral("p%1").arg(i), McqSessionType::practice,
                                                     QStringLiteral("Drill %1").arg(i), (i + 1) * 60'000));
        PausedSessionsSheet* sheet = openSheet();
        QCOMPARE(sheet->subtitle(), QStringLiteral("7 of 5 slots used"));
        QCOMPARE(sheet->rows().size(), 7);
        auto* list = sheet->findChild<QScrollArea*>(QStringLiteral("PausedSessionList"));
        QVERIFY(list);
        // The window is 760 high, so the list may take 380 at most. A scroll range above 0 proves
        // that the seven rows do not fit in it.
        QVERIFY(list->height() <= world_->window()->height() / 2);
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        const PausedSessionRow* newest = sheet->rows().first();
        QCOMPARE(newest->session().sessionId, QStringLiteral("p0"));
        // Made with the formatter from resume_meta, so the expected text follows the machine's
        // time zone.
        const QString savedAt =
            resume_meta::formatPausedAt(QDateTime::fromMSecsSinceEpoch(newest->session().lastSaveTimestamp));
        QVERIFY(newest->chipTexts().contains(QStringLiteral("Paused ") + savedAt));
        QCOMPARE(newest->chipTexts().last(), QStringLiteral("1m ago"));
    }

    // In a narrow window a row's chips wrap onto more lines instead of running past the row.
    void chipsWrapInANarrowWindow() {
        world_ = std::make_unique<AttemptViewsWorld>();
        McqSessionState s = AttemptViewsWorld::session("t1", McqSessionType::test, "Cardiology Test 1", 5'400'000);
        s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - 7'200'000);
        world_->store(s);
        // Narrowed before the sheet opens, so the sheet is laid out at 360 from the start instead
        // of the usual 900.
        world_->window()->resize(360, 760);
        PausedSessionsSheet* sheet = openSheet();
        AttemptViewsWorld::settle();
        PausedSessionRow* row = sheet->rows().first();
        const QList<ResumeMetaChip*> chips = row->findChildren<ResumeMetaChip*>();
        QCOMPARE(chips.size(), 3);
        // Holds the distinct top edges of the chips: chips on one line share an entry, so more
        // than one entry means they wrapped.
        QSet<int> lines;
        int lowest = 0;
        for (ResumeMetaChip* chip : chips) {
            // A chip's own position is relative to its parent, so it is mapped to the row before
            // the two are compared.
            const QRect inRow(chip->mapTo(row, QPoint(0, 0)), chip->size());
            QVERIFY2(row->rect().contains(inRow), qPrintable(chip->text()));
            lines.insert(inRow.top());
            lowest = qMax(lowest, inRow.bottom());
        }
        QVERIFY(lines.size() > 1);
        QVERIFY(row->resumeButton()->geometry().top() > lowest);  // the row grew to hold the lines
        world_->shot("sheet_narrow_light");
    }

    void resumeClosesTheSheetFirst() {
        world_ = std::make_unique<AttemptViewsWorld>();
        McqSessionState s = AttemptViewsWorld::session("t1", McqSessionType::test, "Cardiology Test 1");
        world_->store(s);
        McqSessionState orphan = AttemptViewsWorld::session("x1", McqSessionType::practice, "Old drill", 120'000);
        orphan.mockExamId.reset();
        world_->store(orphan);
        PausedSessionsSheet* sheet = openSheet();
        QPointer<PausedSessionsSheet> guard(sheet);
        PausedSessionRow* row = nullptr;
        for (PausedSessionRow* r : sheet->rows())
            if (r->session().sessionId == QLatin1String("x1")) row = r;
        QTest::keyClick(row->resumeButton(), Qt::Key_Return);
        AttemptViewsWorld::settle(300);
        // The sheet may be deleted by now or only hidden; both count as closed.
        QVERIFY(!guard || !guard->isVisible());
        QVERIFY(world_->opened.isEmpty());  // no exam id: nothing opens, nothing is said

        // The first sheet is closed and its rows must not be used any more, so the sheet is opened
        // again and the row looked up anew.
        sheet = openSheet();
        for (PausedSessionRow* r : sheet->rows())
            if (r->session().sessionId == QLatin1String("t1")) row = r;
        row->resumeButton()->click();
        AttemptViewsWorld::settle(300);
        // No overlay may be left over the exam that was opened.
        QCOMPARE(Overlays::openCount(world_->window()), 0);
        QCOMPARE(world_->opened.size(), 1);
        // A paused timed test goes back to the timed exam.
        QCOMPARE(world_->opened.first().first, QStringLiteral("examScreen"));
        QCOMPARE(world_->opened.first().second.value("type"), QVariant(QStringLiteral("McqExam")));
    }

    void darkLook() {
        world_ = std::make_unique<AttemptViewsWorld>(true);
        storeFive();
        PausedSessionsSheet* sheet = openSheet();
        QCOMPARE(sheet->rows().size(), 5);
        // On the surface, its top corners rounded by 24.
        const QList<OverlayLayer*> layers = world_->window()->findChildren<OverlayLayer*>();
        QVERIFY(!layers.isEmpty());
        // The last layer found is the one added last, which is the sheet's.
        QCOMPARE(layers.last()->cornerRadius(), 24.0);
        QVERIFY(world_->shot("sheet_five_dark"));
        for (PausedSessionRow* row : sheet->rows()) QVERIFY(!row->discardButton()->accessibleName().isEmpty());
    }
};

REGISTER_TEST(PausedSessionsSheetTest);
#include "paused_sessions_sheet_test.moc"
