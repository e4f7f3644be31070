/*
 * Turns the raw fields of a module into the short texts and tags of its card, using pure functions
 * that hold no state. Missing input falls back to a default text or an empty result, and long
 * lists are cut, in most cases with a count of what was left out.
 */
#include "app/modules/custom_module_home/store/module_card_content.h"

namespace module_card_content {

namespace {

// Keeps order and duplicates. Names made of spaces count as non-empty and stay.
QStringList moduleCardNonEmpty(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        if (!n.isEmpty()) out << n;
    return out;
}

// A missing key or a value that is not an array adds no tags.
void moduleCardAddListTags(QList<FilterTag>& out, const Json& filters, const char* key, const QString& icon, FilterTag::Tone tone) {
    const Json& list = json_kit::valueAt(filters, key);
    if (!list.is_array()) return;
    for (const Json& value : list) out.append(FilterTag{icon, json_kit::textForm(value), tone});
}

}  // namespace

QString formatTimeAgo(const QDateTime& when, const QDateTime& now) {
    const qint64 ms = when.msecsTo(now);
    const qint64 minutes = ms / 60'000;
    // The sign is tested on the milliseconds because division rounds toward zero: 30 seconds ahead
    // would also give 0 minutes.
    if (ms < 0 || minutes < 1) return QStringLiteral("just now");
    if (minutes < 60) return QStringLiteral("%1m ago").arg(minutes);
    // Whole units are rounded down, so 119 minutes reads "1h ago". From 10080 minutes, seven full
    // days, the date is shown instead.
    if (minutes < 24 * 60) return QStringLiteral("%1h ago").arg(minutes / 60);
    if (minutes < 7 * 24 * 60) return QStringLiteral("%1d ago").arg(minutes / (24 * 60));
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    // An invalid `when` does not get here: `msecsTo` returns 0 for it, which reads "just now", so
    // the month index stays within 0 to 11.
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QLatin1String(kMonths[d.month() - 1])).arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString topicSummary(QStringList topics, QStringList chapters, QStringList subjects) {
    // Filtering comes before the choice of level, so a list holding only empty names falls through
    // to the next level. The "+n more" figures count the remaining names alone.
    topics = moduleCardNonEmpty(topics);
    chapters = moduleCardNonEmpty(chapters);
    subjects = moduleCardNonEmpty(subjects);
    const QString dot = QStringLiteral(" · ");
    if (!topics.isEmpty()) {
        QString line = topics.mid(0, 3).join(dot);
        // Five topics give three names and "+2 more".
        if (topics.size() > 3) line += QStringLiteral(" · +%1 more").arg(topics.size() - 3);
        return line;
    }
    if (!chapters.isEmpty()) {
        QString line = chapters.mid(0, 2).join(dot) + QStringLiteral(" (all topics)");
        if (chapters.size() > 2) line += QStringLiteral(" · +%1 more").arg(chapters.size() - 2);
        return line;
    }
    // Unlike the levels above, subjects past the second are dropped without a count.
    if (!subjects.isEmpty()) return subjects.mid(0, 2).join(dot) + QStringLiteral(" (all chapters)");
    return {};
}

QString metaLine(std::optional<qint64> count, const std::optional<QString>& duration) {
    // A bare figure is the module's minutes (what the builder asks for): it carries its unit, as
    // the module's own page shows it; a clock text ("00:30:00") or a worded one stands as sent.
    QString time = duration.value_or(QString()).trimmed();
    bool isFigure = false;
    // The whole text must parse as a number: "30" becomes "30 min", while "00:30:00" fails and is
    // left alone.
    time.toDouble(&isFigure);
    if (time.isEmpty()) time = QStringLiteral("—");
    else if (isFigure) time += QStringLiteral(" min");
    return QStringLiteral("%1 Qs · %2").arg(count.value_or(0)).arg(time);
}

QString cardTitle(const std::optional<QString>& name) {
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Custom Module") : trimmed;
}

QList<FilterTag> filterTags(const Json& filters) {
    QList<FilterTag> out;
    if (!filters.is_object()) return out;
    // Only a JSON boolean true counts; the text "true" or the number 1 adds no tag.
    if (json_kit::valueAt(filters, "has_image") == Json(true)) out.append(FilterTag{QStringLiteral("image"), QStringLiteral("Image"), FilterTag::Tone::accent});
    if (json_kit::valueAt(filters, "has_table") == Json(true)) out.append(FilterTag{QStringLiteral("table_chart"), QStringLiteral("Table"), FilterTag::Tone::accent});
    moduleCardAddListTags(out, filters, "difficulty", QStringLiteral("fitness_center"), FilterTag::Tone::warning);
    moduleCardAddListTags(out, filters, "source_book", QStringLiteral("menu_book"), FilterTag::Tone::success);
    moduleCardAddListTags(out, filters, "question_type", QStringLiteral("quiz"), FilterTag::Tone::skinAccent);
    return out;
}

TagStrip tagStrip(const Json& filters) {
    const QList<FilterTag> all = filterTags(filters);
    // Six tags give four shown and 2 more; with three, the maximum turns -1 into 0.
    return TagStrip{all.mid(0, 4), int(std::max<qsizetype>(0, all.size() - 4))};
}

}  // namespace module_card_content
