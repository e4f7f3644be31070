#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/models/json_kit.h"
#include "app/models/practice_count_model.h"
#include "app/models/test_data.h"

class QWidget;

// What a send-code call left behind: the server's message, or its error (either may be absent).
struct SendCodeOutcome {
    std::optional<QString> message;
    std::optional<QString> error;
};

// What the kit's sheets need of the app-wide stores (sign-in, home, reports, tests, bookmarks,
// exam), which live in the feature layers above the kit. Each hook does what the store action
// does; the defaults talk to the server through ApiService directly, so the sheets work before
// a feature installs its store's own hook, and tests replace single hooks.
//
// Unlike the store actions they stand for, the save hooks (`createQuery`, `createNotes`) pass a
// failure on (they throw), so a sheet can tell the user that nothing was saved.
class KitSheetServices {
public:
    struct Hooks {
        // Whether requests may be sent now (false: the stores' offline answer, nothing is sent).
        std::function<bool()> isOnline;

        // Sign-in store: a code to a new phone number or e-mail address; nothing when offline or
        // when the call failed (the store then keeps its previous outcome, which is returned).
        std::function<QCoro::Task<std::optional<SendCodeOutcome>>(QString phone)> sendPhoneCode;
        std::function<QCoro::Task<std::optional<SendCodeOutcome>>(QString email)> sendEmailCode;
        // The server's settings: the faculty chat number ("" when unknown).
        std::function<QCoro::Task<QString>()> facultyPhone;
        // Home store: reloads the signed-in user's details (not awaited) and gives the full name.
        std::function<void(QWidget* context)> reloadUserDetails;
        std::function<QCoro::Task<QString>(QWidget* context)> userFullname;
        // POST "/verifyUpdateUser": the reply with "status" true (200) or false (400, 500).
        std::function<QCoro::Task<Json>(QString contact, QString kind, QString code)> verifyUpdateUser;

        // Reports store: saves; a failure throws.
        std::function<QCoro::Task<void>(ApiService::QueryReport report)> createQuery;
        std::function<QCoro::Task<void>(QString questionId, QString text)> createNotes;
        // Reloads a question's note into the store (not awaited).
        std::function<void(QString questionId)> reloadNotes;
        // The solution report of an attempt, as the "solutionreport" route takes it.
        std::function<QCoro::Task<QVariant>(QString userExamId)> solutionReport;
        // Bookmarks: the reply's "data" counts, nothing on any failure.
        std::function<QCoro::Task<std::optional<Json>>(QString attemptId, QString filter)> bulkBookmarkFromMock;

        // Test store: the practice counts of a set (a failure throws).
        std::function<QCoro::Task<PracticeCountModel>(QString id, QString type, bool isCustom)> practiceCount;
        // Bookmark store: all questions of a list (drill "All Questions") and the answered or
        // unanswered ones ("Answered" / "Unanswered"); empty on any failure.
        std::function<QCoro::Task<QList<test_data::TestData>>(QString drill, QString listId, bool isAll, bool isMock,
                                                              bool isCustom)> allQuestions;
        std::function<QCoro::Task<QList<test_data::TestData>>(QString drill, QString type, QString id, bool isAll,
                                                              bool isCustom)> drillQuestions;
        // Bookmark store: creates the practice attempt; nothing when the call failed.
        std::function<QCoro::Task<std::optional<Json>>(QString type, Json body)> createPracticeAttempt;
        // Test store: the questions and the set's kind handed to the practice player.
        std::function<void(QList<test_data::TestData> questions, QString type)> handOverPracticeQuestions;

        // Exam store: resets the timed test's store and stops its time tracking.
        std::function<void()> disposeExamStore;
    };

    static Hooks& hooks();
    // Replaces the hooks that `changes` sets (the others stay).
    static void install(const Hooks& changes);
    // Back to the defaults (tests).
    static void reset();
    static Hooks defaults();
};
