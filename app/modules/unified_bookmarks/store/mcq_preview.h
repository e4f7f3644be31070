#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// The inline preview of a bookmarked MCQ read from the question passport's "question" map:
// stem, options, the correct one and the explanation.
struct McqPreview {
    QString stem;
    QStringList options;
    std::optional<qint64> correctIndex;
    QString correctText;
    QString explanation;
    // `fallbackStem` (the bookmark's title) when the passport has no stem.
    static McqPreview fromData(const Json& data, const QString& fallbackStem);
    // Whether option `index` is marked correct once the answer is revealed.
    bool isCorrect(int index) const;
    // "A".."F", then the position + 1.
    static QString badge(int index);
};
