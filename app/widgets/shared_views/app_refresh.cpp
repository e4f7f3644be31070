#include "app/widgets/shared_views/app_refresh.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/widgets/kit_spinner.h"

namespace {

constexpr int kDisc = 40;
constexpr int kPullThreshold = 240;  // wheel units past the top that count as a pull

class IndicatorDisc : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

}  // namespace

AppRefresh::AppRefresh(Action onRefresh, QAbstractScrollArea* child, QWidget* parent)
    : QWidget(parent), action_(std::move(onRefresh)), child_(child) {
    // A click on the list gives it the keys; Tab passes it by, as it has nothing to show a focus
    // ring on (F5 and Ctrl+R reach it from any control of the list, which leaves them to it).
    setFocusPolicy(Qt::ClickFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(child);
    child->viewport()->installEventFilter(this);
    indicator_ = new IndicatorDisc(this);
    indicator_->setFixedSize(kDisc, kDisc);
    auto* inner = new QVBoxLayout(indicator_);
    inner->setContentsMargins(9, 9, 9, 9);
    spinner_ = new KitSpinner(22, 2.4, &AppTokens::accent, indicator_);
    spinner_->setObjectName(QStringLiteral("refreshIndicator"));
    inner->addWidget(spinner_);
    indicator_->hide();
}

void AppRefresh::refresh() {
    if (refreshing_ || !action_) return;
    startTask("AppRefresh.run", run());
}

void AppRefresh::setIndicatorStroke(double stroke) { spinner_->setStroke(stroke); }

QCoro::Task<void> AppRefresh::run() {
    QPointer<AppRefresh> self(this);
    refreshing_ = true;
    placeIndicator();
    indicator_->show();
    indicator_->raise();
    Haptics::light();
    try {
        auto task = action_();
        co_await std::move(task);
    } catch (...) {
        // The list shows its own error state; the indicator only has to stop.
    }
    if (!self) co_return;
    refreshing_ = false;
    indicator_->hide();
}

bool AppRefresh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == child_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const bool atTop = child_->verticalScrollBar()->value() == child_->verticalScrollBar()->minimum();
        if (atTop && wheel->angleDelta().y() > 0) {
            pull_ += wheel->angleDelta().y();
            if (pull_ >= kPullThreshold) {
                pull_ = 0;
                refresh();
            }
        } else {
            pull_ = 0;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppRefresh::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 || (event->key() == Qt::Key_R && event->modifiers() & Qt::ControlModifier)) {
        refresh();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppRefresh::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeIndicator();
}

void AppRefresh::placeIndicator() { indicator_->move((width() - kDisc) / 2, 32); }
