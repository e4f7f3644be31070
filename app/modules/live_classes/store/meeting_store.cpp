#include "app/modules/live_classes/store/meeting_store.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>


Q_LOGGING_CATEGORY(lcMeetingStore, "pelskora.live_classes")

namespace {
namespace meeting_store_detail {

constexpr qint64 kMeetingStoreTimeoutMs = 30000;

// The classes of a reply body, or nothing when it is not an array of readable class objects.
std::optional<QList<ZoomLiveModel>> readClassArray(const Json& items) {
    if (!items.is_array()) return std::nullopt;
    QList<ZoomLiveModel> out;
    try {
        for (const Json& item : items) {
            if (!item.is_object()) return std::nullopt;
            out.append(ZoomLiveModel::fromJson(item));
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return out;
}

QString classKey(const ZoomLiveModel& m) {
    if (m.sId) return *m.sId;
    return m.meetingId.value_or(QString());
}

QString listText(const QList<ZoomLiveModel>& list) {
    QStringList ids;
    for (const ZoomLiveModel& m : list) ids << classKey(m);
    return QLatin1Char('[') + ids.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace meeting_store_detail
}  // namespace

MeetingStore::MeetingStore(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

void MeetingStore::clearAll() {
    ++newestLive_;
    ++newestUpcoming_;
    ++newestPoll_;
    setList(liveSlot(), {});
    setList(upcomingSlot(), {});
}

MeetingStore::Slot MeetingStore::liveSlot() {
    return {&meetings_, &loadingLive_, &lastErrorLive_, &newestLive_,
            &MeetingStore::meetingsChanged, &MeetingStore::loadingLiveChanged, &MeetingStore::lastErrorLiveChanged};
}

MeetingStore::Slot MeetingStore::upcomingSlot() {
    return {&meetingUpcoming_, &loadingUpcoming_, &lastErrorUpcoming_, &newestUpcoming_,
            &MeetingStore::meetingUpcomingChanged, &MeetingStore::loadingUpcomingChanged, &MeetingStore::lastErrorUpcomingChanged};
}

void MeetingStore::setLoading(const Slot& slot, bool on) {
    if (*slot.loading == on) return;
    *slot.loading = on;
    emit(this->*slot.loadingChanged)();
}

void MeetingStore::setError(const Slot& slot, std::optional<QString> error) {
    if (*slot.error == error) return;
    *slot.error = std::move(error);
    emit(this->*slot.errorChanged)();
}

void MeetingStore::setList(const Slot& slot, QList<ZoomLiveModel> list) {
    // A replacement reaches observers as one new list, never as an empty one in between.
    if (slot.list->isEmpty() && list.isEmpty()) return;
    *slot.list = std::move(list);
    emit(this->*slot.listChanged)();
}

QCoro::Task<void> MeetingStore::fetchMeetings() { return fetch(liveSlot(), QStringLiteral("/getAllMeeting/live"), QStringLiteral("fetchMeetings")); }

QCoro::Task<void> MeetingStore::fetchUpComingMeeting() {
    return fetch(upcomingSlot(), QStringLiteral("/getAllMeeting/upcoming"), QStringLiteral("fetchUpComingMeeting"));
}

QCoro::Task<void> MeetingStore::fetch(Slot slot, QString path, QString logWord) {
    QPointer<MeetingStore> self(this);
    // Overlapping calls are allowed; only the newest one's reply is taken, so a slow older reply
    // never replaces a newer list, and the flag drops when the newest call ends.
    const int mine = ++*slot.newest;
    setLoading(slot, true);
    setError(slot, std::nullopt);
    if (http_.token().isEmpty()) {
        setLoading(slot, false);
        co_return;
    }
    std::optional<HttpReply> reply;
    std::optional<QString> thrown;
    try {
        auto sent = http_.send(PlatformRequest::get(path, meeting_store_detail::kMeetingStoreTimeoutMs * 3));
        reply = co_await std::move(sent);
    } catch (const std::exception& e) {
        thrown = QString::fromUtf8(e.what());
    }
    if (!self || mine != *slot.newest) co_return;
    if (!reply && !thrown) thrown = QStringLiteral("the request timed out");
    if (thrown) {
        qCWarning(lcMeetingStore).noquote() << logWord + QStringLiteral(" error: ") + *thrown;
        setError(slot, thrown);
    } else if (reply->statusCode == 201 || reply->statusCode == 500) {
        const std::optional<QList<ZoomLiveModel>> read = meeting_store_detail::readClassArray(json_kit::parse(reply->body));
        if (read) setList(slot, *read);
        // A 500 that is not a class list is the server's failure, not an empty schedule.
        else if (reply->statusCode == 500) setError(slot, QStringLiteral("Failed to load meetings: 500"));
        else setList(slot, {});
    } else {
        setError(slot, QStringLiteral("Failed to load meetings: %1").arg(reply->statusCode));
    }
    setLoading(slot, false);
}

QCoro::Task<void> MeetingStore::pollNowLive() {
    QPointer<MeetingStore> self(this);
    if (http_.token().isEmpty()) co_return;
    const int mine = ++newestPoll_;
    std::optional<HttpReply> reply;
    try {
        auto sent = http_.send(PlatformRequest::get(QStringLiteral("/liveclass/now-live"), meeting_store_detail::kMeetingStoreTimeoutMs * 3));
        reply = co_await std::move(sent);
    } catch (const std::exception& e) {
        qCWarning(lcMeetingStore).noquote() << QStringLiteral("pollNowLive error: ") + QString::fromUtf8(e.what());
        co_return;
    }
    if (!self || mine != newestPoll_ || !reply || reply->statusCode != 200) co_return;
    const Json body = json_kit::parse(reply->body);
    if (!body.is_object()) co_return;
    Json items = Json::array();
    const Json& data = json_kit::valueAt(body, "data");
    const Json& docs = json_kit::valueAt(body, "docs");
    const Json& found = !data.is_null() ? data : docs;
    if (found.is_array()) items = found;
    QSet<QString> incoming, current;
    for (const Json& item : items) {
        if (!item.is_object()) co_return;
        const Json& id = json_kit::valueAt(item, "_id");
        const QString text = id.is_null() ? QString() : (id.is_string() ? json_kit::toQString(id.get<std::string>()) : json_kit::textForm(id));
        if (!text.isEmpty()) incoming.insert(text);
    }
    for (const ZoomLiveModel& m : meetings_) {
        const QString key = meeting_store_detail::classKey(m);
        if (!key.isEmpty()) current.insert(key);
    }
    if (incoming.size() == current.size() && incoming.contains(current)) co_return;
    // A class that fails the reader ends the poll with the list as it was.
    const std::optional<QList<ZoomLiveModel>> read = meeting_store_detail::readClassArray(items);
    if (read) setList(liveSlot(), *read);
}

QString MeetingStore::toText() const {
    const auto opt = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); };
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("meetings: %1\nmeetingUpcoming: %2\nloadingLive: %3\nloadingUpcoming: %4\nlastErrorLive: %5\nlastErrorUpcoming: %6")
        .arg(meeting_store_detail::listText(meetings_), meeting_store_detail::listText(meetingUpcoming_), flag(loadingLive_),
             flag(loadingUpcoming_), opt(lastErrorLive_), opt(lastErrorUpcoming_));
}
