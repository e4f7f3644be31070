/*
 * Four widgets that fetch their own data in a coroutine and fill themselves in when the answer
 * arrives. The first showEvent() sets started_ and starts load(), which waits for one of the calls
 * in calls_ and then builds the rows or sets the text. A widget may be destroyed during that wait,
 * so each load() keeps a QPointer to itself and tests it before touching a member. The two whose
 * input can change later also count generation_, so that only the newest request takes effect.
 * Reading the JSON is mostly left to student_insight_rules, while the code here lays out and
 * paints.
 */
#include "app/modules/home_cards/view/student_insight_cards.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/store/student_insight_rules.h"
#include "app/modules/home_cards/view/home_card_parts.h"
#include "app/modules/home_cards/view/insight_info_icon.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "app/widgets/tinted_pill.h"

namespace {

// A card's fill and border in the light and the dark theme.
struct InsightTone {
    QColor lightFill, lightBorder, darkFill, darkBorder;
    // The theme is asked at each call, so a repaint after a theme switch takes the right pair
    // without anything being stored.
    QColor fill(const QObject* c) const { return AppTokens::isDark(c) ? darkFill : lightFill; }
    QColor border(const QObject* c) const { return AppTokens::isDark(c) ? darkBorder : lightBorder; }
};
// This QColor constructor ignores the top byte and makes an opaque colour, so changing the leading
// FF would not make a tone translucent.
const InsightTone kRedTone{QColor(0xFFFEF2F2), QColor(0xFFFECACA), QColor(0xFF2A1414), QColor(0xFF6B1F1F)};
const InsightTone kBlueTone{QColor(0xFFEFF6FF), QColor(0xFFBFDBFE), QColor(0xFF0F1F3A), QColor(0xFF1E3A6E)};
const InsightTone kAmberTone{QColor(0xFFFFFBEB), QColor(0xFFFEF3C7), QColor(0xFF2A1F0A), QColor(0xFF6B4A0F)};

QColor insightRowFill(const QObject* c) { return AppTokens::isDark(c) ? QColor(0xFF0F172A) : QColor(Qt::white); }

// A box of its own inside a card (the topic rows).
class InsightRow : public QWidget {
public:
    // The radius differs by card: 12 for the coaching topics, 8 for the recent changes.
    InsightRow(double radius, QWidget* parent) : QWidget(parent), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        home_card_parts::paintPanel(p, QRectF(rect()), insightRowFill(this), Qt::transparent, radius_);
    }

private:
    double radius_;
};

// A rounded pill with text in a colour on that colour at 15 %.
TintedPill* insightPill(const QString& text, const QColor& color, QWidget* parent) {
    TintedPill::Style style;
    style.fillOpacity = 0.15;
    return new TintedPill(text, kit_color::fixed(color), style, parent);
}

// The widgets belong to parent, but the returned row has no owner until the caller passes it to
// addLayout(). An empty info text leaves the info icon out.
QHBoxLayout* insightHeading(const QString& icon, const QString& title, const QColor& color, const QString& info, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    auto* mark = new KitIconView(icon, 18, &AppTokens::ink, parent);
    // Replaces the ink role from the constructor with the heading's own colour.
    mark->setFixedColor(color);
    row->addWidget(mark);
    // The colour is captured by value because the style function is kept and called after this
    // function has returned.
    row->addWidget(sheet_parts::text(title, [color](const QObject* c) { return AppTokens::base(c, 800, 15, color); }, parent));
    if (!info.isEmpty()) row->addWidget(new InsightInfoIcon(title, info, parent));
    row->addStretch(1);
    return row;
}

KitText* insightMuted(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, parent);
}

}  // namespace

// ---- What would have helped -------------------------------------------------------------------

MockCoachingBlock::MockCoachingBlock(StudentInsightCalls calls, Json topicScores, QWidget* parent)
    : QWidget(parent), calls_(std::move(calls)), scores_(std::move(topicScores)) {
    setObjectName(QStringLiteral("MockCoachingBlock"));
    // The layout installs itself on the widget, so the pointer isn't kept. showCoaching() casts
    // layout() back to QVBoxLayout without a check, so the type here must stay the same.
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void MockCoachingBlock::setTopicScores(Json topicScores) {
    // An equal list costs no request. Before the first show a new list is only stored, and the
    // load that showEvent() starts will send it.
    if (topicScores == scores_) return;
    scores_ = std::move(topicScores);
    if (started_) startTask(QStringLiteral("MockCoachingBlock reload"), load());
}

void MockCoachingBlock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Set before the task starts and never reset, so hiding and showing the block again sends no
    // second request.
    started_ = true;
    startTask(QStringLiteral("MockCoachingBlock load"), load());
}

QCoro::Task<void> MockCoachingBlock::load() {
    QPointer<MockCoachingBlock> self(this);
    // Each load takes the next number. If load 1 is still waiting when setTopicScores() starts
    // load 2, the answer to load 1 finds 1 against 2 and is dropped, whichever of the two arrives
    // first.
    const quint64 generation = ++generation_;
    // A call that was not supplied leaves the block empty, without an error.
    if (!calls_.mockCoaching) co_return;
    auto ask = calls_.mockCoaching(scores_);
    const Json data = co_await std::move(ask);
    // The order matters: generation_ is a member, so it may be read only once self has shown that
    // the block still exists.
    if (!self || generation != generation_) co_return;
    showCoaching(data);
}

// Can run more than once, so it first removes the rows of the previous answer. It must leave the
// block right in both directions, from empty to filled and back.
void MockCoachingBlock::showCoaching(const Json& data) {
    clearLayout(layout());
    const QList<student_insight_rules::CoachingTopic> topics = student_insight_rules::coachingTopics(data);
    shown_ = !topics.isEmpty();
    auto* col = static_cast<QVBoxLayout*>(layout());
    // With no topics the margins go to zero and the block collapses. It isn't hidden, because a
    // later setTopicScores() may bring topics and nothing here would show it again.
    col->setContentsMargins(shown_ ? QMargins(Space::s16, Space::s16, Space::s16, Space::s16) : QMargins());
    col->setSpacing(Space::s8);
    if (!shown_) {
        // paintEvent() depends on shown_, so a panel drawn for an earlier answer has to be
        // repainted away.
        update();
        return;
    }
    const QColor red(0xFFEF4444);
    col->addLayout(insightHeading(QStringLiteral("lightbulb"), QStringLiteral("What would have helped"), red,
                                  QStringLiteral("Each tip shows a historical pattern from students who used the suggested resource on this topic AND scored higher "
                                                 "in mocks. The boost % is the average lift their mock accuracy showed vs students who skipped it."),
                                  this));
    col->addWidget(insightMuted(QStringLiteral("Topics where you scored below 60%, with the boost you would have gotten from notes / video on those topics."), this));
    for (const auto& topic : topics) {
        auto* row = new InsightRow(12, this);
        row->setObjectName(QStringLiteral("coachingTopic"));
        auto* rc = new QVBoxLayout(row);
        rc->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        rc->setSpacing(Space::s4);
        auto* top = new QHBoxLayout;
        top->addWidget(sheet_parts::text(topic.topicName, [](const QObject* c) { return AppTokens::base(c, 800, 14, AppTokens::ink(c)); }, row), 1);
        // An accuracy of 45 reads "45%": arg() replaces %1 and leaves the lone percent sign after
        // it.
        top->addWidget(insightPill(QStringLiteral("%1%").arg(topic.mockAccuracy), red, row));
        rc->addLayout(top);
        for (const QString& tip : topic.tips)
            rc->addWidget(sheet_parts::text(tip, [](const QObject* c) { return AppTokens::base(c, 400, 12, AppTokens::ink2(c), 1.4); }, row));
        col->addWidget(row);
    }
    update();
}

void MockCoachingBlock::paintEvent(QPaintEvent*) {
    // Without this check the panel's fill and border would be drawn around an empty block.
    if (!shown_) return;
    QPainter p(this);
    home_card_parts::paintPanel(p, QRectF(rect()), kRedTone.fill(this), kRedTone.border(this), 16);
}

// ---- This week's focus ------------------------------------------------------------------------

RecentChangesCard::RecentChangesCard(StudentInsightCalls calls, QWidget* parent) : QWidget(parent), calls_(std::move(calls)) {
    setObjectName(QStringLiteral("RecentChangesCard"));
    auto* col = new QVBoxLayout(this);
    // The card waits at no height but is not hidden: a widget hidden explicitly isn't shown along
    // with its parent, so it would get no show event and load() would never start.
    col->setContentsMargins(0, 0, 0, 0);
}

void RecentChangesCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("RecentChangesCard load"), load());
}

QCoro::Task<void> RecentChangesCard::load() {
    QPointer<RecentChangesCard> self(this);
    if (!calls_.recentChanges) co_return;
    auto ask = calls_.recentChanges();
    const QList<Json> topics = co_await std::move(ask);
    // No generation is needed here, as started_ lets load() run only once; the card being
    // destroyed is the one thing to check.
    if (!self) co_return;
    // Nothing to show takes no space: hidden, the card also leaves the gaps its column puts
    // around each card, which a card of no height would still keep. It loads once, so hiding it
    // stops nothing.
    if (topics.isEmpty()) {
        hide();
        co_return;
    }
    // Set only when there are topics, so hasContent() and paintEvent() agree with what is in the
    // layout.
    shown_ = true;
    auto* col = static_cast<QVBoxLayout*>(layout());
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    col->addLayout(insightHeading(QStringLiteral("trending_up"), QStringLiteral("This week's focus"), QColor(0xFF3B82F6),
                                  QStringLiteral("Compares the topics you practiced most in the last 7 days against the previous 7 days. The percentage chip shows "
                                                 "the change in your accuracy. Empty rows mean we don't have a prior-week comparison yet."),
                                  this));
    col->addWidget(insightMuted(QStringLiteral("Topics you practiced most in the last 7 days · accuracy change vs prior week."), this));
    for (const Json& t : topics) {
        const student_insight_rules::RecentChange r = student_insight_rules::recentChange(t);
        auto* row = new InsightRow(8, this);
        row->setObjectName(QStringLiteral("recentChange"));
        auto* rr = new QHBoxLayout(row);
        rr->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = sheet_parts::text(r.topicName, [](const QObject* c) { return AppTokens::base(c, 800, 13, AppTokens::ink(c)); }, row);
        name->setSingleLine();
        texts->addWidget(name);
        texts->addWidget(insightMuted(r.line, row));
        // The stretch gives the texts all spare width, which pushes the pill to the right edge.
        rr->addLayout(texts, 1);
        // Green for up, red for down and the muted text colour for anything else. The muted colour
        // is resolved here, when the row is built, because insightPill() takes a plain QColor.
        const QColor tone = r.tone == student_insight_rules::RecentChange::Tone::up     ? QColor(0xFF15803D)
                            : r.tone == student_insight_rules::RecentChange::Tone::down ? QColor(0xFFB91C1C)
                                                                                        : AppTokens::muted(this);
        rr->addWidget(insightPill(r.pill, tone, row));
        col->addWidget(row);
    }
    update();
}

void RecentChangesCard::paintEvent(QPaintEvent*) {
    if (!shown_) return;
    QPainter p(this);
    home_card_parts::paintPanel(p, QRectF(rect()), kBlueTone.fill(this), kBlueTone.border(this), 16);
}

// ---- Trap Quiz ---------------------------------------------------------------------------------

namespace {

// One large button: the labels and icons are its children, and a tap runs the callback it was
// given, so the tile itself knows nothing of routes.
class TrapQuizTile : public Tappable {
public:
    TrapQuizTile(QString line, std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("trapQuizTile"));
        // Title and line are joined because the tile is a single control, and its name has to
        // carry what the separate labels show.
        setAccessibleName(QStringLiteral("Trap Quiz: ") + line);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s16, Space::s12, Space::s12, Space::s12);
        row->setSpacing(Space::s12);
        const QColor amber(0xFFF59E0B);
        row->addWidget(new sheet_parts::IconBadge(QStringLiteral("warning"), kit_color::fixed(amber), kit_color::fixed(kit_color::at(amber, 0.18)), 44, 22, 12, this));
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        col->addWidget(sheet_parts::text(QStringLiteral("Trap Quiz"), [](const QObject* c) { return AppTokens::base(c, 800, 15, AppTokens::ink(c)); }, this));
        col->addWidget(insightMuted(line, this));
        row->addLayout(col, 1);
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, this));
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        home_card_parts::paintPanel(p, QRectF(rect()), kAmberTone.fill(this), kAmberTone.border(this), 16);
        // Drawn after the panel, which would otherwise cover it, and 1 px inside the edge so that
        // it stays within the widget.
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 16);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

TrapQuizCard::TrapQuizCard(StudentInsightCalls calls, int limit, QWidget* parent) : QWidget(parent), calls_(std::move(calls)), limit_(limit) {
    setObjectName(QStringLiteral("TrapQuizCard"));
    auto* col = new QVBoxLayout(this);
    // The margins stay zero for good, as the tile brings its own padding and paints the panel; the
    // card has no paintEvent().
    col->setContentsMargins(0, 0, 0, 0);
}

void TrapQuizCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("TrapQuizCard load"), load());
}

QCoro::Task<void> TrapQuizCard::load() {
    QPointer<TrapQuizCard> self(this);
    // Without the call the card stays in its column at no height, and hasContent() stays false.
    if (!calls_.trapQuiz) co_return;
    auto ask = calls_.trapQuiz(limit_);
    const Json data = co_await std::move(ask);
    if (!self) co_return;
    const std::optional<QString> line = student_insight_rules::trapQuizLine(data);
    if (!line) {  // as the recent changes card: out of the column
        hide();
        co_return;
    }
    shown_ = true;
    line_ = *line;
    // The number sent with the request also goes to the page, so both work with the same limit.
    const int limit = limit_;
    // The tile is a child of the card, so the captured this is valid whenever the callback runs.
    layout()->addWidget(new TrapQuizTile(*line, [this, limit] { kit_host::openRoute(this, QStringLiteral("trapQuizScreen"), QVariantMap{{"limit", limit}}); }, this));
}

// ---- peer chip ---------------------------------------------------------------------------------

namespace {
// (👥 Top 10%): the colour at 15 %, bordered at 25 %.
TintedPill::Style peerChipStyle() {
    TintedPill::Style style;
    style.size = 10;
    style.fillOpacity = 0.15;
    style.borderOpacity = 0.25;
    style.padding = 7;
    style.icon = QStringLiteral("people");
    return style;
}
}  // namespace

PeerPercentileChip::PeerPercentileChip(StudentInsightCalls calls, QString topicId, QWidget* parent)
    : TintedPill(QString(), kit_color::fixed(QColor()), peerChipStyle(), parent), calls_(std::move(calls)), topicId_(std::move(topicId)) {
    // The pill starts with no text and an invalid colour; load() supplies both once there is a
    // standing to show.
    setObjectName(QStringLiteral("PeerPercentileChip"));
}

void PeerPercentileChip::setTopicId(const QString& topicId) {
    // The same id asks nothing. A new one before the first show is only stored, as showEvent()
    // will load it.
    if (topicId == topicId_) return;
    topicId_ = topicId;
    if (started_) startTask(QStringLiteral("PeerPercentileChip reload"), load());
}

void PeerPercentileChip::showEvent(QShowEvent* event) {
    TintedPill::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("PeerPercentileChip load"), load());
}

QCoro::Task<void> PeerPercentileChip::load() {
    QPointer<PeerPercentileChip> self(this);
    // Raised before the test for an empty id, so that switching to an empty id also makes a
    // request still under way drop its answer.
    const quint64 generation = ++generation_;
    if (!calls_.peerComparison || topicId_.isEmpty()) co_return;
    auto ask = calls_.peerComparison(topicId_);
    const Json data = co_await std::move(ask);
    if (!self || generation != generation_) co_return;
    const std::optional<student_insight_rules::PeerChip> chip = student_insight_rules::peerChip(data);
    if (!chip) {
        // Text and tooltip are both cleared, or the standing of the previous topic would remain on
        // the new one.
        setText(QString());
        setToolTip(QString());
        co_return;
    }
    setTint(kit_color::fixed(chip->color));
    setText(chip->text);
    const Json& summary = json_kit::valueAt(data, "summary");
    // A summary that isn't a string sets an empty tooltip, which also removes one left from an
    // earlier topic.
    setToolTip(summary.is_string() ? json_kit::toQString(summary.get<std::string>()) : QString());
}
