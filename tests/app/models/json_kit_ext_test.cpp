/*
 * Exercises the more forgiving JSON readers: integers with a fallback, text forms, ids, flags,
 * dates and optional map entries. Most tests are tables whose rows hold a piece of JSON and the
 * value expected from it, with a marker such as -1 or "<null>" for input that does not read. The
 * date tests depend on the time zone of the process, so they set it through a guard object that
 * puts the old one back on leaving the scope.
 */
#include <QTest>
#include <QTimeZone>

#include "app/models/json_kit_ext.h"
#include "app/models/model_time.h"
#include "tests/support/test_registry.h"

using namespace json_kit;

namespace {

// Pins the process time zone for one test and restores it afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // The C library caches the zone, so changing TZ alone is not enough; tzset() makes it read
        // the variable again, here and after the restore.
        tzset();
    }
    ~ZoneGuard() {
        if (had_) qputenv("TZ", old_);
        else qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray old_;
    // Needed because qgetenv gives an empty array both for an unset variable and for an empty one;
    // without it an unset TZ would be restored as an empty one.
    bool had_;
};

}  // namespace

class JsonKitExtTest : public QObject {
    Q_OBJECT
private slots:
    void lenientIntegers_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("value");
        QTest::newRow("integer") << "12" << qint64(12);
        QTest::newRow("real truncated") << "2.9" << qint64(2);
        QTest::newRow("negative real") << "-2.9" << qint64(-2);
        QTest::newRow("text") << R"(" 3 ")" << qint64(3);
        QTest::newRow("hex text") << R"("0x1F")" << qint64(31);
        // A number with a fraction is cut, as 2.9 to 2 above, but a text must spell a whole
        // number, so "2.5" gives the fallback.
        QTest::newRow("real text spells no integer") << R"("2.5")" << qint64(-1);
        QTest::newRow("word") << R"("abc")" << qint64(-1);
        QTest::newRow("bool") << "true" << qint64(-1);
        QTest::newRow("null") << "null" << qint64(-1);
        QTest::newRow("object") << "{}" << qint64(-1);
        // The value is above the largest qint64, about 9.2e18, and gives the fallback instead of
        // wrapping or being clamped.
        QTest::newRow("overflowing text") << R"("99999999999999999999")" << qint64(-1);
    }
    void lenientIntegers() {
        QFETCH(QString, json);
        QFETCH(qint64, value);
        // None of the readable rows expects -1, so that result can only mean the fallback was
        // taken.
        QCOMPARE(lenientIntOr(Json::parse(json.toStdString()), -1), value);
    }

    void textForms_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");  // "<null>" for no text
        QTest::newRow("text") << R"("abc")" << "abc";
        QTest::newRow("integer") << "7" << "7";
        QTest::newRow("real") << "12.5" << "12.5";
        QTest::newRow("whole real") << "7.0" << "7.0";
        QTest::newRow("bool") << "true" << "true";
        QTest::newRow("list") << R"([1,"a"])" << R"([1,"a"])";
        QTest::newRow("null") << "null" << "<null>";
    }
    void textForms() {
        QFETCH(QString, json);
        QFETCH(QString, text);
        const auto got = optionalText(Json::parse(json.toStdString()));
        QCOMPARE(got.value_or("<null>"), text);
    }

    void textFormOfInvalidUtf8NeverThrows() {
        Json list = Json::array();
        // 0xC3 opens a two-byte UTF-8 sequence that never ends. A default dump() throws on such
        // text, so the reader must produce its text form without letting that out.
        list.push_back(std::string("\xC3"));
        QVERIFY(optionalText(list).has_value());
        QCOMPARE(textOr(Json(std::string("ok")), "x"), QString("ok"));
    }

    void numbersOnly() {
        QCOMPARE(realIfNumber(Json(2), 0.0), 2.0);
        QCOMPARE(realIfNumber(Json("83.6"), 0.0), 0.0);
        // Cut towards zero and not rounded, which would give 5; a text is refused even when it
        // spells a number, as the next check shows.
        QCOMPARE(*integerIfNumber(Json(4.6)), qint64(4));
        QVERIFY(!integerIfNumber(Json("4")));
    }

    void coercedIntegers_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("value");  // "null" when unset
        QTest::newRow("integer") << R"({"id": 7})" << "7";
        QTest::newRow("text") << R"({"id": " 7 "})" << "7";
        QTest::newRow("word") << R"({"id": "seven"})" << "null";
        // Stricter than the lenient reader above: a JSON real is refused even when it is whole,
        // while a text such as " 7 " is accepted.
        QTest::newRow("whole real") << R"({"id": 7.0})" << "null";
        QTest::newRow("real") << R"({"id": 12.5})" << "null";
        QTest::newRow("null") << R"({"id": null})" << "null";
        QTest::newRow("missing") << "{}" << "null";
        QTest::newRow("list") << R"({"id": [7]})" << "null";
    }
    void coercedIntegers() {
        QFETCH(QString, json);
        QFETCH(QString, value);
        const auto got = coercedInteger(Json::parse(json.toStdString()), "id");
        QCOMPARE(got ? QString::number(*got) : QString("null"), value);
    }

    void idsAndFlags() {
        // A null "_id" gives way to "id", whose number becomes text; in the next check a usable
        // "_id" wins.
        QCOMPARE(idText(Json::parse(R"({"_id": null, "id": 42})")), QString("42"));
        QCOMPARE(idText(Json::parse(R"({"_id": "a1", "id": 42})")), QString("a1"));
        QCOMPARE(idText(Json::object()), QString());
        // The two flag readers differ on anything that is not a boolean: null is not true, but it
        // is also not false. The choice between them therefore decides what a missing flag means.
        QVERIFY(isTrue(Json(true)) && !isTrue(Json("true")) && !isTrue(Json()));
        QVERIFY(notFalse(Json()) && notFalse(Json("false")) && !notFalse(Json(false)));
    }

    void lenientDates_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("utc");  // the instant in UTC, "" when it does not read
        QTest::addColumn<bool>("zoned");
        // Unzoned texts are local times; the zone is pinned to UTC+05:30 (no DST) below.
        QTest::newRow("date only") << R"("2024-03-05")" << "2024-03-04T18:30:00.000Z" << false;
        QTest::newRow("Z") << R"("2024-03-05T13:00:00.000Z")" << "2024-03-05T13:00:00.000Z" << true;
        QTest::newRow("offset") << R"("2024-03-05T18:30:00+05:30")" << "2024-03-05T13:00:00.000Z" << true;
        QTest::newRow("compact") << R"("20240305T1830")" << "2024-03-05T13:00:00.000Z" << false;
        QTest::newRow("space and comma fraction") << R"("2024-03-05 18:30:00,250")" << "2024-03-05T13:00:00.250Z" << false;
        QTest::newRow("hours only") << R"("2024-03-05T18")" << "2024-03-05T12:30:00.000Z" << false;
        QTest::newRow("eight-digit number") << "20240305" << "2024-03-04T18:30:00.000Z" << false;
        // Month 13 of 2024 becomes January 2025; local midnight on the 1st is 18:30 UTC on 31
        // December 2024.
        QTest::newRow("month rolls over") << R"("2024-13-01")" << "2024-12-31T18:30:00.000Z" << false;
        QTest::newRow("millisecond timestamp") << "1709640000000" << "" << false;
        QTest::newRow("word") << R"("tomorrow")" << "" << false;
        QTest::newRow("null") << "null" << "" << false;
    }
    void lenientDates() {
        QFETCH(QString, json);
        QFETCH(QString, utc);
        QFETCH(bool, zoned);
        // In this notation the sign is reversed: -5:30 means ahead of UTC. The guard must exist
        // before the date is read and live until toUTC() is done, since both use the local zone;
        // its destructor also covers the early return.
        ZoneGuard zone("IST-5:30");
        const auto date = lenientDate(Json::parse(json.toStdString()));
        if (utc.isEmpty()) {
            QVERIFY(!date);
            return;
        }
        QVERIFY(date);
        QCOMPARE(date->toUTC().toString(Qt::ISODateWithMs), utc);
        // A text with an offset is converted to UTC and does not keep the offset; a text without
        // one stays a local time.
        QCOMPARE(date->timeSpec(), zoned ? Qt::UTC : Qt::LocalTime);
    }

    void localTimeKeepsItsClockAcrossDst() {
        // Standard time is UTC+1, with summer time from the last Sunday in March, which in 2024 is
        // the 31st. Noon that day is already UTC+2, hence 10:00 UTC; using the winter offset would
        // give 11:00.
        ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
        const auto date = model_time::parseIsoLenient("2024-03-31T12:00:00");
        QVERIFY(date);
        QCOMPARE(date->time(), QTime(12, 0));
        QCOMPARE(date->toUTC().toString(Qt::ISODate), QString("2024-03-31T10:00:00Z"));
    }

    void optionalTextEntries() {
        const std::optional<Json> map = Json::parse(R"({"a": "x", "n": 5, "z": null})");
        QCOMPARE(*optionalTextEntry(map, "a"), QString("x"));
        QVERIFY(!optionalTextEntry(map, "z"));
        QVERIFY(!optionalTextEntry(map, "missing"));
        QVERIFY(!optionalTextEntry(std::nullopt, "a"));
        // A null, a missing key and a missing map all mean no text, but a value of another kind is
        // an error and throws.
        QVERIFY_THROWS_EXCEPTION(ModelReadError, optionalTextEntry(map, "n"));
    }
};
REGISTER_TEST(JsonKitExtTest);

#include "json_kit_ext_test.moc"
