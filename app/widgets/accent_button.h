#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <functional>

class CustomButton;
class QWidget;

// The action button of the cards and pages: the accent fill with the label and icon on it, or,
// `outlined`, an accent outline around an accent label (the quieter second action). It is read
// out by its label; without `onTap` it is drawn off and ignores input.
APP_EXPORT CustomButton* accentButton(const QString& label, const QString& icon, std::function<void()> onTap, QWidget* parent,
                                      bool outlined = false, double height = 48);
