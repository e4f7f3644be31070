/*
 * Turns the practice dashboard's data into what the screen needs: argument maps for opening the
 * resume, read, review and analysis screens, and the short texts and levels shown on the cards.
 * The functions keep no state and only read what they are given. One check decides whether a
 * session can be resumed, and both the resume arguments and the practice hint rely on it, so they
 * agree on when a session is in progress.
 */
#include "app/modules/unified_bookmarks/store/practice_dashboard_routes.h"
#include <algorithm>
#include <QLocale>
#include <QDateTime>

#include "app/models/test_exam_paper_list_model.h"

namespace practice_dashboard_routes {

QString resumePlace(bool practice) {
    return practice ? QStringLiteral("the Practice bookmarked MCQs screen") : QStringLiteral("Paused attempts on the home screen");
}

// An id that is present but empty counts as no session.
bool hasResume(const BookmarkPracticeDashboardPractice& p) { return p.resumeUserExamId && !p.resumeUserExamId->isEmpty(); }

// Practice and read are judged by their totals, not by progress, so a student with bookmarks but
// no answers yet still has a dashboard.
bool isEmpty(const BookmarkPracticeDashboard& d) { return d.practice.total == 0 && d.testAttempts.isEmpty() && d.read.total == 0; }

std::optional<QVariantMap> resumeArguments(const BookmarkPracticeDashboardPractice& p) {
    // This check must come first: the id is dereferenced below, which needs it to hold a value.
    if (!hasResume(p)) return std::nullopt;
    // The index is passed on counted from zero, and a session without one opens at 0.
    return QVariantMap{{"userexamId", *p.resumeUserExamId}, {"isPracticeExam", true}, {"queNo", p.resumeIndex.value_or(0)},
                       {"fromPallete", false}, {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"}};
}

QVariantMap readArguments(const QString& userExamId) {
    return QVariantMap{{"userexamId", userExamId}, {"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false},
                       {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs (Read)"}};
}

QVariantMap reviewArguments(const BookmarkPracticeDashboardAttempt& a) {
    return QVariantMap{{"userexamId", a.userExamId}, {"isPracticeExam", false}, {"type", "topic"}, {"id", a.examId}};
}

// The analysis reads its paper as the paper model under "testExamPaperListModel" (the key the
// test hub passes too); a plain map there would be read as no paper at all.
QVariantMap analysisArguments(const BookmarkPracticeDashboardAttempt& a) {
    TestExamPaperListModel paper = TestExamPaperListModel::named(a.examId, a.title);
    paper.totalQuestions = a.questionCount;
    paper.totalMarks = a.totalMarks;
    paper.day = QStringLiteral("0");
    return QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)}, {"userExamId", a.userExamId}};
}

QString resumeLabel(const BookmarkPracticeDashboardPractice& p) {
    // The stored index counts from zero and the label from one: index 4 reads "Resume from Q5".
    // Index 0 is still a value, so it reads "Resume from Q1", not the plain label.
    return p.resumeIndex ? QStringLiteral("Resume from Q%1").arg(*p.resumeIndex + 1) : QStringLiteral("Resume practice");
}

}  // namespace practice_dashboard_routes

namespace practice_dashboard_routes {

QString practiceHeadline(const BookmarkPracticeDashboardPractice& p) {
    return QString::number(p.answered) + QStringLiteral(" of ") + QString::number(p.total) + QStringLiteral(" bookmarked MCQs answered");
}

QString practiceHint(const BookmarkPracticeDashboardPractice& p) {
    // An open session is tested before the answered count, so one with no answers yet still shows
    // as in progress.
    if (hasResume(p)) return QStringLiteral("Session in progress — resume where you left off");
    if (p.answered <= 0) return QStringLiteral("No sessions yet — pick filters and tap Start below");
    return QString::number(p.percent) + QStringLiteral("% of your bookmarks covered");
}

// Keeps the fill between 0 and 1: 45 gives 0.45, and 120 gives 1.0.
double fillOf(qint64 percent) { return double(std::clamp<qint64>(percent, 0, 100)) / 100.0; }

AccuracyTone accuracyTone(qint64 accuracy) {
    // Each bound belongs to the higher level: 70 is good, 69 and 40 are fair, 39 is poor.
    if (accuracy >= 70) return AccuracyTone::good;
    if (accuracy >= 40) return AccuracyTone::fair;
    return AccuracyTone::poor;
}

QString dateLabel(const std::optional<QString>& submittedAt) {
    if (!submittedAt || submittedAt->isEmpty()) return {};
    const QDateTime at = QDateTime::fromString(*submittedAt, Qt::ISODateWithMs);
    // The second parse is used only when the first fails; text that neither accepts gives an empty
    // label.
    const QDateTime parsed = at.isValid() ? at : QDateTime::fromString(*submittedAt, Qt::ISODate);
    if (!parsed.isValid()) return {};
    // The day is taken after converting to local time, so an attempt sent late in the evening UTC
    // can show the next day. Month names stay English whatever the system locale.
    return QLocale(QLocale::English).toString(parsed.toLocalTime().date(), QStringLiteral("d MMM"));
}

QString attemptLine(const BookmarkPracticeDashboardAttempt& a) {
    // Without a total the score stands alone: 7 of 10 reads "7/10 correct", but with a total of 0
    // it reads "7 correct".
    QString line = a.total > 0 ? QString::number(a.correct) + QLatin1Char('/') + QString::number(a.total) : QString::number(a.correct);
    line += QStringLiteral(" correct");
    const QString date = dateLabel(a.submittedAt);
    if (!date.isEmpty()) line += QStringLiteral("  ·  ") + date;
    return line;
}

QString readHeadline(const BookmarkPracticeDashboardRead& r) {
    return QStringLiteral("You've explored ") + QString::number(r.browsed) + QStringLiteral(" of %1 bookmarks").arg(r.total);
}

}  // namespace practice_dashboard_routes
