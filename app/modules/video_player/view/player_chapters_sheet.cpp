#include "app/modules/video_player/view/player_chapters_sheet.h"
#include "app/modules/video_player/view/player_chapter_row.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace vvp = video_view_parts;
namespace vpr = video_player_rules;

namespace {

// The sheet opens at 55 % of the window's height and its top edge drags it between 30 % and
// 85 %, over a 45 % black barrier through which the paused frame stays readable.
constexpr double kChaptersSheetOpenShare = 0.55;
constexpr double kChaptersSheetLowestShare = 0.3;
constexpr double kChaptersSheetHighestShare = 0.85;
constexpr double kChaptersSheetBackdrop = 0.45;

// The sheet closes on the tap, before the seek: a stream that never reports the new position
// would otherwise leave the sheet over the player, and over every page after it.
QCoro::Task<void> playerChaptersJump(QPointer<PlayerChaptersSheet> sheet, PlayerChaptersSheet::Seek seek, qint64 seconds) {
    if (sheet) Overlays::close(sheet);
    if (seek) {
        auto seeking = seek(seconds);
        co_await std::move(seeking);
    }
}

QCoro::Task<void> playerChaptersShown(QCoro::Task<QVariant> shown) { co_await std::move(shown); }

}  // namespace

PlayerChaptersSheet::PlayerChaptersSheet(const QList<vpr::Chapter>& chapters, qint64 currentSecond, Seek seek, QWidget* parent)
    : QWidget(parent), seek_(std::move(seek)) {
    setObjectName(QStringLiteral("chaptersSheet"));
    setAccessibleName(QStringLiteral("Chapters"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Space::s24, Space::s8, Space::s24, Space::s16);
    outer->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout();
    header->addWidget(vvp::text(QStringLiteral("Chapters"), &AppTokens::titleSm, this), 1);
    auto* close = new IconButton(QStringLiteral("close"), [](const QObject* o) { return AppTokens::ink(o); }, QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("chaptersSheetClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &IconButton::clicked, this, [this] { Overlays::close(this); });
    header->addWidget(close);
    outer->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, Space::s8, 0, Space::s8);
    column->setSpacing(Space::s4);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    current_ = vpr::sheetCurrentChapter(chapters, currentSecond);
    for (int i = 0; i < chapters.size(); ++i) {
        const vpr::Chapter& chapter = chapters[i];
        const qint64 start = chapter.startSeconds;
        auto* row = new PlayerChapterRow(i, chapter, i == current_, [this, start] { jump(start); }, body);
        row->setObjectName(QStringLiteral("chapterSheetRow"));
        column->addWidget(row);
        rows_.append(row);
    }
    if (chapters.isEmpty())
        column->addWidget(vvp::text(QStringLiteral("No chapters published for this lecture yet."), vvp::muted(&AppTokens::body), body), 0,
                          Qt::AlignCenter);
    column->addStretch(1);
}

void PlayerChaptersSheet::jump(qint64 seconds) {
    startTask(QStringLiteral("video player chapter sheet seeks"), playerChaptersJump(QPointer<PlayerChaptersSheet>(this), seek_, seconds));
}

void PlayerChaptersSheet::open(QWidget* context, const QList<vpr::Chapter>& chapters, qint64 currentSecond, Seek seek) {
    auto* sheet = new PlayerChaptersSheet(chapters, currentSecond, std::move(seek));
    kit_host::setDraggableSheetHeight(sheet, kChaptersSheetOpenShare, kChaptersSheetLowestShare, kChaptersSheetHighestShare);
    sheet->setProperty(kit_host::kBackdropOpacityProperty, kChaptersSheetBackdrop);
    // The sheet lives in the window's overlay layer, not on the player's page: leaving the player
    // closes it, or it would stay over the pages that come after.
    if (context) QObject::connect(context, &QObject::destroyed, sheet, [sheet] { Overlays::close(sheet); });
    startTask(QStringLiteral("video player chapters sheet"), playerChaptersShown(Overlays::showSheet(context, sheet)));
}
