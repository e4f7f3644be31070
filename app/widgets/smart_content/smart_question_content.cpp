#include "app/widgets/smart_content/smart_question_content.h"

#include <QEvent>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/services/settings/stem_formatting_service.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/ecma_regex.h"
#include "app/widgets/smart_content/markdown_chunker.h"
#include "app/widgets/smart_content/mcq_stem_renderer.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/stem_markers.h"
#include "app/widgets/smart_content/text_document_builder.h"

SmartQuestionContent::SmartQuestionContent(QString text, double fontSize, ContentEnv env, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), fontSize_(fontSize), env_(env), column_(new QVBoxLayout(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (env_.stemFormatting) {
        connect(env_.stemFormatting, &StemFormattingService::levelChanged, this, &SmartQuestionContent::rebuild);
        if (!env_.stemFormatting->isLoaded()) env_.stemFormatting->load();
    }
    rebuild();
}

QString SmartQuestionContent::stripMediaMarkers(const QString& text) {
    if (text.isEmpty()) return text;
    static const QRegularExpression media = ecma::regex(QStringLiteral("<?----\\s*media/[^\\s<>|]+\\s*----(?:>|)"), true);
    static const QRegularExpression spaces(QStringLiteral("  +"));
    static const QRegularExpression blankRun(QStringLiteral("\\n{3,}"));
    QString s = text;
    if (s.contains(QLatin1String("----"))) s.remove(media);
    if (s.contains(QLatin1String("  "))) s.replace(spaces, QStringLiteral(" "));
    if (s.contains(QLatin1String("\n\n\n"))) s.replace(blankRun, QStringLiteral("\n\n"));
    return s;
}

QString SmartQuestionContent::normaliseBullets(const QString& text) {
    static const QRegularExpression dashes = ecma::regex(QStringLiteral("^--\\s+"), false, true);
    QString s = text;
    if (!s.contains(QLatin1String("--"))) return s;
    return s.replace(dashes, QStringLiteral("\u2022 "));
}

QString SmartQuestionContent::stripAllFormat(const QString& text) {
    // A tag opens with a letter (or "/" and a letter, or "!" for comments and doctypes) right
    // after "<" and holds no further "<"; anything else is text.
    static const QRegularExpression tag(QStringLiteral("<(?:/?[A-Za-z][A-Za-z0-9:-]*(?:[\\s/][^<>]*)?|![^<>]*)>"));
    QString s = text;
    s.remove(tag);
    return stem_markers::stripMarkers(s);
}

void SmartQuestionContent::clear() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void SmartQuestionContent::rebuild() {
    clear();
    QString s = normaliseBullets(stripMediaMarkers(text_.trimmed()));
    if (s.trimmed().isEmpty()) {
        shape_ = Shape::nothing;
        hide();
        return;
    }
    // Only undo our own hiding: showing a view that has no parent yet would open it as a window.
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) show();
    const StemFormattingLevel level = env_.stemFormatting ? env_.stemFormatting->level() : StemFormattingLevel::full;
    if (level == StemFormattingLevel::off) {
        shape_ = Shape::plainWords;
        ContentTheme theme = ContentTheme::at(this, ContentTheme::Path::stem, fontSize_, true);
        theme.lineHeight = 1.7;
        TextBlock block;
        block.runs.append(InlineRun{stripAllFormat(s), {}});
        auto* view = new RichTextView(this);
        view->setDocument(text_document_builder::build({block}, theme));
        column_->addWidget(view);
        return;
    }
    if (stem_markers::isMcqStemV3Format(s)) {
        shape_ = Shape::markedStem;
        column_->addWidget(new McqStemRenderer(s, fontSize_, 1.7, env_, this));
        return;
    }
    auto content = [this](const QString& text) {
        SmartContent::Props props;
        props.text = text;
        props.fontSize = fontSize_;
        props.selectable = true;
        props.primaryInk = true;
        return new SmartContent(props, env_, this);
    };
    const QList<MarkdownChunk> chunks = MarkdownChunker::split(s);
    if (chunks.size() == 1 && !chunks.first().isTable()) {
        shape_ = Shape::single;
        column_->addWidget(content(s));
        return;
    }
    shape_ = Shape::pieces;
    bool first = true;
    for (const MarkdownChunk& chunk : chunks) {
        if (!first) column_->addSpacing(Space::s6);
        first = false;
        if (chunk.isTable()) column_->addWidget(new AppendedTableView(MarkdownChunker::renderTableChunk(chunk), env_, this));
        else column_->addWidget(content(chunk.text.trimmed()));
    }
}

QString SmartQuestionContent::plainText() const {
    QStringList texts;
    for (RichTextView* view : findChildren<RichTextView*>()) texts.append(view->plainText());
    return texts.join(QLatin1Char('\n'));
}

int SmartQuestionContent::heightForWidth(int width) const {
    if (shape_ == Shape::nothing) return 0;
    const int h = column_->heightForWidth(width);
    return h >= 0 ? h : column_->sizeHint().height();
}

void SmartQuestionContent::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The plain-words view carries resolved colours; the other shapes restyle themselves.
    if (shape_ == Shape::plainWords && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        rebuild();
}
