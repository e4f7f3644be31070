/*
 * Lays out one inbox notification as a tappable card: a badge coloured by kind, a headline, up to
 * two quoted previews and a row of small metrics. The constructor reads the JSON item once and
 * builds all the children; parts whose data is missing are left out instead of shown blank. The
 * kind string picks the icon, the tone and the preview prefixes, and the unread state changes
 * margins, weight and background. Painting adds the frame and the unread dot beneath and beside
 * those children, and a tap calls the callback given at construction.
 */
#include "app/modules/discussion/view/discussion_notification_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_inbox.h"
#include "app/modules/discussion/store/discussion_preview_text.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tinted_pill.h"

namespace dr = discussion_records;
namespace pt = discussion_preview_text;

namespace {

using Tone = QColor (*)(const QObject*);

// Kinds not listed, "best_answer" among them, get the muted tone. iconFor keeps a matching list,
// so a new kind with its own look needs an entry in both.
Tone toneFor(const QString& kind) {
    if (kind == QLatin1String("reply") || kind == QLatin1String("ai_answer")) return &AppTokens::accent;
    if (kind == QLatin1String("faculty_answer")) return &AppTokens::success;
    if (kind == QLatin1String("upvote") || kind == QLatin1String("pinned")) return &AppTokens::warning;
    return &AppTokens::muted;
}

QWidget* inlineMetric(const QString& icon, const QString& text, Tone tone, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    row->addWidget(new KitIconView(icon, 12, tone, box));
    // The tone is captured as a function pointer, so the lambda holds nothing that can dangle and
    // the colour is worked out for the object it is given.
    row->addWidget(new KitText(text, [tone](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(tone(c))); }, box));
    return box;
}

// A preview under the summary, at most two lines: its prefix ("Your doubt: ", "AI: ", "Faculty: ")
// bold and upright in its own tone, in the size of `prefixSize`, beside the text.
QWidget* prefixedPreview(const QString& prefix, Tone prefixTone, KitText::StyleFor prefixSize, const QString& text, KitText::StyleFor textStyle,
                         const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Without a prefix the text starts at the left edge and no lead widget is made.
    if (!prefix.isEmpty()) {
        auto* lead = new KitText(prefix, [prefixSize, prefixTone](const QObject* c) {
            TextStyle s = sheet_parts::weighted(prefixSize(c)).withColor(prefixTone(c));
            // prefixSize may hand over an italic font; the prefix is set upright whatever it
            // brings.
            s.font.setItalic(false);
            return s;
        }, box);
        lead->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);  // the prefix whole, the text takes the rest
        lead->setObjectName(name + QStringLiteral("Prefix"));
        row->addWidget(lead, 0, Qt::AlignTop);
    }
    auto* body = new KitText(text, std::move(textStyle), box);
    body->setMaxLines(2);
    body->setObjectName(name);
    // Both parts are aligned to the top, so the prefix stays level with the first line when the
    // text runs to two.
    row->addWidget(body, 1, Qt::AlignTop);
    return box;
}

// "NEW" on an accent pill with a small white dot.
class NewPill : public QWidget {
public:
    // The fixed size goes with the numbers in paintEvent: a height of 18 and a radius of 9 give
    // fully round ends, and the dot's centre at y 9 is the middle.
    explicit NewPill(QWidget* parent) : QWidget(parent) { setFixedSize(44, 18); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(rect(), 9, 9);
        p.setBrush(AppTokens::onAccent(this));
        // The dot spans x 5.5 to 10.5. The text box starts at 13 and is 44 - 15 = 29 wide, which
        // leaves 2 px before the right edge.
        p.drawEllipse(QPointF(8, 9), 2.5, 2.5);
        QFont f = AppTokens::caption(this).font;
        // A fixed pixel size replaces the caption's own size, so the word keeps fitting the fixed
        // pill.
        f.setPixelSize(10);
        f.setWeight(QFont::Bold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        p.setFont(f);
        p.setPen(AppTokens::onAccent(this));
        p.drawText(QRectF(13, 0, width() - 15, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("NEW"));
    }
};

}  // namespace

// Maps a kind to an icon name. An unknown or empty kind falls through to the general bell, so a
// new kind from the server still gets a badge.
QString DiscussionNotificationCard::iconFor(const QString& kind) {
    if (kind == QLatin1String("reply")) return QStringLiteral("reply");
    if (kind == QLatin1String("faculty_answer")) return QStringLiteral("verified");
    if (kind == QLatin1String("ai_answer")) return QStringLiteral("auto_awesome");
    if (kind == QLatin1String("upvote")) return QStringLiteral("thumb_up");
    if (kind == QLatin1String("pinned")) return QStringLiteral("push_pin");
    return QStringLiteral("notifications");
}

// The unread test reads item_, not the parameter, which is already moved from at that point.
DiscussionNotificationCard::DiscussionNotificationCard(Json item, std::function<void()> onOpen, QWidget* parent)
    : Tappable(parent), item_(std::move(item)), unread_(DiscussionInbox::unread(item_)), onOpen_(std::move(onOpen)) {
    setObjectName(QStringLiteral("DiscussionNotificationCard"));
    const QString kind = dr::text(item_, "kind");
    const Tone tone = toneFor(kind);
    auto* row = new QHBoxLayout(this);
    // Unread cards get a wider right margin to keep the content clear of the dot, which paintEvent
    // draws from 16 to 8 px off the right edge.
    row->setContentsMargins(Space::s12, Space::s12, unread_ ? Space::s24 : Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    row->addWidget(new sheet_parts::IconBadge(iconFor(kind), tone, [tone](const QObject* c) { return kit_color::at(tone(c), 0.12); }, 36, 20, 10, this), 0,
                   Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(Space::s4);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    if (unread_) head->addWidget(new NewPill(this));
    const QString summary = dr::text(item_, "summary");
    // A plain bool is copied into the style function, so that function needs no pointer to the
    // card.
    const bool bold = unread_;
    auto* summaryText = new KitText(summary, [bold](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), bold ? 800 : 600); }, this);
    summaryText->setSingleLine();
    head->addWidget(summaryText, 1);
    // Without a creation time there is no age to work out, so the caption is left out and the
    // summary takes the whole row.
    if (item_.contains("createdAt"))
        head->addWidget(mutedCaption(pt::relativeTime(dr::text(item_, "createdAt"), Clock::now()), this));
    column->addLayout(head);
    // Markup is stripped before the emptiness test, so text that comes out empty gives no blank
    // preview row.
    const QString doubt = pt::stripMarkdown(dr::text(item_, "doubt_snippet"));
    // The student's own question is repeated for answers alone, where it tells which doubt was
    // answered. "best_answer" counts as one here although it has no tone or icon of its own.
    if ((kind == QLatin1String("ai_answer") || kind == QLatin1String("faculty_answer") || kind == QLatin1String("best_answer")) && !doubt.isEmpty())
        column->addWidget(prefixedPreview(QStringLiteral("Your doubt: "), &AppTokens::muted, [](const QObject* c) { return AppTokens::caption(c); }, doubt,
                                          [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); },
                                          QStringLiteral("DiscussionNotificationDoubt"), this));
    // Any kind can carry a snippet, but just the AI and faculty answers name their source; a
    // "reply" shows the bare quotation.
    if (const QString snippet = pt::stripMarkdown(dr::text(item_, "snippet")); !snippet.isEmpty()) {
        QString prefix;
        Tone prefixTone = &AppTokens::accent;
        if (kind == QLatin1String("ai_answer")) prefix = QStringLiteral("AI: ");
        else if (kind == QLatin1String("faculty_answer")) {
            prefix = QStringLiteral("Faculty: ");
            prefixTone = &AppTokens::success;
        }
        column->addWidget(prefixedPreview(prefix, prefixTone, [](const QObject* c) { return AppTokens::body(c); }, QLatin1Char('"') + snippet + QLatin1Char('"'),
                                          [](const QObject* c) {
                                              TextStyle s = AppTokens::body(c).withColor(AppTokens::ink2(c));
                                              s.font.setItalic(true);
                                              return s;
                                          },
                                          QStringLiteral("DiscussionNotificationSnippet"), this));
    }
    // metricsRow returns null when there is nothing to show, which avoids an empty row with its
    // spacing.
    if (QWidget* metrics = metricsRow()) column->addWidget(metrics);
    row->addLayout(column, 1);
    // The children let mouse events pass through to the card, so a press on the text or the badge
    // counts as a tap. This has to come after the last child is made, since it covers just the
    // widgets that exist now; findChildren also reaches the nested ones.
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The dot and the "NEW" pill are purely visual, so the unread state is put into words for
    // screen readers.
    setAccessibleName((unread_ ? QStringLiteral("Unread: ") : QString()) + summary);
    // The maximum policy stops a tall list from stretching the card beyond the height its content
    // asks for.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QWidget* DiscussionNotificationCard::metricsRow() {
    const QString display = dr::text(item_, "mcq_display_id"), topic = dr::text(item_, "topic_name_cached");
    const bool faculty = dr::flag(item_, "thread_has_faculty");
    const qint64 upvotes = dr::count(item_, "post_upvotes"), replies = dr::count(item_, "thread_reply_count");
    // Zero or negative counts are treated as absent. An item with 0 upvotes, 3 replies and no
    // other data still gets a row, holding just the reply count.
    if (display.isEmpty() && topic.isEmpty() && !faculty && upvotes <= 0 && replies <= 0) return nullptr;
    auto* box = new QWidget(this);
    // The parts wrap to a new line on a narrow card instead of widening it.
    auto* flow = new ChipFlowLayout(box, Space::s8);
    if (!display.isEmpty()) {
        // The question's id as a small tag on the accent tint, its digits of one width so ids line up.
        TintedPill::Style tag;
        tag.weight = 700;
        tag.size = 11;
        tag.fillOpacity = 0.12;
        tag.padding = 6;
        tag.minHeight = 18;
        tag.radius = 4;
        tag.tabularFigures = true;
        auto* id = new TintedPill(display, &AppTokens::accent, tag, box);
        id->setObjectName(QStringLiteral("DiscussionNotificationDisplayId"));
        flow->addWidget(id);
    }
    if (!topic.isEmpty())
        flow->addWidget(new KitText(
            topic, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::muted(c))); }, box));
    if (faculty) flow->addWidget(inlineMetric(QStringLiteral("verified"), QStringLiteral("Faculty"), &AppTokens::success, box));
    if (upvotes > 0) flow->addWidget(inlineMetric(QStringLiteral("thumb_up"), QString::number(upvotes), &AppTokens::muted, box));
    if (replies > 0) flow->addWidget(inlineMetric(QStringLiteral("chat_bubble_outline"), QString::number(replies), &AppTokens::muted, box));
    return box;
}

void DiscussionNotificationCard::tap() {
    // An empty callback is allowed; the card then looks the same but a tap has no effect.
    if (onOpen_) onOpen_();
}

void DiscussionNotificationCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = AppTokens::accent(this);
    // Unread wins over hover, so an unread card does not change its fill under the pointer.
    p.setBrush(unread_ ? AppTokens::accentSoft(this) : (hovered() ? AppTokens::surface2(this) : AppTokens::surface(this)));
    p.setPen(QPen(unread_ ? kit_color::at(accent, 0.4) : AppTokens::border(this), 1));
    p.drawRoundedRect(box, 12, 12);
    if (unread_) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // Centred 12 px from the right edge with a radius of 4, inside the wider margin set in the
        // constructor, and at half the card's height.
        p.drawEllipse(QPointF(width() - 12, height() / 2.0), 4, 4);
    }
    // The ring comes last so the fill and border do not cover it, and it uses the same box and
    // radius to follow the card's outline.
    paintFocusRing(p, box, 12);
}
