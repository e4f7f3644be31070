/*
 * Reads and writes merit-list rows, strict on the main figures and tolerant on two extra ones.
 * parseUserScores checks that it has an array and then passes each element to UserScore::fromJson,
 * where a failure ends the whole list.
 */
#include "app/models/user_score.h"

using namespace json_kit;

UserScore UserScore::fromJson(const Json& j) {
    expectObject(j, "UserScore");
    UserScore s;
    s.score = required(integer(j, "score"), "score");
    s.time = required(text(j, "time"), "time");
    s.rank = required(integer(j, "rank"), "rank");
    s.fullname = required(text(j, "fullname"), "fullname");
    s.totalMarks = required(integer(j, "totalMarks"), "totalMarks");
    s.correct = required(integer(j, "correct"), "correct");
    s.inCorrect = required(integer(j, "inCorrect"), "inCorrect");
    s.skipped = required(integer(j, "skipped"), "skipped");
    // The fallback of 1 applies only when the count is unset; a count of 0 that was sent stays 0.
    s.isAttemptcount = integer(j, "isAttemptcount").value_or(1);
    s.isMyRank = required(boolean(j, "isMyRank"), "isMyRank");
    // An extra figure: a value of another form is left out rather than failing the list.
    if (const Json& n = valueAt(j, "total_attempters"); n.is_number_integer()) s.totalAttempters = n.get<qint64>();
    // An average of 61 is kept, while 61.5 or a text is skipped and leaves fieldAverage unset.
    if (const Json& a = valueAt(j, "avg_score"); a.is_number_integer()) s.fieldAverage = a.get<qint64>();
    return s;
}

Json UserScore::toJson() const {
    Json o = Json::object();
    o["score"] = score;
    o["time"] = toStd(time);
    o["rank"] = rank;
    o["fullname"] = toStd(fullname);
    o["totalMarks"] = totalMarks;
    o["correct"] = correct;
    o["inCorrect"] = inCorrect;
    o["skipped"] = skipped;
    o["isAttemptcount"] = isAttemptcount;
    o["isMyRank"] = isMyRank;
    // An unset extra is left out entirely, not written as null. The nine required keys are always
    // written.
    if (totalAttempters) o["total_attempters"] = *totalAttempters;
    if (fieldAverage) o["avg_score"] = *fieldAverage;
    return o;
}

namespace user_score {

QList<UserScore> parseUserScores(const Json& list) {
    // Checked before the loop because iterating a JSON object would walk its values as if they
    // were rows. An empty array passes and gives an empty list.
    if (!list.is_array()) throw ModelReadError("merit list", "array", kindName(list));
    QList<UserScore> rows;
    rows.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& row : list) rows.append(UserScore::fromJson(row));
    return rows;
}

}  // namespace user_score
