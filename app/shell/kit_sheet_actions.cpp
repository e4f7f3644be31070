/*
 * Builds the bundles of callbacks through which the kit's sheets reach the server. The public
 * functions at the end fill action structs with the private coroutines above them, binding the
 * caller's isOnline check where a coroutine needs it. Failures travel in two ways: coroutines that
 * take isOnline or an enrichment service can return a fallback value when they can't ask, while
 * the plain ones let exceptions reach the sheet that awaits them. Coroutine arguments are taken by
 * value and the ApiService is a local, so both live in the coroutine frame until the reply has
 * arrived.
 */
#include "app/shell/kit_sheet_actions.h"

#include <QPointer>
#include <memory>

#include "app/api_service/api_errors.h"
#include "app/api_service/api_service.h"
#include "app/core/network/network_service.h"
#include "app/core/task_starter.h"
#include "app/models/create_query_mock_model.h"
#include "app/models/create_query_solution_report_model.h"
#include "app/models/get_notes_solution_model.h"
#include "app/models/get_settings_data_model.h"
#include "app/models/get_user_details_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/models/solution_reports_model.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/shell/shell_log.h"

namespace kit_sheet_actions {

namespace {

using contact_change::SendCodeOutcome;

// Reads the exception text as UTF-8, so non-ASCII messages survive in the log.
QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// ---- sign-in store: codes to a new contact ----------------------------------------------------

// The phone send-code reply: its message, else its error.
QCoro::Task<std::optional<SendCodeOutcome>> sendPhoneCode(IsOnline isOnline, QString phone) {
    // An empty result means no answer was obtained, either offline or after an exception. A
    // refusal by the server is different: it comes back as an outcome with its error set.
    if (!isOnline()) co_return std::nullopt;
    try {
        ApiService api;
        auto task = api.loginWithPhoneUsers(phone);
        const LoginWithPhoneModel reply = co_await std::move(task);
        SendCodeOutcome out;
        // A message that is set wins, and an error in the same reply is then not passed on.
        if (reply.message) out.message = reply.message;
        else out.error = reply.error;
        co_return out;
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("Error loggin user: ") + errorText(e);
        co_return std::nullopt;
    }
}

// The e-mail send-code reply: a deleted account's error and message, else the message, else the error.
QCoro::Task<std::optional<SendCodeOutcome>> sendEmailCode(IsOnline isOnline, QString email) {
    if (!isOnline()) co_return std::nullopt;
    try {
        ApiService api;
        auto task = api.sendOtpToForgotEmail(email);
        const Json reply = co_await std::move(task);
        // Treats a value that is not a string, such as a number or null, as absent, so the
        // conversion below can't throw on a wrong type.
        const auto text = [&reply](const char* key) -> std::optional<QString> {
            const Json v = json_kit::valueAt(reply, key);
            if (!v.is_string()) return std::nullopt;
            return QString::fromStdString(v.get<std::string>());
        };
        SendCodeOutcome out;
        // Must come before the plain message test, which would otherwise take this reply and drop
        // the error. Both the code and a params key are required. A reply with both but no message
        // text yields the code as error and "User previously deleted." as message. This is the one
        // branch that sets both fields; a reply that fits no branch returns the outcome as
        // constructed.
        if (text("code") == QStringLiteral("ERROR_REGISTER_User") && reply.contains("params")) {
            out.error = QStringLiteral("ERROR_REGISTER_User");
            out.message = text("message").value_or(QStringLiteral("User previously deleted."));
        } else if (text("message")) {
            out.message = text("message");
        } else if (text("error")) {
            out.error = text("error");
        }
        co_return out;
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("An error occurred. ") + errorText(e);
        co_return std::nullopt;
    }
}

// No online check and no catch: a failed request throws into the code that awaits the result.
QCoro::Task<Json> verifyUpdateUser(QString contact, QString kind, QString code) {
    ApiService api;
    auto task = api.verifyUpdateUser(contact, kind, code);
    co_return co_await std::move(task);
}

// ---- settings and home store: the faculty number and the user's name ------------------------

QCoro::Task<QString> facultyPhone(IsOnline isOnline) {
    // The empty string stands for offline, for a failed request and for settings without a phone,
    // so a caller can't tell these apart.
    if (!isOnline()) co_return QString();
    try {
        ApiService api;
        auto task = api.getSettingsData();
        const GetSettingsDataModel settings = co_await std::move(task);
        co_return settings.phone.value_or(QString());
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("An error occurred. ") + errorText(e);
        co_return QString();
    }
}

// Follows the same rule as facultyPhone: an empty name covers offline, failure and a missing name.
QCoro::Task<QString> userFullname(IsOnline isOnline) {
    if (!isOnline()) co_return QString();
    try {
        ApiService api;
        auto task = api.showUserDetails([] {});
        const GetUserDetailsModel user = co_await std::move(task);
        co_return user.fullname.value_or(QString());
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("Error fetching user profile: ") + errorText(e);
        co_return QString();
    }
}

// Runs the same request as userFullname and drops the name, which gives the Task<void> that
// contactChange hands to startTask. Request errors are already caught and logged in userFullname.
QCoro::Task<void> reloadUserDetails(IsOnline isOnline) {
    auto task = userFullname(std::move(isOnline));
    co_await std::move(task);
}

// ---- reports store: queries and notes ---------------------------------------------------------

QCoro::Task<void> createQuery(query_controls::QueryReport report) {
    // The report is moved into the request, so it can't be read after that call. Unlike the
    // readers above, this one throws on failure, which is how the awaiting form learns that
    // nothing was saved.
    ApiService api;
    auto task = api.createQuery(std::move(report));
    const CreateQuerySolutionReportModel saved = co_await std::move(task);
    // The client reads a 500 into the record too; only a record with its id was stored.
    if (!saved.sId || saved.sId->isEmpty()) throw ApiFailure(QStringLiteral("Failed to fetch exams"));
}

QCoro::Task<void> createMockQuery(query_controls::QueryReport report) {
    ApiService api;
    auto task = api.createMockQuery(std::move(report));
    const CreateQueryMockModel saved = co_await std::move(task);
    // As for a test query: only a record with its id was stored, so only then does the form say so.
    if (!saved.sId || saved.sId->isEmpty()) throw ApiFailure(QStringLiteral("Failed to fetch exams"));
}

// Finishing without an exception is the only sign of success; the reply itself is not looked at.
QCoro::Task<void> createNotes(QString questionId, QString text) {
    ApiService api;
    auto task = api.onCreateNotes(questionId, text);
    co_await std::move(task);
}

// Runs detached through startTask, with nobody waiting for it, so request errors end in the log
// here and the fetched notes are not returned.
QCoro::Task<void> reloadNotes(IsOnline isOnline, QString questionId) {
    if (!isOnline()) co_return;
    try {
        ApiService api;
        auto task = api.getNotesData(questionId);
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("Error getting notes: ") + errorText(e);
    }
}

// The variant holds a QList<SolutionReportsModel> on every path, also offline and after an error,
// where the list is empty. A receiver has to unwrap exactly that type.
QCoro::Task<QVariant> solutionReport(IsOnline isOnline, QString userExamId) {
    using solution_reports_model::SolutionReportsModel;
    if (!isOnline()) co_return QVariant::fromValue(QList<SolutionReportsModel>());
    try {
        ApiService api;
        auto task = api.solutionReportByExam(userExamId, QString());
        QList<SolutionReportsModel> rows = co_await std::move(task);
        co_return QVariant::fromValue(rows);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("Error fetching solutionreport: ") + errorText(e);
        co_return QVariant::fromValue(QList<SolutionReportsModel>());
    }
}

// Passes the reply through as it is, and exceptions as well.
QCoro::Task<std::optional<Json>> bulkBookmark(QString attemptId, QString filter) {
    ApiService api;
    auto task = api.bulkBookmarkFromMock(attemptId, filter);
    co_return co_await std::move(task);
}

// ---- test and bookmark stores: practice ------------------------------------------------------

QCoro::Task<PracticeCountModel> practiceCount(QString id, QString type, bool isCustom) {
    ApiService api;
    auto task = api.getQuestionCountForPractice(id, type, isCustom);
    co_return co_await std::move(task);
}

QCoro::Task<QList<test_data::TestData>> allQuestions(IsOnline isOnline, QString drill, QString listId, bool isAll, bool isMock,
                                                     bool isCustom) {
    if (!isOnline()) co_return {};
    try {
        ApiService api;
        // A custom test has its own request, which takes only drill and listId; isAll and isMock
        // count only for the bookmark request below.
        if (isCustom) {
            auto task = api.getCustomMacqQuestionList(drill, listId);
            // Awaiting inside the try block matters: an exception from the request is rethrown at
            // the co_await, so the catch below sees it. Handing the task out unawaited would let
            // it escape.
            co_return co_await std::move(task);
        }
        auto task = api.getBookmarkMacqQuestionList(drill, listId, isAll, isMock);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("Error fetching ongetAllMyCustomTestApiCall: ") + errorText(e);
        co_return {};
    }
}

QCoro::Task<QList<test_data::TestData>> drillQuestions(IsOnline isOnline, QString drill, QString type, QString id, bool isAll,
                                                       bool isCustom) {
    // An empty list means offline, a failed request or truly no questions. Unlike allQuestions,
    // isCustom is passed on to one shared request and does not choose between two.
    if (!isOnline()) co_return {};
    try {
        ApiService api;
        auto task = api.getReBookmarkMacqQuestionList(drill, type, id, isAll, isCustom);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("Error fetching ongetAllMyCustomTestApiCall: ") + errorText(e);
        co_return {};
    }
}

QCoro::Task<std::optional<Json>> createPracticeAttempt(IsOnline isOnline, QString type, Json body) {
    // Offline gives an empty object while a caught error gives nullopt, so the caller can tell the
    // two apart. Keep them distinct.
    if (!isOnline()) co_return Json::object();
    try {
        ApiService api;
        auto task = api.onCreateCustomeExamCreate(type, body);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("Error fetching onCreateCustomeExamApiCall: ") + errorText(e);
        co_return std::nullopt;
    }
}

// ---- video bookmarks --------------------------------------------------------------------------

QCoro::Task<QList<Json>> listVideoBookmarks(QString contentId) {
    // Errors are left to the awaiting sheet, as in the delete and create calls further down.
    ApiService api;
    auto task = api.listVideoBookmarks(contentId);
    co_return co_await std::move(task);
}

// The part of a lecture's enrichment the bookmarks sheet reads: the concept timeline, in the
// shape the sheet's rows take it.
Json conceptTimeline(const VideoEnrichment& enrichment) {
    // Starts as an explicit array so that a lecture without concepts gives [] and not null.
    Json timeline = Json::array();
    for (const VideoConcept& c : enrichment.conceptTimeline)
        timeline.push_back({{"concept", c.conceptName.toStdString()},
                            {"seconds", c.seconds},
                            {"end_seconds", c.endSeconds},
                            {"one_liner", c.oneLiner.toStdString()},
                            {"related_textbook", c.relatedTextbook.toStdString()}});
    // The inner braces form a key and value pair, so the result is an object: {"concept_timeline":
    // [...]}.
    return Json{{"concept_timeline", timeline}};
}

QCoro::Task<std::optional<Json>> videoEnrichment(std::shared_ptr<QPointer<VideoEnrichmentService>> service, QString videoUrl,
                                                 QString contentId) {
    // The QPointer becomes null when the service is destroyed, so a lookup made after that returns
    // nothing and does not call a dead object. It is held through a shared_ptr, and this copy
    // keeps it alive for the whole coroutine.
    if (!*service) co_return std::nullopt;
    auto task = (*service)->byUrl(videoUrl, contentId);
    const std::optional<VideoEnrichment> found = co_await std::move(task);
    // No enrichment gives nullopt, while an enrichment without concepts gives an object with an
    // empty timeline.
    if (!found) co_return std::nullopt;
    co_return conceptTimeline(*found);
}

QCoro::Task<bool> deleteVideoBookmark(QString bookmarkId) {
    ApiService api;
    auto task = api.deleteVideoBookmark(bookmarkId);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Json>> createVideoBookmark(QString contentId, std::optional<QString> label, qint64 positionSeconds) {
    ApiService api;
    auto task = api.createVideoBookmark(contentId, label, positionSeconds);
    co_return co_await std::move(task);
}

}  // namespace

bool networkOnline() {
    // False needs both an offline status and a measurement behind it: offline with a last-measured
    // time of 0 ms still counts as online, offline with any other time does not.
    NetworkService& net = NetworkService::instance();
    // Until the first measurement the app counts as online.
    return net.status() != ConnectionStatus::offline || net.lastMeasuredAt().toMSecsSinceEpoch() == 0;
}

// The check is copied into the struct and into each lambda that needs it, so the bundle does not
// depend on the caller's object. The lambdas are not coroutines themselves; they pass a copy into
// one, so a running request does not rely on its lambda staying alive.
query_controls::QueryActions queries(IsOnline isOnline) {
    query_controls::QueryActions a;
    a.isOnline = isOnline;
    a.createQuery = &createQuery;
    a.facultyPhone = [isOnline] { return facultyPhone(isOnline); };
    a.userFullname = [isOnline](QWidget*) { return userFullname(isOnline); };
    return a;
}

// Starts from the test bundle and changes only the create call and the texts, so the online check
// and the phone and name lookups stay shared; whatever is added to queries applies here too.
query_controls::QueryActions mockQueries(IsOnline isOnline) {
    query_controls::QueryActions a = queries(isOnline);
    a.createQuery = &createMockQuery;
    // The mock screens word their sheets their own way.
    a.texts.askFacultyEntry = QStringLiteral("Ask Faculty ?");
    a.texts.askSubtitle = QStringLiteral("Send Your Doubt to Faculty");
    a.texts.doubtHint = QStringLiteral("Write your query here...");
    a.texts.sendLabel = QStringLiteral("Send");
    a.texts.reportSubtitle = QStringLiteral("Ask question to faculty");
    a.texts.reportLabel = QStringLiteral("Report");
    a.texts.confirmLeadsWithNo = true;
    a.texts.crossLinksOpenDialog = true;
    a.texts.mutedSubtitles = true;
    a.texts.scaffoldDialog = true;
    a.texts.fieldMaxLines = 6;
    return a;
}

StickyNoteActions stickyNotes(IsOnline isOnline) {
    StickyNoteActions a;
    a.isOnline = isOnline;
    a.createNotes = &createNotes;
    // Starts the reload and returns at once, so the sheet doesn't wait for it.
    a.reloadNotes = [isOnline](QString questionId) { startTask("ReportsStore.getNotes", reloadNotes(isOnline, std::move(questionId))); };
    return a;
}

// The two send calls check the connection themselves and answer with an empty result when offline;
// the verify call does not check and can throw. Reloading the user is started in the background,
// and its widget argument is not used.
contact_change::ContactChangeActions contactChange(IsOnline isOnline) {
    contact_change::ContactChangeActions a;
    a.sendPhoneCode = [isOnline](QString phone) { return sendPhoneCode(isOnline, std::move(phone)); };
    a.sendEmailCode = [isOnline](QString email) { return sendEmailCode(isOnline, std::move(email)); };
    a.verifyUpdateUser = &verifyUpdateUser;
    a.reloadUserDetails = [isOnline](QWidget*) { startTask("HomeStore.getUserDetails", reloadUserDetails(isOnline)); };
    return a;
}

practice_sheet::PracticeActions practice(IsOnline isOnline) {
    practice_sheet::PracticeActions a;
    a.isOnline = isOnline;
    // Bound directly because it makes no online check of its own; the bundle carries isOnline
    // separately for the sheet.
    a.practiceCount = &practiceCount;
    a.allQuestions = [isOnline](QString drill, QString listId, bool isAll, bool isMock, bool isCustom) {
        return allQuestions(isOnline, std::move(drill), std::move(listId), isAll, isMock, isCustom);
    };
    a.drillQuestions = [isOnline](QString drill, QString type, QString id, bool isAll, bool isCustom) {
        return drillQuestions(isOnline, std::move(drill), std::move(type), std::move(id), isAll, isCustom);
    };
    a.createPracticeAttempt = [isOnline](QString type, Json body) {
        return createPracticeAttempt(isOnline, std::move(type), std::move(body));
    };
    // No practice store holds the questions yet: the player gets them with its route.
    a.handOverPracticeQuestions = [](QList<test_data::TestData>, QString) {};
    return a;
}

// Only the report request is bound to the online check. The bulk bookmark goes out regardless, and
// its errors reach the bar.
report_action_bar::ReportBarActions reportBar(IsOnline isOnline) {
    report_action_bar::ReportBarActions a;
    a.solutionReport = [isOnline](QString userExamId) { return solutionReport(isOnline, std::move(userExamId)); };
    a.bulkBookmarkFromMock = &bulkBookmark;
    return a;
}

// A service that is passed in stays the caller's: it is only watched, never kept alive or deleted
// here. It may go away before the actions do, and enrichment lookups then return nothing while
// list, remove and create keep working.
video_bookmarks::VideoBookmarkActions videoBookmarks(VideoEnrichmentService* enrichment) {
    video_bookmarks::VideoBookmarkActions a;
    a.list = &listVideoBookmarks;
    // Without the scope's service the actions keep one of their own, which lives as long as they do.
    std::shared_ptr<VideoEnrichmentService> own;
    if (!enrichment) {
        own = std::make_shared<VideoEnrichmentService>();
        enrichment = own.get();
    }
    auto service = std::make_shared<QPointer<VideoEnrichmentService>>(enrichment);
    // The body never uses own, but capturing it is what keeps a service made here alive. Without
    // it the service would be destroyed when this function returns, the QPointer would turn null
    // and each lookup would give nullopt. When a service was passed in, own is empty and has no
    // effect.
    a.enrichment = [own, service](QString videoUrl, QString contentId) {
        return videoEnrichment(service, std::move(videoUrl), std::move(contentId));
    };
    a.remove = &deleteVideoBookmark;
    a.create = &createVideoBookmark;
    return a;
}

}  // namespace kit_sheet_actions
