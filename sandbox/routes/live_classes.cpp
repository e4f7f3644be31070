// The live-class schedule: one class live now, more later today and this week, and finished
// ones whose recordings the demo student can watch because they attended them. Every time is a
// fixed offset from the instant the seed was laid out, so the lists are believable whenever the
// sandbox starts and a class keeps its time however often the program starts against it (the
// class live at the start runs its course and ends). A test switch starts a scheduled class, so
// the app's now-live poll sees the live set change.
#include <QDateTime>
#include <QSet>

#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

struct SeededLiveClass {
    const char* id;
    const char* meetingId;
    const char* topic;
    const char* description;
    const char* host;
    qint64 startOffsetMin;  // from the seed's instant; negative is before it
    int durationMin;
    std::vector<const char*> tags;
    std::vector<const char*> agenda;
    bool demoAttended;  // finished classes only: the demo student was there
};

const std::vector<SeededLiveClass>& liveClassSeed() {
    static const std::vector<SeededLiveClass> seed = {
        {"lc-101", "81234567101", "Acute coronary syndromes: ECG to cath lab",
         "Reading STEMI equivalents, when to thrombolyse, and the 90-minute door-to-balloon rule with real tracings.",
         "Dr. Meera Iyer", -20, 75, {"Cardiology", "ECG"}, {"STEMI equivalents", "Thrombolysis vs PCI", "Case MCQs"}, false},
        {"lc-102", "81234567102", "Renal tubular acidosis in 40 minutes",
         "Types 1, 2 and 4 side by side: urine pH, potassium and the classic exam traps.", "Dr. Arjun Rao", 130, 40,
         {"Nephrology"}, {"Anion gap recap", "RTA types", "Rapid-fire MCQs"}, false},
        {"lc-103", "81234567103", "Stroke localisation: \"where is the lesion?\"",
         "Brainstem syndromes and cortical signs, built from the examination findings.", "Dr. Kavya Menon", 320, 60,
         {"Neurology"}, {"Vascular territories", "Crossed signs", "Image quiz"}, false},
        {"lc-104", "81234567104", "Heart failure pharmacology update",
         "The four pillars, sequencing, and the contraindications examiners love.", "Dr. Meera Iyer", 60 * 24 + 90, 60,
         {"Cardiology", "Pharmacology"}, {"ARNI and SGLT2i", "Titration", "MCQs"}, false},
        {"lc-105", "81234567105", "Acid-base grand round", "Stepwise blood-gas reading with mixed disorders.",
         "Dr. Arjun Rao", 60 * 24 * 3 + 45, 90, {"Nephrology", "Physiology"}, {"Winter's formula", "Delta ratio"}, false},
        {"lc-090", "81234567090", "Valvular heart disease: murmurs that score",
         "Auscultation clues, severity markers and timing of surgery.", "Dr. Meera Iyer", -60 * 24 - 120, 60,
         {"Cardiology"}, {"Aortic stenosis", "Mitral regurgitation"}, true},
        {"lc-089", "81234567089", "Glomerulonephritis made simple", "Nephritic versus nephrotic, serology and biopsy patterns.",
         "Dr. Arjun Rao", -60 * 24 * 3 - 60, 55, {"Nephrology"}, {"Nephritic", "Nephrotic", "Serology"}, true},
        {"lc-088", "81234567088", "Epilepsy and antiepileptic choices", "Seizure types, first-line drugs and pregnancy.",
         "Dr. Kavya Menon", -60 * 24 * 6, 60, {"Neurology", "Pharmacology"}, {"Classification", "Drug choice"}, false},
    };
    return seed;
}

std::string liveText(const QString& s) { return s.toStdString(); }

// The switch's state: classes started early (id → when), reset with the sandbox.
struct LiveClassBook {
    QHash<QString, QDateTime> startedEarly;
};

QDateTime liveClassStart(const SeededLiveClass& c, const LiveClassBook& book, const QDateTime&) {
    const QString id = QString::fromLatin1(c.id);
    if (book.startedEarly.contains(id)) return book.startedEarly.value(id);
    return seedInstant().addSecs(c.startOffsetMin * 60);
}

// Who came to the class: nobody before it starts; while it runs, the students who have joined so
// far (most join in its first half hour); after it, everyone who came. A few hundred of the
// national cohort come to each class.
int liveClassAttendees(const SeededLiveClass& c, const QString& status, const QDateTime& start, const QDateTime& now) {
    if (status == QLatin1String("upcoming")) return 0;
    const int everyone = 120 + question_cohort::spread(QString::fromLatin1(c.id), 380);
    if (status == QLatin1String("completed")) return everyone;
    const double joined = std::min(1.0, (start.secsTo(now) / 60.0 + 2.0) / 30.0);
    return std::max(1, int(everyone * joined));
}

// "live" while its time runs, "upcoming" before, "completed" after.
QString liveClassStatus(const SeededLiveClass& c, const LiveClassBook& book, const QDateTime& now) {
    const QDateTime start = liveClassStart(c, book, now);
    if (now < start) return QStringLiteral("upcoming");
    if (now < start.addSecs(qint64(c.durationMin) * 60)) return QStringLiteral("live");
    return QStringLiteral("completed");
}

Json liveClassJson(const SeededLiveClass& c, const LiveClassBook& book, const QDateTime& now, const QString& origin) {
    const QString status = liveClassStatus(c, book, now);
    Json tags = Json::array(), agenda = Json::array();
    for (const char* t : c.tags) tags.push_back(t);
    for (const char* a : c.agenda) agenda.push_back(a);
    Json out{{"_id", c.id},
             {"meeting_id", c.meetingId},
             {"topic", c.topic},
             {"description", c.description},
             {"host_name", c.host},
             {"host_bio", "Faculty, Pelskora live programme"},
             {"host_avatar_url", liveText(origin + QStringLiteral("/media/images/avatar.png"))},
             {"start_time", liveText(liveClassStart(c, book, now).toUTC().toString(Qt::ISODate))},
             {"duration", c.durationMin},
             {"status", liveText(status)},
             {"join_url", liveText(QStringLiteral("https://meet.pelskora.test/j/%1").arg(QLatin1String(c.meetingId)))},
             {"password", "sandbox"},
             {"tags", tags},
             {"agenda", agenda},
             {"attendee_count", liveClassAttendees(c, status, liveClassStart(c, book, now), now)}};
    if (status == QLatin1String("completed"))
        out["recording_url"] = liveText(origin + QStringLiteral("/media/video/sample.mp4?class=%1").arg(QLatin1String(c.id)));
    return out;
}

Json liveClassList(const LiveClassBook& book, const QString& wanted, const QString& origin) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Json items = Json::array();
    for (const SeededLiveClass& c : liveClassSeed())
        if (liveClassStatus(c, book, now) == wanted) items.push_back(liveClassJson(c, book, now, origin));
    return items;
}


// The stand-in of the web meeting SDK that the live-class page loads from the SDK's root: the
// same entry points (ZoomMtgEmbedded.createClient, init, join, leaveMeeting, "connection-change"),
// joining a simulated class through "join" below. It never writes the join values anywhere.
const char* meetingSdkScript() {
    return R"JS((function () {
  "use strict";
  function Client() { this.handlers = {}; this.root = null; this.state = "Idle"; }
  Client.prototype.on = function (name, fn) { (this.handlers[name] = this.handlers[name] || []).push(fn); };
  Client.prototype.emit = function (name, payload) {
    (this.handlers[name] || []).forEach(function (fn) { try { fn(payload); } catch (e) {} });
  };
  Client.prototype.init = function (options) {
    if (!options || !options.zoomAppRoot) return Promise.reject({ type: "INVALID_PARAMETERS", reason: "zoomAppRoot is required" });
    this.root = options.zoomAppRoot;
    return Promise.resolve();
  };
  Client.prototype.join = function (options) {
    var self = this;
    var body = JSON.stringify({ meetingNumber: options.meetingNumber, password: options.password, signature: options.signature,
                                sdkKey: options.sdkKey, userName: options.userName });
    function attempt() {
      return fetch("join", { method: "POST", headers: { "Content-Type": "application/json" }, body: body })
        .then(function (reply) {
          return reply.json().then(function (answer) {
            if (!reply.ok) throw { type: "JOIN_MEETING_FAILED", reason: answer.reason || "Joining failed", errorCode: answer.errorCode || 0 };
            if (answer.state === "waiting") {
              self.showWaiting(answer);
              return new Promise(function (resolve) { setTimeout(resolve, 2000); }).then(attempt);
            }
            self.showClass(answer, options.userName);
            self.state = "Connected";
            self.emit("connection-change", { state: "Connected" });
          });
        }, function () { throw { type: "NETWORK", reason: "The meeting service could not be reached.", errorCode: 1 }; });
    }
    return attempt();
  };
  Client.prototype.leaveMeeting = function () {
    if (this.root) this.root.innerHTML = "";
    if (this.state === "Connected") { this.state = "Closed"; this.emit("connection-change", { state: "Closed" }); }
    return Promise.resolve();
  };
  Client.prototype.showWaiting = function (answer) {
    this.root.innerHTML = "";
    var note = document.createElement("div");
    note.id = "waiting";
    note.style.cssText = "position:absolute;left:0;right:0;top:45%;text-align:center;color:#c7c7cc;font-size:14px";
    note.textContent = "Waiting for the host to start " + answer.topic + "…";
    this.root.appendChild(note);
  };
  Client.prototype.showClass = function (answer, userName) {
    var self = this;
    this.root.innerHTML = "";
    var stage = document.createElement("div");
    stage.id = "stage";
    stage.style.cssText = "position:absolute;inset:56px 24px 88px 24px;border-radius:16px;background:#1c1c22;display:flex;" +
      "flex-direction:column;align-items:center;justify-content:center;gap:10px";
    var host = document.createElement("div");
    host.style.cssText = "width:96px;height:96px;border-radius:48px;background:#3a3a46;display:flex;align-items:center;" +
      "justify-content:center;font-size:32px;color:#fff";
    host.textContent = (answer.host || "H").replace(/^Dr\.\s*/, "").charAt(0);
    var name = document.createElement("div");
    name.style.cssText = "font-size:16px;color:#fff";
    name.textContent = answer.host + " is presenting";
    var topic = document.createElement("div");
    topic.id = "topic";
    topic.style.cssText = "font-size:13px;color:#c7c7cc";
    topic.textContent = answer.topic;
    stage.appendChild(host); stage.appendChild(name); stage.appendChild(topic);
    var bar = document.createElement("div");
    bar.style.cssText = "position:absolute;left:0;right:0;bottom:24px;display:flex;justify-content:center;gap:16px;color:#c7c7cc;font-size:13px";
    var people = document.createElement("span");
    people.id = "participants";
    people.textContent = answer.participants + " in class · you are " + userName;
    var leave = document.createElement("button");
    leave.id = "leave";
    leave.textContent = "Leave meeting";
    leave.style.cssText = "background:#d93a3a;color:#fff;border:0;border-radius:14px;padding:6px 14px;font:inherit;cursor:pointer";
    leave.onclick = function () { self.leaveMeeting(); };
    bar.appendChild(people); bar.appendChild(leave);
    this.root.appendChild(stage); this.root.appendChild(bar);
  };
  window.ZoomMtgEmbedded = { createClient: function () { return new Client(); } };
})();
)JS";
}

// Whether a signature from the signature route is for this meeting and still valid.
bool meetingSignatureFits(const QString& signature, const QString& meetingNumber) {
    const QStringList claim = QString::fromUtf8(QByteArray::fromBase64(signature.toUtf8())).split(QLatin1Char(':'));
    return claim.size() == 4 && claim[0] == meetingNumber && claim[3].toLongLong() > QDateTime::currentSecsSinceEpoch();
}

// The simulated class's answer to a join: the class joined, waiting for its start, or the
// SDK's refusal (a wrong passcode, a bad signature, no such meeting, a class that has ended).
void meetingSdkJoin(const LiveClassBook& book, const BodyReader& body, Response& r) {
    const auto field = [&body](const char* key) { return body.text(key); };
    const auto refuse = [&r](Status status, const char* reason, int code) {
        reply::json(r, Json{{"reason", reason}, {"errorCode", code}}, status);
    };
    const QString number = field("meetingNumber");
    if (field("sdkKey") != QLatin1String("sandbox-meeting-sdk-key") || !meetingSignatureFits(field("signature"), number))
        return refuse(Status::Forbidden, "Signature is invalid.", 3712);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const SeededLiveClass& c : liveClassSeed()) {
        if (number != QLatin1String(c.meetingId)) continue;
        if (field("password") != QLatin1String("sandbox")) return refuse(Status::Forbidden, "Passcode wrong.", 3004);
        const QString status = liveClassStatus(c, book, now);
        if (status == QLatin1String("completed")) return refuse(Status::NotFound, "This meeting has ended.", 3008);
        const Json answer{{"state", status == QLatin1String("live") ? "joined" : "waiting"},
                          {"topic", c.topic},
                          {"host", c.host},
                          {"participants", liveClassAttendees(c, status, liveClassStart(c, book, now), now)}};
        return reply::json(r, answer);
    }
    refuse(Status::NotFound, "Meeting does not exist.", 3001);
}

}  // namespace

SANDBOX_ROUTES(live_classes) {
    Router& router = server.router();
    SandboxState* st = &server.state();
    auto book = std::make_shared<LiveClassBook>();
    st->onReset([book] { book->startedEarly.clear(); });
    const auto origin = [st] { return st->origin(); };
    // The home's announcement follows the schedule: while a class is on air it names it and
    // leads to the live classes; otherwise it is off.
    st->addRemoteConfig([book](Json& document) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        std::string onAir;
        for (const SeededLiveClass& c : liveClassSeed())
            if (liveClassStatus(c, *book, now) == QLatin1String("live")) {
                onAir = c.topic;
                break;
            }
        document["show_seasonal_banner"] = !onAir.empty();
        document["seasonal_banner_text"] = onAir.empty() ? std::string() : "Live now · " + onAir + " — join the class";
        document["seasonal_banner_url"] = onAir.empty() ? std::string() : std::string("morventazqd://liveclasses");
    });

    // The class lists answer 201, as the platform does for these two.
    for (const QString& which : {QStringLiteral("live"), QStringLiteral("upcoming")}) {
        router.add("GET", QStringLiteral("/api/getAllMeeting/") + which, [st, book, which, origin](const Request& q, Response& r) {
            if (!signedInUser(*st, q, r)) return;
            reply::json(r, liveClassList(*book, which, origin()), Status::Created);
        });
    }
    router.add("GET", "/api/liveclass/now-live", [st, book, origin](const Request& q, Response& r) {
        if (!signedInUser(*st, q, r)) return;
        reply::json(r, Json{{"success", true}, {"data", liveClassList(*book, QStringLiteral("live"), origin())}});
    });
    // The student's attendance, each entry carrying the attended class as "meeting_id".
    router.add("GET", "/api/liveclass/attendance/me", [st, book, origin](const Request& q, Response& r) {
        const auto user = signedInUser(*st, q, r);
        if (!user) return;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        Json docs = Json::array();
        if (*user == QLatin1String("u-demo")) {
            for (const SeededLiveClass& c : liveClassSeed()) {
                if (!c.demoAttended || liveClassStatus(c, *book, now) != QLatin1String("completed")) continue;
                docs.push_back(Json{{"_id", liveText(QStringLiteral("att-%1").arg(QLatin1String(c.id)))},
                                    {"user_id", liveText(*user)},
                                    {"meeting_id", liveClassJson(c, *book, now, origin())}});
            }
        }
        reply::json(r, Json{{"success", true}, {"data", {{"docs", docs}, {"total", docs.size()}}}});
    });
    router.add("GET", "/api/liveclass/:id", [st, book, origin](const Request& q, Response& r) {
        if (!signedInUser(*st, q, r)) return;
        const QString id = q.params.value(QStringLiteral("id"));
        for (const SeededLiveClass& c : liveClassSeed())
            if (id == QLatin1String(c.id))
                return reply::json(r, Json{{"success", true}, {"data", liveClassJson(c, *book, QDateTime::currentDateTimeUtc(), origin())}});
        reply::fail(r, Status::NotFound, QStringLiteral("no such class"));
    });
    // The stand-in meeting SDK, outside the API root (the meeting SDK's root is a build setting).
    router.add("GET", "/meeting-sdk/zoom-meeting-embedded.js", [](const Request&, Response& r) {
        reply::text(r, meetingSdkScript(), "text/javascript; charset=utf-8");
    });
    router.add("POST", "/meeting-sdk/join", [book](const Request& q, Response& r) { meetingSdkJoin(*book, q.body, r); });
    // Test switch {id}: the scheduled class starts now.
    router.add("POST", "/__sandbox/liveclass/start", [book](const Request& q, Response& r) {
        const QString id = q.body.text("id");
        for (const SeededLiveClass& c : liveClassSeed()) {
            if (id != QLatin1String(c.id)) continue;
            book->startedEarly.insert(id, QDateTime::currentDateTimeUtc().addSecs(-1));
            return reply::ok(r, Json{{"started", c.id}});
        }
        reply::fail(r, Status::BadRequest, QStringLiteral("unknown class id"));
    });
}
