/*
 * Checks the exam_palette functions on small exams written as strings, one character per question.
 * The helpers turn such a string into answer records and a matching paper, and the two are tied
 * together only by the ids "q0", "q1" and so on. Apart from one slot with direct checks, the slots
 * work in pairs: QTest takes the rows from the _data slot and runs the slot of the same name once
 * per row. No state is shared between slots, so their order does not matter.
 */
#include <QTest>

#include "app/modules/timed_exam/timed_exam.h"
#include "tests/support/test_registry.h"

using test_data::TestData;

namespace {

// Ids count from 0 and question numbers from 1. The ids must keep the form used in answers(), or
// no record would belong to a question.
QList<TestData> palettePaper(int n) {
    QList<TestData> out;
    for (int i = 0; i < n; ++i) out << TestData::fromJson(Json{{"_id", "q" + std::to_string(i)}, {"question_number", i + 1}});
    return out;
}

// "a" answered, "r" answered and marked, "m" marked only, "s" skipped, "." no record.
QList<ExamAnsModel> answers(const QString& pattern) {
    QList<ExamAnsModel> out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A skipped cell still uses up its index, so ".aa." gives two records, q1 and q2, and the
        // list can be shorter than the pattern.
        if (c == QLatin1Char('.')) continue;
        const bool chosen = c == QLatin1Char('a') || c == QLatin1Char('r');
        const bool marked = c == QLatin1Char('r') || c == QLatin1Char('m');
        // "s" matches neither flag above and so becomes a record with an empty answer and no mark,
        // which differs from having no record at all.
        out << makeExamAnswer({"ue1", QStringLiteral("q%1").arg(i), chosen ? "B" : "", marked, false, "", ""});
    }
    return out;
}

}  // namespace

// Needed for the structs to travel through addColumn and QFETCH. The macro specialises a global Qt
// template, so it has to stay outside the anonymous namespace.
Q_DECLARE_METATYPE(exam_palette::CellColours)
Q_DECLARE_METATYPE(exam_palette::Stats)

// The palette's figures: cell colours by answer state, the stat strip, the jump to the next
// unanswered question and the stem split at image markers.
class ExamPaletteModelTest : public QObject {
    Q_OBJECT

private slots:
    void cellColours_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("light");
        QTest::addColumn<exam_palette::CellColours>("colours");
        using C = exam_palette::CellColours;
        QTest::newRow("not visited, light") << "." << true << C{0xFFE5E4FA, 0xFFB3B3B3};
        QTest::newRow("not visited, dark") << "." << false << C{0xFF6C3FFF, 0xFFB3B3B3};
        QTest::newRow("answered and marked") << "r" << true << C{0xFF74367E, std::nullopt};
        QTest::newRow("answered") << "a" << true << C{0xFF32A545, std::nullopt};
        QTest::newRow("marked") << "m" << true << C{0xFFFF9800, std::nullopt};
        QTest::newRow("skipped") << "s" << false << C{0xFFF44336, std::nullopt};
    }
    void cellColours() {
        QFETCH(QString, pattern);
        QFETCH(bool, light);
        QFETCH(exam_palette::CellColours, colours);
        const QList<ExamAnsModel> list = answers(pattern);
        // The pattern "." yields an empty list, and the null pointer then stands for a question
        // without a record. The list is a named local so that the pointer stays valid during the
        // call.
        QCOMPARE(exam_palette::coloursOf(list.isEmpty() ? nullptr : &list.first(), light), colours);
    }

    // A default-constructed record is not the "s" case, which expects the skipped colour. The same
    // record is reused, so the guess alone accounts for the last change of colour.
    void flaglessRecordsAreNeutralAndGuessesBlue() {
        ExamAnsModel r;
        QCOMPARE(exam_palette::coloursOf(&r, true).status, 0xFF000000u);
        QCOMPARE(exam_palette::coloursOf(&r, false).status, 0xFFF5F6FAu);
        r.guess = QStringLiteral("C");
        QCOMPARE(exam_palette::coloursOf(&r, true).status, 0xFF2E6FEEu);
    }

    void stats_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("total");
        QTest::addColumn<exam_palette::Stats>("stats");
        QTest::newRow("nothing answered") << "" << 4 << exam_palette::Stats{0, 4, 0, 0, 0, 4, 0.0, 0};
        // Overlapping flags use up the not-visited count: the empty third cell is not counted.
        QTest::newRow("answered and marked counts in both dots")
            << "ra.s" << 4 << exam_palette::Stats{2, 1, 1, 0, 1, 4, 0.5, 50};
        // 1 of 3 is 33.33 percent and is expected as the whole number 33.
        QTest::newRow("one of three") << "a" << 3 << exam_palette::Stats{1, 2, 0, 0, 0, 3, 1.0 / 3, 33};
        // A total of 0 must give a fraction of 0.0, so the division by the total has to be
        // avoided.
        QTest::newRow("no questions") << "" << 0 << exam_palette::Stats{0, 0, 0, 0, 0, 0, 0.0, 0};
    }
    void stats() {
        QFETCH(QString, pattern);
        QFETCH(int, total);
        QFETCH(exam_palette::Stats, stats);
        // The total is passed separately because the number of records says nothing about
        // questions left without one.
        QCOMPARE(exam_palette::statsFrom(analyzeQuestionStatus(answers(pattern), total), total), stats);
    }

    void nextUnanswered_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");  // −1: no jump offered
        QTest::newRow("next after the current") << "a.a." << 0 << 1;
        // Cell 3 is unanswered too, but the search begins after the current question and reaches 0
        // first. The current one is the last resort, as the row with only that one left shows.
        QTest::newRow("wraps from the last question") << ".aa." << 3 << 0;
        QTest::newRow("marked without an answer is unanswered") << "am.a" << 0 << 1;
        QTest::newRow("answered and marked is answered") << "ar.." << 0 << 2;
        QTest::newRow("only the current one is left") << "aa.a" << 2 << 2;
        QTest::newRow("all answered") << "arar" << 1 << -1;
    }
    void nextUnanswered() {
        QFETCH(QString, pattern);
        QFETCH(int, current);
        QFETCH(int, expected);
        const auto got = exam_palette::nextUnansweredIndex(palettePaper(pattern.size()), answers(pattern), current);
        // Real indexes start at 0, so -1 cannot be mistaken for one.
        QCOMPARE(got.value_or(-1), expected);
        // Independent of the row: an empty paper offers no jump, even though the current index 0
        // is then out of range.
        QVERIFY(!exam_palette::nextUnansweredIndex({}, {}, 0));
    }

    void stemSegments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("images");
        QTest::addColumn<QStringList>("segments");
        // Covers the text clean-up as well as the split: the run of three line breaks shrinks to
        // one, and the spaced double dash becomes a bullet without being taken for a marker.
        const QString twoMarkers = QStringLiteral("First part\n\n\nstill first ----img1---- Second -- point ----img2---- Third");
        QTest::newRow("two markers, no images") << twoMarkers << 0 << QStringList{"First part\nstill first"};
        // The image count decides how much is shown: 0 images leave just the first segment, 3 also
        // bring the second. "Third", after the last marker, is expected in neither row.
        QTest::newRow("two markers, three images") << twoMarkers << 3 << QStringList{"First part\nstill first", "Second • point"};
        QTest::newRow("no markers, one image") << QStringLiteral("  Whole stem  ") << 1 << QStringList{"Whole stem"};
    }
    void stemSegments() {
        QFETCH(QString, text);
        QFETCH(int, images);
        QFETCH(QStringList, segments);
        QCOMPARE(exam_palette::stemSegments(text, images), segments);
    }
};

REGISTER_TEST(ExamPaletteModelTest);
#include "exam_palette_model_test.moc"
