/*
 * Carries the planner's settings between stored preferences, the form and the plan request, and
 * turns the returned plan's JSON into display texts. The usual path starts from defaults(), lets
 * restored() put stored values over them, applies the toggles, and ends in persist() and
 * toRequest(). The current time is passed in rather than read here, so results depend on the
 * arguments alone. The planner_view functions keep no state and replace missing fields with fixed
 * texts.
 */
#include "app/modules/coach/store/planner_inputs.h"

#include <cmath>

#include "app/services/storage/preferences.h"

namespace {
// These keys name values already on the device. Changing one makes the stored value unreachable,
// and the setting falls back to its default.
const QString kHours = QStringLiteral("brain_planner.hours_per_day");
const QString kMcqs = QStringLiteral("brain_planner.mcqs_per_day");
const QString kMocks = QStringLiteral("brain_planner.total_mocks");
const QString kDays = QStringLiteral("brain_planner.study_days_per_week");
const QString kOff = QStringLiteral("brain_planner.off_days");
const QString kBooks = QStringLiteral("brain_planner.textbooks");
const QString kExam = QStringLiteral("brain_planner.exam_date");
}  // namespace

PlannerInputs PlannerInputs::defaults(const QDateTime& now) {
    PlannerInputs in;
    in.examDate = now.addMSecs(kDefaultExamMs);
    return in;
}

// Works on its own copy of `in`: a key that was never stored leaves the value passed in, so the
// caller decides the defaults.
PlannerInputs PlannerInputs::restored(PlannerInputs in, const Preferences& prefs, const QDateTime& now) {
    if (auto v = prefs.getInt(kHours)) in.hoursPerDay = *v;
    if (auto v = prefs.getInt(kMcqs)) in.mcqsPerDay = *v;
    if (auto v = prefs.getInt(kMocks)) in.totalMocks = *v;
    if (auto v = prefs.getInt(kDays)) in.studyDaysPerWeek = *v;
    if (auto list = prefs.getStringList(kOff)) {
        // Cleared as soon as a stored list exists, so a saved empty list means no off days rather
        // than the defaults.
        in.offDays.clear();
        for (const QString& text : *list) {
            bool ok = false;
            const int day = text.toInt(&ok);
            // Keeps whole numbers from 0 to 6, once each and in stored order: "1", "x", "9", "1"
            // gives just 1.
            if (ok && day >= 0 && day <= 6 && !in.offDays.contains(day)) in.offDays << day;
        }
    }
    if (auto list = prefs.getStringList(kBooks)) {
        in.textbooks.clear();
        for (const QString& code : *list)
            if (!in.textbooks.contains(code)) in.textbooks << code;
    }
    // A stored date that has passed is ignored, so the examDate passed in stays.
    if (auto ms = prefs.getInt(kExam); ms && *ms > now.toMSecsSinceEpoch()) in.examDate = QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
    return in;
}

bool PlannerInputs::persist(Preferences& prefs) const {
    QStringList off;
    for (int d : offDays) off << QString::number(d);
    // The chain stops at the first write that fails and returns false. Keys before it are then
    // already stored, while those after it keep their earlier values.
    return prefs.setInt(kHours, hoursPerDay) && prefs.setInt(kMcqs, mcqsPerDay) && prefs.setInt(kMocks, totalMocks) &&
           prefs.setInt(kDays, studyDaysPerWeek) && prefs.setStringList(kOff, off) && prefs.setStringList(kBooks, textbooks) &&
           prefs.setInt(kExam, examDate.toMSecsSinceEpoch());
}

SmartPlanInputs PlannerInputs::toRequest() const {
    SmartPlanInputs r;
    r.examDate = examDate.toLocalTime();
    r.hoursPerDay = hoursPerDay;
    r.mcqsPerDay = mcqsPerDay;
    r.totalMocks = totalMocks;
    r.studyDaysPerWeek = studyDaysPerWeek;
    r.offDays = offDays;
    r.includeTextbooks = textbooks;
    return r;
}

// Part days are dropped towards zero, so 36 hours ahead gives 1.
qint64 PlannerInputs::daysFromNow(const QDateTime& now) const { return now.msecsTo(examDate) / 86'400'000; }

qint64 PlannerInputs::daysPerMock(const QDateTime& now) const {
    // 90 days and 12 mocks give 7.5, rounded to 8. Without mocks the result is 0, which avoids
    // dividing by zero.
    return totalMocks > 0 ? std::lround(double(daysFromNow(now)) / double(totalMocks)) : 0;
}

void PlannerInputs::toggleOffDay(int day) {
    // A day switched on again goes to the end, so the list follows the order of the taps, not of
    // the week.
    if (!offDays.removeOne(day)) offDays << day;
}

void PlannerInputs::toggleTextbook(const QString& code) {
    if (!textbooks.removeOne(code)) textbooks << code;
}

namespace planner_view {

QString asText(const Json& o, const char* key, const QString& otherwise) {
    // An explicit null is treated like a missing key; otherwise dump() would show the word "null".
    if (!o.is_object() || !o.contains(key) || o[key].is_null()) return otherwise;
    const Json& v = o[key];
    // Strings are read directly because dump() would put them in quotes. Other types show their
    // JSON text, such as 12 or true.
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
}

QString headerTitle(const SmartPlanTodayRaw& plan) {
    const Json today = plan.today().value_or(Json::object());
    // value() throws on anything but an object, so the type is tested before each level is read.
    const Json phase = today.is_object() ? today.value("phase", Json()) : Json();
    const QString phaseName = phase.is_object() ? asText(phase, "name", QStringLiteral("Phase ?")) : QStringLiteral("Phase ?");
    // The three texts go into one arg() call, which replaces all places in a single pass; a "%1"
    // inside a phase name therefore stays as text.
    return QStringLiteral("Day %1 of %2 \u00b7 %3")
        .arg(asText(plan.progress(), "day", QStringLiteral("?")), asText(plan.overview(), "total_days", QStringLiteral("?")), phaseName);
}

QString headerCaption(const SmartPlanTodayRaw& plan) {
    return QStringLiteral("%1% complete \u00b7 %2 mocks \u00b7 %3h planned")
        .arg(asText(plan.progress(), "percentage", QStringLiteral("0")), asText(plan.overview(), "mocks_scheduled", QStringLiteral("0")),
             asText(plan.overview(), "total_hours_planned", QStringLiteral("0")));
}

double progressFraction(const SmartPlanTodayRaw& plan) {
    const Json p = plan.progress();
    const Json v = p.is_object() ? p.value("percentage", Json()) : Json();
    // 45 gives 0.45 and 120 is held at 1.0; a percentage sent as text counts as 0.
    return v.is_number() ? std::clamp(v.get<double>() / 100.0, 0.0, 1.0) : 0.0;
}

// `t` must be a JSON object, since value() throws on other types. 25 minutes with 10 questions
// gives "25 min · 10 Qs"; the questions and the description are left out when zero or empty.
QString taskSubtitle(const Json& t) {
    const Json minutes = t.value("estimated_minutes", Json(0));
    QString out = (minutes.is_number() ? QString::number(qint64(minutes.get<double>())) : QStringLiteral("0")) + QStringLiteral(" min");
    const Json mcqs = t.value("mcq_count", Json(0));
    if (mcqs.is_number() && mcqs.get<double>() > 0) out += QStringLiteral(" \u00b7 ") + QStringLiteral("%1 Qs").arg(qint64(mcqs.get<double>()));
    const QString description = asText(t, "description", QString());
    if (!description.isEmpty()) out += QStringLiteral("  \u00b7  ") + description;
    return out;
}

QString upcomingText(const Json& day) {
    // Only a JSON true marks an off day; 1 or the text "true" does not.
    if (day.value("is_off_day", Json(false)) == Json(true)) return QStringLiteral("Off day");
    const Json tasks = day.value("tasks", Json::array());
    return QStringLiteral("%1 tasks \u00b7 %2m \u00b7 %3Qs")
        .arg(tasks.is_array() ? qsizetype(tasks.size()) : 0)
        .arg(asText(day, "total_minutes", QStringLiteral("0")), asText(day, "total_mcqs", QStringLiteral("0")));
}

QList<Json> recentAdaptations(const SmartPlanTodayRaw& plan) {
    const Json list = plan.adaptations();
    QList<Json> out;
    if (!list.is_array()) return out;
    // Walks from the end, so the last entries come first. The index is unsigned, so the loop tests
    // i > 0 and reads i - 1 instead of counting below zero. Entries that are not objects are
    // skipped without using up one of the three places.
    for (size_t i = list.size(); i > 0 && out.size() < 3; --i)
        if (list[i - 1].is_object()) out << list[i - 1];
    return out;
}

// The index tells apart tasks of the same date, as in "2025-03-09#2". The key follows the
// position, so it points to another task if the order changes.
QString taskKey(const QString& date, int index) { return date + QLatin1Char('#') + QString::number(index); }

}  // namespace planner_view
