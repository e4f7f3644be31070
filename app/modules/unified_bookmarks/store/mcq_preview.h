#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The inline preview of a bookmarked MCQ read from the question passport's "question" map:
// stem, options, the correct one and the explanation.
struct McqPreview {
    struct Option {
        QString text;       // "text", else "option", else "value"
        QString textEntry;  // the "text" entry alone: the only one compared with "correct_option"
    };
    QString stem;
    QList<Option> options;
    qint64 correctIndex = -1;
    QString correctText;
    QString explanation;
    // None when the reply's "question" is not an object; `fallbackStem` (the bookmark's title)
    // when the question has no stem.
    static std::optional<McqPreview> fromData(const Json& data, const QString& fallbackStem);
    // Whether option `index` is the correct one (shown only once the answer is revealed).
    bool isCorrect(int index) const;
    // "A".."F", then the position + 1.
    static QString badge(int index);
};
