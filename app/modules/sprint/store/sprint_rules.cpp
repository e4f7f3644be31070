#include "app/modules/sprint/store/sprint_rules.h"

#include <QDateTime>
#include <QPair>
#include <QRegularExpression>
#include <algorithm>

#include "app/helpers/clock.h"

namespace {

const char* const kSprintWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kSprintMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kSprintBadgeMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The day's date is a calendar date; read with a midnight time as a local date-time.
QDate sprintLocalDate(const QString& date) {
    return QDateTime::fromString(date + QStringLiteral("T00:00:00"), Qt::ISODate).date();
}

}  // namespace

QString SprintRules::fmtDuration(qint64 s) {
    if (s < 1) return QStringLiteral("0s");
    if (s < 60) return QStringLiteral("%1s").arg(s);
    return QStringLiteral("%1m %2s").arg(s / 60).arg(s % 60);
}

QString SprintRules::fmtClock(qint64 s) {
    if (s < 0) s = 0;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString SprintRules::humanDate(const QString& d) {
    if (d.isEmpty()) return QStringLiteral("Today");
    const QDate day = sprintLocalDate(d);
    if (!day.isValid()) return d;
    return QStringLiteral("%1, %2 %3 %4")
        .arg(QLatin1String(kSprintWeekdays[day.dayOfWeek() - 1]))
        .arg(day.day())
        .arg(QLatin1String(kSprintMonths[day.month() - 1]))
        .arg(day.year());
}

QPair<QString, QString> SprintRules::dateBadge(const QString& quizDate) {
    QDate day = sprintLocalDate(quizDate);
    if (!day.isValid()) day = Clock::now().toLocalTime().date();
    return {QString::number(day.day()), QLatin1String(kSprintBadgeMonths[day.month() - 1])};
}

QString SprintRules::cleanText(const QString& t) {
    if (t.isEmpty()) return t;
    // Word documents pasted into the bank leave their pictures' alt texts and file names behind.
    static const QRegularExpression altText(QStringLiteral(R"([-—–]{2,}\s*Image alt text\s*[-—–>:→]+[^-—–\n]*[-—–]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression caption(QStringLiteral(R"(Description automatically generated[^<\n]*)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mediaFile(QStringLiteral(R"(\bmedia/image\d*\.\w+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rule(QStringLiteral("[-—–]{4,}"));
    static const QRegularExpression blankLines(QStringLiteral(R"(\n{3,})"));
    QString out = t;
    out.remove(altText);
    out.remove(caption);
    out.remove(mediaFile);
    out.remove(rule);
    out.replace(blankLines, QStringLiteral("\n\n"));
    return out.trimmed();
}

QString SprintRules::imgUrl(const QString& p, const QString& publicRoot) {
    if (p.startsWith(QLatin1String("http"))) return p;
    return publicRoot + QLatin1Char('/') + p;
}

QString SprintRules::cut(const QString& text, int limit) { return text.size() > limit ? text.left(limit) + QStringLiteral("…") : text; }

QString SprintRules::optionLetter(int index) { return QString(QChar(u'A' + std::clamp(index, 0, 5))); }

double SprintRules::ratio(qint64 m, qint64 maximum) {
    if (maximum < 1) return 0;
    return double(std::clamp<qint64>(m, 0, maximum)) / double(maximum);
}

SprintTone SprintRules::scoreTone(qint64 m, qint64 maximum) {
    if (ratio(m, maximum) >= 0.8) return SprintTone::success;
    return m < 0 ? SprintTone::danger : SprintTone::warning;
}

QString SprintRules::scoreMessage(qint64 m, qint64 maximum) {
    const double r = ratio(m, maximum);
    if (r >= 1.0) return QStringLiteral("Perfect Sprint! Outstanding!");
    if (r >= 0.75) return QStringLiteral("Excellent work!");
    if (r >= 0.5) return QStringLiteral("Good job!");
    if (r >= 0.25) return QStringLiteral("Not bad, keep going!");
    if (m < 0) return QStringLiteral("Tough round! Review the solutions.");
    return QStringLiteral("Keep studying!");
}

SprintStatus SprintRules::status(const QString& selected, bool correct) {
    if (selected.isEmpty()) return SprintStatus::unanswered;
    return correct ? SprintStatus::correct : SprintStatus::wrong;
}

SprintTone SprintRules::statusTone(SprintStatus s) {
    switch (s) {
    case SprintStatus::unanswered: return SprintTone::muted;
    case SprintStatus::wrong: return SprintTone::danger;
    case SprintStatus::correct: return SprintTone::success;
    }
    return SprintTone::muted;
}

QString SprintRules::markText(SprintStatus s) {
    switch (s) {
    case SprintStatus::unanswered: return QStringLiteral("0");
    case SprintStatus::wrong: return QStringLiteral("−1");
    case SprintStatus::correct: return QStringLiteral("+4");
    }
    return QStringLiteral("0");
}

QString SprintRules::signedMarks(qint64 marks) { return marks > 0 ? QStringLiteral("+%1").arg(marks) : QString::number(marks); }

SprintTone SprintRules::marksTone(qint64 marks) {
    if (marks > 0) return SprintTone::success;
    return marks < 0 ? SprintTone::danger : SprintTone::muted;
}

QString SprintRules::initials(const QString& nickname) {
    if (nickname.isEmpty()) return QStringLiteral("?");
    return nickname.left(2).toUpper();
}

SprintTone SprintRules::difficultyTone(const QString& d) {
    if (d.compare(QLatin1String("easy"), Qt::CaseInsensitive) == 0) return SprintTone::success;
    if (d.compare(QLatin1String("tough"), Qt::CaseInsensitive) == 0) return SprintTone::danger;
    return SprintTone::warning;
}

QString SprintRules::unansweredText(int n) {
    return QString::number(n) + QStringLiteral(" question") + (n == 1 ? QString() : QStringLiteral("s")) +
           QStringLiteral(" unanswered. You can only submit once today.");
}
