#pragma once
#include <QColor>
#include <QObject>

#include "app/helpers/app_tokens.h"

// The tutor's own accent, which stays the same whatever skin the app wears: the chat's send
// button, its empty-state sparkle and the flashcards sheet are drawn in it.
inline QColor duzeriAccent(const QObject* context) {
    return AppTokens::isDark(context) ? QColor(0xFF6C3FFF) : QColor(0xFF0048D0);
}

// The hairline of the tutor's code cards and reply tables: black at 6 % on the light theme,
// white at 6 % on the dark one.
inline QColor duzeriHairline(const QObject* context) {
    return AppTokens::isDark(context) ? QColor(255, 255, 255, 15) : QColor(0, 0, 0, 15);
}
