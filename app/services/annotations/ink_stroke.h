#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The values the ink side of the annotation layer passes around: a committed stroke with its
// stored form, the purposes a stroke can carry, the eraser modes and the pen state a layer
// publishes to its tool bar and dock.
namespace ink {

// Why a stroke was drawn; the order is the order of the tool bar, dock and manager choices.
// "concept" is a keyword of C++20: that purpose is spelled `concept_` (stored as "concept").
enum class InkPurpose { highlight, mistake, core, concept_, mnemonic, ask };
APP_EXPORT QList<InkPurpose> allPurposes();
APP_EXPORT QString purposeName(InkPurpose purpose);
APP_EXPORT QString purposeLabel(InkPurpose purpose);
APP_EXPORT quint32 purposeColor(InkPurpose purpose);
// The first purpose whose colour is exactly `argb`.
APP_EXPORT std::optional<InkPurpose> purposeFromColor(quint32 argb);
APP_EXPORT std::optional<InkPurpose> purposeFromName(const QString& name);
// The printed forms in logs: "InkPurpose.concept", "EraserMode.area".
APP_EXPORT QString printedName(InkPurpose purpose);

// area: the eraser draws strokes that clear ink under them; stroke: lifting removes the whole
// stroke nearest to the lift point.
enum class EraserMode { area, stroke };
APP_EXPORT QString printedName(EraserMode mode);

inline constexpr quint32 kDefaultInkColor = 0xFFFFEB3B;

// One committed stroke; never edited in place (moving or retagging builds a new one).
struct APP_EXPORT InkStroke {
    QList<QPointF> points;
    quint32 color = kDefaultInkColor;
    double width = 3.0;
    bool eraser = false;
    std::optional<bool> highlight;
    std::optional<QList<double>> pressures;
    std::optional<bool> normalized;  // true: points are fractions of the layer size
    std::optional<qint64> time;      // epoch ms of the commit
    std::optional<InkPurpose> purpose;

    bool isNormalized() const { return normalized.value_or(false); }
    // The points in layer pixels for a layer of that size (a size of 0 keeps stored values).
    QList<QPointF> pixelPoints(double width, double height) const;
    bool operator==(const InkStroke&) const = default;
    // Throws json_kit::ModelReadError on a value of the wrong kind.
    static InkStroke fromJson(const Json& map);
    Json toJson() const;
};

// The pen and tool state of one ink layer.
struct APP_EXPORT PenState {
    quint32 color = kDefaultInkColor;
    double width = 3.0;
    bool eraser = false;
    bool highlight = true;
    bool hasStrokes = false;
    InkPurpose purpose = InkPurpose::highlight;
    EraserMode eraserMode = EraserMode::area;
    bool lasso = false;
    qint64 recentDays = 0;  // 0: all strokes shown
    bool operator==(const PenState&) const = default;
};

}  // namespace ink
