#include "app/modules/discussion/store/discussion_question_card_model.h"

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace {

bool has(const Json& record, const char* key) { return record.is_object() && record.contains(key) && !record[key].is_null(); }

// The first source's text where the key is present; "empty counts" decides whether an empty text
// also passes on to the next source.
QString firstOf(std::initializer_list<std::pair<const Json*, const char*>> sources, bool skipEmpty) {
    for (const auto& [record, key] : sources) {
        if (!has(*record, key)) continue;
        const QString v = dr::text(*record, key);
        if (skipEmpty && v.isEmpty()) continue;
        return v;
    }
    return {};
}

QStringList imagesOf(const Json& record, const char* key) {
    QStringList out;
    if (!has(record, key)) return out;
    const Json& v = record[key];
    if (v.is_string()) {
        if (const QString t = QString::fromStdString(v.get<std::string>()).trimmed(); !t.isEmpty()) out << t;
    } else if (v.is_array()) {
        for (const Json& e : v)
            if (e.is_string())
                if (const QString t = QString::fromStdString(e.get<std::string>()).trimmed(); !t.isEmpty()) out << t;
    }
    return out;
}

QList<Json> mapsOf(const Json& record, const char* key) {
    QList<Json> out;
    if (!has(record, key) || !record[key].is_array()) return out;
    for (const Json& e : record[key])
        if (e.is_object()) out << e;
    return out;
}

QString letter(int i) { return QString(QChar(u'A' + i)); }

}  // namespace

DiscussionQuestionCardModel DiscussionQuestionCardModel::from(const Json& thread, const Json& question, const Json& mcq) {
    DiscussionQuestionCardModel m;
    m.isConcept = dr::text(thread, "kind") == QLatin1String("concept") || !dr::text(thread, "concept_title").isEmpty();
    m.displayId = has(thread, "mcq_display_id") ? dr::text(thread, "mcq_display_id") : firstOf({{&mcq, "mcq_display_id"}, {&question, "mcq_display_id"}}, true);
    if (m.isConcept) {
        m.stem = firstOf({{&thread, "concept_title"}, {&thread, "question_text_cached"}}, false);
        m.topic = firstOf({{&thread, "concept_topic"}, {&thread, "topic_name_cached"}}, false);
    } else {
        m.stem = dr::text(mcq, "stem");
        if (m.stem.isEmpty()) m.stem = dr::text(question, "question_text");
        if (m.stem.isEmpty()) m.stem = dr::text(thread, "question_text_cached");
        m.topic = has(thread, "topic_name_cached") ? dr::text(thread, "topic_name_cached") : firstOf({{&mcq, "topic_name"}}, true);
        if (m.topic.isEmpty() && !has(thread, "topic_name_cached")) m.topic = dr::text(question, "topic_name");
    }
    m.label = dr::trimmed(thread, "label");
    m.answerKey = dr::text(mcq, "correct_answer_key");
    if (m.answerKey.isEmpty()) m.answerKey = dr::text(question, "correct_option");
    const QList<Json> blockOptions = mapsOf(mcq, "options");
    if (!blockOptions.isEmpty()) {
        for (int i = 0; i < blockOptions.size(); ++i) {
            const Json& o = blockOptions[i];
            const QString key = dr::text(o, "key");
            m.options << OptionRow{key.isEmpty() ? letter(i) : key, dr::text(o, "text"), dr::text(o, "image_url"), dr::flag(o, "is_correct")};
        }
    } else if (has(question, "options") && question["options"].is_array()) {
        int i = 0;
        for (const Json& o : question["options"]) {
            OptionRow row;
            row.key = letter(i);
            if (o.is_object()) {
                row.text = has(o, "answer_title") ? dr::text(o, "answer_title") : dr::text(o, "value");
                row.image = dr::text(o, "answer_image");
                row.correct = !m.answerKey.isEmpty() && (m.answerKey == dr::text(o, "value") || m.answerKey == row.key);
            }
            m.options << row;
            ++i;
        }
    }
    m.questionImages = imagesOf(mcq, "question_image");
    if (m.questionImages.isEmpty()) m.questionImages = imagesOf(question, "question_image");
    m.explanation = dr::text(mcq, "explanation");
    if (m.explanation.isEmpty()) m.explanation = dr::text(question, "explanation");
    m.explanationImages = imagesOf(mcq, "explanation_images");
    if (m.explanationImages.isEmpty()) m.explanationImages = imagesOf(question, "explanation_image");
    if (has(mcq, "explanation_tables") && mcq["explanation_tables"].is_array()) m.explanationTables = mapsOf(mcq, "explanation_tables");
    else m.explanationTables = mapsOf(question, "explanation_tables");
    m.source = dr::text(mcq, "source_book");
    if (m.source.isEmpty()) m.source = dr::text(question, "source_reference");
    m.aiInsight = dr::text(mcq, "ai_insight");
    m.attempted = dr::flag(mcq, "has_attempted");
    m.questionId = dr::text(mcq, "question_id");
    if (m.questionId.isEmpty()) m.questionId = dr::text(thread, "question_id");
    if (m.questionId.isEmpty()) m.questionId = has(question, "question_id") ? dr::text(question, "question_id") : dr::text(question, "_id");
    return m;
}

bool DiscussionQuestionCardModel::hasAnswerSection() const {
    if (isConcept) return false;
    return !answerKey.isEmpty() || !explanation.trimmed().isEmpty() || !explanationImages.isEmpty() || !explanationTables.isEmpty() ||
           !aiInsight.trimmed().isEmpty();
}

QString DiscussionQuestionCardModel::practiceTitle() const {
    if (!topic.isEmpty()) return QStringLiteral("Practice — ") + topic;
    if (!displayId.isEmpty()) return QStringLiteral("Practice — ") + displayId;
    return QStringLiteral("Practice this MCQ");
}
