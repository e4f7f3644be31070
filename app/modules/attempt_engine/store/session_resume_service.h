#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"

class ResumeQuestionStore;

// A named route and its argument map.
struct APP_EXPORT ResumeRoute {
    QString name;
    QVariantMap arguments;
};

// Hands a session to the attempt screen that continues it. A resuming place sets the pending
// resume and opens a route; the attempt screen takes it with consumePendingResume and uses it
// only when its user exam id equals its own attempt's. It also remembers that the launch prompt
// has run in this process.
class APP_EXPORT SessionResumeService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<McqSessionState>& pendingResume() const { return pendingResume_; }
    void setPendingResume(std::optional<McqSessionState> session) { pendingResume_ = std::move(session); }
    // Returns the pending session and clears it.
    std::optional<McqSessionState> consumePendingResume();

    // True the first time only: the launch prompt runs at most once per run, for `student` (the
    // signed-in user id, empty when unknown).
    bool claimLaunchCheck(const QString& student = QString());
    // The launch prompt was not answered because the server stopped taking the sign-in of
    // `student`: it is offered again once that student has signed in again (to no one else).
    void deferLaunchCheck(const QString& student);
    bool launchChecked() const { return launchChecked_; }

    // The session the launch prompt offers: any kept session but a challenge, every mock first,
    // then the timed attempts, then the rest, newest save first within each group.
    static std::optional<McqSessionState> pickLaunchCandidate(const QList<McqSessionState>& resumable);
    // A session whose attempt runs against a clock: a timed bank test, a custom module's test,
    // or a test of bookmarks or a custom test kept with its test's type.
    static bool isTimedAttempt(const McqSessionState& session);
    // Whether the launch prompt opens the session by its own launch route (a bank test, a
    // section-wise mock); every other kind goes the way the other places open it.
    static bool hasLaunchRoute(const McqSessionState& session);
    // The route the launch prompt opens for a session, with the hydrated paper (none for the
    // custom and challenge types, or without an exam id). The practice player's route names the
    // attempt ("userexamId": the user exam id, else the session id).
    static std::optional<ResumeRoute> launchRoute(const McqSessionState& session,
                                                  const std::optional<TestExamPaperListModel>& paper);
    // Whether the launch route of a session needs the paper hydrated first.
    static bool launchRouteNeedsPaper(const McqSessionState& session);
    // The log line and the floating message when no route fits.
    static QString noRouteLogLine(const McqSessionState& session);
    static QString noRouteMessage(const McqSessionState& session);

    // Prepares the paper and the test store before a practice or section-wise screen opens:
    // a saved paper's questions fill the store's list; else the exam's questions are fetched,
    // converted and put into both the store and the paper. Never fails; `store` may be null.
    static QCoro::Task<std::optional<TestExamPaperListModel>> hydrate(ResumeQuestionStore* store,
                                                                      std::optional<TestExamPaperListModel> paper,
                                                                      QString examId);
    // The saved paper of a session, read as a paper model (none when absent or unreadable).
    static std::optional<TestExamPaperListModel> savedPaper(const McqSessionState& session);

    // A timed mock whose clock ran out while nobody held it, found and handed in: the launch
    // prompt tells the student of it (its time expired, its results) as of a kept session.
    void noteHandedIn(const McqSessionState& session);
    // The mocks handed in so since the last call; forgets them.
    QList<McqSessionState> takeHandedIn();

private:
    std::optional<McqSessionState> pendingResume_;
    QList<McqSessionState> handedIn_;
    std::optional<QString> deferredFor_;
    bool launchChecked_ = false;
};
