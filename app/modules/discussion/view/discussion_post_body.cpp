#include "app/modules/discussion/view/discussion_post_body.h"

#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/helpers/app_build_settings.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/service_roots.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/smart_content/stem_markers.h"

namespace {

bool allPicturesAllowed(const QString& markdown) {
    for (const ContentBlock& b : SmartContent::blocksFor(markdown, ContentFormat::markdown))
        if (b.kind == ContentBlock::Kind::image && !DiscussionPostBody::isPlatformPicture(QUrl(b.src.trimmed()))) return false;
    return true;
}

// A token's colour in the light and in the dark scheme, so the look holds across a theme switch.
std::array<QRgb, 2> postBodySchemes(QColor (*token)(AppTokens::Context)) {
    QObject light, dark;
    theme_context::setDark(&light, false);
    theme_context::setDark(&dark, true);
    return {token(&light).rgba(), token(&dark).rgba()};
}

}  // namespace

ContentTheme::ProseLook DiscussionPostBody::proseLook(const QObject* context) {
    const double f = AppTokens::body(context).size();
    ContentTheme::ProseLook look;
    look.lineHeight = 1.5;
    look.strongWeight = 800;
    look.headingSizes = {f + 4, f + 3, f + 1, f};
    look.headingWeights = {800, 800, 700, 700};
    look.headingLineHeight = 1.35;
    look.headingLineHeights = {0, 0, 0, 1.3};
    look.listIndent = 18;
    look.codeSize = f - 1;
    // Inline code and code blocks on a faint wash of the text's opposite: black at 4 % on the
    // light theme, white at 6 % on the dark one; a block also gets a border-tone outline.
    look.codeFill = {qRgba(0, 0, 0, qRound(0.04 * 255)), qRgba(255, 255, 255, qRound(0.06 * 255))};
    look.codeEdge = postBodySchemes(&AppTokens::border);
    look.accent = postBodySchemes(&AppTokens::accent);
    look.emphasis = look.accent;
    look.quoteBarWidth = 3;
    look.quoteBar = look.accent;
    look.quoteFill = postBodySchemes(&AppTokens::accentSoft);
    look.quoteInk = postBodySchemes(&AppTokens::muted);
    look.quoteLineHeight = 1.4;
    return look;
}

DiscussionPostBody::DiscussionPostBody(const QString& content, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionPostText"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    const QString marked = withMentionMarkers(content);
    if (readsAsStem(marked)) {
        // A stem-formatted post draws as a question stem, without its media and without a loader.
        view_ = new SmartQuestionContent(SmartQuestionContent::stripMediaMarkers(marked), 14, ContentEnv{}, this);
    } else {
        SmartContent::Props props;
        props.text = safeMarkdown(marked, &refused_);
        props.format = ContentFormat::markdown;
        if (!allPicturesAllowed(props.text)) props.format = ContentFormat::plain;  // marks that escaped the escaping
        props.selectable = true;
        props.primaryInk = true;
        props.maxImageHeight = 320;
        props.prose = proseLook(parent ? static_cast<const QObject*>(parent) : this);
        view_ = new SmartContent(props, ContentEnv{ImageLoader::of(parent), nullptr}, this);
    }
    column_->addWidget(view_);
    setAccessibleName(plainText().left(200));
}

bool DiscussionPostBody::readsAsStem(const QString& marked) {
    // A Markdown heading's hashes ("## Findings", "### Plan ###") share their sign with the
    // stem's investigation mark: taken as stem marks, a post with a heading would lose its
    // Markdown and show the hashes raw. They are left out of the test; real stem marks count.
    static const QRegularExpression headingMarks(QStringLiteral("^ {0,3}#{1,6}(?=[ \t]|$)(.*?)(?:[ \t]+#+)?[ \t]*$"),
                                                 QRegularExpression::MultilineOption);
    QString rest = marked;
    rest.replace(headingMarks, QStringLiteral("\\1"));
    return stem_markers::isMcqStemV3Format(rest);
}

QString DiscussionPostBody::plainText() const {
    if (auto* s = qobject_cast<SmartContent*>(view_)) return s->plainText();
    if (auto* q = qobject_cast<SmartQuestionContent*>(view_)) return q->plainText();
    return {};
}

QString DiscussionPostBody::withMentionMarkers(const QString& text) {
    if (!text.contains(QLatin1Char('@'))) return text;
    static const QRegularExpression mention(QStringLiteral("(?:^|[^A-Za-z0-9_.\\-/])(@[A-Za-z0-9_.\\-]{3,32})"));
    QString out;
    qsizetype at = 0;
    for (auto it = mention.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(at, m.capturedStart(1) - at) + QStringLiteral("***") + m.captured(1) + QStringLiteral("***");
        at = m.capturedEnd(1);
    }
    return out + text.mid(at);
}

bool DiscussionPostBody::isPlatformPicture(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) return false;
    const QString host = url.host().toLower();
    if (host.isEmpty()) return false;
    if (host == QUrl(ServiceRoots::apiRoot()).host().toLower() || host == QUrl(ServiceRoots::mediaRoot()).host().toLower()) return true;
    return AppBuildSettings::contentHosts().contains(host);
}

QString DiscussionPostBody::safeMarkdown(const QString& markdown, bool* refused) {
    const bool allowed = allPicturesAllowed(markdown);
    if (refused) *refused = !allowed;
    if (allowed) return markdown;
    // "![" gets a backslash before it: a literal "!" before a link. A mark escaped already stays as it is.
    QString out;
    out.reserve(markdown.size() + 16);
    for (qsizetype i = 0; i < markdown.size(); ++i) {
        if (markdown[i] == QLatin1Char('!') && i + 1 < markdown.size() && markdown[i + 1] == QLatin1Char('[') &&
            (i == 0 || markdown[i - 1] != QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += markdown[i];
    }
    return out;
}
