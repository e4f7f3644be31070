/*
 * Turns the scores, ranks, durations and names of merit rows into values to draw; the functions
 * share no state and don't call one another.
 */
#include "app/modules/rank_list/store/rank_list_figures.h"

#include <QRegularExpression>

#include <QStringList>
#include <algorithm>

#include "app/models/user_score.h"

namespace rank_list_figures {

QString formatTime(const QString& duration) {
    if (duration.trimmed().isEmpty()) return {};
    const QStringList parts = duration.split(QLatin1Char(':'));
    // Text without a colon is handed back unchanged. Below, a part that is no number counts as 0,
    // so "xx:05" gives "5m".
    if (parts.size() < 2) return duration;
    bool ok = false;
    int hours = parts[0].trimmed().toInt(&ok);
    if (!ok) hours = 0;
    int minutes = parts[1].trimmed().toInt(&ok);
    if (!ok) minutes = 0;
    if (hours > 0 && minutes > 0) return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    if (hours > 0) return QStringLiteral("%1h").arg(hours);
    if (minutes > 0) return QStringLiteral("%1m").arg(minutes);
    return {};
}

quint32 medalTone(qint64 rank) {
    switch (rank) {
    case 1: return 0xFFEAB308;
    case 2: return 0xFF94A3B8;
    case 3: return 0xFFB45309;
    default: return 0;
    }
}

qint64 topScoreOf(const QList<UserScore>& rows) {
    qint64 top = 0;
    for (const UserScore& r : rows) top = std::max(top, r.score);
    return top;
}

bool hasRank(const std::optional<UserScore>& mine) { return mine && mine->score != 0; }

std::optional<double> accuracy(const UserScore& row) {
    const qint64 answered = row.correct + row.inCorrect;
    // Keeps the division from meeting a zero. 30 correct and 10 wrong give 0.75.
    if (answered <= 0) return std::nullopt;
    return std::clamp(double(row.correct) / double(answered), 0.0, 1.0);
}

qint64 championGap(qint64 score, std::optional<qint64> topScore) {
    if (!topScore || score >= *topScore) return 0;
    return *topScore - score;
}

QString initials(const QString& name) {
    QString out;
    // Skipping empty parts guarantees that front() has a character to read. Each word adds one
    // character, so size 2 means two words: "ann mary lee" gives "AM".
    for (const QString& part : name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        out += part.front().toUpper();
        if (out.size() == 2) break;
    }
    return out.isEmpty() ? QStringLiteral("?") : out;
}

}  // namespace rank_list_figures
