/*
 * Runs the key-subset coercion and the whole-object coercion on the same input and compares their
 * results for the requested key. Expected values are not spelled out, so a change made to both
 * functions alike passes here. A second test covers input that is not an object.
 */
#include <QTest>

#include "app/models/json_kit.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"

using namespace json_kit;

// The key-subset coercion reads the same values as the whole-object one, for both kinds of
// unparsed text, and leaves out what the object lacks.
class JsonKitCoercionSubsetTest : public QObject {
    Q_OBJECT
private slots:
    void matchesWholeObjectCoercion_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("spaced int") << R"(" 12 ")";
        QTest::newRow("hex") << R"("0x1F")";
        QTest::newRow("real") << R"("2.50")";
        QTest::newRow("number") << "3.0";
        QTest::newRow("null") << "null";
        QTest::newRow("empty") << R"("")";
        QTest::newRow("word") << R"("abc")";
        QTest::newRow("list") << R"(["1"])";
    }
    void matchesWholeObjectCoercion() {
        QFETCH(QString, value);
        // "other" and "big" are in the object but not requested, while "absent" is requested but
        // not in the object; none of the three may appear in the subset.
        const Json object = Json::parse("{\"k\": " + value.toStdString() + ", \"other\": \"5\", \"big\": [1, 2]}");
        for (const UnparsedText mode : {UnparsedText::Keep, UnparsedText::Null}) {
            const Json subset = coerceNumericStringsOf(object, {"k", "absent"}, mode);
            const Json whole = coerceNumericStrings(object, {"k", "absent"}, mode);
            COMPARE_JSON(subset["k"], whole["k"]);
            // Just "k" is left. A missing key must not be added as null, which would make the size
            // 2.
            QCOMPARE(subset.size(), std::size_t(1));
        }
    }

    void nonObjectGivesNothing() {
        // empty() holds for a null Json as well as for an empty object, so either counts as
        // nothing here.
        QVERIFY(coerceNumericStringsOf(Json::array({1}), {"k"}, UnparsedText::Keep).empty());
        QVERIFY(coerceNumericStringsOf(Json(), {"k"}, UnparsedText::Null).empty());
    }
};
REGISTER_TEST(JsonKitCoercionSubsetTest);

#include "json_kit_coercion_subset_test.moc"
