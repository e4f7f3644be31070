#include "app/modules/video_player/view/video_ai_sheet_frame.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/shell/overlays.h"

VideoAiSheetFrame::VideoAiSheetFrame(const QString& name, const QString& icon, const QString& title, double share, QWidget* parent,
                                     double minShare, double maxShare)
    : QWidget(parent) {
    setObjectName(name);
    // Every AI sheet of a lecture rounds its top corners a little more than the kit's usual 20.
    setProperty(kit_host::kSheetCornerRadiusProperty, kCornerRadius);
    kit_host::setDraggableSheetHeight(this, share, minShare, maxShare);
    auto* outer = outer_ = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new sheet_parts::GrabHandle(36, this), 0, Qt::AlignHCenter);
    outer->addSpacing(Space::s8);
    auto* titleRow = titleRow_ = new QHBoxLayout();
    titleRow->setContentsMargins(Space::s16, 0, Space::s16, 0);
    titleRow->setSpacing(Space::s12);
    auto* tile = new RoundedBox(&AppTokens::accentSoft, {}, 8, this);
    tile->setObjectName(QStringLiteral("aiSheetIcon"));
    tile->setFixedSize(36, 36);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->addWidget(new KitIconView(icon, 18, &AppTokens::accent, tile), 0, Qt::AlignCenter);
    titleRow->addWidget(tile);
    title_ = new KitText(title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleMd(o), 800); }, this);
    title_->setObjectName(QStringLiteral("aiSheetTitle"));
    titleRow->addWidget(title_, 1);
    outer->addLayout(titleRow);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll);
    body_->setObjectName(QStringLiteral("aiSheetBody"));
    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s24);
    column_->setSpacing(Space::s6);
    scroll->setWidget(body_);
    // The sheet's own surface shows through the list.
    scroll->viewport()->setAutoFillBackground(false);
    body_->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
}

void VideoAiSheetFrame::addTitleTrailing(QWidget* widget) {
    widget->setParent(this);
    titleRow_->addWidget(widget);
}

void VideoAiSheetFrame::addUnderTitle(QWidget* widget) {
    widget->setParent(this);
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s16, Space::s12, Space::s16, 0);
    row->addWidget(widget);
    outer_->insertWidget(outer_->count() - 1, box);
}

void VideoAiSheetFrame::setLoading(bool loading) {
    if (loading == this->loading()) return;
    if (!loading) {
        delete spinner_;
        return;
    }
    spinner_ = new QWidget(body_);
    spinner_->setObjectName(QStringLiteral("aiSheetLoading"));
    auto* box = new QVBoxLayout(spinner_);
    box->setContentsMargins(0, Space::s24, 0, Space::s24);
    box->addWidget(new KitSpinner(28, 3, &AppTokens::accent, spinner_), 0, Qt::AlignCenter);
    column_->insertWidget(0, spinner_);
}

QWidget* VideoAiSheetFrame::timeChip(const QString& text, QWidget* parent) {
    auto* pill = new RoundedBox(&AppTokens::accent, {}, 10, parent);
    pill->setObjectName(QStringLiteral("timeChip"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    auto* time = new KitText(text, [](const QObject* o) {
        return sheet_parts::weighted(AppTokens::overline(o), 700).withColor(AppTokens::onAccent(o));
    }, pill);
    time->setObjectName(QStringLiteral("timeChipText"));
    time->setSingleLine();
    row->addWidget(time);
    // As big as its text at the text size it is shown at (read when shown, not when built).
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

namespace {

// Waits for the seek, then runs `done`. A seek that fails is logged by the player and still
// closes the sheet: the student sees where the player stands.
QCoro::Task<void> aiSheetFrameAwaitSeek(QCoro::Task<void> seek, std::function<void()> done) {
    try {
        co_await std::move(seek);
    } catch (const std::exception&) {
    }
    done();
}

}  // namespace

// The sheet stays up until the player has moved, so the student sees the jump land as it
// closes; the time limit keeps a player that never answers from leaving the sheet over it.
void VideoAiSheetFrame::closeAfterSeek(const Seek& seek, qint64 seconds) {
    if (seeking_) return;
    QPointer<VideoAiSheetFrame> self(this);
    auto close = [self] {
        if (!self || !self->seeking_) return;
        self->seeking_ = false;
        Overlays::close(self);
    };
    seeking_ = true;
    if (!seek) return close();
    QTimer::singleShot(kSeekWaitMs, this, close);
    startTask(QStringLiteral("AI sheet seek"), aiSheetFrameAwaitSeek(seek(seconds), close));
}
