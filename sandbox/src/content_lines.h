#pragma once
#include <QList>
#include <QString>

#include "sandbox/src/content_bank.h"

namespace sandbox {

// The lines of the seeded content that answer a free-text question best: each line of the
// notes (read under its page's heading) and each bank question's key point and explanation
// sentences. The tutor quotes them, so a question about a detail ("door-to-balloon time") is
// answered with the line that states it rather than the first point of the topic it falls in.
class ContentLines {
public:
    struct Line {
        QString text;
        QString source;   // "Cardiology notes", or the bank question's display id
        QString heading;  // the note page's heading, or the question's topic
    };

    // At most `count` lines sharing words with `text`, best first: by the asked words a line
    // holds (its heading's count for less), a line under `topic` (the asked topic) weighing a
    // little more; among equals, the notes' own order and then the bank's. Each text is listed
    // once.
    static QList<Line> answering(const ContentBank& content, const QString& text, const QString& topic, int count);
};

}  // namespace sandbox
