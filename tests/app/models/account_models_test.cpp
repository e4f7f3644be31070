/*
 * Reads account replies from JSON into their models and checks both the fields and what toJson
 * writes back. A table of fixtures feeds the round trips, while the other tests build small
 * replies from literals through parse, so that each one isolates a single key or kind of value.
 * Refused input has to surface as ModelReadError. The tests share only the constant table, so
 * their order does not matter.
 */
#include <QTest>

#include "app/models/ask_question_model.h"
#include "app/models/create_query_mock_model.h"
#include "app/models/create_query_solution_report_model.h"
#include "app/models/delete_account_model.h"
#include "app/models/error_message_model.h"
#include "app/models/forgot_password_model.h"
#include "app/models/get_declaration.h"
#include "app/models/get_explanation_model.h"
#include "app/models/get_mock_test_details_model.h"
#include "app/models/get_settings_data_model.h"
#include "app/models/get_user_details_model.h"
#include "app/models/login_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/models/login_with_wt_model.h"
#include "app/models/notification_list_model.h"
#include "app/models/preparing_for_model.h"
#include "app/models/searched_data_model.h"
#include "app/models/signup_model.h"
#include "app/models/signup_with_phone_model.h"
#include "app/models/standard_model.h"
#include "app/models/update_user_profile_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {

// Pairs a fixture name with the writeBack instantiation for its model. Function pointers of one
// type let unrelated models sit in one array, and the round-trip test takes its rows from the
// array's size, so a new model needs just a line here.
const RoundTripCase kAccountCases[] = {
    {"get_mock_test_details_model", &writeBack<GetMockTestDetailsModel>},
    {"get_declaration", &writeBack<GetDeclaration>},
    {"get_explanation_model", &writeBack<GetExplanationModel>},
    {"create_query_mock_model", &writeBack<CreateQueryMockModel>},
    {"create_query_solution_report_model", &writeBack<CreateQuerySolutionReportModel>},
    {"login_with_phone_model", &writeBack<LoginWithPhoneModel>},
    {"forgot_password_model", &writeBack<ForgotPasswordModel>},
    {"signup_with_phone_model", &writeBack<SignupWithPhoneModel>},
    {"user_data_model", &writeBack<UserDataModel>},
    {"users_model", &writeBack<UsersModel>},
    {"error_message_model", &writeBack<ErrorMessageModel>},
    {"get_user_details_model", &writeBack<GetUserDetailsModel>},
    {"update_user_profile_model", &writeBack<UpdateUserProfileModel>},
    {"user_profile", &writeBack<UserProfile>},
    {"preparing_for_model", &writeBack<PreparingForModel>},
    {"standard_model", &writeBack<StandardModel>},
    {"get_settings_data_model", &writeBack<GetSettingsDataModel>},
    {"notification_list_model", &writeBack<NotificationListModel>},
};

// Invalid JSON text throws here, before a model is involved, so a typing slip in a literal does
// not pass for a model's refusal.
Json parse(const QString& text) { return Json::parse(text.toStdString()); }

}  // namespace

// Three cases are kept apart for the optional fields tested here: a missing or null key leaves the
// field empty, a value of the right kind fills it, and a value of the wrong kind throws. The error
// code, taken in whatever kind it comes, and the id of StandardModel, which falls back to null,
// are the exceptions.
class AccountModelsTest : public QObject {
    Q_OBJECT
private slots:
    // Rows carry an index into the constant table, which keeps the column a plain int, and the
    // fixture name labels the row in the test output.
    void roundTrip_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kAccountCases)); ++i) QTest::newRow(kAccountCases[i].fixture) << i;
    }
    void roundTrip() {
        QFETCH(int, index);
        checkRoundTrip(kAccountCases[index]);
    }

    // Each code is raw JSON, which is why the text row holds its own quotation marks. The body
    // splices it into a reply: 11000 gives {"err": {"code": 11000, "message": "m"}}.
    void errorCodeKeptAsReceived_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("number") << "11000";
        QTest::newRow("text") << R"("ERROR_REGISTER_User")";
        QTest::newRow("object") << R"({"n": 1})";
    }
    void errorCodeKeptAsReceived() {
        QFETCH(QString, code);
        const Json reply = parse(R"({"err": {"code": )" + code + R"(, "message": "m"}})");
        const auto login = LoginWithPhoneModel::fromJson(reply);
        // A reply that holds only an error must not make up values for the other fields.
        QVERIFY(!login.token && !login.message && !login.isActive);
        QCOMPARE(dump(login.err->code), dump(parse(code)));
        QCOMPARE(dump(login.toJson()["err"]["code"]), dump(parse(code)));
        QCOMPARE(dump(SignupWithPhoneModel::fromJson(reply).toJson()["err"]["code"]), dump(parse(code)));
    }

    // A null err counts as no error, so code that asks whether err is set takes the success path.
    void nullErrorIsNoError() {
        const auto login = LoginWithPhoneModel::fromJson(parse(R"({"message": "sent", "err": null})"));
        QVERIFY(!login.err);
        QVERIFY(login.toJson()["err"].is_null());
    }

    // Data, token, user and exams are optional at separate levels, so each must be tested before
    // the one inside it is used. A reply can have data with a token and still have no user.
    void registrationData() {
        QVERIFY(!SignupWithPhoneModel::fromJson(parse(R"({"created": true})")).data);
        const auto onlyToken = SignupWithPhoneModel::fromJson(parse(R"({"created": true, "data": {"token": "t-1"}})"));
        QVERIFY(onlyToken.data && !onlyToken.data->user);
        QCOMPARE(*onlyToken.data->token, QString("t-1"));
        // An empty exam list is a value of length zero, while a null list is no value at all. The
        // two must stay distinguishable.
        const auto emptyExams = SignupWithPhoneModel::fromJson(parse(R"({"data": {"user": {"exams": []}}})"));
        QVERIFY(emptyExams.data->user->exams && emptyExams.data->user->exams->isEmpty());
        QVERIFY(!SignupWithPhoneModel::fromJson(parse(R"({"data": {"user": {"exams": null}}})")).data->user->exams);
    }

    // The first column picks the reader in the body, the second is a reply with one value of the
    // wrong kind.
    void strictReads_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("json");
        QTest::newRow("isActive as text") << "login" << R"({"isActive": "true"})";
        QTest::newRow("err as text") << "login" << R"({"err": "boom"})";
        QTest::newRow("created as text") << "signup" << R"({"created": "yes"})";
        // One bad element fails the whole read: "NEET" is not kept while the 3 is skipped.
        QTest::newRow("exams holds a number") << "signup" << R"({"data": {"user": {"exams": ["NEET", 3]}}})";
        // Null is accepted in place of the list, as registrationData checks, but not as an element
        // inside it.
        QTest::newRow("exams holds null") << "signup" << R"({"data": {"user": {"exams": [null]}}})";
        QTest::newRow("profile data not a map") << "update" << R"({"msg": "ok", "data": "x"})";
        QTest::newRow("attempt as text") << "settings" << R"({"attempt": "3"})";
        QTest::newRow("checkbox holds a number") << "preparing" << R"({"checkbox": [1]})";
        QTest::newRow("notification title a number") << "notification" << R"({"title": 5})";
        QTest::newRow("isSolveQuery as text") << "query" << R"({"isSolveQuery": "true"})";
        QTest::newRow("examCounts as text") << "mock" << R"({"examCounts": "12"})";
    }
    void strictReads() {
        QFETCH(QString, model);
        QFETCH(QString, json);
        // Parsed ahead of the checks, so that only the model's own read is expected to throw.
        const Json v = parse(json);
        using json_kit::ModelReadError;
        // Every model name used in the table has its branch below, and a new name needs one as
        // well, because a row is only checked through its branch.
        if (model == "login") QVERIFY_THROWS_EXCEPTION(ModelReadError, LoginWithPhoneModel::fromJson(v));
        if (model == "signup") QVERIFY_THROWS_EXCEPTION(ModelReadError, SignupWithPhoneModel::fromJson(v));
        if (model == "update") QVERIFY_THROWS_EXCEPTION(ModelReadError, UpdateUserProfileModel::fromJson(v));
        if (model == "settings") QVERIFY_THROWS_EXCEPTION(ModelReadError, GetSettingsDataModel::fromJson(v));
        if (model == "preparing") QVERIFY_THROWS_EXCEPTION(ModelReadError, PreparingForModel::fromJson(v));
        if (model == "notification") QVERIFY_THROWS_EXCEPTION(ModelReadError, NotificationListModel::fromJson(v));
        // Both query models read isSolveQuery, so the one row checks them together.
        if (model == "query") {
            QVERIFY_THROWS_EXCEPTION(ModelReadError, CreateQueryMockModel::fromJson(v));
            QVERIFY_THROWS_EXCEPTION(ModelReadError, CreateQuerySolutionReportModel::fromJson(v));
        }
        if (model == "mock") QVERIFY_THROWS_EXCEPTION(ModelReadError, GetMockTestDetailsModel::fromJson(v));
    }

    // The id is read leniently, unlike the values in strictReads: an integer, or text that spells
    // one, is written as a number, and the other kinds listed become null without an exception.
    void standardId_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("written");
        QTest::newRow("integer") << "7" << "7";
        QTest::newRow("text") << R"("7")" << "7";
        QTest::newRow("word") << R"("seven")" << "null";
        // 7.0 is a real in JSON, and here it is not turned into 7, even though examCounts accepts
        // 12.0.
        QTest::newRow("whole real") << "7.0" << "null";
        QTest::newRow("null") << "null" << "null";
        QTest::newRow("object") << "{}" << "null";
    }
    void standardId() {
        QFETCH(QString, id);
        QFETCH(QString, written);
        QCOMPARE(dump(StandardModel::fromJson(parse(R"({"id": )" + id + "}")).toJson()["id"]), written);
        // A missing id ends up as null too, the same as an explicit one.
        QCOMPARE(dump(StandardModel::fromJson(Json::object()).toJson()["id"]), QString("null"));
    }

    void errorOnlyReplies() {
        const Json err = parse(R"({"err": {"code": 500, "message": "down"}})");
        const Json settings = GetSettingsDataModel::fromJson(err).toJson();
        // The reply had one key, but the written map has seven, so fields without a value are
        // written as null instead of being left out.
        QCOMPARE(settings.size(), std::size_t(7));
        QVERIFY(settings["phone"].is_null() && settings["attempt"].is_null());
        QCOMPARE(settings["err"]["code"].get<int>(), 500);
        const auto query = CreateQueryMockModel::fromJson(parse(R"({"message": "failed"})"));
        // A message alone fills nothing in this model, so the output equals that of a newly made
        // one.
        QCOMPARE(dump(query.toJson()), dump(CreateQueryMockModel{}.toJson()));
        // A whole real is accepted as a count, 12.0 becoming 12, while the text "12" is refused in
        // strictReads.
        QCOMPARE(*GetMockTestDetailsModel::fromJson(parse(R"({"examCounts": 12.0})")).examCounts, qint64(12));
    }

    // Each reply puts a number where text is expected, so the read fails at the very moment it
    // holds the digits. The three cover a token at the top, a token under data and a code inside
    // the user.
    void readErrorsNeverCarrySecrets() {
        // Callers log read errors; a code or token value must not be in them.
        const char* replies[] = {R"({"token": 845512})", R"({"data": {"token": 845512}})",
                                 R"({"data": {"user": {"resetPasswordOtp": 845512}}})"};
        for (const char* reply : replies) {
            try {
                // Replies with data go to the signup model and the bare token to the login model,
                // so each is read by the model that has the key.
                if (QByteArray(reply).contains("data")) SignupWithPhoneModel::fromJson(Json::parse(reply));
                else LoginWithPhoneModel::fromJson(Json::parse(reply));
                // Reached only if the read did not throw, which would mean the error text was
                // never put to the test.
                QFAIL(reply);
            } catch (const json_kit::ModelReadError& error) {
                QVERIFY2(!QString::fromUtf8(error.what()).contains("845512"), error.what());
            }
        }
    }

    // With nothing filled in, these models write an empty map, in contrast to the settings model,
    // which writes its keys with nulls.
    void unfilledRecordsWriteEmptyMaps() {
        QCOMPARE(dump(AskQuestionModel{}.toJson()), QString("{}"));
        QCOMPARE(dump(SearchedDataModel{}.toJson()), QString("{}"));
        QCOMPARE(dump(LoginModel{}.toJson()), QString("{}"));
        QCOMPARE(dump(LoginWithWtModel{}.toJson()), QString("{}"));
        QCOMPARE(dump(SignupModel{}.toJson()), QString("{}"));
        QCOMPARE(dump(DeleteAccountModel{}.toJson()), QString("{}"));
    }
};
REGISTER_TEST(AccountModelsTest);

#include "account_models_test.moc"
