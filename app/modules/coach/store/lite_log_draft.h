#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "app/services/coach/brain_lite_models.h"

// What the quick log sheet holds: one session of any activity, how long, where from and how it
// went. The minutes move in steps of five within 5 … 240.
struct QuickLogDraft {
    static constexpr int kMinMinutes = 5, kMaxMinutes = 240;
    std::optional<QString> taskId, topicId, topicName;
    QString activity = QStringLiteral("reading");
    int minutes = 30;
    QString source;
    std::optional<QString> rating;

    static const QList<QPair<QString, QString>>& activities();  // key, chip label
    static const QList<QPair<QString, QString>>& ratings();     // key, chip label
    QString title() const;
    void setMinutes(int value);
    // A second tap on the chosen rating clears it.
    void tapRating(const QString& key);
    StudyLogEntry entry() const;
};

// What the score log sheet holds: one block of MCQ practice. Attempted moves in fives within
// 1 … 200, correct in ones within 0 … attempted; the minutes in fives within 5 … 180.
struct ScoreLogDraft {
    static constexpr int kMinMinutes = 5, kMaxMinutes = 180;
    enum class Band { good, fair, poor };
    std::optional<QString> taskId, topicId;
    QString topicName;
    int attempted = 20;
    int correct = 14;
    int minutes = 25;
    QString source;

    QString title() const;
    void lessAttempted();
    void moreAttempted();
    void lessCorrect();
    void moreCorrect();
    void setMinutes(int value);
    int accuracy() const;
    Band band() const;
    StudyLogEntry entry() const;
};
