#include "app/modules/recall/view/recall_page.h"

#include <QLayout>

#include "app/helpers/spacing.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/focus_return.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

RecallPage::RecallPage(const QString& title, QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    bar_ = new QHBoxLayout;
    bar_->setContentsMargins(8, 8, 12, 8);
    bar_->setSpacing(Space::s8);  // the title stands clear of the back button's hover and focus ring
    addAction(QStringLiteral("arrow_back"), QStringLiteral("Back"), [this] { back(); }, QStringLiteral("pageBack"));
    bar_->addWidget(namedText(title, &AppTokens::appBarTitle, this, QStringLiteral("pageTitle")), 1);
    col->addLayout(bar_);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(20, 4, 20, 16);
    body_->setSpacing(12);
    col->addLayout(body_, 1);
    // The body is inset alike at both sides and centres its column: the Ask button's room is
    // taken at both sides or neither, so a recall page keeps the column the home keeps.
    FloatingClearance::keepCentred(this);
}

sheet_parts::CtaButton* RecallPage::addAction(const QString& icon, const QString& tip, std::function<void()> tap, const QString& name) {
    auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), icon, std::move(tap), 36, this);
    b->setFixedWidth(40);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setObjectName(name);
    bar_->addWidget(b);
    return b;
}

void RecallPage::replaceTitle(QWidget* widget) {
    if (QWidget* title = findChild<QWidget*>(QStringLiteral("pageTitle"), Qt::FindDirectChildrenOnly)) {
        bar_->replaceWidget(title, widget);
        title->deleteLater();
    }
    bar_->setStretchFactor(widget, 1);
}

void RecallPage::setTitle(const QString& title) {
    if (auto* t = findChild<KitText*>(QStringLiteral("pageTitle"), Qt::FindDirectChildrenOnly)) t->setText(title);
}

void RecallPage::setSideInsets(int inset) {
    QMargins m = body_->contentsMargins();
    m.setLeft(inset);
    m.setRight(inset);
    body_->setContentsMargins(m);
}

void RecallPage::addBarWidget(QWidget* widget) { bar_->addWidget(widget); }

QVBoxLayout* RecallPage::freshContent(int spacing) {
    FocusReturn keys;
    if (content_) {
        // Keys on the old content would pass, as it hides, to the next control that takes them
        // (the way back in the bar): they wait on the page and go on to their twin in the new
        // content once it shows (the study mode a pass was started from, after the reload).
        if (QWidget* focus = window()->focusWidget(); focus && content_->isAncestorOf(focus)) {
            keys = FocusReturn::capture(this);
            setFocus(Qt::OtherFocusReason);
        }
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    body_->addWidget(content_, 1);
    // Queued after the new content's own showing, which the layout has just queued.
    if (!keys.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, keys] {
                if (window()->focusWidget() == this) keys.restoreIn(this);
            },
            Qt::QueuedConnection);
    return column;
}

void RecallPage::showContentNow() {
    if (!content_ || !isVisible()) return;
    content_->show();
    // Laid out now at the page's width too, not at the size a widget has before its layout
    // places it: its texts measure their height for the width they will keep.
    if (QLayout* l = layout()) l->activate();
}

void RecallPage::back() {
    kit_host::leave(this);
}

void RecallPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return back();
    QWidget::keyPressEvent(event);
}

void RecallPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
