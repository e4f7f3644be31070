/*
 * Turns recall counts and keys into the texts, labels and icon names that are shown, without
 * keeping any changing state. The label functions look a key up in a constant table built on first
 * use and fall back to something readable for an unknown key. The milestone functions share one
 * table and depend on its ascending order.
 */
#include "app/modules/recall/store/vozaza_figures.h"

#include <QSet>

#include <QHash>
#include <algorithm>

namespace vozaza_figures {

// Counts 25 seconds an item and rounds up to whole minutes: 1 item gives 84 / 60 = 1, 3 items give
// 134 / 60 = 2, and 12 items, exactly 300 seconds, give 5.
int minutesFor(int due) { return due <= 0 ? 0 : (due * 25 + 59) / 60; }

QString dueLine(int due) {
    if (due <= 0) return QStringLiteral("You're caught up. New items appear as you practice.");
    // One item reads "1 item due · ~1 min", three read "3 items due · ~2 min".
    return QString::number(due) + QStringLiteral(" item") + (due == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" due · ~") +
           QString::number(minutesFor(due)) + QStringLiteral(" min");
}

QString outline(const VozazaSummary& summary) {
    QString out = QStringLiteral("Morventa — Vozaza Summary\n");
    // Total and minutes are taken from the summary as they are, not added up from the groups below
    // or worked out with minutesFor().
    out += QStringLiteral("%1 items still to master · ~").arg(summary.total) + QString::number(summary.approx_minutes) +
           QStringLiteral(" min\n\n");
    for (const VozazaSummaryGroup& g : summary.groups) {
        out += QStringLiteral("## ") + g.topic + QStringLiteral(" (") + QString::number(g.count) + QStringLiteral(")\n");
        for (const VozazaSummaryItem& item : g.items) {
            out += QStringLiteral("  • ") + item.front + QLatin1Char('\n');
            // An item without a back gets its bullet line alone, with no empty arrow under it.
            if (!item.back.isEmpty()) out += QStringLiteral("    → ") + item.back + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    return out;
}

namespace {
QString underscoresToBlanks(QString s) { return s.replace(QLatin1Char('_'), QLatin1Char(' ')); }
// A key missing from the table is still readable: "new_source" becomes "new source", its case
// unchanged.
QString lookup(const QHash<QString, QString>& table, const QString& key) { return table.value(key, underscoresToBlanks(key)); }
}  // namespace

// Names a single card's source, hence the singular wording; statsSourceLabel() has its own table
// for totals. "notes_summary" is only in that one and would read "notes summary" here.
QString friendlySource(const QString& source) {
    static const QHash<QString, QString> t{
        {"error_book", "Error Book"},       {"error_pattern", "Pattern alert"}, {"error_reinforcement", "Drill again"},
        {"mcq", "Core fact"},               {"mcq_trap", "Trap"},               {"mcq_differentiator", "Differentiator"},
        {"mcq_volatile", "Volatile"},       {"mcq_why_not", "Why not"},         {"notes_keyfact", "Notes"},
        {"notes_volatile", "Notes number"}, {"notes_table", "Notes table"},     {"notes_diagram", "Diagram"},
        {"video_moment", "Video moment"},   {"video_pearl", "Clinical pearl"},  {"ml_high_yield", "High-yield"},
        {"ml_peer_gap", "Peer gap"},        {"ml_concept_gap", "Concept gap"}};
    return lookup(t, source);
}

// Goes by the start of the key, so "mcq_trap" and any later "mcq_" key get the quiz icon without a
// new entry. No prefix here begins another, so the order of the tests does not matter.
QString sourceIcon(const QString& source) {
    if (source.startsWith(QLatin1String("error"))) return QStringLiteral("error_outline");
    if (source.startsWith(QLatin1String("mcq"))) return QStringLiteral("quiz");
    if (source.startsWith(QLatin1String("notes"))) return QStringLiteral("menu_book");
    if (source.startsWith(QLatin1String("video"))) return QStringLiteral("play_circle");
    if (source.startsWith(QLatin1String("ml"))) return QStringLiteral("insights");
    return QStringLiteral("psychology");
}

// Gives at most four chips, largest count first. With mcq 3, notes_keyfact 5 and mcq_trap 3 the
// order is notes, MCQs, traps.
QStringList dueChips(const QList<QPair<QString, int>>& bySource) {
    static const QHash<QString, QPair<QString, QString>> t{
        {"error_book", {"🔴", "errors"}},         {"error_reinforcement", {"🔄", "reinforce"}}, {"error_pattern", {"⚠️", "patterns"}},
        {"mcq", {"📋", "MCQs"}},                  {"mcq_trap", {"⚠️", "traps"}},               {"mcq_differentiator", {"🆚", "compare"}},
        {"mcq_volatile", {"⚡", "numbers"}},       {"mcq_why_not", {"✖", "why-not"}},           {"notes_keyfact", {"📝", "notes"}},
        {"notes_volatile", {"🔢", "note nos"}},    {"notes_table", {"📊", "tables"}},           {"video_moment", {"🎥", "videos"}},
        {"video_pearl", {"💎", "pearls"}},         {"ml_high_yield", {"🎯", "high-yield"}},     {"ml_peer_gap", {"📈", "peer gap"}},
        {"ml_concept_gap", {"🧠", "concept gap"}}};
    QList<QPair<QString, int>> sorted = bySource;
    // The stable sort keeps sources with equal counts in the caller's order, so the chips do not
    // swap places between calls with the same input.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList out;
    for (const auto& [key, count] : sorted) {
        if (out.size() == 4) break;
        // A source without an entry gets a bullet and its spaced-out key: two of "notes_diagram"
        // read "• 2 notes diagram".
        const auto known = t.value(key, {QStringLiteral("•"), underscoresToBlanks(key)});
        out.append(known.first + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') + known.second);
    }
    return out;
}

QString crossLabel(const QString& source) {
    static const QHash<QString, QString> t{{"masterquestion", "MCQs"}, {"question", "MCQs"}, {"notes", "Notes"}, {"video", "Videos"}, {"error", "Errors"}};
    // An unknown source is returned exactly as it came, underscores included, unlike the labels
    // that go through lookup().
    return t.value(source, source);
}

QString crossChip(const QString& source, int count) {
    // The label is the group's heading, the same for every count ("1 Videos").
    return QString::number(count) + QLatin1Char(' ') + crossLabel(source);
}

QString crossIcon(const QString& source) {
    static const QHash<QString, QString> t{
        {"masterquestion", "quiz"}, {"question", "quiz"}, {"notes", "menu_book"}, {"video", "play_circle"}, {"error", "error_outline"}};
    return t.value(source, QStringLiteral("link"));
}

// Uses plural wording for whole groups: "mcq" is "MCQ core facts" here but "Core fact" in
// friendlySource().
QString statsSourceLabel(const QString& key) {
    static const QHash<QString, QString> t{
        {"error_book", "Error Book"},          {"error_pattern", "Pattern alerts"},    {"error_reinforcement", "Drill repeats"},
        {"mcq", "MCQ core facts"},             {"mcq_trap", "MCQ traps"},              {"mcq_differentiator", "Differentiators"},
        {"mcq_volatile", "MCQ volatiles"},     {"mcq_why_not", "Why-nots"},            {"notes_keyfact", "Notes facts"},
        {"notes_volatile", "Notes volatiles"}, {"notes_table", "Notes tables"},        {"notes_diagram", "Diagrams"},
        {"notes_summary", "Chapter rollups"},  {"video_moment", "Video moments"},      {"video_concept", "Video concepts"},
        {"video_pearl", "Clinical pearls"},    {"ml_high_yield", "High yield"},        {"ml_peer_gap", "Peer gaps"},
        {"ml_concept_gap", "Concept gaps"}};
    return lookup(t, key);
}

QString modeLabel(const QString& mode) {
    static const QHash<QString, QString> t{{"flashcard", "Flashcards"}, {"rapid_fire", "Rapid Fire"}, {"hide_reveal", "Hide & Reveal"},
                                           {"fill_blank", "Fill blanks"}, {"comparison", "Comparison"}, {"chain", "Chain"},
                                           {"image_label", "Image recall"}, {"teach_prompt", "Teach mode"}};
    return lookup(t, mode);
}

QString familyLabel(const QString& family) {
    static const QHash<QString, QString> t{{"mcq_bank", "MCQ Bank"}, {"mock_exams", "Mock Exams"}, {"notes", "Notes"},
                                           {"videos", "Videos"},     {"errors", "Error Book"},     {"ml_insights", "AI Insights"},
                                           {"custom", "Your Cards"}, {"other", "Other"}};
    // An unknown family joins "Other" instead of showing its raw key.
    return t.value(family, QStringLiteral("Other"));
}

// Takes an hour from 0 to 23. Midnight and noon are handled first because both read 12: 0 is "12
// AM", 9 is "9 AM", 12 is "12 PM" and 13 is "1 PM".
QString hourLabel(int hour) {
    if (hour == 0) return QStringLiteral("12 AM");
    if (hour == 12) return QStringLiteral("12 PM");
    if (hour > 12) return QString::number(hour - 12) + QStringLiteral(" PM");
    return QString::number(hour) + QStringLiteral(" AM");
}

// The position in the list is the hour. {0, 4, 4} gives "Best hour: 1 AM · 4 reviews · 8 total".
QString hourHeading(const QList<int>& hours) {
    int peak = 0, best = -1, sum = 0;
    for (int h = 0; h < hours.size(); ++h) {
        sum += hours[h];
        // The strict comparison lets the earliest hour win a tie, and as peak starts at 0 a list
        // that is empty or all zeros leaves best at -1.
        if (hours[h] > peak) {
            peak = hours[h];
            best = h;
        }
    }
    if (best < 0) return QStringLiteral("No reviews in the last 30 days yet.");
    return QStringLiteral("Best hour: ") + hourLabel(best) + QStringLiteral(" · ") + QString::number(peak) + QStringLiteral(" review") +
           (peak == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" · ") + QString::number(sum) + QStringLiteral(" total");
}

// The division drops the fraction, so 199 of 200 shows 99 and not a premature 100. The check on
// total avoids dividing by zero for a student without items.
int masteredPct(const VozazaStats& stats) { return stats.total > 0 ? stats.mastered * 100 / stats.total : 0; }

QString masteryLine(const VozazaStats& stats) {
    return QStringLiteral("Mastered ") + QString::number(stats.mastered) + QStringLiteral(" of ") + QString::number(stats.total) + QStringLiteral(" (") +
           QString::number(masteredPct(stats)) + QStringLiteral("%) · Retention ") + QString::number(stats.retention_pct) + QStringLiteral("%");
}

}  // namespace vozaza_figures

namespace vozaza_figures {

// Rows must stay in ascending order of days: milestoneFor() keeps the last row that fits and
// nextMilestoneLine() stops at the first one still ahead.
const QList<Milestone>& milestones() {
    // The badge colours are part of each milestone's identity, the same in both themes.
    static const QList<Milestone> table{{7, QStringLiteral("Week One"), QStringLiteral("local_fire_department"), 0xFF8A00u},
                                        {14, QStringLiteral("Two-Week Loop"), QStringLiteral("bolt"), 0xEF4444u},
                                        {30, QStringLiteral("Monthly Flame"), QStringLiteral("whatshot"), 0xDC2626u},
                                        {60, QStringLiteral("Iron Habit"), QStringLiteral("workspace_premium"), 0x7C3AEDu},
                                        {100, QStringLiteral("Centurion"), QStringLiteral("military_tech"), 0x1D4ED8u},
                                        {180, QStringLiteral("Half-Year"), QStringLiteral("emoji_events"), 0x059669u},
                                        {365, QStringLiteral("Year of Vozaza"), QStringLiteral("auto_awesome"), 0xB45309u}};
    return table;
}

// Each reached row overwrites the one before, so a streak of 45 ends on "Monthly Flame" (30).
// Below 7 days the result is empty.
std::optional<Milestone> milestoneFor(int streak) {
    std::optional<Milestone> reached;
    for (const Milestone& m : milestones())
        if (m.days <= streak) reached = m;
    return reached;
}

// A streak of 45 gives "Next: Iron Habit in 15 days". A streak that equals a milestone already
// looks to the following one, and from 365 on the string is empty.
QString nextMilestoneLine(int streak) {
    for (const Milestone& m : milestones())
        if (m.days > streak) {
            const int left = m.days - streak;
            return QStringLiteral("Next: ") + m.label + QStringLiteral(" in ") + QString::number(left) + QStringLiteral(" day") + (left == 1 ? QString() : QStringLiteral("s"));
        }
    return {};
}

QString waitingLine(int due) {
    // Zero has no wording of its own here, unlike in dueLine(): it reads "0 items waiting for
    // review".
    return QString::number(due) + QStringLiteral(" item") + (due == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" waiting for review");
}

// Averages only the points that have an accuracy: 80, none and 71 give 151 / 2 = 75, the fraction
// dropped. A recorded 0 does count.
std::optional<int> trendAverage(const QList<VozazaTrendPoint>& points) {
    int sum = 0, n = 0;
    for (const VozazaTrendPoint& p : points)
        if (p.accuracy) {
            sum += *p.accuracy;
            ++n;
        }
    // An empty result tells "no data" apart from a true average of 0, and keeps the division below
    // from dividing by zero.
    if (n == 0) return std::nullopt;
    return sum / n;
}

}  // namespace vozaza_figures
