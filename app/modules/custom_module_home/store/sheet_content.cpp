/*
 * Builds the texts and small JSON values for sharing, scheduling, challenge boards, import
 * previews and curated picks. The functions keep no state: each works from its arguments alone.
 * Replies are read through json_kit::valueAt and checked for type before use, so a field of
 * another kind ends in a default or an empty text. Dates go through whenLabel, both for a picked
 * time and for a challenge's deadline.
 */
#include "app/modules/custom_module_home/store/sheet_content.h"

#include <QUrl>
#include <cmath>

namespace {
QString sheetContentQuoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }
// A fraction is cut toward zero, so 3.9 gives 3; text, null and non-finite numbers give 0.
qint64 sheetContentWhole(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number_float() && std::isfinite(v.get<double>())) return qint64(std::trunc(v.get<double>()));
    return 0;
}
// Pads with a zero to two digits: 7 becomes "07", 12 stays "12".
QString sheetContentTwo(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

namespace share_texts {
QString shareCodeText(const QString& moduleName, const QString& code) {
    return QStringLiteral("Join my Morventa ZQD module ") + sheetContentQuoted(moduleName) + QStringLiteral(". Use code: ") + code;
}
QString challengeText(const QString& moduleName, const QString& challengeId) {
    return QStringLiteral("Take my Morventa ZQD challenge ") + sheetContentQuoted(moduleName) + QStringLiteral(". Open in app — join code: ") +
           challengeId;
}
QString shareLinkMessage(const QString& moduleName, const QString& link) {
    return QStringLiteral("Try my Morventa custom module — ") + sheetContentQuoted(moduleName) +
           QStringLiteral(". Tap to import it into your app: ") + link;
}
QString chatLink(const QString& message) {
    // Encoding keeps spaces, "&" and "#" in the message from ending the text parameter: "a b&c"
    // becomes "a%20b%26c". The encoded bytes are plain ASCII, so reading them as Latin-1 loses
    // nothing.
    return QStringLiteral("https://wa.me/?text=") + QString::fromLatin1(QUrl::toPercentEncoding(message));
}
}  // namespace share_texts

namespace schedule_content {
QString whenLabel(const std::optional<QDateTime>& when) {
    if (!when) return QStringLiteral("Pick date + time");
    const QDate d = when->date();
    const QTime t = when->time();
    // The first arg call fills %1 with the year; the second fills the four remaining markers
    // together, in number order.
    return QStringLiteral("%1-%2-%3 · %4:%5").arg(d.year()).arg(sheetContentTwo(d.month()), sheetContentTwo(d.day()), sheetContentTwo(t.hour()),
                                                   sheetContentTwo(t.minute()));
}
Json body(const QDateTime& when, const QString& repeatRule) {
    // The server takes the student's wall-clock time as written, without a zone.
    const QDate d = when.date();
    const QTime t = when.time();
    // Seconds are written as zero whatever `when` holds, so 07:30:45 on 5 March 2026 is sent as
    // "2026-03-05T07:30:00.000".
    const QString at = QStringLiteral("%1-%2-%3T%4:%5:00.000")
                           .arg(d.year(), 4, 10, QLatin1Char('0'))
                           .arg(sheetContentTwo(d.month()), sheetContentTwo(d.day()), sheetContentTwo(t.hour()), sheetContentTwo(t.minute()));
    return Json{{"scheduled_at", at.toStdString()}, {"repeat_schedule", repeatRule.toStdString()}};
}
}  // namespace schedule_content

namespace challenge_content {
QString deadlineText(const Json& challenge) {
    const Json& v = json_kit::valueAt(challenge, "deadline");
    if (!v.is_string()) return QStringLiteral("—");
    // The parsed value keeps the offset of the text, and whenLabel reads its date and time without
    // converting: "2026-03-05T07:30:00.000Z" shows 07:30 on a machine in any zone.
    const QDateTime at = QDateTime::fromString(QString::fromStdString(v.get<std::string>()), Qt::ISODateWithMs);
    if (!at.isValid()) return QStringLiteral("—");
    // Shown in the zone the text states (a UTC time stays UTC).
    return schedule_content::whenLabel(at);
}
Row row(const Json& entry) {
    Row r;
    r.rank = sheetContentWhole(entry, "rank");
    r.line = QStringLiteral("Score %1 · %2/%3").arg(sheetContentWhole(entry, "score")).arg(sheetContentWhole(entry, "correct")).arg(sheetContentWhole(entry, "total"));
    const Json& acc = json_kit::valueAt(entry, "accuracy");
    const double accuracy = acc.is_number() ? acc.get<double>() : 0.0;
    // Adding 0.5 before floor rounds halves up: 66.4 gives 66 and 72.5 gives 73. The percent sign
    // after %1 has no digit behind it, so arg leaves it in the text.
    r.accuracy = QStringLiteral("%1% accuracy").arg(qint64(std::floor(accuracy + 0.5)));
    return r;
}
QList<Json> rows(const Json& data) {
    QList<Json> out;
    const Json& list = json_kit::valueAt(data, "leaderboard");
    if (!list.is_array()) return out;
    // Members that are not objects are skipped, so row gets entries it can look fields up in.
    for (const Json& e : list)
        if (e.is_object()) out.append(e);
    return out;
}
}  // namespace challenge_content

namespace import_preview_content {
bool hasNonDefaultConfig(const SharePreview& p) {
    // An absent setting counts as its default, so only a value that is present and different makes
    // this true.
    const auto differs = [](const std::optional<QString>& v, const char* def) { return v && *v != QLatin1String(def); };
    return differs(p.questionOrder, "random") || differs(p.repeatPolicy, "all") || differs(p.timerMode, "overall") ||
           differs(p.negativeMarkingPreset, "neet_ss") || differs(p.explanationMode, "after_each");
}
// Each setting falls back to the default that hasNonDefaultConfig compares with, and a default
// adds no chip. The two lists of defaults must change together, or a preview would report changed
// settings that match what the chips treat as normal.
QStringList configChips(const SharePreview& p) {
    QStringList out;
    const QString order = p.questionOrder.value_or(QStringLiteral("random"));
    if (order == QLatin1String("topic")) out << QStringLiteral("Grouped by topic");
    else if (order == QLatin1String("difficulty")) out << QStringLiteral("Easy → Hard");
    else if (order == QLatin1String("book")) out << QStringLiteral("Grouped by book");
    const QString repeat = p.repeatPolicy.value_or(QStringLiteral("all"));
    if (repeat == QLatin1String("unattempted")) out << QStringLiteral("New only");
    else if (repeat == QLatin1String("wrong_only")) out << QStringLiteral("Wrong only");
    else if (repeat == QLatin1String("mixed")) out << QStringLiteral("50/50 mix");
    const QString timer = p.timerMode.value_or(QStringLiteral("overall"));
    // Without a stated number of seconds the chip reads "60s per Q".
    if (timer == QLatin1String("per_question")) out << QStringLiteral("%1s per Q").arg(p.perQuestionSeconds.value_or(60));
    else if (timer == QLatin1String("no_timer")) out << QStringLiteral("No timer");
    else if (timer != QLatin1String("overall")) out << QStringLiteral("Custom timer");
    const QString marking = p.negativeMarkingPreset.value_or(QStringLiteral("neet_ss"));
    if (marking == QLatin1String("no_penalty")) out << QStringLiteral("+1 / 0");
    else if (marking == QLatin1String("none")) out << QStringLiteral("No marking");
    const QString explain = p.explanationMode.value_or(QStringLiteral("after_each"));
    if (explain == QLatin1String("after_all")) out << QStringLiteral("Explain at end");
    else if (explain == QLatin1String("never")) out << QStringLiteral("No explanations");
    return out;
}
QStringList topicChips(const QStringList& topics) {
    QStringList out = topics.mid(0, 12);
    // 12 topics give 12 chips; 15 give 13, the last being "+3 more".
    if (topics.size() > 12) out << QStringLiteral("+%1 more").arg(topics.size() - 12);
    return out;
}
QString topicCount(int n) { return QStringLiteral("%1 topic%2").arg(n).arg(n == 1 ? "" : "s"); }
QString importedLine(qint64 count) {
    // A negative count is treated like 0 and gives no line.
    if (count <= 0) return {};
    return QStringLiteral("Imported by %1 student%2 already.").arg(count).arg(count == 1 ? "" : "s");
}
}  // namespace import_preview_content

namespace curated_content {
QString metaLine(const Json& pick) {
    const Json& n = json_kit::valueAt(pick, "numberOfQuestions");
    // A null count is written as "0", so the line still starts with a number.
    const QString count = n.is_null() ? QStringLiteral("0") : json_kit::textForm(n);
    // Trimmed before the test, so a name made only of spaces leaves out the "by" part.
    const QString by = json_kit::textForm(json_kit::valueAt(pick, "curatedByName")).trimmed();
    return by.isEmpty() ? count + QStringLiteral(" Qs") : count + QStringLiteral(" Qs · by ") + by;
}
QString accuracyLine(const Json& pick) {
    const Json& v = json_kit::valueAt(pick, "averageAccuracy");
    // The type test comes first because get<double> throws on a value that is not a number.
    if (!v.is_number() || v.get<double>() <= 0) return {};
    return QStringLiteral("Avg accuracy %1%").arg(qint64(std::floor(v.get<double>() + 0.5)));
}
Opened opened(const Json& pick) {
    Opened o;
    o.id = json_kit::textForm(json_kit::valueAt(pick, "_id"));
    const Json& name = json_kit::valueAt(pick, "testName");
    // Only null brings in the stand-by name; an empty testName is passed through textForm like any
    // other value.
    o.name = name.is_null() ? QStringLiteral("Faculty Pick") : json_kit::textForm(name);
    const Json& n = json_kit::valueAt(pick, "numberOfQuestions");
    // Only a JSON integer is taken, while metaLine writes the same field through textForm.
    o.questionCount = n.is_number_integer() ? n.get<qint64>() : 0;
    const Json& d = json_kit::valueAt(pick, "timeDuration");
    o.duration = d.is_null() ? QStringLiteral("00:30:00") : json_kit::textForm(d);
    return o;
}
}  // namespace curated_content
