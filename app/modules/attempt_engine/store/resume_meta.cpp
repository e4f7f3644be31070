/*
 * Works out what a row for resuming a session shows: title, type label, colour, position and the
 * time it was left. resolveResumeMeta gathers these from the helpers, which read the session and,
 * for sections, its saved paper. The shown type can differ from the stored one, but section checks
 * use the stored type. No state is kept between calls, and the wording for a left or paused
 * session depends on whether its clock runs on.
 */
#include "app/modules/attempt_engine/store/resume_meta.h"

#include <QRegularExpression>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"

using namespace json_kit;

namespace {
namespace resume_meta_detail {

// The saved paper as a JSON object, or a non-object when there is none or it does not decode.
Json paperObject(const McqSessionState& session) {
    // The default value is JSON null, so callers need just one is_object check for a missing paper
    // and for one of another shape.
    if (!session.paperJson || session.paperJson->isEmpty()) return Json();
    const Json paper = parse(session.paperJson->toStdString());
    return paper.is_object() ? paper : Json();
}

bool nonEmptyList(const Json& v) { return v.is_array() && !v.empty(); }

QString clockPart(const QDateTime& t) {
    const int hour = t.time().hour();
    // Hours 0 and 12 both show as 12: 00:05 gives "12:05 AM" and 13:05 gives "1:05 PM".
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3").arg(hour12).arg(t.time().minute(), 2, 10, QLatin1Char('0')).arg(hour < 12 ? "AM" : "PM");
}

}  // namespace resume_meta_detail
}  // namespace


namespace resume_meta {

// True for a mock with a time limit that is not a practice mock. The two wordings below rest on
// it, so a running mock is called left and in progress, never paused.
bool clockRunsWhileLeft(const McqSessionState& session) {
    return session.sessionType == McqSessionType::mock && session.totalTimeLimitSeconds > 0 && !PausedSessionResumer::isPracticeMock(session);
}

QString leftAtText(const McqSessionState& session, const QDateTime& time) {
    return (clockRunsWhileLeft(session) ? QStringLiteral("Left ") : QStringLiteral("Paused ")) + formatPausedAt(time);
}

QString sectionStateSuffix(const McqSessionState& session) {
    return clockRunsWhileLeft(session) ? QStringLiteral(" in progress") : QStringLiteral(" paused");
}

QString formatPausedAt(const QDateTime& time) {
    // Brought to local time first, because "today" and "yesterday" are decided by calendar date
    // and not by hours passed.
    const QDateTime t = time.toLocalTime();
    const QDateTime now = Clock::now();
    if (t.date() == now.date()) return resume_meta_detail::clockPart(t) + QStringLiteral(" today");
    // At 09:00 on 10 May, a session left at 23:30 the evening before shows "11:30 PM yesterday".
    if (t.date() == now.addSecs(-86'400).date()) return resume_meta_detail::clockPart(t) + QStringLiteral(" yesterday");
    // Day before month and no year: 7 May at 14:05 gives "7/5 · 2:05 PM".
    return QStringLiteral("%1/%2 · %3").arg(t.date().day()).arg(t.date().month()).arg(resume_meta_detail::clockPart(t));
}

bool paperLooksSectioned(const McqSessionState& session) {
    // The name is checked first, which spares parsing the paper when it already ends in the
    // suffix.
    const QString name = session.examName.trimmed();
    if (name.endsWith(QStringLiteral("— Sections")) || name.endsWith(QStringLiteral("- Sections"))) return true;
    const Json paper = resume_meta_detail::paperObject(session);
    if (!paper.is_object()) return false;
    // The comparison is by type as well as value, so the text "true" or the number 1 does not
    // match.
    if (valueAt(paper, "isSection") == Json(true)) return true;
    if (valueAt(paper, "mode") == Json("sectioned")) return true;
    if (resume_meta_detail::nonEmptyList(valueAt(paper, "sectiondata"))) return true;
    const Json& test = valueAt(paper, "test");
    // Only the first question is looked at; a section key on a later one does not count.
    if (!resume_meta_detail::nonEmptyList(test) || !test.front().is_object()) return false;
    return !valueAt(test.front(), "sectionId").is_null() || !valueAt(test.front(), "section").is_null();
}

// Tests go by the stored section index, whereas detectSectionMode covers mocks and goes by the
// name and the paper.
bool isSectionWiseTest(const McqSessionState& session) {
    return session.sessionType == McqSessionType::test && session.currentSectionIndex.has_value();
}

bool detectSectionMode(const McqSessionState& session) {
    return session.sessionType == McqSessionType::mock && paperLooksSectioned(session);
}

std::optional<QString> resolveSectionLabel(const McqSessionState& session) {
    const Json paper = resume_meta_detail::paperObject(session);
    if (!paper.is_object()) return std::nullopt;
    const Json& sections = valueAt(paper, "sectiondata");
    if (!resume_meta_detail::nonEmptyList(sections)) return std::nullopt;
    // Counts questions up to and including the current section. With sections of 20 and 30 and
    // index 25, the total is 20 after the first, so the search goes on; it is 50 after the second,
    // which gives section B.
    qint64 runningTotal = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Json& entry = sections.at(i);
        // A skipped entry still uses up its letter, since the letter comes from the place in the
        // list.
        if (!entry.is_object()) continue;
        // "test" is read only when "questions" is absent or null. A section with neither adds 0
        // and can never be the match.
        const Json& questions = valueAt(entry, "questions").is_null() ? valueAt(entry, "test") : valueAt(entry, "questions");
        runningTotal += questions.is_array() ? qint64(questions.size()) : 0;
        if (session.currentQuestionIndex >= runningTotal) continue;
        const QChar letter(char16_t(65 + i));
        QString name;
        // The first key that is not null decides, even if its text is empty; the label is then
        // just the letter.
        for (const char* key : {"section_name", "name", "title"}) {
            const Json& v = valueAt(entry, key);
            if (!v.is_null()) {
                name = textForm(v);
                break;
            }
        }
        return name.isEmpty() ? QStringLiteral("Section %1").arg(letter) : QStringLiteral("Section %1 · %2").arg(QString(letter), name);
    }
    // The index lies past the last counted question; resolveResumeMeta then falls back to the
    // question number.
    return std::nullopt;
}

QString resolveTitle(const QString& examName) {
    // Accepts either dash and any spacing, but only at the end: "Biology — Sections" becomes
    // "Biology", while "Sections" alone stays.
    static const QRegularExpression suffix(QStringLiteral("\\s*[—-]\\s*Sections\\s*$"));
    QString title = examName;
    title.remove(suffix);
    title = title.trimmed();
    // A name that was blank or nothing but the suffix would leave the row without a title.
    return title.isEmpty() ? QStringLiteral("Untitled exam") : title;
}

ResumeColor typeColor(McqSessionType type) {
    switch (type) {
    case McqSessionType::practice:
    // Practice and test share one result with the flag set and no colour number of their own.
    case McqSessionType::test: return ResumeColor{true, 0};
    case McqSessionType::mock: return ResumeColor{false, 0xFFE85A1A};
    case McqSessionType::customPractice: return ResumeColor{false, 0xFFA569BD};
    case McqSessionType::customTest: return ResumeColor{false, 0xFF8E44AD};
    case McqSessionType::bookmarkPractice: return ResumeColor{false, 0xFF2980B9};
    case McqSessionType::errorBook: return ResumeColor{false, 0xFFC0392B};
    case McqSessionType::challenge: return ResumeColor{false, 0xFFE89B20};
    case McqSessionType::vozaza: return ResumeColor{false, 0xFF16A085};
    }
    // The switch has no default, so a compiler can warn when a new type lacks a case; this line
    // covers a value outside the enum.
    return ResumeColor{true, 0};
}

QString typeLabel(McqSessionType type) {
    switch (type) {
    // The word the session's cards use too: one session, one name wherever it is offered.
    case McqSessionType::practice: return QStringLiteral("PRACTICE");
    case McqSessionType::test: return QStringLiteral("TEST");
    case McqSessionType::mock: return QStringLiteral("MOCK");
    case McqSessionType::customPractice: return QStringLiteral("CUSTOM PRACTICE");
    case McqSessionType::customTest: return QStringLiteral("CUSTOM");
    case McqSessionType::bookmarkPractice: return QStringLiteral("BOOKMARKS");
    case McqSessionType::errorBook: return QStringLiteral("ERROR BOOK");
    case McqSessionType::challenge: return QStringLiteral("CHALLENGE");
    case McqSessionType::vozaza: return QStringLiteral("VOZAZA");
    }
    return QString();
}

// The stored exam type can change how a session is shown. For practice, any non-empty exam type
// decides; a custom test changes only if its exam type maps to bookmarks. The session itself is
// not altered.
McqSessionType shownType(const McqSessionState& session) {
    if (session.sessionType == McqSessionType::practice && session.examType && !session.examType->isEmpty())
        return McqSessionTypeX::shownAsForTestType(*session.examType);
    // A test of bookmarks sat in the practice player is kept as a custom test naming its bookmarks.
    if (session.sessionType == McqSessionType::customTest && session.examType &&
        McqSessionTypeX::shownAsForTestType(*session.examType) == McqSessionType::bookmarkPractice)
        return McqSessionType::bookmarkPractice;
    return session.sessionType;
}

ResumeRowMeta resolveResumeMeta(const McqSessionState& session) {
    ResumeRowMeta meta;
    meta.color = typeColor(shownType(session));
    meta.typeLabel = typeLabel(shownType(session));
    meta.isSectioned = detectSectionMode(session);
    meta.title = resolveTitle(session.examName);
    if (meta.isSectioned) meta.positionLabel = resolveSectionLabel(session);
    // Used for unsectioned sessions and when no section was found. The index starts at 0, so index
    // 0 shows "Question 1"; with no questions the label stays empty.
    if (!meta.positionLabel && session.totalQuestions >= 1) meta.positionLabel = QStringLiteral("Question %1").arg(session.questionToResume() + 1);
    meta.pausedTime = session.leftAt();
    return meta;
}

}  // namespace resume_meta
