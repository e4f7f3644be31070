/*
 * Holds the questions and exams as JSON arrays and answers lookups through hashes that map an id
 * to an array position. A rebuild loads the seed, adds topic papers, lays out seeded windows and
 * only then fills the hashes. Later edits change exams in place or append copies, so indexed
 * positions stay right until the next rebuild replaces both arrays. Paper rows are built afresh
 * from the stored questions on each call.
 */
#include "sandbox/src/content_bank.h"

#include <QDateTime>
#include <algorithm>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/chapter_refs.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/topic_papers.h"

namespace sandbox {

// The checks come first because a const JSON object must not be indexed with a key it lacks, and
// get throws on another type.
QString textOf(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
    return QString::fromStdString(object[key].get<std::string>());
}

// An exam with no "kind", or with one that is not text, reads as empty and so counts as a mock.
bool isMockExam(const Json& exam) { return textOf(exam, "kind") != QLatin1String("test"); }

namespace {
namespace content_bank_detail {

// A mock still to come is seeded by when it opens after the seed's instant and how long it stays
// open, not by dates that would have passed by the time anyone runs the sandbox. Its window is
// laid out once, from the seed's fixed instant, so it does not slide while the sandbox runs; its
// ranks (and with them its solutions) come two days after it closes, as a national sitting's do.
void placeSeededWindow(Json& exam) {
    if (!exam.contains("opens_days_after_seed") || !exam["opens_days_after_seed"].is_number_integer()) return;
    const int opensIn = std::clamp(exam["opens_days_after_seed"].get<int>(), -3650, 3650);
    // At least one day, so the window cannot close before it opens; three when the seed gives no
    // whole number.
    const int openFor = exam.contains("open_for_days") && exam["open_for_days"].is_number_integer()
                            ? std::clamp(exam["open_for_days"].get<int>(), 1, 365)
                            : 3;
    // With 5 days to opening and the default 3 open, the window runs from day 5 to day 8 and
    // results come on day 10, all counted from the seed instant.
    const QDateTime opens = seedInstant().addDays(opensIn);
    const auto iso = [](const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs).toStdString(); };
    exam["fromtime"] = iso(opens);
    exam["totime"] = iso(opens.addDays(openFor));
    exam["declarationTime"] = iso(opens.addDays(openFor + 2));
}

}  // namespace content_bank_detail
}  // namespace

void ContentBank::rebuild(const SeedStore& seed) {
    questions_ = seed.get("questions").value("questions", Json::array());
    exams_ = seed.get("exams").value("exams", Json::array());
    // Runs before the loops and indexes below, so the questions and papers it adds get references,
    // windows and index entries too.
    TopicPaperSeed::extend(seed.get("subjects"), questions_, exams_);
    // Papers carry each question's references in the reader's own shape, so a practice answer's
    // "Read in textbook" names the chapter it opens.
    for (Json& q : questions_) q["_chapter_refs"] = chapterRefsOf(seed.get("books"), q);
    for (Json& exam : exams_) {
        // The window goes first because the pending flag is worked out from the declarationTime it
        // writes.
        content_bank_detail::placeSeededWindow(exam);
        exam["isDeclaration"] = resultsPending(exam);
    }
    questionIndex_.clear();
    examIndex_.clear();
    // Insert overwrites, so if two entries share an id the later one is found.
    for (int i = 0; i < static_cast<int>(questions_.size()); ++i) questionIndex_.insert(textOf(questions_[i], "_id"), i);
    for (int i = 0; i < static_cast<int>(exams_.size()); ++i) examIndex_.insert(textOf(exams_[i], "_id"), i);
    firstExamOf_.clear();
    // Needs questionIndex_ filled, because questionIds drops ids that index lacks. The contains
    // check keeps the earliest exam for a question that several papers list.
    for (const Json& exam : exams_)
        for (const QString& id : questionIds(exam))
            if (!firstExamOf_.contains(id)) firstExamOf_.insert(id, textOf(exam, "_id"));
}

bool ContentBank::resultsPending(const Json& exam) {
    // A missing or unreadable date parses as invalid, and the paper then counts as not pending.
    const QDateTime at = QDateTime::fromString(textOf(exam, "declarationTime"), Qt::ISODateWithMs);
    return at.isValid() && at > QDateTime::currentDateTimeUtc();
}

const Json* ContentBank::question(const QString& id) const {
    const auto it = questionIndex_.constFind(id);
    return it == questionIndex_.constEnd() ? nullptr : &questions_[*it];
}

// Points into exams_: a rebuild replaces that array and addSeriesMocks can move its elements, so
// the pointer must not be kept across either.
const Json* ContentBank::exam(const QString& id) const {
    const auto it = examIndex_.constFind(id);
    return it == examIndex_.constEnd() ? nullptr : &exams_[*it];
}

// Ids the bank does not hold are dropped, while an id listed twice stays twice. The exam's own
// list comes before those of its sections.
QStringList ContentBank::questionIds(const Json& exam) const {
    QStringList ids;
    const auto add = [&](const Json& list) {
        if (!list.is_array()) return;
        for (const auto& id : list)
            if (id.is_string() && question(QString::fromStdString(id.get<std::string>())))
                ids << QString::fromStdString(id.get<std::string>());
    };
    add(exam.value("question_ids", Json::array()));
    for (const auto& section : exam.value("sections", Json::array())) add(section.value("question_ids", Json::array()));
    return ids;
}

Json ContentBank::paperQuestion(const Json& q, const QString& examId, int number) {
    Json options = Json::array();
    for (const auto& o : q.value("options", Json::array()))
        options.push_back({{"answer_image", o.value("answer_image", "")},
                           {"answer_title", o.value("answer_title", "")},
                           {"_id", o.value("_id", "")},
                           {"value", o.value("value", "")},
                           {"percentage", o.value("percentage", "0")}});
    // Absent fields get a default, so a thin seed entry still yields the full set of keys. The
    // selection, correctness, colour and bookmark fields start blank, as no student is known here.
    // The "textbook_refs" come from the _chapter_refs that rebuild stored on the question.
    Json row{{"question_image", q.value("question_image", Json::array())},
                {"explanation_image", q.value("explanation_image", Json::array())},
                {"_id", q.value("_id", "")},
                {"exam_id", examId.toStdString()},
                {"question_text", q.value("question_text", "")},
                {"correct_option", q.value("correct_option", "")},
                {"selected_option", ""},
                {"is_correct", false},
                {"correctPercentage", q.value("correctPercentage", "0")},
                {"explanation", q.value("explanation", "")},
                {"concise_explanation", q.value("concise_explanation", "")},
                {"concise_source", q.value("concise_source", "")},
                {"solution_enrichment", q.value("solution_enrichment", Json::object())},
                {"created_at", q.value("created_at", "2025-01-06T09:00:00.000Z")},
                {"updated_at", q.value("updated_at", "2025-01-06T09:00:00.000Z")},
                {"id", number},
                {"options", options},
                {"question_number", number},
                {"statusColor", 0},
                {"txtColor", 0},
                {"bookmarks", false},
                {"mcq_display_id", q.value("mcq_display_id", "")},
                {"topicName", q.value("topicName", "")},
                {"subtopicName", q.value("subtopicName", "")},
                {"difficulty", q.value("difficulty", "")},
                {"calibrated_difficulty_label", q.value("difficulty", "")},
                {"textbook_references", citationsOf(q)},
                {"estimated_time_seconds", q.value("estimated_time_seconds", 60)},
                {"question_type", q.value("question_type", "single_correct")},
                {"textbook_refs", q.value("_chapter_refs", Json::array())},
                {"explanation_tables", q.value("explanation_tables", Json::array())},
                {"question_tables", q.value("question_tables", Json::array())}};
    // Every paper (the API's, the content CDN's copy, a custom list's, a reattempt's) carries the
    // question's one cohort, so a practice answer's option bars agree with its statistics.
    question_cohort::describeOn(row, q);
    return row;
}

Json ContentBank::paper(const Json& exam) const {
    Json list = Json::array();
    const QString examId = textOf(exam, "_id");
    int number = 0;
    // The dereference relies on questionIds returning only ids the bank holds. Numbering runs on
    // across sections: two sections of 50 give 1 to 100.
    for (const QString& id : questionIds(exam)) list.push_back(paperQuestion(*question(id), examId, ++number));
    return list;
}

int ContentBank::shortenSections(int seconds) {
    int changed = 0;
    for (auto& exam : exams_) {
        if (!exam.contains("sections") || !exam["sections"].is_array() || exam["sections"].empty()) continue;
        for (auto& section : exam["sections"]) section["time_duration"] = AttemptBook::hms(seconds).toStdString();
        // Sections of equal length make the total a plain product: 3 sections at 60 seconds give
        // the mock 180.
        exam["time_duration"] = AttemptBook::hms(seconds * static_cast<int>(exam["sections"].size())).toStdString();
        ++changed;
    }
    return changed;
}

bool ContentBank::placeMockWindow(const QString& examId, int opensInDays, int closesInDays) {
    const auto it = examIndex_.constFind(examId);
    if (it == examIndex_.constEnd() || !isMockExam(exams_[*it])) return false;
    Json& exam = exams_[*it];
    // Counted from the current moment, unlike the seeded window. Closing at -3 puts the
    // declaration at -1, so results are out; closing at -1 puts it at +1, so they are still
    // pending.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto iso = [](const QDateTime& t) { return t.toString(Qt::ISODateWithMs).toStdString(); };
    exam["fromtime"] = iso(now.addDays(opensInDays));
    exam["totime"] = iso(now.addDays(closesInDays));
    exam["declarationTime"] = iso(now.addDays(closesInDays + 2));
    exam["isDeclaration"] = resultsPending(exam);
    return true;
}

bool ContentBank::setTestDuration(const QString& examId, int seconds) {
    const auto it = examIndex_.constFind(examId);
    if (it == examIndex_.constEnd()) return false;
    Json& exam = exams_[*it];
    if (exam.contains("sections") && exam["sections"].is_array() && !exam["sections"].empty()) return false;
    exam["time_duration"] = AttemptBook::hms(seconds).toStdString();
    return true;
}

int ContentBank::addSeriesMocks(const QString& fromExamId, const QString& categoryId, int count) {
    const auto it = examIndex_.constFind(fromExamId);
    if (it == examIndex_.constEnd() || !isMockExam(exams_[*it]) || categoryId.isEmpty()) return 0;
    // Copied by value because the push_back calls below may reallocate exams_ and leave a
    // reference dangling.
    const Json source = exams_[*it];
    if (source.contains("sections") && source["sections"].is_array() && !source["sections"].empty()) return 0;
    int number = 0;
    // Numbering carries on from the papers already in the series: with 4 there, the first copy is
    // 5.
    for (const Json& exam : exams_) number += textOf(exam, "category_id") == categoryId ? 1 : 0;
    for (int i = 0; i < count; ++i) {
        Json copy = source;
        const QString id = QStringLiteral("%1-%2").arg(categoryId).arg(++number);
        copy["_id"] = id.toStdString();
        copy["exam_name"] = QStringLiteral("Series Mock %1").arg(number).toStdString();
        copy["category_id"] = categoryId.toStdString();
        // The size before the push is the position the copy will take, so the insert has to come
        // first.
        examIndex_.insert(id, static_cast<int>(exams_.size()));
        exams_.push_back(std::move(copy));
    }
    return count;
}

}  // namespace sandbox
