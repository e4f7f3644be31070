/*
 * Finds lectures in the seed's content document and works out what a player needs from a lecture's
 * record: its length, clip, file size and enrichment. The lookups scan the list in order and
 * return a pointer into the seed itself, or null, so a result must not be kept across a reload of
 * the seed. Nothing is stored here: the enrichment is built anew from the chapters on each call,
 * and the same record gives the same document.
 */
#include "sandbox/src/seeded_lectures.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

#include "sandbox/src/content_bank.h"
#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/media_library.h"
#include "sandbox/src/sandbox_state.h"

namespace sandbox::seeded_lectures {

namespace {

const Json& seededLectureList(const SandboxState& s) {
    static const Json empty = Json::array();
    const Json& d = s.seed().get("content");
    return d.is_object() && d.contains("videos") && d["videos"].is_array() ? d["videos"] : empty;
}

const Json* seededLectureWhere(const SandboxState& s, const char* key, const QString& value) {
    // An empty value finds nothing, rather than the first lecture whose field is blank.
    if (value.isEmpty()) return nullptr;
    for (const Json& v : seededLectureList(s))
        if (textOf(v, key) == value) return &v;
    return nullptr;
}

// Only the asked address is stripped this way; the seed's addresses are compared as they stand, so
// they must be written without query or fragment.
QString seededLectureAddressOnly(const QString& address) {
    return QUrl(address.trimmed()).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

// Minutes are not carried into hours: 905 gives "15:05" and 3700 gives "61:40".
std::string seededLectureClock(int seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')).toStdString();
}

}  // namespace

const Json* byId(const SandboxState& s, const QString& id) { return seededLectureWhere(s, "_id", id); }

const Json* byAddress(const SandboxState& s, const QString& address) {
    const QString wanted = seededLectureAddressOnly(address);
    if (wanted.isEmpty()) return nullptr;
    for (const Json& v : seededLectureList(s))
        if (textOf(v, "video_url") == wanted || textOf(v, "webm_url") == wanted) return &v;
    return nullptr;
}

const Json* byHostedId(const SandboxState& s, const QString& hostedId) { return seededLectureWhere(s, "hosted_video_id", hostedId); }

int lengthSeconds(const Json& lecture) {
    const Json value = lecture.value("duration", Json());
    if (value.is_number()) return static_cast<int>(value.get<double>());
    if (!value.is_string()) return 0;
    int seconds = 0;
    // Each part shifts the sum so far by one base-60 place: "15:05" gives 15 * 60 + 5 = 905, and
    // "1:02:03" gives 3723. A part that is not a number counts as 0.
    for (const QString& part : QString::fromStdString(value.get<std::string>()).split(QLatin1Char(':')))
        seconds = seconds * 60 + part.toInt();
    return seconds;
}

QString clipOf(const Json& lecture, const QString& extension) {
    return MediaCatalogue::lectureClip(lengthSeconds(lecture), extension);
}

QString clipFileOf(const SandboxState& s, const QString& file) {
    // The id part admits no dot or slash, so a name with a folder in it never matches.
    static const QRegularExpression name(QStringLiteral("^([A-Za-z0-9_-]{1,64})\\.(mp4|webm)$"));
    const auto m = name.match(file);
    const Json* lecture = m.hasMatch() ? byId(s, m.captured(1)) : nullptr;
    return lecture ? clipOf(*lecture, m.captured(2)) : QString();
}

QString webmAddressOf(const Json& lecture) { return textOf(lecture, "webm_url"); }

// An unknown name and an empty file both give 0, which sizeShort() turns into the empty text.
qint64 sizeBytes(const MediaLibrary& media, const QString& mediaName) {
    const auto entry = media.find(mediaName);
    return entry ? QFileInfo(entry->path).size() : 0;
}

std::string sizeShort(const MediaLibrary& media, const QString& mediaName) {
    const qint64 bytes = sizeBytes(media, mediaName);
    if (bytes <= 0) return {};
    // Rounds to the nearest KB but never down to zero: 1600 bytes show as "2 KB" and 100 bytes as
    // "1 KB".
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg(std::max<qint64>(1, (bytes + 512) / 1024)).toStdString();
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1).toStdString();
}

Json enrichmentOf(const Json& lecture) {
    const Json chapters = lecture.value("chapters", Json::array());
    const std::string textbook = lecture.value("textbook", std::string());
    Json timeline = Json::array(), moments = Json::array(), summaries = Json::array(), notes = Json::array();
    // The levels go by a chapter's position, not its content: the fourth chapter is "high" again.
    static const char* kImportance[] = {"high", "medium", "low"};
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const Json& c = chapters[i];
        // Chapters are expected in order of start. Starts of 0, 120 and 300 give ends of 119, 299
        // and 0; the max() below keeps an end from falling before its own start.
        const int start = c.value("start", 0);
        // A concept lasts until the next chapter starts; the last one has no end (60 s then).
        const int end = i + 1 < chapters.size() ? std::max(start, chapters[i + 1].value("start", 0) - 1) : 0;
        const std::string at = seededLectureClock(start);
        const std::string title = c.value("title", std::string());
        const std::string liner = c.value("one_liner", std::string());
        timeline.push_back(Json{{"concept", title}, {"timestamp", at}, {"seconds", start}, {"end_seconds", end},
                                {"one_liner", liner}, {"related_textbook", i % 2 == 0 ? textbook : std::string()}});
        moments.push_back(Json{{"timestamp", at}, {"seconds", start}, {"title", title}, {"why_important", liner}});
        summaries.push_back(Json{{"chapter_title", title}, {"timestamp", at}, {"seconds", start}, {"summary", liner},
                                 {"key_facts", Json::array({liner})}, {"exam_relevance", "high"}});
        notes.push_back(Json{{"text", title + ": " + liner}, {"timestamp", at}, {"seconds", start}, {"importance", kImportance[i % 3]}});
    }
    // One question per chapter: its one-liner is the right answer, the other chapters' are not.
    Json quiz = Json::array();
    static const char* kDifficulty[] = {"easy", "medium", "hard"};
    const std::size_t n = timeline.size();
    // A single chapter has no other one-liner to offer as a wrong answer, so it gets no quiz.
    for (std::size_t i = 0; i < n && n >= 2; ++i) {
        Json options = Json::array();
        // Takes this chapter's one-liner first, then those of the chapters after it, wrapping
        // round at the end, four at most. With three chapters, question 2 takes them in the order
        // 2, 3, 1.
        for (std::size_t k = 0; k < std::min<std::size_t>(n, 4); ++k)
            options.push_back(Json{{"text", timeline[(i + k) % n]["one_liner"]}, {"is_correct", k == 0}});
        // Moves the right answer from the front to place i % size, so it is not first in every
        // question. For i = 1 and four options the list turns left by 3, and the right answer
        // lands at index 1.
        std::rotate(options.begin(), options.begin() + long((options.size() - i % options.size()) % options.size()), options.end());
        quiz.push_back(Json{{"question", "Which statement belongs to \"" + timeline[i]["concept"].get<std::string>() + "\"?"},
                            {"options", options},
                            {"explanation", timeline[i]["one_liner"]},
                            {"source_timestamp", timeline[i]["timestamp"]},
                            {"source_seconds", timeline[i]["seconds"]},
                            {"difficulty", kDifficulty[i % 3]}});
    }
    Json speeds = Json::array();
    if (n >= 2) {
        // The recap covers the first 60 seconds of the last chapter: a start of 300 gives 300 to
        // 360.
        const int recap = timeline[n - 1]["seconds"].get<int>();
        speeds.push_back(Json{{"start_seconds", recap}, {"end_seconds", recap + 60}, {"speed", 1.5},
                              {"reason", "Recap of " + timeline[n - 1]["concept"].get<std::string>()}});
    }
    Json standard = Json::array(), unique = Json::array();
    // Chapters alternate between the two lists, starting with the standard one; a lone chapter
    // leaves the unique list empty.
    for (std::size_t i = 0; i < n; ++i) (i % 2 == 0 ? standard : unique).push_back(timeline[i]["one_liner"]);
    const Json comparison{{"unique_to_lecture", unique},
                          {"standard_content", standard},
                          {"missing_from_lecture", Json::array({"Rare causes and their eponyms: read them in " + textbook + "."})}};
    const Json prerequisites = lecture.value("prerequisites", Json::array());
    // The density is one more than the chapter count, held within 1 to 5: none gives 1, three give
    // 4, and four or more give 5.
    const Json difficulty{{"concept_density", std::clamp(int(n) + 1, 1, 5)}, {"pacing", 3}, {"assumed_prerequisites", prerequisites},
                          {"label", n > 2 ? "Dense" : "Moderate"}};
    return Json{{"status", "present"},
                {"enrichment", Json{{"status", "ready"},
                                    {"video_summary", lecture.value("summary", std::string())},
                                    {"concept_timeline", timeline},
                                    {"key_moments", moments},
                                    {"chapter_summaries", summaries},
                                    {"auto_notes", notes},
                                    {"speed_suggestions", speeds},
                                    {"quiz_questions", quiz},
                                    {"lecture_vs_textbook", comparison},
                                    {"difficulty", difficulty}}}};
}

}  // namespace sandbox::seeded_lectures
