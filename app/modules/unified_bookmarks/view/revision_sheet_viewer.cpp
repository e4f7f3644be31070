#include "app/modules/unified_bookmarks/view/revision_sheet_viewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/smart_content/content_column.h"
#include "app/widgets/status_strip.h"

RevisionSheetViewer::RevisionSheetViewer(RevisionSheetContent content, QWidget* parent) : QWidget(parent), content_(std::move(content)) {
    setObjectName(QStringLiteral("revisionSheetViewer"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(bookmarks_page_parts::appBar(QStringLiteral("Revision sheet"), this), 1);
    bar->addWidget(bookmarks_page_parts::pill(QStringLiteral("Copy"), QStringLiteral("copySheet"), &AppTokens::accent,
                                              [this] { copyToClipboard(); }, this));
    bar->addSpacing(Space::s16);
    root->addLayout(bar);
    QString line = QStringLiteral("%1 bookmarks · %2 topics").arg(content_.bookmarkCount).arg(content_.topicCount);
    if (content_.truncated) line += QStringLiteral(" · only the first 200 bookmarks were used");
    auto* counts = new KitText(line, &AppTokens::caption, this);
    counts->setObjectName(QStringLiteral("sheetCounts"));
    auto* countsRow = new QHBoxLayout;
    countsRow->setContentsMargins(Space::s16, 0, Space::s16, 0);
    countsRow->addWidget(counts);
    root->addLayout(countsRow);
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s8);
    body_ = scroll.body;
    column_ = scroll.column;
    root->addWidget(scroll.area, 1);
}

// The renderer reads the theme of the page it draws in, so the sheet is laid out once the page
// is in the window.
void RevisionSheetViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (built_) return;
    built_ = true;
    ContentColumn column;
    ContentColumn::Look look;
    look.selectable = true;
    look.primaryInk = true;
    column.build(column_, body_, content_.markdown, ContentFormat::markdown, look, ContentEnv{}, {});
    column_->addStretch(1);
}

void RevisionSheetViewer::copyToClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(content_.markdown);
}
