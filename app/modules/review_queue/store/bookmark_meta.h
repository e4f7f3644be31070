#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"

class Preferences;

// How the student filed a bookmarked question on this device: a category, a short note and the
// category's colour. Kept in the preferences store under "mcq_bookmark_meta:<question id>";
// nothing of it goes to the server.
struct BookmarkMeta {
    static constexpr int kNoteLimit = 280;

    struct Category {
        QString id;
        QString label;
        QString color;
    };

    QString category = QStringLiteral("general");
    QString note;
    QString color = QStringLiteral("yellow");
    QDateTime savedAt = Clock::now();

    // The five categories in the order the sheet shows them.
    static QList<Category> categories();
    // The colour a category sets ("yellow" for an unknown id).
    static QString colorOf(const QString& categoryId);
    static QString key(const QString& questionId);

    // Each member as text; a missing one takes its default; an unreadable time is now.
    static BookmarkMeta fromJson(const Json& json);
    // "category", "note", "color", "savedAt", in that order.
    Json toJson() const;

    // The stored record; none when the key is missing, empty or not a JSON object.
    static std::optional<BookmarkMeta> load(Preferences& preferences, const QString& questionId);
    static bool save(Preferences& preferences, const QString& questionId, const BookmarkMeta& meta);
    static bool remove(Preferences& preferences, const QString& questionId);
};
