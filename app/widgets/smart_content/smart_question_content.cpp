#include "app/widgets/smart_content/smart_question_content.h"

#include <QCache>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/services/settings/stem_formatting_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/content_format.h"
#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/smart_content/ecma_regex.h"
#include "app/widgets/smart_content/markdown_chunker.h"
#include "app/widgets/smart_content/mcq_stem_renderer.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/stem_markers.h"
#include "app/widgets/smart_content/text_document_builder.h"
#include "app/widgets/smart_content/shown_text.h"

SmartQuestionContent::SmartQuestionContent(QString text, double fontSize, ContentEnv env, QWidget* parent)
    : RichTextView(parent), text_(std::move(text)), fontSize_(fontSize), env_(env) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(this, &RichTextView::linkActivated, this, [](const QString& href) { content_links::open(href); });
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
    if (s.contains(QStringView(u"----"))) s.remove(media);
    if (s.contains(QStringView(u"  "))) s.replace(spaces, QStringLiteral(" "));
    if (s.contains(QStringView(u"\n\n\n"))) s.replace(blankRun, QStringLiteral("\n\n"));
    return s;
}

QString SmartQuestionContent::normaliseBullets(const QString& text) {
    static const QRegularExpression dashes = ecma::regex(QStringLiteral("^--\\s+"), false, true);
    QString s = text;
    if (!s.contains(QStringView(u"--"))) return s;
    return s.replace(dashes, QStringLiteral("\u2022 "));
}

QString SmartQuestionContent::stripAllFormat(const QString& text) {
    // A tag opens with a letter (or "/" and a letter, or "!" for comments and doctypes) right
    // after "<" and holds no further "<"; anything else is text.
    static const QRegularExpression tag(QStringLiteral("<(?:/?[A-Za-z][A-Za-z0-9:-]*(?:[\\s/][^<>]*)?|![^<>]*)>"));
    QString s = text;
    s.remove(tag);
    // Entities after the tags, so an escaped tag stays visible as text.
    return decodeHtmlEntities(stem_markers::stripMarkers(s));
}

QVBoxLayout* SmartQuestionContent::column() {
    if (!column_) {
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(0);
    }
    return column_;
}

void SmartQuestionContent::clear() {
    setDocument(nullptr);
    if (!column_) return;
    clearLayout(column_, DroppedWidgets::deleteNow);
}

// Most stems and options are one stretch of text: this view draws it itself, so the question
// costs no wrapper widget per text. Anything else is laid out as child views in a column.
void SmartQuestionContent::showOwnDocument(QTextDocument* document) {
    setDocument(document);
    setSelectable(true);
    setFocusPolicy(Qt::ClickFocus);
}

void SmartQuestionContent::hostChildren() {
    setSelectable(false);
    setFocusPolicy(Qt::NoFocus);
}

namespace {
namespace smart_question_content_detail {

// What a stem or option text reads as before any formatting level applies: cleaned of media
// markers, bullets normalised, whether it uses the stem markers, its pieces around pipe tables.
// Depends on the text alone, and a question's texts are shown again and again (moving through a
// paper, a level or theme change, the review), so the last few hundred are kept.
struct PreparedText {
    QString text;
    bool marked = false;
    QList<MarkdownChunk> chunks;
};

PreparedText prepare(const QString& raw) {
    PreparedText out;
    out.text = SmartQuestionContent::normaliseBullets(SmartQuestionContent::stripMediaMarkers(raw.trimmed()));
    if (out.text.trimmed().isEmpty()) return out;
    out.marked = stem_markers::isMcqStemV3Format(out.text);
    if (!out.marked) out.chunks = MarkdownChunker::split(out.text);
    return out;
}

QCache<QString, PreparedText>& keptTexts() {
    static QCache<QString, PreparedText> kept(400'000);
    return kept;
}

PreparedText prepared(const QString& raw) {
    constexpr qsizetype kMaxKeptChars = 20'000;
    QCache<QString, PreparedText>& kept = keptTexts();
    if (raw.size() > kMaxKeptChars) return prepare(raw);
    if (const PreparedText* hit = kept.object(raw)) return *hit;
    auto* made = new PreparedText(prepare(raw));
    PreparedText out = *made;
    kept.insert(raw, made, std::max<qsizetype>(1, raw.size()));
    return out;
}

}  // namespace smart_question_content_detail
}  // namespace

void SmartQuestionContent::clearPreparedTexts() { smart_question_content_detail::keptTexts().clear(); }

void SmartQuestionContent::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
    updateGeometry();
}

QTextDocument* SmartQuestionContent::singleDocument(const QWidget* owner, const QString& text, double fontSize, ContentEnv env) {
    const smart_question_content_detail::PreparedText prepared = smart_question_content_detail::prepared(shown_text::shownPart(text));
    const QString& s = prepared.text;
    if (s.trimmed().isEmpty()) return nullptr;
    const StemFormattingLevel level = env.stemFormatting ? env.stemFormatting->level() : StemFormattingLevel::full;
    if (level == StemFormattingLevel::off) {
        ContentTheme theme = ContentTheme::at(owner, ContentTheme::Path::stem, fontSize, true);
        theme.lineHeight = 1.7;
        TextBlock block;
        block.runs.append(InlineRun{stripAllFormat(s), {}});
        return text_document_builder::build({block}, theme);
    }
    if (prepared.marked || prepared.chunks.size() != 1 || prepared.chunks.first().isTable()) return nullptr;
    ContentColumn content;
    content.parse(owner, s, ContentFormat::automatic, ContentColumn::Look{fontSize, true, true});
    return content.isSingleText() ? content.textDocument(0) : nullptr;
}

void SmartQuestionContent::rebuild() {
    clear();
    const smart_question_content_detail::PreparedText prepared = smart_question_content_detail::prepared(shown_text::shownPart(text_));
    const QString& s = prepared.text;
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
        showOwnDocument(text_document_builder::build({block}, theme));
        return;
    }
    if (prepared.marked) {
        shape_ = Shape::markedStem;
        hostChildren();
        column()->addWidget(new McqStemRenderer(s, fontSize_, 1.7, env_, this));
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
    const QList<MarkdownChunk>& chunks = prepared.chunks;
    if (chunks.size() == 1 && !chunks.first().isTable()) {
        // The common case, built straight into this column: a stem or option is drawn for every
        // question shown, so a wrapper widget around its text would be paid for each time.
        shape_ = Shape::single;
        content_.parse(this, s, ContentFormat::automatic, ContentColumn::Look{fontSize_, true, true});
        if (content_.isSingleText()) {
            showOwnDocument(content_.textDocument(0));
        } else {
            hostChildren();
            content_.addViews(column(), this, env_, {});
        }
        return;
    }
    shape_ = Shape::pieces;
    hostChildren();
    QVBoxLayout* col = column();
    bool first = true;
    for (const MarkdownChunk& chunk : chunks) {
        if (!first) col->addSpacing(Space::s6);
        first = false;
        if (chunk.isTable()) col->addWidget(new AppendedTableView(MarkdownChunker::renderTableChunk(chunk), env_, this));
        else col->addWidget(content(chunk.text.trimmed()));
    }
}

QString SmartQuestionContent::plainText() const {
    if (document()) return RichTextView::plainText();
    QStringList texts;
    for (RichTextView* view : findChildren<RichTextView*>()) texts.append(view->plainText());
    return texts.join(QLatin1Char('\n'));
}

QSize SmartQuestionContent::sizeHint() const { return hostsChildren() ? QWidget::sizeHint() : RichTextView::sizeHint(); }

QSize SmartQuestionContent::minimumSizeHint() const {
    return hostsChildren() ? QWidget::minimumSizeHint() : RichTextView::minimumSizeHint();
}

int SmartQuestionContent::heightForWidth(int width) const {
    if (shape_ == Shape::nothing) return 0;
    if (!hostsChildren()) return RichTextView::heightForWidth(width);
    const int h = column_->heightForWidth(width);
    return h >= 0 ? h : column_->sizeHint().height();
}

void SmartQuestionContent::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The plain-words and single views carry resolved colours and sizes; the other shapes
    // restyle themselves. Rebuilt once per burst of theme events.
    const bool themeEvent = event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange;
    if (!themeEvent || restylePending_ || (shape_ != Shape::plainWords && shape_ != Shape::single)) return;
    restylePending_ = true;
    QTimer::singleShot(0, this, [this] {
        restylePending_ = false;
        if (shape_ == Shape::plainWords || (shape_ == Shape::single && content_.themeChanged(this))) rebuild();
    });
}
