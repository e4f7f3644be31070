/*
 * Feeds byte pieces to a DuzeriSseReader and compares the events it hands back, written as short
 * strings, with expected lists. Qt Test runs a slot named like a _data function once per row of
 * that table. A body goes through feed piece by piece, then finish hands over what is left, and
 * failure is asked after that; the timing test alone does without finish. The reader carries
 * unfinished bytes and its stopped state from call to call, so each body gets a fresh one.
 */
#include <QElapsedTimer>
#include <QRegularExpression>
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
    // The three ids go into one arg call, which replaces the markers in a single pass; chained
    // calls would also replace a "%2" that came in with the first id.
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
    // A last line without a line end is still inside the reader after the last feed, so its event,
    // or the notice of a cut, comes from finish.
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
        // The first piece ends in a carriage return and the next begins with the line feed that
        // belongs to it: together one line end. The second piece's carriage return is followed by
        // "data:", so it ends a line by itself.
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
        // An error event is handed on like the others and does not stop the reader, unlike
        // malformed UTF-8 or a limit.
        QTest::newRow("an error event, then more text")
            << QList<QByteArray>{"data: {\"type\":\"error\",\"error\":\"busy\",\"code\":\"X\"}\ndata: {\"type\":\"delta\",\"text\":\"more\"}\n"}
            << QStringList{"error:busy", "delta:more"};
        QTest::newRow("an error without text reads unknown") << QList<QByteArray>{"data: {\"type\":\"error\"}\n"} << QStringList{"error:unknown"};
        QTest::newRow("meta with only the reply's id")
            << QList<QByteArray>{"data: {\"type\":\"meta\",\"assistant_message_id\":\"a9\",\"model\":\"m\"}\n"} << QStringList{"meta:-/-/a9"};
        // Joined, the two lines would be a valid delta with the text "x". Parsed one by one, both
        // halves are broken JSON and both are dropped.
        QTest::newRow("data lines stand alone, never joined")
            << QList<QByteArray>{"data: {\"type\":\"delta\",\ndata: \"text\":\"x\"}\n\n"} << QStringList{};
        // U+2019 is the bytes E2 80 99, and the split falls after 80. The reader has to keep the
        // two bytes until the third comes; decoding piece by piece would break the character or
        // report malformed UTF-8.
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

    // A skipped payload leaves one debug line: the parser's own reason and the payload quoted,
    // with no stray spaces between the parts.
    void aSkippedPayloadIsLogged_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("logged");
        // The bracket opens an array, so the parser stumbles at the D in column 2. The wording
        // from "[json.exception" to "'[D'" is the JSON library's, so a library that words it
        // differently fails this row.
        QTest::newRow("not JSON") << QByteArray("data: [DONE]\n")
                                  << QStringLiteral("[Duzeri SSE] parse error: [json.exception.parse_error.101] parse error at line 1, column 2: "
                                                    "syntax error while parsing value - invalid literal; last read: '[D' on line \"[DONE]\"");
        QTest::newRow("not an object") << QByteArray("data: [1,2]\n")
                                       << QStringLiteral("[Duzeri SSE] parse error: the value is not a JSON object on line \"[1,2]\"");
    }
    void aSkippedPayloadIsLogged() {
        QFETCH(QByteArray, line);
        QFETCH(QString, logged);
        // Has to be set before the reading starts. Qt Test matches the text exactly and fails the
        // test if the message never comes, so this line is the check of the log.
        QTest::ignoreMessage(QtDebugMsg, logged.toUtf8().constData());
        QCOMPARE(duzeriReadAll({line, "data: {\"type\":\"delta\",\"text\":\"x\"}\n"}), QStringList{"delta:x"});
    }

    // Malformed UTF-8 stops the reader: what came before stays, nothing after it is read.
    void malformedUtf8Stops() {
        std::optional<QString> failure;
        // C3 opens a two-byte character, but 28 is "(" and no continuation byte. The third piece
        // is well formed and shows that the stop outlasts the feed in which it happened.
        const QStringList events = duzeriReadAll({"data: {\"type\":\"delta\",\"text\":\"ok\"}\n", "data: {\"type\":\"delta\",\"text\":\"\xC3\x28\"}\n",
                                                  "data: {\"type\":\"delta\",\"text\":\"late\"}\n"},
                                                 &failure);
        QCOMPARE(events, QStringList{"delta:ok"});
        QVERIFY(failure.has_value());
    }

    // A server that means harm: what came before the harm stays, memory stays bounded, and the
    // end says why the reply stopped.
    void hostileBodies_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("limit");
        const QByteArray hel = "data: {\"type\":\"delta\",\"text\":\"Hel\"}\n\n";
        const QByteArray giantText(DuzeriSseReader::kMaxEventBytes + 10, 'x');
        QTest::newRow("one event larger than any reply, never ended")
            << QList<QByteArray>{hel, "data: {\"type\":\"delta\",\"text\":\"" + giantText, giantText} << QStringList{"delta:Hel"} << true;
        // Here the line end comes in the same piece, so the size has to be checked on a finished
        // line too, not just on bytes still waiting.
        QTest::newRow("one event larger than any reply, ended")
            << QList<QByteArray>{hel, "data: {\"type\":\"delta\",\"text\":\"" + giantText + "\"}\n"} << QStringList{"delta:Hel"} << true;
        // Events that add no text (the text has a limit of its own, below).
        QList<QByteArray> endless{hel};
        const QByteArray bigMeta = "data: {\"type\":\"meta\",\"chat_id\":\"" + QByteArray(200 * 1024, 'y') + "\"}\n";
        // The metas alone add up to more than the body limit, since the loop goes on while the sum
        // is equal to it or below.
        for (qint64 sent = 0; sent <= DuzeriSseReader::kMaxBodyBytes; sent += bigMeta.size()) endless << bigMeta;
        QStringList endlessEvents{"delta:Hel"};
        // Counts the metas that fit whole behind the first event; the division drops the one that
        // crosses the limit, and that one gives no event, not even in part.
        const int wholeEvents = int((DuzeriSseReader::kMaxBodyBytes - hel.size()) / bigMeta.size());
        for (int i = 0; i < wholeEvents; ++i) endlessEvents << QStringLiteral("meta:") + QString(200 * 1024, QLatin1Char('y')) + QStringLiteral("/-/-");
        QTest::newRow("an endless stream stops at the body limit") << endless << endlessEvents << true;
        QList<QByteArray> endlessText{hel};
        const QByteArray bigDelta = "data: {\"type\":\"delta\",\"text\":\"" + QByteArray(60 * 1024, 'y') + "\"}\n";
        for (int i = 0; i < 4; ++i) endlessText << bigDelta;
        // The text limit counts over the whole reply: 3 characters of "Hel", 61440 of the first
        // big delta, and the second is cut to what remains. The last two deltas give nothing. The
        // sum works out only while kMaxReplyChars lies between 61443 and 122883.
        QTest::newRow("endless text stops at the text limit, kept up to it")
            << endlessText
            << QStringList{"delta:Hel", QStringLiteral("delta:") + QString(60 * 1024, QLatin1Char('y')),
                           QStringLiteral("delta:") + QString(DuzeriSseReader::kMaxReplyChars - 3 - 60 * 1024, QLatin1Char('y'))}
            << true;
        // A text or id that is no string comes out as compact JSON. The length 10 is given by hand
        // because a QByteArray built from a plain literal would end at the first null byte: 6 for
        // "data: ", 3 nulls, 1 line feed.
        QTest::newRow("malformed events are skipped, the text goes on")
            << QList<QByteArray>{hel, "data: {\"type\":\n", "data: {\"type\":\"delta\",\"text\":[1,{}]}\n", "data: \"delta\"\n",
                                 "data: {\"type\":\"meta\",\"chat_id\":{\"$gt\":1}}\n", QByteArray("data: \0\0\0\n", 10),
                                 "data: {\"type\":\"delta\",\"text\":\"lo\"}\n"}
            << QStringList{"delta:Hel", "delta:[1,{}]", "meta:{\"$gt\":1}/-/-", "delta:lo"} << false;
        // The leftover is no whole JSON, so finish turns it into an error event; failure stays
        // empty.
        QTest::newRow("a body cut inside an event ends with a warning")
            << QList<QByteArray>{hel, "data: {\"type\":\"delta\",\"te"} << QStringList{"delta:Hel", "error:The reply was cut off before its end."}
            << false;
        // The leftover parses, so the body counts as complete even though "ping" itself gives no
        // event.
        QTest::newRow("a whole last event without a line end is no cut")
            << QList<QByteArray>{hel, "data: {\"type\":\"ping\"}"} << QStringList{"delta:Hel"} << false;
    }
    void hostileBodies() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QStringList, expected);
        QFETCH(bool, limit);
        DuzeriSseReader reader;
        QStringList out;
        if (limit) QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reading stopped")));
        for (const QByteArray& piece : pieces)
            for (const DuzeriStreamEvent& e : reader.feed(piece)) out << duzeriEventText(e);
        for (const DuzeriStreamEvent& e : reader.finish()) out << duzeriEventText(e);
        QCOMPARE(out.size(), expected.size());
        QCOMPARE(out, expected);
        QCOMPARE(reader.failure().has_value(), limit);
        QCOMPARE(reader.limitReached(), limit);
        // Nothing more is read after the limit.
        if (limit) QVERIFY(reader.feed("data: {\"type\":\"delta\",\"text\":\"late\"}\n").isEmpty());
    }

    // A long line dripping in byte by byte is scanned once, not once per byte.
    void aLineFedByteByByteStaysLinear() {
        DuzeriSseReader reader;
        // The text is exactly as long as the limit allows, so this also shows that the limit
        // itself is still within bounds.
        const QByteArray line = "data: {\"type\":\"delta\",\"text\":\"" + QByteArray(DuzeriSseReader::kMaxReplyChars, 'z') + "\"}\n";
        QElapsedTimer clock;
        clock.start();
        QList<DuzeriStreamEvent> events;
        for (char c : line) events += reader.feed(QByteArray(1, c));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().text.size(), DuzeriSseReader::kMaxReplyChars);
        // Rescanning from the start at each byte would cost about half the square of the line's
        // length in steps.
        QVERIFY2(clock.elapsed() < 5000, "feeding one byte at a time rescanned the whole line");
    }
};
REGISTER_TEST(DuzeriStreamReaderTest);
#include "duzeri_stream_reader_test.moc"
