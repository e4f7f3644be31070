#pragma once
#include <QWidget>

#include "app/models/json_kit.h"

class KitText;
class KitTextField;
class QHBoxLayout;

// Adding a poll to a post: a question, two to four options and, optionally, which one is
// correct. Closes with the poll as the post sends it ({"question", "options": [{"text"}],
// "correct_index"}) on Add, with nothing on Cancel.
class DiscussionPollComposeDialog : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionPollComposeDialog(const Json& poll = Json(), QWidget* parent = nullptr);

    static constexpr int kMaxOptions = 4;
    // The poll from the typed texts (options trimmed, blank ones dropped; the correct mark
    // follows its option), or null with fewer than two options.
    static Json build(const QString& question, const QStringList& options, int correct);
    // "Poll · Which sign…? · 3 options" for the compose area.
    static QString summary(const Json& poll);

private:
    void drawCorrect();
    void submit();

    QList<KitTextField*> options_;
    KitTextField* question_ = nullptr;
    QWidget* correctBox_ = nullptr;
    KitText* error_ = nullptr;
    int correct_ = -1;
};
