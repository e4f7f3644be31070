#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/services/platform/platform_http.h"

// A flashcard made from one of the student's notes, as the server created it.
struct APP_EXPORT StudentNoteCard {
    QString questionId;
    QDateTime createdAt;
    // `created_at` when it reads as ISO-8601, else the time of reading.
    static StudentNoteCard fromJson(const Json& json);
};

// Turns a personal note into a flashcard of the student's deck. One plain request (no retry:
// a repeated create would make two cards); nothing comes back unless the server answers 200
// with the card.
class APP_EXPORT StudentNoteCardsService {
public:
    explicit StudentNoteCardsService(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    // The created card, or nothing (signed out, any other status, no card, a failure).
    QCoro::Task<std::optional<StudentNoteCard>> create(QString question, QString answer, QString collection, QString questionId,
                                                       QString sourceNoteId) const;

    // The card's question for a note: My note: and the note's first 60 characters in quotes.
    static QString questionForNote(const QString& note);

private:
    PlatformHttp http_;
};
