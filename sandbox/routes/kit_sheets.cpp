// The question list behind the practice sheet of a custom collection and the bulk bookmarking of
// an attempt's questions from its report screen.
#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include "sandbox/src/auth.h"
#include "sandbox/src/content_bank.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// A stable number from a text, so one collection or attempt always names the same questions.
uint seedOf(const QString& key) {
    const QByteArray h = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    return (uint(uchar(h[0])) << 8) | uint(uchar(h[1]));
}

// `count` question ids of the bank starting at a place chosen by `key`.
QStringList pick(SandboxState& s, const QString& key, int count) {
    const Json& all = s.content().questions();
    QStringList ids;
    const int n = int(all.size());
    if (n == 0) return ids;
    const int start = int(seedOf(key) % uint(n));
    for (int i = 0; i < std::min(count, n); ++i) ids << textOf(all[(start + i) % n], "_id");
    return ids;
}

Json rows(SandboxState& s, const QStringList& ids, const QString& listId) {
    Json out = Json::array();
    int number = 0;
    for (const QString& id : ids)
        if (const Json* q = s.content().question(id)) out.push_back(ContentBank::paperQuestion(*q, listId, ++number));
    return out;
}

// A collection holds twelve questions; the first third counts as answered in practice.
constexpr int kCollectionSize = 12;

QStringList drill(SandboxState& s, const QString& listId, const QString& type) {
    const QStringList ids = pick(s, listId, kCollectionSize);
    const int answered = kCollectionSize / 3;
    if (type == QLatin1String("Answered")) return ids.mid(0, answered);
    if (type == QLatin1String("Unanswered")) return ids.mid(answered);
    return ids;
}

// The questions each user has bookmarked through bulk bookmarking.
struct BulkBook {
    QHash<QString, QSet<QString>> byUser;
};

// The questions of an attempt a bulk-bookmark filter picks: "wrong" answered against the key,
// "guessed" marked as guesses, "slow" answered in more time than the question is meant to take,
// "all" every question of the paper. Nothing for an unknown filter.
std::optional<QStringList> filtered(SandboxState& s, const AttemptBook::UserExam& ue, const QString& filter) {
    const QStringList paper = AttemptBook::questionIds(ue, s.content());
    if (filter == QLatin1String("all")) return paper;
    if (filter != QLatin1String("wrong") && filter != QLatin1String("guessed") && filter != QLatin1String("slow"))
        return std::nullopt;
    QStringList out;
    for (const QString& id : paper) {
        const auto it = ue.answers.constFind(id);
        const Json* q = s.content().question(id);
        if (it == ue.answers.constEnd() || !q) continue;
        const bool picked = filter == QLatin1String("wrong")     ? !it->selected.isEmpty() && it->selected != textOf(*q, "correct_option")
                            : filter == QLatin1String("guessed") ? !it->guess.isEmpty()
                                                                 : AttemptBook::seconds(it->timePerQuestion) > q->value("estimated_time_seconds", 60);
        if (picked) out << id;
    }
    return out;
}

}  // namespace

SANDBOX_ROUTES(kit_sheets) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    auto bulk = std::make_shared<BulkBook>();
    s->onReset([bulk] { bulk->byUser.clear(); });

    for (const char* path : {"/api/getCustomPracticeQsList/:id"}) {
        router.add("GET", path, [s](const Request& q, Response& r) {
            if (!signedInUser(*s, q, r)) return;
            const QString id = q.params.value(QStringLiteral("id"));
            reply::json(r, rows(*s, drill(*s, id, q.queryValue(QStringLiteral("type"))), id));
        });
    }

    router.add("POST", "/api/bookmarks/unified/bulk-from-mock", [s, bulk](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const Json body = q.json();
        const QString attempt = bodyText(body, "attempt_id");
        const QString filter = bodyText(body, "filter");
        AttemptBook::UserExam* ue = attempt.isEmpty() ? nullptr : s->attempts().find(attempt);
        if (ue && ue->userId != *user) ue = nullptr;
        const auto chosen = ue ? filtered(*s, *ue, filter) : std::nullopt;
        if (!chosen) return reply::fail(r, Status::BadRequest, QStringLiteral("an attempt of yours and a known filter are required"));
        QSet<QString>& mine = bulk->byUser[*user];
        int created = 0, skipped = 0;
        // "all" covers the other filters' questions too, so a later "wrong" finds them saved.
        for (const QString& id : *chosen) {
            if (mine.contains(id)) ++skipped;
            else {
                mine.insert(id);
                ++created;
            }
        }
        reply::ok(r, Json{{"created", created}, {"updated", 0}, {"skipped", skipped}});
    });
}
