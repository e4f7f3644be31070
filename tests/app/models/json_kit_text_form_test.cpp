/*
 * Checks how json_kit turns JSON values into display text and how it hands back arrays, objects
 * and stems when the input has another kind. The data-driven slots take their rows from the
 * matching _data slot; textForm parses its value column as JSON first, so a text row carries its
 * own JSON quotes.
 */
#include <QTest>

#include "app/models/json_kit.h"
#include "tests/support/test_registry.h"

using namespace json_kit;

class JsonKitTextFormTest : public QObject {
    Q_OBJECT
private slots:
    void textForm_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null") << "null" << "";
        QTest::newRow("text unchanged") << R"(" a b ")" << " a b ";
        QTest::newRow("integer") << "7" << "7";
        QTest::newRow("negative integer") << "-12" << "-12";
        QTest::newRow("whole real") << "7.0" << "7.0";
        QTest::newRow("real") << "45.5" << "45.5";
        QTest::newRow("shortest real") << "0.1" << "0.1";
        QTest::newRow("true") << "true" << "true";
        QTest::newRow("false") << "false" << "false";
        QTest::newRow("list") << "[1, \"a\"]" << R"([1,"a"])";
        QTest::newRow("map") << R"({"k": null})" << R"({"k":null})";
    }
    void textForm() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(json_kit::textForm(Json::parse(value.toStdString())), expected);
    }

    void textFormOfInvalidUtf8NeverThrows() {
        // These bytes are not valid UTF-8, and a plain dump() of them throws. The list and its
        // bare string element are both tried, since a container and a string may be turned into
        // text in different ways.
        const Json list = Json::array({std::string("\xff\xfe")});
        QVERIFY(!json_kit::textForm(list).isEmpty());
        QVERIFY(!json_kit::textForm(list[0]).isEmpty());
    }

    void shapes() {
        const Json list = Json::parse("[1]");
        const Json object = Json::parse(R"({"a": 1})");
        // Addresses are compared, not contents: a value of the right kind must come back as the
        // same object, without a copy. A mismatch gives an empty value of the requested kind
        // instead.
        QCOMPARE(&asArray(list), &list);
        QCOMPARE(&asObject(object), &object);
        QVERIFY(asArray(object).is_array() && asArray(object).empty());
        QVERIFY(asObject(list).is_object() && asObject(list).empty());
        QVERIFY(asObject(Json()).is_object());
    }

    void displayStem_data() {
        QTest::addColumn<QVariant>("formatted");
        QTest::addColumn<QVariant>("stem");
        QTest::addColumn<QString>("expected");
        QTest::newRow("formatted wins") << QVariant("<b>A</b>") << QVariant("A") << "<b>A</b>";
        // Fallback to the stem depends on emptiness, not on blankness, so two spaces still win
        // over "A".
        QTest::newRow("blank formatted is not empty") << QVariant("  ") << QVariant("A") << "  ";
        QTest::newRow("empty formatted") << QVariant("") << QVariant("A") << "A";
        QTest::newRow("no formatted") << QVariant() << QVariant("A") << "A";
        QTest::newRow("neither") << QVariant() << QVariant() << "";
    }
    void displayStem() {
        QFETCH(QVariant, formatted);
        QFETCH(QVariant, stem);
        QFETCH(QString, expected);
        // An invalid QVariant becomes nullopt while QVariant("") becomes an empty string, which
        // keeps the "no formatted" and "empty formatted" rows apart.
        const auto opt = [](const QVariant& v) { return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt; };
        QCOMPARE(json_kit::displayStem(opt(formatted), opt(stem)), expected);
    }
};
REGISTER_TEST(JsonKitTextFormTest);

#include "json_kit_text_form_test.moc"
