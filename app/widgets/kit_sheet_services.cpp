/*
 * Supplies the working versions of the calls the sheets make to the app's stores, and keeps the
 * one shared table those calls go through. A sheet takes a function from the table and awaits it;
 * the default behind it creates a short-lived ApiService, sends the request and turns the reply
 * into the small result the sheet needs. Loading calls mostly answer an offline or failed request
 * with an empty result, while saving ones let the exception out. The online test sits in the table
 * too, so replacing that single function also steers the defaults that ask it.
 */
#include "app/widgets/kit_sheet_services.h"

#include <QDebug>

#include "app/api_service/api_errors.h"
#include "app/core/network/network_service.h"
#include "app/models/create_query_solution_report_model.h"
#include "app/models/error_message_model.h"
#include "app/models/get_notes_solution_model.h"
#include "app/models/get_settings_data_model.h"
#include "app/models/get_user_details_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/models/solution_reports_model.h"

namespace {

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Only an offline status backed by a measurement gives false: offline with a time of 0 ms still
// answers true.
bool online() {
    NetworkService& net = NetworkService::instance();
    // Until the first measurement the app counts as online.
    return net.status() != ConnectionStatus::offline || net.lastMeasuredAt().toMSecsSinceEpoch() == 0;
}

// The sign-in store's reading of the phone send-code reply: the message, else the error.
QCoro::Task<std::optional<SendCodeOutcome>> sendPhoneCode(QString phone) {
    // Asks the table rather than online() directly, so an installed isOnline hook decides here as
    // well.
    if (!KitSheetServices::hooks().isOnline()) co_return std::nullopt;
    try {
        // `api` lives in the coroutine's frame, so it outlasts the wait; the reply is awaited
        // inside the try so that a failure raised while waiting reaches the catch too.
        ApiService api;
        auto task = api.loginWithPhoneUsers(phone);
        const LoginWithPhoneModel reply = co_await std::move(task);
        SendCodeOutcome out;
        // At most one of the two fields is filled, the message first. A reply with neither still
        // returns an outcome, which a caller can tell from the nullopt of an offline or failed
        // call.
        if (reply.message) out.message = reply.message;
        else out.error = reply.error;
        co_return out;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error loggin user: ") + errorText(e);
        co_return std::nullopt;
    }
}

// The sign-in store's reading of the e-mail send-code reply.
QCoro::Task<std::optional<SendCodeOutcome>> sendEmailCode(QString email) {
    if (!KitSheetServices::hooks().isOnline()) co_return std::nullopt;
    try {
        ApiService api;
        auto task = api.sendOtpToForgotEmail(email);
        const Json reply = co_await std::move(task);
        // Reads a field only when it is a JSON string: a number, object or null counts as absent,
        // where get<std::string>() would throw.
        const auto text = [&reply](const char* key) -> std::optional<QString> {
            const Json v = json_kit::valueAt(reply, key);
            if (!v.is_string()) return std::nullopt;
            return QString::fromStdString(v.get<std::string>());
        };
        SendCodeOutcome out;
        // The one case that fills both fields; it needs the code and a `params` entry. With that
        // code but no `params`, the reply falls through to the plain message or error below.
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
        qDebug().noquote() << QStringLiteral("An error occurred. ") + errorText(e);
        co_return std::nullopt;
    }
}

// An empty string stands for three cases alike: offline, a failed call and settings without a
// phone.
QCoro::Task<QString> facultyPhone() {
    if (!KitSheetServices::hooks().isOnline()) co_return QString();
    try {
        ApiService api;
        auto task = api.getSettingsData();
        const GetSettingsDataModel settings = co_await std::move(task);
        co_return settings.phone.value_or(QString());
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("An error occurred. ") + errorText(e);
        co_return QString();
    }
}

// The widget is unused and only fits the hook's signature. Exceptions end here, which
// reloadUserDetails in defaults() relies on: it drops the task, so nobody would receive a throw.
QCoro::Task<QString> userFullname(QWidget*) {
    if (!KitSheetServices::hooks().isOnline()) co_return QString();
    try {
        ApiService api;
        auto task = api.showUserDetails([] {});
        const GetUserDetailsModel user = co_await std::move(task);
        co_return user.fullname.value_or(QString());
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error fetching user profile: ") + errorText(e);
        co_return QString();
    }
}

// Has no offline answer and no catch: whatever the client throws comes out at the caller's
// co_await, so the caller must handle it.
QCoro::Task<Json> verifyUpdateUser(QString contact, QString kind, QString code) {
    ApiService api;
    auto task = api.verifyUpdateUser(contact, kind, code);
    co_return co_await std::move(task);
}

// A normal return is the sheet's only sign of success, so failure has to leave as an exception:
// the client's own pass through, and a record without an id raises ApiFailure.
QCoro::Task<void> createQuery(ApiService::QueryReport report) {
    ApiService api;
    auto task = api.createQuery(report);
    const CreateQuerySolutionReportModel saved = co_await std::move(task);
    // The client reads a 500 into the record too; only a record with its id was stored.
    if (!saved.sId || saved.sId->isEmpty()) throw ApiFailure(QStringLiteral("Failed to fetch exams"));
}

QCoro::Task<void> createNotes(QString questionId, QString text) {
    ApiService api;
    auto task = api.onCreateNotes(questionId, text);
    co_await std::move(task);
}

// Failures stop at the log, because the hook built on this does not wait for the result.
QCoro::Task<void> reloadNotes(QString questionId) {
    if (!KitSheetServices::hooks().isOnline()) co_return;
    try {
        ApiService api;
        auto task = api.getNotesData(questionId);
        co_await std::move(task);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error getting notes: ") + errorText(e);
    }
}

// The three ways out wrap the same type, QList<SolutionReportsModel>, so the receiver can unpack
// the QVariant the same way each time; an empty list may mean no rows, offline or a failed call.
QCoro::Task<QVariant> solutionReport(QString userExamId) {
    using solution_reports_model::SolutionReportsModel;
    if (!KitSheetServices::hooks().isOnline()) co_return QVariant::fromValue(QList<SolutionReportsModel>());
    try {
        ApiService api;
        auto task = api.solutionReportByExam(userExamId, QString());
        QList<SolutionReportsModel> rows = co_await std::move(task);
        co_return QVariant::fromValue(rows);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error fetching solutionreport: ") + errorText(e);
        co_return QVariant::fromValue(QList<SolutionReportsModel>());
    }
}

QCoro::Task<std::optional<Json>> bulkBookmark(QString attemptId, QString filter) {
    ApiService api;
    auto task = api.bulkBookmarkFromMock(attemptId, filter);
    co_return co_await std::move(task);
}

// An exception from the client reaches the caller unchanged; no zero counts are made up for a
// failed call.
QCoro::Task<PracticeCountModel> practiceCount(QString id, QString type, bool isCustom) {
    ApiService api;
    auto task = api.getQuestionCountForPractice(id, type, isCustom);
    co_return co_await std::move(task);
}

QCoro::Task<QList<test_data::TestData>> allQuestions(QString drill, QString listId, bool isAll, bool isMock, bool isCustom) {
    if (!KitSheetServices::hooks().isOnline()) co_return {};
    try {
        ApiService api;
        // Custom sets have their own request, which takes neither isAll nor isMock, so those two
        // flags have no effect when isCustom is true.
        if (isCustom) {
            auto task = api.getCustomMacqQuestionList(drill, listId);
            co_return co_await std::move(task);
        }
        auto task = api.getBookmarkMacqQuestionList(drill, listId, isAll, isMock);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error fetching ongetAllMyCustomTestApiCall: ") + errorText(e);
        co_return {};
    }
}

// Three string arguments stand in a row, so the compiler cannot catch a swap: the order is drill,
// type, id in the hook and in the client call alike.
QCoro::Task<QList<test_data::TestData>> drillQuestions(QString drill, QString type, QString id, bool isAll, bool isCustom) {
    if (!KitSheetServices::hooks().isOnline()) co_return {};
    try {
        ApiService api;
        auto task = api.getReBookmarkMacqQuestionList(drill, type, id, isAll, isCustom);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error fetching ongetAllMyCustomTestApiCall: ") + errorText(e);
        co_return {};
    }
}

// The two misses differ: offline gives an empty JSON object, so has_value() is true, while a
// failed call gives nullopt.
QCoro::Task<std::optional<Json>> createPracticeAttempt(QString type, Json body) {
    if (!KitSheetServices::hooks().isOnline()) co_return Json::object();
    try {
        ApiService api;
        auto task = api.onCreateCustomeExamCreate(type, body);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error fetching onCreateCustomeExamApiCall: ") + errorText(e);
        co_return std::nullopt;
    }
}

}  // namespace

// Fills every hook, so callers can invoke one without testing it; an empty std::function would
// throw std::bad_function_call. A hook added to Hooks needs a line here and another in install(),
// or its replacement is silently ignored. This must not call hooks(), whose static is still being
// initialised when it first runs this.
KitSheetServices::Hooks KitSheetServices::defaults() {
    Hooks h;
    h.isOnline = &online;
    h.sendPhoneCode = &sendPhoneCode;
    h.sendEmailCode = &sendEmailCode;
    h.facultyPhone = &facultyPhone;
    // Makes a fire-and-forget call of the task: a QCoro task starts running when it is created,
    // and dropping the handle does not cancel it.
    h.reloadUserDetails = [](QWidget* context) {
        auto task = userFullname(context);
        Q_UNUSED(task);
    };
    h.userFullname = &userFullname;
    h.verifyUpdateUser = &verifyUpdateUser;
    h.createQuery = &createQuery;
    h.createNotes = &createNotes;
    h.reloadNotes = [](QString questionId) {
        auto task = reloadNotes(std::move(questionId));
        Q_UNUSED(task);
    };
    h.solutionReport = &solutionReport;
    h.bulkBookmarkFromMock = &bulkBookmark;
    h.practiceCount = &practiceCount;
    h.allQuestions = &allQuestions;
    h.drillQuestions = &drillQuestions;
    h.createPracticeAttempt = &createPracticeAttempt;
    // By default the questions are dropped and no exam store is touched; these two act only once a
    // replacement is installed.
    h.handOverPracticeQuestions = [](QList<test_data::TestData>, QString) {};
    h.disposeExamStore = [] {};
    return h;
}

// Built from the defaults on first use. The reference is mutable and shared, so a change to a hook
// takes effect at the next call through the table, whoever makes it.
KitSheetServices::Hooks& KitSheetServices::hooks() {
    static Hooks current = defaults();
    return current;
}

// Merges into the current table, not into the defaults: installing createQuery and later isOnline
// leaves both in place. An empty function counts as not set, so this cannot clear a hook.
void KitSheetServices::install(const Hooks& c) {
    Hooks& h = hooks();
    const auto take = [](auto& target, const auto& source) {
        if (source) target = source;
    };
    take(h.isOnline, c.isOnline);
    take(h.sendPhoneCode, c.sendPhoneCode);
    take(h.sendEmailCode, c.sendEmailCode);
    take(h.facultyPhone, c.facultyPhone);
    take(h.reloadUserDetails, c.reloadUserDetails);
    take(h.userFullname, c.userFullname);
    take(h.verifyUpdateUser, c.verifyUpdateUser);
    take(h.createQuery, c.createQuery);
    take(h.createNotes, c.createNotes);
    take(h.reloadNotes, c.reloadNotes);
    take(h.solutionReport, c.solutionReport);
    take(h.bulkBookmarkFromMock, c.bulkBookmarkFromMock);
    take(h.practiceCount, c.practiceCount);
    take(h.allQuestions, c.allQuestions);
    take(h.drillQuestions, c.drillQuestions);
    take(h.createPracticeAttempt, c.createPracticeAttempt);
    take(h.handOverPracticeQuestions, c.handOverPracticeQuestions);
    take(h.disposeExamStore, c.disposeExamStore);
}

// Assigns into the same object, so references taken from hooks() earlier stay valid and see the
// defaults.
void KitSheetServices::reset() { hooks() = defaults(); }
