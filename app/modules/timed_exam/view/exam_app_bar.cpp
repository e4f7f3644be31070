#include "app/modules/timed_exam/view/exam_app_bar.h"

#include <QHBoxLayout>
#include <QPointer>

#include "app/helpers/app_tokens.h"
#include "app/widgets/attempt/attempt_palette_button.h"
#include "app/widgets/attempt/attempt_text_size_button.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/services/sync/offline_queue.h"
#include "app/widgets/attempt/exam_timer_chip.h"
#include "app/widgets/attempt/save_indicator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace {
namespace exam_app_bar_detail {

// A plain button of the app bar ("Pause & Exit", "Review").
sheet_parts::CtaButton* barButton(const QString& label, const QString& icon, std::function<void()> onTap, QWidget* parent) {
    auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, label, icon, std::move(onTap), 36, parent);
    b->setAccessibleName(label);
    return b;
}

}  // namespace exam_app_bar_detail
}  // namespace

using namespace exam_app_bar_detail;

ExamAppBar::ExamAppBar(const ExamLaunch& launch, AttemptFeed* feed, ExamFontScale* scale, Actions actions, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExamAppBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    // A test the student made (of bookmarks, a custom module's) can be left and taken up again:
    // its bar has the Back and the pause the other attempt players have, not the Escape key alone.
    const bool kept = exam_type_rules::rulesFor(launch.type).exitDialog == exam_type_rules::ExitDialog::keptTest;
    if (kept) {
        auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), this);
        back->setAccessibleName(QStringLiteral("Back"));
        connect(back, &QAbstractButton::clicked, this, [onBack = std::move(actions.back)] {
            if (onBack) onBack();
        });
        row->addWidget(back);
    }
    paletteIcon_ = new AttemptPaletteButton(std::move(actions.openPalette), this);
    row->addWidget(paletteIcon_);
    auto* title = new KitText(launch.title(QStringLiteral("Exam")), [](const QObject* c) { return AppTokens::appBarTitle(c); }, this);
    title->setSingleLine();
    row->addWidget(title, 1);
    timerChip_ = new ExamTimerChip(int(launch.countdownSeconds()), this);
    timerChip_->setAccessibleName(QStringLiteral("Time left"));
    row->addWidget(timerChip_);
    // The badge sits in a room as wide as its widest label: its label changes with every save
    // ("Saving", "Saved", "Saved offline"), and the clock beside it must not move each time.
    auto* saveRoom = new QWidget(this);
    auto* saveRow = new QHBoxLayout(saveRoom);
    saveRow->setContentsMargins(0, 0, 0, 0);
    saveIndicator_ = new SaveIndicator(feed, saveRoom);
    saveRow->addWidget(saveIndicator_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    saveRoom->setFixedWidth(saveIndicator_->widestSizeHint().width());
    row->addWidget(saveRoom);
    // A write the offline queue holds has not reached the server: the badge must not say "Saved".
    // The program's own batches of study events are no write of the student's.
    const auto followQueue = [indicator = QPointer<SaveIndicator>(saveIndicator_)] {
        if (indicator) indicator->setWaiting(OfflineQueue::instance().pendingWritesOfTheStudent());
    };
    connect(&OfflineQueue::instance(), &OfflineQueue::pendingCountChanged, saveIndicator_, followQueue);
    followQueue();
    row->addWidget(new AttemptTextSizeButton(scale, this));
    if (exam_type_rules::rulesFor(launch.type).appBarButton == QLatin1String("Pause & Exit")) {
        action_ = barButton(QStringLiteral("Pause & Exit"), QStringLiteral("pause"), std::move(actions.pause), this);
    } else {
        if (kept) row->addWidget(barButton(QStringLiteral("Pause & Exit"), QStringLiteral("pause"), std::move(actions.pause), this));
        action_ = barButton(QStringLiteral("Review"), QString(), std::move(actions.review), this);
    }
    row->addWidget(action_);
}
