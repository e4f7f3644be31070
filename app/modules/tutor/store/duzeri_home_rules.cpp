/*
 * Turns chat data, a mode id or an exam name into the lists and texts to display, keeping no state
 * beyond three constant tables. The tables are function-local statics, built on the first call and
 * handed out by reference. Callers pass `now`, so one value can serve a whole list and the same
 * input gives the same ages. Both tileMeta and historyAgo rest on homeAgo, and the kinds
 * contextKindOf gives for the listed modes are among the keys that historyKinds labels and
 * filterBuckets matches.
 */
#include "app/modules/tutor/store/duzeri_home_rules.h"

namespace duzeri_home_rules {

const QList<DuzeriModeOption>& modes() {
    // "general" must stay first, because modeFor falls back to the first entry. A new id becomes
    // its own chat kind unless contextKindOf gets a case for it.
    static const QList<DuzeriModeOption> list{
        {QStringLiteral("general"), QStringLiteral("General"), QStringLiteral("auto_awesome"), QStringLiteral("Ask Duzeri anything…"), QColor(0xFF0048D0)},
        {QStringLiteral("mnemonic"), QStringLiteral("Mnemonic"), QStringLiteral("psychology"),
         QStringLiteral("Concept to make memorable — e.g. branches of celiac trunk"), QColor(0xFFD946EF)},
        {QStringLiteral("diagram"), QStringLiteral("Diagram"), QStringLiteral("account_tree"),
         QStringLiteral("Algorithm or anatomy — e.g. approach to surgical jaundice"), QColor(0xFF10B981)},
        {QStringLiteral("roleplay"), QStringLiteral("Roleplay"), QStringLiteral("theater_comedy"),
         QStringLiteral("Patient scenario — e.g. 60-year-old male, epigastric pain"), QColor(0xFF8B5CF6)},
        {QStringLiteral("osce"), QStringLiteral("OSCE viva"), QStringLiteral("medical_services"),
         QStringLiteral("Topic — e.g. obstructive jaundice management"), QColor(0xFF06B6D4)},
        {QStringLiteral("deep_dive"), QStringLiteral("Deep dive"), QStringLiteral("travel_explore"),
         QStringLiteral("Topic — e.g. acute pancreatitis"), QColor(0xFF0EA5E9)},
    };
    return list;
}

const DuzeriModeOption& modeFor(const QString& id) {
    for (const DuzeriModeOption& m : modes())
        if (m.id == id) return m;
    // The list is never empty, so first() has an entry to return, and the reference stays valid
    // because the list is static.
    return modes().first();
}

QString contextKindOf(const QString& modeId) {
    if (modeId == QLatin1String("osce")) return QStringLiteral("osce_viva");
    if (modeId == QLatin1String("deep_dive")) return QStringLiteral("topic_deep_dive");
    return modeId;
}

QList<DuzeriChat> withoutNearDuplicates(const QList<DuzeriChat>& chats, const QDateTime& now) {
    QList<DuzeriChat> kept;
    for (const DuzeriChat& chat : chats) {
        const QString key = chat.title.trimmed().toLower() + QLatin1Char('|') + chat.contextKind;
        bool duplicate = false;
        // Only kept chats are compared, so a dropped one does not stretch the window: with equal
        // keys at 10:00, 10:04 and 10:08 the second goes and the third stays, being 8 minutes from
        // the first.
        for (const DuzeriChat& earlier : kept) {
            if (earlier.title.trimmed().toLower() + QLatin1Char('|') + earlier.contextKind != key) continue;
            if (!earlier.lastActivityAt) {
                duplicate = true;
                break;
            }
            const QDateTime mine = chat.lastActivityAt.value_or(now);
            // Integer division drops the seconds: 5 min 59 s gives 359 / 60 = 5 and is a
            // duplicate, 6 min is not. When the times are too far apart the loop goes on, as a
            // later kept chat may share the key.
            if (std::abs(earlier.lastActivityAt->secsTo(mine)) / 60 <= 5) {
                duplicate = true;
                break;
            }
        }
        if (!duplicate) kept.append(chat);
    }
    return kept;
}

QString homeAgo(const QDateTime& then, const QDateTime& now) {
    // A time in the future gives zero or a negative count and so reads "just now". The divisions
    // below round down too: 119 minutes is "1h ago".
    const qint64 minutes = then.secsTo(now) / 60;
    if (minutes < 1) return QStringLiteral("just now");
    if (minutes < 60) return QStringLiteral("%1m ago").arg(minutes);
    if (minutes < 24 * 60) return QStringLiteral("%1h ago").arg(minutes / 60);
    if (minutes < 7 * 24 * 60) return QStringLiteral("%1d ago").arg(minutes / (24 * 60));
    // The day is taken in local time, so a UTC time near midnight shows the date the reader saw.
    const QDate day = then.toLocalTime().date();
    return QStringLiteral("%1/%2").arg(day.day()).arg(day.month());
}

QString tileMeta(const DuzeriChat& chat, const QDateTime& now) {
    QString meta = QStringLiteral("%1 message%2").arg(chat.totalMessages).arg(chat.totalMessages == 1 ? QString() : QStringLiteral("s"));
    if (chat.lastActivityAt) meta += QStringLiteral(" · ") + homeAgo(*chat.lastActivityAt, now);
    return meta;
}

QString historyAgo(const std::optional<QDateTime>& then, const QDateTime& now) {
    if (!then) return QStringLiteral("—");
    const qint64 days = then->secsTo(now) / 86400;
    // Under 7 whole days homeAgo gets no further than its day form, so its day/month date never
    // appears here. From then on weeks round down: 13 days gives 13 / 7, "1w ago".
    if (days < 7) {
        const QString ago = homeAgo(*then, now);
        return ago;
    }
    return QStringLiteral("%1w ago").arg(days / 7);
}

const QList<QPair<QString, QString>>& historyBuckets() {
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("pinned"), QStringLiteral("📌 Pinned")},   {QStringLiteral("today"), QStringLiteral("Today")},
        {QStringLiteral("yesterday"), QStringLiteral("Yesterday")}, {QStringLiteral("past_7d"), QStringLiteral("Past 7 days")},
        {QStringLiteral("past_30d"), QStringLiteral("Past 30 days")}, {QStringLiteral("older"), QStringLiteral("Older")},
    };
    return list;
}

const QList<QPair<QString, QString>>& historyKinds() {
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("general"), QStringLiteral("General")},   {QStringLiteral("mcq"), QStringLiteral("MCQ debrief")},
        {QStringLiteral("mistake_debrief"), QStringLiteral("Mistakes")}, {QStringLiteral("roleplay"), QStringLiteral("Roleplay")},
        {QStringLiteral("osce_viva"), QStringLiteral("OSCE viva")}, {QStringLiteral("topic_deep_dive"), QStringLiteral("Deep dive")},
        {QStringLiteral("mnemonic"), QStringLiteral("Mnemonic")},  {QStringLiteral("diagram"), QStringLiteral("Diagram")},
    };
    return list;
}

Buckets filterBuckets(const Buckets& buckets, const QString& query, const QSet<QString>& kinds) {
    const QString q = query.trimmed().toLower();
    // This early return keeps empty buckets as well. Below it, a chat must pass both the kind and
    // the title test.
    if (q.isEmpty() && kinds.isEmpty()) return buckets;
    Buckets out;
    for (const auto& [key, chats] : buckets) {
        QList<DuzeriChat> kept;
        for (const DuzeriChat& c : chats)
            if ((kinds.isEmpty() || kinds.contains(c.contextKind)) && (q.isEmpty() || c.title.toLower().contains(q))) kept.append(c);
        if (!kept.isEmpty()) out.append({key, kept});
    }
    return out;
}

QString deletedMessage(int count) { return QStringLiteral("Deleted %1 %2").arg(count).arg(count == 1 ? QStringLiteral("chat") : QStringLiteral("chats")); }

QString tutorLine(const QString& exam) {
    const QString name = exam.trimmed();
    // The match is exact after trimming, so case matters.
    if (name.isEmpty() || name == QLatin1String("NEET SS")) return QStringLiteral("Your NEET SS surgical tutor");
    return QStringLiteral("Your %1 tutor").arg(name);
}

}  // namespace duzeri_home_rules
