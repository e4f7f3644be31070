/*
 * Chooses the icon and its colour in the base constructor call, so the mark is settled at
 * creation, and keeps both values for the getters.
 */
#include "app/modules/notes_library/view/notes_status_badge.h"

#include "app/helpers/app_tokens.h"

NotesStatusBadge::NotesStatusBadge(bool completed, qint64 pageNumber, double size, QWidget* parent)
    : KitIconView(completed ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), size,
                  completed ? &AppTokens::success : &AppTokens::muted, parent),
      completed_(completed), pageNumber_(pageNumber) {
    setObjectName(QStringLiteral("statusBadge"));
}
