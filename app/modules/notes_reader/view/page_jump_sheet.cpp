/*
 * Lets the reader pick a page with a slider and hands the choice back through the overlay that
 * holds the sheet. Each slider move goes through setPage, which keeps the chosen page and redraws
 * the "page / count" figure. Go and the Enter keys close the overlay with that page as its result,
 * while Cancel closes it without one.
 */
#include "app/modules/notes_reader/view/page_jump_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSlider>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/shell/overlays.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"

// The count is raised to at least 1 before it bounds the clamp, since std::clamp needs low <=
// high. Page 12 of 0 therefore opens as 1 / 1.
PageJumpSheet::PageJumpSheet(int currentPage, int pageCount, QWidget* parent)
    : QWidget(parent), page_(std::clamp(currentPage, 1, std::max(1, pageCount))), count_(std::max(1, pageCount)) {
    setObjectName(QStringLiteral("pageJumpSheet"));
    setAccessibleName(QStringLiteral("Jump to page"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(14);
    col->addWidget(new KitText(QStringLiteral("Jump to page"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    figure_ = new KitText(QString(), [](const QObject* c) { return AppTokens::numeric(c, 32).withColor(AppTokens::accent(c)); }, this);
    figure_->setObjectName(QStringLiteral("pageJumpFigure"));
    figure_->setAlignment(Qt::AlignCenter);
    col->addWidget(figure_);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("pageJumpSlider"));
    slider_->setAccessibleName(QStringLiteral("Page"));
    slider_->setRange(1, count_);
    slider_->setSingleStep(1);
    // A tenth of the note per page step, never 0: 45 pages give 4, and 7 pages give 1.
    slider_->setPageStep(std::max(1, count_ / 10));
    slider_->setValue(page_);
    // Connected only after the range and value are set. setRange moves the slider from 0 to 1, and
    // a live connection would overwrite the starting page with 1.
    connect(slider_, &QSlider::valueChanged, this, &PageJumpSheet::setPage);
    col->addWidget(slider_);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    CustomButton::Props cancel;
    cancel.text = QStringLiteral("Cancel");
    cancel.outlined = true;
    cancel.height = 44;
    cancel.textColor = [](const QObject* c) { return AppTokens::ink(c); };
    cancel.onTap = [this] { Overlays::close(this); };
    auto* cancelButton = new CustomButton(cancel, this);
    cancelButton->setObjectName(QStringLiteral("pageJumpCancel"));
    cancelButton->setAccessibleName(QStringLiteral("Cancel"));
    CustomButton::Props goProps;
    goProps.text = QStringLiteral("Go");
    goProps.height = 44;
    goProps.backgroundColor = [](const QObject* c) { return AppTokens::accent(c); };
    goProps.textColor = [](const QObject* c) { return AppTokens::onAccent(c); };
    goProps.onTap = [this] { go(); };
    auto* goButton = new CustomButton(goProps, this);
    goButton->setObjectName(QStringLiteral("pageJumpGo"));
    goButton->setAccessibleName(QStringLiteral("Go"));
    row->addWidget(cancelButton, 1);
    row->addWidget(goButton, 1);
    col->addLayout(row);
    // The slider's first value was set before the connection, so the figure is filled here.
    setPage(page_);
    slider_->setFocus();
}

void PageJumpSheet::setPage(int page) {
    page_ = std::clamp(page, 1, count_);
    figure_->setText(QStringLiteral("%1 / %2").arg(page_).arg(count_));
}

void PageJumpSheet::go() {
    Haptics::selection();
    Overlays::close(this, page_);
}

// Takes Enter from the focused slider too, as QSlider ignores that key and Qt passes it up to the
// parent.
void PageJumpSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        go();
        return;
    }
    QWidget::keyPressEvent(event);
}
