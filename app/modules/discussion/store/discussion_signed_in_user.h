#pragma once
#include <QString>

// The id of the signed-in student as the discussion screens know it: the one that marks an own
// post, an own thread in the lists and the student's own reputation. Earlier app versions stored
// it under other spellings, so one order of keys holds for every screen; two screens reading in
// different orders would disagree about whose post is whose.
namespace discussion_signed_in_user {

// "userId", else "user_id", else "userid": the first non-empty stored text, else the empty text.
QString storedId();

}  // namespace discussion_signed_in_user
