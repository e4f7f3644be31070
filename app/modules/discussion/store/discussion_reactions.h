#pragma once
#include <QString>
#include <QStringList>

#include "app/models/json_kit.h"

// The reactions of a post: the five a post offers and the change a tap makes at once, before
// the server answers. The thumbs-up reaction is the post's upvote.
namespace discussion_reactions {

QStringList emojis();
// The emoji's name for assistive technology ("Thumbs up", …, "Emoji").
QString describe(const QString& emoji);
// The icon a chip draws for the emoji (emoji fonts are not everywhere; the wire keeps the emoji).
QString icon(const QString& emoji);
// The reaction a tap on `emoji` leaves: none when it takes the current one back.
QString afterTap(const Json& post, const QString& emoji);
// Moves the post's reaction to `reaction` (none: taken back): the old one's count drops (never
// below 0, an emptied key goes), the new one's rises, and the upvote follows the thumbs-up.
void apply(Json& post, const QString& reaction);
// The four fields a refused reaction puts back.
Json keep(const Json& post);
void restore(Json& post, const Json& kept);
// The server's answer ("data": my_reaction, reaction_counts, upvote_count) written into the post.
void adopt(Json& post, const Json& data);
// The count a chip shows: the key's count; the upvotes for the thumbs-up when no key is counted.
qint64 chipCount(const Json& post, const QString& emoji);

}  // namespace discussion_reactions
