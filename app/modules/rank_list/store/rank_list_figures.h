#pragma once
// The figures the rank list draws from merit rows, as pure functions.
#include <QList>
#include <QString>
#include <optional>

class UserScore;

namespace rank_list_figures {

// "01:05:30" → "1h 5m", "02:00:10" → "2h", "00:45:00" → "45m", "00:00:40" and blanks → "".
QString formatTime(const QString& duration);
// The medal of a place: 1 gold, 2 silver, 3 bronze; 0 for any other rank (the accent).
quint32 medalTone(qint64 rank);
// The largest score of the rows, starting from 0.
qint64 topScoreOf(const QList<UserScore>& rows);
// The student has a rank when the own row is present and its score is not 0.
bool hasRank(const std::optional<UserScore>& mine);
// correct / (correct + wrong), clamped to 0..1; nothing when no question was answered.
std::optional<double> accuracy(const UserScore& row);
// How many marks the champion is ahead (0 when unknown or not ahead).
qint64 championGap(qint64 score, std::optional<qint64> topScore);
// The initials of a name: the first letters of its first two words (split at runs of white
// space), upper case; one letter for one word; "?" for a blank name.
QString initials(const QString& name);

}  // namespace rank_list_figures
