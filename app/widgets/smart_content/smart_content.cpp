#include "app/widgets/smart_content/smart_content.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/widgets/clear_layout.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/shown_text.h"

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
    return ContentColumn::blocksForClean(clean, resolved);
}

void SmartContent::clearViews() {
    clearLayout(column_, DroppedWidgets::deleteNow);
}

void SmartContent::build() {
    clearViews();
    empty_ = props_.text.trimmed().isEmpty();
    if (empty_) {
        content_.clear();
        setVisible(false);
        return;
    }
    const ContentColumn::Look look{props_.fontSize, props_.selectable, props_.primaryInk, props_.maxImageHeight, props_.prose, props_.followLinks};
    content_.build(column_, this, shown_text::shownPart(props_.text), props_.format, look, env_,
                   [this](const QString& href, bool opened) { emit linkClicked(href, opened); });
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

// The column lies inside the widget's own contents margins (a card may inset its body by them),
// so the margins are counted in: the texts get the width left inside them and the height they
// need at that width.
int SmartContent::heightForWidth(int width) const {
    if (empty_) return 0;
    return column_->hasHeightForWidth() ? column_->totalHeightForWidth(width) : column_->totalSizeHint().height();
}

QSize SmartContent::sizeHint() const {
    if (empty_) return {0, 0};
    return column_->totalSizeHint();
}

void SmartContent::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A theme or text-scale change arrives as a palette or style change: the documents carry
    // resolved colours and sizes, so they are laid out again (once per burst of events).
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) && !restylePending_ && !empty_) {
        restylePending_ = true;
        QTimer::singleShot(0, this, [this] {
            restylePending_ = false;
            if (content_.themeChanged(this)) build();
        });
    }
}
