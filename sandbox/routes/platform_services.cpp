// The platform and engagement services: version check and gate, push-token registration,
// notification switches, engagement reports and the inbox, device presence and the handoff
// between a user's devices, page dwell, account deletion with its code, live-class signature
// and attendance, the study leaderboard, the social feed, the daily streak, home cards and the
// printed-book showcase.
#include <algorithm>
#include <cmath>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <memory>

#include "sandbox/routes/commerce_ledger.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/daily_target.h"
#include "sandbox/src/mock_scores.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/socket_io_hub.h"
#include "sandbox/src/study_record.h"
#include "sandbox/src/text_conversions.h"
#include "sandbox/src/record_shape.h"

using namespace sandbox;

namespace {

// Returns -1, 0 or 1 as a is older than, equal to or newer than b. Whatever follows the first "-"
// is dropped, and the dotted parts are compared as numbers, so 26.10.0 is newer than 26.9.0, which
// a text comparison would get wrong.
int compareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.section(QLatin1Char('-'), 0, 0).split(QLatin1Char('.'));
    const QStringList pb = b.section(QLatin1Char('-'), 0, 0).split(QLatin1Char('.'));
    // Runs to the longer version and reads a missing part as 0: 26.1 equals 26.1.0 and is older
    // than 26.1.2. Empty text also reads as 0, so an empty minimum rules out no ordinary version.
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int x = i < pa.size() ? pa[i].toInt() : 0, y = i < pb.size() ? pb[i].toInt() : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// One device of a user as its heartbeats describe it.
struct Device {
    // Null until the first report arrives, which the heartbeat route uses to recognise a new
    // device.
    Json lastReport;  // the heartbeat body
    QDateTime lastSeen;
    // Taken from the latest report. Only a foreground device can offer its session to another one.
    bool foreground = false;
    bool taken = false;  // its session was continued elsewhere
};

// Everything these routes keep per run; cleared by /__sandbox/reset.
struct PlatformBook {
    // Laid over the seeded version reply field by field; an empty object changes nothing.
    Json versionOverride = Json::object();
    // One entry per user, not per device: a later registration replaces the earlier one.
    QHash<QString, Json> registrations;  // user → last device registration
    QHash<QString, Json> notifPrefs;     // user → switches
    QList<Json> engagement;              // track-open / track-click bodies with their kind
    QHash<QString, QSet<QString>> readNotifications;  // user → inbox ids marked read
    QHash<QString, QHash<QString, Device>> devices;   // user → device id → device
    // The key order is the device that dismissed, then the device whose session was offered. The
    // dismiss route and activeSession each build this key and must agree on it.
    QHash<QString, QDateTime> dismissals;             // "user|target|source" → when
    QList<Json> handoffAccepts;
    QHash<QString, QHash<QString, QHash<int, qint64>>> dwell;  // user → content → page → ms
    QHash<QString, bool> deletionCodeSent;                     // user → a code is waiting
    // An entry here is what "in grace" means: the verify route adds it, cancel removes it, and the
    // request and status routes test for it.
    QHash<QString, QDateTime> deletionDue;                     // user → scheduled deletion
    QList<Json> attendance;
    QHash<QString, QSet<QString>> following;                   // user → followed ids
    QSet<QString> optedOut;
    QList<QString> impressions;

    // Assigns a fresh book, so a field added later is cleared without being listed here. The
    // object itself stays in place, so handlers that hold it go on using the same book.
    void clear() { *this = PlatformBook(); }
};

// The calling device names itself in this header, not in the query or body. Without it the id is
// empty, which matches no device that came in through the heartbeat route.
QString deviceIdOf(const Request& q) { return QString::fromUtf8(q.header("x-handoff-device-id")).trimmed(); }

// ---- version ----

void versionCheck(SandboxState& st, PlatformBook& b, const Request& q, Response& r) {
    // A copy of the seed, so the override and the computed fields below never reach the seed
    // itself.
    Json v = st.seed().get("platform_services").value("version", Json::object());
    for (auto it = b.versionOverride.begin(); it != b.versionOverride.end(); ++it) v[it.key()] = it.value();
    const QString installed = q.queryValue(QStringLiteral("app_version"));
    const QString latest = QString::fromStdString(v.value("latest_version", std::string()));
    const QString minimum = QString::fromStdString(v.value("min_supported_version", std::string()));
    std::string type = v.value("update_type", std::string("none"));
    // Maintenance outranks any version comparison. Otherwise a version below the minimum gives
    // "force", an unknown or current one gives "none", and one in between keeps the configured
    // type. With minimum 26.0.0 and latest 26.2.0, 25.9.0 is forced, 26.1.0 keeps the configured
    // type and 26.2.0 gets none.
    if (type != "maintenance") {
        if (!installed.isEmpty() && compareVersions(installed, minimum) < 0) type = "force";
        else if (installed.isEmpty() || compareVersions(installed, latest) >= 0) type = "none";
    }
    v["update_type"] = type;
    v["current_version"] = std8(installed);
    // Maintenance is not something an update would cure, so it does not count as needing one.
    v["needs_update"] = type != "none" && type != "maintenance";
    reply::json(r, Json{{"success", true}, {"data", v}});
}

// ---- notifications ----

// The inbox: the catalogue's announcements, which are the history of the seeded accounts (the
// demo students; an account registered while the sandbox runs has been sent none; one whose
// moment has passed comes read), and what the
// student's own record says: a line for each book order placed, and a streak reminder while a
// streak is at risk (days kept up to yesterday, no answer yet today). Newest first.
Json inboxOf(SandboxState& st, const QString& user) {
    // Built anew on each call from the seed, the orders and the study record; nothing is stored.
    // Read marks are kept elsewhere by id, so the ids made here must come out the same from one
    // call to the next.
    QList<Json> items;
    if (st.accounts().isSeeded(user))
        for (Json n : st.seed().get("platform_services").value("notifications", Json::array())) {
            // An announcement of a moment ("Live class tonight") is no news once the moment has
            // passed: it stays in the history, read.
            const QDateTime trueUntil = QDateTime::fromString(QString::fromStdString(n.value("true_until", std::string())), Qt::ISODateWithMs);
            // An item without true_until gives an invalid time and is left alone, and one that
            // already has an opened_at keeps it. Otherwise the moment it ran out serves as the
            // time it was read.
            if (trueUntil.isValid() && trueUntil < QDateTime::currentDateTimeUtc() && n.value("opened_at", Json()).is_null())
                n["opened_at"] = n["true_until"];
            // Must come after the lines above, which still read the field. It serves only this
            // calculation and does not go out in the reply.
            n.erase("true_until");
            items.append(n);
        }
    // The id is built from the order's own id, so a read mark set on the line still fits at the
    // next call.
    for (const Json& o : commerce::userOrders(user)) {
        const std::string id = o.value("_id", std::string());
        const QString book = QString::fromStdString(o.value("bookName", std::string("Your printed notes")));
        items.append(Json{{"_id", "nl-order-" + id}, {"title", "Order placed"},
                          {"body", std8(QStringLiteral("%1: we will tell you as it moves.").arg(book))}, {"type", "order"},
                          {"category", "orders"}, {"deep_link", "morventazqd://orders/" + id}, {"created_at", o.value("created_at", utcNowString())}});
    }
    // The reminder needs both a running streak and no answer yet today, so the first answer of the
    // day takes it out of the inbox.
    const StudyRecord record(st.attempts(), st.content(), user);
    // The date is part of the id, so marking today's reminder read leaves tomorrow's unread.
    if (record.currentStreak() > 0 && record.answeredToday() == 0)
        items.append(Json{{"_id", std8(QStringLiteral("nl-streak-") + QDate::currentDate().toString(Qt::ISODate))},
                          {"title", "Your streak is at risk"},
                          {"body", std8(QStringLiteral("One answer today keeps your %1-day streak alive.").arg(record.currentStreak()))},
                          {"type", "streak_reminder"}, {"category", "study"}, {"deep_link", "morventazqd://mcq"},
                          {"created_at", std8(QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC).toString(Qt::ISODateWithMs))}});
    // Times are compared as text, which matches time order as long as they share one ISO format.
    // Items with equal times keep the order they were added in: announcements, orders, then the
    // reminder. An item without a time goes last.
    std::stable_sort(items.begin(), items.end(),
                     [](const Json& a, const Json& b) { return a.value("created_at", std::string()) > b.value("created_at", std::string()); });
    Json out = Json::array();
    for (const Json& n : items) out.push_back(n);
    return out;
}

void platformInbox(SandboxState& st, PlatformBook& b, const QString& user, const Request& q, Response& r) {
    // A missing or unreadable limit becomes 0 and is raised to 1, so such a request gets a single
    // row; anything above 200 is cut to 200.
    const int limit = std::clamp(q.queryValue(QStringLiteral("limit")).toInt(), 1, 200);
    // Missing, unreadable and negative offsets all start at the first row.
    const int offset = std::max(0, q.queryValue(QStringLiteral("offset")).toInt());
    const QString category = q.queryValue(QStringLiteral("category"));
    Json list = Json::array();
    int unread = 0, total = 0;
    for (Json item : inboxOf(st, user)) {
        const QString id = QString::fromStdString(item.value("_id", std::string()));
        // Applies the marks left by mark-all-read. An item that already carries an opened_at keeps
        // its own time.
        if (b.readNotifications.value(user).contains(id) && item.value("opened_at", Json()).is_null()) item["opened_at"] = std8(utcNowText());
        // Counted before the category filter, so the unread number covers the whole inbox
        // whichever category is being shown.
        if (item.value("opened_at", Json()).is_null()) ++unread;
        // An empty category and "all" both mean no filter.
        if (!category.isEmpty() && category != QLatin1String("all") && std8(category) != item.value("category", std::string())) continue;
        // The total goes up for every item of the category, including those the page leaves out.
        // With offset 2, limit 2 and five matches, the first two are skipped, the next two listed
        // and the fifth only counted, so total_count is 5.
        if (total++ < offset || int(list.size()) >= limit) continue;
        list.push_back(item);
    }
    reply::json(r, Json{{"success", true}, {"data", {{"notifications", list}, {"unread_count", unread}, {"total_count", total}}}});
}

// ---- handoff ----

// A device's report as kept: as sent, with the fields the lists read back as text.
Json deviceReport(const BodyReader& body) {
    // handoff_state is not listed here, yet activeSession reads it from the kept report: fields
    // outside the list have to pass through as sent.
    static const RecordShape shape{{"device_id", RecordShape::Kind::text, 200},   {"device_name", RecordShape::Kind::text, 200},
                                   {"device_type", RecordShape::Kind::text, 200}, {"platform", RecordShape::Kind::text, 200},
                                   {"app_state", RecordShape::Kind::text, 200}};
    return shape.keep(body);
}

// The device whose session moved hears where it went, over the account's push connection (every
// device of the account is in its room; the source device id says which one it concerns).
void tellSourceDevice(SandboxServer& server, const PlatformBook& b, const QString& user, const QString& source, const QString& target) {
    // Read through value(), which gives an empty device for an unknown id instead of adding one.
    // The report is then null, and the message goes out without the target's name and type.
    const Json report = b.devices.value(user).value(target).lastReport;
    Json payload{{"type", "handoff_accepted"}, {"source_device_id", std8(source)}};
    for (const char* key : {"device_name", "device_type"}) {
        // A field is passed on only as non-empty text, so the receiver can take a present target_
        // field as fit to show.
        const Json value = report.is_object() ? report.value(key, Json()) : Json();
        if (value.is_string() && !value.get<std::string>().empty()) payload[std::string("target_") + key] = value;
    }
    server.socketHub().emitToRoom(QStringLiteral("user:") + user, QStringLiteral("inapp_push"), payload);
}

// Picks the session to offer to the target: among the user's other devices, the most recently seen
// one that is in the foreground, has not been continued elsewhere, has something to hand over and
// was not dismissed by the target.
Json activeSession(PlatformBook& b, const QString& user, const QString& target) {
    // Points into the hash, so the user's devices must not be added to or removed from until the
    // reply has been built.
    const Device* best = nullptr;
    QString bestId;
    for (auto it = b.devices[user].cbegin(); it != b.devices[user].cend(); ++it) {
        if (it.key() == target || !it->foreground || it->taken) continue;
        // A missing handoff_state and an explicit null are the same here: the device is in use but
        // has nothing to continue.
        if (it->lastReport.value("handoff_state", Json()).is_null()) continue;
        // A dismissal holds until the source is seen more than 30 seconds after it. Dismissed at
        // 12:00:00, a beat at 12:00:20 still hides the session (12:00:00 is not before 11:59:50),
        // and one at 12:00:31 offers it again. Without the margin the very next beat would bring
        // the offer back.
        const QDateTime dismissed = b.dismissals.value(user + QLatin1Char('|') + target + QLatin1Char('|') + it.key());
        if (dismissed.isValid() && dismissed >= it->lastSeen.addSecs(-30)) continue;
        if (!best || it->lastSeen > best->lastSeen) {
            best = &it.value();
            bestId = it.key();
        }
    }
    // No candidate is an ordinary answer, told by a null handoff_state, so the caller tests one
    // field in both cases.
    if (!best) return Json{{"handoff_state", nullptr}};
    return Json{{"handoff_state", best->lastReport["handoff_state"]},
                {"device_id", std8(bestId)},
                {"device_name", best->lastReport.value("device_name", std::string("another device"))},
                {"device_type", best->lastReport.value("device_type", std::string("phone"))},
                {"timestamp", std8(best->lastSeen.toString(Qt::ISODateWithMs))}};
}

// Lists all of the user's devices, also those in the background or already continued elsewhere.
// The order is the hash's own and may change, so callers should not rely on it.
Json deviceList(PlatformBook& b, const QString& user, const QString& current) {
    Json list = Json::array();
    for (auto it = b.devices[user].cbegin(); it != b.devices[user].cend(); ++it)
        list.push_back(Json{{"device_id", std8(it.key())},
                            {"device_name", it->lastReport.value("device_name", std::string())},
                            {"device_type", it->lastReport.value("device_type", Json())},
                            {"platform", it->lastReport.value("platform", Json())},
                            {"last_seen", std8(it->lastSeen.toString(Qt::ISODateWithMs))},
                            {"is_current", it.key() == current}});
    return list;
}

// ---- account deletion ----

QString addressFor(SandboxState& st, const QString& user, const QString& channel) {
    // An unknown user and a profile without the address both come back as empty text. Any channel
    // other than "email" reads the phone, so a caller that needs a strict choice checks the
    // channel first, as deletionRequest does.
    const Json* u = st.accounts().user(user);
    if (!u) return {};
    return QString::fromStdString(u->value(channel == QLatin1String("email") ? "email" : "phone", std::string()));
}

// First of two steps: sends a code and notes that one is waiting. Nothing is scheduled until
// deletionVerify accepts the code. Refusals carry an error name in the body for the caller to tell
// them apart.
void deletionRequest(SandboxState& st, PlatformBook& b, const QString& user, const Request& q, Response& r) {
    const QString channel = q.body.text("channel");
    if (channel != QLatin1String("phone") && channel != QLatin1String("email"))
        return reply::json(r, Json{{"success", false}, {"error", "bad_channel"}, {"hint", "Choose phone or email."}});
    // Someone already in grace gets the date already set and no new code, so asking again does not
    // move the deletion.
    if (b.deletionDue.contains(user))
        return reply::json(r, Json{{"success", true}, {"already_in_grace", true}, {"deletion_due_at", std8(b.deletionDue[user].toString(Qt::ISODate))}});
    const QString address = addressFor(st, user, channel);
    if (address.isEmpty())
        return reply::json(r, Json{{"success", false}, {"error", "no_address"}, {"hint", "Add an e-mail address to your profile first."}});
    st.accounts().sendCode(address, "account deletion");
    // Set only once a code has gone out; deletionVerify turns down any attempt that lacks this
    // mark.
    b.deletionCodeSent[user] = true;
    reply::json(r, Json{{"success", true}, {"otp_sent", true}, {"masked_identifier", std8(maskedAddress(address))}});
}

// Second step: trades the waiting code for a deletion date 30 days ahead. The address is worked
// out again from the channel in this request, so the caller has to name the channel the code was
// sent to.
void deletionVerify(SandboxState& st, PlatformBook& b, const QString& user, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const QString channel = body.text("channel");
    // Checked before the code itself, so a user who asked for none hears "otp_not_found" and not
    // that the code was wrong.
    if (!b.deletionCodeSent.value(user)) return reply::json(r, Json{{"success", false}, {"error", "otp_not_found"}});
    // A wrong code leaves the waiting mark in place, so the user can try again without a new
    // request.
    if (!st.accounts().acceptCode(addressFor(st, user, channel), body.text("otp")))
        return reply::json(r, Json{{"success", false}, {"error", "otp_invalid"}});
    // The mark is used up together with the code: a second verify then gets "otp_not_found", and
    // the date just set stays as it is.
    b.deletionCodeSent.remove(user);
    b.deletionDue[user] = QDateTime::currentDateTimeUtc().addDays(30);
    reply::json(r, Json{{"success", true}, {"scheduled", true}, {"deletion_due_at", std8(b.deletionDue[user].toString(Qt::ISODate))},
                        {"grace_days_remaining", 30}});
}

// ---- leaderboard ----

// The name a board shows for another student: the All board masks it to the first three letters
// of the first name ("Kav•••"), the Friends board, whose students the user chose to follow, shows
// the first name and the last name's initial ("Kavya I."). A title such as "Dr." is left out.
QString boardName(const QString& fullName, bool friendsBoard) {
    // simplified() folds runs of blanks, so doubled or trailing spaces give no empty words.
    QStringList words = fullName.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only a first word ending in a full stop counts as a title, and only when another word
    // follows. "Dr. Kavya" becomes "Kavya", while a name that is just "Dr." is kept so that
    // something remains to show.
    if (words.size() > 1 && words.front().endsWith(QLatin1Char('.'))) words.removeFirst();
    // An empty or blank name still needs a label on the board.
    if (words.isEmpty()) return QStringLiteral("Student");
    // A first name of three letters or fewer is shown whole, followed by the dots.
    if (!friendsBoard) return words.front().left(3) + QStringLiteral("•••");
    return words.size() > 1 ? words.front() + QLatin1Char(' ') + words.back().left(1) + QLatin1Char('.') : words.front();
}

// The seeded students' minutes on the board's days. The seed gives each a usual day of notes,
// lectures and questions; a day of theirs is that day more or less (60 % to 140 %, the same for
// the same student and day), and of today only the part gone by, so their figures move through
// the day and differ from one day to the next. A period's minutes are its days' added up.
struct PeerMinutes {
    int notes = 0, video = 0, mcq = 0;
};

// Adds up one factor per day from `from` to today and applies the sum to each kind of study. At
// noon today's share is (720 + 60) / 1500 = 0.52, so with a day factor of 1.0 a usual 50 minutes
// of notes gives 26. Just after midnight the share is 0.04.
PeerMinutes peerMinutes(const Json& usual, const QString& id, const QDate& from, const QDateTime& now) {
    const QDate today = now.date();
    // Some of today is studied at any hour: the share gone by counts an hour before midnight.
    const double todayShare = (now.time().msecsSinceStartOfDay() / 60000.0 + 60) / (24 * 60 + 60);
    // Counted in usual days, not minutes, so a seven-day week comes to somewhere near 7. A `from`
    // later than today leaves it at 0.
    double share = 0;
    for (QDate day = from; day <= today; day = day.addDays(1)) {
        // The id and date seed the spread, so reloading the board shows the same figures. The 81
        // steps run from 0 to 80, which makes the factor 0.60 to 1.40.
        const double ofDay = 0.6 + question_cohort::spread(id + day.toString(Qt::ISODate), 81) / 100.0;
        share += day == today ? ofDay * todayShare : ofDay;
    }
    // Rounded once, after the days are added, so a week's figure can differ slightly from the sum
    // of daily figures rounded one by one.
    const auto part = [&](const char* key) { return int(std::lround(usual.value(key, 0) * share)); };
    return {part("notes_min"), part("video_min"), part("mcq_min")};
}

// Builds the whole reply: gathers the seeded students and the user as rows, takes the user's row
// out when it has no minutes, sorts by total and then ranks. The order matters, since ranks and
// the participant count come from the rows left after the removal.
Json platformBoard(SandboxState& st, PlatformBook& b, const QString& user, const QString& period, const QString& scope) {
    // The day's board is today's; the week's the last seven days, today's so far included, as
    // the student's own row counts them.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The day is the UTC day, and the same `now` serves every row, so all the students are
    // measured up to one moment.
    const QDate today = now.date();
    // Six days back plus today makes seven. Any period other than "week" is treated as a day; the
    // route has already refused other words.
    const QDate from = period == QLatin1String("week") ? today.addDays(-6) : today;
    struct Row {
        Json json;
        int total;
    };
    // The total is held beside the JSON so that sorting need not read it back out of the row.
    QList<Row> rows;
    // The one way onto the board, so the opt-out, friends and name rules hold for seeded students
    // and the user alike.
    auto addRow = [&](const QString& id, const QString& name, int notes, int video, int mcq, int streak) {
        // An opted-out student is left off the boards of others as well as their own.
        if (b.optedOut.contains(id)) return;
        // The user's own row passes without being followed; follow refuses oneself, so it could
        // not get there otherwise.
        if (scope == QLatin1String("friends") && id != user && !b.following.value(user).contains(id)) return;
        const int total = notes + video + mcq;
        // Only the user's own name is shown in full.
        const QString shown = id == user ? name : boardName(name, scope == QLatin1String("friends"));
        rows.append(Row{Json{{"user_id", std8(id)}, {"name", std8(shown)}, {"total_min", total}, {"notes_min", notes},
                             {"video_min", video}, {"mcq_min", mcq}, {"streak", streak}, {"is_me", id == user}},
                        total});
    };
    // Seeded students get the same window and moment as the user, so the totals can be compared.
    for (const Json& c : st.seed().get("platform_services").value("leaderboard", Json::array())) {
        const QString id = QString::fromStdString(c.value("user_id", std::string()));
        const PeerMinutes m = peerMinutes(c, id, from, now);
        addRow(id, QString::fromStdString(c.value("name", std::string())), m.notes, m.video, m.mcq, c.value("streak", 0));
    }
    const Json* me = st.accounts().user(user);
    // The student's own row is their study time of the period: reading, watching and answering,
    // as the home and the progress page count it, and their streak; a new account starts at zero.
    const StudyRecord record(st.attempts(), st.content(), user);
    // Same first and last day as the seeded rows, both included.
    const StudyTime::Minutes mine = st.studyTime().between(st.attempts(), st.content(), user, from, today);
    addRow(user, me ? QString::fromStdString(me->value("fullname", std::string("You"))) : QStringLiteral("You"), mine.notes, mine.video,
           mine.mcq, record.currentStreak());
    // Only students who studied in the window are on the board: the student's own row at no
    // minutes has no rank and is neither a participant nor a row of the board, on either scope.
    Json self = Json{{"rank", nullptr}, {"opted_out", b.optedOut.contains(user)}};
    // Not found means the user opted out, and the default above then stands as the "me" part: no
    // rank, opted_out true.
    const auto own = std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row.json["is_me"] == true; });
    // Has to happen before the sort: left in, the row would take a rank and be counted among the
    // participants.
    if (own != rows.end() && own->total <= 0) {
        // Copied before the erase, which invalidates the iterator. The copy keeps the name and
        // streak, so the user still sees their own line, with a null rank.
        self = own->json;
        self["rank"] = nullptr;
        self["opted_out"] = false;
        rows.erase(own);
    }
    // Highest total first. Equal totals keep the order they were added in, and the user was added
    // last, so at a tie the user stands below the seeded students.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& c) { return a.total > c.total; });
    constexpr qsizetype kTop = 3;
    Json top = Json::array(), neighbors = Json::array();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].json["rank"] = int(i + 1);
        if (i < kTop) top.push_back(rows[i].json);
        if (rows[i].json["is_me"] == true) {
            // Taken after the rank was written into the row, so the "me" part carries it.
            self = rows[i].json;
            self["opted_out"] = false;
            // The rows around the student's rank that the top rows do not already show.
            for (qsizetype k = std::max<qsizetype>(kTop, i - 1); k <= std::min(rows.size() - 1, i + 1); ++k) neighbors.push_back(rows[k].json);
        }
    }
    return Json{{"success", true}, {"period", std8(period)}, {"scope", std8(scope)}, {"participants", int(rows.size())}, {"top", top},
                {"me", self}, {"neighbors", neighbors}, {"ymd_start", std8(from.toString(Qt::ISODate))},
                {"ymd_end", std8(today.toString(Qt::ISODate))}};
}

// Only students of the seeded leaderboard can be followed; a real account outside it is unknown
// here. The follow and unfollow routes both ask this.
bool knownCohort(SandboxState& st, const QString& id) {
    for (const Json& c : st.seed().get("platform_services").value("leaderboard", Json::array()))
        if (c.value("user_id", std::string()) == std8(id)) return true;
    return false;
}

}  // namespace

SANDBOX_ROUTES(platform_services) {
    Router& router = server.router();
    SandboxState* st = &server.state();
    // Shared by the handlers and the reset callback, which together keep it alive after this
    // function has returned.
    auto b = std::make_shared<PlatformBook>();
    // Clears the book in place. Putting a new one here instead would leave the handlers with the
    // old.
    st->onReset([b] { b->clear(); });
    const Json& seed = st->seed().get("platform_services");
    Q_UNUSED(seed);

    // Signed-in routes get the verified user; anything else was already answered 401.
    const auto authed = [st, b](std::function<void(SandboxState&, PlatformBook&, const QString&, const Request&, Response&)> f) {
        // The returned handler holds copies of f and the book pointer, since it runs long after
        // this setup is over. f is called only with a user, so the routes wrapped this way need no
        // sign-in check of their own.
        return [st, b, f](const Request& q, Response& r) {
            if (const auto user = signedInUser(*st, q, r)) f(*st, *b, *user, q, r);
        };
    };
    // Captured by value wherever it is used, because this local is gone when the requests arrive.
    const auto ok = [](Response& r) { reply::json(r, Json{{"success", true}}); };

    // Answers without a sign-in, as does the gate below.
    router.add("GET", "/api/app/version-check", [st, b](const Request& q, Response& r) { versionCheck(*st, *b, q, r); });
    // Gives only the minimum version, with the test override first, then the seed, then empty
    // text. versionCheck lays the same override over the same seed, so the two report the same
    // minimum.
    router.add("GET", "/api/app-meta/version-gate", [st, b](const Request&, Response& r) {
        const Json v = st->seed().get("platform_services").value("version", Json::object());
        reply::json(r, Json{{"success", true}, {"min_supported_version", b->versionOverride.value("min_supported_version", v.value("min_supported_version", std::string()))}});
    });
    // Test switch: fields that replace the seeded version reply ({"update_type": "maintenance", …}).
    router.add("POST", "/__sandbox/platform/version", [b](const Request& q, Response& r) {
        const BodyReader& body = q.body;
        // Its fields are read back as text.
        static const RecordShape shape{{"min_supported_version", RecordShape::Kind::text},
                                       {"latest_version", RecordShape::Kind::text},
                                       {"update_type", RecordShape::Kind::text}};
        // Each call replaces the whole override. Sending an update_type and later only a
        // latest_version leaves just the latter in force, and a body that is not an object removes
        // the override altogether.
        b->versionOverride = body.isObject() ? shape.keep(body) : Json::object();
        reply::ok(r, b->versionOverride);
    });

    router.add("POST", "/api/user/device/register", authed([ok](SandboxState&, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        const BodyReader& body = q.body;
        // Both fields are required, and nothing is stored when either is empty, so an earlier
        // registration survives a bad request.
        if (body.text("device_id").isEmpty() || body.text("fcm_token").isEmpty())
            return reply::fail(r, Status::BadRequest, QStringLiteral("device_id and fcm_token are required"));
        static const RecordShape shape{{"device_id", RecordShape::Kind::text}, {"fcm_token", RecordShape::Kind::text}};
        b.registrations[user] = shape.keep(body);
        ok(r);
    }));
    router.add("POST", "/api/student/notif-prefs/sync", authed([ok](SandboxState&, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        const BodyReader& body = q.body;
        if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("a JSON object of switches is required"));
        // All the switches are checked before any is stored, so one value that is not a boolean
        // leaves the earlier preferences as they were.
        for (auto it = body.json().begin(); it != body.json().end(); ++it)
            if (!it.value().is_boolean()) return reply::fail(r, Status::BadRequest, QStringLiteral("switches are booleans"));
        // Replaces the whole set instead of merging: a switch left out of this request is no
        // longer kept, and an empty object clears them all.
        b.notifPrefs[user] = body.json();
        ok(r);
    }));
    // The two routes differ only in their path and in the kind written into the record.
    for (const char* kind : {"track-open", "track-click"}) {
        const std::string k = kind;
        router.add("POST", QStringLiteral("/api/user/notification/") + QLatin1String(kind),
                   authed([ok, k](SandboxState&, PlatformBook& b, const QString& user, const Request& q, Response& r) {
                       if (!q.body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("JSON body required"));
                       static const RecordShape shape{{"queue_item_id", RecordShape::Kind::text}, {"notification_log_id", RecordShape::Kind::text}};
                       Json body = shape.keep(q.body);
                       // Written after the shape has kept the body, so the route's own kind and
                       // the signed-in user win over fields of those names in the request.
                       body["kind"] = k;
                       body["user_id"] = std8(user);
                       b.engagement.append(body);
                       ok(r);
                   }));
    }
    router.add("GET", "/api/user/notifications", authed(&platformInbox));
    // Marks the ids in the inbox at this moment, not a point in time. An order placed afterwards
    // brings a new id and shows as unread.
    router.add("POST", "/api/user/notification/mark-all-read", authed([ok](SandboxState& st, PlatformBook& b, const QString& user, const Request&, Response& r) {
        for (const Json& item : inboxOf(st, user))
            b.readNotifications[user].insert(QString::fromStdString(item.value("_id", std::string())));
        ok(r);
    }));

    router.add("POST", "/api/devices/heartbeat", authed([ok](SandboxState& st, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        st.leaveKeptRepliesAlone();
        const BodyReader& body = q.body;
        const QString id = body.text("device_id");
        if (id.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("device_id is required"));
        // The first beat of a device creates its entry; the reference then changes the stored
        // device directly.
        Device& d = b.devices[user][id];
        const bool foreground = body.text("app_state") == QLatin1String("foreground");
        // A background beat does not replace the last foreground report, so the names and state
        // sent while in use are kept. A new device has no report yet, so its first beat is stored
        // whatever its state.
        if (foreground || d.lastReport.is_null()) d.lastReport = deviceReport(body);
        d.foreground = foreground;
        // Updated by background beats too, so the device list shows when the device was last heard
        // from, not when it was last in use.
        d.lastSeen = QDateTime::currentDateTimeUtc();
        // Using the device again takes its session back: after a handoff from phone to tablet, the
        // phone's next foreground beat lets it be offered once more.
        if (foreground) d.taken = false;
        ok(r);
    }));
    // The asking device is known by its header, and activeSession leaves it out so that it is not
    // offered its own session.
    router.add("GET", "/api/devices/active-session", authed([](SandboxState&, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        reply::json(r, Json{{"success", true}, {"data", activeSession(b, user, deviceIdOf(q))}});
    }));
    // The accept handler needs the push hub as well as the state, so it keeps a pointer to the
    // server, which must outlive the route.
    SandboxServer* srv = &server;
    router.add("POST", "/api/devices/handoff-accept", authed([ok, srv](SandboxState&, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        const QString source = q.body.text("source_device_id");
        // Checked before the line below, where indexing with an unknown id would quietly add an
        // empty device.
        if (!b.devices[user].contains(source)) return reply::fail(r, Status::NotFound, QStringLiteral("unknown source device"));
        // Takes the session off offer for the user's other devices until the source comes to the
        // foreground again.
        b.devices[user][source].taken = true;
        static const RecordShape shape{{"source_device_id", RecordShape::Kind::text}};
        Json body = shape.keep(q.body);
        body["user_id"] = std8(user);
        b.handoffAccepts.append(body);
        // The accepting device is read from the header. It should have sent a heartbeat before,
        // for the source to be told its name.
        tellSourceDevice(*srv, b, user, source, deviceIdOf(q));
        ok(r);
    }));
    router.add("POST", "/api/devices/handoff-dismiss", authed([ok](SandboxState&, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        const QString source = q.body.text("source_device_id");
        // Dismissing again moves the time forward and so extends the quiet period. The source is
        // not looked up: a dismissal for an unknown device is stored and matches nothing.
        b.dismissals[user + QLatin1Char('|') + deviceIdOf(q) + QLatin1Char('|') + source] = QDateTime::currentDateTimeUtc();
        ok(r);
    }));
    router.add("GET", "/api/devices/list", authed([](SandboxState&, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        reply::json(r, Json{{"success", true}, {"data", {{"devices", deviceList(b, user, deviceIdOf(q))}}}});
    }));
    // Test switch: a report from another device of the user ({"token", "device_id", …heartbeat}).
    router.add("POST", "/__sandbox/devices/report", [st, b](const Request& q, Response& r) {
        // This switch takes the token from the body in place of the usual sign-in, so a test can
        // speak for another device of the same user.
        const QString user = st->userIdForToken(q.body.text("token"));
        if (user.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("a signed-in token is required"));
        Json body = deviceReport(q.body);
        // The token only identifies the user. Removing it here keeps it out of the stored report
        // and out of the reply below.
        body.erase("token");
        Device& d = b->devices[user][q.body.text("device_id")];
        d.lastReport = body;
        // Unlike a heartbeat, this always counts as foreground and always replaces the report, so
        // the device can be offered at once if it has a handoff_state.
        d.foreground = true;
        d.taken = false;
        // age_seconds moves the last sighting back: 90 makes the device last seen a minute and a
        // half ago, which lets a test try the ordering and the dismissal window without waiting.
        d.lastSeen = QDateTime::currentDateTimeUtc().addSecs(-q.body.integer("age_seconds", 0, 0, 365 * 86400));
        reply::ok(r, body);
    });
    router.add("GET", "/__sandbox/platform/state", [b](const Request&, Response& r) {
        // Each part starts as an empty object or array, so a fresh or just reset sandbox shows {}
        // and [] where a test might otherwise meet null.
        Json regs = Json::object(), prefs = Json::object(), engagement = Json::array(), accepts = Json::array(), dwell = Json::object();
        for (auto it = b->registrations.cbegin(); it != b->registrations.cend(); ++it) regs[std8(it.key())] = it.value();
        for (auto it = b->notifPrefs.cbegin(); it != b->notifPrefs.cend(); ++it) prefs[std8(it.key())] = it.value();
        for (const Json& e : b->engagement) engagement.push_back(e);
        for (const Json& e : b->handoffAccepts) accepts.push_back(e);
        for (auto u = b->dwell.cbegin(); u != b->dwell.cend(); ++u)
            for (auto c = u->cbegin(); c != u->cend(); ++c)
                for (auto p = c->cbegin(); p != c->cend(); ++p) dwell[std8(c.key())][std::to_string(p.key())] = p.value();
        Json attendance = Json::array();
        for (const Json& a : b->attendance) attendance.push_back(a);
        reply::ok(r, Json{{"registrations", regs}, {"notif_prefs", prefs}, {"engagement", engagement}, {"handoff_accepts", accepts},
                          {"page_dwell", dwell}, {"attendance", attendance}, {"impressions", int(b->impressions.size())}});
    });

    router.add("POST", "/api/notes/page-dwell/batch", authed([ok](SandboxState& st, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        const BodyReader& body = q.body;
        const QString content = body.text("contentId");
        // An empty samples array is accepted and changes nothing; a missing one is refused.
        if (content.isEmpty() || !body.value("samples").is_array())
            return reply::fail(r, Status::BadRequest, QStringLiteral("contentId and samples are required"));
        struct Sample {
            int page;
            qint64 ms;
        };
        // The samples are collected first and applied in a second loop, so one bad sample refuses
        // the whole batch with nothing yet added to the dwell or study time. A client can then
        // resend the batch without counting any part twice.
        QList<Sample> samples;
        for (const BodyReader& sample : body.objects("samples")) {
            // Zero is a valid page and a valid time. The optional tells a missing or unfit number
            // from 0, so the test below does not turn away the first page.
            const auto page = sample.optionalInteger("pageIndex", 0, 100'000);
            // The upper bound is one day in milliseconds.
            const auto ms = sample.optionalInteger("dwellMs", 0, 86'400'000);
            if (!page || !ms) return reply::fail(r, Status::BadRequest, QStringLiteral("each sample needs integer pageIndex and dwellMs"));
            samples.append({int(*page), *ms});
        }
        for (const Sample& sample : samples) {
            // Adds to what the page already has, so batches sent one after another build up its
            // time.
            b.dwell[user][content][sample.page] += sample.ms;
            // Study time is kept in whole seconds and each sample is cut separately: 1500 ms adds
            // 1 second, 900 ms adds none.
            st.studyTime().record(user, StudyTime::Kind::notes, sample.ms / 1000);
            // Any time above zero marks the page as read, even a sample too short to add a second;
            // a zero sample does not.
            if (sample.ms > 0) st.studyTime().readPage(user, content, sample.page);
        }
        ok(r);
    }));

    router.add("POST", "/api/user/delete-account/request", authed(&deletionRequest));
    router.add("POST", "/api/user/delete-account/verify", authed(&deletionVerify));
    router.add("GET", "/api/user/delete-account/status", authed([](SandboxState&, PlatformBook& b, const QString& user, const Request&, Response& r) {
        // Before verification no date exists, so someone who has only asked for a code is not yet
        // in grace.
        if (!b.deletionDue.contains(user)) return reply::json(r, Json{{"success", true}, {"in_grace", false}});
        const QDateTime due = b.deletionDue[user];
        // Whole days still ahead, as the service counts them: a full 30 only before the grace
        // began, so a status read in the very millisecond of the confirmation already says 29.
        const qint64 left = std::max<qint64>(0, QDateTime::currentDateTimeUtc().msecsTo(due) - 1);
        // Whole days by integer division of milliseconds: 36 hours ahead gives 1, and less than a
        // day gives 0. The lower bound above keeps a date already past at 0 instead of going
        // negative.
        reply::json(r, Json{{"success", true}, {"in_grace", true}, {"deletion_due_at", std8(due.toString(Qt::ISODate))},
                            {"days_remaining", left / 86400000}});
    }));
    router.add("POST", "/api/user/delete-account/cancel", authed([](SandboxState&, PlatformBook& b, const QString& user, const Request&, Response& r) {
        // The removal also tells whether a date was set, so a second cancel answers
        // "nothing_scheduled". A code still waiting is not touched.
        const bool wasScheduled = b.deletionDue.remove(user) > 0;
        reply::json(r, wasScheduled ? Json{{"success", true}} : Json{{"success", false}, {"error", "nothing_scheduled"}});
    }));

    router.add("POST", "/api/liveclass/sdk-signature", authed([](SandboxState&, PlatformBook&, const QString& user, const Request& q, Response& r) {
        const QString meeting = q.body.text("meetingNumber");
        // Starts as false for an empty number, which the loop alone would let through because it
        // has no characters to reject.
        bool digits = !meeting.isEmpty();
        for (QChar c : meeting) digits = digits && c.isDigit();
        if (!digits) return reply::fail(r, Status::BadRequest, QStringLiteral("meetingNumber must be the meeting's digits"));
        // The claim joins the meeting, the user and an expiry two hours ahead (7200 seconds):
        // meeting 123 for user u1 at second 1000000 gives "123:u1:0:1007200", then encoded as
        // Base64.
        const QByteArray claim = QStringLiteral("%1:%2:0:%3").arg(meeting, user).arg(QDateTime::currentSecsSinceEpoch() + 7200).toUtf8();
        reply::json(r, Json{{"success", true}, {"data", {{"signature", claim.toBase64().toStdString()}, {"sdkKey", "sandbox-meeting-sdk-key"}}}});
    }));
    router.add("POST", "/api/liveclass/attendance", authed([ok](SandboxState&, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        if (q.body.text("meetingId").isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("meetingId is required"));
        static const RecordShape shape{{"meetingId", RecordShape::Kind::text}};
        Json body = shape.keep(q.body);
        // Set after the body is kept, so the record names the signed-in user even if the request
        // carries another user_id.
        body["user_id"] = std8(user);
        b.attendance.append(body);
        ok(r);
    }));

    router.add("GET", "/api/leaderboard/study", authed([](SandboxState& st, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        const QString period = q.queryValue(QStringLiteral("period")), scope = q.queryValue(QStringLiteral("scope"));
        // Both values are required and have to match exactly. platformBoard relies on this, as it
        // tests only for "week" and "friends" and would take any other word as the remaining
        // choice.
        if ((period != QLatin1String("day") && period != QLatin1String("week")) || (scope != QLatin1String("all") && scope != QLatin1String("friends")))
            return reply::json(r, Json{{"success", false}, {"message", "period day|week and scope all|friends"}}, Status::BadRequest);
        reply::json(r, platformBoard(st, b, user, period, scope));
    }));
    router.add("GET", "/api/leaderboard/following", authed([](SandboxState& st, PlatformBook& b, const QString& user, const Request&, Response& r) {
        Json items = Json::array();
        // Walks the seeded students, so the list has the seed's order, not the order of following.
        // Name and streak are read with [] from a constant entry, so each followed student in the
        // seed must have both. Opted-out students stay listed here with a flag, though they are
        // off the board.
        for (const Json& c : st.seed().get("platform_services").value("leaderboard", Json::array()))
            if (b.following.value(user).contains(QString::fromStdString(c.value("user_id", std::string()))))
                items.push_back(Json{{"user_id", c["user_id"]}, {"name", c["name"]}, {"streak", c["streak"]},
                                     {"opted_out", b.optedOut.contains(QString::fromStdString(c.value("user_id", std::string())))}});
        reply::json(r, Json{{"success", true}, {"items", items}});
    }));
    router.add("POST", "/api/leaderboard/opt-out", authed([](SandboxState&, PlatformBook& b, const QString& user, const Request& q, Response& r) {
        const BodyReader& body = q.body;
        // A missing or unfit value is refused instead of being read as false, which would put a
        // student back on the board unasked.
        const std::optional<bool> optOut = body.optionalFlag("opt_out");
        if (!optOut) return reply::json(r, Json{{"success", false}, {"message", "opt_out must be a boolean"}}, Status::BadRequest);
        if (*optOut) b.optedOut.insert(user);
        else b.optedOut.remove(user);
        reply::json(r, Json{{"success", true}});
    }));
    // One handler serves both routes; each keeps its own copy of `add`.
    for (const bool add : {true, false}) {
        router.add("POST", add ? QStringLiteral("/api/leaderboard/follow") : QStringLiteral("/api/leaderboard/unfollow"),
                   authed([add](SandboxState& st, PlatformBook& b, const QString& user, const Request& q, Response& r) {
                       const QString target = q.body.text("target_user_id");
                       // Following oneself is refused, since the own row is on the friends board
                       // anyway.
                       if (target == user || !knownCohort(st, target))
                           return reply::json(r, Json{{"success", false}, {"message", "unknown student"}}, Status::NotFound);
                       // The ids form a set, so following twice or unfollowing someone not
                       // followed still succeeds and changes nothing.
                       if (add) b.following[user].insert(target);
                       else b.following[user].remove(target);
                       reply::json(r, Json{{"success", true}});
                   }));
    }

    router.add("GET", "/api/social/content", [st](const Request& q, Response& r) {
        const QString platform = q.queryValue(QStringLiteral("platform"));
        // A missing limit reads as 0 and becomes 1, as in the inbox, so callers should send one.
        const int limit = std::clamp(q.queryValue(QStringLiteral("limit")).toInt(), 1, 100);
        Json list = Json::array();
        for (const Json& item : st->seed().get("platform_services").value("social_content", Json::array())) {
            // No platform means all of them; a given one must match exactly, letter case included.
            if (!platform.isEmpty() && item.value("platform", std::string()) != std8(platform)) continue;
            if (int(list.size()) < limit) list.push_back(item);
        }
        reply::json(r, Json{{"success", true}, {"data", list}});
    });
    router.add("GET", "/api/social/channels", [st](const Request&, Response& r) {
        reply::json(r, Json{{"success", true}, {"data", st->seed().get("platform_services").value("social_channels", Json::array())}});
    });

    router.add("GET", "/api/daily-streak", authed([](SandboxState& st, PlatformBook&, const QString& user, const Request&, Response& r) {
        // Every count is the student's own day in the attempt book; only the quote is seeded.
        const Json seeded = st.seed().get("platform_services").value("streak", Json::object());
        // Read once, so the study minutes and the pages read are those of the same day even if
        // midnight passes during the request.
        const QDate day = StudyTime::today();
        Json streak = StudyRecord(st.attempts(), st.content(), user)
                          .streakJson(seeded.value("quote", Json::object()), st.studyTime().on(st.attempts(), st.content(), user, day),
                                      st.studyTime().pagesReadOn(user, day));
        // Written after streakJson, so these two fields hold the request's own date and time.
        streak["date"] = std8(QDate::currentDate().toString(Qt::ISODate));
        streak["last_computed_at"] = std8(utcNowText());
        reply::json(r, Json{{"success", true}, {"data", streak}});
    }));
    router.add("GET", "/api/ui/home-cards", authed([](SandboxState& st, PlatformBook&, const QString& user, const Request&, Response& r) {
        // A card that names the day's work names the student's own daily target.
        // A card that invites to a mock goes once the student has taken that mock.
        // A card for returning students ("Welcome back") waits for the student's second day: on
        // the day the account was made there is nothing to come back to.
        const Json* account = st.accounts().user(user);
        // Without an account or a readable date this is invalid, and the line below then treats
        // the student as returning.
        const QDate joined = QDateTime::fromString(account ? textOf(*account, "created_at") : QString(), Qt::ISODateWithMs).date();
        // Compares days, not hours: an account made late yesterday evening already counts as
        // returning this morning.
        const bool returning = !joined.isValid() || joined < StudyTime::today();
        // Filled with copies, so the text replaced further down changes this reply only and the
        // seed keeps its placeholders for the next student.
        Json cards = Json::array();
        // A card written for some exams only ("exams") shows to the students of those exams.
        const std::string exam = st.examCalendar().examOf(user).toStdString();
        for (const Json& card : st.seed().get("platform_services").value("home_cards", Json::array())) {
            // Cards without a "for" field, or with another value in it, pass this test.
            if (card.value("for", std::string()) == "returning" && !returning) continue;
            // A card with no exams list is for everyone, while one with an empty list matches no
            // exam and is shown to nobody.
            if (card.contains("exams") && card["exams"].is_array() &&
                std::find(card["exams"].begin(), card["exams"].end(), Json(exam)) == card["exams"].end())
                continue;
            // Taken is handed in, as the series page's "Completed" counts it.
            const bool taken = card.contains("exam_id") && card["exam_id"].is_string() &&
                               MockScores(st.attempts(), st.content(), user, QString::fromStdString(card["exam_id"].get<std::string>())).taken();
            // A card that names no exam_id counts as not taken and is kept.
            if (!taken) cards.push_back(card);
        }
        const std::string target = std::to_string(dailyMcqTarget(user));
        for (Json& card : cards)
            for (const char* key : {"title", "subtitle", "body"})
                if (card.contains(key) && card[key].is_string()) {
                    // Works on a copy of the text and writes it back below; a field that is
                    // missing or not text is skipped.
                    std::string text = card[key].get<std::string>();
                    // Repeats until no placeholder is left, so a text may hold several. The 14 is
                    // the length of "{{daily_mcqs}}", braces included, and must change if the
                    // placeholder does. With a target of 40, "Answer {{daily_mcqs}} today" becomes
                    // "Answer 40 today". The search starts over each time, which ends because the
                    // inserted number holds no placeholder.
                    for (std::size_t at = text.find("{{daily_mcqs}}"); at != std::string::npos; at = text.find("{{daily_mcqs}}"))
                        text.replace(at, 14, target);
                    card[key] = text;
                }
        reply::json(r, Json{{"success", true}, {"data", {{"cards", cards}}}});
    }));
    router.add("POST", "/api/ui/card-impression", authed([ok](SandboxState& st, PlatformBook& b, const QString&, const Request& q, Response& r) {
        st.leaveKeptRepliesAlone();
        const QString card = q.body.text("card_id");
        if (card.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("card_id is required"));
        // Every report is added, repeats included, and without the user. The state route gives
        // only how many there are.
        b.impressions.append(card);
        ok(r);
    }));
    router.add("GET", "/api/book/:id/showcase", [st](const Request& q, Response& r) {
        // value() returns a copy, and binding it to a constant reference keeps that copy alive
        // until the handler ends.
        const Json& all = st->seed().get("platform_services").value("showcase", Json::object());
        const std::string id = std8(q.params.value(QStringLiteral("id")));
        // The id must be tested first, since [] on a constant object requires the key to be there.
        if (!all.contains(id)) return reply::json(r, Json{{"success", false}, {"message", "no such book"}}, Status::NotFound);
        reply::json(r, Json{{"success", true}, {"data", all[id]}});
    });
}
