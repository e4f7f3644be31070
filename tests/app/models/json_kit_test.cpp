/*
 * Pins down the basic JSON readers and writers that models are built on. The strict readers throw
 * ModelReadError on a value of the wrong kind, the lenient ones give an unset or zero value
 * instead, and the coercion turns number-like texts under chosen keys into numbers. Tables list
 * the inputs beside the results, often with two expected columns so that two modes or two readers
 * can be compared on the same input.
 */
#include <QTest>

#include "app/models/json_kit.h"
#include "tests/support/test_registry.h"

using namespace json_kit;

class JsonKitTest : public QObject {
    Q_OBJECT
private slots:
    void readersFollowTheForms() {
        const Json o = Json::parse(R"({"i": 7.9, "n": -2.9, "s": "7", "b": true, "l": ["a", null], "nul": null})");
        QCOMPARE(*integer(o, "i"), qint64(7));
        // Cut towards zero: -2.9 gives -2, where rounding down would give -3.
        QCOMPARE(*integer(o, "n"), qint64(-2));
        QVERIFY(!integer(o, "nul"));
        // A null and a missing key both read as unset; an error is raised for a value of the wrong
        // kind, like the text "7" below.
        QVERIFY(!integer(o, "missing"));
        QVERIFY_THROWS_EXCEPTION(ModelReadError, integer(o, "s"));
        // The null entry fails the strict list, while the lenient reader drops it and keeps just
        // "a".
        QVERIFY_THROWS_EXCEPTION(ModelReadError, textList(o, "l"));
        QCOMPARE(lenientTextList(o, "l")->size(), 1);
        QVERIFY(!lenientText(o, "b"));
        // text() alone gives an unset value for a missing key; required() is what turns that into
        // an error.
        QVERIFY_THROWS_EXCEPTION(ModelReadError, required(text(o, "missing"), "missing"));
    }

    void coercion_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<QString>("null");
        QTest::newRow("spaced int") << R"(" 12 ")" << "12" << "12";
        QTest::newRow("hex") << R"("0x1F")" << "31" << "31";
        // Becomes a real number, so the trailing zero of the text is lost.
        QTest::newRow("real") << R"("2.50")" << "2.5" << "2.5";
        QTest::newRow("number untouched") << "3.0" << "3.0" << "3.0";
        QTest::newRow("null untouched") << "null" << "null" << "null";
        // Here the modes part: a text that spells no number is kept as it was or replaced by null.
        QTest::newRow("empty") << R"("")" << R"("")" << "null";
        QTest::newRow("word") << R"("abc")" << R"("abc")" << "null";
    }
    void coercion() {
        QFETCH(QString, input);
        QFETCH(QString, keep);
        QFETCH(QString, null);
        const Json o = Json::parse("{\"k\": " + input.toStdString() + ", \"other\": \"5\"}");
        const Json kept = coerceNumericStrings(o, {"k"}, UnparsedText::Keep);
        const Json nulled = coerceNumericStrings(o, {"k"}, UnparsedText::Null);
        QCOMPARE(QString::fromStdString(kept["k"].dump()), keep);
        QCOMPARE(QString::fromStdString(nulled["k"].dump()), null);
        QCOMPARE(QString::fromStdString(kept["other"].dump()), QString("\"5\""));
        // The coercion works on a copy: the input object still holds its own text, and keys that
        // were not requested keep theirs in the copy too.
        QCOMPARE(QString::fromStdString(o["other"].dump()), QString("\"5\""));
    }

    void lenientNumbers_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<qint64>("asInt");
        QTest::addColumn<double>("asReal");
        QTest::newRow("int") << "12" << qint64(12) << 12.0;
        QTest::newRow("real") << "12.7" << qint64(12) << 12.7;
        QTest::newRow("negative real") << "-12.7" << qint64(-12) << -12.7;
        QTest::newRow("text int") << R"(" 42 ")" << qint64(42) << 42.0;
        // The two readers accept different spellings: an exponent suits the real reader alone (1.5
        // times 100 is 150), and hex suits the integer reader alone (0x10 is 16). Each gives 0 for
        // what it cannot read.
        QTest::newRow("text real") << R"("1.5e2")" << qint64(0) << 150.0;
        QTest::newRow("text hex") << R"("0x10")" << qint64(16) << 0.0;
        // Too large for a qint64, so the integer is 0, while a double can hold the size.
        QTest::newRow("overflow") << R"("99999999999999999999")" << qint64(0) << 1e20;
        QTest::newRow("bool") << "true" << qint64(0) << 0.0;
        QTest::newRow("null") << "null" << qint64(0) << 0.0;
        QTest::newRow("list") << "[1]" << qint64(0) << 0.0;
        // The text is not cut to 12, although the JSON number 12.7 above is; a text has to be a
        // whole number to read as an integer.
        QTest::newRow("text with a fraction") << R"("12.5")" << qint64(0) << 12.5;
        QTest::newRow("text with a unit") << R"("12 kg")" << qint64(0) << 0.0;
        QTest::newRow("empty text") << R"("")" << qint64(0) << 0.0;
        QTest::newRow("signed text") << R"(" +7 ")" << qint64(7) << 7.0;
        // Prefix and digits may be in either case: 1 times 16 plus 10 is 26.
        QTest::newRow("upper-case hex") << R"("0X1a")" << qint64(26) << 0.0;
        QTest::newRow("words") << R"("abc")" << qint64(0) << 0.0;
        QTest::newRow("false") << "false" << qint64(0) << 0.0;
        QTest::newRow("object") << R"({"a":1})" << qint64(0) << 0.0;
    }

    // The text form of a loosely typed name: numbers and booleans as written, reals keeping
    // their fraction, texts untouched.
    void textForms_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        // Null gives an empty text, so a caller cannot tell it from a text that was sent empty.
        QTest::newRow("null") << "null" << "";
        QTest::newRow("integer") << "42" << "42";
        QTest::newRow("whole real") << "3.0" << "3.0";
        QTest::newRow("real") << "2.5" << "2.5";
        QTest::newRow("true") << "true" << "true";
        QTest::newRow("blanks kept") << R"("  Renal  ")" << "  Renal  ";
    }
    void textForms() {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QCOMPARE(textForm(Json::parse(input.toStdString())), text);
    }
    void lenientNumbers() {
        QFETCH(QString, input);
        QFETCH(qint64, asInt);
        QFETCH(double, asReal);
        const Json v = Json::parse(input.toStdString());
        QCOMPARE(lenientInt(v), asInt);
        QCOMPARE(lenientDouble(v), asReal);
    }

    void writersKeepNullsAndReals() {
        Json out = Json::object();
        // An unset value still gets its key, with null, instead of being left out.
        out["a"] = write(std::optional<QString>());
        out["b"] = write(std::optional<double>(1.0));
        out["c"] = write(std::optional<qint64>(3));
        // The real keeps its ".0" and the integer has none, so the kind of each number can still
        // be told from the text.
        QCOMPARE(QString::fromStdString(out.dump()), QString(R"({"a":null,"b":1.0,"c":3})"));
    }
};
REGISTER_TEST(JsonKitTest);

#include "json_kit_test.moc"
