/*
 * Checks the text and record rules as plain calls: values go in, the result is compared at once,
 * and no transport, messenger or wait is involved. Rules with a limit or a choice run as tables
 * with one row per case, the others on small sample records. The tests share no state, so none
 * depends on another having run.
 */
#include <QTest>

#include "app/modules/discussion/store/discussion_compose_rules.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "tests/support/test_registry.h"

namespace dc = discussion_compose;

// The compose bar's rules: lengths in UTF-16 units after trimming, the emoji-only guard, the
// draft keys, the @-token at the caret and the MCQ snapshot of an opening post.
class DiscussionComposeRulesTest : public QObject {
    Q_OBJECT
private slots:
    void refusals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        const QString tooShort = QStringLiteral("Please write at least 10 characters.");
        const QString emoji = QStringLiteral("Please describe your doubt in words — emoji-only posts can't be analysed.");
        // An emoji takes two units, so the text has 3 + 10 = 13 and passes the length rule. It is
        // refused because two ASCII letters are too few.
        QTest::newRow("ok and five emoji") << QStringLiteral("ok 😀😀😀😀😀") << emoji;
        // Twelve units as typed but three after trimming, and the trimmed length decides.
        QTest::newRow("padded abc") << QStringLiteral("    abc     ") << tooShort;
        QTest::newRow("nine letters") << QStringLiteral("abcdefghi") << tooShort;
        // Accented letters add to the length but not to the ASCII count, which leaves only "ab".
        QTest::newRow("accented letters are not ascii") << QStringLiteral("éééééééééé ab") << emoji;
        QTest::newRow("a doubt") << QStringLiteral("Why is B wrong here?") << QString();
        // Digits count like letters: three are enough where two letters are not. The length is 3 +
        // 1 + 8 = 12.
        QTest::newRow("digits count") << QStringLiteral("123 🙂🙂🙂🙂") << QString();
    }
    void refusals() {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        // Accepted text gives no value at all; value_or() turns that into the empty string the
        // table uses for "no refusal".
        QCOMPARE(dc::refusal(text).value_or(QString()), refusal);
    }

    void counter_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("shown");
        // The counter stays hidden up to and including 400 and appears from 401 on.
        QTest::newRow("400") << 400 << QString();
        QTest::newRow("401") << 401 << QStringLiteral("401 / 5000");
        QTest::newRow("4501") << 4501 << QStringLiteral("4501 / 5000");
    }
    void counter() {
        QFETCH(int, length);
        QFETCH(QString, shown);
        QCOMPARE(dc::counterText(QString(length, QLatin1Char('a'))), shown);
    }

    void draftKeysAndParts_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("discussion");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("questionId");
        // The first id that is not empty wins, in the order question, discussion, display id, and
        // the prefix records which one it was.
        QTest::newRow("question") << "Q1" << "D1" << "M1" << "q:Q1" << "" << "Q1";
        // Only a q: key is taken apart into a question id. The d: and m: keys come back whole,
        // prefix included, as the parent id.
        QTest::newRow("thread") << "" << "D1" << "M1" << "d:D1" << "d:D1" << "";
        QTest::newRow("display id") << "" << "" << "M1" << "m:M1" << "m:M1" << "";
        QTest::newRow("nothing") << "" << "" << "" << "" << "" << "";
    }
    void draftKeysAndParts() {
        QFETCH(QString, question);
        QFETCH(QString, discussion);
        QFETCH(QString, display);
        QFETCH(QString, key);
        QFETCH(QString, parent);
        QFETCH(QString, questionId);
        QCOMPARE(dc::draftKey(question, discussion, display), key);
        // With all three ids empty there is no key, and so nothing to take apart.
        if (key.isEmpty()) return;
        const auto parts = dc::draftParts(key, QStringLiteral("  body  "));
        QCOMPARE(parts.body, QStringLiteral("body"));
        QCOMPARE(parts.parentId, parent);
        QCOMPARE(parts.questionId, questionId);
    }

    void mentionTokenAtTheCaret_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("position");
        // The token exists as soon as the @ stands before the caret, even with an empty query;
        // whether to look anything up is left to the caller.
        QTest::newRow("right after @") << "Hi @" << 4 << true << "" << 3;
        QTest::newRow("@an") << "Hi @an" << 6 << true << "an" << 3;
        QTest::newRow("blank after") << "Hi @an " << 7 << false << "" << 0;
        QTest::newRow("word@word") << "mail@user.name" << 14 << true << "user.name" << 4;
        QTest::newRow("caret inside") << "@user_1 rest" << 3 << true << "us" << 0;
        // The caret stands before the @, so nothing has been typed that could be a token.
        QTest::newRow("caret at 0") << "@x" << 0 << false << "" << 0;
        // Caret 99 is pulled back to the text's end at 3, which gives the query "ab".
        QTest::newRow("caret past end clamps") << "@ab" << 99 << true << "ab" << 0;
        QTest::newRow("no @") << "hello" << 5 << false << "" << 0;
    }
    void mentionTokenAtTheCaret() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, found);
        QFETCH(QString, query);
        QFETCH(int, position);
        const auto token = dc::mentionTokenAt(text, caret);
        QCOMPARE(token.has_value(), found);
        // In rows without a token the query and position columns are only fillers and are not
        // compared.
        if (!found) return;
        QCOMPARE(token->query, query);
        QCOMPARE(token->position, position);
    }

    void insertsAMention() {
        const auto out = dc::insertMention(QStringLiteral("Hi @us tail"), 6, QStringLiteral("user_1"));
        QVERIFY(out);
        QCOMPARE(out->first, QStringLiteral("Hi @user_1  tail"));
        // The caret lands behind the blank that is added after the handle: 3 + 8 = 11.
        QCOMPARE(out->second, 11);
        // Without a token at the caret, or with an empty handle, there is no result, so a caller
        // has to check before using it.
        QVERIFY(!dc::insertMention(QStringLiteral("Hi us"), 5, QStringLiteral("user_1")));
        QVERIFY(!dc::insertMention(QStringLiteral("Hi @us"), 6, QString()));
    }

    // The snapshot keeps trimmed texts, integer seconds and non-empty lists only.
    void mcqSnapshot() {
        // Mixes usable values with ones to be dropped: a blank topic, a fractional time, entries
        // of the wrong type in each filled list, and an empty tag list.
        const Json q = Json::parse(R"({"mcq_display_id":" CARD-3 ","question_text":"Stem","topic_name":"  ","estimated_time_seconds":45.7,
            "options":[{"value":"A","answer_title":" One ","answer_image":""},"skip",{"value":"","answer_title":"","answer_image":""}],
            "correct_option":"A","question_image":[" x.png ","",3],"tags":[],"question_tables":[{"title":"T"},"no"]})");
        const Json s = dc::mcqContext(q);
        // Comparing the dumped text fixes the order of the keys as well. 45.7 is cut to 45, not
        // rounded; "skip" is dropped, but the option whose fields are all empty stays as {}.
        QCOMPARE(QString::fromStdString(s.dump()),
                 QStringLiteral(R"({"mcq_display_id":"CARD-3","question_text":"Stem","estimated_time_seconds":45,"options":[{"key":"A","text":"One"},{}],"correct_option":"A","question_images":["x.png"],"question_tables":[{"title":"T"}]})"));
    }

    // Lenient record readers: id fallback, truncated counts, strict flags, names never an e-mail.
    void records() {
        namespace dr = discussion_records;
        // The two id readers are not interchangeable: for a record that has only a numeric id,
        // postId gives it as text while actionId gives nothing.
        QCOMPARE(dr::postId(Json::parse(R"({"id":42})")), QStringLiteral("42"));
        QCOMPARE(dr::actionId(Json::parse(R"({"id":42})")), QString());
        QCOMPARE(dr::count(Json::parse(R"({"post_count":3.0})"), "post_count"), qint64(3));
        // A text such as "yes" does not count as true; the same goes for "true" in has_attempted
        // below.
        QVERIFY(!dr::flag(Json::parse(R"({"following":"yes"})"), "following"));
        QCOMPARE(dr::authorName(Json::parse(R"({"author_name":"asha@example.com"})")), QStringLiteral("Student"));
        QCOMPARE(dr::authorName(Json::parse(R"({"author_type":"ai"})")), QStringLiteral("AI Assistant"));
        // The concept title decides here, even though kind says "mcq".
        QVERIFY(dr::isConceptThread(Json::parse(R"({"kind":"mcq","concept_title":"Shock"})")));
        // The text depends on the action together with the code: for an edit, FORBIDDEN gives the
        // general text, while SELF_REPORT has its own for a report.
        QCOMPARE(dr::refusalText(QStringLiteral("edit"), Json::parse(R"({"code":"FORBIDDEN"})")), QStringLiteral("Could not update."));
        QCOMPARE(dr::refusalText(QStringLiteral("report"), Json::parse(R"({"code":"SELF_REPORT"})")), QStringLiteral("You can't report your own post."));
        const DiscussionMcqBlock block = DiscussionMcqBlock::fromJson(Json::parse(R"({"options":[{"key":"A"}],"has_attempted":"true"})"));
        QVERIFY(!block.hasAttempted);
        // Each option is held as compact JSON text, so it is compared as a string.
        QCOMPARE(block.options, QStringList{QStringLiteral(R"({"key":"A"})")});
        // The 7 is not an object and is dropped, so option B moves from index 2 to 1. Its value
        // becomes the key, and is_correct follows from matching correct_option.
        const Json built = DiscussionMcqBlock::mapFromQuestion(Json::parse(R"({"_id":"q","correct_option":"B","options":[{"value":"A"},7,{"value":"B","answer_title":"Two"}]})"));
        QCOMPARE(built["options"].size(), std::size_t(2));
        QCOMPARE(built["options"][1]["key"].get<std::string>(), "B");
        QVERIFY(built["options"][1]["is_correct"].get<bool>());
    }
};

REGISTER_TEST(DiscussionComposeRulesTest);
#include "discussion_compose_rules_test.moc"
