/*
 * Checks the rules behind the reading feed: testimonials, blog articles and social posts. Most
 * tests hand JSON text or small models straight to the rule and record functions and compare the
 * result. The service tests instead run BlogService and TestimonialService over a FakeTransport
 * that answers by method and path and records each request, with the login token taken from
 * Preferences. There the order of calls matters, because the recorded requests are checked by
 * position. Slots ending in _data supply the rows for the slot of the same name without that
 * ending.
 */
#include <QRegularExpression>
#include <QTest>

#include "app/modules/reading_feed/store/blog_rules.h"
#include "app/modules/reading_feed/store/blog_service.h"
#include "app/modules/reading_feed/store/social_feed_rules.h"
#include "app/modules/reading_feed/store/testimonial_service.h"
#include "app/modules/reading_feed/store/testimonial_records.h"
#include "app/modules/reading_feed/store/testimonial_rules.h"
#include "app/helpers/end_points.h"
#include "app/services/platform/platform_http.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

Json feedJson(const char* text) { return json_kit::parse(QByteArray(text)); }

GetTestimonialListModel feedReview(const char* text) { return GetTestimonialListModel::fromJson(feedJson(text)); }

// Unlike the reply readers tested below, this converts each entry without skipping strings, so
// fixtures must hold objects only. The list order is kept, which makes the indexes in the
// assertions match the JSON.
QList<GetBlogsListModel> feedArticles(const char* text) {
    QList<GetBlogsListModel> out;
    for (const Json& j : feedJson(text)) out.append(GetBlogsListModel::fromJson(j));
    return out;
}

// The title serves as the item's identity in the section tests, where it tells which item was
// picked as hero.
SocialContent feedItem(const char* platform, const char* type, bool featured = false, const char* title = "t") {
    SocialContent c;
    c.platform = QString::fromLatin1(platform);
    c.contentType = QString::fromLatin1(type);
    c.featured = featured;
    c.title = QString::fromLatin1(title);
    return c;
}

}  // namespace

class ReadingFeedRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The list reply's shapes: a list, {"data": list}; anything else is no reviews; strings in the
    // list are skipped; one malformed review makes the whole reply unusable.
    void reviewReplies_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("count");  // -1: the read fails
        QTest::newRow("empty list") << "[]" << 0;
        QTest::newRow("data empty") << R"({"data":[]})" << 0;
        QTest::newRow("data object") << R"({"data":{"a":1}})" << 0;
        QTest::newRow("other key") << R"({"reviews":[{"name":"x"}]})" << 0;
        QTest::newRow("string skipped") << R"([{"name":"a"},"x",{"name":"b"}])" << 2;
        // The fraction is cut, not rounded: 4.6 is read as 4, which the test body checks for this
        // row.
        QTest::newRow("rating real cut") << R"({"data":[{"rating":4.6}]})" << 1;
        // A value of the wrong type is an error, while a null (last row) is treated like a missing
        // key.
        QTest::newRow("rating as text") << R"([{"rating":"5"}])" << -1;
        QTest::newRow("features not texts") << R"([{"features_used":["a",3]}])" << -1;
        QTest::newRow("verified as text") << R"([{"verified_purchase":"true"}])" << -1;
        QTest::newRow("nulls absent") << R"([{"rating":null,"name":null,"features_used":null,"verified_purchase":null}])" << 1;
    }
    void reviewReplies() {
        QFETCH(QString, reply);
        QFETCH(int, count);
        try {
            // Both outcomes meet the same column. A reply that should fail but parses gives a size
            // that can never equal -1, and one that should parse but throws compares its count
            // with -1 in the handler, so either mistake fails the row.
            const auto list = testimonial_records::readList(json_kit::parse(reply.toUtf8()));
            QCOMPARE(list.size(), count);
            if (QTest::currentDataTag() == QByteArray("rating real cut")) QCOMPARE(list[0].rating, std::optional<qint64>(4));
            // With every key null the result must equal a default-built model, so null leaves no
            // trace in the fields.
            if (QTest::currentDataTag() == QByteArray("nulls absent")) QCOMPARE(list[0], GetTestimonialListModel());
        } catch (const json_kit::ModelReadError&) {
            QCOMPARE(count, -1);
        }
    }

    void reviewWrittenWithEveryKey() {
        const GetTestimonialListModel r = feedReview(R"({"name":"A","rating":5})");
        const Json out = r.toJson();
        // Only two fields are set, yet all 18 keys are written, the unset ones as null. Reading
        // the output back must give an equal model, which relies on null and absent being read
        // alike.
        QCOMPARE(out.size(), size_t(18));
        // The first key checks written order, which holds because Json keeps insertion order and
        // does not sort its keys.
        QCOMPARE(out.begin().key(), std::string("rating"));
        QVERIFY(out["photo"].is_null());
        QCOMPARE(GetTestimonialListModel::fromJson(out), r);
    }

    // The body keeps the three required keys, then optional keys only when given, in order.
    void submitBody() {
        TestimonialDraft d;
        d.rating = 4;
        d.description = QStringLiteral("x");
        d.exam = QStringLiteral("INI SS");
        // Comparing the dumped text pins key order and value types as well as content. Fields not
        // set on the draft leave no key at all, in contrast to toJson above, which writes null.
        QCOMPARE(QString::fromStdString(testimonial_records::submitBody(d).dump()),
                 QStringLiteral(R"({"description":"x","rating":4,"exam":"INI SS"})"));
        // The rank travels as text and the year as a number, so the expected body quotes "42" but
        // not 2025.
        d.air = QStringLiteral("42");
        d.year = 2025;
        d.featuresUsed = {QStringLiteral("Bookmarks"), QStringLiteral("Notes")};
        d.mockJourney = QStringLiteral("up");
        QCOMPARE(QString::fromStdString(testimonial_records::submitBody(d).dump()),
                 QStringLiteral(R"({"description":"x","rating":4,"exam":"INI SS","air":"42","year":2025,)"
                                R"("features_used":["Bookmarks","Notes"],"mock_journey":"up"})"));
    }

    void submitReplies_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // When no usable message arrives, the fallback text depends on the outcome: thanks on
        // success, a retry hint on refusal.
        QTest::newRow("accepted, no message") << R"({"success":true})" << true << "Thanks — your review is queued.";
        QTest::newRow("accepted with message") << R"({"success":true,"message":"Queued"})" << true << "Queued";
        QTest::newRow("refused with message") << R"({"success":false,"message":"Too short"})" << false << "Too short";
        // Only the boolean true is success; the string "true" is a refusal.
        QTest::newRow("success as text") << R"({"success":"true"})" << false << "Could not submit — please try again.";
        QTest::newRow("not an object") << R"([1])" << false << "Could not submit — please try again.";
        QTest::newRow("accepted, null message") << R"({"success":true,"message":null})" << true << "Thanks — your review is queued.";
        QTest::newRow("refused, null message") << R"({"success":false,"message":null})" << false << "Could not submit — please try again.";
        // A message that is not text is still shown, turned into text, while a null one counts as
        // missing.
        QTest::newRow("refused, number message") << R"({"success":false,"message":42})" << false << "42";
    }
    void submitReplies() {
        QFETCH(QString, reply);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        const TestimonialSubmitResult r = testimonial_records::readSubmitReply(json_kit::parse(reply.toUtf8()));
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.message, message);
    }

    // Featured: the highest-rated verified purchase, the first among equals; the list keeps its
    // order. Exam chips match the exam exactly; the average's stars round halves up.
    void reviewFigures() {
        using namespace testimonial_rules;
        // Four reviews, each with one trap: a top rating that is not verified, two verified ones
        // tied at 4, and one with no rating and a blank video link.
        QList<GetTestimonialListModel> list{feedReview(R"({"rating":5,"exam":"neet ss"})"),
                                            feedReview(R"({"rating":4,"verified_purchase":true,"exam":"NEET SS"})"),
                                            feedReview(R"({"rating":4,"verified_purchase":true,"video_url":" v "})"),
                                            feedReview(R"({"exam":"INI SS","video_url":"  "})")};
        // The 5 at index 0 is passed over because it is not verified. Indexes 1 and 2 tie at 4, so
        // the earlier one wins.
        QCOMPARE(featuredIndex(list), std::optional<int>(1));
        // The lower-case "neet ss" in the first review does not count, leaving one match.
        QCOMPARE(countFor(ExamFilter::neetSs, list), 1);
        QCOMPARE(countFor(ExamFilter::iniSs, list), 1);
        // Blank links are ignored: " v " counts as a video, two spaces do not.
        QCOMPARE(countFor(ExamFilter::video, list), 1);
        QCOMPARE(verifiedCount(list), 2);
        // A review without a rating adds 0 but still counts in the divisor: (5 + 4 + 4 + 0) / 4 =
        // 3.25.
        QCOMPARE(averageRating(list), 13.0 / 4);
        QVERIFY(!featuredIndex({}));
        // With no verified review the choice falls back to the whole list, where a missing rating
        // ranks below 2. Only an empty list gives no index.
        QCOMPARE(featuredIndex({feedReview("{}"), feedReview(R"({"rating":2})")}), std::optional<int>(1));
        QCOMPARE(filledStars(4.5), 5);
        QCOMPARE(filledStars(4.49), 4);
        QCOMPARE(averageText(0), QStringLiteral("0.0"));
        QCOMPARE(featuredSubtitle(feedReview(R"({"air":"42","exam":"NEET SS","speciality":"DM"})")), QStringLiteral("AIR 42 • NEET SS • DM"));
        // The card's line is shorter than the featured one: it shows the AIR when there is one,
        // otherwise the institute, and leaves the exam out.
        QCOMPARE(cardSubtitle(feedReview(R"({"air":"42","exam":"NEET SS"})")), QStringLiteral("AIR 42"));
        QCOMPARE(cardSubtitle(feedReview(R"({"exam":"NEET SS","institute":"AIIMS"})")), QStringLiteral("AIIMS"));
        // The initial is taken after trimming and put in upper case; a name with nothing left
        // gives a question mark.
        QCOMPARE(initialOf(QStringLiteral("  ")), QStringLiteral("?"));
        QCOMPARE(initialOf(QStringLiteral(" ravi")), QStringLiteral("R"));
    }

    void emptyTexts_data() {
        // The enum travels through the table as an int, so it needs no meta-type declaration, and
        // the test casts it back.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << int(testimonial_rules::ExamFilter::all) << "No reviews yet. Be the first!";
        QTest::newRow("NEET SS") << int(testimonial_rules::ExamFilter::neetSs) << "No NEET SS reviews in this view.";
        QTest::newRow("INI SS") << int(testimonial_rules::ExamFilter::iniSs) << "No INI SS reviews in this view.";
        QTest::newRow("video") << int(testimonial_rules::ExamFilter::video) << "No video reviews yet.";
    }
    void emptyTexts() {
        QFETCH(int, filter);
        QTEST(testimonial_rules::emptyText(testimonial_rules::ExamFilter(filter)), "text");
    }

    void formRules() {
        using namespace testimonial_rules;
        // Length is measured after trimming: 29 letters inside four spaces make 33 characters but
        // still fall short of the minimum of 30.
        QVERIFY(!longEnough(QStringLiteral("  ") + QString(29, QLatin1Char('a')) + QStringLiteral("  ")));
        QVERIFY(longEnough(QString(30, QLatin1Char('a'))));
        QCOMPARE(yearOf(QStringLiteral(" 2025 ")), std::optional<qint64>(2025));
        // The whole trimmed text must be a number. Text with a letter inside gives no year, not
        // the digits before it.
        QVERIFY(!yearOf(QStringLiteral("20x5")));
        QVERIFY(!yearOf(QString()));
        QStringList picked = toggled({}, QStringLiteral("Notes"));
        picked = toggled(picked, QStringLiteral("Bookmarks"));
        // Toggling off and on again moves a feature to the end: Notes, Bookmarks becomes
        // Bookmarks, then Bookmarks, Notes. The order is that of picking, not a fixed one.
        picked = toggled(toggled(picked, QStringLiteral("Notes")), QStringLiteral("Notes"));
        QCOMPARE(picked, (QStringList{QStringLiteral("Bookmarks"), QStringLiteral("Notes")}));
    }

    void blogListRules() {
        const auto articles = feedArticles(R"([
            {"_id":"a","title":"Heart","excerpt":"About the Valves","blogCategoryName":"anatomy"},
            {"_id":"b","title":"Kidney","blogCategoryName":"Zoology","featured":true},
            {"_id":"c","title":"Brain waves","blogCategoryName":"Cardiology"},
            {"_id":"d","title":"Valve repair","blogCategoryName":"Cardiology","featured":true}])");
        // Duplicates are merged and the sort is case-sensitive, so lower-case "anatomy" comes
        // after "Zoology".
        QCOMPARE(blog_rules::categoriesOf(articles), (QStringList{QStringLiteral("Cardiology"), QStringLiteral("Zoology"), QStringLiteral("anatomy")}));
        // The search ignores case and covers the excerpt as well as the title. "valves" is found
        // only in the first excerpt, while "valve" also matches the title "Valve repair". The
        // results are positions in the article list.
        QCOMPARE(blog_rules::filtered(articles, std::nullopt, QStringLiteral("valves")), (QList<int>{0}));
        QCOMPARE(blog_rules::filtered(articles, std::nullopt, QStringLiteral("valve")), (QList<int>{0, 3}));
        // The query is not trimmed. "brain " matches because a space follows the word in "Brain
        // waves"; "kidney " finds nothing because the title "Kidney" ends there.
        QCOMPARE(blog_rules::filtered(articles, std::nullopt, QStringLiteral("brain ")), (QList<int>{2}));
        QCOMPARE(blog_rules::filtered(articles, std::nullopt, QStringLiteral("kidney ")), QList<int>{});
        const QList<int> cardio = blog_rules::filtered(articles, QStringLiteral("Cardiology"), QString());
        // The filter leaves positions 2 and 3, and the flagged article wins. The result is again a
        // position in the full list (3), not in the filtered one (1). Without a flagged article
        // the first filtered entry is taken.
        QCOMPARE(blog_rules::featuredOf(articles, cardio), std::optional<int>(3));
        QCOMPARE(blog_rules::featuredOf(articles, QList<int>{0, 2}), std::optional<int>(0));
        QCOMPARE(blog_rules::noMatchText(QStringLiteral("ecg")), QStringLiteral("No matches for \"ecg\""));
        QCOMPARE(blog_rules::noMatchText(QString()), QStringLiteral("No articles in this category yet."));
    }

    void viewCounts_data() {
        QTest::addColumn<qint64>("views");
        QTest::addColumn<QString>("card");
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1.0k";
        QTest::newRow("12345") << qint64(12345) << "12.3k";
        // The unit is picked before rounding: 999999 is below a million, so it is divided by 1000,
        // and 999.999 rounds to 1000.0 with the k kept.
        QTest::newRow("999999") << qint64(999999) << "1000.0k";
        QTest::newRow("1000000") << qint64(1000000) << "1.0M";
    }
    void viewCounts() {
        QFETCH(qint64, views);
        QFETCH(QString, card);
        QCOMPARE(blog_rules::shortViews(views), card);
        QCOMPARE(blog_rules::viewsLine(views), card + QStringLiteral(" views"));
    }

    void articleShareAndBody() {
        const auto a = feedArticles(R"([{"_id":"id1","alias":"slug-1"},{"_id":"id2"},{}])");
        // The alias is preferred over the id, and a trailing slash on the site address does not
        // double up in the link. An article with neither alias nor id has no link, so the result
        // is empty.
        QCOMPARE(blog_rules::shareLink(a[0], QStringLiteral("https://www.example.org/")), QStringLiteral("https://www.example.org/blog/slug-1"));
        QCOMPARE(blog_rules::shareLink(a[1], QStringLiteral("https://www.example.org")), QStringLiteral("https://www.example.org/blog/id2"));
        QCOMPARE(blog_rules::shareLink(a[2], QStringLiteral("https://www.example.org")), QString());
        QCOMPARE(blog_rules::shareTitle(a[2]), QStringLiteral("Read this on Morventa ZQD"));
        QCOMPARE(blog_rules::articleHtml(QStringLiteral("<p>x</p>"), true), QStringLiteral("<div style=\"color: white; line-height: 1.6;\"><p>x</p></div>"));
        // Trimmed length decides again: "abc" is too short and "abcd" is enough, so the minimum is
        // four characters.
        QVERIFY(!blog_rules::commentLongEnough(QStringLiteral("  abc  ")));
        QVERIFY(blog_rules::commentLongEnough(QStringLiteral(" abcd ")));
    }

    // The related and for-you replies: only a 200 with a "data" list counts; one malformed
    // article empties the result.
    void blogListReplies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");
        QTest::newRow("data list") << 200 << R"({"data":[{"_id":"a"},"x",{"_id":"b"}]})" << 2;
        QTest::newRow("data string") << 200 << R"({"data":"x"})" << 0;
        // The reviews reader accepts a bare list, but this one does not; the list must sit under
        // "data".
        QTest::newRow("bare list") << 200 << R"([{"_id":"a"}])" << 0;
        QTest::newRow("404") << 404 << R"({"data":[{"_id":"a"}]})" << 0;
        // The reader itself throws here, which -1 stands for, so a caller has to handle
        // ModelReadError.
        QTest::newRow("reading time as text") << 200 << R"({"data":[{"reading_time":"7"}]})" << -1;
    }
    void blogListReplies() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, count);
        HttpReply reply;
        // The reply is built by hand, so status and body reach the reader without any transport.
        reply.statusCode = status;
        reply.body = body.toUtf8();
        try {
            QCOMPARE(BlogService::readList(reply).size(), count);
        } catch (const json_kit::ModelReadError&) {
            QCOMPARE(count, -1);
        }
    }

    // Signed out, "for you" and a comment send nothing; related goes out without the token. A
    // comment counts as accepted only by a boolean "success" true, whatever the status.
    void blogCalls_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("commentStatus");
        QTest::addColumn<QByteArray>("commentBody");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("requests");  // related + for you + comment
        // One request means that only the related call went out, even though a successful comment
        // answer is prepared.
        QTest::newRow("signed out") << QString() << 200 << QByteArray(R"({"success":true})") << false << 1;
        // The status is deliberately an error code here: the body alone decides whether the
        // comment was accepted.
        QTest::newRow("signed in, 400 with success true") << "tok-9" << 400 << QByteArray(R"({"success":true})") << true << 3;
        QTest::newRow("signed in, success as text") << "tok-9" << 200 << QByteArray(R"({"success":"true"})") << false << 3;
        QTest::newRow("signed in, no success") << "tok-9" << 200 << QByteArray("{}") << false << 3;
        QTest::newRow("signed in, not json") << "tok-9" << 200 << QByteArray("<html>") << false << 3;
    }
    void blogCalls() {
        QFETCH(QString, token);
        QFETCH(int, commentStatus);
        QFETCH(QByteArray, commentBody);
        QFETCH(bool, accepted);
        QFETCH(int, requests);
        testing_support::TempStorage dirs;
        Preferences::instance().setString(QStringLiteral("token"), token);
        testing_support::FakeTransport fake;
        // An empty endpoint gives the base address, and only its path is kept because the fake is
        // keyed by method and path. Query strings are checked separately on the recorded requests.
        const QString root = QUrl(EndPoints::api(QString())).path();
        fake.on("GET", root + QStringLiteral("/blog/related/a1"), testing_support::FakeTransport::Answer::json(200, R"({"data":[{"_id":"r1"}]})"));
        fake.on("GET", root + QStringLiteral("/blog/for-you"), testing_support::FakeTransport::Answer::json(200, R"({"data":[{"_id":"f1"},{"_id":"f2"}]})"));
        fake.on("POST", root + QStringLiteral("/blog/a1/comment"), testing_support::FakeTransport::Answer::json(commentStatus, commentBody));
        // The service sends through a pointer to the fake, so the fake must be declared first and
        // outlive it.
        const BlogService service{ContentFeedApi(PlatformHttp(&fake))};
        // Each call is awaited before the next begins. That fixes the positions used below:
        // related at 0, for you at 1, comment at 2.
        QCOMPARE(testing_support::awaitTask(service.related(QStringLiteral("a1"))).size(), 1);
        QCOMPARE(testing_support::awaitTask(service.forYou()).size(), token.isEmpty() ? 0 : 2);
        QCOMPARE(testing_support::awaitTask(service.submitComment(QStringLiteral("a1"), QStringLiteral("Useful, thanks"))), accepted);
        QCOMPARE(int(fake.requests.size()), requests);
        // Holds for the signed-in rows too: related articles are requested without the token even
        // when there is one.
        QVERIFY(!fake.requests.first().headers.contains("Authorization"));
        QVERIFY(fake.requests.first().url.query().contains(QStringLiteral("limit=4")));
        if (requests == 3) {
            // The token is sent as it is stored, with no scheme word before it.
            QCOMPARE(fake.requests.at(1).headers.value("Authorization"), token.toUtf8());
            QVERIFY(fake.requests.at(1).url.query().contains(QStringLiteral("limit=5")));
            // The comment text is the whole body; the article id appears only in the path.
            QVERIFY(json_kit::parse(fake.requests.at(2).body) == (Json{{"text", "Useful, thanks"}}));
        }
    }

    // The reviews list asks for five stars, and for the exam only when one is given; a status
    // other than 200 is no reviews. A review sent signed out goes nowhere; a broken reply is a
    // network issue.
    void testimonialCalls_data() {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        QTest::newRow("no exam") << QString() << "min_rating=5" << 200 << 1;
        // The query is compared as text, so the exam must come before the rating and its space
        // must be sent as %20.
        QTest::newRow("NEET SS") << "NEET SS" << "exam=NEET%20SS&min_rating=5" << 200 << 1;
        QTest::newRow("status 500") << QString() << "min_rating=5" << 500 << 0;
    }
    void testimonialCalls() {
        QFETCH(QString, exam);
        QFETCH(int, status);
        QFETCH(int, count);
        testing_support::TempStorage dirs;
        Preferences::instance().setString(QStringLiteral("token"), QString());
        testing_support::FakeTransport fake;
        const QString root = QUrl(EndPoints::api(QString())).path();
        // The same readable body is served for every status, so the empty result in the 500 row
        // can come only from the status.
        fake.on("GET", root + ContentFeedApi::reviewsPath(), testing_support::FakeTransport::Answer::json(status, R"([{"name":"A","rating":5}])"));
        fake.on("POST", root + QStringLiteral("/testimonials/submit"), testing_support::FakeTransport::Answer::json(200, "<html>"));
        const TestimonialService service{ContentFeedApi(PlatformHttp(&fake))};
        QCOMPARE(testing_support::awaitTask(service.list(exam)).size(), count);
        QCOMPARE(fake.requests.size(), 1);
        // Fully encoded output keeps %20 visible; the default formatting would turn it back into a
        // space and the row would not match.
        QTEST(fake.requests.first().url.query(QUrl::FullyEncoded), "query");
        QVERIFY(!fake.requests.first().headers.contains("Authorization"));
        TestimonialDraft d;
        d.rating = 5;
        d.description = QString(40, QLatin1Char('a'));
        d.exam = QStringLiteral("NEET SS");
        const TestimonialSubmitResult signedOut = testing_support::awaitTask(service.submit(d));
        QVERIFY(!signedOut.ok);
        // The refusal is made before sending, which the unchanged request count of 1 confirms.
        QCOMPARE(signedOut.message, QStringLiteral("Please log in first."));
        QCOMPARE(fake.requests.size(), 1);
        // The same service object is used after signing in, so the token has to be looked up at
        // each call and not kept from construction.
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-3"));
        const TestimonialSubmitResult broken = testing_support::awaitTask(service.submit(d));
        // The answer has status 200, but its body is not JSON, and the user gets the same message
        // as for a lost connection.
        QCOMPARE(broken.message, QStringLiteral("Network issue. Please retry."));
        QCOMPARE(fake.requests.last().headers.value("Authorization"), QByteArray("tok-3"));
    }

    // A body that is not JSON is a failure of its call, logged under the call's name: the lists
    // are empty, the comment refused, and the reviews stream gives no event for it (a later
    // readable copy still comes through).
    void bodiesThatAreNotJson() {
        testing_support::TempStorage dirs;
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-9"));
        testing_support::FakeTransport fake;
        const QString root = QUrl(EndPoints::api(QString())).path();
        const auto html = testing_support::FakeTransport::Answer::json(200, "<html>");
        fake.on("GET", root + QStringLiteral("/blog/related/a1"), html);
        fake.on("GET", root + QStringLiteral("/blog/for-you"), html);
        fake.on("POST", root + QStringLiteral("/blog/a1/comment"), html);
        // The three answers are used up in order: the first by list, the second by the first
        // watch, the third by the second watch. Adding a reviews call in between would shift them.
        fake.on("GET", root + ContentFeedApi::reviewsPath(), {html, html, testing_support::FakeTransport::Answer::json(200, R"([{"name":"A"}])")});
        const BlogService blogs{ContentFeedApi(PlatformHttp(&fake))};
        // The expected warnings are registered before the calls, and QTest fails the test if one
        // never arrives, so this also asserts that each failure is logged. Only the start of the
        // line is matched because the error text after it may vary.
        for (const char* line : {"BlogService.related error: ", "BlogService.forYou error: ", "BlogService.submitComment error: ",
                                 "TestimonialService.list error: "})
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1String("^") + QRegularExpression::escape(QLatin1String(line))));
        QVERIFY(testing_support::awaitTask(blogs.related(QStringLiteral("a1"))).isEmpty());
        QVERIFY(testing_support::awaitTask(blogs.forYou()).isEmpty());
        QVERIFY(!testing_support::awaitTask(blogs.submitComment(QStringLiteral("a1"), QStringLiteral("Useful, thanks"))));
        const TestimonialService reviews{ContentFeedApi(PlatformHttp(&fake))};
        QVERIFY(testing_support::awaitTask(reviews.list(QString())).isEmpty());
        QList<qsizetype> events;
        testing_support::awaitTask(reviews.watch([&](const QList<GetTestimonialListModel>& list) {
            events << list.size();
            return true;
        }));
        // An unreadable reply must not look like an empty list to the watcher; that would have
        // added a 0 here.
        QVERIFY(events.isEmpty());
        testing_support::awaitTask(reviews.watch([&](const QList<GetTestimonialListModel>& list) {
            events << list.size();
            return true;
        }));
        // Exactly one event from both watches together, carrying the single readable review.
        QCOMPARE(events, (QList<qsizetype>{1}));
    }

    void socialSections() {
        using namespace social_feed_rules;
        // The only featured item is a short, placed first so that a hero choice that ignored
        // length would pick it.
        const QList<SocialContent> feed{feedItem("youtube_shorts", "video", true, "short"), feedItem("youtube", "video", false, "v1"),
                                        feedItem("instagram", "reel", false, "reel"),      feedItem("telegram", "post", false, "tg"),
                                        feedItem("youtube", "video", false, "v2"),         feedItem("linkedin", "post", false, "li")};
        const Sections s = sectionsOf(feed);
        // No featured long item: the first long video is the hero and stays in its section.
        QCOMPARE(s.hero->title, QStringLiteral("v1"));
        QCOMPARE(s.videos.size(), 2);
        // Sections overlap: the reel is counted here and again under instagram.
        QCOMPARE(s.shorts.size(), 2);  // the featured short and the reel
        QCOMPARE(s.instagram.size(), 1);
        // Two items are neither YouTube nor Instagram, yet this section has one entry, so it is
        // not simply everything left over.
        QCOMPARE(s.more.size(), 1);
        // With no long video in the feed there is no hero at all.
        QVERIFY(!sectionsOf({feedItem("telegram", "post")}).hero);
        // A featured long video beats an ordinary one that comes before it.
        QCOMPARE(sectionsOf({feedItem("youtube", "video"), feedItem("youtube", "video", true, "f")}).hero->title, QStringLiteral("f"));
    }

    // Every row of the two platform tables: the feed's look by its platform keys, and the home
    // rail's channel look (exact keys only).
    void feedLooks_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("audience");
        // Colours are written as 0xAARRGGBB; the leading FF makes them opaque. The variants of a
        // platform, such as shorts, reels and posts, share the look of their parent.
        QTest::newRow("youtube") << "youtube" << "YouTube" << QRgb(0xFFE52A2A) << "SUBSCRIBE" << "subscribers";
        QTest::newRow("youtube_shorts") << "youtube_shorts" << "YouTube" << QRgb(0xFFE52A2A) << "SUBSCRIBE" << "subscribers";
        QTest::newRow("instagram") << "instagram" << "Instagram" << QRgb(0xFFE1306C) << "FOLLOW" << "followers";
        QTest::newRow("instagram_reel") << "instagram_reel" << "Instagram" << QRgb(0xFFE1306C) << "FOLLOW" << "followers";
        QTest::newRow("instagram_post") << "instagram_post" << "Instagram" << QRgb(0xFFE1306C) << "FOLLOW" << "followers";
        QTest::newRow("twitter") << "twitter" << "X / Twitter" << QRgb(0xFF1B1B1B) << "FOLLOW" << "followers";
        QTest::newRow("facebook") << "facebook" << "Facebook" << QRgb(0xFF1877F2) << "FOLLOW" << "followers";
        QTest::newRow("tiktok") << "tiktok" << "TikTok" << QRgb(0xFF010101) << "FOLLOW" << "followers";
        QTest::newRow("linkedin") << "linkedin" << "LinkedIn" << QRgb(0xFF0A66C2) << "FOLLOW" << "followers";
        QTest::newRow("telegram") << "telegram" << "Telegram" << QRgb(0xFF229ED9) << "JOIN" << "members";
        QTest::newRow("whatsapp") << "whatsapp" << "WhatsApp" << QRgb(0xFF25D366) << "JOIN" << "members";
        // A platform without a row of its own gets the neutral label, grey and follow wording.
        QTest::newRow("other") << "mastodon" << "Social" << QRgb(0xFF666666) << "FOLLOW" << "followers";
    }
    void feedLooks() {
        QFETCH(QString, platform);
        const social_feed_rules::PlatformLook look = social_feed_rules::feedLook(platform);
        QTEST(look.label, "label");
        // The colour is compared as a number with its alpha included, so a transparent variant of
        // the right shade would fail.
        QTEST(look.color.rgba(), "color");
        QTEST(look.action, "action");
        QTEST(look.audience, "audience");
    }
    void railLooks_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<QString>("action");
        QTest::newRow("youtube") << "youtube" << QRgb(0xFFE52A2A) << "Subscribe";
        QTest::newRow("instagram") << "instagram" << QRgb(0xFFE1306C) << "Follow";
        QTest::newRow("twitter") << "twitter" << QRgb(0xFF1B1B1B) << "Follow";
        // The rail is a separate table and not a restyled copy of the feed's: Facebook says "Like"
        // here but "FOLLOW" there, and the TikTok black differs slightly. A change to one must not
        // be assumed to reach the other.
        QTest::newRow("facebook") << "facebook" << QRgb(0xFF1877F2) << "Like";
        QTest::newRow("telegram") << "telegram" << QRgb(0xFF229ED9) << "Join";
        QTest::newRow("whatsapp") << "whatsapp" << QRgb(0xFF25D366) << "Join";
        QTest::newRow("tiktok") << "tiktok" << QRgb(0xFF000000) << "Follow";
        QTest::newRow("linkedin") << "linkedin" << QRgb(0xFF0A66C2) << "Follow";
        // Keys are matched with their case, so this one falls through to the rail's own default, a
        // lighter grey than the feed's.
        QTest::newRow("capitals are another platform") << "YouTube" << QRgb(0xFF9E9E9E) << "Follow";
    }
    void railLooks() {
        QFETCH(QString, platform);
        const social_feed_rules::RailLook look = social_feed_rules::railLook(platform);
        QTEST(look.color.rgba(), "color");
        QTEST(look.action, "action");
    }

    void socialCountsAndLooks() {
        using namespace social_feed_rules;
        // Social counts use a capital K, whereas the blog view counts above use a lower-case k.
        QCOMPARE(feedCount(999), QStringLiteral("999"));
        QCOMPARE(feedCount(1000), QStringLiteral("1.0K"));
        QCOMPARE(feedCount(2500000), QStringLiteral("2.5M"));
        // As with the blog views, the unit is chosen before rounding: 999950 stays in thousands
        // and 999.95 is shown as 1000.0.
        QCOMPARE(feedCount(999950), QStringLiteral("1000.0K"));
        // This count does not fit in 32 bits, so the parameter has to stay a 64-bit type.
        QCOMPARE(feedCount(3200000000LL), QStringLiteral("3.2B"));
        QCOMPARE(feedLook(QStringLiteral("YouTube")).label, QStringLiteral("Social"));
        QCOMPARE(feedLook(QStringLiteral("telegram")).action, QStringLiteral("JOIN"));
        SocialChannel yt;
        yt.platform = QStringLiteral("youtube");
        yt.subscriberCount = 1500;
        // The rail's audience line joins the shortened count, 1500 / 1000 = 1.5K, with the noun
        // for the platform: subscribers for YouTube, followers for Instagram.
        QCOMPARE(railAudience(yt), QStringLiteral("1.5K subscribers"));
        SocialChannel ig;
        ig.platform = QStringLiteral("instagram");
        ig.subscriberCount = 999;
        QCOMPARE(railAudience(ig), QStringLiteral("999 followers"));
        QCOMPARE(railLook(QStringLiteral("YouTube")).action, QStringLiteral("Follow"));
        QCOMPARE(railLook(QStringLiteral("youtube")).action, QStringLiteral("Subscribe"));
        QCOMPARE(railLook(QStringLiteral("facebook")).action, QStringLiteral("Like"));
    }
};

REGISTER_TEST(ReadingFeedRulesTest);
#include "reading_feed_rules_test.moc"
