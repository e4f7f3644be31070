#include "app/widgets/smart_content/smart_content.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/smart_content/html_content_parser.h"
#include "app/widgets/smart_content/markdown_content_parser.h"
#include "app/widgets/smart_content/responsive_table.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/text_document_builder.h"

namespace {

ContentTheme::Path pathOf(ContentFormat format) {
    switch (format) {
    case ContentFormat::html: return ContentTheme::Path::html;
    case ContentFormat::markdown: return ContentTheme::Path::markdown;
    default: return ContentTheme::Path::plain;
    }
}

// What a restyle depends on: brightness, the resolved colours and the scaled size.
QString themeKey(const ContentTheme& t) {
    return QStringLiteral("%1|%2|%3|%4|%5").arg(t.dark).arg(t.fontSize).arg(t.primary.rgba()).arg(t.accent.rgba()).arg(t.family);
}

ContentBlocks plainBlocks(const QString& text) {
    ContentBlocks blocks;
    TextBlock paragraph;
    paragraph.runs.append(InlineRun{text, {}});
    appendTextBlock(blocks, paragraph);
    return blocks;
}

}  // namespace

SmartContent::SmartContent(Props props, ContentEnv env, QWidget* parent)
    : QWidget(parent), props_(std::move(props)), env_(env) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(props_.inset);
    column_->setSpacing(0);
    build();
}

ContentBlocks SmartContent::blocksFor(const QString& text, ContentFormat format) {
    const QString clean = sanitizeMcqContent(text);
    return blocksForClean(clean, format == ContentFormat::automatic ? detectContentFormat(clean) : format);
}

ContentBlocks SmartContent::blocksForClean(const QString& clean, ContentFormat resolved) {
    switch (resolved) {
    case ContentFormat::html: return html_content_parser::parse(clean);
    case ContentFormat::markdown: return markdown_content_parser::parse(clean);
    default: return clean.isEmpty() ? ContentBlocks{} : plainBlocks(clean);
    }
}

void SmartContent::clearViews() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void SmartContent::build() {
    clearViews();
    empty_ = props_.text.trimmed().isEmpty();
    if (empty_) {
        blocks_.clear();
        setVisible(false);
        return;
    }
    // Sanitised once: detection and the chosen path read the same clean text.
    const QString clean = sanitizeMcqContent(props_.text);
    format_ = props_.format == ContentFormat::automatic ? detectContentFormat(clean) : props_.format;
    blocks_ = blocksForClean(clean, format_);
    const ContentTheme theme = ContentTheme::at(this, pathOf(format_), props_.fontSize, props_.primaryInk);
    themeKey_ = themeKey(theme);
    for (const ContentBlock& block : blocks_) {
        switch (block.kind) {
        case ContentBlock::Kind::text: {
            auto* view = new RichTextView(this);
            view->setDocument(text_document_builder::build(block.paragraphs, theme));
            view->setSelectable(props_.selectable);
            connect(view, &RichTextView::linkActivated, this, [this](const QString& href) {
                emit linkClicked(href, content_links::open(href));
            });
            column_->addWidget(view);
            break;
        }
        case ContentBlock::Kind::table: {
            auto* table = new ResponsiveTable(block.rows, TableCompareLayout::automatic, ResponsiveTable::kBreakpoint, this);
            column_->addSpacing(Space::s6);
            column_->addWidget(table);
            column_->addSpacing(Space::s6);
            break;
        }
        case ContentBlock::Kind::image: {
            auto* image = new SmartImage(block.src, props_.maxImageHeight, block.alt, env_, this);
            if (image->source() == SmartImage::Source::invalid || image->source() == SmartImage::Source::file) {
                delete image;  // no gap for a picture that cannot be shown
                break;
            }
            column_->addSpacing(Space::s6);
            column_->addWidget(image);
            column_->addSpacing(Space::s6);
            break;
        }
        }
    }
}

QList<RichTextView*> SmartContent::textViews() const {
    QList<RichTextView*> views;
    for (int i = 0; i < column_->count(); ++i) {
        if (auto* view = qobject_cast<RichTextView*>(column_->itemAt(i)->widget())) views.append(view);
    }
    return views;
}

QString SmartContent::plainText() const {
    QStringList texts;
    for (RichTextView* view : textViews()) texts.append(view->plainText());
    return texts.join(QLatin1Char('\n'));
}

bool SmartContent::hasHeightForWidth() const { return true; }

int SmartContent::heightForWidth(int width) const {
    if (empty_) return 0;
    const int h = column_->heightForWidth(width);
    return h >= 0 ? h : column_->sizeHint().height();
}

QSize SmartContent::sizeHint() const {
    if (empty_) return {0, 0};
    return column_->sizeHint();
}

void SmartContent::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A theme or text-scale change arrives as a palette or style change: the documents carry
    // resolved colours and sizes, so they are laid out again (once per burst of events).
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) && !restylePending_ && !empty_) {
        restylePending_ = true;
        QTimer::singleShot(0, this, [this] {
            restylePending_ = false;
            const ContentTheme now = ContentTheme::at(this, pathOf(format_), props_.fontSize, props_.primaryInk);
            if (themeKey(now) != themeKey_) build();
        });
    }
}
