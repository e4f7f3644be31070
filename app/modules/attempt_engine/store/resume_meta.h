#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/modules/attempt_engine/store/mcq_session_state.h"

// A type colour: a fixed ARGB value, or the theme's accent colour (practice and test sessions).
struct APP_EXPORT ResumeColor {
    bool themeAccent = false;
    quint32 argb = 0;
    bool operator==(const ResumeColor&) const = default;
};

// The display facts of one paused session row.
struct APP_EXPORT ResumeRowMeta {
    ResumeColor color;
    QString typeLabel;
    QString title;
    bool isSectioned = false;
    std::optional<QString> positionLabel;
    std::optional<QDateTime> pausedTime;
};

// Turns a stored session into what every paused-session row shows.
namespace resume_meta {

// "9:05 PM today", "9:05 PM yesterday", else "3/11 · 12:40 AM" (day/month).
APP_EXPORT QString formatPausedAt(const QDateTime& time);
// Whether the attempt's clock went on while it was left: a timed mock (not a practice of one)
// runs to its end and cannot be paused, so its rows never call it paused.
APP_EXPORT bool clockRunsWhileLeft(const McqSessionState& session);
// "Paused 9:05 PM today", or "Left 9:05 PM today" for an attempt whose clock went on.
APP_EXPORT QString leftAtText(const McqSessionState& session, const QDateTime& time);
// What follows the section's name where the attempt stands: " paused", or " in progress" for
// an attempt whose clock went on.
APP_EXPORT QString sectionStateSuffix(const McqSessionState& session);
// A mock whose name ends in "— Sections" / "- Sections", or whose saved paper says so.
APP_EXPORT bool detectSectionMode(const McqSessionState& session);
// A bank test sat section by section: its record carries the section it stands in. It continues
// from the test's page, which keeps its sections and their clocks.
APP_EXPORT bool isSectionWiseTest(const McqSessionState& session);
// The same test without the type condition (the launch resume applies it to mocks).
APP_EXPORT bool paperLooksSectioned(const McqSessionState& session);
// "Section B · Pharmacology" for the section the saved paper places the current question in.
APP_EXPORT std::optional<QString> resolveSectionLabel(const McqSessionState& session);
// The exam name without a trailing "— Sections" (trimmed), or "Untitled exam".
APP_EXPORT QString resolveTitle(const QString& examName);
APP_EXPORT ResumeColor typeColor(McqSessionType type);
// The type a row names and tints: the saved type, except a timed test kept as a practice,
// which shows as the test it was sat as.
APP_EXPORT McqSessionType shownType(const McqSessionState& session);
APP_EXPORT QString typeLabel(McqSessionType type);
APP_EXPORT ResumeRowMeta resolveResumeMeta(const McqSessionState& session);

}  // namespace resume_meta
