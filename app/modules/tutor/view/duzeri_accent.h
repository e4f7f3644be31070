#pragma once
#include <QColor>
#include <QObject>

#include "app/helpers/app_tokens.h"

// The tutor's own accent, which stays the same whatever skin the app wears: the chat's send
// button, its empty-state sparkle and the flashcards sheet are drawn in it.
inline constexpr QRgb kDuzeriAccentLight = 0xFF0048D0;
inline constexpr QRgb kDuzeriAccentDark = 0xFF6C3FFF;
inline QColor duzeriAccent(const QObject* context) {
    return QColor::fromRgba(AppTokens::isDark(context) ? kDuzeriAccentDark : kDuzeriAccentLight);
}

// The background of code in a reply (inline code, code blocks, code cards, diagrams).
inline constexpr QRgb kDuzeriCodeLight = 0xFFF4F4F6;
inline constexpr QRgb kDuzeriCodeDark = 0xFF1E1F26;
inline QColor duzeriCodeBackground(const QObject* context) {
    return QColor::fromRgba(AppTokens::isDark(context) ? kDuzeriCodeDark : kDuzeriCodeLight);
}

// The hairline of the tutor's code cards and reply tables: black at 6 % on the light theme,
// white at 6 % on the dark one.
inline constexpr QRgb kDuzeriHairlineLight = qRgba(0, 0, 0, 15);
inline constexpr QRgb kDuzeriHairlineDark = qRgba(255, 255, 255, 15);
inline QColor duzeriHairline(const QObject* context) {
    return QColor::fromRgba(AppTokens::isDark(context) ? kDuzeriHairlineDark : kDuzeriHairlineLight);
}
