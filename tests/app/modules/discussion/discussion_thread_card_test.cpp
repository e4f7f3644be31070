/*
 * Feeds small JSON summaries through tc::Card::fromSummary and compares the texts and flags that
 * the card derives from them, then checks the free helpers for initials, list addresses and
 * sorting. A slot ending in _data fills a table, and the slot of the same name runs once for each
 * row with its values fetched by column name. Nothing is sent or stored: a card depends on its
 * summary, the signed-in user's id and, for the waiting hint, a time passed in.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/discussion/store/discussion_thread_card.h"
#include "tests/support/test_registry.h"

namespace tc = discussion_thread_card;

namespace {
Json cardJson(const char* text) { return json_kit::parse(QByteArray(text)); }
// Keeps the chips in card order, so a comparison with a list checks their order and number as well
// as their words.
QStringList chipTexts(const tc::Card& card) {
    QStringList out;
    for (const tc::Chip& c : card.statusChips()) out << c.text;
    return out;
}
}  // namespace

// What a thread card of the community lists shows: the status chips, the author, the counts,
// the hint on the student's own waiting doubt, and the list's address and order.
class DiscussionThreadCardTest : public QObject {
    Q_OBJECT
private slots:
    void chipsAndAuthor_data() {
        QTest::addColumn<QString>("summary");
        // The signed-in user's id; an empty one means signed out and must not match an op_user_id.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("aiAuthor");
        QTest::newRow("faculty answered, hot") << R"({"status":"faculty_answered","is_hot":true,"op_name":"Asha Rao"})" << "u1"
                                               << QStringList{"Faculty answered", "Hot"} << "Asha Rao" << false;
        QTest::newRow("resolved with a best post: no second chip") << R"({"status":"resolved","best_post_id":"p9","op_name":"A"})" << "u1"
                                                                    << QStringList{"Resolved"} << "A" << false;
        // The doubt belongs to u2 while u1 looks on, so the chip is the plain "Awaiting", and the
        // best post adds a second one because the status is not "resolved".
        QTest::newRow("best post while awaiting") << R"({"status":"awaiting","best_post_id":"p9","op_name":"A","op_user_id":"u2"})" << "u1"
                                                  << QStringList{"Awaiting", "Best answer chosen"} << "A" << false;
        // A name in the summary makes a person the author, which drops the "AI only" chip and
        // keeps isAiAuthor() false in spite of the AI flag.
        QTest::newRow("ai only with a name: no status chip") << R"({"status":"ai_only","has_ai_answer":true,"op_name":"Ravi"})" << "u1"
                                                             << QStringList{} << "Ravi" << false;
        QTest::newRow("ai only, AI flag, no name") << R"({"status":"ai_only","has_ai_answer":true})" << "u1" << QStringList{"AI only"}
                                                   << "Morventa Vidir" << true;
        QTest::newRow("ai only, faculty, no name") << R"({"status":"ai_only","thread_has_faculty":true})" << "u1" << QStringList{"AI only"}
                                                   << "Faculty" << false;
        // An AI answer beats ownership: u1's own doubt would read "AI thinking…" without the flag,
        // as the next row shows.
        QTest::newRow("awaiting with an AI answer") << R"({"status":"awaiting","has_ai_answer":true,"op_user_id":"u1"})" << "u1"
                                                    << QStringList{"AI answered"} << "Student" << false;
        QTest::newRow("own awaiting doubt") << R"({"status":"awaiting","op_user_id":"u1"})" << "u1" << QStringList{"AI thinking…"} << "Student" << false;
        QTest::newRow("signed out: not own") << R"({"status":"awaiting","op_user_id":"u1"})" << "" << QStringList{"Awaiting"} << "Student" << false;
        // A status the card does not know gives no chip; the raw word is not shown.
        QTest::newRow("unknown status") << R"({"status":"archived"})" << "u1" << QStringList{} << "Student" << false;
    }
    void chipsAndAuthor() {
        QFETCH(QString, summary);
        QFETCH(QString, user);
        QFETCH(QStringList, chips);
        QFETCH(QString, author);
        QFETCH(bool, aiAuthor);
        const tc::Card card = tc::Card::fromSummary(cardJson(summary.toUtf8().constData()), user);
        QCOMPARE(chipTexts(card), chips);
        QCOMPARE(card.authorName(), author);
        QCOMPARE(card.isAiAuthor(), aiAuthor);
    }

    void initialsAndCounts() {
        QCOMPARE(tc::initials(QStringLiteral("  ")), QStringLiteral("?"));
        QCOMPARE(tc::initials(QStringLiteral("AnonYmous")), QStringLiteral("?"));
        QCOMPARE(tc::initials(QStringLiteral("meera")), QStringLiteral("M"));
        // Takes the first and the last word, so "Neha" is skipped, and runs of blanks do not
        // produce empty words.
        QCOMPARE(tc::initials(QStringLiteral("Dr  Neha   Kulkarni")), QStringLiteral("DK"));
        // The code of "A" is 65, and 65 % 7 gives index 2.
        QCOMPARE(tc::avatarIndex(QStringLiteral("A")), 65 % 7);
        const auto counts = [](const char* s) { return tc::Card::fromSummary(cardJson(s), {}).countsLine(); };
        // 3.9 is cut to 3, not rounded. Zero views and a single participant leave their parts out,
        // whereas posts and upvotes are printed even at 0.
        QCOMPARE(counts(R"({"post_count":3.9,"total_upvotes":5,"views":0,"participant_count":1})"), QStringLiteral("💬 3 · 👍 5"));
        QCOMPARE(counts(R"({"post_count":1,"views":1,"participant_count":2})"), QStringLiteral("💬 1 · 👍 0 · 1 view · 👤 2"));
        QCOMPARE(counts(R"({"views":12})"), QStringLiteral("💬 0 · 👍 0 · 12 views"));
        // The faculty flag wins over the AI flag; "thread_has_faculty" wins over the older key.
        QCOMPARE(tc::Card::fromSummary(cardJson(R"({"thread_has_faculty":true,"has_ai_answer":true})"), {}).answerBadge()->text, QStringLiteral("Faculty"));
        // The newer key decides even when it is false; joining the two keys with "or" would
        // wrongly give true here.
        QVERIFY(!tc::Card::fromSummary(cardJson(R"({"thread_has_faculty":false,"has_faculty_answer":true})"), {}).faculty);
        QVERIFY(!tc::Card::fromSummary(cardJson("{}"), {}).answerBadge());
    }

    void stuckHint_data() {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("shown");
        QTest::newRow("59 s") << 59 << false;
        QTest::newRow("60 s") << 60 << true;
        // Both ends of the window count: 60 s and 21600 s show the hint, 59 s and 21601 s do not.
        QTest::newRow("six hours") << 6 * 3600 << true;
        QTest::newRow("six hours and a second") << 6 * 3600 + 1 << false;
        QTest::newRow("in the future") << -120 << false;
    }
    void stuckHint() {
        QFETCH(int, ageSeconds);
        QFETCH(bool, shown);
        // One reading of the clock serves both the timestamp and the check, so a row on the edge
        // of the window cannot slip over it while the test runs.
        const QDateTime now = Clock::now();
        const QString at = now.addSecs(-ageSeconds).toString(Qt::ISODate);
        // This summary meets the conditions on status, owner and time format; each variant below
        // spoils one of them. The refusals prove something in the rows whose age lies inside the
        // window, since elsewhere the age alone hides the hint.
        const Json s = {{"status", "awaiting"}, {"op_user_id", "u1"}, {"last_post_at", at.toStdString()}};
        QCOMPARE(tc::Card::fromSummary(s, QStringLiteral("u1")).showsStuckHint(now), shown);
        // Never on another's doubt, nor once an answer came, nor without a valid time.
        QVERIFY(!tc::Card::fromSummary(s, QStringLiteral("u2")).showsStuckHint(now));
        Json answered = s;
        answered["has_ai_answer"] = true;
        QVERIFY(!tc::Card::fromSummary(answered, QStringLiteral("u1")).showsStuckHint(now));
        Json noTime = s;
        noTime["last_post_at"] = "soon";
        QVERIFY(!tc::Card::fromSummary(noTime, QStringLiteral("u1")).showsStuckHint(now));
    }

    void addressAndOrder() {
        QCOMPARE(tc::listAddress(QStringLiteral("/discussion/trending"), QStringLiteral("Heart failure"), QStringLiteral("mnemonic")),
                 QStringLiteral("/discussion/trending?topic=Heart%20failure&label=mnemonic"));
        // An address that already has a query is continued with "&"; a second "?" would break it.
        QCOMPARE(tc::listAddress(QStringLiteral("/discussion/trending?days=3"), QStringLiteral("Heart failure"), QStringLiteral("mnemonic")),
                 QStringLiteral("/discussion/trending?days=3&topic=Heart%20failure&label=mnemonic"));
        // The "&" inside the label must become %26, or the server would read the label as "a"
        // followed by another parameter.
        QCOMPARE(tc::listAddress(QStringLiteral("/discussion/my"), {}, QStringLiteral("a&b")), QStringLiteral("/discussion/my?label=a%26b"));
        QCOMPARE(tc::listAddress(QStringLiteral("/discussion/my"), {}, {}), QStringLiteral("/discussion/my"));
        // The input order is old, none, new, so neither leaving the list alone nor reversing it
        // gives the expected newest first with the undated one last.
        const QList<Json> sorted = tc::sortedByLastPost({cardJson(R"({"_id":"old","last_post_at":"2026-12-01T10:00:00Z"})"), cardJson(R"({"_id":"none"})"),
                                                         cardJson(R"({"_id":"new","last_post_at":"2026-12-19T10:00:00Z"})")});
        QCOMPARE(QString::fromStdString(sorted[0]["_id"].get<std::string>()), QStringLiteral("new"));
        QCOMPARE(QString::fromStdString(sorted[1]["_id"].get<std::string>()), QStringLiteral("old"));
        QCOMPARE(QString::fromStdString(sorted[2]["_id"].get<std::string>()), QStringLiteral("none"));
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class declared in a .cpp gets its
// generated code from there.
REGISTER_TEST(DiscussionThreadCardTest);
#include "discussion_thread_card_test.moc"
