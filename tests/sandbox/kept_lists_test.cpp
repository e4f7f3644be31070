#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// The sandbox keeps a student's whole bookmark list, card deck and report list between reads;
// every change a student makes shows in the very next read of each view.
class KeptListsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(sandbox.start()); }
    void init() {
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        const Json signedIn = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                              Json{{"phone", "9876500001"}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                   {"deviceName", "kept"}, {"deviceId", "d-kept"}}).json();
        auth = {{"Authorization", QByteArray::fromStdString(signedIn.value("token", std::string()))}};
        QVERIFY(!auth.first().second.isEmpty());
    }

    void aBookmarkListReadTwiceFollowsEachWrite() {
        const Json first = list();
        const int total = first.value("total_filtered", -1);
        QVERIFY(total > 1);
        QVERIFY(list() == first);  // read again with nothing changed: the same reply
        const std::string id = first["bookmarks"][0]["id"].get<std::string>();

        QCOMPARE(http().postJson(QStringLiteral("/api/bookmarks/unified/bulk-tag"), Json{{"ids", {id}}, {"tags", {"revise"}}}, auth).status, 200);
        const Json tagged = list();
        QCOMPARE(tagged["bookmarks"][0]["id"].get<std::string>(), id);
        QVERIFY(tagged["bookmarks"][0]["tags"] == Json::array({"revise"}));

        QCOMPARE(http().send("DELETE", QStringLiteral("/api/bookmarks/unified/") + QString::fromStdString(id), {}, auth).status, 200);
        const Json after = list();
        QCOMPARE(after.value("total_filtered", -1), total - 1);
        QCOMPARE(after["stats"].value("total", -1), total - 1);  // the kept figures follow the rows
        QVERIFY(after["bookmarks"][0]["id"].get<std::string>() != id);
        // Another view of the same list, read between, sees the same rows.
        const Json grouped = http().get(QStringLiteral("/api/bookmarks/unified/grouped?group_by=topic"), auth).json();
        int inTree = 0;
        for (const Json& node : grouped["data"]["tree"]) inTree += node.value("count", 0);
        QCOMPARE(inTree, total - 1);
    }

    // Grouped by topic, each group's kinds add up to the bookmarks it counts, and a page of a
    // subject's notes sits under the topic its page is about (the heading the page opens with),
    // never under the subject's name.
    void topicGroupsCountWhatTheyHold() {
        const Json grouped = http().get(QStringLiteral("/api/bookmarks/unified/grouped?group_by=topic"), auth).json();
        QMap<QString, int> notesUnder;
        for (const Json& leaf : grouped["data"]["tree"]) {
            const QString topic = QString::fromStdString(leaf.value("topic", std::string()));
            int kinds = 0;
            for (const char* key : {"mcq_count", "mock_count", "notes_count", "video_count", "textbook_count", "discussion_count"})
                kinds += leaf.value(key, 0);
            QVERIFY2(kinds == leaf.value("count", -1), qPrintable(QStringLiteral("%1: kinds %2, count %3").arg(topic).arg(kinds).arg(leaf.value("count", -1))));
            if (leaf.value("notes_count", 0) > 0) notesUnder.insert(topic, leaf.value("notes_count", 0));
        }
        // The seeded pages: the first of the cardiology notes, the second of the nephrology notes.
        const QMap<QString, int> expected{{QStringLiteral("Acute coronary syndromes"), 1}, {QStringLiteral("Acute kidney injury"), 1}};
        QCOMPARE(notesUnder, expected);
    }

    void aCardDeckReadTwiceFollowsANewCard() {
        const int before = ownCards();
        QCOMPARE(search("Kept card front"), 0);
        const Json made = http().postJson(QStringLiteral("/api/flashcards/create"),
                                          Json{{"front", "Kept card front"}, {"back", "Its back"}, {"deck_name", "Kept deck"}}, auth).json();
        QVERIFY(made["data"].value("ok", false));
        QCOMPARE(ownCards(), before + 1);
        QCOMPARE(search("Kept card front"), 1);
    }

    // A search answers the first cards that match, in the shelf's order, as many as asked for.
    void aSearchAnswersTheFirstMatchesUpToItsLimit() {
        const auto ids = [this](const QString& query) {
            QStringList out;
            const Json reply = http().get(QStringLiteral("/api/flashcards/search?") + query, auth).json();
            for (const Json& card : reply["data"]["cards"])
                out << QString::fromStdString(card.value("card_id", std::string()));
            return out;
        };
        for (int i = 1; i <= 35; ++i)
            QVERIFY(http().postJson(QStringLiteral("/api/flashcards/create"),
                                    Json{{"front", "Limit card " + std::to_string(i)}, {"back", "Its back"}, {"deck_name", "Limit deck"}}, auth)
                        .json()["data"].value("ok", false));
        const QStringList all = ids(QStringLiteral("q=limit%20card&limit=200"));
        QCOMPARE(all.size(), 35);
        QCOMPARE(ids(QStringLiteral("q=limit%20card&limit=3")), all.mid(0, 3));
        QCOMPARE(ids(QStringLiteral("q=LIMIT%20CARD")), all.mid(0, 30));  // any case; thirty without a limit
        QVERIFY(ids(QStringLiteral("q=%20")).isEmpty());  // a blank query finds nothing
    }

private:
    Json list() { return http().get(QStringLiteral("/api/bookmarks/unified?page=1&limit=5"), auth).json()["data"]; }
    int ownCards() {
        int cards = 0;
        const Json library = http().get(QStringLiteral("/api/flashcards/library"), auth).json();
        for (const Json& deck : library["data"]["decks"])
            if (deck.value("deck_id", std::string()).rfind("own-", 0) == 0) cards += deck.value("total", 0);
        return cards;
    }
    int search(const QString& text) {
        const QString path = QStringLiteral("/api/flashcards/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
        return int(http().get(path, auth).json()["data"]["cards"].size());
    }
    SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    QList<std::pair<QByteArray, QByteArray>> auth;
};
REGISTER_TEST(KeptListsTest);

#include "kept_lists_test.moc"
