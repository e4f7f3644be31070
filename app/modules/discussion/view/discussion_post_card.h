#pragma once
#include <QWidget>

#include "app/models/json_kit.h"

class KitText;
class QVBoxLayout;

// One post of a thread: author line (name, role chip, time), the text, the streaming badge and
// cursor of an AI answer being written, the AI's metadata chips once it is done, and the counts.
// Drawn again from its record with `setPost` (live events change the record in place).
class DiscussionPostCard : public QWidget {
    Q_OBJECT
public:
    DiscussionPostCard(const Json& post, bool own, bool highlighted, QWidget* parent = nullptr);

    void setPost(const Json& post, bool own, bool highlighted);
    QString postId() const { return postId_; }
    // The text as shown (tests).
    QString contentText() const;

    // The chips under a finished AI answer: "Correct: …", "Concept: …", "Next: …" (empty ones left out).
    static QStringList aiMetadataChips(const Json& post);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    Json post_;
    QString postId_;
    bool own_ = false;
    bool highlighted_ = false;
    QVBoxLayout* column_ = nullptr;
    KitText* content_ = nullptr;
};
