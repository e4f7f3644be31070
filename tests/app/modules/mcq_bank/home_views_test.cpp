/*
 * Builds the home's small views directly, with no server and no page, and compares the texts and
 * accessible names inside them with expected lists. Most cases are tables of inputs and results,
 * and homeSubject makes the subjects that the summaries and the insights card count. None of the
 * views is shown, so the checks read the widget tree and never ask for visibility. The last case
 * follows the status bar's fades from their start to their end values.
 */
#include <QTest>
#include <algorithm>

#include "app/modules/mcq_bank/view/home_progress_views.h"
#include "app/modules/mcq_bank/view/mcq_bank_insights_card.h"
#include "app/modules/mcq_bank/view/mcq_status_filter.h"
#include "app/modules/mcq_bank/view/selection_fade.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/test_registry.h"

using namespace mcq_bank_testing;

namespace home_views_testing {

// With an empty name categoryName stays unset, which is not the same as set to an empty text, and
// the sid becomes "anon". Otherwise the sid is the name in lower case, so subjects in one list
// need different names. For example ("Renal", 10, 3, 4, 1) has 3 of 10 questions practised and 1
// of 4 tests attempted.
TestCategoryModel homeSubject(QString name, qint64 questions, qint64 practised, qint64 tests = 0, qint64 attempted = 0) {
    TestCategoryModel s;
    if (!name.isEmpty()) s.categoryName = name;
    s.sid = name.isEmpty() ? QStringLiteral("anon") : name.toLower();
    s.questionCount = questions;
    s.practiceAnswersCount = practised;
    s.examCount = tests;
    s.userExamCount = attempted;
    return s;
}

// The texts a view shows, in layout order.
QStringList viewTexts(QWidget* view) {
    QStringList texts;
    // Hidden texts are listed as well, so a view that builds a line and hides it fails a
    // comparison of the whole list.
    for (KitText* t : view->findChildren<KitText*>()) texts << t->text();
    return texts;
}

// The names come in the order of the widget tree, which lets a case compare the controls and their
// order in one step.
QStringList viewTappables(QWidget* view) {
    QStringList names;
    for (Tappable* t : view->findChildren<Tappable*>()) names << t->accessibleName();
    return names;
}

}  // namespace home_views_testing

using namespace home_views_testing;

// The MCQ bank home's small views on their own: today's pill, the closed sections' summaries,
// the insights card's tiles and chips, and the status bar's count badges.
class HomeViewsTest : public QObject {
    Q_OBJECT
private slots:
    void todayPill_data() {
        QTest::addColumn<int>("solved");
        QTest::addColumn<int>("accuracy");  // -1: none
        QTest::addColumn<int>("streak");
        QTest::addColumn<QStringList>("texts");
        // The plain "Today" needs all three figures to be missing: a streak of 3 alone brings the
        // count back as "0Q today". A streak of 0 adds no part of its own.
        QTest::newRow("nothing today") << 0 << -1 << 0 << QStringList{"Today"};
        QTest::newRow("solved with accuracy") << 12 << 80 << 0 << QStringList{"12Q today", "· 80%"};
        QTest::newRow("a streak alone") << 0 << -1 << 3 << QStringList{"0Q today", "3d"};
        QTest::newRow("everything") << 1 << 100 << 1 << QStringList{"1Q today", "· 100%", "1d"};
    }
    void todayPill() {
        QFETCH(int, solved);
        QFETCH(int, accuracy);
        QFETCH(int, streak);
        QFETCH(QStringList, texts);
        // The table's -1 becomes nullopt here, which leaves 0 free as a real accuracy. The pill
        // gets no parent, so the unique_ptr is its owner.
        std::unique_ptr<QWidget> pill(home_progress_views::todayPill(solved, accuracy < 0 ? std::nullopt : std::optional<int>(accuracy),
                                                                      streak, nullptr));
        QCOMPARE(viewTexts(pill.get()), texts);
    }

    void summaries_data() {
        QTest::addColumn<QList<TestCategoryModel>>("subjects");
        QTest::addColumn<QStringList>("progress");
        QTest::addColumn<QStringList>("insights");
        QTest::newRow("no subjects") << QList<TestCategoryModel>{} << QStringList{"0 / 0 solved"} << QStringList{"Tap to view insights"};
        // Without questions there is nothing to divide by, so the covered part is left out
        // although 4 answers are counted.
        QTest::newRow("no questions anywhere") << QList<TestCategoryModel>{homeSubject("A", 0, 0), homeSubject("B", 0, 4)}
                                               << QStringList{"4 / 0 solved"} << QStringList{"Tap to view insights"};
        // A has 0 of 40 and is untouched, B has 10 of 40 and is active, C has 20 of 20 and is
        // done. Together that is 30 of 100, so 30% covered.
        QTest::newRow("a mix") << QList<TestCategoryModel>{homeSubject("A", 40, 0), homeSubject("B", 40, 10), homeSubject("C", 20, 20)}
                               << QStringList{"30 / 100 solved", "· 30% covered"}
                               << QStringList{"1 active", "1 untouched", "1 done"};
        // More answers than questions are not capped: 12 of 10 reads 120% and still counts as
        // done. States with no subject are left out, so "1 done" stands alone.
        QTest::newRow("only done") << QList<TestCategoryModel>{homeSubject("A", 10, 12)} << QStringList{"12 / 10 solved", "· 120% covered"}
                                   << QStringList{"1 done"};
    }
    // The closed progress and insights sections' lines.
    void summaries() {
        QFETCH(QList<TestCategoryModel>, subjects);
        QFETCH(QStringList, progress);
        QFETCH(QStringList, insights);
        std::unique_ptr<QWidget> bank(home_progress_views::bankProgressSummary(subjects, nullptr));
        QCOMPARE(viewTexts(bank.get()), progress);
        std::unique_ptr<QWidget> summary(home_progress_views::insightsSummary(subjects, nullptr));
        QCOMPARE(viewTexts(summary.get()), insights);
    }

    // The progress card over no subjects: an empty ring and zero counts.
    void heroWithoutSubjects() {
        // The card does show a percentage over no questions, 0%, where the closed summary leaves
        // it out.
        std::unique_ptr<QWidget> hero(home_progress_views::heroProgressCard({}, nullptr));
        const QStringList texts = viewTexts(hero.get());
        QVERIFY2(texts.contains(QStringLiteral("0 / 0 questions solved")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("0% of the bank covered")));
    }

    void insightsCard_data() {
        QTest::addColumn<QList<TestCategoryModel>>("subjects");
        QTest::addColumn<QStringList>("tiles");  // the labels shown in capitals
        QTest::addColumn<QStringList>("chips");
        // A single subject has nothing to be compared with, so even its attempted test brings no
        // tile and the card is blank.
        QTest::newRow("one subject with tests: no tiles")
            << QList<TestCategoryModel>{homeSubject("Cardiology", 10, 2, 4, 1)} << QStringList{} << QStringList{};
        // Renal has neither answers nor attempted tests, so it becomes a chip and not the subject
        // to focus on.
        QTest::newRow("only one attempted: top, no focus")
            << QList<TestCategoryModel>{homeSubject("Cardiology", 10, 2, 4, 1), homeSubject("Renal", 10, 0, 3, 0)} << QStringList{"TOP SUBJECT"}
            << QStringList{"Renal"};
        QTest::newRow("both attempted") << QList<TestCategoryModel>{homeSubject("Cardiology", 10, 2, 4, 3), homeSubject("Renal", 10, 3, 4, 1)}
                                        << QStringList{"TOP SUBJECT", "FOCUS HERE"} << QStringList{};
        // Answered in practice with no test handed in: touched all the same.
        QTest::newRow("practised, no test: no chip") << QList<TestCategoryModel>{homeSubject("Cardiology", 10, 4, 3, 0), homeSubject("Renal", 10, 0, 3, 0)}
                                                     << QStringList{"TOP SUBJECT"} << QStringList{"Renal"};
        // Seven named subjects and an eighth without a name, all untouched. The chips follow the
        // list's order and stop at S5; with nothing practised there is no tile either.
        QList<TestCategoryModel> seven;
        for (int i = 0; i < 7; ++i) seven << homeSubject(QStringLiteral("S%1").arg(i), 10, 0, 2, 0);
        seven << homeSubject(QString(), 5, 0, 1, 0);
        QTest::newRow("seven untouched: six chips") << seven << QStringList{} << QStringList{"S0", "S1", "S2", "S3", "S4", "S5"};
    }
    // The strength tiles and the untouched chips (at most six, the line always saying "+"); a
    // chip opens its subject.
    void insightsCard() {
        QFETCH(QList<TestCategoryModel>, subjects);
        QFETCH(QStringList, tiles);
        QFETCH(QStringList, chips);
        // Declared before the card because the card's callback keeps a reference to it.
        QStringList tapped;
        McqBankInsightsCard card(subjects, [&tapped](const TestCategoryModel& s) { tapped << s.categoryName.value_or(QString()); });
        // The card must call itself blank exactly when the row expects neither a tile nor a chip.
        QCOMPARE(card.isBlank(), tiles.isEmpty() && chips.isEmpty());
        const QStringList texts = viewTexts(&card);
        for (const QString& tile : tiles) QVERIFY2(texts.contains(tile), qPrintable(texts.join('|')));
        // The check in the other direction: a label the row does not expect must be absent, or a
        // needless "FOCUS HERE" would go unnoticed.
        for (const QString& label : {QStringLiteral("TOP SUBJECT"), QStringLiteral("FOCUS HERE")})
            if (!tiles.contains(label)) QVERIFY(!texts.contains(label));
        // The whole list is compared, so the chips must be the card's only Tappables; a tile that
        // could be tapped would fail here.
        QCOMPARE(viewTappables(&card), chips);
        // Rows without chips end here, since first() below needs a list that is not empty.
        if (chips.isEmpty()) return;
        // The number is that of the chips shown, not of the untouched subjects: eight untouched
        // read "Untouched · 6+".
        QVERIFY(texts.contains(QStringLiteral("Untouched · %1+").arg(chips.size())));
        auto* chip = card.findChildren<Tappable*>().first();
        chip->setFocus();
        QTest::keyClick(chip, Qt::Key_Return);
        QCOMPARE(tapped, QStringList{chips.first()});
    }

    void statusBadges_data() {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("four counts") << QList<int>{12, 3, 4, 5}
                                     << QStringList{"All, 12", "In Progress, 3", "Completed, 4", "Not Started, 5"};
        QTest::newRow("no counts") << QList<int>{} << QStringList{"All", "In Progress", "Completed", "Not Started"};
        // Counts belong to segments by position. Two counts for four segments leave the last two
        // with their bare names, not with a 0.
        QTest::newRow("a short list") << QList<int>{7, 1} << QStringList{"All, 7", "In Progress, 1", "Completed", "Not Started"};
    }
    // Each segment carries its count when the list has one at its place; a press reports the
    // segment, also the selected one.
    void statusBadges() {
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, names);
        const QList<McqStatusOption> options{{QStringLiteral("All"), QStringLiteral("apps")},
                                             {QStringLiteral("In Progress"), QStringLiteral("timelapse")},
                                             {QStringLiteral("Completed"), QStringLiteral("check_circle_outline")},
                                             {QStringLiteral("Not Started"), QStringLiteral("radio_button_unchecked")}};
        QList<int> pressed;
        McqStatusFilter bar(options, 0, [&pressed](int index) { pressed << index; }, counts);
        QCOMPARE(viewTappables(&bar), names);
        // Segment 0 is the selected one and 2 is not; both must report. The segment is looked up
        // again for each press, so no pointer is kept across one.
        for (int i : {0, 2}) {
            Tappable* segment = bar.findChildren<Tappable*>().at(i);
            segment->setFocus();
            QTest::keyClick(segment, Qt::Key_Space);
        }
        // The outer parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(pressed, (QList<int>{0, 2}));
    }

    // The first selection is drawn at once; a new one fills in over 200 ms and turns its icon,
    // label and badge white over 160 ms, while the segment it leaves goes back the same way.
    void statusSelectionMoves() {
        const QList<McqStatusOption> options{{QStringLiteral("All"), QStringLiteral("apps")},
                                             {QStringLiteral("Completed"), QStringLiteral("check_circle_outline")}};
        McqStatusFilter bar(options, 0, [](int) {}, QList<int>{3, 1});
        const QList<Tappable*> segments = bar.findChildren<Tappable*>();
        QCOMPARE(segments.size(), 2);
        for (SelectionFade* fade : segments[0]->findChildren<SelectionFade*>()) {
            QVERIFY(!fade->moving());
            QCOMPARE(fade->shown(), 1.0);
        }
        // The selection is moved by the call and not by a key, and the fades are read before the
        // event loop runs again, while they are still at their start.
        bar.setSelected(1);
        QList<int> times;
        for (SelectionFade* fade : segments[1]->findChildren<SelectionFade*>()) {
            QVERIFY(fade->moving());
            times << fade->durationMs();
        }
        // Sorted because the order of the two fades in the tree does not matter. Comparing the
        // whole list also fixes their number at two.
        std::sort(times.begin(), times.end());
        QCOMPARE(times, (QList<int>{160, 200}));
        // Polled until both segments have arrived. The comparison is exact, so a fade has to land
        // on 1.0 or 0.0 and not merely come close.
        QTRY_VERIFY([&] {
            for (SelectionFade* fade : segments[1]->findChildren<SelectionFade*>())
                if (fade->shown() != 1.0) return false;
            for (SelectionFade* fade : segments[0]->findChildren<SelectionFade*>())
                if (fade->shown() != 0.0) return false;
            return true;
        }());
    }
};

// The class has Q_OBJECT inside a .cpp file, so its .moc has to be included here, below the
// complete class.
REGISTER_TEST(HomeViewsTest);
#include "home_views_test.moc"
