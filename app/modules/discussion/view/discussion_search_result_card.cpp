/*
 * Turns one search hit into a pressable card: the constructor reads the hit's fields once and
 * stacks the rows they call for, leaving out the question and snippet when the hit has none. The
 * hit is kept, because a press derives the route arguments from it again. The card paints its own
 * background and also the one behind the snippet, which it finds by object name. Badge and route
 * rules are static functions of the hit, so they can be used without a card.
 */
#include "app/modules/discussion/view/discussion_search_result_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_preview_text.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace dr = discussion_records;

namespace {

// A pill tinted with its colour at 12 %, the icon and bold label in that colour.
class ResultBadge : public QWidget {
public:
    ResultBadge(const QString& label, const QString& icon, KitIconView::ColorFor tone, QWidget* parent) : QWidget(parent), tone_(tone) {
        setObjectName(QStringLiteral("DiscussionSearchBadge"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
        row->setSpacing(Space::s4);
        row->addWidget(new KitIconView(icon, 12, tone_, this));
        // The label's colour function reads tone_ through this, so it must stay a member of the
        // badge; the label is the badge's child and does not outlive it.
        row->addWidget(new KitText(label, [this](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(tone_(c))); }, this));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The colour is asked for at each paint, so the fill follows the current tone. A radius of
        // half the height gives round ends: 10 for a badge 20 high.
        QColor fill = tone_(this);
        fill.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    KitIconView::ColorFor tone_;
};


}  // namespace

// The hit is moved into hit_ before the body runs, and every row builder below reads hit_, not the
// emptied parameter.
DiscussionSearchResultCard::DiscussionSearchResultCard(Json hit, QWidget* parent) : Tappable(parent), hit_(std::move(hit)) {
    setObjectName(QStringLiteral("DiscussionSearchResult"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s6);
    column->addWidget(headRow());
    // The cached question is the stem's HTML; the card shows its plain words, as the lists do.
    if (const QString question = discussion_preview_text::plainQuestion(dr::text(hit_, "question_text_cached")); !question.isEmpty()) {
        auto* text = new KitText(question, [](const QObject* c) { return AppTokens::body(c); }, this);
        text->setMaxLines(3);
        column->addWidget(text);
    }
    // The type is checked as well as the key, so a null "matching_post" adds no snippet box.
    if (hit_.contains("matching_post") && hit_["matching_post"].is_object()) column->addWidget(snippetBox(dr::text(hit_["matching_post"], "snippet")));
    column->addWidget(statsRow());
    // Presses on the text and badges must reach the card itself. findChildren sees only widgets
    // that exist by now, so this has to stay after the last row is added.
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString id = dr::text(hit_, "mcq_display_id");
    // Names the card by its display id, or by the first 60 characters of the plain question when
    // there is no id.
    setAccessibleName(QStringLiteral("Open the discussion of ") + (id.isEmpty() ? discussion_preview_text::plainQuestion(dr::text(hit_, "question_text_cached")).left(60) : id));
    // Maximum lets the card shrink but not grow past its height hint, so a short result list does
    // not stretch its cards.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QWidget* DiscussionSearchResultCard::headRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s6);
    if (const QString id = dr::text(hit_, "mcq_display_id"); !id.isEmpty())
        row->addWidget(new KitText(id, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c))); }, box));
    if (const QString topic = dr::text(hit_, "topic_name_cached"); !topic.isEmpty()) {
        row->addWidget(mutedCaption(QStringLiteral("·"), box));
        auto* t = new KitText(topic, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::muted(c))); }, box);
        t->setMaxLines(1);
        // The topic takes the spare width but stays on one line; without a topic, the stretch
        // below keeps the id at the left.
        row->addWidget(t, 1);
    }
    row->addStretch(1);
    return box;
}

QWidget* DiscussionSearchResultCard::snippetBox(const QString& snippet) {
    auto* box = new QWidget(this);
    // paintEvent looks the box up by this name to draw its background; a changed name here would
    // leave the snippet without one. The margins below are the space between that background and
    // the text.
    box->setObjectName(QStringLiteral("DiscussionSearchSnippet"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    auto* text = new KitText(QStringLiteral("“…") + snippet + QStringLiteral("…”"), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c).withColor(AppTokens::muted(c));
        s.font.setItalic(true);
        return s;
    }, box);
    text->setMaxLines(2);
    column->addWidget(text);
    return box;
}

QWidget* DiscussionSearchResultCard::statsRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s12);
    row->addWidget(mutedCaption(QStringLiteral("💬 %1 posts").arg(dr::count(hit_, "post_count")), box));
    row->addWidget(mutedCaption(QStringLiteral("👍 %1").arg(dr::count(hit_, "total_upvotes")), box));
    row->addStretch(1);
    // badge() returns at most one name, so the row ends with one pill or none, pushed to the right
    // by the stretch.
    const QString earned = badge(hit_);
    if (earned == QLatin1String("Faculty"))
        row->addWidget(new ResultBadge(earned, QStringLiteral("verified"), [](const QObject* c) { return AppTokens::success(c); }, box));
    else if (earned == QLatin1String("AI"))
        row->addWidget(new ResultBadge(earned, QStringLiteral("auto_awesome"), [](const QObject* c) { return AppTokens::accent(c); }, box));
    return box;
}

// The order decides: a hit with both flags set gives "Faculty", and "AI" is reached only without a
// faculty answer.
QString DiscussionSearchResultCard::badge(const Json& hit) {
    if (dr::flag(hit, "has_faculty_answer")) return QStringLiteral("Faculty");
    if (dr::flag(hit, "has_ai_answer")) return QStringLiteral("AI");
    return {};
}

// Passes on whichever identifiers the hit has. With a null question_id and the display id
// "ZVK-BSP-WH-014", the map holds mcqDisplayId alone; with both present it holds both; with
// neither it stays empty, which tap() takes as nothing to open.
QVariantMap DiscussionSearchResultCard::openArguments(const Json& hit) {
    QVariantMap args;
    const bool hasQuestion = hit.is_object() && hit.contains("question_id") && !hit["question_id"].is_null();
    const QString displayId = dr::text(hit, "mcq_display_id");
    if (!hasQuestion && displayId.isEmpty()) return args;
    if (hasQuestion) args.insert(QStringLiteral("questionId"), dr::text(hit, "question_id"));
    if (!displayId.isEmpty()) args.insert(QStringLiteral("mcqDisplayId"), displayId);
    return args;
}

void DiscussionSearchResultCard::tap() {
    const QVariantMap args = openArguments(hit_);
    if (!args.isEmpty()) kit_host::openRoute(this, QStringLiteral("discussionThread"), args);
}

// A card of radius 12 on the surface with a hairline border; the snippet sits on surface 2.
void DiscussionSearchResultCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide is centred on its path, so half a pixel is taken off each side to keep the
    // whole border inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.setPen(QPen(AppTokens::border(this), 1));
    p.drawRoundedRect(box, 12, 12);
    // The box is a direct child of the card, so its geometry is already in the card's coordinates.
    // Under the pointer the card is filled with surface2 too, and the snippet then blends into it.
    if (auto* snippet = findChild<QWidget*>(QStringLiteral("DiscussionSearchSnippet"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(snippet->geometry()), 8, 8);
    }
    paintFocusRing(p, box, 12);
}
