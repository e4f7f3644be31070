/*
 * Checks the address entry part of checkout: asking for a place by pincode, reading the reply,
 * validating fields and turning address records into text and JSON. Timing tests install a
 * VirtualClock as the global Clock source, feed text to a PincodeLookup whose request is a local
 * coroutine, then advance the clock by hand, so no test waits out the pause in real time. The form
 * test drives the same path through typed keys. The remaining tests call plain functions with
 * fixed input, and the table-driven ones take their rows from the matching _data slot.
 */
#include <QLineEdit>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/http/http_message.h"
#include "app/modules/checkout/store/address_form_rules.h"
#include "app/modules/checkout/store/pincode_lookup.h"
#include "app/modules/checkout/view/address_form.h"
#include "app/widgets/kit_text_field.h"
#include "tests/support/test_registry.h"

namespace {
inline Json jsonLookup(const char* text) { return json_kit::parse(std::string(text)); }
}  // namespace

class PincodeLookupTest : public QObject {
    Q_OBJECT
private slots:
    // One request 600 ms after the sixth digit; the same code is not asked again; a new one is.
    void debounceAndDedupe() {
        // The clock must be installed before any text is fed in, because the pause is measured on
        // whatever source Clock has at that time. It is a local object, so the source goes back to
        // nullptr before the function ends.
        VirtualClock clock;
        Clock::setSource(&clock);
        QStringList asked;
        // Stands in for the network request. It notes each code at the moment it is asked for and
        // finishes without suspending, so the list shows both the number and the order of
        // requests.
        PincodeLookup lookup([&](QString pin) -> QCoro::Task<std::optional<PincodePlace>> {
            asked.append(pin);
            co_return PincodePlace{QStringLiteral("Bengaluru"), QStringLiteral("Karnataka")};
        });
        QStringList found;
        connect(&lookup, &PincodeLookup::placeFound, this, [&](const QString& d, const QString& s) { found.append(d + QLatin1Char('/') + s); });
        // One to five digits never make a full code, so even 1000 ms, well past the 600 ms pause,
        // starts no request.
        for (const QString& typed : {"5", "56", "560", "5600", "56002"}) lookup.textChanged(typed);
        clock.advance(1000);
        QVERIFY(asked.isEmpty());
        lookup.textChanged(QStringLiteral("560029"));
        // 599 ms and then 1 ms pin the boundary: nothing is asked just before 600 ms, and the
        // request goes out on reaching it.
        clock.advance(599);
        QVERIFY(asked.isEmpty());
        clock.advance(1);
        QCoreApplication::processEvents();
        QCOMPARE(asked, QStringList{QStringLiteral("560029")});
        // The retrying compare keeps the event loop running, so placeFound may arrive some time
        // after the request was recorded.
        QTRY_COMPARE(found, QStringList{QStringLiteral("Bengaluru/Karnataka")});
        // The sixth digit deleted and typed again: no second request.
        lookup.textChanged(QStringLiteral("56002"));
        // The text is back to the code already asked for, so 2000 ms pass and the count stays at
        // 1.
        lookup.textChanged(QStringLiteral("560029"));
        clock.advance(2000);
        QCOMPARE(asked.size(), 1);
        // Another code typed quickly over a pending one: only the last is asked.
        lookup.textChanged(QStringLiteral("110029"));
        clock.advance(300);
        // This arrives 300 ms into the pause for 110029 and replaces it, so that code is never
        // asked. The new pause runs its own full 600 ms, ending 900 ms after the first of the two.
        // The spaces around the digits are dropped before the request, which is why the list holds
        // 400012 without them.
        lookup.textChanged(QStringLiteral(" 400012 "));
        clock.advance(600);
        QCoreApplication::processEvents();
        QCOMPARE(asked, (QStringList{QStringLiteral("560029"), QStringLiteral("400012")}));
        Clock::setSource(nullptr);
    }

    // A failed lookup is silent and still counts as asked; a closed form drops a late reply.
    void failuresAndClosing() {
        VirtualClock clock;
        Clock::setSource(&clock);
        int asked = 0;
        PincodeLookup lookup([&](QString) -> QCoro::Task<std::optional<PincodePlace>> {
            ++asked;
            // The co_return after the throw is never reached, but its presence makes the lambda a
            // coroutine. The exception is therefore kept in the returned task and comes out where
            // the task is awaited, not at the call.
            throw std::runtime_error("no route to host");
            co_return std::nullopt;
        });
        int found = 0;
        connect(&lookup, &PincodeLookup::placeFound, this, [&] { ++found; });
        lookup.textChanged(QStringLiteral("695011"));
        clock.advance(600);
        QCoreApplication::processEvents();
        QCOMPARE(asked, 1);
        // The code is remembered even though its request failed, so typing 695011 again below
        // leaves the count at 1.
        QCOMPARE(lookup.lastLookedUp(), QStringLiteral("695011"));
        lookup.textChanged(QStringLiteral("695011"));
        clock.advance(600);
        QCOMPARE(asked, 1);
        lookup.textChanged(QStringLiteral("600003"));
        // The cancel lands while the pause for 600003 is still running, so the request itself is
        // never made and the count stays at 1.
        lookup.cancel();
        clock.advance(600);
        QCOMPARE(asked, 1);
        QCOMPARE(found, 0);
        Clock::setSource(nullptr);
    }

    // The lookup reply: the first post office's district (else its block) and state.
    void replyShape_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("place");
        // Both names are given here, and the district wins over the block "X".
        QTest::newRow("district") << 200 << R"([{"PostOffice":[{"District":"Mumbai","Block":"X","State":"Maharashtra"}]}])" << "Mumbai/Maharashtra";
        // A null district is treated like an absent one, so the block takes its place.
        QTest::newRow("block when no district") << 200 << R"([{"PostOffice":[{"District":null,"Block":"Andheri","State":"Maharashtra"}]}])"
                                                << "Andheri/Maharashtra";
        // From here on an empty place means that no place is expected. A null list, an empty list
        // and a body that is not JSON must all end that way without an exception escaping.
        QTest::newRow("no post office list") << 200 << R"([{"Status":"Error","PostOffice":null}])" << "";
        QTest::newRow("empty post office list") << 200 << R"([{"PostOffice":[]}])" << "";
        QTest::newRow("not json") << 200 << "<html>" << "";
        QTest::newRow("refused") << 404 << "[]" << "";
    }
    void replyShape() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, place);
        HttpReply reply;
        reply.statusCode = status;
        reply.body = body.toUtf8();
        const auto found = CheckoutApi::placeFromLookup(reply);
        // No result is turned into a null QString, which Qt compares as equal to the empty text in
        // the table, so one column covers both outcomes.
        QCOMPARE(found ? found->city + QLatin1Char('/') + found->state : QString(), place);
    }

    // The address rules and the record's display lines.
    void addressRules_data() {
        // The field travels as an int, as the column type says, and the test casts it back to the
        // enum.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        using F = address_rules::Field;
        // Two spaces count as empty, so the text is trimmed before it is judged.
        QTest::newRow("name empty") << int(F::name) << "  " << "Enter name";
        QTest::newRow("phone empty") << int(F::phone) << "" << "Enter mobile number";
        QTest::newRow("phone short") << int(F::phone) << "98765" << "Enter 10-digit number";
        // The surrounding spaces do not count towards the ten digits.
        QTest::newRow("phone ok") << int(F::phone) << " 9876543210 " << "";
        QTest::newRow("pincode short") << int(F::pincode) << "5600" << "Enter 6-digit pincode";
        // The landmark is the one field in this table that passes when empty.
        QTest::newRow("landmark optional") << int(F::landmark) << "" << "";
        QTest::newRow("name given") << int(F::name) << " Asha " << "";
        // The length must match exactly: eleven digits get the same message as five.
        QTest::newRow("phone long") << int(F::phone) << "98765432101" << "Enter 10-digit number";
        QTest::newRow("pincode empty") << int(F::pincode) << " " << "Enter pincode";
        QTest::newRow("pincode long") << int(F::pincode) << "5600291" << "Enter 6-digit pincode";
        QTest::newRow("pincode ok") << int(F::pincode) << "560029" << "";
        QTest::newRow("building empty") << int(F::building) << "" << "Enter address line";
        QTest::newRow("city empty") << int(F::city) << " " << "Enter city";
        QTest::newRow("state empty") << int(F::state) << "" << "Enter state";
    }
    void addressRules() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // A valid field yields no message at all, and value_or maps that to the empty text used in
        // the table.
        QCOMPARE(address_rules::sheetFieldError(address_rules::Field(field), text).value_or(QString()), message);
    }
    // The place found fills City and State only where they are empty: what the student typed
    // stays, whichever of the two it is.
    void formFillsOnlyEmptyFields_data() {
        QTest::addColumn<QString>("typedCity");
        QTest::addColumn<QString>("typedState");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("state");
        QTest::newRow("both empty") << "" << "" << "Bengaluru" << "Karnataka";
        QTest::newRow("city typed") << "Mysuru" << "" << "Mysuru" << "Karnataka";
        QTest::newRow("state typed") << "" << "KA" << "Bengaluru" << "KA";
        // The two spaces are really typed into the field, since the check before typing skips only
        // a text of zero length. The form must then treat them as empty and replace them with
        // Bengaluru.
        QTest::newRow("blank city counts as empty") << "  " << "" << "Bengaluru" << "Karnataka";
    }
    void formFillsOnlyEmptyFields() {
        QFETCH(QString, typedCity);
        QFETCH(QString, typedState);
        QFETCH(QString, city);
        QFETCH(QString, state);
        VirtualClock clock;
        Clock::setSource(&clock);
        auto* lookup = new PincodeLookup([](QString) -> QCoro::Task<std::optional<PincodePlace>> {
            co_return PincodePlace{QStringLiteral("Bengaluru"), QStringLiteral("Karnataka")};
        });
        AddressForm form(QStringLiteral("Add shipping address"), QStringLiteral("Save address"), AddressFormInitial{}, {}, {}, lookup);
        using F = address_rules::Field;
        if (!typedCity.isEmpty()) QTest::keyClicks(form.field(F::city)->lineEdit(), typedCity);
        if (!typedState.isEmpty()) QTest::keyClicks(form.field(F::state)->lineEdit(), typedState);
        // Simulated key presses send the text through the line edit one character at a time, as a
        // user would, so the lookup sees 5, 56 and so on up to the full code.
        QTest::keyClicks(form.field(F::pincode)->lineEdit(), QStringLiteral("560029"));
        // Using the lookup's own constant keeps this step right if the pause changes; the 600 ms
        // figure itself is pinned in debounceAndDedupe.
        clock.advance(PincodeLookup::kPauseMs);
        QTRY_COMPARE(form.field(F::state)->lineEdit()->text(), state);
        QCOMPARE(form.field(F::city)->lineEdit()->text(), city);
        Clock::setSource(nullptr);
    }
    void screenRules() {
        using S = address_rules::ScreenField;
        // The screen's phone rule is looser than the sheet's: twelve digits pass here, while the
        // sheet refuses eleven. Nine are still too few.
        QCOMPARE(address_rules::screenFieldError(S::phone, QStringLiteral("123456789012")), std::nullopt);
        QCOMPARE(*address_rules::screenFieldError(S::phone, QStringLiteral("123456789")), QStringLiteral("Please enter a valid phone number"));
        // Words after a complete address do not make it fail, but a domain without a dot and an
        // ending does.
        QCOMPARE(address_rules::screenFieldError(S::email, QStringLiteral("asha@clinic.in and more")), std::nullopt);
        QCOMPARE(*address_rules::screenFieldError(S::email, QStringLiteral("asha@clinic")), QStringLiteral("Please enter a valid email"));
        const Json request = address_rules::screenRequest(QStringLiteral("A"), QStringLiteral("9876543210"), QString(), QStringLiteral("Line 1"),
                                                          QStringLiteral("Line 2"), QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("560029"));
        // The two address lines go under different keys: the first under address, the second under
        // buildingNumber. The pincode text is sent as the integer 560029, and the request has no
        // LandMark key at all.
        QVERIFY(request["address"] == Json("Line 1"));
        QVERIFY(request["buildingNumber"] == Json("Line 2"));
        QVERIFY(request["Pincode"] == Json(560029));
        QVERIFY(!request.contains("LandMark"));
        const AddressFormResult r = address_rules::sheetResult({QStringLiteral(" A "), QStringLiteral("0987654321"), QStringLiteral("560029"),
                                                                QStringLiteral("B"), QString(), QStringLiteral("C"), QStringLiteral("S"), QString()});
        QCOMPARE(r.phone, qint64(987654321));  // the leading 0 goes, as an integer does
        QCOMPARE(r.name, QStringLiteral("A"));
    }
    void displayLines() {
        // An absent name shows as a dash, while empty or absent address parts are left out
        // together with their commas, giving "Flat 4, Kerala".
        const GetAddressModel noName = GetAddressModel::fromJson(jsonLookup(R"({"phone":9876500001,"buildingNumber":"Flat 4","LandMark":"","State":"Kerala"})"));
        QCOMPARE(address_rules::nameLine(noName), QStringLiteral("—  ·  9876500001"));
        QCOMPARE(address_rules::addressLine(noName), QStringLiteral("Flat 4, Kerala"));
        QCOMPARE(address_rules::pinLine(noName), QString());
        // Reading is strict about the type: a pincode written as text throws, even though its
        // digits are valid, while the same digits as a number are accepted.
        QVERIFY_THROWS_EXCEPTION(std::exception, GetAddressModel::fromJson(jsonLookup(R"({"Pincode":"560029"})")));
        QCOMPARE(address_rules::pinLine(GetAddressModel::fromJson(jsonLookup(R"({"Pincode":560029})"))), QStringLiteral("Pincode: 560029"));
        // Written back with every key in its order, the absent ones as null.
        const GetAddressModel read = GetAddressModel::fromJson(jsonLookup(R"({"_id":"a1","name":"Asha","Pincode":560029.7})"));
        // Comparing the dumped text instead of the Json values is what checks the order of the
        // keys. It also shows that 560029.7 is cut to 560029, not rounded up to 560030.
        QCOMPARE(QString::fromStdString(read.toJson().dump()),
                 QStringLiteral(R"({"id":null,"_id":"a1","__v":null,"buildingNumber":null,"LandMark":null,"City":null,"State":null,)"
                                R"("email":null,"name":"Asha","Pincode":560029,"phone":null,"user_id":null,"created_at":null,"updated_at":null})"));
    }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file.
REGISTER_TEST(PincodeLookupTest);
#include "pincode_lookup_test.moc"
