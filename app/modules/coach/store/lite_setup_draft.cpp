/*
 * Collects the answers of a six-step setup wizard, decides when a step may be left, and converts
 * the answers to a LiteSetup at the end. The choices on offer come from fixed lists, and the draft
 * stores their keys or texts, so both sides must be spelled alike. The lite_format functions are
 * independent of the draft and only turn dates, times and numbers into display texts.
 */
#include "app/modules/coach/store/lite_setup_draft.h"

#include <algorithm>
#include <cmath>

// Steps count from 0. Only the exam date (2), the daily hours (3) and the sources (5) can hold the
// student back; the other steps have usable defaults or optional answers.
bool LiteSetupDraft::canAdvance() const {
    if (step == 2) return examDate.has_value();
    if (step == 3) return dailyHours > 0;
    if (step == 5) return !sources.isEmpty();
    return true;
}

void LiteSetupDraft::toggleSource(const QString& source) {
    // removeOne reports whether the source was in the list, so one call both tests and removes. A
    // source chosen again goes to the end, which makes the order that of the taps.
    if (!sources.removeOne(source)) sources << source;
}

void LiteSetupDraft::chooseSubject(const QString& key) {
    subject = key;
    // The specialities on offer depend on the subject, so an earlier choice may not belong to the
    // new one. It is cleared even when the same subject is chosen again.
    targetSpeciality.reset();
}

LiteSetup LiteSetupDraft::toSetup() const {
    LiteSetup s;
    if (examDate) s.examDate = QDateTime(*examDate, QTime(0, 0));  // local midnight
    // The name is looked up by type, so "custom" gives "Custom Exam". A type outside the list
    // leaves the name at LiteSetup's own default.
    for (const Exam& e : exams())
        if (e.type == examType) s.examName = e.name;
    s.examType = examType;
    s.subject = subject;
    s.targetSpeciality = targetSpeciality;
    s.dailyHours = dailyHours;
    s.studyDaysPerWeek = studyDaysPerWeek;
    s.sessionLengthMinutes = sessionMinutes;
    s.notificationTime = lite_format::formatTimeOfDay(wakeUp);
    s.studySources = sources;
    return s;
}

// Each row is title, subtitle, type and name. Types must stay unique, because toSetup() finds the
// name through them and would take the last match.
const QList<LiteSetupDraft::Exam>& LiteSetupDraft::exams() {
    static const QList<Exam> list{
        {QStringLiteral("NEET SS"), QStringLiteral("Surgical Superspecialties"), QStringLiteral("neet_ss"), QStringLiteral("NEET SS")},
        {QStringLiteral("INI SS-ET"), QStringLiteral("AIIMS Superspecialty"), QStringLiteral("ini_ss_et"), QStringLiteral("INI SS-ET")},
        {QStringLiteral("NEET PG"), QStringLiteral("PG entrance"), QStringLiteral("neet_pg"), QStringLiteral("NEET PG")},
        {QStringLiteral("INICET"), QStringLiteral("AIIMS PG"), QStringLiteral("inicet"), QStringLiteral("INICET")},
        {QStringLiteral("Other"), QStringLiteral("Custom exam"), QStringLiteral("custom"), QStringLiteral("Custom Exam")}};
    return list;
}

QList<QPair<QString, QString>> LiteSetupDraft::subjects() {
    return {{QStringLiteral("Surgery"), QStringLiteral("surgery")}, {QStringLiteral("Medicine"), QStringLiteral("medicine")},
            {QStringLiteral("Pediatrics"), QStringLiteral("pediatrics")}, {QStringLiteral("OBG"), QStringLiteral("obg")}};
}

// The keys are those of subjects(); any other key gives an empty list. A subject added there needs
// its own branch here.
QStringList LiteSetupDraft::specialities(const QString& subject) {
    if (subject == QLatin1String("surgery"))
        return {"GI Surgery", "HPB Surgery", "Cardiothoracic Surgery", "Neuro Surgery", "Pediatric Surgery", "Urology", "Plastic Surgery", "Vascular Surgery"};
    if (subject == QLatin1String("medicine"))
        return {"Cardiology", "Nephrology", "Neurology", "Gastroenterology", "Endocrinology", "Hematology", "Pulmonology", "Rheumatology"};
    if (subject == QLatin1String("pediatrics")) return {"Neonatology", "Paediatric Cardiology", "Paediatric Neurology"};
    if (subject == QLatin1String("obg")) return {"Reproductive Medicine", "Maternal Fetal Medicine", "Gynaec Oncology"};
    return {};
}

// The draft's default sources must match two of these texts exactly, since toggleSource() compares
// the text itself.
QStringList LiteSetupDraft::allSources() {
    // The two chips between the app's own and the notes name no other company's product.
    return {QStringLiteral("Textbooks"), QStringLiteral("Morventa ZQD"), QStringLiteral("Another question bank"),
            QStringLiteral("Video lectures"), QStringLiteral("Coaching Notes"), QStringLiteral("Self-made Notes")};
}

namespace lite_format {

QString formatTimeOfDay(const QTime& t) { return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0')); }

QString monthName(int month) {
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Clamping keeps the index inside the table: month 0 reads as "Jan" and 13 as "Dec".
    return QString::fromLatin1(names[std::clamp(month, 1, 12) - 1]);
}

QString dateText(const QDate& d) { return QStringLiteral("%1 %2 %3").arg(d.day()).arg(monthName(d.month())).arg(d.year()); }

// The division drops part days, so 36 hours ahead gives 1. Tomorrow's midnight is usually less
// than a day away and gives 0.
qint64 daysUntil(const QDate& date, const QDateTime& now) { return now.msecsTo(QDateTime(date, QTime(0, 0))) / 86'400'000; }

// Each limit belongs to the nearer phase: 14 days is still the peak and 15 is sharpen. Negative
// counts, for a date already past, also land in the peak phase.
QString phaseOf(qint64 days) {
    if (days <= 14) return QStringLiteral("Peak phase");
    if (days <= 30) return QStringLiteral("Sharpen phase");
    if (days <= 60) return QStringLiteral("Strengthen phase");
    if (days <= 120) return QStringLiteral("Build phase");
    return QStringLiteral("Foundation phase");
}

// A whole value drops its decimal: 4.0 gives "4 hours / day" and 2.5 gives "2.5 hours / day".
QString hoursText(double h) { return (std::floor(h) == h ? QString::number(qint64(h)) : QString::number(h, 'f', 1)) + QStringLiteral(" hours / day"); }

QString activityLabel(const QString& type) {
    if (type == QLatin1String("reading")) return QStringLiteral("Reading");
    if (type == QLatin1String("mcq_practice")) return QStringLiteral("MCQ Practice");
    if (type == QLatin1String("video_lecture")) return QStringLiteral("Video");
    if (type == QLatin1String("revision")) return QStringLiteral("Revision");
    return type;
}

}  // namespace lite_format
