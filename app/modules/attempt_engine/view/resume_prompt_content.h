#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/modules/attempt_engine/store/mcq_session_state.h"
#include "app/modules/attempt_engine/store/resume_meta.h"

// "1h 5m", "12m 7s", "42s"; "0s" below a second.
APP_EXPORT QString formatResumeDuration(qint64 seconds);

// What the launch-time resume prompt shows for a saved session, worked out without widgets.
struct APP_EXPORT ResumePromptContent {
    struct SectionPill {
        QString text;
        bool done = false;  // done: a green check pill; else the current section's pill in the type colour
        // The current section's icon: a pause for a section paused, a running clock for one whose
        // clock ran on when it was left (a mock's cannot be paused).
        QString icon = QStringLiteral("pause");
    };
    struct Chip {
        QString icon;
        QString text;
    };

    ResumeRowMeta meta;
    bool mock = false;
    bool expired = false;
    bool sectionedView = false;
    QString heading;
    QString titleLine;
    QList<SectionPill> sections;  // the section strip (sectioned view only)
    QString countLine;
    bool showsProgress = false;
    double fraction = 0;
    std::optional<QString> timerLine;
    bool timerLate = false;  // 299 s or less left: drawn in the danger colour
    // Under the timer line of a mock still running: its clock ran on while it was closed.
    std::optional<QString> clockNote;
    QList<Chip> chips;
    QString mainLabel;
    QString mainIcon;
    QString discardLabel;
    QString confirmTitle;
    QString confirmText;

    // `openElsewhere`: another window of this home has the session open now, so it is not
    // paused: its place says so instead of when it was last saved.
    static ResumePromptContent from(const McqSessionState& session, qint64 nowMs, bool openElsewhere = false);
    // The section the session stands in: its saved name, else a letter for its index, else the
    // section the saved paper places the current question in.
    static std::optional<QString> currentSectionLabel(const McqSessionState& session);
};
