/*
 * Runs JSON through the order, address, offer, quiz, history and query models and checks what
 * comes out the other side. Most checks are table rows: a model name picks a read-then-write
 * function from a map, and one key of the result is compared as JSON text. A second table reads
 * empty rows and compares the complete key order of what is written. The last test looks at the
 * model's own fields, which the written JSON cannot show directly.
 */
#include <QMap>
#include <QTest>

#include "app/models/book_offer_model.h"
#include "app/models/continue_watching_model.h"
#include "app/models/create_address_model.h"
#include "app/models/create_book_order_model.h"
#include "app/models/create_custom_test_query_model.h"
#include "app/models/get_address_model.h"
#include "app/models/get_all_user_order_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/pincode_address_model.h"
#include "app/models/quiz_model.h"
#include "tests/support/test_registry.h"

namespace {

using ReadBack = Json (*)(const Json&);

// Each instance has the same plain signature whatever the model, which lets the map below hold
// them all as one function pointer type.
template <typename M>
Json readBack(const Json& json) {
    return M::fromJson(json).toJson();
}

// Built on the first call and kept for the life of the program, so the reference handed out stays
// valid. The names are the ones the "model" column of the data rows must use.
const QMap<QString, ReadBack>& readers() {
    static const QMap<QString, ReadBack> map{
        {"order", &readBack<GetAllUserOrderModel>},          {"created order", &readBack<CreateBookOrderModel>},
        {"address", &readBack<GetAddressModel>},             {"saved address", &readBack<CreateAddressModel>},
        {"pincode address", &readBack<PincodeAddressModel>}, {"offer", &readBack<BookOfferModel>},
        {"quiz", &readBack<QuizModel>},                      {"home history", &readBack<HomePageWatchingModel>},
        {"history", &readBack<ContinueWatchingModel>},       {"query", &readBack<CreateCustomTestQueryModel>},
    };
    return map;
}

// What the model writes under `key` after reading `input`: the JSON text of the value, "absent"
// when the writer has no such key, "<n> keys" for the key "#keys", or "fails" when the read fails.
QString writtenHistory(const QString& model, const QString& input, const QString& key) {
    // Declared outside the try block because the checks after it need the result.
    Json out;
    try {
        // A name that is not in the map would give a null function pointer, so a new data row
        // needs its model listed in readers() first. Just ModelReadError becomes "fails";
        // malformed JSON in a row throws a parse error, which is not turned into a result.
        out = readers().value(model)(Json::parse(input.toStdString()));
    } catch (const json_kit::ModelReadError&) {
        return QStringLiteral("fails");
    }
    // Counts top-level keys, null ones included, so it tells how many keys the writer puts out and
    // not how many were read.
    if (key == QLatin1String("#keys")) return QStringLiteral("%1 keys").arg(out.size());
    // This test has to come before the lookup: indexing a non-const Json with an unknown key
    // inserts a null, and a key that was never written would be reported as "null" instead of
    // "absent".
    if (!out.contains(key.toStdString())) return QStringLiteral("absent");
    // The dump keeps the kind visible: the text 7 comes out with quotes, the number 7 without.
    return QString::fromStdString(out[key.toStdString()].dump());
}

}  // namespace

// The readers of the order, address, offer, quiz, history and query replies: older key spellings,
// numbers cut to whole numbers, and a value of another kind failing the whole read.
class HistoryQuizOrderModelsTest : public QObject {
    Q_OBJECT
private slots:
    void reading_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("order: new id spelling wins") << "order" << R"({"_id": "o1", "order_id": "o2"})" << "_id" << R"("o1")";
        // A null "_id" counts as missing, so "order_id" is used; its number 7 is turned into the
        // text "7", as the quotes in the expected value show.
        QTest::newRow("order: null id falls back, any kind as text")
            << "order" << R"({"_id": null, "order_id": 7})" << "_id" << R"("7")";
        QTest::newRow("order: older book name") << "order" << R"({"book_name": "Anatomy"})" << "bookName" << R"("Anatomy")";
        // The fraction is dropped, not rounded: 1499.7 gives 1499, where rounding would give 1500.
        QTest::newRow("order: older amount, cut") << "order" << R"({"amount": 1499.7})" << "Price" << "1499";
        QTest::newRow("order: price as text fails") << "order" << R"({"Price": "1499"})" << "Price" << "fails";
        // The older spelling is accepted on input but not written back under its own name.
        QTest::newRow("order: writes the newer spellings") << "order" << R"({"order_id": "o2"})" << "order_id" << "absent";
        // The mark is passed through as raw JSON, so even an object survives unchanged.
        QTest::newRow("created order: deletion mark as sent")
            << "created order" << R"({"deleted_at": {"by": "admin"}})" << "deleted_at" << R"({"by":"admin"})";
        QTest::newRow("created order: price key is prize") << "created order" << R"({"prize": 700.0})" << "prize" << "700";
        QTest::newRow("address: phone as text fails") << "address" << R"({"phone": "9876543210"})" << "phone" << "fails";
        // A real without a fraction is accepted for a whole-number field and written without the
        // ".0".
        QTest::newRow("address: whole PIN code") << "address" << R"({"Pincode": 110029.0})" << "Pincode" << "110029";
        QTest::newRow("address: lower-case city is not read") << "address" << R"({"city": "Delhi"})" << "City" << "null";
        // An empty object still yields the full set of keys, so this count changes whenever a
        // field is added to or removed from the writer.
        QTest::newRow("address: fourteen keys") << "address" << "{}" << "#keys" << "14 keys";
        QTest::newRow("saved address: no e-mail") << "saved address" << R"({"email": "a@b.in"})" << "email" << "absent";
        QTest::newRow("pincode address: the address line is kept")
            << "pincode address" << R"({"address": "12 MG Road"})" << "address" << R"("12 MG Road")";
        QTest::newRow("offer: discount as a number fails") << "offer" << R"({"discount": 10})" << "discount" << "fails";
        // Marks keep their fraction, unlike the counts in the next row, where 3.9 becomes 3.
        QTest::newRow("quiz: marks kept as sent") << "quiz" << R"({"marks_deducted": 0.25})" << "marks_deducted" << "0.25";
        QTest::newRow("quiz: counts cut") << "quiz" << R"({"correct": 3.9})" << "correct" << "3";
        QTest::newRow("quiz: questions read") << "quiz" << R"({"quiz_id": "q1", "test": [{"_id": "t1"}]})" << "quiz_id"
                                             << R"("q1")";
        QTest::newRow("quiz: a question that is not an object fails") << "quiz" << R"({"test": [1]})" << "test" << "fails";
        QTest::newRow("quiz: completion flag as text fails")
            << "quiz" << R"({"isTodayQuizComplete": "yes"})" << "isTodayQuizComplete" << "fails";
        QTest::newRow("home history: page as text fails") << "home history" << R"({"pageNumber": "3"})" << "pageNumber"
                                                          << "fails";
        QTest::newRow("home history: duration as sent") << "home history" << R"({"duration": 612.5})" << "duration" << "612.5";
        // The deduction is typed as a real, so 1 comes back as 1.0; the duration in the row above
        // is written just as it was sent.
        QTest::newRow("home history: whole deduction as a real")
            << "home history" << R"({"marks_deducted": 1})" << "marks_deducted" << "1.0";
        // Null and empty lists are kept apart: this row and the next send one of each and expect
        // both back unchanged.
        QTest::newRow("history: null video list") << "history" << R"({"videoResults": null, "pdfResults": []})"
                                                  << "videoResults" << "null";
        QTest::newRow("history: empty notes list") << "history" << R"({"videoResults": null, "pdfResults": []})"
                                                   << "pdfResults" << "[]";
        // "totalQuestions" is not among the keys a video row writes, but "title" is, and 5 is not
        // a text. One such row fails the whole reply, and the key column is then not looked at.
        QTest::newRow("history: a bad video row fails the reply")
            << "history" << R"({"videoResults": [{"totalQuestions": "40"}, {"title": 5}]})" << "title" << "fails";
        QTest::newRow("query: flag as text fails") << "query" << R"({"isSolveQuery": "false"})" << "isSolveQuery" << "fails";
        // Three keys go in and ten come out, the rest being written without having been sent.
        QTest::newRow("query: ten keys written") << "query" << R"({"isSolveQuery": false, "_id": "a1", "query": "x"})"
                                                 << "#keys" << "10 keys";
    }
    void reading() {
        QFETCH(QString, model);
        QFETCH(QString, input);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(writtenHistory(model, input, key), expected);
    }

    // Each watch-history row writes every key of its table in the table's order, an unread key as
    // null. The rows share runs of keys, so a change to one run shows here for every row using it.
    void watchHistoryRowKeyOrder_data() {
        QTest::addColumn<QString>("list");  // the history list holding the row; none for the home row
        QTest::addColumn<QString>("keys");
        // The pieces of each key list are joined by the compiler, so every piece but the last must
        // end in a space or two key names would run together.
        QTest::newRow("video") << "videoResults"
            << "_id id __v historyId category_id subcategory_id title topic_id created_at updated_at sid "
               "content_id pdf_id content_type video_url content_url thumbnail isCompleted isfeatured "
               "Pdfcontents pausedTime videoLink videoFiles downloadVideo isBookmark annotation hlsLink "
               "topic_name subcategory_name category_name";
        QTest::newRow("notes") << "pdfResults"
            << "_id id __v historyId category_id subcategory_id title topic_id topic_name subcategory_name "
               "category_name created_at updated_at sid content_id pdf_id content_type video_url content_url "
               "isCompleted isfeatured isBookmark notesAnnotation annotation";
        QTest::newRow("test") << "examResults"
            << "_id id __v historyId totalQuestions category_id subcategory_id topic_id declarationTime examId "
               "created_at updated_at negative_marking marks_deducted isDeclaration isAttempt isSection "
               "isfeatured exam_name time_duration marks_awarded remainingAttempts attempt instruction "
               "is_practice_mode fromtime totime";
        // Close to the test row but not the same: "examId" comes second here, and "subcategory_id"
        // and "topic_id" are not written.
        QTest::newRow("mock") << "mockExamResults"
            << "_id examId historyId id __v remainingAttempts totalQuestions isDeclaration isAttempt isSection "
               "category_id created_at updated_at negative_marking marks_deducted isfeatured exam_name "
               "time_duration marks_awarded attempt instruction is_practice_mode fromtime declarationTime totime";
        QTest::newRow("home row") << ""
            << "_id id __v category_id subcategory_id title topic_id created_at updated_at sid content_id pdf_id "
               "content_type video_url content_url isCompleted isfeatured Pdfcontents topic_name "
               "subcategory_name category_name negative_marking marks_deducted exam_name time_duration "
               "marks_awarded attempt instruction is_practice_mode fromtime totime type pausedTime videoLink "
               "examId remainingAttempts totalQuestions isDeclaration isAttempt isSection declarationTime "
               "thumbnail duration pageNumber historyId videoFiles downloadVideo isBookmark annotation hlsLink";
    }
    void watchHistoryRowKeyOrder() {
        QFETCH(QString, list);
        QFETCH(QString, keys);
        // The home row is the starting value and is kept when the list name is empty; otherwise it
        // is replaced by a row from the named history list.
        Json row = HomePageWatchingModel::fromJson(Json::object()).toJson();
        if (!list.isEmpty()) {
            const std::string name = list.toStdString();
            // Gives an object with one key holding a list of one empty object, for example
            // {"videoResults": [{}]}, so that exactly one row of the wanted kind is read.
            const Json reply = {{name, Json::array({Json::object()})}};
            // at() throws when the list or its row is missing, so a list that was not written
            // cannot pass for an empty one.
            row = ContinueWatchingModel::fromJson(reply).toJson().at(name).at(0);
        }
        QStringList order;
        for (auto it = row.begin(); it != row.end(); ++it) {
            // Nothing was sent, so a field that starts at 0 or false instead of unset is caught
            // here, and the message names its key.
            QVERIFY2(it.value().is_null(), it.key().c_str());
            order << QString::fromStdString(it.key());
        }
        // Json iterates in the order the keys were written, so one joined text checks names, order
        // and completeness together.
        QCOMPARE(order.join(QLatin1Char(' ')), keys);
    }

    // A test row of the watch history keeps its counts whole and its deduction as a real.
    void historyExamRow() {
        const Json reply = Json::parse(R"({"examResults": [{"totalQuestions": 40.0, "marks_deducted": 1, "examId": "e1"}]})");
        const ContinueWatchingModel history = ContinueWatchingModel::fromJson(reply);
        // Must stay ahead of first(), which needs a non-empty list; a failed QVERIFY leaves the
        // test at once.
        QVERIFY(history.examResults && history.examResults->size() == 1);
        const auto& row = history.examResults->first();
        // The fallback 0 differs from the expected 40, so an unset field shows up as a plain
        // mismatch instead of an empty optional being dereferenced.
        QCOMPARE(row.totalQuestions.value_or(0), 40);
        QCOMPARE(row.marksDeducted.value_or(0), 1.0);
        QCOMPARE(row.examId.value_or(QString()), QStringLiteral("e1"));
    }
};

REGISTER_TEST(HistoryQuizOrderModelsTest);
#include "history_quiz_order_models_test.moc"
