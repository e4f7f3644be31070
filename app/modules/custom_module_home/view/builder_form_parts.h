#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/modules/custom_module_home/store/builder_settings.h"

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The form pieces of the custom-module builder: its cards, their title rows, the pickers,
// switches and sliders.
namespace builder_form_parts {

// An accent icon badge beside a bold title over a muted caption, added to `into`.
QHBoxLayout* titleRow(const QString& icon, const QString& title, const QString& caption, QWidget* parent, QVBoxLayout* into);
// A single choice among options: the selected box filled with the accent.
// `previous`: the value the picker showed before this redraw (its boxes blend from it).
QWidget* picker(const builder_options::Options& options, const QString& value, std::function<void(QString)> onPick, QWidget* parent,
                const std::optional<QString>& previous = std::nullopt);
// Several choices among options, each chip ticked while chosen.
QWidget* multi(const builder_options::Options& options, const QStringList& chosen, std::function<void(QString)> onToggle, QWidget* parent);
// A bold title (over a muted subtitle when given) beside a switch named after the title.
QWidget* switchRow(const QString& title, const QString& subtitle, bool on, std::function<void(bool)> onToggle, QWidget* parent);
// A labelled slider; without a callback it is off and its value muted. The maximum never sits
// below the minimum. `step` is how far an arrow key or a page key moves it, so a slider whose
// owner snaps values to steps still moves from the keyboard.
QWidget* slider(const QString& label, double value, double minimum, double maximum, const QString& valueText, std::function<void(double)> onChange,
                QWidget* parent, int step = 1);

}  // namespace builder_form_parts
