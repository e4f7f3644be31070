#include <QRegularExpression>
#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

namespace {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

Headers signInDemo(SandboxHttp& http) {
    const Json signedIn = http.postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
    return {{"Authorization", QByteArray::fromStdString(signedIn.value("token", std::string()))}};
}

// The text of a streamed reply: its deltas joined, as the client appends them.
QString streamedText(const QByteArray& body) {
    QString text;
    for (const QByteArray& line : body.split('\n')) {
        if (!line.startsWith("data:")) continue;
        const Json event = Json::parse(line.mid(5).trimmed().toStdString(), nullptr, false);
        if (event.is_object() && event.value("type", std::string()) == "delta") text += QString::fromStdString(event.value("text", std::string()));
    }
    return text;
}

QString cardText(const Json& card, const char* key) { return QString::fromStdString(card.value(key, std::string())); }

}  // namespace

// What the sandbox tells a student arrives whole: a seeded explanation of one long sentence is not
// cut short mid-word in the tutor's answer or on a card's back, and a card that recalls a table
// carries it as a table, not as its cells run together on one line.
class CutTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(sandbox_.start()); }

    void aStreamedAnswerEndsItsSentences() {
        SandboxHttp http(sandbox_.baseUrl());
        const Headers auth = signInDemo(http);
        const Json chat = http.postJson(QStringLiteral("/api/duzeri/chat"), Json{{"context_kind", "general"}}, auth).json();
        const QString chatId = QString::fromStdString(chat["data"]["chat"].value("_id", std::string()));
        QVERIFY(!chatId.isEmpty());
        Headers headers = auth;
        headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
        const HttpResult answered = http.send("POST", QStringLiteral("/api/duzeri/chat/%1/message?stream=true").arg(chatId),
                                              R"({"content":"What are the common traps in acute coronary syndromes?"})", headers, 30'000);
        QCOMPARE(answered.status, 200);
        const QString reply = streamedText(answered.body);
        // The second of the topic's questions teaches in one sentence of 260 characters.
        QVERIFY2(!reply.isEmpty(), answered.body.left(600).constData());
        QVERIFY2(reply.contains(QStringLiteral("a GRACE score above 140 alone calls for angiography within 24 hours.")), qPrintable(reply));
        // Every point of the list ends its sentence.
        for (const QString& line : reply.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("- "))) QVERIFY2(QStringLiteral(".?!)").contains(line.trimmed().back()), qPrintable(line));
    }

    // A chat is named after the words that opened it; a question longer than a name holds is cut
    // after a whole word and says so with "…", as a short one stands whole.
    void aChatsNameSaysWhereItIsCut_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("name");
        QTest::newRow("long question") << "When does chest pain with ST depression call for angiography?"
                                       << "When does chest pain with ST depression call…";
        QTest::newRow("short question") << "What is Beck's triad?" << "What is Beck's triad?";
    }
    void aChatsNameSaysWhereItIsCut() {
        QFETCH(QString, asked);
        QFETCH(QString, name);
        SandboxHttp http(sandbox_.baseUrl());
        const Headers auth = signInDemo(http);
        const Json opened = http.postJson(QStringLiteral("/api/duzeri/chat"), Json{{"context_kind", "general"}, {"first_message", asked.toStdString()}}, auth).json();
        QCOMPARE(QString::fromStdString(opened["data"]["chat"].value("title", std::string())), name);
        // A chat opened empty takes its name from its first streamed message the same way.
        const Json chat = http.postJson(QStringLiteral("/api/duzeri/chat"), Json{{"context_kind", "general"}}, auth).json();
        const QString chatId = QString::fromStdString(chat["data"]["chat"].value("_id", std::string()));
        Headers headers = auth;
        headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
        const QByteArray body = QByteArray::fromStdString(Json{{"content", asked.toStdString()}}.dump());
        QCOMPARE(http.send("POST", QStringLiteral("/api/duzeri/chat/%1/message?stream=true").arg(chatId), body, headers, 30'000).status, 200);
        const Json listed = http.get(QStringLiteral("/api/duzeri/chat/%1").arg(chatId), auth).json();
        QCOMPARE(QString::fromStdString(listed["data"]["chat"].value("title", std::string())), name);
    }

    void cardsCarryWholeSentencesAndTheirTables() {
        SandboxHttp http(sandbox_.baseUrl());
        const Headers auth = signInDemo(http);
        const Json library = http.get(QStringLiteral("/api/flashcards/library"), auth).json();
        int cards = 0, tables = 0, stemTables = 0;
        for (const Json& deck : library["data"]["decks"]) {
            const QString id = QString::fromStdString(deck.value("deck_id", std::string()));
            const Json listed = http.get(QStringLiteral("/api/flashcards/deck/%1").arg(id), auth).json();
            for (const Json& card : listed["data"]["cards"]) {
                ++cards;
                // The seed's sentences are all shorter than a card carries whole.
                for (const char* key : {"front", "back"}) QVERIFY2(!cardText(card, key).endsWith(QStringLiteral("…")), qPrintable(cardText(card, key)));
                if (card.value("card_type", std::string()) != "table_recall") continue;
                ++tables;
                const Json& headers = card["headers"];
                QVERIFY(headers.is_array() && !headers.empty());
                for (const Json& row : card["rows"]) {
                    const qsizetype cells = row.is_array() ? qsizetype(row.size()) : 1 + qsizetype(row.value("cells", Json::array()).size());
                    QCOMPARE(cells, qsizetype(headers.size()));
                }
                // The front holds the stem's sentences, none of its table's headers run into them.
                const QString front = cardText(card, "front");
                QString headerLine;
                for (const Json& h : headers) headerLine += QString::fromStdString(h.get<std::string>()) + QLatin1Char(' ');
                QVERIFY2(!front.contains(headerLine.trimmed()), qPrintable(front));
                // The exercise-test question sets out its findings in a table: the card recalls it.
                if (cardText(card, "mcq_display_id") == QLatin1String("CARD-006")) {
                    ++stemTables;
                    QVERIFY2(headers == Json::array({"Stage", "Finding"}), headers.dump().c_str());
                    QCOMPARE(card["rows"].size(), std::size_t(3));
                    QVERIFY2(card["rows"][0] == Json::array({"Bruce stage 1", "2 mm horizontal ST depression at 3 min"}), card["rows"].dump().c_str());
                    QVERIFY2(!front.contains(QStringLiteral("Bruce stage 1")), qPrintable(front));
                }
            }
        }
        QVERIFY(cards > 0);
        QVERIFY(tables > 0);
        QCOMPARE(stemTables, 1);  // the demo's deal makes it a table card
    }

private:
    testing_support::SandboxProcess sandbox_;
};

REGISTER_TEST(CutTextsTest);
#include "cut_texts_test.moc"
