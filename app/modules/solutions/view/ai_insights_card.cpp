/*
 * Draws a collapsible card of AI insights about one question. A factory turns away questions
 * without such content, the constructor builds just the header, and the body is created on the
 * first expand and from then on only shown or hidden. The paragraphs choose between plain and
 * highlighted text while the body is built, so the annotation target has to be set before the
 * first expand. The hint and the type pill follow the card's width on each resize.
 */
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/solutions/view/lookup_sheet.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/highlighted_smart_content.h"
#include "app/modules/solutions/view/ai_insights_card.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/review_card_rules.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {
namespace ai_insights_card_detail {

// Gives back a closure, not a finished style: the colour function runs with the asking widget each
// time the style is needed, so the token is not frozen at build time. Both arguments are captured
// by value because the closure outlives this call.
KitText::StyleFor labelStyle(QColor (*color)(const QObject*), double spacing) {
    return [=](const QObject* c) {
        TextStyle s = AppTokens::base(c, 800, 9.5, color(c));
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        return s;
    };
}

// The plain paragraph. highlightedProse falls back to it and also hands it to the highlighting
// widget as its renderer, so both paths share font size, ink and selection.
QWidget* prose(const QString& text, double size, ContentEnv env, QWidget* parent) {
    SmartContent::Props props;
    props.text = text;
    props.fontSize = size;
    props.selectable = true;
    props.primaryInk = true;
    return new SmartContent(props, env, parent);
}

// A titled block: an icon and the upper-cased label, then the content.
QWidget* section(const QString& icon, const QString& label, QWidget* content, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(5);
    head->addWidget(new KitIconView(icon, 14, &AppTokens::accent, box));
    head->addWidget(new KitText(label.toUpper(), labelStyle(&AppTokens::muted, 0.6), box), 1);
    col->addLayout(head);
    // Callers may pass content built without a parent; from here the box owns it and deletes it
    // along with itself.
    content->setParent(box);
    col->addWidget(content);
    return box;
}


}  // namespace ai_insights_card_detail
}  // namespace

using namespace ai_insights_card_detail;

AiInsightsCard* AiInsightsCard::make(const SolutionQuestion& question, ContentEnv env, QWidget* parent) {
    if (!review_card_rules::hasAiContent(question.enrichment)) return nullptr;
    // The dereference relies on hasAiContent having turned away a question without an enrichment.
    return new AiInsightsCard(*question.enrichment, env, parent);
}

// Only stores the two ids and refreshes nothing. They are read while the body is built, so a call
// after the first expand leaves the existing paragraphs as they are.
void AiInsightsCard::setAnnotationTarget(QString collection, QString questionId) {
    annotationCollection_ = std::move(collection);
    annotationQuestionId_ = std::move(questionId);
}

// A paragraph with the student's highlights of its own surface, when the question is known and
// the annotation service is there (the body is built on first expand, on screen).
QWidget* AiInsightsCard::highlightedProse(const QString& text, double size, const char* surface) {
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    // Highlights need all three: the question id, the collection and the service. If one is
    // missing, the same text appears at the same size as a plain paragraph.
    if (annotationQuestionId_.isEmpty() || annotationCollection_.isEmpty() || !annotations) return prose(text, size, env_, nullptr);
    HighlightedSmartContent::Props props{text, annotationCollection_, annotationQuestionId_, QString::fromLatin1(surface), size, std::nullopt, false};
    // Copied so that the renderer below holds its own value and does not reach back into the card
    // when the widget calls it later.
    const ContentEnv env = env_;
    auto makeView = [env](const QString& rendered, double fontSize, QWidget* host) { return prose(rendered, fontSize, env, host); };
    auto lookup = [](QWidget* context, QString title, QString prompt, QString excerpt) {
        // The callback cannot await, so the sheet's coroutine is handed to startTask under a
        // readable name.
        startTask(QStringLiteral("insight lookup"), LookupSheet::show(context, prompt, excerpt, title, LookupSheet::coachAsk(context)));
    };
    // Has no parent yet; section() or the trap block adopts it right after the call.
    return new HighlightedSmartContent(annotations, props, makeView, lookup, nullptr);
}

AiInsightsCard::AiInsightsCard(SolutionEnrichment enrichment, ContentEnv env, QWidget* parent)
    : QWidget(parent), enrichment_(std::move(enrichment)), env_(env) {
    setObjectName(QStringLiteral("AiInsightsCard"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(10, 8, 10, 8);
    column_->setSpacing(10);
    // The header row: sparkle tile, title, the collapsed hint, the type pill and the chevron.
    auto* header = new HoverTapArea([this] { setExpanded(!expanded_); }, 12, 0.06, this);
    header->setAccessibleName(QStringLiteral("AI Insights"));
    header_ = header;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(10);
    auto* tile = new RoundedBox(&AppTokens::accent, [](const QObject*) { return QColor(Qt::transparent); }, 7, header);
    tile->setFixedSize(28, 28);
    auto* tileCol = new QVBoxLayout(tile);
    tileCol->setContentsMargins(0, 0, 0, 0);
    auto* sparkle = new KitIconView(QStringLiteral("auto_awesome"), 16, &AppTokens::accent, tile);
    // Replaces the accent token given to the constructor, since an accent icon would not stand out
    // from the accent tile.
    sparkle->setFixedColor(Qt::white);
    tileCol->addWidget(sparkle, 0, Qt::AlignCenter);
    row->addWidget(tile);
    auto* title = new KitText(QStringLiteral("AI Insights"), [](const QObject* c) { return AppTokens::base(c, 800, 15, AppTokens::ink(c)); }, header);
    title->setSingleLine();
    row->addWidget(title);
    auto* hint = new KitText(QStringLiteral("Tap to expand"), [](const QObject* c) { return AppTokens::base(c, 500, 11.5, AppTokens::muted(c)); }, header);
    hint->setSingleLine();
    hint_ = hint;
    // The hint takes the row's spare width, which pushes the pill and the chevron to the right
    // edge while it is visible.
    row->addWidget(hint, 1);
    // An empty label means no pill at all: pill_ stays null, so code that uses it later has to
    // check.
    if (const QString type = review_card_rules::questionTypeLabel(enrichment_.questionType); !type.isEmpty()) {
        auto* pill = new RoundedBox(&AppTokens::surface, &AppTokens::border, 10, header);
        auto* pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(8, 2, 8, 2);
        auto* text = new KitText(type, [](const QObject* c) { return AppTokens::base(c, 700, 10.5, AppTokens::ink2(c)); }, pill);
        text->setSingleLine();
        pillRow->addWidget(text);
        // Maximum keeps the pill from growing past its text, while the limits below hold it
        // between 80 and its share of the card.
        pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        pill->setMinimumWidth(80);
        // The card has not been laid out yet, so this is only a starting value; resizeEvent sets
        // the limit again from the real width.
        pill->setMaximumWidth(typePillMaxWidth(width()));
        pill_ = pill;
        row->addWidget(pill);
    }
    auto* chevron = new KitIconView(QStringLiteral("expand_more"), 20, &AppTokens::muted, header);
    // setExpanded finds the icon by this name, so the two strings have to match.
    chevron->setObjectName(QStringLiteral("AiChevron"));
    row->addWidget(chevron);
    column_->addWidget(header);
}

// Brings the chevron, body, hint and accessible description in line with the new state. Repeating
// a value is allowed: the body is built once at most and the rest is simply set again. Collapsing
// a card that was never opened builds nothing.
void AiInsightsCard::setExpanded(bool expanded) {
    expanded_ = expanded;
    if (auto* chevron = findChild<KitIconView*>(QStringLiteral("AiChevron")))
        chevron->setName(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    if (expanded_ && !body_) {
        body_ = buildBody();
        column_->addWidget(body_);
    }
    if (body_) body_->setVisible(expanded_);
    // The hint needs a collapsed card at least 340 wide; at 339 it is left out. resizeEvent
    // repeats this test, so change both together.
    hint_->setVisible(!expanded_ && width() >= kHintWidth);
    header_->setAccessibleDescription(expanded_ ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
}

// Adds one block for each part of the enrichment that has content, in a fixed order; an empty part
// leaves neither a heading nor a gap. Each text is read here once, so the blocks do not follow
// later changes to the enrichment.
QWidget* AiInsightsCard::buildBody() {
    auto* body = new QWidget(this);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(6, 0, 6, 6);
    col->setSpacing(10);
    const SolutionEnrichment& e = enrichment_;
    if (!e.tldr.isEmpty()) col->addWidget(section(QStringLiteral("gps_fixed"), QStringLiteral("TL;DR"), highlightedProse(e.tldr, 13.5, "ai_insight:tldr"), body));
    if (!e.memoryAid.isEmpty()) {
        auto* aid = new RoundedBox(&AppTokens::surface, &AppTokens::border, 8, nullptr);
        auto* aidCol = new QVBoxLayout(aid);
        aidCol->setContentsMargins(10, 8, 10, 8);
        aidCol->addWidget(new KitText(e.memoryAid, [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 700, 13, AppTokens::ink(c), 1.4);
            s.font.setItalic(true);
            return s;
        }, aid));
        col->addWidget(section(QStringLiteral("psychology"), QStringLiteral("Memory Aid"), aid, body));
    }
    if (!e.keyConcepts.isEmpty()) {
        auto* flow = new mcq_pallet::FlowBox(5, 5, nullptr);
        // The trailing underscore keeps the name apart from `concept`, which is a keyword since
        // C++20.
        for (const QString& concept_ : e.keyConcepts) {
            auto* chip = new RoundedBox(&AppTokens::surface, &AppTokens::border, 11, flow);
            auto* chipRow = new QHBoxLayout(chip);
            chipRow->setContentsMargins(10, 3, 10, 3);
            chipRow->addWidget(new KitText(concept_, [](const QObject* c) {
                TextStyle s = AppTokens::base(c, 700, 10.5, AppTokens::ink2(c));
                s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
                return s;
            }, chip));
            // As big as its text at the text size it is shown at (read when shown, not built).
            chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            flow->add(chip);
        }
        col->addWidget(section(QStringLiteral("sell"), QStringLiteral("Key Concepts"), flow, body));
    }
    if (e.trapAnalysis) {
        const TrapAnalysis& t = *e.trapAnalysis;
        auto* trap = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.10); },
                                    [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.45); }, 12, body);
        trap->setObjectName(QStringLiteral("TrapAnalysis"));
        auto* trapCol = new QVBoxLayout(trap);
        trapCol->setContentsMargins(12, 10, 12, 12);
        trapCol->setSpacing(3);
        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(new KitIconView(QStringLiteral("warning_amber"), 16, &AppTokens::warning, trap));
        head->addWidget(new KitText(QStringLiteral("Trap Analysis"), [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 800, 11, AppTokens::warning(c));
            s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
            return s;
        }, trap), 1);
        // Without the key of a wrong option there is no pill, and the title's stretch takes the
        // whole line.
        if (!t.mostSelectedWrongOptionKey.isEmpty()) {
            auto* pill = new RoundedBox(&AppTokens::warning, [](const QObject*) { return QColor(Qt::transparent); }, 9, trap);
            pill->setObjectName(QStringLiteral("TrapPill"));
            auto* pillRow = new QHBoxLayout(pill);
            pillRow->setContentsMargins(8, 2, 8, 2);
            pillRow->addWidget(new KitText(review_card_rules::trapPillText(t), [](const QObject* c) { return AppTokens::base(c, 800, 10.5, QColor(Qt::white)); }, pill));
            pill->setAccessibleName(review_card_rules::trapPillText(t));
            head->addWidget(pill);
        }
        trapCol->addLayout(head);
        if (!t.trapPattern.isEmpty()) {
            trapCol->addSpacing(3);
            auto* tag = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::surface(c), 0.7); },
                                       [](const QObject*) { return QColor(Qt::transparent); }, 4, trap);
            auto* tagRow = new QHBoxLayout(tag);
            tagRow->setContentsMargins(6, 2, 6, 2);
            tagRow->addWidget(new KitText(t.trapPattern, [](const QObject* c) { return AppTokens::base(c, 600, 11, AppTokens::ink2(c)); }, tag));
            // The left alignment keeps the tag as wide as its text; without it the layout would
            // stretch the tag across the block.
            trapCol->addWidget(tag, 0, Qt::AlignLeft);
        }
        // Adds a heading with its paragraph, or neither when the text is empty. Capturing by
        // reference works because the lambda is called only before this method returns.
        auto addProse = [&](const QString& label, const QString& text, const char* surface) {
            if (text.isEmpty()) return;
            trapCol->addSpacing(8);
            trapCol->addWidget(new KitText(label.toUpper(), labelStyle(&AppTokens::muted, 0.5), trap));
            QWidget* paragraph = highlightedProse(text, 13, surface);
            paragraph->setParent(trap);
            trapCol->addWidget(paragraph);
        };
        // The last argument names the paragraph's own surface. Collection and question id are the
        // same for the whole card, so this key is what tells the highlights of one paragraph from
        // those of another.
        addProse(QStringLiteral("Why students fall for it"), t.whyTempting, "ai_insight:trap_why_tempting");
        addProse(QStringLiteral("Why the correct answer wins"), t.correctReasoning, "ai_insight:trap_correct_reasoning");
        col->addSpacing(2);
        col->addWidget(trap);
    }
    return body;
}

// A card 150 wide gives 60, which is raised to 80; 400 gives 160; 600 gives 240, which is cut to
// 220. The fraction is dropped, so 333 gives 133.
int AiInsightsCard::typePillMaxWidth(int cardWidth) { return std::clamp(int(cardWidth * 0.4), 80, 220); }

void AiInsightsCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // hint_ is set in the constructor for every card and needs no check, unlike the optional pill
    // below.
    hint_->setVisible(!expanded_ && width() >= kHintWidth);
    if (pill_) pill_->setMaximumWidth(typePillMaxWidth(width()));
}

void AiInsightsCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in from each side, the 1-wide outline runs along pixel centres and is not cut
    // off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, AppTokens::accentSoft(this));
    // Both stops use the same soft accent, the second at 0.55, so the fill fades towards the
    // bottom right corner.
    fill.setColorAt(1, kit_color::at(AppTokens::accentSoft(this), 0.55));
    p.setPen(QPen(kit_color::at(AppTokens::accent(this), 0.3), 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 16, 16);
}
