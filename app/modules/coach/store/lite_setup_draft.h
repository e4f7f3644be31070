#pragma once
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <optional>

#include "app/services/coach/brain_lite_models.h"

// What the Lite setup wizard holds while the student steps through it, and the texts of the
// Lite screens that are worked out rather than fixed.
struct LiteSetupDraft {
    static constexpr int kSteps = 6;
    int step = 0;
    QString examType = QStringLiteral("neet_ss");
    QString subject = QStringLiteral("surgery");
    std::optional<QString> targetSpeciality;
    std::optional<QDate> examDate;
    double dailyHours = 4.0;
    int studyDaysPerWeek = 6;
    int sessionMinutes = 30;
    QTime wakeUp{7, 0};
    QStringList sources{QStringLiteral("Textbooks"), QStringLiteral("Morventa ZQD")};

    bool canAdvance() const;
    void toggleSource(const QString& source);
    void chooseSubject(const QString& key);
    LiteSetup toSetup() const;

    struct Exam {
        QString title, subtitle, type, name;
    };
    static const QList<Exam>& exams();
    static QList<QPair<QString, QString>> subjects();  // label, key
    static QStringList specialities(const QString& subject);
    static QStringList allSources();
    // Bounds of the exam date picker: one day to 1095 days from `today`; first shown 90 days on.
    static QDate earliestDate(const QDate& today) { return today.addDays(1); }
    static QDate latestDate(const QDate& today) { return today.addDays(1095); }
};

namespace lite_format {
QString formatTimeOfDay(const QTime& t);
QString monthName(int month);
// "12 Mar 2026".
QString dateText(const QDate& d);
// Whole days from `now` to the local midnight of `date`.
qint64 daysUntil(const QDate& date, const QDateTime& now);
QString phaseOf(qint64 days);
QString hoursText(double hours);
QString activityLabel(const QString& type);
}  // namespace lite_format
