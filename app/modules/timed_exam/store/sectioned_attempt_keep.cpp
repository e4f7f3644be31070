/*
 * Stores unfinished section-wise attempts as one JSON object under a single preference, with an
 * entry per owner id, and reads them back. save() and clear() read the whole object, change one
 * entry and write the rest back with it, so other owners' attempts survive. peek() rebuilds one
 * entry through savedFrom(), whose keys must match those save() writes. Answers and marks are kept
 * by question position, so the questions have to go through inAttemptOrder() before the progress
 * fits them.
 */
#include "app/modules/timed_exam/store/sectioned_attempt_keep.h"

#include <QHash>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/storage/preferences.h"

namespace {
namespace sectioned_keep_detail {

// savedFrom() requires these four short keys, so renaming one here makes attempts already kept
// unreadable.
Json sectionsJson(const QList<SectionPlan>& sections) {
    Json out = Json::array();
    for (const SectionPlan& s : sections)
        out.push_back(Json{{"label", s.label.toStdString()}, {"from", s.startIndex}, {"to", s.endIndex}, {"seconds", s.durationSeconds}});
    return out;
}

// A QSet has no fixed order, so the array's order may differ between saves; it is read back into a
// set, where that does not matter.
Json indicesJson(const QSet<int>& indices) {
    Json out = Json::array();
    for (int i : indices) out.push_back(i);
    return out;
}

// Throws (nlohmann's type errors) on a record of the wrong shape; the caller reads none then.
SectionedAttemptKeep::Saved savedFrom(const Json& j) {
    // at() throws when a key is absent, which makes that field mandatory; value() is used for the
    // two fields a record may lack, "used" and "savedAt".
    SectionedAttemptKeep::Saved s;
    s.userExamId = QString::fromStdString(j.at("userExamId").get<std::string>());
    for (const Json& id : j.at("questionIds")) s.questionIds << QString::fromStdString(id.get<std::string>());
    for (const Json& p : j.at("sections"))
        s.sections << SectionPlan{QString::fromStdString(p.at("label").get<std::string>()), p.at("from").get<int>(), p.at("to").get<int>(),
                                  p.at("seconds").get<int>()};
    const Json& at = j.at("progress");
    s.progress.sectionIndex = at.at("section").get<int>();
    s.progress.questionIndex = at.at("question").get<int>();
    s.progress.sectionRemainingSeconds = at.at("remaining").get<int>();
    s.progress.usedSeconds = at.value("used", 0);
    // JSON object keys are text, so "7" is turned back into position 7. std::stoi throws on a key
    // that is not a number, and peek() then offers nothing.
    for (const auto& [index, key] : at.at("answers").items()) s.progress.answers.insert(std::stoi(index), QString::fromStdString(key.get<std::string>()));
    for (const Json& i : at.at("marked")) s.progress.marked.insert(i.get<int>());
    for (const Json& i : at.at("guessed")) s.progress.guessed.insert(i.get<int>());
    // Kept before the time was recorded: of unknown age.
    s.savedAtMs = j.value("savedAt", qint64(0));
    return s;
}

}  // namespace sectioned_keep_detail
}  // namespace

using namespace sectioned_keep_detail;

// With three sections, index 2 and 0 seconds left is over; index 1 and 0 seconds is not, since a
// section is still to come. An empty plan is never over.
bool SectionedAttemptKeep::Saved::isOver() const {
    return !sections.isEmpty() && progress.sectionIndex >= sections.size() - 1 && progress.sectionRemainingSeconds <= 0;
}

void SectionedAttemptKeep::save(const QString& ownerId, const Saved& saved) {
    Json all = json_kit::parse(preferences_.getString(key_).value_or(QString()).toStdString());
    // Anything but an object is replaced by a new one, since an array or a number cannot be
    // indexed by owner id.
    if (!all.is_object()) all = Json::object();
    Json answers = Json::object();
    for (auto it = saved.progress.answers.constBegin(); it != saved.progress.answers.constEnd(); ++it)
        answers[std::to_string(it.key())] = it.value().toStdString();
    Json ids = Json::array();
    for (const QString& id : saved.questionIds) ids.push_back(id.toStdString());
    // Replaces the owner's earlier entry as a whole. The time comes from the clock, so the
    // caller's savedAtMs is ignored.
    all[ownerId.toStdString()] = Json{{"userExamId", saved.userExamId.toStdString()},
                                      {"questionIds", ids},
                                      {"sections", sectionsJson(saved.sections)},
                                      {"savedAt", Clock::nowMs()},
                                      {"progress", Json{{"section", saved.progress.sectionIndex},
                                                        {"question", saved.progress.questionIndex},
                                                        {"remaining", saved.progress.sectionRemainingSeconds},
                                                        {"used", saved.progress.usedSeconds},
                                                        {"answers", answers},
                                                        {"marked", indicesJson(saved.progress.marked)},
                                                        {"guessed", indicesJson(saved.progress.guessed)}}}};
    preferences_.setString(key_, QString::fromStdString(all.dump()));
}

std::optional<SectionedAttemptKeep::Saved> SectionedAttemptKeep::peek(const QString& ownerId) const {
    const Json all = json_kit::parse(preferences_.getString(key_).value_or(QString()).toStdString());
    if (!all.is_object() || !all.contains(ownerId.toStdString())) return std::nullopt;
    try {
        Saved s = savedFrom(all.at(ownerId.toStdString()));
        // The section index must point into the plan: with three sections only 0 to 2 pass. A
        // refused entry is not erased, as peek() only reads.
        if (s.userExamId.isEmpty() || s.sections.isEmpty() || s.progress.sectionIndex < 0 || s.progress.sectionIndex >= s.sections.size())
            return std::nullopt;
        return s;
    } catch (const std::exception&) {
        return std::nullopt;  // a record this version cannot read is not offered
    }
}

void SectionedAttemptKeep::clear(const QString& ownerId) {
    Json all = json_kit::parse(preferences_.getString(key_).value_or(QString()).toStdString());
    if (!all.is_object() || !all.contains(ownerId.toStdString())) return;
    all.erase(ownerId.toStdString());
    // With the last owner gone the preference itself is removed, so no empty object stays behind.
    if (all.empty()) preferences_.remove(key_);
    else preferences_.setString(key_, QString::fromStdString(all.dump()));
}

// Questions not named in `ids` are dropped, and of two with the same id the later one is used. Ids
// b, a over questions a, b, c give b, a.
QList<test_data::TestData> SectionedAttemptKeep::inAttemptOrder(const QList<test_data::TestData>& questions, const QStringList& ids) {
    QHash<QString, test_data::TestData> byId;
    for (const test_data::TestData& q : questions) byId.insert(q.sId.value_or(QString()), q);
    QList<test_data::TestData> ordered;
    for (const QString& id : ids) {
        // Gives up rather than skip the id: a gap would move each later question down by one, and
        // the answer kept for position 5 would land on the question from position 6.
        if (!byId.contains(id)) return {};
        ordered << byId.value(id);
    }
    return ordered;
}

// Names the whole preference, so the attempts of all owners under it are held together.
AccountData SectionedAttemptKeep::accountData(const QString& preferenceKey, const QString& store) {
    AccountData data;
    data.store = store;
    data.heldPreferences = {preferenceKey};
    return data;
}
