/*
 * Draws the series progress card and the attempts card in a sandbox window, in light and dark, and
 * checks their texts, fills and sizes. A fake transport answers the series request with kSeries,
 * while the attempts card and the comparison sheet take attempts built by attempt(). The test runs
 * in stages that follow on from each other: the cards load and open, a picture is taken, the sheet
 * opens and closes, and a thinner answer then shows when the cards take no space.
 */
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include "app/helpers/service_roots.h"
#include "app/core/task_starter.h"
#include "app/modules/mock_report/view/attempt_comparison_sheet.h"
#include "app/modules/mock_report/view/progress_cards.h"
#include "app/shell/overlays.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;

namespace {

// m1 and m2 have scores, m2 is the focus, m3 scored 0 and still counts as attempted, and m4 has no
// best_score at all. The chip and notAttempted checks rest on this difference between a zero and
// an absent score.
const QByteArray kSeries = R"({"success": true,
  "summary": {"attempted_count": 3, "total_count": 6, "avg_pct": 64, "trend": "improving",
              "best_exam": {"exam_name": "Grand Mock 2"}, "weakest_exam": {"exam_name": "Grand Mock 1"}},
  "exams": [{"exam_id": "m1", "exam_name": "Grand Mock 1", "series_order": 1, "max_score": 200, "best_score": 96, "pct": 48, "best_rank": 212},
            {"exam_id": "m2", "exam_name": "Grand Mock 2", "series_order": 2, "max_score": 200, "best_score": 150, "pct": 75, "best_rank": 31, "is_focus": true},
            {"exam_id": "m3", "exam_name": "Grand Mock 3", "series_order": 3, "max_score": 200, "best_score": 0, "pct": 0},
            {"exam_id": "m4", "exam_name": "Grand Mock 4", "series_order": 0, "max_score": 200}]})";

// Builds a fresh page over the whole window and raises it, so a later call covers the earlier
// page. The window owns the page, and the layouts make the cards its children, so nothing is
// deleted by hand.
QWidget* page(SandboxScreenWorld& world, const QList<QWidget*>& cards) {
    auto* page = new QWidget(world.window());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    // Centred between stretches, not by an alignment: an aligned item is given the height for
    // the column's whole width, which cuts a card's wrapped lines at its own narrower width.
    for (QWidget* card : cards) {
        card->setFixedWidth(620);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(card);
        row->addStretch();
        column->addLayout(row);
    }
    column->addStretch();
    page->setGeometry(world.window()->rect());
    page->show();
    page->raise();
    return page;
}

// Rank and accuracy follow from the marks, so more marks improve all three: 120 gives rank 160 and
// accuracy 52, 141 gives rank 118 and 54.1. The three answer counts stay fixed, so the comparison
// finds no change in them.
exam_attempts_model::Attempt attempt(qint64 n, qint64 marks) {
    exam_attempts_model::Attempt a;
    a.isAttemptcount = n;
    a.mymark = marks;
    a.correctAnswers = 40;
    a.incorrectAnswers = 10;
    a.skippedAnswers = 50;
    a.totalMarks = 200;
    a.userRank = 400 - marks * 2;
    a.accuracyPercentage = QString::number(40 + marks / 10.0);
    return a;
}

}  // namespace

// The series card in both modes from a full answer, and the score arc with its plateau.
class ProgressCardsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test takes a test's rows from the slot with its name plus _data. The _data ending also
    // keeps this shared slot from running as a test itself.
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void cards_data() { theme_data(); }
    void cards() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("mock_report"), dark, {900, 1100});
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();
        FakeTransport fake;
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/student/exam-series/series-1/progress")).path();
        // Set before the cards are built, and under the path alone; the query that the request
        // carries is checked apart, further down.
        fake.on("GET", path, FakeTransport::Answer::json(200, kSeries));

        auto* full = new SeriesProgressCard(QStringLiteral("series-1"), QStringLiteral("m2"), SeriesProgressCard::Mode::full);
        auto* compact = new SeriesProgressCard(QStringLiteral("series-1"), QStringLiteral("m2"), SeriesProgressCard::Mode::compact);
        auto* arc = new ProgressAcrossAttemptsCard({attempt(1, 120), attempt(2, 141), attempt(3, 143), attempt(4, 142)}, 200);
        page(world, {compact, full, arc});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !full->loading() && !compact->loading(); }));
        QVERIFY(fake.requests.first().url.query().contains(QStringLiteral("focus_exam_id=m2")));
        QVERIFY(compact->isVisible() && full->isVisible());

        auto* shell = full->findChild<CollapsibleInsightCard*>();
        QVERIFY(shell && !shell->expanded());
        // The shell starts closed and is opened from the keyboard, so the header's focus and Space
        // key are tested along the way. Pending events then run before the rows are counted.
        shell->header()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(shell->header(), Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(full->findChildren<QWidget*>(QStringLiteral("examRow")).size(), 4);
        QCOMPARE(full->findChildren<QWidget*>(QStringLiteral("summaryPill")).size(), 3);
        QStringList chips;
        for (auto* chip : full->findChildren<TintPill*>(QStringLiteral("pctChip"))) chips << chip->text();
        QCOMPARE(chips, QStringList({"48%", "75%", "0%"}));  // the mock with no best score is not attempted
        QCOMPARE(full->findChildren<KitText*>(QStringLiteral("notAttempted")).size(), 1);
        // The washes are the tokens' own: the soft card under the compact row, the soft accent
        // under the best pill and the focused mock, the second surface under the plain pill.
        auto* compactCard = compact->findChild<RoundedBox*>(QStringLiteral("seriesCompact"));
        QVERIFY(compactCard);
        QCOMPARE(compactCard->fillColour(), AppTokens::softCard(compact).fill);
        QCOMPARE(compactCard->outlineColour(), AppTokens::softCard(compact).borderColor);
        const auto pillBoxes = full->findChildren<RoundedBox*>(QStringLiteral("summaryPill"));
        QCOMPARE(pillBoxes.size(), 3);
        QCOMPARE(pillBoxes[0]->fillColour(), AppTokens::surface2(full));
        QCOMPARE(pillBoxes[1]->fillColour(), AppTokens::accentSoft(full));
        // rgb() leaves the alpha out, so the colour and the 8 % are compared apart; rounding
        // absorbs the small error of a stored alpha.
        QCOMPARE(pillBoxes[2]->fillColour().rgb(), QColor(0xEF, 0x44, 0x44).rgb());  // the weakest: red at 8 %
        QCOMPARE(qRound(pillBoxes[2]->fillColour().alphaF() * 100), 8);
        QVERIFY(dynamic_cast<ChipFlowLayout*>(pillBoxes[0]->parentWidget()->layout()));
        int focused = 0;
        // Four rows were found above as QWidget, but this search asks for RoundedBox and must find
        // one: the focused mock's row is the one that is a filled box. A second filled row, or
        // none, fails the count.
        for (auto* row : full->findChildren<RoundedBox*>(QStringLiteral("examRow"))) {
            QCOMPARE(row->fillColour(), AppTokens::accentSoft(full));
            ++focused;
        }
        QCOMPARE(focused, 1);

        auto* arcShell = arc->findChild<CollapsibleInsightCard*>();
        QVERIFY(arcShell);
        // Toggled only when closed, as a toggle would shut an open shell.
        if (!arcShell->expanded()) arcShell->toggle();
        auto* plateau = arc->findChild<RoundedBox*>(QStringLiteral("plateauNotice"));  // 141, 143, 142
        QVERIFY(plateau);
        QCOMPARE(plateau->fillColour(), AppTokens::warningSoft(arc));
        // The bars stand in a band 90 high, one per attempt side by side, each the band's height.
        auto* band = arc->findChild<QWidget*>(QStringLiteral("scoreBars"));
        QVERIFY(band);
        QCOMPARE(band->height(), 90);
        QStringList bars;
        // Direct children only, so that widgets inside a bar are not taken for bars.
        for (const QWidget* bar : band->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QCOMPARE(bar->height(), 90);
            bars << bar->accessibleName();
        }
        // The percentage is cut, not rounded: 141 of 200 is 70.5 and reads 70%, 143 is 71.5 and
        // reads 71%.
        QCOMPARE(bars, QStringList({"A1  60%: 120", "A2  70%: 141", "A3  71%: 143", "A4  71%: 142"}));
        QVERIFY(world.shot(QStringLiteral("progress_cards_") + (dark ? "dark" : "light")));

        // The comparison of the same attempts in its sheet.
        startTask(QStringLiteral("test comparison"),
                  AttemptComparisonSheet::show(world.window(), {attempt(1, 120), attempt(2, 141), attempt(3, 143)}, QStringLiteral("Grand Mock 2"), false));
        // The sheet's task was started, not awaited, because the test has to work the sheet
        // itself. It follows it by the window's overlay count: 1 once open, 0 after Escape.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return Overlays::openCount(world.window()) == 1; }));
        auto* sheet = world.window()->findChild<AttemptComparisonSheet*>();
        QVERIFY(sheet && sheet->findChild<QWidget*>(QStringLiteral("comparisonTable")));
        // Three attempts make two steps, and three measures improve at each: 2 x 3 = 6. Rank
        // improves as its number falls, from 160 to 118 to 114.
        QCOMPARE(sheet->findChildren<QWidget*>(QStringLiteral("betterChip")).size(), 6);  // score, rank and accuracy rise; the counts stay
        QVERIFY(world.shot(QStringLiteral("attempt_comparison_") + (dark ? "dark" : "light")));
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return Overlays::openCount(world.window()) == 0; }));

        // One attempted mock: the compact row takes no space; one valid attempt: no arc.
        fake.on("GET", path, FakeTransport::Answer::json(200, R"({"success": true, "summary": {"attempted_count": 1, "total_count": 6},
            "exams": [{"exam_id": "m1", "exam_name": "Grand Mock 1", "series_order": 1, "max_score": 200, "best_score": 96, "pct": 48}]})"));
        // The new answer for the same path has to win over kSeries, since with three attempted
        // mocks a compact card showed itself above.
        auto* lone = new SeriesProgressCard(QStringLiteral("series-1"), QString(), SeriesProgressCard::Mode::compact);
        auto* single = new ProgressAcrossAttemptsCard({attempt(1, 120)}, 200);
        page(world, {lone, single});
        // Only lone has a load to wait for, as single gets its attempts in the constructor. A card
        // checked while still loading would prove nothing about the answer.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !lone->loading(); }));
        QVERIFY(!lone->isVisible());
        QVERIFY(!single->isVisible());
    }
};

// Q_OBJECT stands in a .cpp here, so the moc file is included below, after the class it belongs
// to.
REGISTER_TEST(ProgressCardsTest);
#include "progress_cards_test.moc"
