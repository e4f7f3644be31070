/*
 * Builds a bar with a one-line summary above an accent button and paints the surface they stand
 * on. The constructor does all the wiring, and the enabled state is applied once there, so later
 * changes go through button().
 */
#include "app/widgets/mcq_wizard_footer.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

McqWizardFooter::McqWizardFooter(QString summary, QString label, bool enabled, std::function<void()> onPressed,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("McqWizardFooter"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s20, Space::s12, Space::s20, 14);
    // Its summary and button stand under the page's column; its surface runs from edge to edge.
    ColumnSides::keep(this, Space::s20);
    col->setSpacing(10);
    auto* line = text(summary, [](const QObject* c) { return AppTokens::caption(c); }, this);
    line->setSingleLine();
    col->addWidget(line);
    // The handler is moved into the button's callback, so the footer keeps no copy of it. The
    // haptic tick comes first, and an empty handler is tested for because calling an empty
    // std::function throws.
    button_ = new CtaButton(CtaButton::Kind::accent, label, QString(), [onPressed = std::move(onPressed)] {
        Haptics::medium();
        if (onPressed) onPressed();
    }, 46, this);
    button_->setObjectName(QStringLiteral("WizardNext"));
    button_->setTrailingIcon(QStringLiteral("arrow_forward"));
    button_->setActive(enabled);
    col->addWidget(button_);
}

void McqWizardFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    // This one-pixel top line must come after the fill, which would cover it.
    p.fillRect(QRect(0, 0, width(), 1), AppTokens::border(this));
}
