/*
 * Checks the texts of the exam header: the one-line summary, the metadata chips and their colours,
 * the section chips and the marking pills. Each case parses a paper from a few JSON fields, so the
 * keys left out matter as much as those given. In the summary and the metadata chips, a part
 * without a value is dropped, whereas a section chip keeps its place and shows a placeholder.
 */
#include <QTest>

#include "app/modules/mock_catalogue/store/exam_header_content.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace {
TestExamPaperListModel paper(const Json& fields) { return TestExamPaperListModel::fromJson(fields); }
QStringList chipTexts(const QList<exam_header::Chip>& chips) {
    QStringList out;
    for (const auto& c : chips) out << c.text;
    return out;
}
}  // namespace

// The paper's summary line, chips, sections and marking scheme in the exam header.
class ExamHeaderContentTest : public QObject {
    Q_OBJECT
private slots:
    void summary_data() {
        QTest::addColumn<Json>("fields");
        QTest::addColumn<QString>("expected");
        // The duration loses its seconds and any zero minutes: 03:30:00 reads 3h 30m, and 02:00:00
        // in the next row reads 2h.
        QTest::newRow("free navigation") << Json{{"totalQuestions", 200}, {"time_duration", "03:30:00"}} << "200 Qs · 3h 30m · Free nav";
        // The section count takes the place of "Free nav". No question total is given, so that
        // part is missing rather than shown as 0.
        QTest::newRow("sectioned by mode") << Json{{"mode", "sectioned"}, {"time_duration", "02:00:00"},
                                                   {"sectiondata", Json::array({Json{{"section", "A"}}, Json{{"section", "B"}}})}}
                                           << "2h · 2 sections";
        QTest::newRow("one section, the count as written") << Json{{"mode", "sectioned"}, {"time_duration", "01:00:00"},
                                                              {"sectiondata", Json::array({Json{{"section", "A"}}})}}
                                                      << "1h · 1 sections";
        // The flag alone makes the paper sectioned, so "Free nav" must not appear either, and no
        // stray separator is left.
        QTest::newRow("sectioned without sections") << Json{{"isSection", true}, {"totalQuestions", 0}, {"time_duration", ""}} << "";
    }
    void summary() {
        QFETCH(Json, fields);
        QTEST(exam_header::compactSummary(paper(fields)), "expected");
    }

    void chips_data() {
        QTest::addColumn<Json>("fields");
        QTest::addColumn<QStringList>("expected");
        // Only the exact lower-case "mock" is held back as the plain type; the next row shows that
        // the comparison respects case.
        QTest::newRow("plain mock") << Json{{"exam_type", "mock"}} << QStringList{};
        QTest::newRow("capital Mock is shown") << Json{{"exam_type", "Mock"}} << QStringList{"Mock"};
        // The type is trimmed, its underscore becomes a space and each word gets a capital, while
        // the difficulty gets only a first capital. The blank book is dropped. Four subjects are
        // cut to three and "+1 more"; three topics just fit.
        QTest::newRow("everything")
            << Json{{"exam_type", " grand_test "}, {"difficulty", "very hard"}, {"target_exam_year", 2027},
                    {"book_source", {"Harrison", " ", "Braunwald"}}, {"subject_names", {"Cardio", "Neuro", "Renal", "GI"}},
                    {"topic_names", {"Valves", "Rhythm", "HF"}}}
            << QStringList{"Grand Test", "Very hard", "Targets 2027", "Harrison", "Braunwald", "Cardio", "Neuro", "Renal", "+1 more",
                           "Valves", "Rhythm", "HF"};
    }
    void chips() {
        QFETCH(Json, fields);
        QTEST(chipTexts(exam_header::metadataChips(paper(fields))), "expected");
    }

    void difficultyTone_data() {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<int>("tone");
        QTest::newRow("easy") << "easy" << int(MockTone::success);
        QTest::newRow("medium") << "medium" << int(MockTone::warning);
        QTest::newRow("hard") << "hard" << int(MockTone::danger);
        // A difficulty outside the three known spellings still gets a chip, in the accent tone.
        QTest::newRow("case matters") << "Hard" << int(MockTone::accent);
    }
    void difficultyTone() {
        QFETCH(QString, difficulty);
        const auto chips = exam_header::metadataChips(paper(Json{{"difficulty", difficulty.toStdString()}}));
        // With the difficulty as the only field there must be exactly one chip, which makes
        // reading index 0 and its optional tone below meaningful.
        QCOMPARE(chips.size(), 1);
        QTEST(int(*chips[0].tone), "tone");
    }

    void sectionsAndMarking() {
        const auto p = paper(Json{{"sectiondata", Json::array({Json{{"section", "A"}, {"time_duration", "00:45:00"}, {"questionCount", "25"}},
                                                               Json{{"section", ""}}})},
                                  {"marks_awarded", 4},
                                  {"marks_deducted", 0.33}});
        // The question count arrives as the text "25" and is still read as a number. The second
        // section has no name, count or duration, and shows a dot, 0Q and a dash.
        QCOMPARE(exam_header::sectionChips(*p.sectiondata),
                 (QList<exam_header::SectionChip>{{"A", "25Q", "45m"}, {"·", "0Q", "—"}}));
        // Whole marks are written without decimals and others with one, so 0.33 becomes -0.3.
        QCOMPARE(exam_header::markingPills(p), (QList<exam_header::MarkingPill>{{"+4  correct", MockTone::success},
                                                                                {"-0.3  wrong", MockTone::danger},
                                                                                {"0  skipped", MockTone::muted}}));
        // A deduction sent as a negative number still reads as a loss; nothing at all gives no line.
        QCOMPARE(exam_header::markingPills(paper(Json{{"marks_deducted", -1}}))[0].text, QStringLiteral("-1  wrong"));
        // The skipped pill never stands alone: with both marks at 0 the whole list is empty.
        QVERIFY(exam_header::markingPills(paper(Json{{"marks_awarded", 0}, {"marks_deducted", 0}})).isEmpty());
        QCOMPARE(exam_header::capped({"a", "b", "c"}), (QStringList{"a", "b", "c"}));
        // Three entries are kept and the rest counted: 5 - 3 gives "+2 more". Exactly three, as
        // above, pass unchanged.
        QCOMPARE(exam_header::capped({"a", "b", "c", "d", "e"}), (QStringList{"a", "b", "c", "+2 more"}));
    }
};
REGISTER_TEST(ExamHeaderContentTest);

#include "exam_header_content_test.moc"
