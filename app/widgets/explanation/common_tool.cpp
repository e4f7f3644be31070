/*
 * Builds a row with a single marker button, kept at the left by a trailing stretch. A press runs
 * `highlight`, which first has the shared controller colour its selection and then calls the
 * host's callback.
 */
#include "app/widgets/explanation/common_tool.h"

#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/status_strip.h"

CommonTool::CommonTool(ExplanationController* controller, std::function<void()> onHighlight, QWidget* parent)
    : QWidget(parent), controller_(controller), onHighlight_(std::move(onHighlight)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    button_ = new IconButton(QStringLiteral("format_color_fill"), [](const QObject* c) { return AppTokens::ink(c); },
                             QStringLiteral("Highlight selection"), this);
    connect(button_, &QAbstractButton::clicked, this, &CommonTool::highlight);
    row->addWidget(button_);
    row->addStretch(1);
}

void CommonTool::highlight() {
    // The callback runs last, so a host that reads the document there finds the new highlight in
    // it, and it runs even when the controller is gone or nothing was selected.
    if (controller_) controller_->applyBackground(ExplanationController::highlightColor());
    if (onHighlight_) onHighlight_();
}
