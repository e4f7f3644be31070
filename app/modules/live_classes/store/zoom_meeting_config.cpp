#include "app/modules/live_classes/store/zoom_meeting_config.h"

using namespace json_kit;

namespace {

// The class as the route hands it over; its JSON text is read too (a saved class); anything
// unreadable counts as a class without fields.
ZoomLiveModel zoomMeetingModelFrom(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<ZoomLiveModel>()) return value.value<ZoomLiveModel>();
    const Json raw = parse(value.toString().toUtf8());
    if (!raw.is_object()) return {};
    try {
        return ZoomLiveModel::fromJson(raw);
    } catch (const std::exception&) {
        return {};
    }
}

QString zoomMeetingArgument(const QVariantMap& args, const char* key, const QString& fallback = {}) {
    const QVariant v = args.value(QLatin1String(key));
    return v.isValid() && !v.isNull() ? v.toString() : fallback;
}

}  // namespace

ZoomMeetingConfig ZoomMeetingConfig::fromArguments(const QVariantMap& args) {
    ZoomMeetingConfig c;
    c.meeting = zoomMeetingModelFrom(args.value(QStringLiteral("meeting")));
    c.signature = zoomMeetingArgument(args, "signature");
    c.sdkKey = zoomMeetingArgument(args, "sdkKey");
    c.userName = zoomMeetingArgument(args, "userName", QStringLiteral("Student"));
    c.userEmail = zoomMeetingArgument(args, "userEmail");
    return c;
}

Json ZoomMeetingConfig::bootConfiguration() const {
    QString number = meeting.meetingId.value_or(QString());
    number.remove(QLatin1Char(' '));
    Json out = Json::object();
    out["sdkKey"] = toStd(sdkKey);
    out["signature"] = toStd(signature);
    out["meetingNumber"] = toStd(number);
    out["password"] = toStd(meeting.password.value_or(QString()));
    out["userName"] = toStd(userName);
    out["userEmail"] = toStd(userEmail);
    out["topic"] = toStd(meeting.topic.value_or(QStringLiteral("Live class")));
    return out;
}

QString ZoomMeetingConfig::bootScript() const {
    // "<" only ever occurs inside a JSON string here, where \u003c reads back as the same text.
    QString configuration = toQString(bootConfiguration().dump());
    configuration.replace(QLatin1Char('<'), QStringLiteral("\\u003c"));
    return QStringLiteral("window.bootZoom(") + configuration + QStringLiteral(");");
}

QString ZoomMeetingConfig::fallbackLink() const {
    if (meeting.mobileAppUrl) return *meeting.mobileAppUrl;
    return meeting.joinUrl.value_or(QString());
}

QString ZoomMeetingConfig::redacted(QString line) const {
    for (const QString& secret : {signature, meeting.password.value_or(QString())})
        if (!secret.isEmpty()) line.replace(secret, QStringLiteral("[hidden]"));
    return line;
}

QString ZoomMeetingConfig::eventMessage(const Json& data) {
    const QString fallback = QStringLiteral("Zoom returned an error");
    if (data.is_string()) return toQString(data.get<std::string>());
    if (!data.is_object()) return fallback;
    // A member that is not text is passed over, as a missing one is.
    for (const char* key : {"errorMessage", "body", "title"})
        if (const auto it = data.find(key); it != data.end() && it->is_string()) return toQString(it->get<std::string>());
    return fallback;
}
