/*
 * Builds and paints one post of a thread from its Json record, with the replies under it as nested
 * cards. setPost() and setActions() store what they are given and call rebuild(), which empties
 * the column and lays it out again from top to bottom, so the two may come in either order.
 * showReactions() takes a shorter path and updates the reaction chips in place, while the
 * highlight is painted from a level that an animation moves. What the student does goes out
 * through the callbacks in actions_; the card does not change the record itself. The small widgets
 * defined first are its pills, chips and streaming cursor.
 */
#include "app/modules/discussion/view/discussion_post_card.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_poll.h"
#include "app/modules/discussion/store/discussion_reactions.h"
#include "app/modules/discussion/view/discussion_poll_view.h"
#include "app/modules/discussion/view/discussion_post_media.h"
#include "app/modules/discussion/view/discussion_post_body.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_post_look.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/sideways_row.h"
#include "app/modules/discussion/view/discussion_reaction_chip.h"

namespace dr = discussion_records;
namespace look = discussion_post_look;

namespace {

// A small pill: an icon and a bold caption on a 10 % tint of its tone.
class ToneChip : public QWidget {
public:
    // `pill`: fully rounded with a thin outline, its text in the overline style (a state badge);
    // else a tinted box of radius 8 with a caption (a fact about the post).
    ToneChip(const QString& text, const QString& icon, KitIconView::ColorFor tone, QWidget* parent, bool pill = false)
        : QWidget(parent), tone_(tone), pill_(pill) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
        row->setSpacing(Space::s4);
        if (!icon.isEmpty()) row->addWidget(new KitIconView(icon, 12, tone_, this));
        // The style function keeps `this` to read pill_ and tone_, and asks the tone for its
        // colour with the context it is given instead of fixing a colour here.
        auto* label = new KitText(text, [this](const QObject* c) {
            return sheet_parts::weighted((pill_ ? AppTokens::overline(c) : AppTokens::caption(c)).withColor(tone_(c)));
        }, this);
        label->setMaxLines(2);
        row->addWidget(label, 1);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        setAccessibleName(text);
    }

protected:
    // A rounded rectangle of radius 8 in the tone at 10 %; a pill adds a hairline in the tone.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = tone_(this);
        fill.setAlphaF(0.10);
        QColor edge = tone_(this);
        edge.setAlphaF(0.35);
        p.setPen(pill_ ? QPen(edge, 1) : Qt::NoPen);
        p.setBrush(fill);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the height rounds the ends fully: a box 24 high gets a radius of 12.
        const double radius = pill_ ? box.height() / 2 : 8;
        p.drawRoundedRect(box, radius, radius);
    }

private:
    KitIconView::ColorFor tone_;
    bool pill_ = false;
};

// The blinking block after a text the AI is still writing. Its cycle begins when the block is
// first shown and stops while it is hidden: a card built before it is shown, or on a page the
// stack has covered, wakes no one.
class StreamingCursor : public QWidget {
public:
    explicit StreamingCursor(QWidget* parent) : QWidget(parent) {
        setFixedSize(8, 14);
        timer_.setInterval(60);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            // Thirty steps of 60 ms make the cycle of 1800. The step has to equal the timer's
            // interval, or the blink no longer takes the time the phase stands for.
            phase_ = (phase_ + 60) % 1800;
            update();
        });
    }

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        timer_.start();
    }
    // phase_ is kept, so the blink goes on from where it stopped when the block is shown again.
    void hideEvent(QHideEvent* e) override {
        QWidget::hideEvent(e);
        timer_.stop();
    }

    // A filled block whose opacity rises and falls over 1.8 s.
    void paintEvent(QPaintEvent*) override {
        // A triangle wave: 0 at the start, 1 at 900, and falling again towards 1800. At phase 450
        // v is 0.5 and the opacity 0.6; the floor of 0.2 keeps the block visible at its faintest.
        const double v = phase_ < 900 ? phase_ / 900.0 : (1800 - phase_) / 900.0;
        QPainter p(this);
        QColor c = AppTokens::accent(this);
        c.setAlphaF(0.2 + 0.8 * v);
        p.fillRect(rect(), c);
    }

private:
    QTimer timer_;
    int phase_ = 0;
};

// The replies under a post: a column with a 2-pixel rule in the border tone on its left.
class RuledColumn : public QWidget {
public:
    explicit RuledColumn(QWidget* parent) : QWidget(parent) {
        column_ = new QVBoxLayout(this);
        // The left margin keeps the replies clear of the rule, which is painted in the first two
        // pixels.
        column_->setContentsMargins(Space::s12, 0, 0, 0);
        column_->setSpacing(0);
    }
    QVBoxLayout* column() const { return column_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, 0, 2, height()), AppTokens::border(this));
    }

private:
    QVBoxLayout* column_;
};

// A plain entry keeps its label in ink with a muted icon; a toned one draws both in its tone.
KitMenuRow::Props menuRowOf(const DiscussionPostCard::MenuEntry& e, const QObject* c) {
    using T = DiscussionPostCard::MenuEntry::Tone;
    const QColor tone = e.tone == T::danger ? AppTokens::danger(c) : e.tone == T::accent ? AppTokens::accent(c)
                        : e.tone == T::success ? AppTokens::success(c) : AppTokens::muted(c);
    return {e.icon, e.label, tone, e.tone == T::plain ? AppTokens::ink(c) : tone};
}

// A quiet action under the post: a 16-pixel icon and a bold caption, in the accent while it is on
// (the composer open, the replies shown) and muted otherwise, in a rounded tap area.
sheet_parts::CtaButton* actionPill(const QString& icon, const QString& label, bool active, std::function<void()> tap, QWidget* parent) {
    // `active` is fixed when the pill is made; a changed state reaches the screen when rebuild()
    // makes a new pill.
    auto* pill = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, label, icon, std::move(tap), 28, parent);
    pill->setInk(active ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::muted));
    pill->setIconSize(16);
    pill->setLabelStyle(&AppTokens::caption);
    pill->setCornerRadius(14);
    pill->setAccessibleName(label);
    pill->setObjectName(QStringLiteral("DiscussionActionPill"));
    pill->setProperty("active", active);
    return pill;
}

// `none` also ends up muted, so a caller that wants no colour at all has to test for it first, as
// paintEvent() does with the tint.
KitIconView::ColorFor toneColour(look::Tone tone) {
    switch (tone) {
    case look::Tone::accent: return [](const QObject* c) { return AppTokens::accent(c); };
    case look::Tone::success: return [](const QObject* c) { return AppTokens::success(c); };
    case look::Tone::warning: return [](const QObject* c) { return AppTokens::warning(c); };
    case look::Tone::muted:
    case look::Tone::none: break;
    }
    return [](const QObject* c) { return AppTokens::muted(c); };
}

// The faculty mark: a solid accent pill with a white shield and "FACULTY".
class SolidPill : public QWidget {
public:
    SolidPill(const look::RoleMark& mark, QWidget* parent) : QWidget(parent), tone_(toneColour(mark.tone)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
        row->setSpacing(Space::s4);
        auto* icon = new KitIconView(mark.icon, 12, [](const QObject* c) { return AppTokens::surface(c); }, this);
        icon->setFixedColor(Qt::white);
        row->addWidget(icon);
        row->addWidget(new KitText(mark.label, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 800).withColor(Qt::white); }, this));
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        setAccessibleName(mark.label);
    }

protected:
    // A fully rounded pill in the tone.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tone_(this));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    KitIconView::ColorFor tone_;
};

// A contributor's tier: the badge emoji and the tier's label, fully rounded, in the tier's tone
// at 10 % with a 30 % outline.
class TierChip : public QWidget {
public:
    TierChip(const QString& emoji, const look::Tier& tier, QWidget* parent) : QWidget(parent), tone_(toneColour(tier.tone)) {
        setObjectName(QStringLiteral("DiscussionTierChip"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
        row->setSpacing(Space::s4);
        row->addWidget(new KitText(emoji, [](const QObject* c) { return AppTokens::caption(c); }, this));
        // Without a label the chip is the emoji alone; the tooltip is set either way.
        if (!tier.label.isEmpty())
            row->addWidget(new KitText(tier.label, [this](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 700).withColor(tone_(c)); }, this));
        setToolTip(tier.tooltip);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = tone_(this), line = tone_(this);
        fill.setAlphaF(0.10);
        line.setAlphaF(0.30);
        p.setPen(QPen(line, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    }

private:
    KitIconView::ColorFor tone_;
};

// Empty without a valid created_at. The year is left out: 5 March at 14:07 reads "5 Mar, 2:07 pm"
// in an English locale.
QString timeLabel(const Json& post) {
    const QDateTime t = dr::time(post, "created_at");
    return t.isValid() ? QLocale().toString(t, QStringLiteral("d MMM, h:mm ap")) : QString();
}

}  // namespace

// column_ has to exist before setPost(), which fills it through rebuild(). The callbacks come
// later with setActions(), so the card is laid out a second time when they arrive.
DiscussionPostCard::DiscussionPostCard(const Json& post, bool own, bool highlighted, QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column_->setSpacing(Space::s6);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setPost(post, own, highlighted);
}

// The chips come in a fixed order, and a blank field gives none. The starts "Correct" and
// "Concept" are read again in rebuild() to choose icon and tone, so a change of wording here has
// to be made there too. The list is empty for a post that is not the AI's, is still streaming or
// has no metadata object.
QStringList DiscussionPostCard::aiMetadataChips(const Json& post) {
    QStringList out;
    if (dr::text(post, "author_type") != QLatin1String("ai") || dr::flag(post, "streaming") || !post.contains("ai_metadata") ||
        !post["ai_metadata"].is_object())
        return out;
    const Json& m = post["ai_metadata"];
    if (const QString s = dr::trimmed(m, "correct_option_letter"); !s.isEmpty()) out << QStringLiteral("Correct: ") + s;
    if (const QString s = dr::trimmed(m, "key_concept"); !s.isEmpty()) out << QStringLiteral("Concept: ") + s;
    if (const QString s = dr::trimmed(m, "next_step"); !s.isEmpty()) out << QStringLiteral("Next: ") + s;
    return out;
}

// After rebuild() one of content_ and tombstone_ is set and the other is null, so a deleted post
// answers with the tombstone's sentence and not with its old text.
QString DiscussionPostCard::contentText() const {
    if (content_) return content_->plainText();
    return tombstone_ ? tombstone_->text() : QString();
}

// Replaces the whole set, not single callbacks. What is left empty takes its control away in the
// rebuild: without `reply`, for example, there is no actions row.
void DiscussionPostCard::setActions(Actions actions) {
    actions_ = std::move(actions);
    rebuild();
}

// actions_ stay as they were, so callbacks bound to a post's id must still fit the record given
// here.
void DiscussionPostCard::setPost(const Json& post, bool own, bool highlighted) {
    post_ = post;
    postId_ = dr::postId(post);
    own_ = own;
    moveHighlightTo(highlighted);
    setObjectName(QStringLiteral("DiscussionPost_") + postId_);
    rebuild();
    // The tint and the highlight are painted by the card itself and not by a child, so the card
    // asks for its own repaint.
    update();
}

// Leaves the rest of the card standing when reactions change: the chips just take the new counts
// and the student's own mark. Other differences in the record, such as an edited text, are not
// laid out until the next rebuild().
void DiscussionPostCard::showReactions(const Json& post) {
    post_ = post;
    // Without chips the card shows an upvote line, a tombstone or neither, and there is nothing to
    // update in place.
    if (chips_.isEmpty()) {
        rebuild();
        return;
    }
    const QString mine = dr::text(post_, "my_reaction");
    for (DiscussionReactionChip* chip : std::as_const(chips_))
        chip->setState(discussion_reactions::chipCount(post_, chip->emoji()), mine == chip->emoji());
}

void DiscussionPostCard::moveHighlightTo(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    // Made at the first change of state and reused afterwards. Its value goes to highlightLevel_,
    // which paintEvent() turns into opacity.
    if (!highlightRun_) {
        highlightRun_ = new QVariantAnimation(this);
        highlightRun_->setDuration(280);
        highlightRun_->setEasingCurve(QEasingCurve::Linear);
        connect(highlightRun_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            highlightLevel_ = v.toReal();
            update();
        });
    }
    // Starts from the level reached so far, so a switch in mid-run does not jump: turned off at
    // 0.6, the highlight fades from 0.6 to 0, again over 280 ms.
    highlightRun_->stop();
    highlightRun_->setStartValue(highlightLevel_);
    highlightRun_->setEndValue(on ? 1.0 : 0.0);
    highlightRun_->start();
}

void DiscussionPostCard::addTombstone() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s6);
    row->addWidget(new KitIconView(QStringLiteral("remove"), 16, [](const QObject* c) { return AppTokens::muted(c); }, this));
    tombstone_ = new KitText(QStringLiteral("This post was deleted by the author."), [](const QObject* c) {
        auto style = AppTokens::body(c).withColor(AppTokens::muted(c));
        style.font.setItalic(true);
        return style;
    }, this);
    tombstone_->setObjectName(QStringLiteral("DiscussionTombstone"));
    row->addWidget(tombstone_, 1);
    column_->addLayout(row);
    const QDateTime posted = dr::time(post_, "created_at");
    // The second line is left out when the record has no valid time.
    if (posted.isValid()) {
        auto* when = new KitText(QStringLiteral("posted ") + look::relativeAgo(posted.toLocalTime()) + QStringLiteral(" · deleted"),
                                 [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
        when->setObjectName(QStringLiteral("DiscussionTombstoneWhen"));
        column_->addWidget(when);
    }
}

// A post can carry both badges. Each gets a row of its own above the author, the review notice
// first.
void DiscussionPostCard::addBadges() {
    const auto badge = [this](const QString& text, const QString& icon, look::Tone tone) {
        auto* row = new QHBoxLayout;
        auto* chip = new ToneChip(text, icon, toneColour(tone), this);
        chip->setObjectName(QStringLiteral("DiscussionPostBadge"));
        row->addWidget(chip);
        row->addStretch(1);
        column_->addLayout(row);
    };
    if (dr::flag(post_, "hidden_pending_review")) badge(look::underReviewText(own_), QStringLiteral("hourglass_empty"), look::Tone::warning);
    if (dr::flag(post_, "is_accepted_answer")) badge(QStringLiteral("BEST ANSWER"), QStringLiteral("check_circle"), look::Tone::success);
}

// Draws the card anew from post_, own_ and actions_. The column is emptied first and the pointers
// to the old text, tombstone and chips are reset with it, so that contentText() and
// showReactions() do not reach for widgets that were cleared away. The order of the steps below is
// the order on the card.
void DiscussionPostCard::rebuild() {
    clearLayout(column_);
    content_ = nullptr;
    tombstone_ = nullptr;
    chips_.clear();
    // A post under review is seen by its author only, and drawn faded as a whole.
    if (dr::flag(post_, "hidden_pending_review") && !dr::isDeleted(post_)) {
        // An effect already in place is kept, so repeated rebuilds of a post under review do not
        // replace it.
        if (!graphicsEffect()) {
            auto* fade = new QGraphicsOpacityEffect(this);
            fade->setOpacity(0.62);
            setGraphicsEffect(fade);
        }
    } else if (graphicsEffect()) {
        // Setting null removes and deletes the effect, which brings the card back to full opacity
        // once the review is over or the post is deleted.
        setGraphicsEffect(nullptr);
    }
    // A deleted post ends here, without badges, author, menu, reactions or replies, whatever
    // actions_ holds.
    if (dr::isDeleted(post_)) {
        addTombstone();
        setAccessibleName(tombstone_->text());
        return;
    }
    const QString type = dr::authorType(post_);
    addBadges();
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    const look::RoleMark mark = look::roleMark(type);
    if (mark.solidPill) head->addWidget(new SolidPill(mark, this));
    else head->addWidget(new ToneChip(mark.label, mark.icon, toneColour(mark.tone), this));
    const QString name = dr::authorName(post_);
    auto* nameText = new KitText(name, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, this);
    nameText->setMaxLines(1);
    nameText->setObjectName(QStringLiteral("DiscussionAuthorName"));
    head->addWidget(nameText);
    // The tier chip is for students: a badge emoji on another author type is passed over, and so
    // is a blank one.
    if (type == QLatin1String("student"))
        if (const QString emoji = dr::trimmed(post_, "author_badge_emoji"); !emoji.isEmpty())
            head->addWidget(new TierChip(emoji, look::tier(dr::text(post_, "author_tier")), this));
    if (dr::flag(post_, "is_pinned")) {
        auto* pin = new KitIconView(QStringLiteral("push_pin"), 16, [](const QObject* c) { return AppTokens::accent(c); }, this);
        pin->setObjectName(QStringLiteral("DiscussionPin"));
        head->addWidget(pin);
    }
    head->addStretch(1);
    head->addWidget(new KitText(timeLabel(post_), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    // Without one of these the menu would have no entry, so the button is not made. Cards for
    // replies are given `react` at most and therefore have no menu.
    if (actions_.report || actions_.edit || actions_.remove || actions_.menuAction) {
        auto* more = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("more_vert"), [this] {
            // Opened from the event loop: the redraw a live event causes meanwhile may take this card away.
            QTimer::singleShot(0, this, &DiscussionPostCard::openMenu);
        }, 28, this);
        more->setFixedWidth(32);
        more->setAccessibleName(QStringLiteral("More"));
        more->setToolTip(QStringLiteral("More"));
        // openMenu() finds the button by this name to place the menu under it.
        more->setObjectName(QStringLiteral("DiscussionPostMore"));
        head->addWidget(more);
    }
    column_->addLayout(head);

    // While the text is still being written, the badge stands above it and the cursor after it.
    // The metadata chips wait for the end, since aiMetadataChips() returns none for a streaming
    // post.
    const bool streaming = dr::flag(post_, "streaming");
    if (streaming) {
        auto* badgeRow = new QHBoxLayout;
        badgeRow->addWidget(new ToneChip(QStringLiteral("Streaming…"), QStringLiteral("auto_awesome"), [](const QObject* c) { return AppTokens::accent(c); }, this, true));
        badgeRow->addStretch(1);
        column_->addLayout(badgeRow);
    }
    content_ = new DiscussionPostBody(dr::text(post_, "content"), this);
    column_->addWidget(content_);
    if (streaming) column_->addWidget(new StreamingCursor(this));
    const QStringList chips = aiMetadataChips(post_);
    if (!chips.isEmpty()) {
        // The chips wrap: a long concept and next step do not fit beside each other on a narrow card.
        auto* holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("DiscussionAiMetadataChips"));
        auto* row = new ChipFlowLayout(holder, Space::s6);
        row->setLineGap(4);
        row->setContentsMargins(0, 0, 0, 0);
        const QStringList icons{QStringLiteral("check_circle"), QStringLiteral("psychology"), QStringLiteral("menu_book")};
        for (const QString& chip : chips) {
            // The kind picks both the icon and the tone. A chip that starts with neither word
            // counts as the next step.
            const int kind = chip.startsWith(QLatin1String("Correct")) ? 0 : chip.startsWith(QLatin1String("Concept")) ? 1 : 2;
            const auto tone = kind == 0 ? static_cast<KitIconView::ColorFor>([](const QObject* c) { return AppTokens::success(c); })
                              : kind == 1 ? static_cast<KitIconView::ColorFor>([](const QObject* c) { return AppTokens::accent(c); })
                                          : static_cast<KitIconView::ColorFor>([](const QObject* c) { return AppTokens::muted(c); });
            auto* w = new ToneChip(chip, icons[kind], tone, holder);
            // A concept or next step can be a whole sentence, so its chip is capped and the label
            // goes on to a second line; the correct letter is short and needs no cap.
            if (kind > 0) w->setMaximumWidth(320);
            row->addWidget(w);
        }
        column_->addWidget(holder);
    }
    // The view looks up the options without a test of its own, so the check has to come before it
    // is built.
    if (post_.contains("poll") && discussion_poll::isRealPoll(post_["poll"]))
        column_->addWidget(new DiscussionPollView(post_["poll"], actions_.pollVoting, actions_.vote, this));
    // A null result means there is nothing to add for this post.
    if (auto* media = DiscussionPostMedia::forPost(post_, this)) column_->addWidget(media);
    if (dr::flag(post_, "is_edited")) {
        auto* edited = new KitText(QStringLiteral("edited"), [](const QObject* c) {
            auto style = AppTokens::caption(c).withColor(AppTokens::muted(c));
            style.font.setItalic(true);
            return style;
        }, this);
        edited->setObjectName(QStringLiteral("DiscussionEdited"));
        column_->addWidget(edited);
    }
    // With a react callback the chips carry the counts. Otherwise the upvotes appear as plain
    // text, "1 upvote" or "3 upvotes", and 0 shows nothing.
    if (actions_.react) {
        addReactions();
    } else {
        const qint64 upvotes = dr::count(post_, "upvote_count");
        if (upvotes > 0)
            column_->addWidget(new KitText(QStringLiteral("%1 upvote%2").arg(upvotes).arg(upvotes == 1 ? "" : "s"),
                                           [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    }
    if (actions_.reply) addActionsRow();
    if (actions_.composerOpen && actions_.composer) {
        // The composer is made elsewhere and becomes this card's child here. Qt hides a widget
        // when its parent changes, hence the show() after it is placed.
        actions_.composer->setParent(this);
        column_->addWidget(actions_.composer);
        actions_.composer->show();
    }
    // Added last, so that open replies stand below the composer and do not push it away from the
    // post it answers.
    if (actions_.repliesExpanded) addReplies();
    setAccessibleName(name + QStringLiteral(": ") + dr::text(post_, "content").left(120));
}

// The card on the surface with a hairline border, radius 16, and the post's tint (review,
// best answer, pinned / AI / faculty) at 10 % over it. The initial post of a link is drawn with
// an 8 % accent fill and a 1.4-wide accent border at 55 %, in a box of its own with tighter
// corners (radius 12), while it is highlighted.
void DiscussionPostCard::paintEvent(QPaintEvent*) {
    // Painted in layers from the bottom up: surface and border, then the tint, then the highlight.
    // The upper two are translucent and need the opaque surface beneath them.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(AppTokens::surface(this));
    p.setPen(QPen(AppTokens::border(this), 1));
    p.drawRoundedRect(box, 16, 16);
    // A deleted post keeps the plain surface even when its record still calls for a tint.
    if (const look::Tone tone = look::tint(post_); tone != look::Tone::none && !dr::isDeleted(post_)) {
        QColor tint = toneColour(tone)(this);
        tint.setAlphaF(0.10);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(box, 16, 16);
    }
    // The level scales both opacities, so fill and border fade together: at 0.5 the fill is at
    // 0.04 and the border at 0.275.
    if (highlightLevel_ > 0) {
        QColor fill = AppTokens::accent(this), line = AppTokens::accent(this);
        fill.setAlphaF(0.08 * highlightLevel_);
        line.setAlphaF(0.55 * highlightLevel_);
        p.setBrush(fill);
        p.setPen(QPen(line, 1.4));
        p.drawRoundedRect(box, 12, 12);
    }
}

// Relies on rebuild() having cleared chips_, since the new chips are appended to the list that
// showReactions() walks.
void DiscussionPostCard::addReactions() {
    // The five chips keep their size; a card narrower than them scrolls them sideways.
    auto* strip = new SidewaysRow(this, QStringLiteral("DiscussionReactionStrip"), QMargins(), Space::s6);
    // The record holds a single reaction of the student, and the chip with the same emoji is drawn
    // as chosen.
    const QString mine = dr::text(post_, "my_reaction");
    for (const QString& emoji : discussion_reactions::emojis()) {
        // The callback looks actions_ up at the tap and not now, so it runs whatever the card
        // holds at that moment.
        auto* chip = new DiscussionReactionChip(emoji, discussion_reactions::chipCount(post_, emoji), mine == emoji,
                                                [this, emoji] { if (actions_.react) actions_.react(emoji); }, strip);
        chips_.append(chip);
        strip->row()->addWidget(chip);
    }
    strip->fit();
    column_->addWidget(strip);
}

void DiscussionPostCard::addActionsRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s6);
    row->addWidget(actionPill(QStringLiteral("reply"), QStringLiteral("Reply"), actions_.composerOpen,
                              [this] { if (actions_.reply) actions_.reply(); }, this));
    // A post without replies gets no toggle. Closed, it reads "1 reply" or "4 replies"; open, the
    // count gives way to "Hide replies".
    const qint64 n = dr::count(post_, "reply_count");
    if (n > 0) {
        const bool open = actions_.repliesExpanded;
        const QString label = open ? QStringLiteral("Hide replies") : QStringLiteral("%1 repl%2").arg(n).arg(n == 1 ? "y" : "ies");
        row->addWidget(actionPill(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), label, open,
                                  [this] { if (actions_.toggleReplies) actions_.toggleReplies(); }, this));
    }
    row->addStretch(1);
    column_->addLayout(row);
}

// The replies come as a flat list and are shown in its order, with `depth` alone setting the
// indent. A missing or non-numeric depth counts as 1.
void DiscussionPostCard::addReplies() {
    if (actions_.replies.isEmpty()) return;
    auto* rule = new RuledColumn(this);
    for (const Json& r : actions_.replies) {
        const Json d = r.contains("depth") ? r["depth"] : Json();
        const int depth = d.is_number() ? int(d.get<double>()) : 1;
        // A reply is a full card, but its actions hold at most `react` and no replies, so the
        // nesting of cards ends at this level.
        auto* card = new DiscussionPostCard(r, false, false, rule);
        // The indent moves the reply's whole box, so a deeper reply is a narrower card.
        auto* slot = new QVBoxLayout;
        // Depth 1 gets no indent, depth 2 gets 14 pixels and depth 3 gets 28. Deeper replies stay
        // at 28, so a long exchange does not squeeze its cards ever narrower, and a depth of 0 or
        // less is treated like 1.
        slot->setContentsMargins(std::clamp(depth - 1, 0, 2) * 14, Space::s8, 0, 0);
        slot->addWidget(card);
        if (actions_.reactToReply) {
            Actions nested;
            const QString replyId = dr::postId(r);
            // Holds copies of the callback and of the reply's id, so a tap names the reply and not
            // the post above it, and does not depend on this card's actions_ later.
            nested.react = [react = actions_.reactToReply, replyId](const QString& emoji) { react(replyId, emoji); };
            card->setActions(nested);
        }
        rule->column()->addLayout(slot);
    }
    column_->addWidget(rule);
}

// Reads just the two arguments, so the entries follow from the record and the callbacks alone. The
// value strings are shared with openMenu(), which acts on "edit", "delete" and "report" by name;
// renaming one here means renaming it there.
QList<DiscussionPostCard::MenuEntry> DiscussionPostCard::menuEntries(const Json& post, const Actions& actions) {
    using T = MenuEntry::Tone;
    QList<MenuEntry> out;
    // The thread hands edit and delete only for the student's own post, report only for another's.
    if (actions.edit) out << MenuEntry{QStringLiteral("edit"), QStringLiteral("Edit"), QStringLiteral("edit"), T::plain};
    if (actions.remove) out << MenuEntry{QStringLiteral("delete"), QStringLiteral("Delete"), QStringLiteral("delete_outline"), T::danger};
    if (actions.report) out << MenuEntry{QStringLiteral("report"), QStringLiteral("Report"), QStringLiteral("flag"), T::danger};
    // The entries from here on are answered by menuAction, so they are not offered without it.
    if (!actions.menuAction) return out;
    out << MenuEntry{QStringLiteral("copy_text"), QStringLiteral("Copy text"), QStringLiteral("content_copy"), T::plain};
    out << MenuEntry{QStringLiteral("share_post"), QStringLiteral("Share"), QStringLiteral("share"), T::plain};
    out << MenuEntry{QStringLiteral("bookmark"), QStringLiteral("Bookmark"), QStringLiteral("bookmark_border"), T::accent};
    // The current mark decides which of the two is offered, so the menu has a single entry that
    // either sets or takes back the best answer.
    if (dr::flag(post, "is_accepted_answer"))
        out << MenuEntry{QStringLiteral("unmark_best"), QStringLiteral("Unmark as best"), QStringLiteral("check_circle"), T::success};
    else
        out << MenuEntry{QStringLiteral("mark_best"), QStringLiteral("Mark as best answer"), QStringLiteral("check_circle_outline"), T::success};
    return out;
}

void DiscussionPostCard::openMenu() {
    QWidget* anchor = findChild<QWidget*>(QStringLiteral("DiscussionPostMore"));
    // Opens at the button's lower left corner, or at the mouse pointer when the card has no such
    // button.
    const QPoint at = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos();
    // A live event may redraw the thread while the menu is open: the menu is nobody's child,
    // and the choice is acted on only when this card is still there.
    QPointer<DiscussionPostCard> self(this);
    KitMenu menu(this, false);
    menu.setObjectName(QStringLiteral("DiscussionPostMenu"));
    // The value is stored as the action's object name, which is how the choice is recognised once
    // the menu has closed.
    for (const MenuEntry& e : menuEntries(post_, actions_)) menu.addRowAction(menuRowOf(e, this), e.value)->setObjectName(e.value);
    QAction* chosen = menu.choose(at);
    if (!self || !chosen) return;
    const QString value = chosen->objectName();
    // Three values have callbacks of their own and the rest go to menuAction unchanged, so a new
    // entry in menuEntries() arrives there without a change here.
    if (value == QLatin1String("edit")) actions_.edit();
    else if (value == QLatin1String("delete")) actions_.remove();
    else if (value == QLatin1String("report")) actions_.report();
    else if (actions_.menuAction) actions_.menuAction(value);
}
