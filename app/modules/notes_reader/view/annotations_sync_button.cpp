/*
 * Runs one annotation sync per press and shows its state on a small round button. A press starts
 * runSync(), which awaits the sync function given to the constructor, reports the outcome as
 * feedback and emits synced() when records came in. The busy flag ties the parts together: it
 * refuses a second run, and paintEvent() leaves the icon out while the spinner child is visible.
 */
#include "app/modules/notes_reader/view/annotations_sync_button.h"

#include <QPainter>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/services/annotations/annotation_sync_service.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/shared_views/app_feedback.h"

AnnotationsSyncButton::Sync AnnotationsSyncButton::production() {
    return [](QString titleId) -> QCoro::Task<int> {
        AnnotationSyncService& sync = AnnotationSyncService::instance();
        // Each step is awaited before the next is called, so the flush is over before the pull
        // begins. A throw in one step skips the rest and reaches the catch in runSync().
        auto init = sync.init();
        co_await std::move(init);
        auto flush = sync.flush();
        co_await std::move(flush);
        auto pull = sync.pullAndNotify(std::move(titleId));
        const QList<AnnotationV2> pulled = co_await std::move(pull);
        co_return int(pulled.size());
    };
}

AnnotationsSyncButton::AnnotationsSyncButton(QString titleId, Sync sync, QWidget* parent)
    : Tappable(parent), titleId_(std::move(titleId)), sync_(std::move(sync)) {
    setObjectName(QStringLiteral("annotationsSync"));
    setAccessibleName(QStringLiteral("Sync annotations across devices"));
    setToolTip(QStringLiteral("Sync annotations across devices"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(28, 28);
    spinner_ = new KitSpinner(14, 2, &AppTokens::accent, this);
    spinner_->setGeometry(7, 7, 14, 14);
    spinner_->hide();
}

QString AnnotationsSyncButton::doneText(int records) {
    if (records <= 0) return QStringLiteral("You're up to date");
    return QStringLiteral("Synced %1 change%2").arg(records).arg(records == 1 ? QString() : QStringLiteral("s"));
}

void AnnotationsSyncButton::tap() { startTask(QStringLiteral("AnnotationsSyncButton.sync"), runSync()); }

QCoro::Task<void> AnnotationsSyncButton::runSync() {
    // There is no wait between this check and setting busy_, so two quick presses cannot both get
    // past it.
    if (titleId_.isEmpty() || busy_ || !sync_) co_return;
    busy_ = true;
    spinner_->show();
    update();
    // The button can be destroyed during the wait, so no member is touched afterwards until self
    // has been checked.
    QPointer<AnnotationsSyncButton> self(this);
    int records = 0;
    QString failure;
    try {
        auto run = sync_(titleId_);
        records = co_await std::move(run);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    if (failure.isEmpty()) AppFeedback::success(this, doneText(records));
    else AppFeedback::error(this, QStringLiteral("Sync failed: ") + failure);
    busy_ = false;
    spinner_->hide();
    update();
    // Emitted last, when the button is idle again, so a slot may start another sync.
    if (failure.isEmpty() && records > 0) emit synced(records);
}

void AnnotationsSyncButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!busy_) {
        if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface2(this));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("refresh"), AppTokens::muted(this), 16);
    }
    paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 14);
}
