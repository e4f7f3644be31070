/*
 * Reads a poll record and turns it into numbers and wording for display. The counts and positions
 * come through one helper that supplies a fallback when a value is missing or not a number, and
 * the footer and row labels build on them. Nothing is stored or changed here, so the functions can
 * be called in any order.
 */
#include "app/modules/discussion/store/discussion_poll.h"

#include <algorithm>
#include <cmath>

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace discussion_poll {

namespace {
qint64 whole(const Json& record, const char* key, qint64 missing) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_number()) return missing;
    return qint64(std::trunc(record[key].get<double>()));
}
Json options(const Json& poll) { return poll.is_object() && poll.contains("options") && poll["options"].is_array() ? poll["options"] : Json::array(); }
QString votesWord(qint64 n) { return n == 1 ? QStringLiteral("vote") : QStringLiteral("votes"); }
}  // namespace

// The text must be a JSON string here, so an option whose text is a number is not counted.
bool isRealPoll(const Json& poll) {
    int usable = 0;
    for (const Json& o : options(poll))
        usable += o.is_object() && o.contains("text") && o["text"].is_string() && !dr::trimmed(o, "text").isEmpty();
    return usable >= 2;
}

int myVote(const Json& poll) { return int(whole(poll, "my_vote_index", -1)); }
int correctIndex(const Json& poll) { return int(whole(poll, "correct_index", -1)); }
qint64 totalVotes(const Json& poll) { return whole(poll, "total_votes", 0); }
qint64 votesOf(const Json& option) { return whole(option, "votes", 0); }
QString letter(int index) { return QString(QChar(65 + index)); }

// The clamp covers a total smaller than the option's own count: 5 votes of 4 give 1.0, not 1.25.
double share(qint64 votes, qint64 total) { return total < 1 ? 0.0 : std::clamp(double(votes) / double(total), 0.0, 1.0); }

// The option is rounded by itself, so a poll's percentages need not add up to 100: three options
// with 1 vote of 3 read 33% each.
QString percent(qint64 votes, qint64 total) { return QString::number(qint64(std::round(share(votes, total) * 100.0))) + QLatin1Char('%'); }

QString footer(const Json& poll) {
    const qint64 total = totalVotes(poll);
    const int mine = myVote(poll);
    if (mine >= 0) return QStringLiteral("%1 %2 · you voted %3").arg(total).arg(votesWord(total), letter(mine));
    return QStringLiteral("Tap to vote · %1 %2 so far").arg(total).arg(votesWord(total));
}

QString rowLabel(const Json& poll, int index) {
    const Json list = options(poll);
    const Json option = index < int(list.size()) ? list[std::size_t(index)] : Json::object();
    QStringList parts{QStringLiteral("Option %1: %2").arg(letter(index), option.is_object() ? dr::text(option, "text") : QString())};
    const int mine = myVote(poll);
    // The counts and the correct answer join the label only once the student has voted.
    if (mine >= 0) {
        const qint64 n = votesOf(option);
        parts << QStringLiteral("%1 %2").arg(n).arg(votesWord(n));
        if (mine == index) parts << QStringLiteral("your choice");
        if (correctIndex(poll) == index) parts << QStringLiteral("correct answer");
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace discussion_poll
