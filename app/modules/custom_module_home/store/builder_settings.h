#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The builder's pool filters and run settings, and what the tune card says about them.

// The filters that narrow the question pool. The key lists keep the order the keys were added in
// (the request lists them so); `answerState` is "all" or "errored" (the error book).
struct BuilderFilters {
    bool hasImage = false;
    bool hasTable = false;
    QStringList difficulty;
    QStringList sourceBook;
    QStringList questionType;
    QString answerState = QStringLiteral("all");
    bool operator==(const BuilderFilters&) const = default;
};

// How the module runs. `repeatPolicy` also narrows the pool (the history choice).
struct BuilderRunSettings {
    QString questionOrder = QStringLiteral("random");
    QString repeatPolicy = QStringLiteral("all");
    QString timerMode = QStringLiteral("overall");
    int perQuestionSeconds = 60;
    QString negativeMarkingPreset = QStringLiteral("neet_ss");
    QString explanationMode = QStringLiteral("after_each");
    QString difficultyMode = QStringLiteral("fixed");
    bool challengeMode = false;
    bool operator==(const BuilderRunSettings&) const = default;
};

namespace builder_options {

using Option = std::pair<QString, QString>;  // key, label
using Options = QList<Option>;

const Options& history();
const Options& difficulty();
const Options& sourceBooks();
const Options& questionTypes();
const Options& questionOrders();
const Options& difficultyModes();
const Options& timerModes();
const Options& markingPresets();
const Options& explanationModes();

// Adds `key` when absent, else removes it (the multi-select chips).
void toggle(QStringList& keys, const QString& key);

}  // namespace builder_options

namespace tune_summary {

// The history key the picker shows: "error_book" while the answer state is "errored", else the
// repeat policy.
QString resolvedHistoryKey(const BuilderFilters& f, const BuilderRunSettings& r);
// Flags, chosen keys, and one for a history choice other than "all".
int activeFilterCount(const BuilderFilters& f, const BuilderRunSettings& r);
// A run setting differs from its default.
bool configTouched(const BuilderRunSettings& r);
// The label of the history option `key`; "All" for an unknown key.
QString historyLabel(const QString& key);
// "<n> filter(s) · <history> · Defaults|Config edited".
QString summaryLine(const BuilderFilters& f, const BuilderRunSettings& r);
// The header badge shows when a filter is on or the configuration is edited.
bool badgeShown(const BuilderFilters& f, const BuilderRunSettings& r);

// One callback a history choice fires, in order.
struct HistoryStep {
    enum class Field { answerState, repeatPolicy };
    Field field;
    QString value;
    bool operator==(const HistoryStep&) const = default;
};
// The callbacks that choosing `key` in the history picker fires.
QList<HistoryStep> selectHistory(const QString& key, const BuilderFilters& f, const BuilderRunSettings& r);

// One removable chip of the sticky strip: its label and what removing it turns off.
struct StickyChip {
    enum class Kind { answerState, image, table, difficulty, sourceBook, questionType };
    Kind kind;
    QString key;
    QString label;
};
QList<StickyChip> stickyChips(const BuilderFilters& f);
// Whether any metadata filter is on (the strip is shown).
bool anyMetadataFilter(const BuilderFilters& f);
// `f` with the chip's filter off.
BuilderFilters without(BuilderFilters f, const StickyChip& chip);

}  // namespace tune_summary
