/*
 * Starts a page once at its first show, paints its background and lets Escape ask to close it.
 * started_ is set before firstShown() runs, so a show event raised inside it cannot start the page
 * again.
 */
#include "app/modules/coach/view/coach_screen.h"

#include <QKeyEvent>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_host.h"

CoachScreen::CoachScreen(QWidget* parent) : QWidget(parent) {}

void CoachScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    firstShown();
}

void CoachScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void CoachScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return void(kit_host::maybePop(this));
    QWidget::keyPressEvent(event);
}
