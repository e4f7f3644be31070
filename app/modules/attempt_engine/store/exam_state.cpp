/*
 * Turns an attempt's record into JSON and back, and works out from the section limits and the
 * elapsed time where the attempt stands. Reading and writing nest alike: ExamState hands its
 * sections to SectionState, which hands its answers to QuestionAnswer, so one element that throws
 * ends the whole read. Ids, limits and the attempt's start are required, while statuses and flags
 * fall back to defaults. The key strings are shared between each toJson and its fromJson and must
 * change together. The time queries are computed afresh on each call from the limits and the
 * clock.
 */
#include "app/modules/attempt_engine/store/record_json.h"
#include "app/modules/attempt_engine/store/exam_state.h"

#include <algorithm>
#include <QtGlobal>
#include <array>

#include "app/helpers/clock.h"

using namespace json_kit;

namespace {
namespace exam_state_detail {

// An optional moment: absent or null gives none; any other value must be text, and text that is
// no date-time gives none.
std::optional<IsoInstant> lenientInstant(const Json& json, const char* key) {
    const std::optional<QString> t = text(json, key);
    return t ? IsoInstant::parse(*t) : std::nullopt;
}

// An absent key gives the fallback; the 64-bit JSON integer is then narrowed to int.
int whole(const Json& json, const char* key, qint64 fallback = 0) { return int(integer(json, key).value_or(fallback)); }

// Finds the enumerator whose stored name equals the text by running the writer's own name function
// over the list, so reading and writing share one spelling. A value that is not text, or a name
// not in the list such as "paused", gives the fallback instead of failing the read.
template <typename Enum, std::size_t N>
Enum byName(const Json& value, const std::array<Enum, N>& all, QString (*name)(Enum), Enum fallback) {
    if (!value.is_string()) return fallback;
    const QString wanted = toQString(value.get<std::string>());
    for (Enum e : all)
        if (name(e) == wanted) return e;
    return fallback;
}

// Reads each element with T::fromJson, keeping the stored order; an absent list becomes an empty
// one.
template <typename T>
QList<T> listOf(const Json& json, const char* key) {
    QList<T> out;
    for (const Json& element : mapList(json, key).value_or(QList<Json>{})) out.append(T::fromJson(element));
    return out;
}

}  // namespace exam_state_detail
}  // namespace


// These names are what toJson stores. Renaming one makes records already saved under the old name
// read back as inProgress, the fallback in fromJson.
QString examStatusName(ExamStatus status) {
    switch (status) {
    case ExamStatus::inProgress: return QStringLiteral("inProgress");
    case ExamStatus::completed: return QStringLiteral("completed");
    case ExamStatus::submitting: return QStringLiteral("submitting");
    case ExamStatus::abandoned: return QStringLiteral("abandoned");
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return QStringLiteral("inProgress");
}

QString sectionStatusName(SectionStatus status) {
    switch (status) {
    case SectionStatus::notStarted: return QStringLiteral("notStarted");
    case SectionStatus::inProgress: return QStringLiteral("inProgress");
    case SectionStatus::completed: return QStringLiteral("completed");
    }
    return QStringLiteral("notStarted");
}

// ---- QuestionAnswer ----

Json QuestionAnswer::toJson() const {
    return Json{{"q_id", toStd(questionId)},         {"q_idx", questionIndex},
                {"opt", write(selectedOptionId)},    {"rev", markedForReview},
                {"gss", guessed},                    {"sec", timeSpentSeconds},
                {"at", record_json::instant(answeredAt)},     {"prev", write(previousOptionId)}};
}

// Only the id and the index are required; an entry without the other keys reads as an untouched
// question with no option, no marks and zero seconds.
QuestionAnswer QuestionAnswer::fromJson(const Json& json) {
    expectObject(json, "QuestionAnswer");
    QuestionAnswer a;
    a.questionId = required(text(json, "q_id"), "q_id");
    a.questionIndex = int(required(integer(json, "q_idx"), "q_idx"));
    a.selectedOptionId = text(json, "opt");
    a.markedForReview = boolean(json, "rev").value_or(false);
    a.guessed = boolean(json, "gss").value_or(false);
    a.timeSpentSeconds = integer(json, "sec").value_or(0);
    a.answeredAt = exam_state_detail::lenientInstant(json, "at");
    a.previousOptionId = text(json, "prev");
    return a;
}

// ---- SectionState ----

SectionState SectionState::fromSeed(const SectionSeed& seed) {
    SectionState s;
    s.sectionId = seed.sectionId;
    s.name = seed.name;
    s.timeLimitSeconds = seed.timeLimitSeconds;
    // The count is taken from the ids, so a fresh section has totalQuestions equal to
    // answers.size(), and each answer's questionIndex equals its place in the list.
    s.totalQuestions = int(seed.questionIds.size());
    for (int i = 0; i < seed.questionIds.size(); ++i) {
        QuestionAnswer a;
        a.questionId = seed.questionIds.at(i);
        a.questionIndex = i;
        s.answers.append(a);
    }
    return s;
}

int SectionState::answeredCount() const {
    int n = 0;
    for (const QuestionAnswer& a : answers) n += a.selectedOptionId ? 1 : 0;
    return n;
}

Json SectionState::toJson() const {
    Json list = Json::array();
    for (const QuestionAnswer& a : answers) list.push_back(a.toJson());
    return Json{{"sid", toStd(sectionId)},
                {"name", toStd(name)},
                {"qcount", totalQuestions},
                {"tlim", timeLimitSeconds},
                {"status", toStd(sectionStatusName(status))},
                {"started", record_json::instant(startedAt)},
                {"completed", record_json::instant(completedAt)},
                {"answers", list}};
}

SectionState SectionState::fromJson(const Json& json) {
    expectObject(json, "SectionState");
    static constexpr std::array<SectionStatus, 3> all{SectionStatus::notStarted, SectionStatus::inProgress,
                                                      SectionStatus::completed};
    SectionState s;
    s.sectionId = required(text(json, "sid"), "sid");
    s.name = required(text(json, "name"), "name");
    // The count is read from its own key, not derived from the answers list below.
    s.totalQuestions = int(required(integer(json, "qcount"), "qcount"));
    s.timeLimitSeconds = required(integer(json, "tlim"), "tlim");
    s.status = exam_state_detail::byName(valueAt(json, "status"), all, &sectionStatusName, SectionStatus::notStarted);
    s.startedAt = exam_state_detail::lenientInstant(json, "started");
    s.completedAt = exam_state_detail::lenientInstant(json, "completed");
    s.answers = exam_state_detail::listOf<QuestionAnswer>(json, "answers");
    return s;
}

// ---- ExamState ----

ExamState::ExamState(QString examId_, QString attemptId_, QString examName_, IsoInstant startedAt_, qint64 totalSeconds_,
                     QList<SectionState> sections_, QString deviceId_, bool isSectionBased_)
    : examId(std::move(examId_)), attemptId(std::move(attemptId_)), examName(std::move(examName_)), startedAt(startedAt_),
      totalSeconds(totalSeconds_), sections(std::move(sections_)), deviceId(std::move(deviceId_)),
      isSectionBased(isSectionBased_) {}

// Pairs the current monotonic reading with the time already used; a negative time counts as 0.
// Calling it again replaces the earlier anchor.
void ExamState::anchorElapsed(qint64 elapsed) { anchor_ = Anchor{Clock::monotonicMs(), qMax<qint64>(0, elapsed)}; }

qint64 ExamState::elapsedMs() const {
    // With an anchor of 90,000 ms taken at monotonic 5,000, a call at monotonic 7,500 gives 90,000
    // + 2,500 = 92,500 ms.
    const qint64 raw = anchor_ ? anchor_->elapsedMs + (Clock::monotonicMs() - anchor_->monotonicMs)
                               : Clock::nowMs() - startedAt.ms();
    // The inner qMax keeps the upper bound from falling below 0, since std::clamp is undefined
    // when its bounds are reversed.
    return std::clamp<qint64>(raw, 0, qMax<qint64>(0, totalSeconds) * 1000);
}

// Limits of 600, 900 and 300 seconds give 600, 1500 and 1800.
QList<qint64> ExamState::sectionEndTimes() const {
    QList<qint64> ends;
    qint64 sum = 0;
    for (const SectionState& s : sections) ends.append(sum += s.timeLimitSeconds);
    return ends;
}

// With end times 600, 1500 and 1800, second 599 gives section 0, second 600 gives section 1, and
// second 1800 gives the last section, 2. A section with a limit of 0 ends where the one before it
// ends, so it is passed over unless it is the last.
int ExamState::sectionIndexForElapsed(qint64 seconds) const {
    const QList<qint64> ends = sectionEndTimes();
    for (int i = 0; i < ends.size(); ++i)
        if (ends.at(i) > seconds) return i;
    return int(ends.size()) - 1;
}

// An index of 0 or less gives 0, and one past the end gives the sum of all limits.
qint64 ExamState::sectionStartSeconds(int index) const {
    qint64 sum = 0;
    for (int i = 0; i < index && i < sections.size(); ++i) sum += sections.at(i).timeLimitSeconds;
    return sum;
}

qint64 ExamState::currentSectionRemainingSeconds() const {
    if (currentSectionIndex < 0 || currentSectionIndex >= sections.size()) return 0;
    // The range check above must come first, because QList::at needs a valid index.
    const qint64 end = sectionEndTimes().at(currentSectionIndex);
    // With limits of 600 and 900, section 1 at second 700 has 1500 - 700 = 800 seconds left. If
    // the clock has passed the section's end before the index moves on, the result stays at 0.
    return std::clamp<qint64>(end - elapsedSeconds(), 0, qMax<qint64>(0, totalSeconds));
}

Json ExamState::toJson() const {
    Json list = Json::array();
    for (const SectionState& s : sections) list.push_back(s.toJson());
    return Json{{"exam_id", toStd(examId)},
                {"attempt_id", toStd(attemptId)},
                {"exam_name", toStd(examName)},
                {"started_at", toStd(startedAt.toIso())},
                {"total_seconds", totalSeconds},
                {"sections", list},
                {"device_id", toStd(deviceId)},
                {"cur_section", currentSectionIndex},
                {"cur_question", currentQuestionIndex},
                {"status", toStd(examStatusName(status))},
                {"last_saved", toStd(lastSavedAt.toIso())},
                {"save_count", saveCount},
                {"is_section_based", isSectionBased}};
}

// dump without an indent gives compact text on a single line.
QString ExamState::toJsonString() const { return QString::fromStdString(toJson().dump()); }

ExamState ExamState::fromJson(const Json& json) {
    expectObject(json, "ExamState");
    static constexpr std::array<ExamStatus, 4> all{ExamStatus::inProgress, ExamStatus::completed, ExamStatus::submitting,
                                                   ExamStatus::abandoned};
    ExamState s;
    s.examId = required(text(json, "exam_id"), "exam_id");
    s.attemptId = required(text(json, "attempt_id"), "attempt_id");
    s.examName = text(json, "exam_name").value_or(QString());
    const QString started = required(text(json, "started_at"), "started_at");
    const std::optional<IsoInstant> startedAt = IsoInstant::parse(started);
    // The start has no fallback, unlike the other moments, because without an anchor elapsedMs is
    // measured from it.
    if (!startedAt) throw ModelReadError("started_at", "an ISO-8601 date-time", "unparsable text");
    s.startedAt = *startedAt;
    s.totalSeconds = required(integer(json, "total_seconds"), "total_seconds");
    s.sections = exam_state_detail::listOf<SectionState>(json, "sections");
    s.deviceId = text(json, "device_id").value_or(QString());
    s.currentSectionIndex = exam_state_detail::whole(json, "cur_section");
    s.currentQuestionIndex = exam_state_detail::whole(json, "cur_question");
    s.saveCount = integer(json, "save_count").value_or(0);
    s.status = exam_state_detail::byName(valueAt(json, "status"), all, &examStatusName, ExamStatus::inProgress);
    // A missing or unreadable save time becomes the moment of reading, so two reads of such a text
    // can differ under sameRecord.
    s.lastSavedAt = exam_state_detail::lenientInstant(json, "last_saved").value_or(IsoInstant::now());
    s.isSectionBased = boolean(json, "is_section_based").value_or(false);
    return s;
}

ExamState ExamState::fromJsonString(const QString& text) {
    const Json json = parse(text.toStdString());
    // An array, a bare number or unparsable text ends here with the same error type that fromJson
    // throws for a bad key.
    if (json.is_discarded() || !json.is_object()) throw ModelReadError("state", "a JSON object", "other text");
    return fromJson(json);
}

bool ExamState::sameRecord(const ExamState& o) const {
    // The fields are listed by hand, so a new stored field has to be added here as well as in
    // toJson and fromJson. Sections compare in depth, down to each answer.
    return examId == o.examId && attemptId == o.attemptId && examName == o.examName && startedAt == o.startedAt &&
           totalSeconds == o.totalSeconds && sections == o.sections && deviceId == o.deviceId &&
           currentSectionIndex == o.currentSectionIndex && currentQuestionIndex == o.currentQuestionIndex &&
           status == o.status && lastSavedAt == o.lastSavedAt && saveCount == o.saveCount &&
           isSectionBased == o.isSectionBased;
}
