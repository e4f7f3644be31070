#pragma once
#include <QFont>

// Five fixed text styles of the older screens: family "Jost", size `Dimensions::fontSizeDefault`
// as read at the first use of each (never recomputed), no colour of their own.
const QFont& interRegular();
const QFont& interMedium();
const QFont& interSemiBold();
const QFont& interBold();
const QFont& interBlack();
