#include "app/modules/sprint/store/vadozavo_dorezu_service.h"

#include <QLoggingCategory>
#include <QUuid>

#include "app/helpers/service_roots.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_storage.h"

Q_LOGGING_CATEGORY(lcSprint, "pelskora.sprint")

namespace {

// The transport takes paths after the API root: the address on the public root, less the API
// root in front of it (the public root is that root or a prefix of it).
QString sprintPath(const QString& pathOnPublicRoot) {
    const QString address = VadozavoDorezuService::root() + pathOnPublicRoot;
    return address.mid(ServiceRoots::apiRoot().size());
}

PlatformRequest sprintRequest(QByteArray method, QString path, qint64 timeoutMs, QByteArray body = {}) {
    PlatformRequest r;
    r.method = std::move(method);
    r.path = std::move(path);
    r.body = std::move(body);
    r.timeoutMs = timeoutMs;
    r.retrying = false;
    r.withToken = false;  // the sprint is played without the app's sign-in
    return r;
}

}  // namespace

VadozavoDorezuService::VadozavoDorezuService(HttpTransport* transport, Preferences* preferences)
    : http_(transport, preferences), preferences_(preferences ? preferences : &Preferences::instance()) {}

QString VadozavoDorezuService::root() {
    QString api = ServiceRoots::apiRoot();
    if (api.endsWith(QLatin1String("/api"))) api.chop(4);
    return api;
}

QString VadozavoDorezuService::deviceId() const {
    const QString stored = preferences_->getString(QStringLiteral("sq_did")).value_or(QString());
    if (!stored.isEmpty()) return stored;
    // QUuid::createUuid draws a version-4 identity from the system's secure random source.
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    preferences_->setString(QStringLiteral("sq_did"), made);
    return made;
}

QString VadozavoDorezuService::nickname() const { return preferences_->getString(QStringLiteral("sq_n")).value_or(QString()); }

void VadozavoDorezuService::setNickname(const QString& nickname) const { preferences_->setString(QStringLiteral("sq_n"), nickname); }

std::optional<Json> VadozavoDorezuService::student() const {
    const QString stored = preferences_->getString(QStringLiteral("sq_student_json")).value_or(QString());
    if (stored.isEmpty()) return std::nullopt;
    const Json j = json_kit::parse(stored.toUtf8());
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

QCoro::Task<std::optional<Json>> VadozavoDorezuService::call(PlatformRequest request) const {
    auto send = http_.send(std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(send);
    if (!reply) throw std::runtime_error("timed out");
    co_return sprint_json::unwrap(reply->body);
}

QCoro::Task<SprintTodayResult> VadozavoDorezuService::todaysQuiz() const {
    auto c = call(sprintRequest("GET", sprintPath(QStringLiteral("/api/public/daily-quiz?device_id=") + PlatformHttp::q(deviceId())), 15'000));
    const std::optional<Json> j = co_await std::move(c);
    co_return SprintTodayResult::fromJson(j.value_or(Json::object()));
}

QCoro::Task<SprintStats> VadozavoDorezuService::stats() const {
    SprintStats out;
    try {
        auto c = call(sprintRequest("GET", sprintPath(QStringLiteral("/api/public/daily-quiz/stats")), 8'000));
        const std::optional<Json> j = co_await std::move(c);
        out = SprintStats::fromJson(j ? *j : Json::object());
    } catch (const std::exception&) {
        out = SprintStats{};
    }
    co_return out;
}

QCoro::Task<QList<SprintLeaderboardRow>> VadozavoDorezuService::leaderboard() const {
    QList<SprintLeaderboardRow> rows;
    try {
        auto c = call(sprintRequest("GET", sprintPath(QStringLiteral("/api/public/daily-quiz/leaderboard")), 10'000));
        const std::optional<Json> j = co_await std::move(c);
        if (j)
            for (const Json& e : json_kit::asArray(json_kit::valueAt(*j, "leaderboard")))
                if (e.is_object()) rows.append(SprintLeaderboardRow::fromJson(e));
    } catch (const std::exception&) {
        rows.clear();
    }
    co_return rows;
}

QCoro::Task<std::optional<SprintSubmitResult>> VadozavoDorezuService::submit(QList<QPair<QString, QString>> answers, QString nickname,
                                                                              qint64 timeTaken) const {
    // The screens hold this service as a member and may close while the token is read: after
    // the first co_await only this frame's own copy is used, never `this`.
    const VadozavoDorezuService self = *this;
    Json list = Json::array();
    for (const auto& [id, selected] : answers) list.push_back(Json{{"question_id", json_kit::toStd(id)}, {"selected", json_kit::toStd(selected)}});
    const Json body{{"nickname", json_kit::toStd(nickname)}, {"time_taken", timeTaken}, {"device_id", json_kit::toStd(deviceId())}, {"answers", list}};
    try {
        // A verified player's run goes with the quiz token, so the server files it under the phone.
        auto req = self.withToken(sprintRequest("POST", sprintPath(QStringLiteral("/api/public/daily-quiz/submit")), 20'000, PlatformHttp::encode(body)));
        PlatformRequest request = co_await std::move(req);
        auto c = self.call(std::move(request));
        const std::optional<Json> j = co_await std::move(c);
        if (!j) co_return std::nullopt;
        co_return SprintSubmitResult::fromJson(*j);
    } catch (const std::exception& e) {
        qCInfo(lcSprint).noquote() << "[VadozavoDorezu] submit failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<QHash<QString, SprintSolution>> VadozavoDorezuService::solutions(QString date, QStringList ids) const {
    QHash<QString, SprintSolution> out;
    if (ids.isEmpty()) co_return out;
    QStringList encoded;
    for (const QString& id : ids) encoded << PlatformHttp::q(id);
    try {
        auto c = call(sprintRequest("GET", sprintPath(QStringLiteral("/api/public/daily-quiz/solutions?date=") + PlatformHttp::q(date) + QStringLiteral("&ids=") + encoded.join(QLatin1Char(','))),
                                    12'000));
        const std::optional<Json> j = co_await std::move(c);
        if (j)
            for (const Json& e : json_kit::asArray(json_kit::valueAt(*j, "solutions"))) {
                if (!e.is_object()) continue;
                const SprintSolution s = SprintSolution::fromJson(e);
                if (!s.id.isEmpty()) out.insert(s.id, s);
            }
    } catch (const std::exception&) {
        out.clear();
    }
    co_return out;
}

QCoro::Task<bool> VadozavoDorezuService::sendOtp(QString phone) const {
    try {
        PlatformRequest request = sprintRequest("POST", sprintPath(QStringLiteral("/api/public/daily-quiz/send-otp")), 12'000,
                                                PlatformHttp::encode(Json{{"phone", json_kit::toStd(phone)}}));
        auto send = http_.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) co_return false;
        const Json body = json_kit::parse(reply->body);
        if (body.is_object() && (json_kit::valueAt(body, "error") == Json(true) || json_kit::valueAt(body, "message") == Json("error"))) co_return false;
        co_return reply->isSuccess();
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<bool> VadozavoDorezuService::verifyOtp(QString code, QString phone) const {
    const VadozavoDorezuService self = *this;  // see `submit`
    try {
        const Json body{{"phone", json_kit::toStd(phone)}, {"otp", json_kit::toStd(code)}, {"device_id", json_kit::toStd(self.deviceId())}};
        auto c = self.call(sprintRequest("POST", sprintPath(QStringLiteral("/api/public/daily-quiz/verify-otp")), 12'000, PlatformHttp::encode(body)));
        const Json j = (co_await std::move(c)).value_or(Json::object());
        const QString token = json_kit::valueAt(j, "token").is_null() ? QString() : json_kit::textForm(json_kit::valueAt(j, "token"));
        if (token.isEmpty()) co_return false;
        auto write = SecureStorage::write(QString::fromLatin1(kTokenKey), token);
        co_await std::move(write);
        const Json& student = json_kit::valueAt(j, "student");
        if (student.is_object()) self.preferences_->setString(QStringLiteral("sq_student_json"), QString::fromStdString(student.dump()));
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<bool> VadozavoDorezuService::isLoggedIn() const {
    try {
        auto read = SecureStorage::read(QString::fromLatin1(kTokenKey));
        const std::optional<QString> token = co_await std::move(read);
        co_return token && !token->isEmpty();
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<PlatformRequest> VadozavoDorezuService::withToken(PlatformRequest request) const {
    try {
        auto read = SecureStorage::read(QString::fromLatin1(kTokenKey));
        const std::optional<QString> token = co_await std::move(read);
        if (token && !token->isEmpty()) request.headers.set(QByteArray("x-quiz-token"), token->toUtf8());
    } catch (const std::exception&) {
    }
    co_return request;
}

QCoro::Task<std::optional<SprintHistoryPayload>> VadozavoDorezuService::history(int page) const {
    const VadozavoDorezuService self = *this;  // see `submit`
    try {
        auto req = self.withToken(sprintRequest("GET", sprintPath(QStringLiteral("/api/public/daily-quiz/my-history?page=") + QString::number(page) + QStringLiteral("&limit=") + QString::number(20)), 12'000));
        PlatformRequest request = co_await std::move(req);
        auto c = self.call(std::move(request));
        const std::optional<Json> j = co_await std::move(c);
        if (!j) co_return std::nullopt;
        co_return SprintHistoryPayload::fromJson(*j);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<SprintRevisionPayload>> VadozavoDorezuService::revision(QString date) const {
    const VadozavoDorezuService self = *this;  // see `submit`
    try {
        auto req = self.withToken(sprintRequest("GET", sprintPath(QStringLiteral("/api/public/daily-quiz/revision/") + PlatformHttp::seg(date)), 15'000));
        PlatformRequest request = co_await std::move(req);
        auto c = self.call(std::move(request));
        const std::optional<Json> j = co_await std::move(c);
        if (!j) co_return std::nullopt;
        co_return SprintRevisionPayload::fromJson(*j);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}
