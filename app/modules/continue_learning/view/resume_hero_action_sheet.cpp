/*
 * Lays out the header and the four action rows of a card's sheet and reports the row that was
 * picked. It carries out no action itself: a row only closes the sheet with a short text key.
 * ResumeHeroCard::showActions waits for that key and runChosen maps it to a callback, so a key
 * renamed here has to be renamed there too.
 */
#include "app/modules/continue_learning/view/resume_hero_action_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/sheet_tile.h"

ResumeHeroActionSheet::ResumeHeroActionSheet(const Header& header, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("heroActionSheet"));
    setAccessibleName(QStringLiteral("Card actions"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s16);
    col->setSpacing(Space::s8);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
    head->setSpacing(Space::s12);
    // The colour role is copied because the lambdas below keep it and may be called after the
    // constructor has returned, when the caller's header can already be gone.
    const ColorRole accent = header.accent;
    auto* badge = new sheet_parts::IconBadge(header.kindIcon, accent, [accent](const QObject* o) { return kit_color::at(accent(o), 0.14); },
                                             40, 22, 10, this);
    badge->setObjectName(QStringLiteral("heroSheetBadge"));
    head->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = sheet_parts::text(header.title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700); }, this);
    title->setObjectName(QStringLiteral("heroSheetTitle"));
    title->setSingleLine();
    title->setProperty("textMayBeCut", true);
    texts->addWidget(title);
    auto* kind = sheet_parts::text(header.kindLabel, [accent](const QObject* o) {
        return sheet_parts::weighted(AppTokens::overline(o).withColor(accent(o)), 800);
    }, this);
    kind->setObjectName(QStringLiteral("heroSheetKind"));
    texts->addWidget(kind);
    // The text column takes the spare width, which leaves the badge at its own size.
    head->addLayout(texts, 1);
    col->addLayout(head);
    col->addWidget(new BorderLine(this));
    struct Row {
        const char* key;
        const char* icon;
        QString title, line;
        bool danger;
    };
    // The order here is the order on screen. Only the last row is flagged as danger, the one that
    // takes the entry out of the list.
    const Row rows[] = {
        {"corvane", "auto_awesome", QStringLiteral("Ask Corvane about this"), QStringLiteral("Open the AI mentor with this topic pre-loaded for context."), false},
        {"quiz", "checklist", QStringLiteral("Practice on this topic"), QStringLiteral("Jump to an MCQ Bank test set for this topic."), false},
        {"complete", "check_circle", QStringLiteral("Mark as completed"),
         QStringLiteral("Removes from Continue learning and marks this as completed across the app."), false},
        {"remove", "remove_circle", QStringLiteral("Remove from Continue learning"), QStringLiteral("Hide this from the list without changing your progress."), true},
    };
    for (const Row& row : rows) {
        const QString key = QString::fromLatin1(row.key);
        // The key is captured by value, since the row table and the loop variable end with the
        // constructor while the tile can be clicked much later.
        auto* tile = new SheetTile(QString::fromLatin1(row.icon), row.title, row.line, row.danger, [this, key] { kit_host::close(this, key); }, this);
        tile->setObjectName(QStringLiteral("heroSheet_") + key);
        col->addWidget(tile);
    }
}
