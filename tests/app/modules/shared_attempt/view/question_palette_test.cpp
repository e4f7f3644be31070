#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/modules/shared_attempt/view/q_palette_cell.h"
#include "app/modules/shared_attempt/view/question_palette.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/test_registry.h"

namespace {

QList<QPaletteItem> items(int count, int skipped = 0) {
    QList<QPaletteItem> out;
    for (int n = 1; n <= count; ++n) {
        QPaletteItem i;
        i.number = n;
        i.questionId = QStringLiteral("q%1").arg(n);
        i.status = n <= skipped ? QPrimaryStatus::skipped : QPrimaryStatus::unattempted;
        out << i;
    }
    return out;
}

int fullStrength(const QuestionPalette& palette) {
    int n = 0;
    for (QPaletteCell* c : palette.cells()) n += qFuzzyCompare(c->strength(), 1.0) ? 1 : 0;
    return n;
}

}  // namespace

// The palette as a widget: the chip row it offers and what choosing a chip dims, taps reported
// as positions in the items given, the current cell, the summary line, and the cell colours of
// the exam and review contexts.
class QuestionPaletteTest : public QObject {
    Q_OBJECT

private slots:
    // Forty questions of a test, three skipped: six chips in order; "Skipped · 3" dims 37 cells,
    // and the choice survives new items.
    void filterChips() {
        QuestionPalette::Props props;
        props.context = QPaletteContext::testMode;
        props.items = items(40, 3);
        props.showFilters = true;
        QuestionPalette palette(props);
        palette.resize(600, 400);
        palette.show();
        QStringList chipNames;
        for (Tappable* chip : palette.chips()) chipNames << chip->accessibleName();
        QCOMPARE(chipNames, (QStringList{"All · 40, selected", "Answered · 0", "Unattempted · 37", "Skipped · 3", "Marked · 0", "Guessed · 0"}));
        QTest::mouseClick(palette.chips().at(3), Qt::LeftButton);
        QCOMPARE(palette.filter(), QPaletteFilter::skipped);
        QTest::qWait(260);  // the 200 ms fade
        QCOMPARE(fullStrength(palette), 3);
        props.items = items(40, 5);
        palette.setProps(props);
        QCOMPARE(palette.filter(), QPaletteFilter::skipped);
        QCOMPARE(fullStrength(palette), 5);
    }

    // Practice and challenge palettes have no chip row even when asked for one.
    void noChipsWithOneFilterOrNone_data() {
        QTest::addColumn<int>("context");
        QTest::newRow("practice") << int(QPaletteContext::practice);
        QTest::newRow("challenge") << int(QPaletteContext::challengeMode);
    }
    void noChipsWithOneFilterOrNone() {
        QFETCH(int, context);
        QuestionPalette::Props props;
        props.context = QPaletteContext(context);
        props.items = items(10, 2);
        props.showFilters = true;
        QuestionPalette palette(props);
        QVERIFY(palette.chips().isEmpty());
    }

    // A palette of the questions numbered 4, 7 and 9: the third cell taps as position 2, and
    // current position 1 is the cell numbered 7.
    void positionsNotNumbers() {
        QList<QPaletteItem> subset = items(9);
        subset = {subset[3], subset[6], subset[8]};
        QList<int> taps;
        QuestionPalette::Props props;
        props.context = QPaletteContext::solutionsReview;
        props.items = subset;
        props.currentIndex = 1;
        props.onTap = [&taps](int i) { taps << i; };
        QuestionPalette palette(props);
        palette.resize(400, 200);
        palette.show();
        QTest::mouseClick(palette.cells().at(2), Qt::LeftButton);
        QCOMPARE(taps, QList<int>{2});
        QVERIFY(palette.cells().at(1)->isCurrent());
        QCOMPARE(palette.cells().at(1)->item().number, 7);
        QVERIFY(palette.cells().at(1)->accessibleName().startsWith(QStringLiteral("Question 7, current question")));
    }

    // The summary shows only counts above 0; nothing at all when every count is 0.
    void summary() {
        QList<QPaletteItem> reviewed = items(4);
        reviewed[0].status = QPrimaryStatus::correct;
        reviewed[1].status = QPrimaryStatus::incorrect;
        reviewed[2].status = QPrimaryStatus::skipped;
        QuestionPalette::Props props;
        props.context = QPaletteContext::solutionsReview;
        props.items = reviewed;
        props.showSummary = true;
        QuestionPalette palette(props);
        QCOMPARE(palette.summaryTexts(), (QStringList{"1 Correct", "1 Incorrect", "1 Skipped"}));
        props.items = items(4);
        palette.setProps(props);
        QVERIFY(palette.summaryTexts().isEmpty());
    }

    // A scrolling row keeps the current cell in view; an index past the items leaves it alone.
    void scrollingRowCentres() {
        QuestionPalette::Props props;
        props.items = items(100);
        props.currentIndex = 50;
        props.scrollable = true;
        QuestionPalette palette(props);
        palette.resize(400, 80);
        palette.show();
        QTest::qWait(50);
        const int centred = palette.scrollRow()->horizontalScrollBar()->value();
        QVERIFY(centred > 0);
        props.currentIndex = 120;
        palette.setProps(props);
        QTest::qWait(350);
        QCOMPARE(palette.scrollRow()->horizontalScrollBar()->value(), centred);
    }

    // The cell colours: an exam palette shows a right guess as a guess; the review palette shows
    // it right with a 2-wide warning ring; a skipped cell is dashed, unless it is the current one.
    void cellLooks() {
        QWidget host;
        const QPaletteColors k = QPaletteColors::of(&host);
        QPaletteItem guess = items(4)[3];
        guess.status = QPrimaryStatus::correct;
        guess.guessed = true;
        QPaletteCell::Look exam = QPaletteCell::lookFor(guess, QPaletteContext::testMode, false, k);
        QCOMPARE(exam.fill, AppTokens::warningSoft(&host));
        QCOMPARE(exam.text, AppTokens::ink(&host));
        QCOMPARE(exam.border, AppTokens::warning(&host));
        QCOMPARE(exam.borderWidth, 1.5);
        QPaletteCell::Look review = QPaletteCell::lookFor(guess, QPaletteContext::solutionsReview, false, k);
        QCOMPARE(review.fill, AppTokens::success(&host));
        QCOMPARE(review.border, AppTokens::warning(&host));
        QCOMPARE(review.borderWidth, 2.0);
        QPaletteItem skipped = items(7, 7)[6];
        QVERIFY(QPaletteCell::lookFor(skipped, QPaletteContext::testMode, false, k).dashed);
        const QPaletteCell::Look current = QPaletteCell::lookFor(skipped, QPaletteContext::testMode, true, k);
        QVERIFY(!current.dashed);
        QCOMPARE(current.fill, AppTokens::accentSoft(&host));
        QCOMPARE(current.borderWidth, 2.0);
    }

    // Fill, number and border of each display status in a practice palette (nothing hides
    // correctness there), and the current cell over any status.
    void lookByStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("border");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("dashed");
        using S = QPrimaryStatus;
        QTest::newRow("unattempted") << int(S::unattempted) << false << "surface2" << "muted" << "border" << 1.0 << false;
        QTest::newRow("current") << int(S::correct) << true << "accentSoft" << "accent" << "accent" << 2.0 << false;
        QTest::newRow("answered") << int(S::answered) << false << "accent" << "white" << "accent" << 1.5 << false;
        QTest::newRow("correct") << int(S::correct) << false << "success" << "white" << "success" << 1.5 << false;
        QTest::newRow("incorrect") << int(S::incorrect) << false << "danger" << "white" << "danger" << 1.5 << false;
        QTest::newRow("skipped") << int(S::skipped) << false << "dangerSoft" << "ink" << "danger" << 1.5 << true;
        QTest::newRow("marked for review") << int(S::markedForReview) << false << "warning" << "white" << "warning" << 1.5 << false;
        QTest::newRow("guessed") << int(S::guessed) << false << "warningSoft" << "ink" << "warning" << 1.5 << false;
    }
    void lookByStatus() {
        QFETCH(int, status);
        QFETCH(bool, current);
        QFETCH(QString, fill);
        QFETCH(QString, text);
        QFETCH(QString, border);
        QFETCH(double, width);
        QFETCH(bool, dashed);
        QWidget host;
        const QHash<QString, QColor> token{{"surface2", AppTokens::surface2(&host)}, {"muted", AppTokens::muted(&host)},
                                           {"border", AppTokens::border(&host)},     {"accentSoft", AppTokens::accentSoft(&host)},
                                           {"accent", AppTokens::accent(&host)},     {"white", QColor(Qt::white)},
                                           {"success", AppTokens::success(&host)},   {"danger", AppTokens::danger(&host)},
                                           {"dangerSoft", AppTokens::dangerSoft(&host)}, {"ink", AppTokens::ink(&host)},
                                           {"warning", AppTokens::warning(&host)},   {"warningSoft", AppTokens::warningSoft(&host)}};
        QPaletteItem item = items(1)[0];
        item.status = QPrimaryStatus(status);
        const QPaletteCell::Look look = QPaletteCell::lookFor(item, QPaletteContext::practice, current, QPaletteColors::of(&host));
        QCOMPARE(look.fill, token.value(fill));
        QCOMPARE(look.text, token.value(text));
        QCOMPARE(look.border, token.value(border));
        QCOMPARE(look.borderWidth, width);
        QCOMPARE(look.dashed, dashed);
    }

    // The dashed outline: 4 on, 3 off along the rounded square; it repaints for a new colour or
    // radius only.
    void dashedOutline() {
        DashedBorderPainter dashes{Qt::red, 1.5, 0};
        QPainterPath outline;
        outline.addRect(QRectF(0, 0, 42, 42));
        const int expected = int(std::ceil(outline.length() / 7.0));
        QCOMPARE(dashes.dashes(QSizeF(42, 42)).toSubpathPolygons().size(), expected);
        DashedBorderPainter wider = dashes;
        wider.strokeWidth = 2;
        QVERIFY(!wider.shouldRepaint(dashes));
        wider.radius = 8;
        QVERIFY(wider.shouldRepaint(dashes));
    }

    // Light and dark: a test palette with its counts and chips, and a review palette with its
    // markers, on a page.
    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        attempt_views_testing::AttemptViewsWorld world(dark);
        auto* page = new QWidget;
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(24, 24, 24, 24);
        col->setSpacing(24);
        QList<QPaletteItem> test = items(30, 3);
        for (int n = 4; n < 18; ++n) test[n].status = QPrimaryStatus::answered;
        test[5].marked = test[9].marked = true;
        test[7].guessed = true;
        QuestionPalette::Props props;
        props.context = QPaletteContext::testMode;
        props.items = test;
        props.currentIndex = 12;
        props.showSummary = props.showFilters = true;
        col->addWidget(new QuestionPalette(props));
        QList<QPaletteItem> review = items(16, 2);
        for (int n = 2; n < 16; ++n) review[n].status = n % 3 ? QPrimaryStatus::correct : QPrimaryStatus::incorrect;
        review[4].guessed = review[6].bookmarked = review[8].marked = true;
        props.context = QPaletteContext::solutionsReview;
        props.items = review;
        props.currentIndex = 3;
        col->addWidget(new QuestionPalette(props));
        col->addStretch(1);
        world.showPage(page);
        QTest::qWait(80);
        QVERIFY(world.shot(dark ? QStringLiteral("question_palette_dark") : QStringLiteral("question_palette_light")));
    }

    // The attempt screen's strip: by mode the palette context, and each question's item.
    void stripItems() {
        AttemptBundle b;
        b.mode = AttemptMode::practice;
        for (int i = 0; i < 4; ++i) {
            AttemptQuestion q;
            q.id = QStringLiteral("q%1").arg(i);
            q.correctOption = QStringLiteral("B");
            b.questions << q;
        }
        b.questions[0].selectedOption = QStringLiteral("B");
        b.questions[1].selectedOption = QStringLiteral("C");
        b.questions[2].markedForReview = true;
        QStringList got;
        for (const QPaletteItem& i : AttemptPaletteStrip::paletteItems(b)) got << q_palette::textOf(i.status);
        QCOMPARE(got, (QStringList{"QPrimaryStatus.correct", "QPrimaryStatus.incorrect", "QPrimaryStatus.markedForReview",
                                   "QPrimaryStatus.unattempted"}));
        b.mode = AttemptMode::test;
        QCOMPARE(AttemptPaletteStrip::paletteItems(b).at(1).status, QPrimaryStatus::answered);
        QCOMPARE(AttemptPaletteStrip::paletteContext(AttemptMode::section), QPaletteContext::mockAttempt);
        QCOMPARE(AttemptPaletteStrip::paletteContext(AttemptMode::custom), QPaletteContext::customModule);
    }
};

REGISTER_TEST(QuestionPaletteTest);
#include "question_palette_test.moc"
