#pragma once
#include "app/core/app_export.h"
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// What a student typed on the registration forms, carried through the target-exam picker to the
// registration code screen, where the account is created from it.
struct APP_EXPORT RegistrationData {
    QString fullName;
    QString dateOfBirth;   // as the form shows it
    QString preparingFor;  // the exam group's name
    QString state;
    QStringList standards; // the chosen exams; the first one is registered
    QString currentStatus; // "PG Resident", "Post-Graduate" or empty
    QString phone;         // without the country code
    QString email;
    std::optional<QString> standardId;
    std::optional<QString> preparingId;
};
Q_DECLARE_METATYPE(RegistrationData)
