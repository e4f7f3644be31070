/*
 * Draws one challenge record as a card and opens the question's thread when it is pressed. The
 * constructor reads the record once and lays out heading, tags, question text and footer; no
 * method changes it afterwards, so new data or a new count needs a new card. The record is kept
 * because tap builds the route's arguments from it through openArguments. The child widgets only
 * display: mouse input goes to the card as a whole.
 */
#include "app/modules/discussion/view/discussion_challenge_card.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/discussion.h"
#include "app/modules/discussion/store/discussion_preview_text.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tinted_pill.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;

DiscussionChallengeCard::DiscussionChallengeCard(Json challenge, QWidget* parent) : Tappable(parent), challenge_(std::move(challenge)) {
    setObjectName(QStringLiteral("DiscussionChallengeCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s6);
    const auto accentBold = [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c)), 800); };
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("emoji_events"), 16, &AppTokens::accent, this));
    head->addWidget(new KitText(QStringLiteral("TODAY'S CHALLENGE"), accentBold, this));
    head->addStretch(1);
    col->addLayout(head);
    const QString display = dr::text(challenge_, "mcq_display_id"), topic = dr::text(challenge_, "topic_name_cached");
    // The tag row is added only if it has something to show, so a record with neither id nor topic
    // leaves no gap between heading and question.
    if (!display.isEmpty() || !topic.isEmpty()) {
        auto* tags = new QHBoxLayout;
        tags->setSpacing(Space::s8);
        if (!display.isEmpty()) {
            // The question's id as a code: a small fixed-pitch tag on the soft accent colour.
            TintedPill::Style look;
            look.weight = 700;
            look.size = 11;
            look.padding = 6;
            look.minHeight = 18;
            look.radius = 4;
            look.monospace = true;
            look.fill = &AppTokens::accentSoft;
            auto* tag = new TintedPill(display, &AppTokens::accent, look, this);
            tag->setObjectName(QStringLiteral("DiscussionChallengeDisplayId"));
            tags->addWidget(tag);
        }
        // The topic takes the spare width; without one, a stretch does, which keeps the id tag at
        // the left at its own size.
        if (!topic.isEmpty()) tags->addWidget(new KitText(topic, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this), 1);
        else tags->addStretch(1);
        col->addLayout(tags);
    }
    // The text may hold Markdown, whose marks would show up literally in this short preview, so
    // they are stripped before the two-line limit applies.
    auto* stem = new KitText(discussion_preview_text::stripMarkdown(dr::text(challenge_, "question_text_cached")),
                             [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink(c)); }, this);
    stem->setMaxLines(2);
    col->addWidget(stem);
    auto* foot = new QHBoxLayout;
    foot->setSpacing(Space::s6);
    foot->addWidget(new KitIconView(QStringLiteral("forum"), 14, &AppTokens::muted, this));
    foot->addWidget(new KitText(waitingText(dr::count(challenge_, "post_count")), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this), 1);
    foot->addWidget(new KitText(QStringLiteral("Answer →"), accentBold, this));
    col->addLayout(foot);
    // Has to follow the creation of the last child: a label added later would take the mouse
    // itself and the press might not reach the card.
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Today's challenge ") + display + QStringLiteral(": ") + waitingText(dr::count(challenge_, "post_count")));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Only exactly 1 takes the singular, so 0 gives "0 doubts waiting". The footer and the accessible
// name both use it, which keeps what is shown and what is read out the same.
QString DiscussionChallengeCard::waitingText(qint64 postCount) {
    return QString::number(postCount) + (postCount == 1 ? QStringLiteral(" doubt") : QStringLiteral(" doubts")) + QStringLiteral(" waiting");
}

// An empty field is left out instead of being passed as an empty string, so the receiver can tell
// by the key whether a value exists. With both missing the map is empty, and tap still opens the
// route.
QVariantMap DiscussionChallengeCard::openArguments() const {
    QVariantMap args;
    if (const QString q = dr::text(challenge_, "question_id"); !q.isEmpty()) args.insert(QStringLiteral("questionId"), q);
    if (const QString d = dr::text(challenge_, "mcq_display_id"); !d.isEmpty()) args.insert(QStringLiteral("mcqDisplayId"), d);
    return args;
}

void DiscussionChallengeCard::tap() { kit_host::openRoute(this, discussion::threadRoute(), openArguments()); }

void DiscussionChallengeCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = AppTokens::accent(this);
    QLinearGradient wash(box.topLeft(), box.bottomRight());
    wash.setColorAt(0, kit_color::at(accent, 0.12));
    wash.setColorAt(1, kit_color::at(accent, 0.04));
    // Two passes, because the wash is translucent (12 % to 4 % accent): the opaque surface goes
    // down first, or the page behind would show through. The outline belongs to the second pass,
    // so that it is drawn once and over both fills.
    p.setBrush(AppTokens::surface(this));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, 12, 12);
    p.setBrush(wash);
    p.setPen(QPen(kit_color::at(accent, 0.4), 1));
    p.drawRoundedRect(box, 12, 12);
    paintFocusRing(p, box, 12);
}
