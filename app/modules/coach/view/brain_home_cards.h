#pragma once
#include <QColor>
#include <QHash>
#include <QWidget>
#include <functional>

#include "app/services/coach/brain_coach_models.h"

class BrainHomeStore;

// The read-only cards of the coach home and its advice cards. Each is built from the stored
// values; actions come in as functions from the screen.
namespace brain_home_cards {

QWidget* readinessHero(const ReadinessSnapshot& snapshot, QWidget* parent);
QWidget* briefingCard(const DailyBriefing& briefing, QWidget* parent);
// Without a plan: the empty card "No weekly plan available." (the home shows its retry tile
// in that state instead, so it draws this card only with a plan).
QWidget* weeklyCard(const std::optional<WeeklyPlanRaw>& plan, QWidget* parent);
QWidget* examCard(const std::optional<ExamPlanRaw>& plan, QWidget* parent);
// Nothing (null) when the band pill is not drawn.
QWidget* bandPill(const Json& prediction, QWidget* parent);

using OpenLink = std::function<void(const QString& link)>;
using OpenRoute = std::function<void(const BrainRoute& route)>;
QWidget* nudgeRibbon(const QList<SmartNudge>& nudges, const OpenLink& openLink, QWidget* parent);
QWidget* decisionCard(const BrainDecision& decision, const OpenLink& openLink, const OpenRoute& openRoute, QWidget* parent);

// Today's plan: the card with its task rows, driven by the store's row state.
struct TaskActions {
    std::function<void(const DailyTask&)> toggle;
    std::function<void(const DailyTask&)> openStatus;
    OpenLink openLink;
};
// What each task row looked like when last drawn, kept by the screen across rebuilds: a row
// drawn again in another state blends from its old colours and slides its new check icon in.
struct RowLooks {
    struct Look {
        QColor fill, outline;
        bool done = false;
    };
    QHash<qint64, Look> byOrder;
};
inline constexpr int kRowChangeMs = 200;
// Without a plan: the empty card "No plan generated yet." (the home shows its retry tile then).
QWidget* dailyPlanCard(const std::optional<DailyPlan>& plan, const BrainHomeStore& store, const TaskActions& actions, QWidget* parent,
                       RowLooks* looks = nullptr);

}  // namespace brain_home_cards
