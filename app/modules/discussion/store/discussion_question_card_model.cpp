/*
 * Merges the thread, the MCQ block and the question record into one flat model for the card. The
 * block is read twice: through the typed DiscussionMcqBlock for its texts and from the raw map for
 * options and tables, whose structure the typed form loses. Two fallback rules are in use: for
 * some fields a key that is present wins even when its text is empty, for others an empty text
 * passes on to the next source. The answer key must be settled before the option rows are built,
 * because it marks the correct one.
 */
#include "app/modules/discussion/store/discussion_question_card_model.h"

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace {

// A null value counts as absent, so it lets the next source speak.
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

// Accepts a single address or an array of them; blank entries and entries that are not strings are
// dropped.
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

// Entries that are not objects are left out, so positions in the result can differ from those in
// the array.
QList<Json> mapsOf(const Json& record, const char* key) {
    QList<Json> out;
    if (!has(record, key) || !record[key].is_array()) return out;
    for (const Json& e : record[key])
        if (e.is_object()) out << e;
    return out;
}

QString letter(int i) { return QString(QChar(u'A' + i)); }

// The block's image addresses that are not blank, trimmed.
QStringList nonBlank(const QStringList& addresses) {
    QStringList out;
    for (const QString& a : addresses)
        if (const QString t = a.trimmed(); !t.isEmpty()) out << t;
    return out;
}

// The rows from the block's structured options (kept only as texts by the typed block) whenever
// it has any, else from the question record's options, marked by the answer key.
QList<DiscussionQuestionCardModel::OptionRow> optionRowsOf(const QList<Json>& blockOptions, const Json& question, const QString& answerKey) {
    QList<DiscussionQuestionCardModel::OptionRow> rows;
    for (int i = 0; i < blockOptions.size(); ++i) {
        const Json& o = blockOptions[i];
        // An option without a key gets the letter of its position: the third one becomes "C".
        const QString key = dr::text(o, "key");
        rows << DiscussionQuestionCardModel::OptionRow{key.isEmpty() ? letter(i) : key, dr::text(o, "text"), dr::text(o, "image_url"),
                                                        dr::flag(o, "is_correct")};
    }
    // One structured option is enough to keep the question record out; the two lists are never
    // mixed.
    if (!rows.isEmpty() || !has(question, "options") || !question["options"].is_array()) return rows;
    int i = 0;
    for (const Json& o : question["options"]) {
        DiscussionQuestionCardModel::OptionRow row;
        // The letter advances for every entry, even one that is not an object and gives a blank
        // row, so later options keep their letters.
        row.key = letter(i++);
        if (o.is_object()) {
            row.text = has(o, "answer_title") ? dr::text(o, "answer_title") : dr::text(o, "value");
            row.image = dr::text(o, "answer_image");
            // The answer key may hold the option's value or its letter: with the key "B", the
            // second row is correct, and so is a row whose value is "B". An empty key marks
            // nothing, even where an option's value is empty too.
            row.correct = !answerKey.isEmpty() && (answerKey == dr::text(o, "value") || answerKey == row.key);
        }
        rows << row;
    }
    return rows;
}

}  // namespace

DiscussionQuestionCardModel DiscussionQuestionCardModel::from(const Json& thread, const Json& question, const Json& mcq) {
    // A null mcq gives a block of empty texts and lists, so the fallbacks below need no separate
    // check for it.
    const DiscussionMcqBlock block = DiscussionMcqBlock::fromJson(mcq);
    DiscussionQuestionCardModel m;
    m.isConcept = dr::text(thread, "kind") == QLatin1String("concept") || !dr::text(thread, "concept_title").isEmpty();
    m.displayId = has(thread, "mcq_display_id") ? dr::text(thread, "mcq_display_id") : block.mcqDisplayId;
    // The question record is asked only when the thread has no such key; an empty id in the thread
    // stays empty.
    if (m.displayId.isEmpty() && !has(thread, "mcq_display_id")) m.displayId = dr::text(question, "mcq_display_id");
    if (m.isConcept) {
        // With false, a title that is present but empty still wins over the cached question text.
        m.stem = firstOf({{&thread, "concept_title"}, {&thread, "question_text_cached"}}, false);
        m.topic = firstOf({{&thread, "concept_topic"}, {&thread, "topic_name_cached"}}, false);
    } else {
        m.stem = block.stem;
        // For the stem, emptiness decides, not presence: block, then question record, then the
        // thread's cached text.
        if (m.stem.isEmpty()) m.stem = dr::text(question, "question_text");
        if (m.stem.isEmpty()) m.stem = dr::text(thread, "question_text_cached");
        m.topic = has(thread, "topic_name_cached") ? dr::text(thread, "topic_name_cached") : block.topicName;
        if (m.topic.isEmpty() && !has(thread, "topic_name_cached")) m.topic = dr::text(question, "topic_name");
    }
    m.label = dr::trimmed(thread, "label");
    m.answerKey = block.correctAnswerKey;
    if (m.answerKey.isEmpty()) m.answerKey = dr::text(question, "correct_option");
    m.options = optionRowsOf(mapsOf(mcq, "options"), question, m.answerKey);
    m.questionImages = nonBlank(block.questionImage);
    // The raw record is read with imagesOf because its image field may be a lone string.
    if (m.questionImages.isEmpty()) m.questionImages = imagesOf(question, "question_image");
    m.explanation = block.explanation;
    if (m.explanation.isEmpty()) m.explanation = dr::text(question, "explanation");
    m.explanationImages = nonBlank(block.explanationImages);
    if (m.explanationImages.isEmpty()) m.explanationImages = imagesOf(question, "explanation_image");
    // The typed block keeps tables only as texts, so the card reads them from the block's map.
    if (has(mcq, "explanation_tables") && mcq["explanation_tables"].is_array()) m.explanationTables = mapsOf(mcq, "explanation_tables");
    else m.explanationTables = mapsOf(question, "explanation_tables");
    m.source = block.sourceBook;
    if (m.source.isEmpty()) m.source = dr::text(question, "source_reference");
    m.aiInsight = block.aiInsight;
    m.attempted = block.hasAttempted;
    m.questionId = block.questionId;
    if (m.questionId.isEmpty()) m.questionId = dr::text(thread, "question_id");
    // The record's own "_id" is the last resort, used when "question_id" is missing or null.
    if (m.questionId.isEmpty()) m.questionId = has(question, "question_id") ? dr::text(question, "question_id") : dr::text(question, "_id");
    return m;
}

bool DiscussionQuestionCardModel::hasAnswerSection() const {
    // Concept doubts have no answer to reveal, even if an explanation was filled in from the block
    // or the question.
    if (isConcept) return false;
    return !answerKey.isEmpty() || !explanation.trimmed().isEmpty() || !explanationImages.isEmpty() || !explanationTables.isEmpty() ||
           !aiInsight.trimmed().isEmpty();
}

QString DiscussionQuestionCardModel::practiceTitle() const {
    if (!topic.isEmpty()) return QStringLiteral("Practice — ") + topic;
    if (!displayId.isEmpty()) return QStringLiteral("Practice — ") + displayId;
    return QStringLiteral("Practice this MCQ");
}
