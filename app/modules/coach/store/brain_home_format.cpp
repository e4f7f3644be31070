/*
 * Turns the coach's readiness, prediction, decision and rationale data into display texts, icon
 * names and route arguments. The functions keep no changing state, and callers pass in the current
 * day or time. JSON readers treat a missing or null value as absent and answer with a default or
 * with nothing. For a decision's button, ctaAction picks the kind of action and routeAction then
 * gives the app route with its arguments, so both have to know the same route names.
 */
#include "app/modules/coach/store/brain_home_format.h"

#include <cmath>

namespace brain_home_format {

// Values under 60, negative ones included, stay in minutes: 59 gives "59m". From 60 on the
// remainder decides the form: 60 gives "1h", and 125 splits into 2 and 5 for "2h 5m".
QString fmtMin(qint64 minutes) {
    if (minutes < 60) return QString::number(minutes) + QLatin1Char('m');
    const qint64 h = minutes / 60, r = minutes % 60;
    if (r == 0) return QString::number(h) + QLatin1Char('h');
    return QStringLiteral("%1h %2m").arg(h).arg(r);
}

// Any band other than green or yellow, an empty one too, gets the last and most urgent text.
QString readinessHeadline(const QString& band) {
    if (band == QLatin1String("green")) return QStringLiteral("You're tracking strong.");
    if (band == QLatin1String("yellow")) return QStringLiteral("Mid-range \u2014 close gaps now.");
    return QStringLiteral("Behind. Time to focus.");
}

// An unlisted name comes back unchanged, so a new factor still shows up under its raw name.
QString factorLabel(const QString& name) {
    static const QList<QPair<QString, QString>> labels{
        {QStringLiteral("mastery"), QStringLiteral("Mastery")},   {QStringLiteral("coverage"), QStringLiteral("Coverage")},
        {QStringLiteral("mock"), QStringLiteral("Mocks")},        {QStringLiteral("consistency"), QStringLiteral("Consist.")},
        {QStringLiteral("recall"), QStringLiteral("Recall")},     {QStringLiteral("runway"), QStringLiteral("Runway")}};
    for (const auto& [key, label] : labels)
        if (key == name) return label;
    return name;
}

std::optional<RunwayLine> runwayLine(const ReadinessSnapshot& s) {
    if (!s.daysRemaining || !s.daysRequired) return std::nullopt;
    // `feasible` has three states: unknown prints a dash, true "on track" and false "behind". Only
    // a known false sets `danger`, so an unknown state is not drawn as a warning.
    const QString state = !s.feasible ? QStringLiteral("\u2014") : *s.feasible ? QStringLiteral("on track") : QStringLiteral("behind");
    RunwayLine line;
    line.danger = s.feasible.has_value() && !*s.feasible;
    // Above 365 required days the figure gives way to advice; 365 itself is still printed. Each
    // arg() call fills the lowest-numbered marker left, so the calls must keep the order of the
    // markers.
    if (*s.daysRequired <= 365)
        line.text = QStringLiteral("%1d to exam \u00b7 bottleneck needs %2d at your current pace \u00b7 %3")
                        .arg(*s.daysRemaining)
                        .arg(*s.daysRequired)
                        .arg(state);
    else
        line.text = QStringLiteral("%1d to exam \u00b7 pace too low \u2014 increase daily MCQs \u00b7 %2").arg(*s.daysRemaining).arg(state);
    return line;
}

namespace {

// lround takes halves away from zero, so 62.5 becomes 63. Anything that is not a number counts as
// 0.
qint64 roundedOrZero(const Json& v) { return v.is_number() ? qint64(std::lround(v.get<double>())) : 0; }

// A string comes back without quotes, and any other value as its JSON text, so 72.5 gives "72.5".
// Only a missing or null value uses `otherwise`; an empty string is returned as it is.
QString textOf(const Json& o, const char* key, const QString& otherwise) {
    if (!o.is_object() || !o.contains(key) || o[key].is_null()) return otherwise;
    const Json& v = o[key];
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
}

}  // namespace

// Shows a range as its middle and half its width. For [60.6, 72.2] the ends round to 61 and 72,
// the middle 66.5 to 67 and the half width 5.5 to 6, giving "Predicted 67% ±6%".
std::optional<BandPill> bandPill(const Json& p) {
    const Json band = p.is_object() ? p.value("predicted_band_pct", Json()) : Json();
    // A prediction that is not an object also leaves here, because `band` is then null. The
    // p.value() calls further down rely on that, since value() throws on anything but an object.
    if (!band.is_array() || band.size() != 2) return std::nullopt;
    const qint64 lo = roundedOrZero(band[0]), hi = roundedOrZero(band[1]);
    // An upper end that rounds to 0, or is not a number, means there is no band to draw. A lower
    // end of 0 is accepted.
    if (hi == 0) return std::nullopt;
    const qint64 mid = std::lround((lo + hi) / 2.0);
    const qint64 half = std::lround(std::abs(double(hi - lo)) / 2.0);
    const QString confidence = textOf(p, "predicted_confidence", QStringLiteral("low"));
    // Absent and unrecognised confidence values both read as low, so the pill does not claim more
    // certainty than the data gives.
    const QString label = confidence == QLatin1String("high")     ? QStringLiteral("high confidence")
                          : confidence == QLatin1String("medium") ? QStringLiteral("medium confidence")
                                                                  : QStringLiteral("low confidence");
    const Json slope = p.value("readiness_slope_pp_per_week", Json());
    QString slopeText;
    if (slope.is_number()) {
        const double v = slope.get<double>();
        // Only a positive slope needs a sign added, as a negative number prints its own: 1.5 gives
        // "+1.5pp/wk" and -2 gives "-2.0pp/wk".
        slopeText = (v > 0 ? QStringLiteral("+") : QString()) + QString::number(v, 'f', 1) + QStringLiteral("pp/wk");
    }
    const Json mocks = p.value("readiness_n_mocks_used", Json());
    const qint64 n = mocks.is_number() ? qint64(mocks.get<double>()) : 0;
    BandPill pill;
    pill.text = QStringLiteral("Predicted %1% \u00b1%2% \u00b7 %3").arg(mid).arg(half).arg(label);
    // The count of mocks is left out when it is absent or below 1, and the slope when it is not a
    // number.
    if (n >= 1) pill.text += QStringLiteral("  (n=%1)").arg(n);
    if (!slopeText.isEmpty()) pill.text += QStringLiteral("  \u00b7 ") + slopeText;
    // A missing trend becomes "unknown" and, like any other unlisted word, ends at the flat, muted
    // icon.
    const QString trend = textOf(p, "readiness_trend", QStringLiteral("unknown"));
    if (trend == QLatin1String("rising")) pill.trendIcon = QStringLiteral("trending_up"), pill.trendTone = QStringLiteral("success");
    else if (trend == QLatin1String("falling")) pill.trendIcon = QStringLiteral("trending_down"), pill.trendTone = QStringLiteral("danger");
    else pill.trendIcon = QStringLiteral("trending_flat"), pill.trendTone = QStringLiteral("muted");
    return pill;
}

QString examStat(const Json& p, const char* key, const QString& otherwise) { return textOf(p, key, otherwise) + QLatin1Char('%'); }

// A read_notes route overrides the decision's own title and names the topic if there is one.
// Without that route, a title containing "unknown notes" in any letter case is replaced by the
// general sentence.
QString effectiveTitle(const BrainDecision& d) {
    if (d.route && d.route->name == QLatin1String("read_notes")) {
        const QString t = d.route->argString("topic_name").trimmed();
        return t.isEmpty() ? QStringLiteral("You haven't read notes yet") : QStringLiteral("You haven't read ") + t + QStringLiteral(" notes");
    }
    if (d.title.toLower().contains(QLatin1String("unknown notes"))) return QStringLiteral("You haven't read notes yet");
    return d.title;
}

// These names must match the ones routeAction handles. A name added only here would make ctaAction
// report a route for which routeAction returns nothing.
bool isKnownRouteName(const QString& name) {
    return name == QLatin1String("streak_save") || name == QLatin1String("errors_clear") || name == QLatin1String("read_notes");
}

// A route, when present, decides alone: with an unknown name the button does nothing, even if the
// decision also carries a deep link.
CtaAction ctaAction(const BrainDecision& d) {
    if (d.route) return isKnownRouteName(d.route->name) ? CtaAction::route : CtaAction::none;
    return d.deepLink.isEmpty() ? CtaAction::none : CtaAction::deepLink;
}

QString ctaLabel(const BrainDecision& d) { return d.cta.isEmpty() ? QStringLiteral("Open") : d.cta; }

std::optional<RouteAction> routeAction(const BrainRoute& r) {
    if (r.name == QLatin1String("streak_save"))
        return RouteAction{QStringLiteral("brainquicklaunch"),
                           {{QStringLiteral("preset"), QStringLiteral("quick_practice")},
                            {QStringLiteral("question_ids"), r.argStringList("question_ids")},
                            {QStringLiteral("source"), QStringLiteral("brain_streak_save")}}};
    if (r.name == QLatin1String("errors_clear"))
        return RouteAction{QStringLiteral("bookmarksunified"),
                           {{QStringLiteral("tab"), QStringLiteral("errors")},
                            {QStringLiteral("preselectedItemIds"), r.argStringList("item_ids")},
                            {QStringLiteral("source"), QStringLiteral("brain_errors_clear")}}};
    // Notes open at the most specific place the arguments allow: the note itself, else the topic's
    // list, else the category screen.
    if (r.name != QLatin1String("read_notes")) return std::nullopt;
    const QString noteId = r.argString("note_id"), topicId = r.argString("topic_id"), topicName = r.argString("topic_name");
    if (!noteId.isEmpty()) {
        // The title falls back from the note's own to the topic name and then to "Notes", so the
        // reader is not opened with an empty title.
        QString title = r.argString("note_title");
        if (title.isEmpty()) title = topicName;
        if (title.isEmpty()) title = QStringLiteral("Notes");
        return RouteAction{QStringLiteral("notesreadview"),
                           {{QStringLiteral("titleId"), noteId},
                            {QStringLiteral("contentId"), noteId},
                            {QStringLiteral("contentUrl"), QString()},
                            {QStringLiteral("title"), title},
                            {QStringLiteral("topic_name"), topicName},
                            {QStringLiteral("category_name"), QString()},
                            {QStringLiteral("subcategory_name"), QString()},
                            {QStringLiteral("topicId"), topicId},
                            {QStringLiteral("isDownloaded"), false},
                            {QStringLiteral("isCompleted"), false},
                            {QStringLiteral("fromBrain"), true}}};
    }
    if (!topicId.isEmpty())
        return RouteAction{QStringLiteral("notestopiclist"), {{QStringLiteral("topicId"), topicId}, {QStringLiteral("topic_name"), topicName}}};
    return RouteAction{QStringLiteral("notescategory"), {}};
}

// `v` must hold a number, since get<double>() throws on a string; rationale checks this before
// calling.
QString formatNum(const Json& v, const QString& key) {
    const double x = v.get<double>();
    // The percent test comes first, so "estimated_accuracy" is a percentage although it also
    // starts with "estimated_". The cast drops the fraction: 72.9 becomes "72%", and a "days_"
    // value of 12.8 becomes "12".
    if (key.endsWith(QLatin1String("_pct")) || key.endsWith(QLatin1String("_accuracy")) || key.endsWith(QLatin1String("_estimate")))
        return QString::number(qint64(x)) + QLatin1Char('%');
    if (key.startsWith(QLatin1String("days_")) || key.startsWith(QLatin1String("estimated_")) || key.endsWith(QLatin1String("_min")) ||
        key.endsWith(QLatin1String("_minutes")))
        return QString::number(qint64(x));
    return QString::fromStdString(v.dump());
}

// Reason, rule and evidence get their own fields, and every other entry with a printable value
// becomes a labelled fact. Input that is not an object gives an empty result.
Rationale rationale(const Json& map) {
    Rationale out;
    if (!map.is_object()) return out;
    const auto text = [&](const char* key) {
        const Json v = map.value(key, Json());
        return v.is_null() ? QString() : v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
    };
    out.reason = text("reason");
    out.rule = text("rule");
    out.evidence = text("evidence");
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (key == QLatin1String("reason") || key == QLatin1String("rule") || key == QLatin1String("evidence")) continue;
        const Json& v = it.value();
        QString value;
        if (v.is_null()) continue;
        if (v.is_boolean()) value = v.get<bool>() ? QStringLiteral("yes") : QStringLiteral("no");
        else if (v.is_number()) value = formatNum(v, key);
        else if (v.is_string()) value = QString::fromStdString(v.get<std::string>());
        else if (v.is_array() && !v.empty()) {
            // At most three entries of a list are shown: ["a","b","c","d"] becomes "a, b, c", with
            // no mark for the rest.
            QStringList items;
            for (size_t i = 0; i < v.size() && i < 3; ++i)
                items << (v[i].is_string() ? QString::fromStdString(v[i].get<std::string>()) : QString::fromStdString(v[i].dump()));
            value = items.join(QStringLiteral(", "));
        }
        // Drops empty strings, and also empty arrays and nested objects, for which no branch above
        // sets a value.
        if (value.isEmpty()) continue;
        // replace() changes the string it is called on, hence the copy of `key`. "weak_topics"
        // becomes the label "weak topics".
        out.facts.append({QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')), value});
    }
    return out;
}

QString friendlyDay(const QDateTime& value, const QDate& today) {
    // The date is taken after conversion to local time, so a late UTC time can count as the next
    // day for the user.
    const qint64 days = today.daysTo(value.toLocalTime().date());
    if (days == 0) return QStringLiteral("today");
    if (days == 1) return QStringLiteral("tomorrow");
    static const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so subtracting one gives the array
    // index.
    return QString::fromLatin1(names[value.toLocalTime().date().dayOfWeek() - 1]);
}

// Each prepend goes in front of the earlier ones, so the checks run from least to most pressing.
// With 20 days left and both types present there are six questions: error book, streak, peak, then
// the three fixed ones. The cut to five drops the weekend question.
QStringList askSuggestions(std::optional<qint64> days, const QStringList& types) {
    QStringList out{QStringLiteral("What's my weakest topic?"), QStringLiteral("Am I ready for the next mock?"),
                    QStringLiteral("Plan my weekend study")};
    if (days) {
        if (*days <= 30) out.prepend(QStringLiteral("How do I peak in the next %1 days?").arg(*days));
        else if (*days <= 90) out.prepend(QStringLiteral("What should I prioritise in the next 4 weeks?"));
    }
    if (types.contains(QStringLiteral("streak_at_risk"))) out.prepend(QStringLiteral("How do I save my streak today?"));
    if (types.contains(QStringLiteral("error_book"))) out.prepend(QStringLiteral("What's hiding in my error book?"));
    return out.mid(0, 5);
}

QString examChip(const std::optional<QDateTime>& exam, const QDateTime& now) {
    if (!exam) return QStringLiteral("Set");
    // Whole 24-hour spans are counted, not calendar days: 47 hours ahead gives "1d" and 23 hours
    // ahead gives "Today".
    const qint64 d = now.msecsTo(*exam) / 86'400'000;  // truncated toward zero
    return d > 0 ? QString::number(d) + QLatin1Char('d') : QStringLiteral("Today");
}

}  // namespace brain_home_format
