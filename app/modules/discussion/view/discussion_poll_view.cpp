/*
 * Draws a post's poll from its Json record: a head, the question when there is one, a row per
 * option and a footer. The constructor reads the student's vote, the correct option and the total
 * once, then hands each row a Look with the state it draws. Whether a vote exists decides between
 * two faces: plain boxes that can be tapped, or bars with percentages. The rows are not updated
 * after construction, so a new record or a vote on its way needs a new view. A tap goes out
 * through onVote with the option's position in the record; the view itself stores no vote.
 */
#include "app/modules/discussion/view/discussion_poll_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_poll.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace dp = discussion_poll;
namespace dr = discussion_records;

namespace {

// One option: its letter and text, and once voted its share drawn as a bar behind them.
class PollRow : public Tappable {
public:
    // What a row draws from, fixed when it is built. `correct` may be set before the student has
    // voted, so the row's colours and check icon use it only together with `voted`.
    struct Look {
        int index = 0;
        bool voted = false, mine = false, correct = false, voting = false;
        double share = 0;
    };
    PollRow(const QString& text, const QString& percent, Look look, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), look_(look), onTap_(std::move(onTap)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, 10, Space::s12, 10);
        row->setSpacing(Space::s8);
        // Held back until the vote, so that neither colour, weight nor the check icon gives the
        // answer away.
        const bool correct = look.voted && look.correct;
        auto* letter = new KitText(dp::letter(look.index), [correct, mine = look.mine](const QObject* c) {
            return sheet_parts::weighted(AppTokens::numeric(c, 14), 800).withColor(correct ? AppTokens::success(c) : mine ? AppTokens::accent(c) : AppTokens::ink(c));
        }, this);
        row->addWidget(letter);
        auto* label = new KitText(text, [strong = look.mine || correct](const QObject* c) {
            return sheet_parts::weighted(AppTokens::body(c), strong ? 700 : 500).withColor(AppTokens::ink(c));
        }, this);
        label->setMaxLines(3);
        row->addWidget(label, 1);
        if (look.voted) {
            row->addWidget(new KitText(percent, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 800).withColor(AppTokens::muted(c)); }, this));
            if (correct) row->addWidget(new KitIconView(QStringLiteral("check_circle"), 14, [](const QObject* c) { return AppTokens::success(c); }, this));
        }
        // look_ is already set by the initialiser list, so tappable() can answer here. A row that
        // takes no tap also leaves the focus order.
        setCursor(tappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(tappable() ? Qt::StrongFocus : Qt::NoFocus);
        setCheckable(true);
        // The student's choice is kept as the checked state too, not by colour alone.
        setChecked(look.mine);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
    // Rows stop taking taps once a vote exists, and also while one is on its way, so a second tap
    // cannot send another.
    bool tappable() const override { return !look_.voted && !look_.voting; }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
        if (!look_.voted) {
            p.setBrush(AppTokens::surface(this));
            p.setPen(QPen(AppTokens::border(this), 0.8));
            p.drawRoundedRect(box, 10, 10);
        } else {
            // `voted` holds in this branch, so `correct` needs no further test. Correct goes
            // before the student's own choice: a right choice gets the success bar and keeps its
            // accent outline.
            QColor bar = look_.correct ? AppTokens::success(this) : look_.mine ? AppTokens::accent(this) : AppTokens::muted(this);
            bar.setAlphaF(look_.correct ? 0.30 : look_.mine ? 0.22 : 0.12);
            QPainterPath clip;
            clip.addRoundedRect(box, 10, 10);
            // Cuts the bar's square corners to the rounded box; at a share of 0.4, a box 200 wide
            // gets a bar of 80. Clipping ends before the outline is drawn, which would otherwise
            // lose the outer half of its stroke.
            p.setClipPath(clip);
            p.fillRect(QRectF(box.left(), box.top(), box.width() * look_.share, box.height()), bar);
            p.setClipping(false);
            p.setBrush(Qt::NoBrush);
            p.setPen(look_.mine ? QPen(AppTokens::accent(this), 1.4) : QPen(AppTokens::border(this), 0.8));
            p.drawRoundedRect(box, 10, 10);
        }
        paintFocusRing(p, box, 10);
    }

private:
    Look look_;
    std::function<void()> onTap_;
};

}  // namespace

// `poll` must hold "options": a lookup in a const Json does not create a missing key.
DiscussionPollView::DiscussionPollView(const Json& poll, bool voting, std::function<void(int)> onVote, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionPoll"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("poll"), 14, [](const QObject* c) { return AppTokens::accent(c); }, this));
    head->addWidget(new KitText(QStringLiteral("POLL"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::accent(c)); }, this));
    head->addStretch(1);
    column->addLayout(head);
    if (const QString q = dr::text(poll, "question"); !q.isEmpty())
        column->addWidget(sheet_parts::text(q, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, this));
    const int mine = dp::myVote(poll);
    const int correct = dp::correctIndex(poll);
    const qint64 total = dp::totalVotes(poll);
    int index = 0;
    for (const Json& option : poll["options"]) {
        // Counted before the skip below, so a row keeps its place in the record: when entry 1 is
        // not an object, the rows are 0 and 2, and the last one still votes as 2.
        const int i = index++;
        if (!option.is_object()) continue;
        PollRow::Look look;
        look.index = i;
        // A negative position means no vote yet. The test does not depend on the option, so the
        // rows switch to bars together.
        look.voted = mine >= 0;
        look.mine = mine == i;
        look.correct = correct >= 0 && correct == i;
        look.voting = voting;
        look.share = dp::share(dp::votesOf(option), total);
        auto* row = new PollRow(dr::text(option, "text"), dp::percent(dp::votesOf(option), total), look, [onVote, i] { if (onVote) onVote(i); }, this);
        row->setAccessibleName(dp::rowLabel(poll, i));
        column->addWidget(row);
    }
    auto* foot = new KitText(dp::footer(poll), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    foot->setObjectName(QStringLiteral("DiscussionPollFooter"));
    column->addWidget(foot);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void DiscussionPollView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(AppTokens::surface2(this));
    p.setPen(QPen(AppTokens::border(this), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
