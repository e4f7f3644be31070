/*
 * Builds the bar of an inner page and carries out its back action. A click runs the handler given
 * to setOnBack, or else goBack, which pops the page and falls back to opening the dashboard as a
 * background task.
 */
#include "app/modules/dashboard/view/page_app_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/core/task_starter.h"
#include "app/shell/navigator.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

PageAppBar::PageAppBar(QString title, QWidget* parent) : QWidget(parent) {
    setFixedHeight(56);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(8, 0, 12, 0);
    row_->setSpacing(8);
    back_ = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), this);
    connect(back_, &IconButton::clicked, this, [this] {
        // Looked up at the click, so a handler set at any time after construction takes effect.
        if (onBack_) onBack_();
        else goBack(this);
    });
    row_->addWidget(back_);
    auto* heading = sheet_parts::text(title, &AppTokens::appBarTitle, this);
    heading->setSingleLine();
    heading->setAccessibleName(title);
    row_->addWidget(heading, 1);
}

// The title holds all the stretch, so actions line up at the right edge in the order they are
// added.
void PageAppBar::addAction(QWidget* action) { row_->addWidget(action); }

void PageAppBar::goBack(QWidget* context) {
    Navigator* nav = Navigator::of(context);
    if (!nav || nav->maybePop()) return;
    startTask(QStringLiteral("page back to dashboard"), [nav = QPointer<Navigator>(nav)]() -> QCoro::Task<void> {
        if (!nav) co_return;
        // The lambda is a temporary, so its capture is used only before the await.
        auto open = nav->pushNamedAndRemoveUntil(QStringLiteral("dashboard"), Navigator::removeAll(), QVariant());
        co_await std::move(open);
    });
}

void PageAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTokens::border(this));
}
