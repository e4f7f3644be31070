#pragma once
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/services/coach/brain_coach_models.h"

// The coach home's texts and rules, kept apart from the widgets so that each can be checked on
// its own: durations, the readiness texts, the predicted band pill, decision titles and buttons,
// the route-action table, the task rationale, the ask suggestions and the exam chip.
namespace brain_home_format {

// 45 → "45m", 120 → "2h", 90 → "1h 30m".
QString fmtMin(qint64 minutes);

QString readinessHeadline(const QString& band);
QString factorLabel(const QString& name);

struct RunwayLine {
    QString text;
    bool danger = false;  // feasible is false
};
// Only when both days remaining and days required are known.
std::optional<RunwayLine> runwayLine(const ReadinessSnapshot& snapshot);

// The predicted readiness band under the exam countdown; nothing when it is not drawn.
struct BandPill {
    QString text;
    QString trendIcon;   // "trending_up", "trending_down", "trending_flat"
    QString trendTone;   // "success", "danger", "muted"
};
std::optional<BandPill> bandPill(const Json& prediction);

// A stat of the exam card: the value as the JSON holds it followed by "%", `otherwise` when absent.
QString examStat(const Json& prediction, const char* key, const QString& otherwise);

QString effectiveTitle(const BrainDecision& decision);

// What a decision's button does.
enum class CtaAction { deepLink, route, none };
CtaAction ctaAction(const BrainDecision& decision);
QString ctaLabel(const BrainDecision& decision);
bool isKnownRouteName(const QString& name);

// A coach route action mapped onto one of the app's routes.
struct RouteAction {
    QString route;
    QVariantMap arguments;
};
std::optional<RouteAction> routeAction(const BrainRoute& route);

// The rationale panel of a task.
struct Rationale {
    QString reason, rule, evidence;
    QList<QPair<QString, QString>> facts;  // label, value
};
Rationale rationale(const Json& map);
QString formatNum(const Json& value, const QString& key);

// "today", "tomorrow" or the short weekday name of `value` against `today`.
QString friendlyDay(const QDateTime& value, const QDate& today);

// The suggested questions under the ask box.
QStringList askSuggestions(std::optional<qint64> daysToExam, const QStringList& decisionTypes);

// The "Exam" cell of the plan-settings strip.
QString examChip(const std::optional<QDateTime>& examDate, const QDateTime& now);

}  // namespace brain_home_format
