/*
 * Lets the user choose a challenge mode and an optional ghost, then starts the run on the server
 * and opens the play page. Each choice is written to a field first and then rebuild() draws the
 * changing part of the sheet anew from the fields, so the widgets hold no state of their own that
 * must be kept. The first show asks for a recommendation, which preselects a mode when it arrives.
 * Starting sets a flag that blocks a second request, waits for the session, closes the sheet and
 * only then shows a message or the next page.
 */
#include "app/modules/challenges/view/challenge_setup_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/modules/challenges/view/challenge_play_screen.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/tappable.h"

namespace {

using sheet_parts::CtaButton;

// One mode: emoji, title (with the "Recommended" badge), description; the chosen one tinted
// with an accent border and a check at its right end.
class ChallengeTypeRow : public Tappable {
public:
    // The row is fixed in its state: a new selection makes new rows instead of changing this one.
    // The state is painted, so the accessible name has to carry it in words, ending for instance
    // in ", recommended, selected". The fixed vertical policy makes the layout take the height
    // from sizeHint.
    ChallengeTypeRow(ChallengeType type, bool selected, bool recommended, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), type_(type), selected_(selected), recommended_(recommended), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("type_") + challenge_type::wireName(type));
        setAccessibleName(challenge_type::title(type) + (recommended ? QStringLiteral(", recommended") : QString()) +
                          (selected ? QStringLiteral(", selected") : QString()));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // 64 high at the normal text size; taller where the text size makes the lines need it.
    QSize sizeHint() const override {
        // With the least line heights the description starts at 10 + 22 + 1 = 33 and ends at 53;
        // with 10 of padding that is 63, so the minimum of 64 holds. With a 30 high title and a 28
        // high description it is 41 + 28 + 10 = 79.
        const Lines l = lines();
        return QSize(QWidget::sizeHint().width(), std::max(kLeastHeight, int(std::ceil(l.descTop + l.descHeight)) + kPad));
    }
    // Equal to the hint, so a tight layout cannot squeeze the lines into each other.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The callback leads to a rebuild that drops this very row, so nothing here may use the row
    // after the call.
    void tap() override { onTap_(); }
    void changeEvent(QEvent* event) override {
        // A new text size reaches the row as a style or font change: it measures again.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
        Tappable::changeEvent(event);
    }
    // Paints the whole row by hand from the measurements of lines(), the same ones sizeHint uses,
    // so the drawn text fits the height that was asked for.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The selected border is 1.8 wide and reaches 0.9 beyond its path; the inset of 1 keeps it
        // from being cut off at the edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(selected_ ? AppTokens::accent(this) : AppTokens::border(this), selected_ ? 1.8 : 1));
        p.setBrush(selected_ ? AppTokens::accentSoft(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 12, 12);
        paintFocusRing(p, box, 12);
        QFont emoji = AppTokens::titleMd(this).font;
        p.setFont(emoji);
        p.setPen(AppTokens::ink(this));
        p.drawText(QRectF(12, 0, 36, height()), Qt::AlignCenter, challenge_type::emoji(type_));
        const Lines l = lines();
        p.setFont(l.title);
        const QString name = challenge_type::title(type_);
        const QFontMetrics fm(l.title);
        // The text starts at 58, right of the emoji, and stops 52 before the right edge, clear of
        // the check. In a row 380 wide it spans 58 to 328 and the check's box starts at 336.
        p.drawText(QRectF(58, kPad, width() - 110, l.titleHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
        if (recommended_) {
            const QFontMetrics bm(l.badge);
            // The badge follows the measured title with a gap of 8 and is centred on the title's
            // line. For a title 80 wide it starts at 58 + 80 + 8 = 146; with heights of 22 and 17
            // its top is at 10 + 2.5 = 12.5. The extra 12 of width leaves 6 on either side of the
            // word.
            const QRectF pill(58 + fm.horizontalAdvance(name) + 8, kPad + (l.titleHeight - l.badgeHeight) / 2,
                              bm.horizontalAdvance(QStringLiteral("Recommended")) + 12, l.badgeHeight);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accent(this));
            p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            p.setFont(l.badge);
            p.setPen(AppTokens::onAccent(this));
            p.drawText(pill, Qt::AlignCenter, QStringLiteral("Recommended"));
        }
        p.setFont(l.desc);
        p.setPen(AppTokens::muted(this));
        p.drawText(QRectF(58, l.descTop, width() - 110, l.descHeight), Qt::AlignLeft | Qt::AlignVCenter, ChallengeSetupSheet::descriptionFor(type_));
        if (selected_) KitIcon::paint(p, QRectF(width() - 44, 0, 32, height()), QStringLiteral("check_circle"), AppTokens::accent(this), 22);
    }

private:
    static constexpr int kPad = 10;          // above the title and under the description
    static constexpr int kLeastHeight = 64;  // the row at the normal text size
    // The fonts of the row's lines at the text size in force, and where they stand: the title's
    // line holds the badge, the description sits under it.
    struct Lines {
        QFont title, badge, desc;
        double titleHeight = 0, badgeHeight = 0, descTop = 0, descHeight = 0;
    };
    // Measured afresh at each call and not stored, so a changed text size cannot leave old values
    // behind.
    Lines lines() const {
        Lines l;
        l.title = sheet_parts::weighted(AppTokens::body(this), 700).font;
        l.badge = sheet_parts::weighted(AppTokens::overline(this), 700).font;
        l.desc = AppTokens::caption(this).font;
        l.badgeHeight = std::max(17, QFontMetrics(l.badge).height() + 2);
        // The title's line grows with whichever is taller, its own font or the badge, so the badge
        // never sticks out of it. The values are all doubles because std::max over a list needs
        // one type.
        l.titleHeight = std::max({22.0, double(QFontMetrics(l.title).height()), l.badgeHeight});
        l.descTop = kPad + l.titleHeight + 1;
        l.descHeight = std::max(20, QFontMetrics(l.desc).height());
        return l;
    }

    ChallengeType type_;
    bool selected_;
    bool recommended_;
    // Called without a test for emptiness, so a row must be given a callable; calling an empty
    // std::function throws.
    std::function<void()> onTap_;
};

}  // namespace

// Builds the fixed frame: the handle, the heading, an empty content area and the start button. The
// content area, its column and the button must all exist before rebuild() runs at the end, since
// it writes to each of them.
ChallengeSetupSheet::ChallengeSetupSheet(ChallengeSource source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
    setObjectName(QStringLiteral("ChallengeSetupSheet"));
    setMinimumWidth(420);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 12, 20, 20);
    col->setSpacing(10);
    auto* handle = new RoundedBox([](const QObject* c) { return AppTokens::border(c); }, [](const QObject* c) { return AppTokens::border(c); }, 2, this);
    handle->setFixedSize(40, 4);
    col->addWidget(handle, 0, Qt::AlignHCenter);
    auto* head = new QHBoxLayout;
    head->addWidget(challenge_view::text(QStringLiteral("⚡"), &AppTokens::titleMd, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(challenge_view::text(QStringLiteral("Challenge Mode"), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::titleSm); }, this,
                                           QStringLiteral("sheetTitle")));
    // Read from the member, because the parameter has been moved from by now.
    titles->addWidget(challenge_view::text(source_.title, [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::caption, &AppTokens::muted); }, this,
                                           QStringLiteral("sourceTitle")));
    head->addLayout(titles, 1);
    col->addLayout(head);
    // rebuild() empties only this part, so the heading and the start button outlive each redraw.
    content_ = new QWidget(this);
    body_ = new QVBoxLayout(content_);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(8);
    col->addWidget(content_);
    // The label is left empty here because rebuild() sets it from the selected mode.
    startButton_ = challenge_view::button(CtaButton::Kind::accent, QString(), QStringLiteral("play_arrow"), [this] { start(); }, this,
                                          QStringLiteral("startButton"), 48);
    col->addWidget(startButton_);
    rebuild();
}

// Each pair is the label on the chip and the value behind it. The value is what the start request
// carries, and it also ends the chip's object name, so changing one affects both the request and
// the focus handling.
QList<QPair<QString, QString>> ChallengeSetupSheet::ghosts() {
    return {{QStringLiteral("Personal Best"), QStringLiteral("personal_best")},
            {QStringLiteral("Top Cohort"), QStringLiteral("cohort")},
            {QStringLiteral("Rank 1"), QStringLiteral("rank1")},
            {QStringLiteral("AI Pacer"), QStringLiteral("ai_pacer")}};
}

// A new mode needs its own case here; without one it falls through to the empty string and its row
// has no description.
QString ChallengeSetupSheet::descriptionFor(ChallengeType type) {
    switch (type) {
    case ChallengeType::rapidFire: return QStringLiteral("30s per Q · 20 Qs · beat the clock");
    case ChallengeType::survival: return QStringLiteral("3 lives · how far can you go?");
    case ChallengeType::sprint: return QStringLiteral("Max Qs in 5 minutes");
    case ChallengeType::streakMaster: return QStringLiteral("Longest streak without errors");
    case ChallengeType::versus: return QStringLiteral("Beat your previous score");
    }
    return {};
}

void ChallengeSetupSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The sheet can be shown more than once, but the recommendation is asked for only the first
    // time.
    if (loaded_) return;
    loaded_ = true;
    startTask(QStringLiteral("challenge recommendation"), loadRecommendation());
}

// Works in the background while the sheet is already usable. The recommendation is an extra, so a
// failure is dropped without a message.
QCoro::Task<void> ChallengeSetupSheet::loadRecommendation() {
    QPointer<ChallengeSetupSheet> self(this);
    std::optional<ChallengeRecommendation> rec;
    try {
        const ChallengeService service;
        auto call = service.getRecommendation();
        rec = co_await std::move(call);
    } catch (const std::exception&) {
    }
    // A closed sheet, a failed request and an answer without a recommendation all end here and
    // leave the display unchanged. The pointer is tested first, before any member is used.
    if (!self || !rec) co_return;
    recommendation_ = rec;
    // The recommended mode also becomes the chosen one, so its row appears with both the badge and
    // the check, and the start button names it.
    selected_ = rec->type;
    rebuild();
}

// Runs inside the tap of a row that the rebuild then replaces.
void ChallengeSetupSheet::select(ChallengeType type) {
    selected_ = type;
    rebuild();
}

// Draws the content from the fields: the recommendation box if there is one, a row for each mode,
// then the ghost part. The start button is brought into line at the end. Any change to a field
// that shows on the sheet has to be followed by this call.
void ChallengeSetupSheet::rebuild() {
    // The control whose handler led here may be among the old widgets, so they are hidden now and
    // deleted later.
    clearLayout(body_, DroppedWidgets::hideThenDeleteLater);
    if (recommendation_) {
        auto* box = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::accentSoft(c); }, 10, content_);
        box->setObjectName(QStringLiteral("recommendationBox"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(12, 8, 12, 8);
        row->addWidget(challenge_view::text(QStringLiteral("🤖"), &AppTokens::body, box));
        row->addWidget(challenge_view::text(recommendation_->reason, &AppTokens::body, box, QStringLiteral("recommendationReason")), 1);
        body_->addWidget(box);
    }
    QWidget* selectedRow = nullptr;
    for (ChallengeType t : challenge_type::all()) {
        const bool rec = recommendation_ && recommendation_->type == t;
        // Each lambda holds its own copy of the mode, so a row selects its own mode and not the
        // last one of the loop.
        auto* row = new ChallengeTypeRow(t, t == selected_, rec, [this, t] { select(t); }, content_);
        if (t == selected_) selectedRow = row;
        body_->addWidget(row);
    }
    addGhostRows();
    startButton_->setLoading(starting_);
    // While a start is under way the button reads "Starting…", otherwise "Start " and the title of
    // the mode. The accessible name is then copied from the label so that the two do not drift
    // apart.
    startButton_->setLabel(starting_ ? QStringLiteral("Starting…") : QStringLiteral("Start ") + challenge_type::title(selected_));
    startButton_->setAccessibleName(startButton_->label());
    // Gives the keys a starting point only when nothing in the sheet holds the focus yet. The call
    // from the constructor finds the sheet not visible and takes no focus.
    if (selectedRow && !starting_ && isVisible() && !focusWidget()) selectedRow->setFocus();
}

// The switch row and, while it is on, the ghosts as chips that wrap onto a second line when the
// sheet is narrow. The chosen ghost is kept while the switch is off.
void ChallengeSetupSheet::addGhostRows() {
    auto* ghostHolder = new QWidget(content_);
    auto* ghostRow = new QHBoxLayout(ghostHolder);
    ghostRow->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(6);
    titles->addWidget(challenge_view::text(QStringLiteral("Race against ghost"), [](const QObject* c) { return challenge_view::bold(c, &AppTokens::body, 600); },
                                           ghostHolder));
    // With the switch off no chips are made, while ghostType_ keeps its value for the next time it
    // is turned on.
    if (ghostOn_) {
        auto* chips = new QWidget(ghostHolder);
        chips->setObjectName(QStringLiteral("ghostChips"));
        auto* flow = new ChipFlowLayout(chips, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const auto& [label, value] : ghosts()) {
            // ghosts() returns a temporary list that is gone after the loop, so the handler gets
            // its own copy of the value.
            const QString v = value;
            auto* chip = challenge_view::button(CtaButton::Kind::ghost, label, QString(), [this, v] { pickGhost(v); }, chips, QStringLiteral("ghost_") + v, 32);
            markGhostChip(chip, v == ghostType_);
            flow->addWidget(chip);
        }
        titles->addWidget(chips);
    }
    ghostRow->addLayout(titles, 1);
    auto* toggle = new KitSwitch(ghostHolder);
    toggle->setObjectName(QStringLiteral("ghostSwitch"));
    toggle->setAccessibleName(QStringLiteral("Race against ghost"));
    // Set before the signal is connected, so restoring the state here cannot reach setGhostOn and
    // cause another rebuild.
    toggle->setChecked(ghostOn_);
    connect(toggle, &KitSwitch::toggled, this, [this](bool on) { setGhostOn(on); });
    ghostRow->addWidget(toggle, 0, Qt::AlignTop);
    body_->addWidget(ghostHolder);
}

// The chosen ghost in the accent: tinted, with an accent border and label; the others plain.
void ChallengeSetupSheet::markGhostChip(CtaButton* chip, bool chosen) {
    // Kind::ghost is a button style and has nothing to do with the ghost raced against. Chips are
    // made anew at each rebuild, so the tint of an earlier choice never has to be taken off.
    chip->setKind(chosen ? CtaButton::Kind::outline : CtaButton::Kind::ghost);
    if (chosen) chip->setFill([](const QObject* c) { return AppTokens::accentSoft(c); });
    chip->setAccessibleName(chip->label() + (chosen ? QStringLiteral(", selected") : QString()));
}

void ChallengeSetupSheet::setGhostOn(bool on) {
    // An unchanged value ends here, which saves a rebuild and the move of the focus.
    if (ghostOn_ == on) return;
    ghostOn_ = on;
    rebuild();
    keepFocusOn(QStringLiteral("ghostSwitch"));
}

// The choice is stored before the rebuild, which marks the chip by comparing each value with
// ghostType_. The focus is then asked for by the name of the new chip, for example "ghost_cohort".
void ChallengeSetupSheet::pickGhost(const QString& value) {
    ghostType_ = value;
    rebuild();
    keepFocusOn(QStringLiteral("ghost_") + value);
}

// A rebuild replaces the rows: the keys stay on the control just used in its new form.
void ChallengeSetupSheet::keepFocusOn(const QString& name) {
    // Right after a rebuild the old control can still be a child with the same name, hidden until
    // its deletion. Hidden matches are passed over so that the focus does not go to a widget about
    // to vanish.
    for (QWidget* w : content_->findChildren<QWidget*>(name))
        if (!w->isHidden()) w->setFocus(Qt::OtherFocusReason);
}

void ChallengeSetupSheet::keyPressEvent(QKeyEvent* event) {
    // Qt reports the main key as Return and the one on the number pad as Enter. They arrive here
    // when the focused control has left them unhandled, and start the selected mode.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        start();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChallengeSetupSheet::start() {
    // A second tap or key press during the request ends here, so one start creates one session.
    // The flag must be set before the rebuild, which reads it for the button's loading state.
    if (starting_) return;
    starting_ = true;
    rebuild();
    startTask(QStringLiteral("challenge start"), startRun());
}

// A refusal by the server for the request's own sake (4xx) in orange; anything else in red.
QColor ChallengeSetupSheet::messageColour(bool clientError) { return clientError ? QColor(0xFFF57C00) : QColor(0xFFD32F2F); }

// Asks the server for a session and ends in one of two ways: a message on the page beneath, or the
// play page. Outcomes are gathered in local variables first, because the sheet may be gone once
// the wait is over.
QCoro::Task<void> ChallengeSetupSheet::startRun() {
    QPointer<ChallengeSetupSheet> self(this);
    // The page beneath the sheet: where the play page opens or the message shows.
    QPointer<QWidget> beneath(parentWidget() ? window() : nullptr);
    std::optional<ChallengeSessionStart> session;
    std::optional<QString> error;
    bool clientError = false;  // a 4xx refusal shows in the warning colour, anything else in danger
    qint64 duration = 4000;
    try {
        const ChallengeService service;
        // The ghost is passed only while the switch is on: with "cohort" chosen but the switch
        // off, the request gets no ghost.
        auto call = service.startChallenge(selected_, ghostOn_ ? std::optional<QString>(ghostType_) : std::nullopt, source_.sourceId, source_.kind,
                                           source_.topicId);
        session = co_await std::move(call);
        // An answer without a session raises no exception, so it is made an error here. Past the
        // error check below, session therefore holds a value and may be dereferenced.
        if (!session) error = QStringLiteral("Could not start — empty response from server.");
    } catch (const ChallengeException& e) {
        error = e.message();
        duration = 6000;
        // A status of 404 counts as the request's own fault and 500 does not; both ends of the
        // range, 400 and 499, are included.
        clientError = e.statusCode() >= 400 && e.statusCode() <= 499;
    } catch (const std::exception& e) {
        error = QStringLiteral("Network error: ") + QString::fromUtf8(e.what());
    }
    if (!self) co_return;  // the sheet was closed while the request ran: drop the outcome
    starting_ = false;
    // Chosen before the sheet is closed, as the sheet cannot be asked for its window afterwards. A
    // sheet without a parent has no page beneath and falls back to its own window.
    QWidget* context = beneath ? beneath.data() : self->window();
    // The sheet closes on success and on failure alike, before the message or the page appears.
    // What follows works from local values and not from the sheet's fields.
    kit_host::close(self);
    if (error) {
        const QColor tone = messageColour(clientError);
        startTask(QStringLiteral("challenge start message"), BottomToast::showSnackBar(context, *error, tone, duration));
        co_return;
    }
    kit_host::openPage(context, challenge_play_router::screenFor(*session), QStringLiteral("challengePlay"));
}
