/*
 * Reads loosely typed JSON records into Qt values, with a plain fallback where a field is missing
 * or of another type. The record helpers build on text, which rests on textForm, so a change in
 * how a value becomes text reaches ids, names, times and the MCQ block alike. The second half
 * converts that block: fromJson and toJson move between JSON and the typed form, and
 * mapFromQuestion builds a block map from a question record, renaming its fields.
 */
#include "app/modules/discussion/store/discussion_records.h"

#include <QRegularExpression>
#include <cmath>

namespace discussion_records {

QString textForm(const Json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<long long>());
    if (v.is_number_unsigned()) return QString::number(v.get<unsigned long long>());
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A whole float is written as an integer, so an id or number sent as 12.0 reads "12" and
        // 2.5 stays "2.5". The bound keeps the conversion to long long in range and within what a
        // double holds exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return QString::number(static_cast<long long>(d));
        return QString::number(d);
    }
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Objects and arrays become their JSON text, which is how structured options and tables end up
    // as strings in the typed block.
    if (v.is_object() || v.is_array()) return QString::fromStdString(v.dump());
    return {};
}

QString text(const Json& record, const char* key) {
    if (!record.is_object() || !record.contains(key)) return {};
    return textForm(record[key]);
}

QString trimmed(const Json& record, const char* key) { return text(record, key).trimmed(); }

QString postId(const Json& post) {
    // A null "_id" falls through to "id", but an empty one is returned as it is.
    if (post.is_object() && post.contains("_id") && !post["_id"].is_null()) return textForm(post["_id"]);
    return text(post, "id");
}

// Unlike postId, this has no fallback to "id", so a post without "_id" yields an empty id.
QString actionId(const Json& post) { return text(post, "_id"); }

qint64 count(const Json& record, const char* key) {
    if (!record.is_object() || !record.contains(key)) return 0;
    const Json& v = record[key];
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number_unsigned()) return static_cast<qint64>(v.get<quint64>());
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. Infinite and NaN values end as
    // 0.
    if (v.is_number_float() && std::isfinite(v.get<double>())) return static_cast<qint64>(std::trunc(v.get<double>()));
    return 0;
}

bool flag(const Json& record, const char* key) {
    // Only a JSON true counts; the number 1 and the text "true" both read as false.
    return record.is_object() && record.contains(key) && record[key].is_boolean() && record[key].get<bool>();
}

QDateTime time(const Json& record, const char* key) {
    const QString t = text(record, key).trimmed();
    if (t.isEmpty()) return {};
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(t, Qt::ISODate);
    // The result is in local time, and an invalid QDateTime stands for a missing or unreadable
    // one. A text without an offset is already taken as local.
    return d.isValid() ? d.toLocalTime() : QDateTime();
}

QString authorType(const Json& post) {
    const QString t = text(post, "author_type");
    if (t == QLatin1String("faculty") || t == QLatin1String("admin") || t == QLatin1String("ai")) return t;
    // An unknown or missing type becomes student, so callers only meet four values.
    return QStringLiteral("student");
}

QString authorName(const Json& post) {
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
    for (const char* key : {"author_name_cached", "author_name"}) {
        const QString name = trimmed(post, key);
        // A name that looks like an e-mail address is passed over, so it is not shown to other
        // readers; the next key is tried, then a generic name for the role.
        if (!name.isEmpty() && !email.match(name).hasMatch()) return name;
    }
    return authorType(post) == QLatin1String("ai") ? QStringLiteral("AI Assistant") : QStringLiteral("Student");
}

bool isDeleted(const Json& post) { return !trimmed(post, "deleted_at").isEmpty(); }

bool isStreamingAi(const Json& post) { return text(post, "author_type") == QLatin1String("ai") && flag(post, "streaming"); }

bool isVisible(const Json& post) {
    return !isDeleted(post) && !flag(post, "streaming") && !flag(post, "hidden_pending_review");
}

bool isConceptThread(const Json& thread) {
    if (!thread.is_object()) return false;
    // A concept_title that is present and not null is enough, even when it is empty.
    return text(thread, "kind") == QLatin1String("concept") || (thread.contains("concept_title") && !thread["concept_title"].is_null());
}

QString refusalText(const QString& action, const Json& body) {
    struct Row { const char* action; const char* code; const char* text; };
    static const Row rows[] = {
        {"delete", "FORBIDDEN", "You can only delete your own posts."},
        {"undo", "UNDO_EXPIRED", "Undo window has expired."},
        {"edit", "EDIT_WINDOW_EXPIRED", "Posts older than 7 days can't be edited."},
        {"edit", "POST_DELETED", "This post has been deleted."},
        {"report", "SELF_REPORT", "You can't report your own post."},
    };
    const QString code = text(body, "code");
    for (const Row& row : rows)
        if (action == QLatin1String(row.action) && code == QLatin1String(row.code)) return QString::fromUtf8(row.text);
    if (action == QLatin1String("delete")) return QStringLiteral("Could not delete.");
    if (action == QLatin1String("undo")) return QStringLiteral("Could not undo.");
    if (action == QLatin1String("edit")) return QStringLiteral("Could not update.");
    // This also answers for an action that none of the tests above names.
    return QStringLiteral("Could not report. Try again later.");
}

}  // namespace discussion_records

namespace {

using discussion_records::text;
using discussion_records::textForm;

QStringList textsOf(const Json& map, const char* key) {
    QStringList out;
    if (!map.is_object() || !map.contains(key) || !map[key].is_array()) return out;
    // Null entries become empty strings instead of being dropped, so positions stay as in the
    // array.
    for (const Json& item : map[key]) out << textForm(item);
    return out;
}

Json list(const QStringList& texts) {
    Json out = Json::array();
    for (const QString& t : texts) out.push_back(t.toStdString());
    return out;
}

}  // namespace

// Missing keys leave empty texts or lists, and a null map gives an empty block, so callers can
// pass a block that may be absent.
DiscussionMcqBlock DiscussionMcqBlock::fromJson(const Json& m) {
    DiscussionMcqBlock b;
    b.questionId = text(m, "question_id");
    b.mcqDisplayId = text(m, "mcq_display_id");
    b.stem = text(m, "stem");
    b.questionImage = textsOf(m, "question_image");
    b.questionImageUrl = text(m, "question_image_url");
    b.options = textsOf(m, "options");
    b.correctAnswerKey = text(m, "correct_answer_key");
    b.explanation = text(m, "explanation");
    b.explanationHtml = text(m, "explanation_html");
    b.explanationImages = textsOf(m, "explanation_images");
    b.explanationTables = textsOf(m, "explanation_tables");
    b.sourceBook = text(m, "source_book");
    b.topicName = text(m, "topic_name");
    b.topicChain = text(m, "topic_chain");
    b.chapterName = text(m, "chapter_name");
    b.aiInsight = text(m, "ai_insight");
    b.hasAttempted = discussion_records::flag(m, "has_attempted");
    return b;
}

// Every key is written, even for empty fields, so a key that was absent before fromJson comes back
// as an empty text or list. Options and tables come back as strings: an option that was an object
// is now its JSON text, and code that looks for objects no longer finds it.
Json DiscussionMcqBlock::toJson() const {
    Json j = Json::object();
    j["question_id"] = questionId.toStdString();
    j["mcq_display_id"] = mcqDisplayId.toStdString();
    j["stem"] = stem.toStdString();
    j["question_image"] = list(questionImage);
    j["question_image_url"] = questionImageUrl.toStdString();
    j["options"] = list(options);
    j["correct_answer_key"] = correctAnswerKey.toStdString();
    j["explanation"] = explanation.toStdString();
    j["explanation_html"] = explanationHtml.toStdString();
    j["explanation_images"] = list(explanationImages);
    j["explanation_tables"] = list(explanationTables);
    j["source_book"] = sourceBook.toStdString();
    j["topic_name"] = topicName.toStdString();
    j["topic_chain"] = topicChain.toStdString();
    j["chapter_name"] = chapterName.toStdString();
    j["ai_insight"] = aiInsight.toStdString();
    j["has_attempted"] = hasAttempted;
    return j;
}

// The options stay objects with key, text, image and correctness, the shape the question card
// reads for its rows. Fields the question does not supply, such as the AI insight, are left out
// and read as empty through fromJson.
Json DiscussionMcqBlock::mapFromQuestion(const Json& q) {
    const auto orEmpty = [&](const char* key) { return text(q, key).toStdString(); };
    const auto listOr = [&](const char* key) { return q.contains(key) && q[key].is_array() ? q[key] : Json::array(); };
    const QString correct = text(q, "correct_option").trimmed();
    Json options = Json::array();
    int index = 0;
    for (const Json& o : listOr("options")) {
        if (!o.is_object()) continue;
        // The index moves only for objects, so a skipped entry uses up no letter and the letters
        // have no gaps.
        const QString letter = QString(QChar('A' + index++));
        QString optionText = text(o, "answer_title");
        // The value is used only when the "answer_title" key is missing; a title that is present
        // but empty or null gives an empty text.
        if (!o.contains("answer_title")) optionText = text(o, "value");
        // The correct option may be named by letter or by value: for options valued "5 mg" and "10
        // mg", both "B" and "10 mg" mark the second. An empty answer marks none.
        const bool correctOne = !correct.isEmpty() && (correct == letter || correct == text(o, "value"));
        options.push_back({{"key", letter.toStdString()}, {"text", optionText.toStdString()},
                           {"image_url", text(o, "answer_image").toStdString()}, {"is_correct", correctOne}});
    }
    QString topic = text(q, "topicName");
    if (topic.isEmpty()) topic = text(q, "subtopicName");
    return Json{{"question_id", orEmpty("_id")}, {"mcq_display_id", orEmpty("mcq_display_id")}, {"stem", orEmpty("question_text")},
                {"question_image", listOr("question_image")}, {"options", options}, {"correct_answer_key", correct.toStdString()},
                {"explanation", orEmpty("explanation")}, {"explanation_images", listOr("explanation_image")},
                {"explanation_tables", listOr("explanation_tables")}, {"topic_name", topic.toStdString()},
                {"source_book", orEmpty("source_reference")}, {"has_attempted", false}};
}
