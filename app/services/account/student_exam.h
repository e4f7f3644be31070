#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>

// The exam the signed-in student prepares for, as their profile names it ("NEET PG 2027"):
// every text that names the student's exam (the countdown, the tutor's title) reads it here, so
// a student who picked NEET PG at sign-up is never shown another track's exam. The home's store
// sets it whenever the profile loads or changes; empty while no profile is known.
class APP_EXPORT StudentExam : public QObject {
    Q_OBJECT
public:
    explicit StudentExam(QObject* parent = nullptr) : QObject(parent) {}

    // The exam without its year ("NEET PG"); empty while no profile is known.
    QString name() const { return name_; }
    // The profile's "standerd_for" text, year and all.
    void setStandard(const QString& standerdFor);

    // "NEET PG 2027" -> "NEET PG": a trailing year is not part of the exam's name.
    static QString nameOf(const QString& standerdFor);

signals:
    // The student's exam changed (another student, or a new track chosen).
    void changed();

private:
    QString name_;
};
