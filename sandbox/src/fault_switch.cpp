#include "sandbox/src/fault_switch.h"

#include <QHash>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>

namespace sandbox {

namespace {

const QHash<QString, FaultSwitch::Mode>& modeNames() {
    static const QHash<QString, FaultSwitch::Mode> names{
        {QStringLiteral("502"), FaultSwitch::Mode::Gateway502},
        {QStringLiteral("503"), FaultSwitch::Mode::Unavailable503},
        {QStringLiteral("504"), FaultSwitch::Mode::GatewayTimeout504},
        {QStringLiteral("timeout"), FaultSwitch::Mode::Timeout},
        {QStringLiteral("reset"), FaultSwitch::Mode::Reset},
        {QStringLiteral("truncated_json"), FaultSwitch::Mode::TruncatedJson},
        {QStringLiteral("wrong_types"), FaultSwitch::Mode::WrongTypes},
        {QStringLiteral("empty"), FaultSwitch::Mode::Empty},
        {QStringLiteral("html"), FaultSwitch::Mode::Html},
        {QStringLiteral("refuse"), FaultSwitch::Mode::Refuse},
        {QStringLiteral("slow_body"), FaultSwitch::Mode::SlowBody},
        {QStringLiteral("reject"), FaultSwitch::Mode::Reject},
    };
    return names;
}

}  // namespace

std::optional<FaultSwitch::Mode> FaultSwitch::modeFromName(const QString& name) {
    const auto it = modeNames().constFind(name);
    if (it == modeNames().constEnd()) return std::nullopt;
    return *it;
}

// Every value is range-checked: a negative or huge switch value used to reach a timer or a
// counter as it was, and a negative refusal time left the port closed for good. A value of
// another type is refused by the reader (BadField).
std::optional<FaultSwitch::Fault> FaultSwitch::parse(const BodyReader& body, QString* error) {
    if (!body.isObject() || !body.value("mode").is_string()) {
        *error = QStringLiteral("expected {\"path_prefix\", \"mode\", \"count\"}");
        return std::nullopt;
    }
    const auto mode = modeFromName(body.text("mode"));
    if (!mode) {
        *error = QStringLiteral("unknown mode; one of: ") + QStringList(modeNames().keys()).join(QStringLiteral(", "));
        return std::nullopt;
    }
    Fault fault;
    fault.mode = *mode;
    fault.pathPrefix = body.text("path_prefix", QStringLiteral("/"));
    fault.method = body.text("method");
    const std::optional<qint64> count = body.optionalInteger("count", kMinCount, kMaxCount);
    const std::optional<qint64> status = body.optionalInteger("status", kMinStatus, kMaxStatus);
    const std::optional<qint64> duration = body.optionalInteger("duration_ms", kMinDurationMs, kMaxDurationMs);
    if (fault.pathPrefix.size() > 1024 || fault.method.size() > 1024) {
        *error = QStringLiteral("path_prefix and method are texts of at most 1024 characters");
        return std::nullopt;
    }
    if (!fault.pathPrefix.startsWith(QLatin1Char('/'))) {
        *error = QStringLiteral("path_prefix must start with /");
        return std::nullopt;
    }
    fault.method = fault.method.toUpper();
    if (count) fault.remaining = int(*count);
    if (status) fault.status = int(*status);
    fault.durationMs = int(duration.value_or(2000));
    return fault;
}

Json FaultSwitch::describe() const {
    Json list = Json::array();
    for (const auto& f : faults_) {
        QString mode;
        for (auto it = modeNames().constBegin(); it != modeNames().constEnd(); ++it)
            if (it.value() == f.mode) mode = it.key();
        list.push_back({{"path_prefix", f.pathPrefix.toStdString()}, {"method", f.method.toStdString()},
                        {"mode", mode.toStdString()}, {"remaining", f.remaining}});
    }
    return list;
}

std::optional<FaultSwitch::Fault> FaultSwitch::take(const QString& method, const QString& path) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!path.startsWith(it->pathPrefix)) continue;
        if (!it->method.isEmpty() && it->method != method) continue;
        Fault hit = *it;
        if (it->remaining > 0 && --it->remaining == 0) faults_.erase(it);
        return hit;
    }
    return std::nullopt;
}

QByteArray FaultSwitch::errorPage(int status) {
    return QStringLiteral("<!DOCTYPE html>\n<html><head><title>%1 Error</title></head>"
                          "<body><h1>%1 Error</h1><p>The upstream server did not answer.</p>"
                          "<hr><center>nginx</center></body></html>\n")
        .arg(status)
        .toUtf8();
}

Json FaultSwitch::wrongTypes(const Json& value) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = wrongTypes(it.value());
        return out;
    }
    if (value.is_array()) {
        // A list becomes an object keyed by position, its items spoiled too.
        Json out = Json::object();
        for (size_t i = 0; i < value.size(); ++i) out[std::to_string(i)] = wrongTypes(value[i]);
        return out;
    }
    if (value.is_string()) return Json::array({value});
    if (value.is_number()) return value.dump();
    if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
    return Json::object();  // null
}

namespace {

// Keeps the responder of an answer whose body is still to come, as long as its connection lasts.
class HeldAnswer : public QObject {
public:
    HeldAnswer(QHttpServerResponder&& responder, QTcpSocket* socket) : QObject(socket), responder_(std::move(responder)) {}
    QHttpServerResponder take() { return std::move(responder_); }

private:
    QHttpServerResponder responder_;
};

// The answer's status line and headers now (a client sees its status), its body `delayMs` later.
void sendBodyLater(Response& response, int delayMs) {
    const Response whole = response;
    response.takeOver([whole, delayMs](QHttpServerResponder&& responder) {
        responder.writeStatusLine(whole.status());
        responder.writeHeader("Content-Type", whole.mime());
        responder.writeHeader("Content-Length", QByteArray::number(whole.body().size()));
        for (const auto& [name, value] : whole.headers()) responder.writeHeader(name, value);
        responder.writeBody(QByteArray());  // ends the head
        QPointer<QTcpSocket> socket = responder.socket();
        // The body goes when it is due, not held back for the client's acknowledgement of the
        // head (which a client may delay by 40 ms).
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->flush();
        auto* held = new HeldAnswer(std::move(responder), socket);
        QTimer::singleShot(delayMs, held, [socket, held, body = whole.body(), answered = whole.answered()] {
            if (socket && socket->state() == QAbstractSocket::ConnectedState) {
                socket->write(body);
                if (answered) answered();
            }
            held->deleteLater();
        });
    });
}

// An answer written in parts (an event stream) begins `delayMs` late: its writer gets the
// connection then, so the whole answer comes, late, as a slow server sends it. A client that
// goes away meanwhile takes the held answer with it, and the writer never runs.
void startLater(Response& response, int delayMs) {
    const Response::Writer writer = response.writer();
    response.takeOver([writer, delayMs](QHttpServerResponder&& responder) {
        QTcpSocket* socket = responder.socket();
        auto* held = new HeldAnswer(std::move(responder), socket);
        QTimer::singleShot(delayMs, held, [held, writer] {
            writer(held->take());
            held->deleteLater();
        });
    });
}

}  // namespace

void FaultSwitch::spoil(const Fault& fault, Response& response) {
    const auto status = [&](Status fallback) {
        return fault.status ? static_cast<Status>(*fault.status) : fallback;
    };
    // A spoiled answer is no answer: what counts once a route's answer went out does not count.
    if (fault.mode != Mode::SlowBody) response.onAnswered({});
    switch (fault.mode) {
    case Mode::TruncatedJson: {
        QByteArray body = response.body();
        if (body.size() < 2) body = R"({"success": true, "data": [)";
        response.setBody(body.left(body.size() / 2), "application/json", status(response.status()));
        break;
    }
    case Mode::WrongTypes: {
        const QByteArray body = response.body();
        const Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        const Json spoiled = parsed.is_discarded() ? Json(42) : wrongTypes(parsed);
        response.setJson(spoiled, status(response.status()));
        break;
    }
    case Mode::Empty: response.setBody({}, "application/json", status(Status::Ok)); break;
    case Mode::Html:
        response.setBody(errorPage(fault.status.value_or(500)), "text/html; charset=utf-8",
                         status(Status::InternalServerError));
        break;
    case Mode::SlowBody:
        if (response.isTakenOver()) startLater(response, fault.durationMs);
        else sendBodyLater(response, fault.durationMs);
        break;
    default: break;
    }
}

}  // namespace sandbox
