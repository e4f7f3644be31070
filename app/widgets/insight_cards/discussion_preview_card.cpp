/*
 * Draws a short view of a question's discussion: a header with the post count and badges, the top
 * posts, and a link to the whole thread. make() returns no card unless a thread exists; the
 * constructor then builds from top to bottom and calls addPost() for each top post. An author's
 * colour, glyph and fallback name come from three helpers that test the same two roles in the same
 * order. The link hands the question's id to the host's callback, which does the opening.
 */
#include "app/widgets/insight_cards/discussion_preview_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/content_blocks.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {
namespace discussion_preview_card_detail {

// AI is tested before faculty, so a post that answers yes to both counts as AI. glyphOf() and
// nameOf() keep this order too; changing one alone would give such a post the colour of one role
// and the glyph or name of the other.
ColorRole authorColour(const question_insights::DiscussionTopPost& post) {
    if (post.isAi()) return [](const QObject* c) { return AppTokens::accent(c); };
    if (post.isFaculty()) return [](const QObject* c) { return AppTokens::success(c); };
    return [](const QObject* c) { return AppTokens::muted(c); };
}

// A header badge: "AI" with a sparkle on the accent tint or "Faculty" with a graduation cap on
// the success tint.
QWidget* badge(bool ai, QWidget* parent) {
    // Both arms are wrapped in ColorRole to give the conditional one common type, as every lambda
    // has a type of its own.
    ColorRole colour = ai ? ColorRole([](const QObject* c) { return AppTokens::accent(c); }) : ColorRole([](const QObject* c) { return AppTokens::success(c); });
    ColorRole soft = ai ? ColorRole([](const QObject* c) { return AppTokens::accentSoft(c); }) : ColorRole([](const QObject* c) { return AppTokens::successSoft(c); });
    // The values go in by position, so this line depends on the order in which Style declares its
    // fields. The icon is set by name afterwards.
    InsightChip::Style style{soft, colour, nullptr, 10, 800, 99, 7, 2};
    style.icon = ai ? QStringLiteral("auto_awesome") : QStringLiteral("school");
    auto* chip = new InsightChip(ai ? QStringLiteral("AI") : QStringLiteral("Faculty"), style, parent);
    chip->setObjectName(ai ? QStringLiteral("AiBadge") : QStringLiteral("FacultyBadge"));
    return chip;
}

}  // namespace discussion_preview_card_detail
}  // namespace

// Only exactly 1 takes the singular: 0 gives "0 posts". The header and the link both use this
// text, so they agree.
QString DiscussionPreviewCard::postsText(qint64 count) { return QString::number(count) + (count == 1 ? QStringLiteral(" post") : QStringLiteral(" posts")); }

QString DiscussionPreviewCard::glyphOf(const question_insights::DiscussionTopPost& post) {
    if (post.isAi()) return QStringLiteral("🤖");
    // The escape is a zero-width joiner, which fuses the man and the medical sign into a single
    // health worker glyph; without it they would show as two.
    if (post.isFaculty()) return QStringLiteral("👨\u200d⚕️");
    return QStringLiteral("👤");
}

QString DiscussionPreviewCard::nameOf(const question_insights::DiscussionTopPost& post) {
    // A name that came with the post wins over its role; the role's word is only a fallback.
    if (!post.authorName.isEmpty()) return post.authorName;
    if (post.isAi()) return QStringLiteral("AI");
    if (post.isFaculty()) return QStringLiteral("Faculty");
    return QStringLiteral("Student");
}

QString DiscussionPreviewCard::bodyText(const QString& preview) {
    // A post is written in Markdown: its preview reads as the words the post shows, never its
    // marks, through the same sanitising parse as the post itself (raw HTML is not run).
    const QString words = plainTextOf(SmartContent::blocksFor(preview, ContentFormat::markdown)).trimmed();
    // The length is measured on the raw preview, before the marks are removed. A preview of 140
    // characters, 8 of them marks, gives 132 characters of words and still gets the ellipsis,
    // while one of 139 gets none.
    return preview.size() >= 140 ? words + QStringLiteral("…") : words;
}

DiscussionPreviewCard* DiscussionPreviewCard::make(const std::optional<question_insights::DiscussionPreview>& preview, QString questionId, ViewAll viewAll,
                                                   QWidget* parent) {
    if (!preview || !preview->hasThread) return nullptr;
    return new DiscussionPreviewCard(*preview, std::move(questionId), std::move(viewAll), parent);
}

// 💬 Discussion (3 posts)                 [AI] [Faculty]
// 🤖 AI ▲ 4 / the post's first lines…
// View all 3 posts →
DiscussionPreviewCard::DiscussionPreviewCard(const question_insights::DiscussionPreview& d, QString questionId, ViewAll viewAll, QWidget* parent)
    : InsightCardFrame(parent) {
    using namespace discussion_preview_card_detail;
    setObjectName(QStringLiteral("DiscussionPreviewCard"));
    QWidget* box = body()->parentWidget();
    auto* count = new KitText(QLatin1Char('(') + postsText(d.postCount) + QLatin1Char(')'), [](const QObject* c) { return AppTokens::caption(c); }, box);
    count->setObjectName(QStringLiteral("DiscussionCount"));
    QHBoxLayout* header = addHeader(QStringLiteral("forum"), QStringLiteral("Discussion"));
    // Index 2 puts the count after the header's first two items; the badges are appended later and
    // so end up at the far end.
    header->insertWidget(2, count);
    header->setSpacing(4);
    if (d.hasAiAnswer) header->addWidget(badge(true, box));
    if (d.hasFacultyAnswer) header->addWidget(badge(false, box));
    body()->addSpacing(8);
    // A thread can exist without top posts. The invitation then stands in for them, the loop below
    // does nothing, and the link is still added.
    if (d.topPosts.isEmpty()) {
        auto* invite = new KitText(QStringLiteral("Be the first to share an insight here."), [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.font.setItalic(true);
            return s;
        }, box);
        invite->setObjectName(QStringLiteral("DiscussionInvite"));
        body()->addWidget(invite);
    }
    for (int i = 0; i < d.topPosts.size(); ++i) {
        // The divider goes between posts, so three posts get two and a single post gets none.
        if (i > 0) addDivider();
        addPost(d.topPosts[i]);
    }
    body()->addSpacing(8);
    auto* all = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("View all ") + postsText(d.postCount), QString(),
                                           [viewAll = std::move(viewAll), questionId = std::move(questionId)] {
                                               // Without a callback a press does nothing.
                                               if (viewAll) viewAll(questionId);
                                           },
                                           28, box);
    all->setTrailingIcon(QStringLiteral("arrow_forward"));
    // Room for the arrow after the label (the button's own hint counts a leading icon only).
    all->setMinimumWidth(all->sizeHint().width() + 26);
    all->setObjectName(QStringLiteral("DiscussionViewAll"));
    // Left alignment keeps the button at its own width instead of stretching it across the card.
    body()->addWidget(all, 0, Qt::AlignLeft);
}

void DiscussionPreviewCard::addPost(const question_insights::DiscussionTopPost& post) {
    using namespace discussion_preview_card_detail;
    QWidget* box = body()->parentWidget();
    auto* row = new QWidget(box);
    row->setObjectName(QStringLiteral("DiscussionPost"));
    auto* col = new QVBoxLayout(row);
    col->setContentsMargins(0, 2, 0, 2);
    col->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new KitText(glyphOf(post), [](const QObject* c) { return insight_style::sized(c, 14, 500, AppTokens::ink(c)); }, row));
    // Captured by value below, so the style function keeps its own copy after this method returns.
    const ColorRole colour = authorColour(post);
    auto* name = new KitText(nameOf(post), [colour](const QObject* c) { return insight_style::caption(c, 700, colour(c)); }, row);
    name->setObjectName(QStringLiteral("DiscussionAuthor"));
    name->setSingleLine();
    // The name takes all the spare width, which pushes the votes to the right edge.
    top->addWidget(name, 1);
    // A count of 0 or less shows neither arrow nor number.
    if (post.upvotes > 0) {
        top->addWidget(new KitIconView(QStringLiteral("arrow_upward"), 12, &AppTokens::muted, row));
        top->addWidget(new KitText(QLatin1Char(' ') + QString::number(post.upvotes), [](const QObject* c) { return AppTokens::caption(c); }, row));
    }
    col->addLayout(top);
    auto* text = new KitText(bodyText(post.bodyPreview), [](const QObject* c) { return AppTokens::base(c, 500, 12, AppTokens::ink2(c), 1.4); }, row);
    // This limit depends on the card's width and works apart from the ellipsis bodyText() may add:
    // a shorter preview can still be cut here on a narrow card.
    text->setMaxLines(3);
    text->setObjectName(QStringLiteral("DiscussionBody"));
    col->addWidget(text);
    row->setAccessibleName(nameOf(post) + QStringLiteral(": ") + post.bodyPreview);
    body()->addWidget(row);
}
