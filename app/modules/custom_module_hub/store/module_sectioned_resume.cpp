/*
 * Keeps unfinished section-wise attempts as one JSON object under a single preference key, with
 * one record per module id. save and clear read the whole object, change one module's entry and
 * write it back, so the other modules' records survive. peek reads a record through savedFrom,
 * which must use the same field names and types that save writes. A record that cannot be read or
 * fails peek's checks counts as no record.
 */
#include "app/modules/custom_module_hub/store/module_sectioned_resume.h"

#include "app/models/json_kit.h"
#include "app/services/storage/preferences.h"

namespace {
namespace module_resume_detail {

Json sectionsJson(const QList<SectionPlan>& sections) {
    Json out = Json::array();
    for (const SectionPlan& s : sections)
        out.push_back(Json{{"label", s.label.toStdString()}, {"from", s.startIndex}, {"to", s.endIndex}, {"seconds", s.durationSeconds}});
    return out;
}

// A QSet has no fixed order, so the array's order can differ between saves; savedFrom inserts the
// values into a set again, so nothing depends on it.
Json indicesJson(const QSet<int>& indices) {
    Json out = Json::array();
    for (int i : indices) out.push_back(i);
    return out;
}

// Throws (nlohmann's type errors) on a record of the wrong shape; the caller reads none then.
ModuleSectionedResume::Saved savedFrom(const Json& j) {
    ModuleSectionedResume::Saved s;
    // at() throws on a missing key, so a record lacking any of these fields is rejected as a whole
    // rather than filled with defaults.
    s.userExamId = QString::fromStdString(j.at("userExamId").get<std::string>());
    for (const Json& id : j.at("questionIds")) s.questionIds << QString::fromStdString(id.get<std::string>());
    for (const Json& p : j.at("sections"))
        s.sections << SectionPlan{QString::fromStdString(p.at("label").get<std::string>()), p.at("from").get<int>(), p.at("to").get<int>(),
                                  p.at("seconds").get<int>()};
    const Json& at = j.at("progress");
    s.progress.sectionIndex = at.at("section").get<int>();
    s.progress.questionIndex = at.at("question").get<int>();
    s.progress.sectionRemainingSeconds = at.at("remaining").get<int>();
    // JSON object keys are text, so the question index is parsed back from its key: "3": "B"
    // becomes answer "B" for index 3. A key that does not start with a number makes stoi throw,
    // which peek catches as well.
    for (const auto& [index, key] : at.at("answers").items()) s.progress.answers.insert(std::stoi(index), QString::fromStdString(key.get<std::string>()));
    for (const Json& i : at.at("marked")) s.progress.marked.insert(i.get<int>());
    for (const Json& i : at.at("guessed")) s.progress.guessed.insert(i.get<int>());
    return s;
}

}  // namespace module_resume_detail
}  // namespace

using namespace module_resume_detail;

// Time running out ends the attempt only in the last section. With three sections, index 2 and 0
// seconds left is over, while index 1 and 0 seconds is not. Without sections it is never over.
bool ModuleSectionedResume::Saved::isOver() const {
    return !sections.isEmpty() && progress.sectionIndex >= sections.size() - 1 && progress.sectionRemainingSeconds <= 0;
}

void ModuleSectionedResume::save(const QString& moduleId, const Saved& saved) {
    Json all = json_kit::parse(preferences_.getString(QString::fromLatin1(kPreferenceKey)).value_or(QString()).toStdString());
    // Absent or non-object content is replaced by an empty object, so the assignment by module id
    // below always has an object to write into.
    if (!all.is_object()) all = Json::object();
    Json answers = Json::object();
    for (auto it = saved.progress.answers.constBegin(); it != saved.progress.answers.constEnd(); ++it)
        answers[std::to_string(it.key())] = it.value().toStdString();
    Json ids = Json::array();
    for (const QString& id : saved.questionIds) ids.push_back(id.toStdString());
    // Replaces any earlier record of this module, so at most one attempt is kept for each.
    all[moduleId.toStdString()] = Json{{"userExamId", saved.userExamId.toStdString()},
                                       {"questionIds", ids},
                                       {"sections", sectionsJson(saved.sections)},
                                       {"progress", Json{{"section", saved.progress.sectionIndex},
                                                         {"question", saved.progress.questionIndex},
                                                         {"remaining", saved.progress.sectionRemainingSeconds},
                                                         {"answers", answers},
                                                         {"marked", indicesJson(saved.progress.marked)},
                                                         {"guessed", indicesJson(saved.progress.guessed)}}}};
    preferences_.setString(QString::fromLatin1(kPreferenceKey), QString::fromStdString(all.dump()));
}

std::optional<ModuleSectionedResume::Saved> ModuleSectionedResume::peek(const QString& moduleId) const {
    const Json all = json_kit::parse(preferences_.getString(QString::fromLatin1(kPreferenceKey)).value_or(QString()).toStdString());
    if (!all.is_object() || !all.contains(moduleId.toStdString())) return std::nullopt;
    try {
        Saved s = savedFrom(all.at(moduleId.toStdString()));
        // With two sections only the indices 0 and 1 pass. An attempt whose time is up still
        // passes, so the caller has to ask isOver to tell it from one that can go on.
        if (s.userExamId.isEmpty() || s.sections.isEmpty() || s.progress.sectionIndex < 0 || s.progress.sectionIndex >= s.sections.size())
            return std::nullopt;
        return s;
    } catch (const std::exception&) {
        return std::nullopt;  // a record this version cannot read is not offered
    }
}

void ModuleSectionedResume::clear(const QString& moduleId) {
    Json all = json_kit::parse(preferences_.getString(QString::fromLatin1(kPreferenceKey)).value_or(QString()).toStdString());
    if (!all.is_object() || !all.contains(moduleId.toStdString())) return;
    all.erase(moduleId.toStdString());
    // When the last record goes, the key itself is removed instead of leaving an empty object
    // stored.
    if (all.empty()) preferences_.remove(QString::fromLatin1(kPreferenceKey));
    else preferences_.setString(QString::fromLatin1(kPreferenceKey), QString::fromStdString(all.dump()));
}

AccountData ModuleSectionedResume::accountData() {
    AccountData data;
    data.store = QStringLiteral("custom module section-wise attempts");
    // This has to stay the key that save writes to, or the declared data and the stored data would
    // differ.
    data.heldPreferences = {QString::fromLatin1(kPreferenceKey)};
    return data;
}
