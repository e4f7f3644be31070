/*
 * Builds and paints a thread's card and opens the thread when it is tapped. The constructor turns
 * the summary into card_, and the sections read from that: author line, question preview, counts
 * with an answer badge, status chips and a hint, the last two and the preview present only when
 * there is something to show. The small widgets above the class paint their own backgrounds and
 * look their colours up at paint time. Children ignore the mouse, so the card acts as one button;
 * tap() sends the arguments from openArguments() to the router.
 */
#include "app/modules/discussion/view/discussion_thread_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_preview_text.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_thread_counts_line.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;
namespace tc = discussion_thread_card;

namespace {

// There is no default case, so a compiler can warn when a new tone is not handled. Accent leaves
// the switch and shares the final return with values outside the enum.
QColor threadRowTone(tc::Tone tone, const QObject* c) {
    switch (tone) {
    case tc::Tone::success: return AppTokens::success(c);
    case tc::Tone::warning: return AppTokens::warning(c);
    case tc::Tone::danger: return AppTokens::danger(c);
    case tc::Tone::accent: break;
    }
    return AppTokens::accent(c);
}

// The same mapping as threadRowTone(), but giving the colour function itself, which the icon view
// takes. The two must stay in step, or a badge's icon and label would differ in colour.
KitIconView::ColorFor threadRowToneFor(tc::Tone tone) {
    switch (tone) {
    case tc::Tone::success: return &AppTokens::success;
    case tc::Tone::warning: return &AppTokens::warning;
    case tc::Tone::danger: return &AppTokens::danger;
    case tc::Tone::accent: break;
    }
    return &AppTokens::accent;
}

// The author's disc: initials in the avatar colour on a faint fill of it, or the AI's mark.
class ThreadRowAvatar : public QWidget {
public:
    ThreadRowAvatar(QString initials, bool ai, bool accent, int paletteIndex, QWidget* parent)
        : QWidget(parent), initials_(std::move(initials)), ai_(ai), accent_(accent), index_(paletteIndex) {
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The accent flag wins over the palette, so index_ has no effect for the student's own
        // threads and the AI's.
        const QColor colour = accent_ ? AppTokens::accent(this) : AppTokens::avatar(index_, this);
        QColor fill = colour, ring = colour;
        fill.setAlphaF(0.18);
        ring.setAlphaF(0.55);
        p.setPen(QPen(ring, 1.2));
        p.setBrush(fill);
        // The inset is half of the 1.2 pen, so the ring's outer edge meets the 36 pixel widget
        // instead of being clipped: the ellipse itself is 34.8 across.
        p.drawEllipse(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6));
        if (ai_) {
            // The AI's mark is the brain emoji, drawn as text like the card's other emoji.
            QFont e = AppTokens::body(this).font;
            e.setPixelSize(18);
            p.setFont(e);
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("🧠"));
            return;
        }
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::Black);
        p.setFont(f);
        p.setPen(colour);
        p.drawText(rect(), Qt::AlignCenter, initials_);
    }

private:
    QString initials_;
    bool ai_, accent_;
    int index_;
};

// A small pill in its tone at 12 %: an icon and the label in the tone.
class ThreadRowBadge : public QWidget {
public:
    ThreadRowBadge(tc::Chip chip, QWidget* parent) : QWidget(parent), chip_(std::move(chip)) {
        setAccessibleName(chip_.text);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s6, 2, Space::s8, 2);
        row->setSpacing(Space::s4);
        // The style function below outlives this constructor, so it captures a copy of the tone
        // rather than a local by reference.
        const tc::Tone tone = chip_.tone;
        row->addWidget(new KitIconView(chip_.icon, 12, threadRowToneFor(tone), this));
        row->addWidget(sheet_parts::text(chip_.text, [tone](const QObject* c) {
            return sheet_parts::weighted(AppTokens::caption(c).withColor(threadRowTone(tone, c)), 800);
        }, this));
        // Keeps the pill at the size its icon and label ask for, so spare width in a row does not
        // stretch it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = threadRowTone(chip_.tone, this);
        fill.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }

private:
    tc::Chip chip_;
};

// The accent pill after the student's own name.
class ThreadRowYouPill : public QWidget {
public:
    explicit ThreadRowYouPill(QWidget* parent) : QWidget(parent) {
        setAccessibleName(QStringLiteral("you"));
        // The height of 16 goes with the corner radius of 8 in paintEvent(): half the height gives
        // fully round ends.
        setFixedSize(30, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        const TextStyle style = sheet_parts::weighted(AppTokens::caption(this), 800);
        QFont f = style.font;
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(AppTokens::onAccent(this));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("you"));
    }
};

// A box tinted with the accent: fill at 6 %, border at 20 %.
class ThreadRowHintBox : public QWidget {
public:
    explicit ThreadRowHintBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // border copies the colour while it is still opaque; the two alphas are then set
        // separately.
        QColor fill = AppTokens::accent(this), border = fill;
        fill.setAlphaF(0.06);
        border.setAlphaF(0.20);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

}  // namespace

// card_ is made from summary_, because the parameter has already been moved from; this needs
// summary_ to be declared before card_. The subtitle and the hint get the same now, so both judge
// the thread's age at one moment.
DiscussionThreadRow::DiscussionThreadRow(Json summary, QWidget* parent, QString currentUserId, QDateTime now)
    : Tappable(parent), summary_(std::move(summary)), card_(tc::Card::fromSummary(summary_, currentUserId)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    column->setSpacing(Space::s8);
    column->addWidget(header(now));
    if (!card_.question.isEmpty()) {
        // The cached question is the stem's HTML; the card shows its plain words.
        auto* preview = new KitText(discussion_preview_text::plainQuestion(card_.question), [](const QObject* c) {
            TextStyle s = sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::ink(c)), 600);
            s.height = 1.35;
            return s;
        }, this);
        // A long question is limited to three lines, which keeps the cards in a list at a similar
        // height.
        preview->setMaxLines(3);
        column->addWidget(preview);
    }
    column->addWidget(countsRow());
    if (!card_.statusChips().isEmpty()) column->addWidget(chipsRow());
    if (card_.showsStuckHint(now)) column->addWidget(stuckHint());
    // Clicks on a label or badge now land on the card. This has to follow the last addWidget()
    // above, as it reaches just the children that exist by now, nested ones included. The menu
    // button attached later is not among them and stays clickable.
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    QString title = card_.displayId;
    if (dr::isConceptThread(summary_)) title = dr::text(summary_, "concept_title");
    setAccessibleName(QStringLiteral("Open the discussion of ") + title);
    setAccessibleDescription(card_.countsLine());
    // Maximum keeps the card from growing taller than its content when the list has height to
    // spare.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QWidget* DiscussionThreadRow::header(const QDateTime& now) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s12);
    const QString name = card_.authorName();
    // The initials and the palette index come from the author's real name, even where the line
    // beside the disc says "You". The same name therefore keeps the same index.
    row->addWidget(new ThreadRowAvatar(tc::initials(name), card_.isAiAuthor(), card_.isMine || card_.isAiAuthor(), tc::avatarIndex(name), box), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(Space::s6);
    auto* nameText = sheet_parts::text(card_.isMine ? QStringLiteral("You") : name, [](const QObject* c) {
        return sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::ink(c)));
    }, box);
    nameText->setSingleLine();
    nameRow->addWidget(nameText);
    if (card_.isMine) nameRow->addWidget(new ThreadRowYouPill(box));
    // The stretch takes the spare width, so the pill stays right beside the name.
    nameRow->addStretch(1);
    lines->addLayout(nameRow);
    if (const QString sub = card_.subtitle(now); !sub.isEmpty()) {
        auto* subtitle = sheet_parts::text(sub, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box);
        subtitle->setSingleLine();
        lines->addWidget(subtitle);
    }
    row->addLayout(lines, 1);
    return box;
}

QWidget* DiscussionThreadRow::countsRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    using Piece = DiscussionThreadCountsLine::Piece;
    // Optional pieces bring their own separator, so leaving one out leaves no stray dot. With 3
    // posts, 16 upvotes, 2 views and 4 participants the text is "💬 3 · 👍 16 · 2 views · 👤 4", the
    // eye drawn before the views. With no views and a single participant it ends after the
    // upvotes.
    QList<Piece> pieces{{QStringLiteral("💬 %1 · 👍 %2").arg(card_.posts).arg(card_.upvotes)}};
    if (card_.views > 0)
        pieces << Piece{QStringLiteral(" · ")} << Piece{QString(), true}
               << Piece{card_.views == 1 ? QStringLiteral("1 view") : QStringLiteral("%1 views").arg(card_.views)};
    if (card_.participants > 1) pieces << Piece{QStringLiteral(" · 👤 %1").arg(card_.participants)};
    // The counts take the width the badge leaves. Their minimum is one ellipsis, so in a narrow
    // card they shrink while the badge keeps its size.
    row->addWidget(new DiscussionThreadCountsLine(pieces, box), 1);
    if (const auto badge = card_.answerBadge()) row->addWidget(new ThreadRowBadge(*badge, box));
    return box;
}

QWidget* DiscussionThreadRow::chipsRow() {
    auto* box = new QWidget(this);
    // Chips wrap onto further lines when the card is too narrow for one.
    auto* flow = new ChipFlowLayout(box, Space::s6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const tc::Chip& chip : card_.statusChips()) flow->addWidget(new ThreadRowBadge(chip, box));
    return box;
}

// A faint accent box: the doubt still waits for the AI, peers may answer meanwhile.
QWidget* DiscussionThreadRow::stuckHint() {
    auto* box = new ThreadRowHintBox(this);
    box->setObjectName(QStringLiteral("DiscussionStuckHint"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 14, [](const QObject* c) { return AppTokens::accent(c); }, box), 0, Qt::AlignTop);
    auto* text = sheet_parts::text(QStringLiteral("AI is still thinking. Peers can chime in anytime — or tap the ⋯ menu to retry."),
                                   [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box);
    row->addWidget(text, 1);
    return box;
}

// Gives what the thread route needs, for a tap and for the card menu's "edit" entry. Question id
// and display id are both passed when present; with a display id alone the map holds just
// "mcqDisplayId", and the thread's own id is left out.
QVariantMap DiscussionThreadRow::openArguments() const {
    QVariantMap args;
    if (!card_.questionId.isEmpty()) args.insert(QStringLiteral("questionId"), card_.questionId);
    if (!card_.displayId.isEmpty()) args.insert(QStringLiteral("mcqDisplayId"), card_.displayId);
    // A concept thread has neither: it opens by its own id.
    if (args.isEmpty()) args.insert(QStringLiteral("discussionId"), dr::text(summary_, "_id"));
    return args;
}

void DiscussionThreadRow::tap() { kit_host::openRoute(this, QStringLiteral("discussionThread"), openArguments()); }

// A card on the surface with a hairline border, a faint fill while hovered.
void DiscussionThreadRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the 1 pixel border falls on whole pixels and is not clipped at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.setPen(QPen(AppTokens::border(this), 1));
    p.drawRoundedRect(box, 12, 12);
    // Drawn last, so the card's fill does not cover the ring; it takes the same box and radius to
    // follow the border.
    paintFocusRing(p, box, 12);
}
