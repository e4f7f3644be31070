#include "app/modules/unified_bookmarks/view/share_export_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"

ShareExportSheet::ShareExportSheet(Actions actions, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shareExportSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    const auto tile = [&](const QString& icon, const QString& title, const QString& subtitle, const QString& name, std::function<void()> fn) {
        auto* row = new QHBoxLayout;
        row->addWidget(new KitIconView(icon, 22, &AppTokens::accent, this));
        auto* texts = new QVBoxLayout;
        texts->addWidget(new KitText(title, &AppTokens::titleSm, this));
        texts->addWidget(new KitText(subtitle, &AppTokens::caption, this));
        row->addLayout(texts, 1);
        auto* go = new PillButton(QStringLiteral("Open"), &AppTokens::accent, this);
        go->setObjectName(name);
        go->setAccessibleName(title);
        connect(go, &QAbstractButton::clicked, this, [this, fn] {
            kit_host::close(this);
            if (fn) fn();
        });
        row->addWidget(go);
        col->addLayout(row);
    };
    tile(QStringLiteral("share"), QStringLiteral("Share bookmark list"), QStringLiteral("Copy a text summary you can paste anywhere"),
         QStringLiteral("shareList"), actions.shareList);
    tile(QStringLiteral("auto_awesome"), QStringLiteral("Generate AI revision sheet"), QStringLiteral("AI summary grouped by topic · may take ~30s"),
         QStringLiteral("revisionSheet"), actions.revisionSheet);
    tile(QStringLiteral("cleaning_services"), QStringLiteral("Clean up bookmarks"),
         QStringLiteral("Find graduated, duplicate, and stale ones to remove"), QStringLiteral("cleanupTile"), actions.cleanup);
}
