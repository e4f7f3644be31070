/*
 * Lays out the module's summary as one pressable panel: icon, name and count line on top, then
 * topic chips and setting chips when there are any. The constructor does all the work once from
 * its arguments and keeps none of them as state, so a changed module needs a new card.
 * module_config_labels decides which chips appear and what they say; the code here only turns them
 * into pills and arranges them in rows. The panel is sealed last, which makes a press anywhere on
 * the card open the configuration.
 */
#include "app/modules/custom_module_hub/view/module_info_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_hub/store/module_config_labels.h"
#include "app/modules/custom_module_hub/view/hub_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {

QWidget* infoCardIconTile(const QString& icon, QWidget* parent) {
    auto* tile = new RoundedBox(&AppTokens::accentSoft, {}, 10, parent);
    tile->setFixedSize(36, 36);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new KitIconView(icon, 20, &AppTokens::accent, tile), 0, Qt::AlignCenter);
    return tile;
}

// Chips in rows of four, each row left-aligned (the kit has no flowing layout).
QWidget* infoCardChipRows(const QList<QWidget*>& chips, const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Space::s6);
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < chips.size(); ++i) {
        // Every fourth chip opens a new row, after the finished one has been given a stretch that
        // pushes its chips to the left. Six chips start rows at i = 0 and i = 4, which gives rows
        // of four and two.
        if (i % 4 == 0) {
            if (row) row->addStretch();
            row = new QHBoxLayout;
            row->setSpacing(Space::s6);
            rows->addLayout(row);
        }
        // The chips arrive as children of the panel; they are moved to this holder because its
        // layout places them, and it then owns them.
        chips[i]->setParent(box);
        row->addWidget(chips[i]);
    }
    // The last row has no successor to close it, so it gets its stretch here; with no chips there
    // is no row at all.
    if (row) row->addStretch();
    return box;
}

}  // namespace

ModuleInfoCard::ModuleInfoCard(const CustomModuleHubArgs& args, qint64 questionCount, const QStringList& topics, std::function<void()> onOpen,
                               QWidget* parent)
    : QWidget(parent) {
    using namespace hub_parts;
    setObjectName(QStringLiteral("moduleInfoCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The panel takes over the callback and carries the accessible name, so the whole card is
    // announced as one control.
    auto* box = new TapPanel(QStringLiteral("Module configuration of ") + args.moduleName, std::move(onOpen), this);
    box->setObjectName(QStringLiteral("infoCardTap"));
    QVBoxLayout* col = box->column();
    // Replaces the panel's own smaller vertical margins and spacing, which suit list rows.
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    outer->addWidget(box);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    head->addWidget(infoCardIconTile(QStringLiteral("tune"), box), 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(Space::s2);
    auto* name = styledText(args.moduleName, &AppTokens::titleMd, box, 800);
    name->setObjectName(QStringLiteral("infoName"));
    name->setMaxLines(2);
    names->addWidget(name);
    auto* line = styledText(module_config_labels::countLine(questionCount, args.timeDuration), &AppTokens::caption, box, 700,
                            &AppTokens::accent);
    line->setObjectName(QStringLiteral("infoCountLine"));
    names->addWidget(line);
    head->addLayout(names, 1);
    head->addWidget(styledText(QStringLiteral("View config"), &AppTokens::caption, box, 700, &AppTokens::accent), 0, Qt::AlignTop);
    head->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::accent, box), 0, Qt::AlignTop);
    col->addLayout(head);

    const QStringList chips = module_config_labels::topicChips(topics);
    // Without chips the holder is not created, since even an empty one would add the column's
    // spacing.
    if (!chips.isEmpty()) {
        QList<QWidget*> pills;
        for (const QString& t : chips) pills << pill(t, &AppTokens::ink2, box);
        col->addWidget(infoCardChipRows(pills, QStringLiteral("infoTopics"), box));
    }
    // A module left at its defaults shows neither the caption nor the chips.
    if (module_config_labels::hasNonDefaultConfig(args)) {
        auto* caption = new QHBoxLayout;
        caption->setSpacing(Space::s4);
        caption->addWidget(new KitIconView(QStringLiteral("tune"), 14, &AppTokens::muted, box));
        caption->addWidget(styledText(QStringLiteral("Settings"), &AppTokens::caption, box, 700, &AppTokens::muted));
        caption->addStretch();
        col->addLayout(caption);
        QList<QWidget*> pills;
        // Each chip brings a tone rather than a colour; toneColor maps it to the token that tints
        // the pill, its text and its icon.
        for (const auto& chip : module_config_labels::configChips(args)) pills << pill(chip.label, toneColor(chip.tone), box, chip.icon);
        col->addWidget(infoCardChipRows(pills, QStringLiteral("infoSettings"), box));
    }
    // Must stay the last step: a pill or label added after it would catch the press and leave a
    // dead spot on the card.
    box->seal();
}
