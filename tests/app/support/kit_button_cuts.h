#pragma once
#include <QStringList>
#include <QWidget>

#include "app/widgets/custom_button.h"
#include "app/widgets/sheet_parts.h"

namespace testing_support {

// The kit's buttons shown under `root` whose label is drawn elided at their present size
// (the texts the cut-text check cannot see: these buttons paint their labels themselves).
inline QStringList cutButtonLabels(const QWidget* root) {
    QStringList out;
    const auto shown = [root](const QWidget* w) { return w->isVisibleTo(root) && w->width() > 0; };
    for (const auto* b : root->findChildren<sheet_parts::CtaButton*>())
        if (shown(b) && !b->label().isEmpty() && b->shownLabel() != b->label())
            out << QStringLiteral("%1 shown as %2 at %3 px").arg(b->label(), b->shownLabel()).arg(b->width());
    for (const auto* b : root->findChildren<CustomButton*>())
        if (shown(b) && !b->props().text.isEmpty() && !b->props().child && b->shownLabel() != b->props().text)
            out << QStringLiteral("%1 shown as %2 at %3 px").arg(b->props().text, b->shownLabel()).arg(b->width());
    return out;
}

}  // namespace testing_support
