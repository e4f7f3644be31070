/*
 * Checks the models behind the video outline, renditions, section list, blogs, catalogue search
 * and printed books. Most checks are rows of text: a short model name, an input, a path into the
 * written JSON and the value expected there. writtenCatalogue looks the model up in writers, reads
 * and rewrites the input, then follows the path. Fixture round trips go through checkRoundTrip,
 * except for BookModel, which has its own slots because its missing fields take defaults,
 * including the current time.
 */
#include <QMap>
#include <QTest>

#include "app/models/book_model.h"
#include "app/models/get_all_book_model.h"
#include "app/models/get_all_video_topic_detail_model.h"
#include "app/models/get_blog_details_model.h"
#include "app/models/get_blogs_list_model.h"
#include "app/models/get_section_list_model.h"
#include "app/models/get_video_quality_data_model.h"
#include "app/models/global_search_data_model.h"
#include "app/models/model_time.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {

// The five zeros listed for the section list are the counts that model fills in when they are
// missing; not_visited is left out because it stays null. BookModel is absent here and is covered
// by bookRoundTrip.
const RoundTripCase kCatalogueReplyCases[] = {
    {"get_all_video_topic_detail_model", &writeBack<GetAllVideoTopicDetailModel>},
    {"get_video_quality_data_model", &writeBack<GetVideoQualityDataModel>},
    {"get_section_list_model", &writeBack<GetSectionListModel>,
     R"({"attempted": 0, "skipped": 0, "marked_for_review": 0, "attempted_marked_for_review": 0, "guess": 0})"},
    {"get_blogs_list_model", &writeBack<GetBlogsListModel>},
    {"get_blog_details_model", &writeBack<GetBlogDetailsModel>},
    {"global_search_data_model", &writeBack<GlobalSearchDataModel>},
    {"get_all_book_model", &writeBack<GetAllBookModel>},
};

// The map is built on the first call and shared afterwards. Its keys are the names used in the
// model column of reading_data, so a new model needs an entry here before a row can refer to it.
const QMap<QString, WriteBack>& writers() {
    static const QMap<QString, WriteBack> map{
        {"outline", &writeBack<GetAllVideoTopicDetailModel>}, {"renditions", &writeBack<GetVideoQualityDataModel>},
        {"section", &writeBack<GetSectionListModel>},         {"blog", &writeBack<GetBlogsListModel>},
        {"blog details", &writeBack<GetBlogDetailsModel>},    {"search", &writeBack<GlobalSearchDataModel>},
        {"book", &writeBack<BookModel>},                      {"older book", &writeBack<GetAllBookModel>},
    };
    return map;
}

// What the model writes under `path` (keys joined by "/", list positions as numbers) after
// reading `input`: the JSON text of the value, "<n> keys" for the path "#keys", or "fails" when
// the read fails.
QString writtenCatalogue(const QString& model, const QString& input, const QString& path) {
    // Declared outside the try block so that the path can be followed after a successful read.
    Json out;
    try {
        // The name must be one of the map's keys: value returns an empty entry for an unknown
        // name, and the result is called at once. Only ModelReadError is turned into "fails", so
        // malformed input text ends the test with the parser's exception.
        out = writers().value(model)(Json::parse(input.toStdString()));
    } catch (const json_kit::ModelReadError&) {
        return QStringLiteral("fails");
    }
    // This special path is handled before the split, as it asks for the number of top-level keys
    // and not for a value.
    if (path == QLatin1String("#keys")) return QStringLiteral("%1 keys").arg(out.size());
    // The pointer moves down through out without copying any part of it, and out lives until the
    // function returns.
    const Json* at = &out;
    for (const QString& step : path.split(QLatin1Char('/'))) {
        bool index = false;
        // A step that parses as a whole number is a list position, and any other step is a key.
        // The path "section/0/chapter" therefore takes the key section, then element 0, then the
        // key chapter. An object key made only of digits could not be reached this way.
        const int n = step.toInt(&index);
        // A missing key or position throws here, outside the try block, so a wrong path is never
        // mistaken for "null" or "fails".
        at = index ? &at->at(n) : &at->at(step.toStdString());
    }
    return dump(*at);
}

}  // namespace

// The replies of the video outline and renditions, the section list, the blog calls, the
// catalogue search and the two printed-book catalogues.
class CatalogueReplyModelsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCatalogueReplyCases)); ++i) QTest::newRow(kCatalogueReplyCases[i].fixture) << i;
    }
    void roundTrip() {
        QFETCH(int, index);
        checkRoundTrip(kCatalogueReplyCases[index]);
    }

    // Expected values are JSON text: strings keep their quotes, and 1.0 differs from 1. In a row
    // that expects "fails" the path is never followed and only shows which field is meant.
    void reading_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // Video outline and renditions.
        QTest::newRow("outline: no sections stays absent") << "outline" << R"({"message": "none"})" << "section" << "null";
        // An empty list and a missing one are kept apart: this one is written as [], while the
        // missing section list in the row above is written as null.
        QTest::newRow("outline: a section's empty chapters stay a list")
            << "outline" << R"({"section": [{"chapter": []}]})" << "section/0/chapter" << "[]";
        // A chapter always writes its three keys, so the two that were not sent appear as null.
        QTest::newRow("outline: a chapter with only a title")
            << "outline" << R"({"section": [{"chapter": [{"title": "Intro"}]}]})" << "section/0/chapter/0"
            << R"({"_id":null,"title":"Intro","time":null})";
        QTest::newRow("outline: chapter time as a number fails")
            << "outline" << R"({"section": [{"chapter": [{"time": 75}]}]})" << "section" << "fails";
        QTest::newRow("outline: section time as a number fails")
            << "outline" << R"({"section": [{"sectionTime": 600}]})" << "section" << "fails";
        QTest::newRow("renditions: size as a number fails")
            << "renditions" << R"({"files": [{"size_short": 61}]})" << "files" << "fails";
        QTest::newRow("renditions: a file that is not an object fails")
            << "renditions" << R"({"files": ["720p"]})" << "files" << "fails";
        QTest::newRow("renditions: files without downloads")
            << "renditions" << R"({"files": [{"rendition": "720p"}, {"rendition": "360p"}]})" << "download" << "null";
        // Position 1 holds the second file sent, so sorting or regrouping by rendition would break
        // this row.
        QTest::newRow("renditions: files keep the reply order")
            << "renditions" << R"({"files": [{"rendition": "720p"}, {"rendition": "360p"}]})" << "files/1/rendition"
            << R"("360p")";
        // Section list.
        QTest::newRow("section: counts default to 0") << "section" << R"({"attempted": null})" << "attempted" << "0";
        // Unlike the five counts that fall back to 0, this one stays null, which keeps "not sent"
        // distinct from "none".
        QTest::newRow("section: not visited has no default") << "section" << "{}" << "not_visited" << "null";
        // The fraction is dropped and not rounded: 2.7 becomes 2.
        QTest::newRow("section: question count cut") << "section" << R"({"NumberOfQuestions": 2.7})"
                                                     << "NumberOfQuestions" << "2";
        QTest::newRow("section: count as text fails") << "section" << R"({"guess": "1"})" << "guess" << "fails";
        QTest::newRow("section: lock flag as text fails") << "section" << R"({"isLocked": "true"})" << "isLocked"
                                                          << "fails";
        // The launch rules are lenient where isLocked is strict: text in allowSkip leaves it
        // unset. The number in lockOnSubmit does not fail the read either, or the result would be
        // "fails".
        QTest::newRow("section: launch rule as text is unset") << "section" << R"({"allowSkip": "yes", "lockOnSubmit": 1})"
                                                               << "allowSkip" << "null";
        // An unusable allowSkip does not disturb its neighbour, and a false that was sent is
        // written as false, not as null.
        QTest::newRow("section: launch rule kept") << "section" << R"({"allowSkip": "yes", "lockOnSubmit": false})"
                                                   << "lockOnSubmit" << "false";
        // Blogs.
        QTest::newRow("blog: reading time cut") << "blog" << R"({"reading_time": 7.9})" << "reading_time" << "7";
        QTest::newRow("blog: reading time as text fails") << "blog" << R"({"reading_time": "7"})" << "reading_time"
                                                          << "fails";
        QTest::newRow("blog: absent author written as null") << "blog" << R"({"title": "x"})" << "author" << "null";
        QTest::newRow("blog: author as text fails") << "blog" << R"({"author": "Dr. Rao"})" << "author" << "fails";
        QTest::newRow("blog: a contents entry that is not text fails")
            << "blog" << R"({"toc": ["One", 2]})" << "toc" << "fails";
        // The list model does not look at comments at all: text under that key does not fail the
        // read, and the title is null simply because none was sent.
        QTest::newRow("blog: the list entry has no comments")
            << "blog" << R"({"comments": "ignored"})" << "title" << "null";
        QTest::newRow("blog details: comment text kept")
            << "blog details" << R"({"comments": [{"text": "Thanks", "name": "A"}]})" << "comments/0/text"
            << R"("Thanks")";
        QTest::newRow("blog details: a comment that is not an object fails")
            << "blog details" << R"({"comments": ["Thanks"]})" << "comments" << "fails";
        // Catalogue search.
        QTest::newRow("search: attempt cut toward zero") << "search" << R"({"attempt": 2.9})" << "attempt" << "2";
        // This deduction is held as a real, so 1 is written as 1.0. BookMarkMainListModel differs:
        // it writes marks_deducted back in the form it was sent.
        QTest::newRow("search: whole deduction kept as a real")
            << "search" << R"({"marks_deducted": 1})" << "marks_deducted" << "1.0";
        // The two keys differ only in the case of the first letter and are separate fields, so
        // neither may overwrite the other.
        QTest::newRow("search: both descriptions kept")
            << "search" << R"({"description": "a", "Description": "b"})" << "Description" << R"("b")";
        QTest::newRow("search: a question id that is a number fails")
            << "search" << R"({"question_id": ["q1", 2]})" << "question_id" << "fails";
        QTest::newRow("search: flag as a number fails") << "search" << R"({"isBookmark": 1})" << "isBookmark" << "fails";
        // Unknown members such as extra are dropped on reading, and the nine known keys are
        // written in a fixed order. The two adjacent raw strings join into one expected text.
        QTest::newRow("search: a reference keeps only its nine keys")
            << "search" << R"({"exam": [{"exam_id": "e1", "extra": true}]})" << "exam/0"
            << R"({"_id":null,"category_name":null,"subcategory_name":null,"topic_name":null,"exam_name":null,)"
               R"("exam_id":"e1","subcategory_id":null,"topic_id":null,"category_id":null})";
        // Together with the 2.9 row this shows the direction of the cut: -2.7 becomes -2, where
        // rounding down would give -3.
        QTest::newRow("search: a negative attempt cut toward zero") << "search" << R"({"attempt": -2.7})" << "attempt" << "-2";
        QTest::newRow("search: a title that is a number fails") << "search" << R"({"title": 5})" << "title" << "fails";
        QTest::newRow("search: a count that is text fails") << "search" << R"({"NumberOfQuestions": "3"})" << "NumberOfQuestions" << "fails";
        QTest::newRow("search: a reference list that is an object fails") << "search" << R"({"topic": {"_id": "t"}})" << "topic" << "fails";
        QTest::newRow("search: a reference that is text fails") << "search" << R"({"category": ["c1"]})" << "category" << "fails";
        QTest::newRow("search: an empty list written as a list") << "search" << R"({"question_id": []})" << "question_id" << "[]";
        QTest::newRow("search: a video file that is not an object fails")
            << "search" << R"({"videoFiles": [1]})" << "videoFiles" << "fails";
        // Printed books, newer catalogue: strict with defaults.
        QTest::newRow("book: price as text fails") << "book" << R"({"price": "1499"})" << "price" << "fails";
        // The newer catalogue takes the price only as an integer, so even the whole real 1499.0 is
        // refused. The older catalogue, further down, keeps 499.9 as it was sent.
        QTest::newRow("book: whole price as a real fails") << "book" << R"({"price": 1499.0})" << "price" << "fails";
        QTest::newRow("book: length kept as a real") << "book" << R"({"length": 21})" << "length" << "21.0";
        QTest::newRow("book: missing texts are empty") << "book" << "{}" << "bookName" << R"("")";
        // A null list is treated like a missing one, and both are written as [] and not as null.
        QTest::newRow("book: missing lists are empty") << "book" << R"({"volumedetails": null})" << "volumedetails"
                                                       << "[]";
        QTest::newRow("book: missing flags are false") << "book" << "{}" << "Neet_SS" << "false";
        // The combo price is an exception to this model's defaults: without a value it stays null
        // instead of turning into 0.
        QTest::newRow("book: no combo price stays null") << "book" << "{}" << "comboPrice" << "null";
        // Only a missing date falls back to the time of reading, as bookTimesDefaultToNow shows;
        // text that is not a date is an error.
        QTest::newRow("book: a malformed date fails") << "book" << R"({"created_at": "yesterday"})" << "created_at"
                                                      << "fails";
        // The wrong value sits two lists deep, in a chapter of a volume, and still fails the whole
        // book.
        QTest::newRow("book: a chapter number as text fails")
            << "book" << R"({"volumedetails": [{"notesOverview": [{"chapter": "3"}]}]})" << "volumedetails" << "fails";
        // The defaults apply inside a volume as well: its missing id becomes empty text and its
        // missing chapter list becomes [].
        QTest::newRow("book: a volume's chapters default to empty")
            << "book" << R"({"volumedetails": [{"volumeName": "Volume 1"}]})" << "volumedetails/0"
            << R"({"volumeName":"Volume 1","_id":"","notesOverview":[]})";
        // Printed books, older catalogue.
        QTest::newRow("older book: volume cut") << "older book" << R"({"volume": 2.0})" << "volume" << "2";
        QTest::newRow("older book: price kept as sent") << "older book" << R"({"price": 499.9})" << "price" << "499.9";
        QTest::newRow("older book: page label as a number fails")
            << "older book" << R"({"notesOverview": [{"pageNumber": 12}]})" << "notesOverview" << "fails";
        // A null inside a list of ids is not skipped; it fails the read just as a number would.
        QTest::newRow("older book: a null subscription id fails")
            << "older book" << R"({"subscription_id": ["s1", null]})" << "subscription_id" << "fails";
        // Two keys go in and eleven come out, since the unset ones are written too.
        QTest::newRow("older book: eleven keys from two")
            << "older book" << R"({"_id": "b1", "price": 499})" << "#keys" << "11 keys";
    }
    void reading() {
        QFETCH(QString, model);
        QFETCH(QString, input);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(writtenCatalogue(model, input, path), expected);
    }

    // These rows fix the order of choice: pdf_cdn_url is used when the provider matches exactly
    // and that address is not empty, otherwise content_url, and otherwise empty text.
    void effectivePdfUrl_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bunny with an address") << R"({"pdf_provider": "bunny", "pdf_cdn_url": "cdn", "content_url": "c"})"
                                               << "cdn";
        // An empty address counts as none, so the result falls back to content_url and gives "c".
        QTest::newRow("bunny with an empty address") << R"({"pdf_provider": "bunny", "pdf_cdn_url": "", "content_url": "c"})"
                                                     << "c";
        QTest::newRow("provider differs in case") << R"({"pdf_provider": "Bunny", "pdf_cdn_url": "cdn", "content_url": "c"})"
                                                  << "c";
        QTest::newRow("bunny without a stored address") << R"({"pdf_provider": "bunny", "pdf_cdn_url": "cdn"})" << "cdn";
        // Neither video_url nor pdf_id is used as a substitute, so a row holding only those gives
        // empty text.
        QTest::newRow("no address at all") << R"({"pdf_provider": "bunny", "video_url": "v", "pdf_id": "p"})" << "";
        QTest::newRow("empty stored address") << R"({"content_url": ""})" << "";
    }
    void effectivePdfUrl() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(GlobalSearchDataModel::fromJson(Json::parse(input.toStdString())).effectivePdfUrl(), expected);
    }

    // An empty catalogue-search row writes every key, in the row's own order, each as null; so do
    // the nine keys of an empty reference.
    void emptySearchRowWritesEveryKey() {
        const Json row = GlobalSearchDataModel::fromJson(Json::object()).toJson();
        QStringList keys;
        // The iterator form is needed because the check uses each member's key as well as its
        // value, and the key doubles as the failure message.
        for (auto it = row.begin(); it != row.end(); ++it) {
            keys << QString::fromStdString(it.key());
            QVERIFY2(it.value().is_null(), it.key().c_str());
        }
        // The expected names are not alphabetical, so this relies on the JSON type keeping
        // insertion order; moving a field in toJson means moving its name here.
        QCOMPARE(keys, (QStringList{"_id", "category_name", "subcategory_name", "sub_name", "content_url", "video_url", "topic_name",
                                    "subcategory_id", "topic_id", "category_id", "title", "description", "Banner_img", "content_type",
                                    "pdf_id", "type", "isfeatured", "isBookmark", "negative_marking", "marks_deducted",
                                    "is_practice_mode", "fromtime", "totime", "exam_name", "time_duration", "marks_awarded", "attempt",
                                    "instruction", "user_id", "testName", "videoLink", "Description", "NumberOfQuestions",
                                    "question_id", "category", "subcategory", "topic", "exam", "annotation", "videoFiles",
                                    "downloadVideo", "pdf_provider", "pdf_cdn_url", "pdf_cdn_version"}));
        const Json reference = GlobalCustomCategoryModel::fromJson(Json::object()).toJson();
        // The list is reused for the reference's keys, and without clearing it would still begin
        // with the row's own names.
        keys.clear();
        for (auto it = reference.begin(); it != reference.end(); ++it) {
            keys << QString::fromStdString(it.key());
            QVERIFY(it.value().is_null());
        }
        QCOMPARE(keys, (QStringList{"_id", "category_name", "subcategory_name", "topic_name", "exam_name", "exam_id", "subcategory_id",
                                    "topic_id", "category_id"}));
    }

    // A book read back from its own writing keeps every value; sent UTC times stay UTC text.
    void bookRoundTrip() {
        // The writing is compared with the fixture's own text, so the fixture must already be in
        // the form the model writes: every key present, in order, with reals written as reals. A
        // length of 21, for instance, would come back as 21.0 and fail.
        const Json fixture = loadFixture(QStringLiteral("book_model"));
        // This local variable hides the helper function of the same name, so the helper cannot be
        // called further down in this slot.
        const Json writtenCatalogue = BookModel::fromJson(fixture).toJson();
        QCOMPARE(dump(writtenCatalogue), dump(fixture));
        QCOMPARE(writtenCatalogue.size(), std::size_t(24));
    }

    // A book without times gets the time of reading, written as local text that reads back to it.
    void bookTimesDefaultToNow() {
        // The lower bound lies one millisecond before the call and the upper bound is taken after
        // the read, so the default time has to fall between them.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        const BookModel book = BookModel::fromJson(Json::object());
        QVERIFY(book.createdAt >= before && book.createdAt <= QDateTime::currentDateTime());
        const Json writtenCatalogue = book.toJson();
        const QString text = QString::fromStdString(writtenCatalogue["created_at"].get<std::string>());
        // A trailing Z would mark the text as UTC, while a default time is written as local time.
        QVERIFY2(!text.endsWith(QLatin1Char('Z')), qPrintable(text));
        // Equality holds only if the written text keeps the milliseconds; cutting it to whole
        // seconds would nearly always change the value.
        QCOMPARE(BookModel::fromJson(writtenCatalogue).createdAt, book.createdAt);
        // These two fields get no default, so an empty object leaves them unset even though both
        // the creation time and the texts are filled in.
        QVERIFY(!book.comboPrice && !book.deletedAt);
    }
};

// Registration names the class defined above, and the .moc include that follows supplies the
// meta-object code its Q_OBJECT macro needs.
REGISTER_TEST(CatalogueReplyModelsTest);
#include "catalogue_reply_models_test.moc"
