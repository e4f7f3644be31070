/*
 * Turns statistics into what the view draws: tones, icons, labels, bar widths and a short time
 * text. The functions are independent of each other and keep no state beyond two constant lookup
 * tables, each built on its first use.
 */
#include "app/modules/recall/store/vozaza_stats_look.h"

#include <QHash>
#include <QtGlobal>
#include <cmath>

namespace vozaza_stats_look {

quint32 topicTone(int pct) { return pct >= 70 ? 0x4CAF50u : pct >= 40 ? 0xFFA726u : 0xEF5350u; }

quint32 modeTone(int pct) { return pct >= 70 ? 0x43A047u : pct >= 40 ? 0xFF9800u : 0xEF5350u; }

QString modeIcon(const QString& mode) {
    static const QHash<QString, QString> icons{{"flashcard", "style"},         {"rapid_fire", "bolt"},        {"hide_reveal", "visibility_off"},
                                               {"fill_blank", "edit_note"},     {"comparison", "grid_view"},   {"chain", "linear_scale"},
                                               {"image_label", "image_search"}, {"teach_prompt", "record_voice_over"}};
    return icons.value(mode, QStringLiteral("psychology"));
}

Family family(const QString& key) {
    static const QHash<QString, Family> families{
        {"mcq_bank", {QStringLiteral("MCQ Bank"), 0x3B82F6u, QStringLiteral("list_alt")}},
        {"mock_exams", {QStringLiteral("Mock Exams"), 0xA855F7u, QStringLiteral("assignment_turned_in")}},
        {"notes", {QStringLiteral("Notes"), 0x10B981u, QStringLiteral("menu_book")}},
        {"videos", {QStringLiteral("Videos"), 0xEF4444u, QStringLiteral("play_circle")}},
        {"errors", {QStringLiteral("Error Book"), 0xF59E0Bu, QStringLiteral("error_outline")}},
        {"ml_insights", {QStringLiteral("AI Insights"), 0x8B5CF6u, QStringLiteral("auto_awesome")}},
        {"custom", {QStringLiteral("Your Cards"), 0x06B6D4u, QStringLiteral("bookmark")}},
        {"other", {QStringLiteral("Other"), 0x6B7280u, QStringLiteral("keyboard_control")}},
    };
    // The "other" row must stay in the table: without it an unknown key would get a family with an
    // empty label and icon.
    return families.value(key, families.value(QStringLiteral("other")));
}

QList<Segment> deckSegments(const VozazaStats& s) {
    // The lower bound of 1 keeps an empty deck from dividing by zero, and the double makes the
    // division below a fractional one.
    const double divisor = qBound(1, s.total, 9999);
    const auto segment = [divisor](const QString& name, int count, quint32 rgb) {
        const double share = count / divisor;
        // Widths are in thousandths: 3 of 8 cards gives 375. 1 of 5000 rounds to 0 and is raised
        // to 1, so a segment that holds any card is still drawn.
        const int flex = share > 0 ? qBound(1, int(std::lround(share * 1000)), 1000) : 0;
        return Segment{name + QLatin1Char(' ') + QString::number(count), rgb, flex};
    };
    return {segment(QStringLiteral("Mastered"), s.mastered, 0x2196F3u), segment(QStringLiteral("Learning"), s.learning, 0xFFA726u),
            segment(QStringLiteral("New"), s.fresh, 0xBDBDBDu)};
}

QString averageSession(int seconds) {
    // 29 seconds rounds to 0 and shows the dash, 30 rounds to 1 and 90 to 2. Dividing by 60.0
    // rather than 60 keeps the fraction that the rounding needs.
    const int minutes = int(std::lround(seconds / 60.0));
    return minutes == 0 ? QStringLiteral("—") : QString::number(minutes) + QStringLiteral("m");
}

}  // namespace vozaza_stats_look
