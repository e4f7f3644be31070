#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/custom_module_hub/store/custom_module_hub_args.h"

// The texts of the module information and pool cards, from the module's configuration values
// and practice counts; the views only draw them.
namespace module_config_labels {

// Which design colour a chip or figure takes.
enum class Tone { accent, warning, success, danger, ink };

// One chip of the settings block: a value that differs from its default.
struct ConfigChip {
    QString icon;
    QString label;
    Tone tone = Tone::accent;
    bool operator==(const ConfigChip&) const = default;
};

// "<count> Qs · <duration> min" (no second " min" when the duration names its unit).
QString countLine(qint64 count, const QString& duration);
// The first ten topics and, with more, "+N more".
QStringList topicChips(const QStringList& topics);
// Whether any of the five text values is present, non-empty and not its default.
bool hasNonDefaultConfig(const CustomModuleHubArgs& args);
// The settings chips in their fixed order.
QList<ConfigChip> configChips(const CustomModuleHubArgs& args);
// One label/value row of the configuration sheet; a muted value is a default the module did
// not choose.
struct SheetRow {
    QString label;
    QString value;
    bool muted = false;
    bool operator==(const SheetRow&) const = default;
};
// "Question order" … "Challenge mode", every row, defaults included.
QList<SheetRow> configurationRows(const CustomModuleHubArgs& args, const std::optional<QString>& difficultyMode, bool challengeMode);
// The filters the module was built with ("Has image", "Difficulty", …); empty: none applied.
QList<SheetRow> filterRows(const std::optional<Json>& filters);

// 70 % and above success, 50 to 69 warning, below danger.
Tone accuracyBand(int percent);

// The pool card's figures.
struct PoolFigures {
    std::optional<int> accuracy;  // none before anything was practised
    int coverage = 0;             // not capped: more practised than the pool reads above 100
    double progress = 0;          // 0..1
    // `practised` counts questions; `correct` and `wrong` count answers, the accuracy's basis.
    static PoolFigures of(int total, int practised, int correct, int wrong);
};

}  // namespace module_config_labels
