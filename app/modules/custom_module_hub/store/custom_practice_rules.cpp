#include "app/modules/custom_module_hub/store/custom_practice_rules.h"
#include "app/services/practice/answer_accuracy.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "app/modules/attempt_engine/attempt_engine.h"

namespace custom_practice_rules {

int parseTimeToMinutes(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 30;
    if (t.contains(QLatin1Char(':'))) {
        const QStringList parts = t.split(QLatin1Char(':'));
        bool ok = false;
        int hours = parts.value(0).trimmed().toInt(&ok);
        if (!ok) hours = 0;
        int minutes = parts.size() > 1 ? parts[1].trimmed().toInt(&ok) : 0;
        if (!ok) minutes = 0;
        return hours * 60 + minutes;
    }
    bool ok = false;
    const int minutes = t.toInt(&ok);
    return ok ? minutes : 30;
}

std::optional<QDateTime> parseLastPracticeDate(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (iso.isValid()) return iso.toLocalTime();
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.size() <= 2) return std::nullopt;
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    const int month = int(months.indexOf(parts[1])) + 1;  // exact case: "may" does not read
    const int year = parts[2].toInt(&yearOk);
    const QDate date(year, month, day);
    if (!dayOk || !yearOk || month < 1 || !date.isValid()) return std::nullopt;
    return QDateTime(date, QTime(0, 0));
}

bool practiceStarted(const McqExamData& data) { return !data.isPractice; }

bool testAttempted(const McqExamData& data) { return !data.isAttempt; }

const PracticeReport& practiceRecord(const McqExamData& data) { return data.practiceSession ? *data.practiceSession : data.practiceReport; }

int poolSize(qint64 numberOfQuestions, const McqExamData& data) {
    return int(numberOfQuestions >= 1 ? numberOfQuestions : data.totalQuestions);
}

PracticeState buildState(const McqExamData& data, int pool, const McqSessionState* pausedPractice) {
    const PracticeReport& r = practiceRecord(data);
    const int answered = int(r.attemptedQuestion);
    if (!practiceStarted(data) || answered == 0) return PracticeState::notStarted();
    PracticeSessionStats s;
    s.sessionId = r.userExamId;
    s.status = pool < 1 || answered < pool ? PracticeStatus::inProgress : PracticeStatus::completed;
    s.totalQuestions = pool;
    s.answeredCount = answered;
    s.correctCount = int(r.correctAnswersCount);
    s.wrongCount = int(r.incorrectAnswersCount);
    s.bookmarkedCount = int(r.bookmarkCount);
    if (answered >= 1) s.accuracy = answer_accuracy::percent(s.correctCount, s.wrongCount);
    if (s.status == PracticeStatus::inProgress)
        s.resumeQuestionIndex = pausedPractice ? pausedPractice->resumeQuestionIndex() : answered;
    s.lastActiveAt = parseLastPracticeDate(data.lastPracticeTime);
    return PracticeState::of(s);
}

std::optional<practice_insights::PracticeRecommendation> buildRecommendation(const PracticeState& state) {
    practice_insights::PracticeRecommendation rec;
    if (state.status == PracticeStatus::notStarted || !state.stats) {
        rec.tone = QStringLiteral("info");
        rec.headline = QStringLiteral("Start with practice");
        rec.body = QStringLiteral("Answer one question at a time with instant explanations. Save and resume anytime.");
        rec.actionKey = QStringLiteral("start");
        return rec;
    }
    if (state.status != PracticeStatus::inProgress) return std::nullopt;
    const PracticeSessionStats& s = *state.stats;
    const int rate = s.answeredCount > 0 ? int(std::lround(double(s.wrongCount) / s.answeredCount * 100.0)) : 0;
    if (rate < 50 || s.wrongCount < 2) return std::nullopt;
    rec.tone = QStringLiteral("warn");
    rec.headline = QStringLiteral("%1% error rate \u2014 pause and review").arg(rate);
    rec.body = QStringLiteral("%1 of %2 wrong. Drill those before continuing \u2014 they likely repeat concepts.")
                   .arg(s.wrongCount)
                   .arg(s.answeredCount);
    rec.actionKey = QStringLiteral("practice_wrong");
    rec.actionLabel = QStringLiteral("Drill %1 Wrong").arg(s.wrongCount);
    return rec;
}

}  // namespace custom_practice_rules
