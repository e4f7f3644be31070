/*
 * Draws a question stem by turning its marker text into a single-block document and showing it in
 * a rich text view that fills the widget. Both widgets share stemDocument(); one follows the
 * formatting service, the other keeps the level it was built with. Colours are resolved while the
 * document is built, so a palette or style change builds it anew.
 */
#include "app/widgets/smart_content/mcq_stem_renderer.h"

#include <QEvent>

#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/stem_markers.h"
#include "app/widgets/smart_content/text_document_builder.h"

namespace {

QTextDocument* stemDocument(const QObject* context, const QString& text, StemFormattingLevel level, double fontSize,
                            double lineHeight, bool preview) {
    ContentTheme theme = ContentTheme::at(context, ContentTheme::Path::stem, fontSize, true);
    theme.lineHeight = lineHeight;
    if (preview) theme.badge = ContentTheme::BadgeLook{12, 5, 1.5, 64};
    TextBlock block;
    // At level off the markers are removed and the text is one unstyled run; otherwise parse()
    // turns them into styled runs, given whether the theme is dark.
    if (level == StemFormattingLevel::off) block.runs.append(InlineRun{stem_markers::stripMarkers(text), {}});
    else block.runs = stem_markers::parse(text, level, theme.dark);
    return text_document_builder::build({block}, theme);
}

}  // namespace

McqStemRenderer::McqStemRenderer(QString text, double fontSize, double lineHeight, ContentEnv env, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), fontSize_(fontSize), lineHeight_(lineHeight), env_(env),
      view_(new RichTextView(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (env_.stemFormatting) {
        // Connected before load(), so a level change that loading brings reaches rebuild().
        connect(env_.stemFormatting, &StemFormattingService::levelChanged, this, &McqStemRenderer::rebuild);
        if (!env_.stemFormatting->isLoaded()) env_.stemFormatting->load();
    }
    rebuild();
}

// Without a settings service the stem is shown with full formatting.
StemFormattingLevel McqStemRenderer::level() const {
    return env_.stemFormatting ? env_.stemFormatting->level() : StemFormattingLevel::full;
}

void McqStemRenderer::rebuild() {
    view_->setDocument(stemDocument(this, text_, level(), fontSize_, lineHeight_, false));
    view_->setSelectable(true);
    // New formatting can change the height, so the layout has to ask for it again.
    updateGeometry();
}

int McqStemRenderer::heightForWidth(int width) const { return view_->heightForWidth(width); }
QSize McqStemRenderer::sizeHint() const { return view_->sizeHint(); }

void McqStemRenderer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the view; it follows the widget's size here.
    view_->setGeometry(rect());
}

void McqStemRenderer::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) rebuild();
}

McqStemPreview::McqStemPreview(StemFormattingLevel level, QWidget* parent)
    : QWidget(parent), level_(level), view_(new RichTextView(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rebuild();
}

// Uses the fixed level, so the student's own setting does not affect the sample.
void McqStemPreview::rebuild() {
    view_->setDocument(stemDocument(this, stem_markers::previewSample(), level_, 14, 1.6, true));
    view_->setSelectable(false);
    updateGeometry();
}

int McqStemPreview::heightForWidth(int width) const { return view_->heightForWidth(width); }
QSize McqStemPreview::sizeHint() const { return view_->sizeHint(); }

void McqStemPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view_->setGeometry(rect());
}

void McqStemPreview::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) rebuild();
}
