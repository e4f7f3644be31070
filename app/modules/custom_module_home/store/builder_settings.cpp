/*
 * Holds the builder's option tables and the functions that derive labels, counts, chips and edits
 * from its filters and run settings. The history choice is spread over two fields, the answer
 * state and the repeat policy: resolvedHistoryKey() folds them into one key, and selectHistory()
 * turns a chosen key back into changes of both. The functions keep no changing state; they return
 * new values, except toggle(), which edits the caller's list.
 */
#include "app/modules/custom_module_home/store/builder_settings.h"

namespace builder_options {

// Each table is built on its first call and lives until the program ends, so callers may keep the
// reference. The key "error_book" stands for an answer state; selectHistory() never puts it into
// the repeat policy.
const Options& history() {
    static const Options k{{"all", "All"},           {"unattempted", "Unattempted"}, {"wrong_only", "Wrong before"}, {"correct_only", "Correct before"},
                           {"bookmarked", "Bookmarked"}, {"error_book", "Error book"},   {"mixed", "50/50 mix"}};
    return k;
}
const Options& difficulty() {
    static const Options k{{"easy", "Easy"}, {"moderate", "Moderate"}, {"hard", "Hard"}};
    return k;
}
// The first three keys are the source-book values of the question bank's metadata.
const Options& sourceBooks() {
    static const Options k{{"Bailey", "Bailey"}, {"Sabiston", "Sabiston"}, {"Schwartz", "Schwartz"}, {"Other", "Other"}};
    return k;
}
const Options& questionTypes() {
    static const Options k{{"SBA", "Single Best Answer"}, {"EMQ", "Extended Matching"}, {"TF", "True/False"}};
    return k;
}
const Options& questionOrders() {
    static const Options k{{"random", "Random"}, {"topic", "By topic"}, {"difficulty", QStringLiteral("Easy → Hard")}, {"book", "By book"}};
    return k;
}
const Options& difficultyModes() {
    static const Options k{{"fixed", "Fixed"}, {"progressive", QStringLiteral("Easy→Hard")}, {"adaptive", "Adaptive"}};
    return k;
}
const Options& timerModes() {
    static const Options k{{"no_timer", "No timer"}, {"overall", "Overall"}, {"per_question", "Per Q"}};
    return k;
}
const Options& markingPresets() {
    // The marks behind these keys are set in CustomModuleBuilderStore::markingValues(), so a new
    // key or another label needs a matching change there.
    static const Options k{{"neet_ss", QStringLiteral("+4 / \u22121")}, {"no_penalty", "+1 / 0"}, {"none", "No marking"}};
    return k;
}
const Options& explanationModes() {
    static const Options k{{"after_each", "After each"}, {"after_all", "After all"}, {"never", "Never"}};
    return k;
}

void toggle(QStringList& keys, const QString& key) {
    // A key taken out and added again moves to the end: toggling "easy" twice in easy, hard gives
    // hard, easy. A list that starts without duplicates stays so.
    if (!keys.removeOne(key)) keys.append(key);
}

}  // namespace builder_options

namespace tune_summary {

QString resolvedHistoryKey(const BuilderFilters& f, const BuilderRunSettings& r) {
    // The error book wins over whatever repeat policy is set.
    return f.answerState == QLatin1String("errored") ? QStringLiteral("error_book") : r.repeatPolicy;
}

int activeFilterCount(const BuilderFilters& f, const BuilderRunSettings& r) {
    // Pictures only, two difficulties and the error book make 1 + 2 + 1 = 4. The history is tested
    // through its resolved key, so it adds one at most.
    int n = int(f.hasImage) + int(f.hasTable) + int(f.difficulty.size() + f.sourceBook.size() + f.questionType.size());
    if (resolvedHistoryKey(f, r) != QLatin1String("all")) ++n;
    return n;
}

bool configTouched(const BuilderRunSettings& r) {
    // Comparing with a default object keeps the defaults in the struct alone. The repeat policy is
    // left out because activeFilterCount() already counts it as a filter.
    const BuilderRunSettings d;
    if (r.questionOrder != d.questionOrder || r.timerMode != d.timerMode || r.negativeMarkingPreset != d.negativeMarkingPreset ||
        r.explanationMode != d.explanationMode || r.difficultyMode != d.difficultyMode)
        return true;
    return r.challengeMode;
}

QString historyLabel(const QString& key) {
    for (const auto& [k, label] : builder_options::history())
        if (k == key) return label;
    return QStringLiteral("All");
}

// Untouched settings give "0 filters · All · Defaults"; two difficulties with the policy
// "wrong_only" give "3 filters · Wrong before · Defaults".
QString summaryLine(const BuilderFilters& f, const BuilderRunSettings& r) {
    const int n = activeFilterCount(f, r);
    const QString filters = n == 0 ? QStringLiteral("0 filters") : QStringLiteral("%1 filter%2").arg(n).arg(n == 1 ? "" : "s");
    return filters + QStringLiteral(" · ") + historyLabel(resolvedHistoryKey(f, r)) + QStringLiteral(" · ") +
           (configTouched(r) ? QStringLiteral("Config edited") : QStringLiteral("Defaults"));
}

bool badgeShown(const BuilderFilters& f, const BuilderRunSettings& r) { return activeFilterCount(f, r) > 0 || configTouched(r); }

QList<HistoryStep> selectHistory(const QString& key, const BuilderFilters& f, const BuilderRunSettings& r) {
    using F = HistoryStep::Field;
    QList<HistoryStep> steps;
    if (key == QLatin1String("error_book")) {
        steps.append({F::answerState, QStringLiteral("errored")});
        // The policy goes back to "all" so that it does not narrow the error book further.
        if (r.repeatPolicy != QLatin1String("all")) steps.append({F::repeatPolicy, QStringLiteral("all")});
        return steps;
    }
    // The answer state has to be cleared as well, or resolvedHistoryKey() would go on returning
    // "error_book". Going from the error book to "wrong_only" gives two steps: answer state "all",
    // then policy "wrong_only".
    if (f.answerState != QLatin1String("all")) steps.append({F::answerState, QStringLiteral("all")});
    steps.append({F::repeatPolicy, key});
    return steps;
}

QList<StickyChip> stickyChips(const BuilderFilters& f) {
    using K = StickyChip::Kind;
    // Only the first letter changes, so "easy" becomes "Easy". Books and question types show their
    // key as it is, such as "SBA".
    const auto capital = [](const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); };
    QList<StickyChip> out;
    if (f.answerState != QLatin1String("all")) out.append({K::answerState, f.answerState, capital(f.answerState)});
    if (f.hasImage) out.append({K::image, {}, QStringLiteral("Images")});
    if (f.hasTable) out.append({K::table, {}, QStringLiteral("Tables")});
    for (const QString& k : f.difficulty) out.append({K::difficulty, k, capital(k)});
    for (const QString& k : f.sourceBook) out.append({K::sourceBook, k, k});
    for (const QString& k : f.questionType) out.append({K::questionType, k, k});
    return out;
}

// The repeat policy has no chip, so a history choice other than the error book does not count
// here.
bool anyMetadataFilter(const BuilderFilters& f) { return !stickyChips(f).isEmpty(); }

// The filters come in as a copy, so the caller's own stay as they are until the result is
// assigned. Image and table chips have no key and are told apart by their kind.
BuilderFilters without(BuilderFilters f, const StickyChip& chip) {
    using K = StickyChip::Kind;
    switch (chip.kind) {
        case K::answerState: f.answerState = QStringLiteral("all"); break;
        case K::image: f.hasImage = false; break;
        case K::table: f.hasTable = false; break;
        case K::difficulty: f.difficulty.removeAll(chip.key); break;
        case K::sourceBook: f.sourceBook.removeAll(chip.key); break;
        case K::questionType: f.questionType.removeAll(chip.key); break;
    }
    return f;
}

}  // namespace tune_summary
