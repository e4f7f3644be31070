// The player's AI rail: the seven tools; summary, quiz, concepts, notes and lecture-vs-notes
// unfold their panels inline once the lecture's enrichment is there (before that they open their
// sheets); search and explain always open theirs. Every jump from the rail goes unclamped: the
// player keeps it inside the lecture.
#include <QLayout>
#include <QPointer>

#include "app/modules/video_player/view/video_ai_toolbar.h"
#include "app/modules/video_player/view/video_inline_panels.h"
#include "app/modules/video_player/view/video_player_screen.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/desktop_ai_rail.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/resizable_split_view.h"

namespace {

// The rail's jump for a sheet that closes after its tap and waits for the player to get there.
std::function<QCoro::Task<void>(qint64)> railAwaitedJump(QPointer<VideoPlayerScreen> screen) {
    return [screen](qint64 seconds) -> QCoro::Task<void> {
        if (!screen) co_return;
        auto jump = screen->store()->jumpToSecondsAwaited(seconds);
        co_await std::move(jump);
    };
}

}  // namespace

void VideoPlayerScreen::rebuildRail() {
    // The older route has the tool bar alone.
    if (layout_ == Layout::legacy) return;
    if (railHost_) clearLayout(railHost_->layout(), DroppedWidgets::hideThenDeleteLater);
    QPointer<VideoPlayerScreen> self(this);
    const std::optional<VideoEnrichment> e = store_->enrichment();
    auto jump = [self](qint64 s) { if (self) self->store_->jumpToSeconds(s); };
    auto now = [self]() -> qint64 { return self ? self->store_->positionSeconds() : 0; };
    auto entry = [&](const QString& label, const QString& subtitle, const QString& icon, VideoAiAction action,
                     std::function<QWidget*(QWidget*)> panel) {
        DesktopAIRailAction a{label, subtitle, icon, {}, {}};
        if (e) a.panelBuilder = std::move(panel);
        // Without the enrichment the rail's sheets look the lecture up by its content id too.
        else a.onTap = [self, action] {
            if (self) self->openAiTool(action, {self->store_->inputs().contentId.value_or(QString()), railAwaitedJump(self)});
        };
        return a;
    };
    // Search and explain have no panel: they open their sheets with or without the enrichment.
    auto sheetOnly = [self](const QString& label, const QString& subtitle, const QString& icon, VideoAiAction action) {
        return DesktopAIRailAction{label, subtitle, icon, {}, [self, action] { if (self) self->onAiAction(action); }};
    };
    QList<DesktopAIRailAction> actions;
    actions << entry(QStringLiteral("Summary"), QStringLiteral("Distill what was covered"), QStringLiteral("summarize"), VideoAiAction::summary,
                     [e](QWidget* parent) { return video_inline_panels::summary(e->videoSummary, e->chapterSummaries, parent); });
    actions << sheetOnly(QStringLiteral("Search transcript"), QStringLiteral("Find a moment by keyword"), QStringLiteral("search"),
                         VideoAiAction::search);
    actions << entry(QStringLiteral("Quiz on this video"), QStringLiteral("Self-test on what you watched"), QStringLiteral("quiz"),
                     VideoAiAction::quiz, [e, jump](QWidget* parent) { return video_inline_panels::quiz(e->quizQuestions, jump, parent); });
    actions << sheetOnly(QStringLiteral("Didn't get that?"), QStringLiteral("AI explains the last 30s"), QStringLiteral("lightbulb"),
                         VideoAiAction::explain);
    actions << entry(QStringLiteral("Concepts timeline"), QStringLiteral("See concepts as they unfold"), QStringLiteral("push_pin"),
                     VideoAiAction::concepts,
                     [e, now, jump](QWidget* parent) { return video_inline_panels::concepts(e->conceptTimeline, now, jump, parent); });
    actions << entry(QStringLiteral("Notes"), QStringLiteral("Lecture notes per section"), QStringLiteral("notes"), VideoAiAction::notes,
                     [e, jump](QWidget* parent) { return video_inline_panels::notes(e->autoNotes, jump, parent); });
    actions << entry(QStringLiteral("Lecture vs Notes"), QStringLiteral("What this lecture adds beyond textbook"), QStringLiteral("compare_arrows"),
                     VideoAiAction::lectureVsNotes, [e](QWidget* parent) { return video_inline_panels::lectureVsNotes(e->lectureVsTextbook, parent); });
    if (split_) {
        // The chapter list sits under the tools; it outlives the rail it was in.
        chapterPanel_->setParent(this);
        auto* rail = new DesktopAIRail(QStringLiteral("AI tools"), actions, chapterPanel_, nullptr);
        rail->setObjectName(QStringLiteral("videoAiRail"));
        split_->setRightPane(rail);
        chapterPanel_->show();
        // The new rail's list keeps its column beside the Ask button again.
        FloatingClearance::refresh(this);
        return;
    }
    auto* rail = new DesktopAIRail(QStringLiteral("AI tools"), actions, nullptr, railHost_);
    rail->setObjectName(QStringLiteral("videoAiRail"));
    railHost_->layout()->addWidget(rail);
    FloatingClearance::refresh(this);
}
