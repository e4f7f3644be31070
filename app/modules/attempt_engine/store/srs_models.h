#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// The replies of the notes spaced-review API. Readers throw json_kit::ModelReadError on a value
// of another type than the key holds, which makes the whole reply fall back.

struct APP_EXPORT SrsDueCount {
    qint64 dueToday = 0;
    qint64 reviewedToday = 0;
    qint64 streakDays = 0;
    qint64 longestStreak = 0;
    qint64 dailyTarget = 20;
    qint64 totalCards = 0;

    SrsDueCount copyWith(qint64 newDueToday) const {
        SrsDueCount c = *this;
        c.dueToday = newDueToday;
        return c;
    }
    static SrsDueCount fromJson(const Json& json);
    bool operator==(const SrsDueCount&) const = default;
};

struct APP_EXPORT SrsSettings {
    qint64 dailyTarget = 20;
    QString reminderTime = QStringLiteral("08:00");
    bool reminderEnabled = true;
    qint64 streakDays = 0;
    qint64 longestStreak = 0;
    QString lastReviewDate;

    static SrsSettings fromJson(const Json& json);
    bool operator==(const SrsSettings&) const = default;
};

// The answer of a settings save: whether the server stored it, and the settings it holds then
// (the defaults when it did not answer).
struct APP_EXPORT SrsSettingsSave {
    bool saved = false;
    SrsSettings settings;
};

struct APP_EXPORT SrsCardOption {
    QString text;
    bool isCorrect = false;
    bool operator==(const SrsCardOption&) const = default;
};

struct APP_EXPORT SrsCard {
    QString id;
    QString contentId;
    qint64 pageIndex = 0;
    QString cardType = QStringLiteral("cloze");
    QString stem;
    QString answer;
    QString context;
    QList<SrsCardOption> options;
    QString explanation;
    QStringList steps;
    QString implies;
    QString action;
    QString mnemonic;
    QStringList keyFeatures;
    double stability = 0.0;
    double difficulty = 5.0;
    std::optional<qint64> reps;
    std::optional<qint64> lapses;

    static SrsCard fromJson(const Json& json);
};

struct APP_EXPORT SrsStartResult {
    qint64 created = 0;
    std::optional<QString> reason;
    bool noCards() const { return reason == QStringLiteral("no_cards"); }
    bool needsEnrichment() const { return reason == QStringLiteral("no_enrichment"); }
};
