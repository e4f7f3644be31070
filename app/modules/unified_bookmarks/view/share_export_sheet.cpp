/*
 * Builds a sheet of three tappable entries under a grab handle, each tied to one callback of
 * Actions. The constructor stacks the entries and shareTile does the common work, taking the sheet
 * both as the parent of the tile and as the thing to close. The sheet keeps no members: the
 * callbacks live on inside the closures of the tiles.
 */
#include "app/modules/unified_bookmarks/view/share_export_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {
// One entry: the icon in a small rounded square on the soft accent, a bold title over a muted
// subtitle; a press anywhere on it closes the sheet, then runs the entry's action.
QWidget* shareTile(const QString& icon, const QString& title, const QString& subtitle, const QString& name, std::function<void()> onTap,
                   QWidget* sheet) {
    // The closure owns its copy of the action, so it does not depend on the Actions object passed
    // to the constructor. Closing comes first so that whatever the action opens comes after the
    // request to close this sheet. An empty action is allowed, and the entry then just closes the
    // sheet.
    auto* tap = new HoverTapArea([sheet, onTap = std::move(onTap)] {
        kit_host::close(sheet);
        if (onTap) onTap();
    }, 12, 0.06, sheet);
    tap->setObjectName(name);
    tap->setAccessibleName(title);
    auto* row = new QHBoxLayout(tap);
    row->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    row->setSpacing(Space::s12);
    auto* badge = new sheet_parts::IconBadge(icon, &AppTokens::accent, &AppTokens::accentSoft, 40, 22, 10, tap);
    badge->setObjectName(QStringLiteral("shareTileIcon"));
    // Keeps the icon's name readable through QObject::property, without knowing the type of the
    // badge.
    badge->setProperty("icon", icon);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Changes nothing but the weight of titleSm, so a change to that token still reaches these
    // titles.
    auto* head = new KitText(title, [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c);
        s.font.setWeight(QFont::Bold);
        return s;
    }, tap);
    head->setObjectName(QStringLiteral("shareTileTitle"));
    texts->addWidget(head);
    auto* line = new KitText(subtitle, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, tap);
    line->setObjectName(QStringLiteral("shareTileSubtitle"));
    texts->addWidget(line);
    // The stretch of 1 gives the texts the width left over by the badge, which was added with a
    // stretch of 0.
    row->addLayout(texts, 1);
    return tap;
}
}  // namespace

ShareExportSheet::ShareExportSheet(Actions actions, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shareExportSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    col->setSpacing(Space::s4);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    col->addSpacing(Space::s8);
    col->addWidget(shareTile(QStringLiteral("share"), QStringLiteral("Share bookmark list"), QStringLiteral("Copy a text summary you can paste anywhere"),
                             QStringLiteral("shareList"), actions.shareList, this));
    col->addWidget(shareTile(QStringLiteral("auto_awesome"), QStringLiteral("Generate AI revision sheet"),
                             QStringLiteral("AI summary grouped by topic · may take ~30s"), QStringLiteral("revisionSheet"), actions.revisionSheet, this));
    col->addWidget(shareTile(QStringLiteral("cleaning_services"), QStringLiteral("Clean up bookmarks"),
                             QStringLiteral("Find graduated, duplicate, and stale ones to remove"), QStringLiteral("cleanupTile"), actions.cleanup, this));
}
