/*
 * Checks how BundleBuilder turns raw questions into the model of the solution review, one mapping
 * function at a time and then the whole bundle. raw() builds the input for the status, option and
 * bundle tests, and each test changes just the fields it is about. The explanation tables and the
 * enrichment are fed as plain JSON, including values of the wrong type, to show which defaults
 * replace them.
 */
#include <QTest>

#include "app/modules/solutions/solutions.h"
#include "tests/support/test_registry.h"

namespace {
// The image comes in three forms: empty text, a link and no entry at all. C carries the correct
// flag although raw() names B as the correct answer, so the tests can tell the two sources apart.
Json options3() {
    return Json::array({Json{{"key", "A"}, {"text", "Aorta"}, {"image", ""}, {"isCorrect", false}},
                        Json{{"key", "B"}, {"text", "Vena cava"}, {"image", "https://cdn.test/b.png"}, {"isCorrect", false}},
                        Json{{"key", "C"}, {"text", "Pulmonary artery"}, {"isCorrect", true}}});
}

// An unset selection and an empty one are different inputs here, and both must be possible. Fields
// not set below keep their defaults, which the bundle test relies on when it expects no source
// reference and no cohort time.
RawQuestion raw(std::optional<QString> selected, QString correct = QStringLiteral("B")) {
    RawQuestion r;
    r.questionId = QStringLiteral("q1");
    r.questionText = QStringLiteral("Which vessel?");
    for (const Json& o : options3()) r.options.append(o);
    r.correctOption = correct;
    r.selectedOption = std::move(selected);
    return r;
}
}  // namespace

// The mapping every solution review reads: the result of each answer, the options' flags and
// shares, the explanation tables and the AI enrichment, all forgiving of missing values.
class BundleBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void statusRestsOnTheAnswerAlone_data() {
        QTest::addColumn<QVariant>("selected");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("selectedKey");
        QTest::newRow("right answer") << QVariant(QStringLiteral("B")) << int(AttemptStatus::correct) << "B";
        // The chosen option's map says correct, yet the answer differs from the correct one.
        QTest::newRow("flagged option, other answer") << QVariant(QStringLiteral("C")) << int(AttemptStatus::incorrect) << "C";
        // Keys are compared exactly: "b" is not "B", so the answer is wrong and no option is
        // marked as chosen either.
        QTest::newRow("case differs") << QVariant(QStringLiteral("b")) << int(AttemptStatus::incorrect) << "";
        // This row and the next differ in the input, no value against an empty text, yet both
        // count as skipped.
        QTest::newRow("no answer") << QVariant() << int(AttemptStatus::skipped) << "";
        QTest::newRow("empty answer") << QVariant(QString()) << int(AttemptStatus::skipped) << "";
    }
    void statusRestsOnTheAnswerAlone() {
        QFETCH(QVariant, selected);
        QFETCH(int, status);
        QFETCH(QString, selectedKey);
        // An invalid variant stands for an answer that is absent; a valid one holding empty text
        // is passed on as an empty answer.
        const std::optional<QString> answer = selected.isValid() ? std::optional<QString>(selected.toString()) : std::nullopt;
        const SolutionQuestion q = BundleBuilder::mapQuestion(raw(answer), 0);
        QCOMPARE(int(q.status), status);
        // All selected options are collected, so a second one marked by mistake would show up as
        // "B,C" instead of passing unnoticed.
        QStringList chosen;
        for (const SolutionOption& o : q.options)
            if (o.isSelected) chosen << o.key;
        QCOMPARE(chosen.join(','), selectedKey);
    }

    void optionsCarryCorrectnessImagesSharesAndVerdicts() {
        RawQuestion r = raw(QStringLiteral("A"));
        // C gets no share, and the verdicts below name A alone, so the mapping has to leave the
        // missing values unset rather than fill in zero or empty text.
        r.optionPercentages = {{QStringLiteral("A"), 41.5}, {QStringLiteral("B"), 38.0}};
        r.enrichment = Json{{"option_verdicts", Json{{"A", "Tempting but wrong"}}}};
        const SolutionQuestion q = BundleBuilder::mapQuestion(r, 3);
        // The index is the one handed in, not one derived from the question.
        QCOMPARE(q.index, 3);
        QCOMPARE(q.options.size(), 3);
        QVERIFY(!q.options[0].image);  // "" is no image
        QCOMPARE(q.options[1].image.value_or(QString()), QStringLiteral("https://cdn.test/b.png"));
        // Correct by the map's flag or by the key matching the correct answer.
        QCOMPARE((QList<bool>{q.options[0].isCorrect, q.options[1].isCorrect, q.options[2].isCorrect}), (QList<bool>{false, true, true}));
        // The fallback of -1 can't be a real share, so a missing value fails the comparison
        // clearly.
        QCOMPARE(q.options[0].percentage.value_or(-1), 41.5);
        QVERIFY(!q.options[2].percentage);
        QCOMPARE(q.options[0].verdict.value_or(QString()), QStringLiteral("Tempting but wrong"));
        QVERIFY(!q.options[1].verdict);
    }

    void tablesDropEmptyTextAndDefaultTheirSource() {
        // Four entries go in and two come out: the blank table has nothing but white space as its
        // markdown and the last entry is not a map. The remaining two keep their order.
        const QList<Json> tables{
            Json{{"title", "Blank"}, {"markdown", "  \n "}},
            Json{{"title", "Causes"}, {"markdown", "\n| a | b |\n|---|---|\n| 1 | 2 |\n"}, {"ai_completed", "true"}},
            Json{{"markdown", "| x |\n|---|\n| y |"}, {"image_url", ""}, {"ai_completed", true}, {"source", "ai"}},
            Json("not a map"),
        };
        const QList<SolutionExplanationTable> out = BundleBuilder::mapExplanationTables(tables);
        QCOMPARE(out.size(), 2);
        QCOMPARE(out[0].title, QStringLiteral("Causes"));
        // The input starts with a line break, so this also shows that the markdown is trimmed at
        // the front.
        QVERIFY(out[0].markdown.startsWith(QStringLiteral("| a |")));
        QVERIFY(!out[0].aiCompleted);  // the text "true" is not the value true
        // The entry names no source, so the default is filled in; the second table keeps its own
        // "ai".
        QCOMPARE(out[0].source, QStringLiteral("admin-append"));
        QVERIFY(!out[1].imageUrl);
        QVERIFY(out[1].aiCompleted);
        QCOMPARE(out[1].source, QStringLiteral("ai"));
    }

    void enrichmentReadsWhatIsThere_data() {
        QTest::addColumn<QVariant>("input");  // JSON text, or invalid for none
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("tldr");
        QTest::addColumn<int>("concepts");
        QTest::addColumn<bool>("trap");
        QTest::addColumn<double>("rate");
        QTest::newRow("none") << QVariant() << false << "" << 0 << false << 0.0;
        // A map without entries counts as no enrichment at all, the same as a missing one.
        QTest::newRow("empty map") << QVariant("{}") << false << "" << 0 << false << 0.0;
        QTest::newRow("only tldr") << QVariant(R"({"tldr":"Short"})") << true << "Short" << 0 << false << 0.0;
        // A number is read as its text, so 1 becomes "1", while a key_concepts value that is not a
        // list gives no concepts instead of an error.
        QTest::newRow("concepts not a list") << QVariant(R"({"tldr":1,"key_concepts":"x"})") << true << "1" << 0 << false << 0.0;
        // The null inside key_concepts is still counted, which is why three concepts are expected
        // and not two.
        QTest::newRow("full") << QVariant(R"({"tldr":"T","memory_aid":"M","key_concepts":["a",null,"c"],"question_type":"recall",
            "trap_analysis":{"most_selected_wrong_option_key":"A","selection_rate":0.42,"why_tempting":"W","correct_reasoning":"R","trap_pattern":"P"}})")
                              << true << "T" << 3 << true << 0.42;
        // The trap is kept although its rate is unusable; the rate falls back to 0.0.
        QTest::newRow("rate not a number") << QVariant(R"({"trap_analysis":{"selection_rate":"high"}})") << true << "" << 0 << true << 0.0;
        // The enrichment is present because its map is not empty, but a list can't be read as a
        // trap, so that part is left out.
        QTest::newRow("trap not a map") << QVariant(R"({"trap_analysis":[1]})") << true << "" << 0 << false << 0.0;
    }
    void enrichmentReadsWhatIsThere() {
        QFETCH(QVariant, input);
        QFETCH(bool, present);
        QFETCH(QString, tldr);
        QFETCH(int, concepts);
        QFETCH(bool, trap);
        QFETCH(double, rate);
        // No input and the text "{}" take different paths into the builder, and both have to end
        // without an enrichment.
        const std::optional<Json> in = input.isValid() ? std::optional<Json>(json_kit::parse(input.toString().toUtf8())) : std::nullopt;
        const auto e = BundleBuilder::mapEnrichment(in);
        QCOMPARE(e.has_value(), present);
        // The two rows without an enrichment end here; reading the fields below would dereference
        // an empty optional.
        if (!e) return;
        QCOMPARE(e->tldr, tldr);
        QCOMPARE(e->keyConcepts.size(), concepts);
        QCOMPARE(e->trapAnalysis.has_value(), trap);
        if (e->trapAnalysis) QCOMPARE(e->trapAnalysis->selectionRate, rate);
    }

    void bundleKeepsOrderAndBookmarkCopiesKeepTheRest() {
        // An exam without questions still gives a bundle, with an empty list.
        QCOMPARE(BundleBuilder::build("e", "Mock Exam", SolutionExamType::mock, {}, "u").questions.size(), 0);
        RawQuestion first = raw(QStringLiteral("B"));
        first.questionTextFormatted = QStringLiteral("<b>Which vessel?</b>");
        // An explanation of nothing but spaces must count as missing, while the padded text of the
        // second question counts as present.
        first.conciseExplanation = QStringLiteral("  ");
        first.enrichment = Json{{"tldr", "x"}};
        RawQuestion second = raw(std::nullopt);
        second.questionId = QStringLiteral("q2");
        second.conciseExplanation = QStringLiteral(" Short one ");
        const SolutionReviewBundle b = BundleBuilder::build("e1", "Mock Exam", SolutionExamType::mock, {first, second}, "ue1");
        QCOMPARE(b.examTitle, QStringLiteral("Mock Exam"));
        QCOMPARE(b.userExamId, QStringLiteral("ue1"));
        QCOMPARE(b.questions.size(), 2);
        // The index comes from the position in the list, so the second question gets 1.
        QCOMPARE(b.questions[1].index, 1);
        QCOMPARE(b.questions[1].questionId, QStringLiteral("q2"));
        // The formatted text wins where there is one; the second question has none and falls back
        // to its plain text.
        QCOMPARE(b.questions[0].questionTextDisplay(), QStringLiteral("<b>Which vessel?</b>"));
        QCOMPARE(b.questions[1].questionTextDisplay(), QStringLiteral("Which vessel?"));
        QVERIFY(!b.questions[0].hasConciseExplanation());
        QVERIFY(b.questions[1].hasConciseExplanation());
        QVERIFY(!b.questions[0].sourceReference && !b.questions[0].cohortAvgTimeMs);

        // The argument sets the bookmark on the copy. The checks below cover fields of different
        // kinds, so that a field dropped in copying is noticed.
        const SolutionQuestion marked = b.questions[0].copyWith(true);
        QVERIFY(marked.isBookmarked);
        QCOMPARE(marked.index, 0);
        QCOMPARE(int(marked.status), int(AttemptStatus::correct));
        QCOMPARE(marked.options.size(), 3);
        QCOMPARE(marked.enrichment->tldr, QStringLiteral("x"));
    }
};

REGISTER_TEST(BundleBuilderTest);
#include "bundle_builder_test.moc"
