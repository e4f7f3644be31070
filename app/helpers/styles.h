#pragma once
#include "app/core/app_export.h"
#include <QFont>

// Five fixed text styles of the older screens: family "Jost", size `Dimensions::fontSizeDefault`
// as read at the first use of each (never recomputed), no colour of their own.
APP_EXPORT const QFont& interRegular();
APP_EXPORT const QFont& interMedium();
APP_EXPORT const QFont& interSemiBold();
APP_EXPORT const QFont& interBold();
APP_EXPORT const QFont& interBlack();
