#pragma once
#include <QColor>
#include <QObject>

#include "app/helpers/app_tokens.h"

// The tutor's own accent, which stays the same whatever skin the app wears: the chat's send
// button, its empty-state sparkle and the flashcards sheet are drawn in it.
inline QColor duzeriAccent(const QObject* context) {
    return AppTokens::isDark(context) ? QColor(0xFF6C3FFF) : QColor(0xFF0048D0);
}
