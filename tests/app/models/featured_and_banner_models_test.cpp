/*
 * Checks how the featured-list, offers and payment-method models read JSON replies and write them
 * back. A table pairs each fixture name with a write-back function, and one data-driven test hands
 * its entries to the round-trip checker. The other tests pass small inline replies through
 * fromJson and look at the model's fields, at the text toJson gives, or at the ModelReadError
 * thrown. Each test builds its own model, so none depends on another having run.
 */
#include <QTest>

#include "app/models/featured_list_model.h"
#include "app/models/get_offers_model.h"
#include "app/models/payment_method_details_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;
using featured_list_model::FeaturedListModel;
using featured_list_model::Pdfs;
using get_offers_model::GetOffersModel;

namespace {

// The data slot walks the whole array, so a new entry gets its own test row without further
// changes. The name also serves as the row's tag in the test output.
const RoundTripCase kFeaturedAndBannerCases[] = {
    {"featured_list_model", &writeBack<FeaturedListModel>},
    {"get_offers_model", &writeBack<GetOffersModel>},
    {"payment_method_details_model", &writeBack<PaymentMethodDetailsModel>},
};

}  // namespace

class FeaturedAndBannerModelsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kFeaturedAndBannerCases)); ++i) QTest::newRow(kFeaturedAndBannerCases[i].fixture) << i;
    }
    void roundTrip() {
        QFETCH(int, index);
        checkRoundTrip(kFeaturedAndBannerCases[index]);
    }

    void missingListsStayNull() {
        const auto featured = FeaturedListModel::fromJson(Json::parse(R"({"video": [], "pdf": [{"_id": "n1"}]})"));
        QVERIFY(featured.video && featured.video->isEmpty());
        // The list is read under "PDF", so the lower-case key sent here fills nothing and the
        // entry n1 is not written back either.
        QVERIFY(!featured.pdf);
        QVERIFY(!featured.test);
        const Json written = featured.toJson();
        QVERIFY(written["PDF"].is_null() && written["test"].is_null());
        QVERIFY(!written.contains("pdf"));
    }

    void marksDeductedIsAReal() {
        const auto featured = FeaturedListModel::fromJson(Json::parse(R"({"test": [{"marks_deducted": 1}]})"));
        // The whole number 1 is held as a real, and a real is dumped with its fraction, hence
        // "1.0" and not "1".
        QCOMPARE(dump(featured.toJson()["test"][0]["marks_deducted"]), QString("1.0"));
    }

    void oneBadQuestionFailsTheReply_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("marks as digits") << R"({"test": [{"marks_deducted": "1"}]})";
        // The video entry here reads well, yet the bad id two levels down in the test list still
        // fails the whole reply; no partial model comes back.
        QTest::newRow("question id as digits") << R"({"video": [{"_id": "v"}], "test": [{"questions": [{"id": "3"}]}]})";
        QTest::newRow("option not object") << R"({"test": [{"questions": [{"options": [null]}]}]})";
        QTest::newRow("video not object") << R"({"video": ["v"]})";
    }
    void oneBadQuestionFailsTheReply() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, FeaturedListModel::fromJson(Json::parse(json.toStdString())));
    }

    void effectivePdfUrl_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("url");
        QTest::newRow("bunny copy") << R"({"pdf_provider": "bunny", "pdf_cdn_url": "https://cdn/a.pdf", "content_url": "https://own/a.pdf"})"
                                    << "https://cdn/a.pdf";
        // An empty copy address counts as none, so the content address is used instead.
        QTest::newRow("bunny, empty copy") << R"({"pdf_provider": "bunny", "pdf_cdn_url": "", "content_url": "https://own/a.pdf"})"
                                           << "https://own/a.pdf";
        // The provider name is matched with its case: "Bunny" is not "bunny", and the copy is
        // passed over although it is present.
        QTest::newRow("capital Bunny") << R"({"pdf_provider": "Bunny", "pdf_cdn_url": "https://cdn/a.pdf", "content_url": "https://own/a.pdf"})"
                                       << "https://own/a.pdf";
        QTest::newRow("nothing") << "{}" << "";
    }
    void effectivePdfUrl() {
        QFETCH(QString, json);
        QFETCH(QString, url);
        QCOMPARE(Pdfs::fromJson(Json::parse(json.toStdString())).effectivePdfUrl(), url);
    }

    void errorOnlyReply() {
        const auto offers = GetOffersModel::fromJson(Json::parse(R"({"err": {"code": 11000, "message": "Duplicate", "params": {}}})"));
        QVERIFY(offers.err && !offers.upperbanner && !offers.lowerbanner);
        // Comparing the full text pins the key order as well as the values, and shows that unread
        // fields are written as null and not left out.
        QCOMPARE(dump(offers.toJson()),
                 QString(R"({"upperbanner":null,"lowerbanner":null,"_id":null,"offer":null,"offerUrl":null,"created_at":null,)"
                         R"("err":{"code":11000,"message":"Duplicate","params":{}}})"));
        // A null error means no error, while a text in its place is a value of the wrong kind and
        // throws.
        QVERIFY(!GetOffersModel::fromJson(Json::parse(R"({"err": null})")).err);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, GetOffersModel::fromJson(Json::parse(R"({"err": "boom"})")));
    }

    void bannerLinkMustBeText() {
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError,
                                 GetOffersModel::fromJson(Json::parse(R"({"upperbanner": [{"upperbanner_url": 5}]})")));
        // The code may be a number, as 11000 above, or a text; the dump keeps its quotes, which
        // shows that the kind survives the read.
        const auto code = GetOffersModel::fromJson(Json::parse(R"({"err": {"code": "ERROR_REGISTER_User"}})")).err->code;
        QCOMPARE(dump(code), QString(R"("ERROR_REGISTER_User")"));
    }
};
REGISTER_TEST(FeaturedAndBannerModelsTest);

#include "featured_and_banner_models_test.moc"
