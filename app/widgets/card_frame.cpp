/*
 * Builds a padded, rounded box and installs a column layout on it, so the box owns the column
 * handed back through `column`.
 */
#include "app/widgets/card_frame.h"

#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"

RoundedBox* cardFrame(QWidget* parent, QVBoxLayout** column, int spacing) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(spacing);
    if (column) *column = col;
    return box;
}
