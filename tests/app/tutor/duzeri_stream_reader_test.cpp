#include <QTest>

#include "app/modules/tutor/store/duzeri_sse_reader.h"
#include "tests/support/test_registry.h"

namespace {

// One event in a compact text form: "delta:Hel", "meta:c1/u1/a1" ("-" for an absent id),
// "done", "error:msg".
QString duzeriEventText(const DuzeriStreamEvent& e) {
    const auto id = [](const std::optional<QString>& v) { return v.value_or(QStringLiteral("-")); };
    switch (e.kind) {
    case DuzeriStreamEvent::Kind::delta: return QStringLiteral("delta:") + e.text;
    case DuzeriStreamEvent::Kind::meta: return QStringLiteral("meta:%1/%2/%3").arg(id(e.chatId), id(e.userMessageId), id(e.assistantMessageId));
    case DuzeriStreamEvent::Kind::done: return QStringLiteral("done");
    case DuzeriStreamEvent::Kind::error: return QStringLiteral("error:") + e.text;
    }
    return {};
}

// Feeds the pieces one after the other, then ends the body.
QStringList duzeriReadAll(const QList<QByteArray>& pieces, std::optional<QString>* failure = nullptr) {
    DuzeriSseReader reader;
    QStringList out;
    for (const QByteArray& piece : pieces)
        for (const DuzeriStreamEvent& e : reader.feed(piece)) out << duzeriEventText(e);
    for (const DuzeriStreamEvent& e : reader.finish()) out << duzeriEventText(e);
    if (failure) *failure = reader.failure();
    return out;
}

}  // namespace

// The reader of a streamed reply's body: line endings of every kind and split anywhere, which
// lines carry events, how each payload becomes an event, and a body that is not UTF-8.
class DuzeriStreamReaderTest : public QObject {
    Q_OBJECT
private slots:
    void events_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QStringList>("expected");
        const QByteArray four = "data: {\"type\":\"meta\",\"chat_id\":\"c1\",\"user_message_id\":\"u1\",\"assistant_message_id\":\"a1\"}\n\n"
                                "data: {\"type\":\"delta\",\"text\":\"Hel\"}\n\n"
                                "data: {\"type\":\"delta\",\"text\":\"lo\"}\n\n"
                                "data: {\"type\":\"done\",\"input_tokens\":3}\n\n";
        const QStringList fourEvents{"meta:c1/u1/a1", "delta:Hel", "delta:lo", "done"};
        QTest::newRow("four events in one piece") << QList<QByteArray>{four} << fourEvents;
        QList<QByteArray> bytes;
        for (char c : four) bytes << QByteArray(1, c);
        QTest::newRow("the same split at every byte") << bytes << fourEvents;
        QTest::newRow("carriage returns alone and with line feeds, split between them")
            << QList<QByteArray>{"data: {\"type\":\"delta\",\"text\":\"a\"}\r", "\ndata: {\"type\":\"delta\",\"text\":\"b\"}\r",
                                 "data: {\"type\":\"done\"}"}
            << QStringList{"delta:a", "delta:b", "done"};
        QTest::newRow("no blank after the colon, a number as text")
            << QList<QByteArray>{"data:{\"type\":\"delta\",\"text\":5}\n"} << QStringList{"delta:5"};
        QTest::newRow("empty data, event, id and comment lines give nothing")
            << QList<QByteArray>{"data:\nevent: delta\nid: 4\nretry: 100\n: keep-alive\n\n"} << QStringList{};
        QTest::newRow("a payload that is not JSON is skipped, reading goes on")
            << QList<QByteArray>{"data: [DONE]\ndata: {\"type\":\"delta\",\"text\":\"x\"}\n"} << QStringList{"delta:x"};
        QTest::newRow("a JSON array or an unknown type gives nothing")
            << QList<QByteArray>{"data: [1,2]\ndata: {\"type\":\"ping\"}\ndata: {\"text\":\"no type\"}\n"} << QStringList{};
        QTest::newRow("an error event, then more text")
            << QList<QByteArray>{"data: {\"type\":\"error\",\"error\":\"busy\",\"code\":\"X\"}\ndata: {\"type\":\"delta\",\"text\":\"more\"}\n"}
            << QStringList{"error:busy", "delta:more"};
        QTest::newRow("an error without text reads unknown") << QList<QByteArray>{"data: {\"type\":\"error\"}\n"} << QStringList{"error:unknown"};
        QTest::newRow("meta with only the reply's id")
            << QList<QByteArray>{"data: {\"type\":\"meta\",\"assistant_message_id\":\"a9\",\"model\":\"m\"}\n"} << QStringList{"meta:-/-/a9"};
        QTest::newRow("data lines stand alone, never joined")
            << QList<QByteArray>{"data: {\"type\":\"delta\",\ndata: \"text\":\"x\"}\n\n"} << QStringList{};
        QTest::newRow("text outside Latin-1 split inside a character")
            << QList<QByteArray>{QByteArray("data: {\"type\":\"delta\",\"text\":\"it") + QByteArray("\xE2\x80"), QByteArray("\x99s \xF0\x9F\x98\x80\"}\n")}
            << QStringList{QStringLiteral("delta:it’s 😀")};
    }
    void events() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QStringList, expected);
        std::optional<QString> failure;
        QCOMPARE(duzeriReadAll(pieces, &failure), expected);
        QVERIFY(!failure);
    }

    // Malformed UTF-8 stops the reader: what came before stays, nothing after it is read.
    void malformedUtf8Stops() {
        std::optional<QString> failure;
        const QStringList events = duzeriReadAll({"data: {\"type\":\"delta\",\"text\":\"ok\"}\n", "data: {\"type\":\"delta\",\"text\":\"\xC3\x28\"}\n",
                                                  "data: {\"type\":\"delta\",\"text\":\"late\"}\n"},
                                                 &failure);
        QCOMPARE(events, QStringList{"delta:ok"});
        QVERIFY(failure.has_value());
    }
};
REGISTER_TEST(DuzeriStreamReaderTest);
#include "duzeri_stream_reader_test.moc"
