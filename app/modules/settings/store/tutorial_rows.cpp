#include "app/modules/settings/store/tutorial_rows.h"

#include <QHash>

namespace tutorial_rows {

QString label(const QString& id) {
    static const QHash<QString, QString> labels{
        {"notes_home", "Notes home"}, {"notes_topic_list", "Notes topic list"}, {"pdf_reader", "PDF reader"},
        {"daily_review", "Daily review"}, {"srs_settings", "SRS settings"}, {"search", "Search"},
        {"video_home", "Videos home"}, {"video_topic_list", "Videos topic list"}, {"video_player", "Video player"},
        {"mock_exam_home", "Mock exam home"}, {"solution_review_v4", "Solution review"},
        {"exam_detail_insights", "Exam detail insights"}, {"home_dashboard", "Home dashboard"},
        {"home_continue_learning", "Continue Learning strip"}, {"home_see_all", "See-all browse"},
        {"mcq_bank_home", "MCQ Bank home"}, {"mcq_attempt", "MCQ attempt"}, {"mock_attempt", "Mock attempt"},
        {"error_book", "Error book"}, {"progress", "Progress"}, {"brain_home", "Vidir home"},
        {"textbook_library", "Textbook library"}, {"community_home", "Community"},
        {"surgical_sprint", "Vadozavo dorezu"}, {"unified_bookmarks", "Bookmarks"},
        {"vozaza_session", "Vozaza session"}, {"vozaza_summary", "Vozaza summary"}, {"vozaza_stats", "Vozaza stats"},
        {"corvane_coach", "Corvane coach"}, {"smart_planner", "Smart planner"}, {"offline_mode", "Offline mode"},
        {"unified_search", "Unified search"}, {"study_pulse", "Zuviv aruzu"}, {"duzeri_home", "AI Tutor"},
        {"whats_new_intro_v2", "What's new"},
    };
    const auto it = labels.constFind(id);
    return it != labels.constEnd() ? *it : titleCase(id);
}

QString titleCase(const QString& id) {
    QStringList words;
    for (const QString& part : id.split(QLatin1Char('_'), Qt::SkipEmptyParts)) words << part.left(1).toUpper() + part.mid(1);
    return words.join(QLatin1Char(' '));
}

Row rowFor(const QString& id, const QVariantMap& versions, const QList<QPair<QString, QVariantMap>>& counters) {
    Row row;
    row.id = id;
    row.label = label(id);
    const QVariant version = versions.value(id);
    row.seen = version.isValid() && !version.isNull();
    row.status = row.seen ? QStringLiteral("Seen v") + QString::number(version.toInt()) : QStringLiteral("Not seen");
    const QString prefix = id + QStringLiteral(":v");
    for (const auto& [key, c] : counters) {
        if (!key.startsWith(prefix)) continue;
        const int shown = c.value(QStringLiteral("shown")).toInt();
        if (shown != 0)
            row.counters = QStringLiteral("Shown %1× · Completed %2× · Dismissed %3×")
                               .arg(shown)
                               .arg(c.value(QStringLiteral("completed")).toInt())
                               .arg(c.value(QStringLiteral("dismissed")).toInt());
        break;
    }
    return row;
}

}  // namespace tutorial_rows
