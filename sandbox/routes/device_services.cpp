// What the device services talk to: the published tier rules that classify phones and tablets,
// and the one record of device facts each app start sends.
#include <QDateTime>
#include <QList>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/record_shape.h"

using namespace sandbox;

namespace {

// The rule set the backend currently publishes: one version ahead of the app's built-in set,
// with this year's entry-level phones added.
Json publishedTierRules() {
    return Json{
        {"rules_version", 3},
        {"android",
         {{"low_sdk_max", 28},
          {"mid_sdk_max", 30},
          {"low_model_prefixes",
           {"SM-M01", "SM-M02", "SM-M03", "SM-M04", "SM-M05", "SM-M06", "SM-A01", "SM-A02", "SM-A03", "SM-A04",
            "SM-A05", "SM-A06", "SM-F01", "SM-F02", "SM-F03", "SM-F04", "SM-F05", "Redmi 9", "Redmi 10", "Redmi 12C",
            "Redmi 13C", "Redmi 14C", "Redmi A1", "Redmi A2", "Redmi A3", "Redmi A4", "Redmi A5", "RMX2", "RMX3", "RMX5",
            "moto e", "moto g04", "TECNO POP", "TECNO Spark", "Infinix Hot", "Infinix Smart", "itel A"}}}},
        {"ios",
         {{"low_model_prefixes",
           {"iPad6,11", "iPad6,12", "iPad7,5", "iPad7,6", "iPad5,1", "iPad5,2", "iPhone8,1", "iPhone8,2", "iPhone8,4",
            "iPhone9,1", "iPhone9,2", "iPhone9,3", "iPhone9,4"}},
          {"mid_model_prefixes", {"iPhone10,", "iPhone11,", "iPhone12,", "iPad8,", "iPad11,", "iPad12,"}}}},
    };
}

// Device reports as received, newest last (kept small: the demo only ever looks at the latest).
struct DeviceReports {
    static constexpr int kKept = 50;
    QList<Json> received;

    void add(Json record) {
        received.append(std::move(record));
        while (received.size() > kKept) received.removeFirst();
    }
};

bool isDeviceRecord(const BodyReader& body) {
    if (!body.isObject()) return false;
    const Json platform = body.value("platform");
    const Json tier = body.value("tier");
    return platform.is_string() && (tier.is_null() || tier.is_string());
}

}  // namespace

SANDBOX_ROUTES(device_services) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    auto reports = std::make_shared<DeviceReports>();
    s->onReset([reports] { reports->received.clear(); });

    router.add("GET", "/api/settings/device-tier-rules", [](const Request&, Response& r) {
        reply::json(r, Json{{"success", true}, {"data", publishedTierRules()}});
    });

    // Anyone may report (the first start happens before sign-in); a known token ties the record
    // to its user.
    router.add("POST", "/api/analytics/device", [s, reports](const Request& q, Response& r) {
        const BodyReader& body = q.body;
        if (!isDeviceRecord(body))
            return reply::fail(r, Status::BadRequest, QStringLiteral("a device record with a platform is required"));
        QString token = QString::fromUtf8(q.header("authorization")).trimmed();
        if (token.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive)) token = token.mid(7).trimmed();
        const QString userId = token.isEmpty() ? QString() : s->userIdForToken(token);
        static const RecordShape shape{{"platform", RecordShape::Kind::text}, {"tier", RecordShape::Kind::text}};
        Json record = shape.keep(body);
        record["user_id"] = userId.isEmpty() ? Json(nullptr) : Json(userId.toStdString());
        record["received_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        reports->add(record);
        reply::json(r, Json{{"success", true}, {"message", "Device report received"}});
    });

    router.add("GET", "/__sandbox/device-reports", [reports](const Request&, Response& r) {
        Json list = Json::array();
        for (const Json& record : reports->received) list.push_back(record);
        reply::ok(r, list);
    });
}
