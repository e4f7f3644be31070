/*
 * Builds the builder form's rows as ready-made widgets that report through callbacks. Current
 * values are passed in when a piece is made, and picks and toggles are handed to the owner, which
 * holds the real setting. The widgets belong to the given parent through Qt's ownership, so the
 * returned pointers need no delete. Initial values are set before the signals are connected, so
 * building a form does not report a change.
 */
#include "app/modules/custom_module_home/view/builder_form_parts.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace builder_form_parts {

QHBoxLayout* titleRow(const QString& icon, const QString& title, const QString& caption, QWidget* parent, QVBoxLayout* into) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    // Aligned to the top so the badge stays level with the title when the caption makes the column
    // taller.
    row->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::accent, &AppTokens::accentSoft, 36, 20, 10, parent), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(Space::s2);
    column->addWidget(styledText(title, &AppTokens::titleSm, parent, 800));
    if (!caption.isEmpty()) {
        auto* c = mutedCaption(caption, parent);
        column->addWidget(c);
    }
    // The column takes the spare width, so a widget the caller appends to the returned row lands
    // at the right edge.
    row->addLayout(column, 1);
    into->addLayout(row);
    return row;
}

QWidget* picker(const builder_options::Options& options, const QString& value, std::function<void(QString)> onPick, QWidget* parent,
                       const std::optional<QString>& previous) {
    QList<QWidget*> boxes;
    for (const auto& [key, label] : options) {
        // The tap comes long after the loop has ended, so the callback holds its own copy of the
        // key. onPick is called without a check and must not be empty.
        const QString k = key;
        auto* chip = new ModuleChoiceChip(label, {}, key == value, [onPick, k] {
            Haptics::selection();
            onPick(k);
        }, parent);
        chip->setObjectName(QStringLiteral("option_") + key);
        chip->setFilled(true);
        // Without a previous value the chips take their state directly. When the choice moved from
        // "a" to "b", chip "a" blends from selected and chip "b" from unselected.
        if (previous) chip->blendFrom(*previous == key);
        boxes << chip;
    }
    return module_view_parts::flow(boxes, parent, 6);
}

QWidget* multi(const builder_options::Options& options, const QStringList& chosen, std::function<void(QString)> onToggle, QWidget* parent) {
    QList<QWidget*> chips;
    for (const auto& [key, label] : options) {
        const QString k = key;
        const bool on = chosen.contains(key);
        // The callback gets only the key, not the new state; the owner adds or removes it and
        // supplies the new `chosen` list.
        auto* chip = new ModuleChoiceChip(label, on ? QStringLiteral("check") : QString(), on, [onToggle, k] {
            Haptics::selection();
            onToggle(k);
        }, parent);
        chip->setObjectName(QStringLiteral("chip_") + key);
        chip->setFilled(true);
        chips << chip;
    }
    return module_view_parts::flow(chips, parent, 6);
}

QWidget* switchRow(const QString& title, const QString& subtitle, bool on, std::function<void(bool)> onToggle, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(boldBody(title, box));
    if (!subtitle.isEmpty()) column->addWidget(mutedCaption(subtitle, box));
    row->addLayout(column, 1);
    auto* sw = new KitSwitch(box);
    sw->setAccessibleName(title);
    // Set before the connect below, so the starting state does not call onToggle.
    sw->setChecked(on);
    QObject::connect(sw, &KitSwitch::toggled, box, [onToggle](bool v) { onToggle(v); });
    row->addWidget(sw);
    return box;
}

QWidget* slider(const QString& label, double value, double minimum, double maximum, const QString& valueText,
                       std::function<void(double)> onChange, QWidget* parent, int step) {
    // std::clamp needs a low bound no higher than the high one. A minimum of 5 with a maximum of 3
    // becomes the range 5 to 5, which leaves the slider one position.
    if (maximum < minimum) maximum = minimum;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(boldBody(label, box), 1);
    // This text is fixed when the row is built; moving the slider only calls onChange, so the
    // owner has to refresh the text.
    auto* v = styledText(valueText, &AppTokens::body, box, 800, onChange ? &AppTokens::accent : &AppTokens::muted);
    v->setObjectName(QStringLiteral("sliderValue_") + label);
    head->addWidget(v);
    column->addLayout(head);
    auto* slider = new QSlider(Qt::Horizontal, box);
    slider->setObjectName(QStringLiteral("slider_") + label);
    slider->setAccessibleName(label);
    slider->setRange(int(minimum), int(maximum));
    // The steps apply to keys, not to dragging: with a step of 5 a drag can still report 7, and
    // snapping is left to the owner.
    slider->setSingleStep(step);
    slider->setPageStep(step);
    if (step > 1) {
        slider->setTickInterval(step);
        slider->setTickPosition(QSlider::TicksBelow);
    }
    // Comes after setRange, since QSlider bounds a value by the range it has at that moment, and
    // before the connect, so the starting value is not reported. The cast cuts fractions: 12.9
    // becomes 12.
    slider->setValue(int(std::clamp(value, minimum, maximum)));
    slider->setEnabled(bool(onChange));
    if (onChange) QObject::connect(slider, &QSlider::valueChanged, box, [onChange](int v) { onChange(v); });
    column->addWidget(slider);
    return box;
}

}  // namespace builder_form_parts
