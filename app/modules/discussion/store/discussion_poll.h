#pragma once
#include <QString>

#include "app/models/json_kit.h"

// A post's poll as drawn: whether it is a real poll, the student's vote, each option's share,
// the footer line and the options' spoken labels. Counts and positions are cut to whole numbers.
namespace discussion_poll {

// At least two options that are objects with a non-blank "text".
bool isRealPoll(const Json& poll);
int myVote(const Json& poll);        // -1: not voted
int correctIndex(const Json& poll);  // -1: none
qint64 totalVotes(const Json& poll);
qint64 votesOf(const Json& option);
QString letter(int index);
// The option's share of the total, 0 … 1 (0 when the total is below 1).
double share(qint64 votes, qint64 total);
// The share as a whole percentage, halves away from zero ("33%").
QString percent(qint64 votes, qint64 total);
QString footer(const Json& poll);
QString rowLabel(const Json& poll, int index);

}  // namespace discussion_poll
