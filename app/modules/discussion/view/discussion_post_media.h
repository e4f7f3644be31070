#pragma once
#include <QPointer>
#include <QWidget>

#include "app/models/json_kit.h"

class DiscussionVoiceNotePlayer;

// What a post carries besides its text: its pictures in a row and its voice note's player.
// Inside a thread screen the players outlive the cards, which are drawn again on every change
// of the thread: a note keeps playing while posts arrive.
class DiscussionPostMedia : public QWidget {
    Q_OBJECT
public:
    ~DiscussionPostMedia() override;
    // Null when the post has neither pictures nor a voice note.
    static DiscussionPostMedia* forPost(const Json& post, QWidget* parent);
    // The pictures' addresses (text entries, blank ones dropped, three at most).
    static QStringList imageUrls(const Json& post);

private:
    DiscussionPostMedia(const Json& post, QWidget* parent);

    QPointer<QWidget> shelf_;
    QPointer<DiscussionVoiceNotePlayer> player_;
};
