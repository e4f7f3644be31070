/*
 * Assembles a page from a header row and a bordered sheet with a scrolling column, and keeps
 * pointers to the parts that callers fill. The colours come from a look whose empty roles fall
 * back to theme roles. The page does not navigate itself: the back arrow only raises a signal for
 * the owner to handle. A heading limited to a share of the width is resized with the page.
 */
#include "app/widgets/report_cards/report_sheet_page.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/status_strip.h"

ReportSheetPage::ReportSheetPage(const QString& title, const QString& backName, int spacing, QWidget* parent)
    : ReportSheetPage(title, backName, spacing, parent, Look()) {}

ReportSheetPage::ReportSheetPage(const QString& title, const QString& backName, int spacing, QWidget* parent, const Look& look)
    : RoundedBox(look.backdrop ? look.backdrop : ColorRole(&AppTokens::scaffold), {}, 0, parent), titleShare_(look.titleShare) {
    // Resolved to a role, not a colour, and copied into the heading's style function, which looks
    // the colour up for the widget it is given.
    const ColorRole ink = look.headerInk ? look.headerInk : ColorRole(&AppTokens::ink);
    setObjectName(QStringLiteral("reportContent"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("reportHeader"));
    headerRow_ = new QHBoxLayout(header);
    headerRow_->setContentsMargins(Space::s8, Space::s12, Space::s16, Space::s12);
    headerRow_->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), ink, backName, header);
    back->setObjectName(QStringLiteral("headerBack"));
    back->setAccessibleName(backName);
    connect(back, &IconButton::clicked, this, &ReportSheetPage::backRequested);
    headerRow_->addWidget(back);
    // The arrow is created and connected even when it is off; a hidden widget takes no room in the
    // row.
    back->setVisible(look.backArrow);
    auto* heading = new KitText(title, [ink](const QObject* c) { return AppTokens::titleMd(c).withColor(ink(c)); }, header);
    heading->setObjectName(QStringLiteral("headerTitle"));
    heading->setSingleLine();
    heading_ = heading;
    // With a share, the heading's width is set on resize and the stretch takes the rest; without
    // one, the heading itself stretches.
    if (titleShare_ > 0) {
        headerRow_->addWidget(heading);
        headerRow_->addStretch(1);
    } else {
        headerRow_->addWidget(heading, 1);
    }
    col->addWidget(header);

    auto* sheet = new RoundedBox(look.panel ? look.panel : ColorRole(&AppTokens::surface), &AppTokens::border, 20, this);
    sheet->setObjectName(QStringLiteral("reportSheet"));
    auto* sheetColumn = new QVBoxLayout(sheet);
    sheetColumn->setContentsMargins(0, Space::s8, 0, 0);
    auto scroll = PageScroll::make(sheet, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), spacing);
    sheetColumn->addWidget(scroll.area);
    column_ = scroll.column;
    body_ = scroll.body;
    col->addWidget(sheet, 1);
}

// The share is of the whole page, not of the header row: 0.5 on a page 400 wide gives a heading of
// 200.
void ReportSheetPage::resizeEvent(QResizeEvent* event) {
    RoundedBox::resizeEvent(event);
    if (titleShare_ > 0) heading_->setFixedWidth(int(width() * titleShare_));
}
