#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/test_data.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/services/storage/account_data_registry.h"

class Preferences;

// Section-wise attempts that have not been submitted yet, kept on this device: the attempt, its
// questions and sections, and where it stood. The page the attempt was started from continues
// it (no second attempt is made on the server); an attempt whose last section has no time left
// is submitted as soon as it is continued. One per owner (the test or module the attempt is
// of), all under one preference, which is the student's unsent work: a sign-out holds it.
class SectionedAttemptKeep {
public:
    struct Saved {
        QString userExamId;
        QStringList questionIds;  // in the attempt's order
        QList<SectionPlan> sections;
        SectionedProgress progress;
        qint64 savedAtMs = 0;  // when it was last kept (the app clock)

        // Every section has been played (the last one's time is used up): what is left is the
        // submission.
        bool isOver() const;
    };

    SectionedAttemptKeep(Preferences& preferences, QString preferenceKey)
        : preferences_(preferences), key_(std::move(preferenceKey)) {}

    // Keeps `saved` as the owner's attempt, stamped with the time of keeping.
    void save(const QString& ownerId, const Saved& saved);
    // None when nothing is kept for the owner or what is kept cannot be read.
    std::optional<Saved> peek(const QString& ownerId) const;
    void clear(const QString& ownerId);

    // `questions` in the attempt's order (`ids`); empty when one of them is missing, since the
    // answers are kept by position.
    static QList<test_data::TestData> inAttemptOrder(const QList<test_data::TestData>& questions, const QStringList& ids);
    // What a sign-out holds of a keep under `preferenceKey` (its owner's registration declares it).
    static AccountData accountData(const QString& preferenceKey, const QString& store);

private:
    Preferences& preferences_;
    QString key_;
};
