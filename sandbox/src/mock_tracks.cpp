/*
 * Counts one student's papers by walking the content bank's exams and matching each exam's
 * category_id, either for a single category or for the non-series categories together. The two
 * counts test "taken" differently: papersOf asks MockScores, which passes over practice attempts,
 * while iniSsEtMocks asks AttemptBook::mockSitting. Each call counts afresh, so an attempt just
 * handed in shows up in the next one.
 */
#include "sandbox/src/mock_tracks.h"

#include <QSet>
#include <algorithm>

#include "sandbox/src/mock_scores.h"
#include "sandbox/src/sandbox_state.h"

namespace sandbox {

const Json& MockTracks::categories(SandboxState& s) {
    // Static because the method returns a reference, which must stay valid when the seed has no
    // category array.
    static const Json empty = Json::array();
    const Json& d = s.seed().get("subjects");
    return d.is_object() && d.contains("categories") && d["categories"].is_array() ? d["categories"] : empty;
}

bool MockTracks::isSeries(const Json& category) { return category.value("category_type", std::string()) == "mock" && category.value("isSeries", false); }

MockTracks::Papers MockTracks::papersOf(SandboxState& s, const QString& userId, const QString& categoryId) {
    Papers out;
    for (const auto& e : s.content().exams()) {
        if (textOf(e, "category_id") != categoryId) continue;
        ++out.papers;
        // A mock handed in counts as taken, scored or not: its page lists the attempt (an
        // incomplete one too), and the series page and the Mock Exams home count it as taken.
        out.taken += MockScores(s.attempts(), s.content(), userId, textOf(e, "_id")).taken() ? 1 : 0;
    }
    return out;
}

bool MockTracks::offersSubject(const QString& exam, const Json& category) {
    if (isSeries(category)) return false;
    // A subject without the flag is offered; only an explicit false takes it out.
    if (exam == QLatin1String("NEET SS")) return category.value("Neet_SS", true);
    if (exam == QLatin1String("INI-SS-ET")) return category.value("INISS_ET", true);
    return true;
}

MockTracks::Papers MockTracks::iniSsEtMocks(SandboxState& s, const QString& userId) {
    // Gathering the ids in a set first means each paper is tested once.
    QSet<QString> listed;
    for (const Json& c : categories(s))
        if (!isSeries(c)) listed.insert(textOf(c, "_id"));
    Papers out;
    for (const auto& e : s.content().exams()) {
        if (!listed.contains(textOf(e, "category_id"))) continue;
        ++out.papers;
        const auto& attempts = s.attempts().ofUser(userId, textOf(e, "_id"));
        // A paper handed in three times still adds 1.
        out.taken += std::any_of(attempts.begin(), attempts.end(), [&s](const AttemptBook::UserExam* ue) {
            return ue->submitted && AttemptBook::mockSitting(*ue, s.content());
        }) ? 1 : 0;
    }
    return out;
}

}  // namespace sandbox
