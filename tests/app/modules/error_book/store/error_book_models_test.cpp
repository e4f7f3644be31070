/*
 * Feeds small JSON replies and hand-set fields to the error-book model types and checks what comes
 * out. JSON text goes through errorBookJson to a type's fromJson, and the resulting fields are
 * compared, or the read is expected to throw json_kit::ModelReadError. Where a test has a partner
 * ending in _data, Qt Test runs that one first and then calls the test once per row. The tests
 * share no state and use no network or storage, so their order does not matter.
 */
#include <QTest>

#include "app/modules/error_book/store/error_book_models.h"
#include "tests/support/test_registry.h"

namespace {
// Turns a literal into the Json value that the fromJson readers take. The text must be valid JSON,
// since the cases here are about wrong kinds and absent keys, not about broken syntax.
Json errorBookJson(const char* text) { return json_kit::parse(std::string(text)); }
}  // namespace

// The readers of the error-book replies: defaults, the enriched copy, the lenient and strict
// kinds, and the one rule that finds an entry's correct option.
class ErrorBookModelsTest : public QObject {
    Q_OBJECT
private slots:
    // Each error type's wire key, label and emoji, and the way back from the key.
    void errorTypes_data() {
        // The type travels as an int column and is cast back in the test. The way back has its own
        // column because it is not the mirror of the key for every type.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<int>("fromKey");
        const int wrong = int(ErrorType::incorrect);
        QTest::newRow("incorrect") << wrong << "incorrect" << "Wrong" << QString::fromUtf8("✗") << wrong;
        QTest::newRow("slow wrong") << int(ErrorType::slowWrong) << "slow_wrong" << "Slow + wrong" << QString::fromUtf8("🐢") << int(ErrorType::slowWrong);
        QTest::newRow("changed") << int(ErrorType::changedToWrong) << "changed_to_wrong" << "Changed answer" << QString::fromUtf8("🔄")
                                 << int(ErrorType::changedToWrong);
        QTest::newRow("lucky") << int(ErrorType::luckyGuess) << "lucky_guess" << "Lucky guess" << QString::fromUtf8("🎲") << int(ErrorType::luckyGuess);
        QTest::newRow("slow correct") << int(ErrorType::slowCorrect) << "slow_correct" << "Slow correct" << QString::fromUtf8("🐌")
                                      << int(ErrorType::slowCorrect);
        QTest::newRow("bookmarked") << int(ErrorType::bookmarked) << "bookmarked" << "Bookmarked" << QString::fromUtf8("🔖") << int(ErrorType::bookmarked);
        // The key "all" is written out but not read back as a type: fromKey("all") gives
        // incorrect, so an entry can't end up with the filter value as its own type.
        QTest::newRow("all is only a filter") << int(ErrorType::all) << "all" << "All" << QString::fromUtf8("📋") << wrong;
    }
    void errorTypes() {
        QFETCH(int, type);
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, emoji);
        QFETCH(int, fromKey);
        const auto t = ErrorType(type);
        QCOMPARE(error_type::key(t), key);
        QCOMPARE(error_type::label(t), label);
        QCOMPARE(error_type::emoji(t), emoji);
        QCOMPARE(int(error_type::fromKey(key)), fromKey);
        // Indexes the list by the enum's number, so allTypes() has to keep the same order as the
        // enum values, counted from 0. Moving a value in only one of the two fails here.
        QCOMPARE(error_type::allTypes().at(type), t);
    }

    // "Last time": the latest answer and why it counts; a right latest answer says so, unless the
    // type already names a right answer.
    void lastTimeText_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("text");
        QTest::newRow("wrong") << "A" << int(ErrorType::incorrect) << false << "Last time you chose A (Wrong)";
        QTest::newRow("right since") << "B" << int(ErrorType::incorrect) << true << "Last time you chose B (Correct)";
        // The stored type still says slow and wrong, but the latest answer was right, so the
        // bracket shows "Correct" in place of the type's label.
        QTest::newRow("slow wrong, right since") << "B" << int(ErrorType::slowWrong) << true << "Last time you chose B (Correct)";
        QTest::newRow("lucky guess keeps its type") << "B" << int(ErrorType::luckyGuess) << true << "Last time you chose B (Lucky guess)";
        // An empty answer is shown as a dash, so the sentence never has a gap where the letter
        // belongs.
        QTest::newRow("no answer") << "" << int(ErrorType::changedToWrong) << false << "Last time you chose — (Changed answer)";
    }
    void lastTimeText() {
        QFETCH(QString, answer);
        QFETCH(int, type);
        QFETCH(bool, right);
        // QTEST compares the result with the "text" column of the current row, which is why that
        // column is not fetched above.
        QTEST(error_type::lastTimeText(answer, ErrorType(type), right), "text");
    }

    // The scope and sort wire values, a missing key's type and the empty replies.
    void wireValuesAndEmpties() {
        QCOMPARE(scope_kind::wire(ScopeKind::singleMock), QStringLiteral("mock"));
        QCOMPARE(scope_kind::wire(ScopeKind::series), QStringLiteral("series"));
        QCOMPARE(scope_kind::wire(ScopeKind::all), QStringLiteral("all"));
        QCOMPARE(sort_kind::wire(SortKind::priority), QStringLiteral("priority"));
        QCOMPARE(sort_kind::wire(SortKind::recency), QStringLiteral("recency"));
        // A null key takes the same fallback as an unknown one.
        QCOMPARE(error_type::fromKey(QString()), ErrorType::incorrect);
        // The empty results are still usable values: the grouping is named "topic" even with no
        // rows, and the patterns carry the source "empty".
        const ErrorBookGroupedResult grouped = ErrorBookGroupedResult::empty();
        QCOMPARE(grouped.groupBy, QStringLiteral("topic"));
        QCOMPARE(grouped.totalEntries, qint64(0));
        QVERIFY(grouped.rows.isEmpty());
        const PatternsPayload patterns = PatternsPayload::empty();
        QCOMPARE(patterns.source, QStringLiteral("empty"));
        QVERIFY(patterns.cards.isEmpty() && patterns.generatedAt.isEmpty());
        const ScopesTreeResult tree = ScopesTreeResult::empty();
        QVERIFY(tree.nodes.isEmpty());
        QCOMPARE(tree.totalActive, qint64(0));
    }

    // One entry per row, showing which key wins when several could fill a field. The stem comes
    // from the formatted text unless that is empty, and the explanation from the _enriched copy
    // unless that is null. Type and priority show what a value that can't be used turns into.
    void entryFields_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("priority");
        QTest::newRow("formatted empty takes plain") << R"({"question_text_formatted": "", "question_text": "Plain"})" << "Plain" << "" << int(ErrorType::incorrect) << qint64(0);
        QTest::newRow("neither stem") << R"({})" << "" << "" << int(ErrorType::incorrect) << qint64(0);
        QTest::newRow("enriched wins") << R"({"explanation": "top", "_enriched": {"explanation": "rich"}, "error_type": "slow_wrong"})" << "" << "rich" << int(ErrorType::slowWrong) << qint64(0);
        // A null in the enriched copy counts as absent, so the top-level "top" stays. The row also
        // reads the type "all", which becomes incorrect as in the errorTypes table.
        QTest::newRow("enriched null falls back") << R"({"explanation": "top", "_enriched": {"explanation": null}, "error_type": "all"})" << "" << "top" << int(ErrorType::incorrect) << qint64(0);
        // The priority is read as a number only: the text "85" gives 0, not 85. The topic row's
        // count further down does accept a number written as text, so the two readers are not
        // interchangeable.
        QTest::newRow("unknown type, text priority") << R"({"error_type": "weird", "priority_score": "85"})" << "" << "" << int(ErrorType::incorrect) << qint64(0);
        // The fraction is cut off, not rounded: 81.9 becomes 81, where rounding would give 82.
        QTest::newRow("real priority truncates") << R"({"error_type": "lucky_guess", "priority_score": 81.9})" << "" << "" << int(ErrorType::luckyGuess) << qint64(81);
    }
    void entryFields() {
        QFETCH(QString, json);
        const ErrorBookEntry e = ErrorBookEntry::fromJson(errorBookJson(json.toUtf8().constData()));
        QFETCH(QString, stem);
        QFETCH(QString, explanation);
        QFETCH(int, type);
        QFETCH(qint64, priority);
        QCOMPARE(e.questionText, stem);
        QCOMPARE(e.explanation, explanation);
        QCOMPARE(int(e.errorType), type);
        QCOMPARE(e.priorityScore, priority);
        // No row sends a question type, so this checks the default, "mcq".
        QCOMPARE(e.questionType, QStringLiteral("mcq"));
    }

    // Pins where the readers forgive a wrong kind and where they refuse. A bad value inside a list
    // or map is replaced or left out, while a list or map key that itself holds another kind
    // throws.
    void lenientAndStrictKinds() {
        const ErrorBookEntry e = ErrorBookEntry::fromJson(errorBookJson(R"({"option_percentages": [12.7, "x", 40]})"));
        // The text "x" becomes 0 and is not dropped, so the later values keep their positions: 40
        // stays at index 2, still in line with the third option.
        QCOMPARE(e.optionPercentages, (QList<qint64>{12, 0, 40}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, ErrorBookEntry::fromJson(errorBookJson(R"({"question_options": "A"})")));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, ErrorBookSummary::fromJson(errorBookJson(R"({"by_type": []})")));
        QCOMPARE(TopicGroupRow::fromJson(errorBookJson(R"({"count": "7"})")).count, qint64(7));
        QCOMPARE(TopicGroupRow::fromJson(errorBookJson(R"({})")).topic, QStringLiteral("Untagged"));
        QCOMPARE(TopicHotspot::fromJson(errorBookJson(R"({})")).topic, QStringLiteral("Untagged"));
        // Only numeric measures are kept in the gap, so "speed" with the text "fast" leaves no key
        // at all.
        const TopperGap gap = TopperGap::fromJson(errorBookJson(R"({"gap": {"accuracy": 12, "speed": "fast"}})"));
        QCOMPARE(gap.gap.keys(), QStringList{"accuracy"});
        // The unknown key "odd" reads as incorrect, so both counts land in one slot. They replace
        // each other and are not added: the result is 5, not 7.
        const ErrorBookSummary s = ErrorBookSummary::fromJson(errorBookJson(R"({"by_type": {"incorrect": 2, "odd": 5}})"));
        QCOMPARE(s.byType.value(ErrorType::incorrect), qint64(5));  // the later key wins
    }

    // The shape of "tree" depends on the grouping. For the topic grouping it is a list that
    // becomes rows; for another grouping it is kept as it came and the rows stay empty.
    void groupedShapes() {
        const ErrorBookGroupedResult other = ErrorBookGroupedResult::fromJson(errorBookJson(R"({"group_by": "priority", "tree": {"high": []}})"));
        QVERIFY(other.rows.isEmpty());
        QVERIFY(other.tree.contains("high"));
        // An object where the topic grouping expects a list is ignored: it makes no rows and is
        // not kept as a raw tree either.
        const ErrorBookGroupedResult topicObject = ErrorBookGroupedResult::fromJson(errorBookJson(R"({"group_by": "topic", "tree": {"x": 1}})"));
        QVERIFY(topicObject.rows.isEmpty());
        QVERIFY(topicObject.tree.empty());
        // With no "group_by" the reply is read as grouped by topic. The stray 5 is not an object
        // and is skipped without spoiling the row before it.
        const ErrorBookGroupedResult topics = ErrorBookGroupedResult::fromJson(errorBookJson(R"({"tree": [{"topic": "Shock", "count": 3}, 5]})"));
        QCOMPARE(topics.rows.size(), 1);
        QCOMPARE(topics.rows.first().topic, QStringLiteral("Shock"));
    }

    // The correct option: the option whose letter is the key, else the one whose text is; the
    // sixth option's letter is "F".
    void correctPosition_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("position");
        QTest::newRow("letter") << QStringList{"V1", "V4R", "aVL"} << "B" << 1;
        // "aVL" is no option's letter, so the search goes on to the texts and finds it third, at
        // index 2.
        QTest::newRow("text") << QStringList{"V1", "V4R", "aVL"} << "aVL" << 2;
        QTest::newRow("sixth is F") << QStringList{"a", "b", "c", "d", "e", "f"} << "F" << 5;
        // An option list of two has only the letters A and B, so "Z" matches neither a letter nor
        // a text and gives -1.
        QTest::newRow("no match") << QStringList{"a", "b"} << "Z" << -1;
        QTest::newRow("empty key") << QStringList{"a", "b"} << "" << -1;
    }
    void correctPosition() {
        QFETCH(QStringList, options);
        QFETCH(QString, key);
        QFETCH(int, position);
        ErrorBookEntry e;
        e.questionOptions = options;
        e.correctOption = key;
        QCOMPARE(e.correctPosition(), position);
        // Each index is tried, so a pick is right at the found position and nowhere else. With
        // position -1 no index matches, and every pick counts as wrong.
        for (int i = 0; i < options.size(); ++i) QCOMPARE(e.isCorrectPick(i), i == position);
        QCOMPARE(ErrorBookEntry::letterAt(5), QStringLiteral("F"));
    }

    // Each level of the reply uses its own names for the same things: subcategories, topics and
    // exams all become children, and the category, subcategory, topic and source ids and names are
    // read into one kind of node. Walking three children down from the category reaches the exam.
    void scopeTreeLevels() {
        const ScopesTreeResult tree = ScopesTreeResult::fromJson(errorBookJson(
            R"({"total_active": 4, "tree": [{"category_id": "c1", "category_name": "Cardiology", "count": 4,
                "subcategories": [{"subcategory_id": "s1", "subcategory_name": "IHD", "count": 4,
                  "topics": [{"topic_id": "t1", "topic_name": "ACS", "count": 4, "exams": [{"source_id": "e1", "source_name": "Test 1", "count": 4}]}]}]}]})"));
        QCOMPARE(tree.totalActive, qint64(4));
        QCOMPARE(tree.nodes.first().children.first().children.first().children.first().sourceName, QStringLiteral("Test 1"));
        // The id is optional in the node, so the comparison is with a filled optional and not with
        // a bare string.
        QCOMPARE(tree.nodes.first().sourceId, std::optional<QString>(QStringLiteral("c1")));
    }
};

// The include after this line is needed because the Q_OBJECT class is declared in a .cpp: its
// generated code has to be compiled together with the class.
REGISTER_TEST(ErrorBookModelsTest);
#include "error_book_models_test.moc"
