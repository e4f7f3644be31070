/*
 * Shows a finished revision sheet as a page with an app bar, a copy button and a scrolling column.
 * The work is split in two: the constructor builds the frame and stores the column, and the first
 * showEvent fills it with the counts banner and the rendered markdown. Drawing and copying both
 * read content_.markdown, so the clipboard receives the markdown source rather than the text as it
 * looks on screen.
 */
#include "app/modules/unified_bookmarks/view/revision_sheet_viewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/core/task_starter.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/smart_content/content_column.h"
#include "app/widgets/status_strip.h"

// Takes the content by value and moves it into content_, which the later steps read. body_ and
// column_ have to be set here, because showEvent uses both without a null check.
RevisionSheetViewer::RevisionSheetViewer(RevisionSheetContent content, QWidget* parent) : QWidget(parent), content_(std::move(content)) {
    setObjectName(QStringLiteral("revisionSheetViewer"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(bookmarks_page_parts::appBar(QStringLiteral("Revision sheet"), this), 1);
    auto* copy = new IconButton(QStringLiteral("content_copy"), &AppTokens::accent, QStringLiteral("Copy markdown"), this);
    copy->setObjectName(QStringLiteral("copySheet"));
    copy->setAccessibleName(QStringLiteral("Copy markdown"));
    connect(copy, &QAbstractButton::clicked, this, [this] { copyToClipboard(); });
    bar->addWidget(copy);
    bar->addSpacing(Space::s16);
    root->addLayout(bar);
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s8);
    body_ = scroll.body;
    column_ = scroll.column;
    root->addWidget(scroll.area, 1);
}

// The renderer reads the theme of the page it draws in, so the sheet is laid out once the page
// is in the window.
void RevisionSheetViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event again after a hide, and a second pass would append another banner and
    // another copy of the text under the first.
    if (built_) return;
    built_ = true;
    ContentColumn column;
    ContentColumn::Look look;
    look.selectable = true;
    look.primaryInk = true;
    // Widgets appear in the order they are added, so the banner goes in before the markdown, and
    // the stretch goes last to keep a short sheet at the top of the page.
    column_->addWidget(countsBanner());
    column.build(column_, body_, content_.markdown, ContentFormat::automatic, look, ContentEnv{}, {});
    column_->addStretch(1);
}

QString RevisionSheetViewer::countsLine() const {
    // Twelve bookmarks in three topics give "12 bookmarks · 3 topics"; a truncated sheet gets the
    // note appended to the same line.
    QString line = QStringLiteral("%1 bookmarks · %2 topics").arg(content_.bookmarkCount).arg(content_.topicCount);
    // The hub asks for at most 200 bookmarks; the server says when it had more.
    if (content_.truncated) line += QStringLiteral(" · truncated to first 200");
    return line;
}

// The accent banner at the top of the sheet: a sparkle and the counts.
QWidget* RevisionSheetViewer::countsBanner() {
    // Fill and border are functions of a widget, so the accent is looked up for the widget being
    // drawn and then thinned to 12% opacity, while the border is fully transparent.
    auto* banner = new RoundedBox([](const QObject* c) {
        QColor tint = AppTokens::accent(c);
        tint.setAlphaF(0.12);
        return tint;
    }, [](const QObject*) { return QColor(Qt::transparent); }, 12, body_);
    banner->setObjectName(QStringLiteral("sheetBanner"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, banner));
    auto* counts = new KitText(countsLine(), [](const QObject* c) { return AppTokens::base(c, 700, 13, AppTokens::accent(c)); }, banner);
    counts->setObjectName(QStringLiteral("sheetCounts"));
    row->addWidget(counts, 1);
    return banner;
}

void RevisionSheetViewer::copyToClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(content_.markdown);
    startTask(QStringLiteral("UnifiedBookmarks.sheetCopied"),
              BottomToast::showSnackBar(this, QStringLiteral("Copied to clipboard"), AppTokens::ink2(this), 2000));
}
