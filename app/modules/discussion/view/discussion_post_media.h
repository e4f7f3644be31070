#pragma once
#include <QWidget>

#include "app/models/json_kit.h"

// What a post carries besides its text: its pictures in a row and its voice note's player.
class DiscussionPostMedia : public QWidget {
    Q_OBJECT
public:
    // Null when the post has neither pictures nor a voice note.
    static DiscussionPostMedia* forPost(const Json& post, QWidget* parent);
    // The pictures' addresses (text entries, blank ones dropped, three at most).
    static QStringList imageUrls(const Json& post);

private:
    DiscussionPostMedia(const Json& post, QWidget* parent);
};
