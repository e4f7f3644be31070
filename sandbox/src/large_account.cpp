#include "sandbox/src/large_account.h"

#include <QDateTime>

#include "sandbox/src/sandbox_state.h"

namespace sandbox {

namespace {

struct Bound {
    const char* key;
    int LargeAccount::*field;
    int min;
    int max;
};

// Twice the sizes a large account is measured at: room to look further, never enough that one
// request could keep the server from answering the next.
constexpr Bound kBounds[] = {
    {"bookmarks", &LargeAccount::bookmarks, 0, 10000}, {"flashcards", &LargeAccount::flashcards, 0, 20000},
    {"decks", &LargeAccount::decks, 1, 100},           {"chats", &LargeAccount::chats, 0, 1000},
    {"attempts", &LargeAccount::attempts, 0, 2000},
};

}  // namespace

std::optional<LargeAccount> LargeAccount::parse(const BodyReader& body, QString* error) {
    LargeAccount sizes;
    for (const Bound& b : kBounds) {
        if (!body.has(b.key)) continue;
        const std::optional<qint64> value = body.optionalInteger(b.key, b.min, b.max);
        if (!value) {
            if (error) *error = QStringLiteral("%1 must be a whole number from %2 to %3").arg(QLatin1String(b.key)).arg(b.min).arg(b.max);
            return std::nullopt;
        }
        sizes.*(b.field) = int(*value);
    }
    return sizes;
}

Json LargeAccount::toJson() const {
    Json out = Json::object();
    for (const Bound& b : kBounds) out[b.key] = this->*(b.field);
    return out;
}

int seedLargeAttempts(SandboxState& state, const QString& userId, int count) {
    const Json& exams = state.content().exams();
    if (!exams.is_array() || exams.empty()) return 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const Json& exam = exams[std::size_t(i) % exams.size()];
        const QStringList questions = state.content().questionIds(exam);
        if (questions.isEmpty()) continue;
        AttemptBook::UserExam& ue = state.attempts().create(userId, exam, BodyReader::none());
        int n = 0;
        for (const QString& questionId : questions) {
            const Json* q = state.content().question(questionId);
            if (!q) continue;
            const QString key = textOf(*q, "correct_option");
            // Right two times in three, a wrong option else, one question in seven left blank.
            const int turn = (i * 7 + n++) % 21;
            if (turn % 7 == 6) continue;
            const QString chosen = turn % 3 == 2 ? (key == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A")) : key;
            const Json answer{{"selected_option", chosen.toStdString()}, {"attempted", true}, {"time", "00:00:45"}};
            state.attempts().saveAnswer(ue, questionId, BodyReader(answer, QString()), state.content());
        }
        // The oldest first, one every few hours back from now, so the lists sort as they grew.
        ue.createdAt = now.addSecs(-qint64(count - i) * 3 * 3600);
        ue.submittedAt = ue.createdAt.addSecs(40 * 60);
        ue.submitted = true;
        ++made;
    }
    return made;
}

}  // namespace sandbox
