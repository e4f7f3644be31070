/*
 * Lets a student pick one of three drills over a saved question set and starts a practice attempt
 * for it. The constructor builds the rows and buttons, then fetches the counts; optionViews turns
 * these into titles and recommendations, and refresh() pushes the state to the widgets. A row's
 * tap sets selected_, which next() needs before it fetches questions, creates the attempt, closes
 * the sheet and opens the player, in that order. Both request coroutines can outlive the sheet, so
 * after a co_await they reach it through a QPointer. The row index (0 all, 1 answered, 2
 * unanswered) ties rows, views and requests together.
 */
#include "app/widgets/practice_bottom_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QVariantMap>
#include <exception>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/exam_duration.h"
#include "app/helpers/spacing.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_log.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/loading_animation.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

#ifndef PELSKORA_DEFAULT_PRACTICE_CUSTOM_TEST_ID
// A build that sets this macro has to give a quoted string, since QStringLiteral takes only a
// string literal.
#define PELSKORA_DEFAULT_PRACTICE_CUSTOM_TEST_ID "66f1c0a2b4e5d60012a3b7c9"
#endif

using namespace sheet_parts;

namespace practice_sheet {

namespace {

// The legacy colours the practice sheet keeps: one value for light and one for dark.
QColor legacy(const QObject* c, QRgb light, QRgb dark, double darkOpacity = 1) {
    // The opacity argument touches the dark value only; the light one keeps the alpha written in
    // its QRgb.
    return AppTokens::isDark(c) ? kit_color::at(QColor::fromRgba(dark), darkOpacity) : QColor::fromRgba(light);
}

// "Cancel" and "Next": 54 high, the pale button colour with grey text, or the strong blue with
// white text once `strong` says so.
class PracticeButton : public Tappable {
public:
    // `strong` is asked again at each paint, so the button keeps no copy of the state. Whoever
    // changes what it reads must call update() on the button, as refresh() does for Next.
    PracticeButton(QString label, std::function<bool()> strong, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), strong_(std::move(strong)), onTap_(std::move(onTap)) {
        setFixedHeight(54);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label_);
    }

protected:
    // Called without a check, so `onTap` must not be empty: an empty std::function throws when
    // called.
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool strong = strong_();
        const QColor fill = strong ? legacy(this, 0xFF2669E8, 0xFF6C3FFF) : legacy(this, 0xFFFFFFFF, 0xFF2669E8, 0.4);
        const QColor ink = strong ? QColor(Qt::white) : legacy(this, 0xFFA9A9A9, 0xFF757A90);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 12, 12);
        // The hover veil lies over the fill but under the focus ring and the label, so it tints
        // neither of them.
        if (underMouse()) {
            p.setBrush(kit_color::at(strong ? QColor(Qt::white) : AppTokens::accent(this), 0.08));
            p.drawRoundedRect(box, 12, 12);
        }
        paintFocusRing(p, box, 12);
        p.setFont(weighted(AppTokens::bodyLg(this), 700).font);
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, label_);
    }

private:
    QString label_;
    std::function<bool()> strong_;
    std::function<void()> onTap_;
};

// The strip under the buttons: the accent blue at 20 % in the light theme, nothing in the dark.
class ButtonStrip : public QWidget {
public:
    explicit ButtonStrip(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (AppTokens::isDark(this)) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(QColor(0x00, 0x48, 0xD0), 0.2));
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// The modal loading panel shown while a drill's questions are fetched.
class LoadingPanel : public QWidget {
public:
    explicit LoadingPanel(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("PracticeLoading"));
        setFixedSize(84, 84);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s6, Space::s6, Space::s6, Space::s6);
        col->addWidget(new LoadingAnimation(this), 0, Qt::AlignCenter);
    }
    QSize sizeHint() const override { return QSize(84, 84); }
};

}  // namespace

QString defaultPracticeCustomTestId() { return QStringLiteral(PELSKORA_DEFAULT_PRACTICE_CUSTOM_TEST_ID); }

// The recommendation follows progress. With 12 answered and 8 unanswered the totals are 20, 12 and
// 8 and only the unanswered drill is recommended; with 20 and 0 only the answered one is. With 0
// and 20 both the first and the last are, and an empty set recommends nothing.
QList<OptionView> optionViews(qint64 answered, qint64 unanswered) {
    const qint64 all = answered + unanswered;
    return {
        {QStringLiteral("All Questions"), QStringLiteral("Practice the entire pool from the start"), all, all > 0 && answered == 0},
        {QStringLiteral("Answered Questions"), QStringLiteral("Revise the ones you already attempted"), answered,
         answered > 0 && unanswered == 0},
        {QStringLiteral("Unanswered Questions"), QStringLiteral("Pick up where you left off"), unanswered, unanswered > 0},
    };
}

// "01:30:00" gives 1 * 60 + 30 = 90, the seconds being ignored, and "45" gives 45. Empty or
// unreadable text ends as 0, because a failed conversion leaves `minutes` at 0.
int durationMinutes(const QString& timeDuration) {
    const QStringList parts = timeDuration.trimmed().split(QLatin1Char(':'));
    bool okH = false, okM = false;
    qint64 minutes = 0;
    if (parts.size() >= 2) {
        const qint64 h = parts[0].toLongLong(&okH), m = parts[1].toLongLong(&okM);
        minutes = okH && okM ? h * 60 + m : 0;
    } else {
        minutes = parts.value(0).toLongLong(&okM);
    }
    // A negative time, or one beyond what the exam clock runs, gives no end time to count from:
    // the end would fall before the start or far past any real date.
    return minutes > 0 && minutes * 60 <= ExamDuration::kLongestSeconds ? int(minutes) : 0;
}

// Converts to local time first, so a UTC value is written as the local wall clock; the text
// carries no zone to tell the two apart.
QString isoLocal(const QDateTime& time) { return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

// ---- OptionRow -------------------------------------------------------------------------------

OptionRow::OptionRow(int index, QString icon, std::function<QColor(const QObject*)> color, std::function<void(int)> onTap,
                     QWidget* parent)
    : Tappable(parent), index_(index), icon_(std::move(icon)), color_(std::move(color)), onTap_(std::move(onTap)),
      fade_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("PracticeOption"));
    setFixedHeight(68);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    fade_->setDuration(180);
    // mix_ is the one value the painting reads for the selected look, so each animation step
    // stores it and repaints.
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        mix_ = v.toDouble();
        update();
    });
}

void OptionRow::setView(const OptionView& view) {
    view_ = view;
    // The row paints its own text, so a screen reader learns the title and count from this name,
    // for example "Answered Questions, 12". It has to be renewed with each new count.
    setAccessibleName(view_.title + QStringLiteral(", ") + QString::number(view_.count));
    update();
}

void OptionRow::setSelected(bool selected) {
    // refresh() calls this on each row whenever anything changes; without the early return an
    // unchanged row would restart its fade.
    if (selected_ == selected) return;
    selected_ = selected;
    fade_->stop();
    // Starting from the present mix_ keeps a change of mind smooth: a row deselected at 0.6 fades
    // from 0.6 to 0 instead of jumping to 1 first.
    fade_->setStartValue(mix_);
    fade_->setEndValue(selected ? 1.0 : 0.0);
    fade_->start();
}

QSize OptionRow::sizeHint() const { return QSize(420, 68); }

namespace {
// Linear per channel, alpha included: t = 0 gives `a`, t = 1 gives `b`. Keep t within 0 to 1, as
// fromRgbF expects channels in that range.
QColor blend(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}
}  // namespace

// Sketch: ┌[■] Title  RECOMMENDED        (12) ›┐  surface with a border, or accent-soft with a
//         │    line under the title…           │  1.5-pixel accent border when selected (blended
//         └────────────────────────────────────┘  over 180 ms); icon tile and count in the colour;
// the kit's ring inside the border when the keys reach the row.
void OptionRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_(this);
    const QColor fill = blend(AppTokens::surface(this), AppTokens::accentSoft(this), mix_);
    const QColor border = blend(AppTokens::border(this), AppTokens::accent(this), mix_);
    const double bw = 1 + 0.5 * mix_;
    // A pen is centred on its path, so the box is inset by half the pen width to keep the whole
    // border inside the widget: 0.5 at rest and 0.75 when selected, where bw is 1.5.
    const QRectF box = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    p.setPen(QPen(border, bw));
    // Hover replaces the fill only in the plain half of the fade, so a selected row keeps its
    // accent fill under the mouse.
    p.setBrush(underMouse() && mix_ < 0.5 ? AppTokens::surface2(this) : fill);
    p.drawRoundedRect(box, 12, 12);
    paintFocusRing(p, box, 12);

    const QRectF tile(12, (height() - 40) / 2.0, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(color, 0.14));
    p.drawRoundedRect(tile, 10, 10);
    KitIcon::paint(p, tile, icon_, color, 22);

    // The count pill at the right, before the chevron.
    const QFont countFont = AppTokens::base(this, 800, 13).font;
    const QString count = QString::number(view_.count);
    // The right side is laid out first because the title gets what is left. In a row 420 wide, a
    // count 16 wide makes a pill of 36 from x = 348 to 384, and the chevron's box starts at 388.
    const double pillW = QFontMetricsF(countFont).horizontalAdvance(count) + 20;
    const QRectF pill(width() - 36 - pillW, (height() - 26) / 2.0, pillW, 26);
    p.setBrush(kit_color::at(color, 0.12));
    p.drawRoundedRect(pill, 13, 13);
    p.setFont(countFont);
    p.setPen(color);
    p.drawText(pill, Qt::AlignCenter, count);
    KitIcon::paint(p, QRectF(width() - 32, 0, 22, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 20);

    // Text starts at 12 + 40 + 12 = 64 and stops 10 short of the pill; with the pill at 348 that
    // leaves 348 - 10 - 64 = 274.
    const double x = tile.right() + 12;
    const double room = pill.left() - 10 - x;
    const TextStyle title = weighted(AppTokens::body(this), 700).withColor(AppTokens::ink(this));
    const QFontMetricsF titleMetrics(title.font);
    const QFont badgeFont = AppTokens::base(this, 800, 9).font;
    const double badgeW = view_.recommended ? QFontMetricsF(badgeFont).horizontalAdvance(QStringLiteral("RECOMMENDED")) + 12 : 0;
    // The badge's width is taken off before eliding, so a long title is shortened rather than
    // pushing the badge into the pill. The floor of 0 keeps a very narrow row from asking for a
    // negative width.
    const QString shownTitle = titleMetrics.elidedText(view_.title, Qt::ElideRight, std::max(0.0, room - badgeW - 6));
    p.setFont(title.font);
    p.setPen(title.color);
    const QRectF titleBox(x, 13, titleMetrics.horizontalAdvance(shownTitle) + 1, 20);
    p.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft, shownTitle);
    if (view_.recommended) {
        // Placed after the title as shown, not as given, so the badge follows an elided title
        // closely.
        const QRectF badge(titleBox.right() + 6, 15, badgeW, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::successSoft(this));
        p.drawRoundedRect(badge, 8, 8);
        p.setFont(badgeFont);
        p.setPen(AppTokens::success(this));
        p.drawText(badge, Qt::AlignCenter, QStringLiteral("RECOMMENDED"));
    }
    const TextStyle line = AppTokens::caption(this);
    p.setFont(line.font);
    p.setPen(line.color);
    p.drawText(QRectF(x, 35, room, 18), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(line.font).elidedText(view_.line, Qt::ElideRight, room));
}


}  // namespace practice_sheet

using namespace practice_sheet;

PracticeBottomSheet::PracticeBottomSheet(Input input, practice_sheet::PracticeActions actions, QWidget* parent)
    : QWidget(parent), input_(std::move(input)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("PracticeBottomSheet"));
    keepCentred(this, 468);  // the sheet spans the window; its content does not
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    col->setSpacing(0);
    col->addWidget(text(QStringLiteral("Practice Mode"), [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this));
    col->addSpacing(Space::s4);
    col->addWidget(text(QStringLiteral("Select any one of the options"),
                        [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
    col->addSpacing(Space::s16);

    optionsBox_ = new QWidget(this);
    auto* options = new QVBoxLayout(optionsBox_);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(10);
    // The order must match optionViews: refresh() pairs row i with view i, and next() and
    // attemptBody() read the index as the drill.
    const QList<QPair<QString, std::function<QColor(const QObject*)>>> looks = {
        {QStringLiteral("apps"), [](const QObject* c) { return AppTokens::ink(c); }},
        {QStringLiteral("check_circle_outline"), [](const QObject* c) { return AppTokens::accent(c); }},
        {QStringLiteral("radio_button_unchecked"), [](const QObject* c) { return AppTokens::danger(c); }},
    };
    for (int i = 0; i < looks.size(); ++i) {
        auto* row = new OptionRow(i, looks[i].first, looks[i].second, [this](int index) { onOptionSelected(index); }, optionsBox_);
        rows_ << row;
        options->addWidget(row);
    }
    col->addWidget(optionsBox_);
    spinnerBox_ = new QWidget(this);
    // As high as the three rows of 68 with two gaps of 10, 224 in all, so the sheet keeps its
    // height when the spinner takes the rows' place.
    spinnerBox_->setFixedHeight(3 * 68 + 2 * 10);
    auto* spinnerRow = new QVBoxLayout(spinnerBox_);
    spinnerRow->addWidget(new KitSpinner(24, 2.5, &AppTokens::accent, spinnerBox_), 0, Qt::AlignCenter);
    col->addWidget(spinnerBox_);
    col->addSpacing(18);
    col->addWidget(buildButtons());
    for (int i = 0; i + 1 < rows_.size(); ++i) setTabOrder(rows_[i], rows_[i + 1]);
    // cancel_ and next_ exist only once buildButtons() has run, so the tab order is set after it:
    // rows from top to bottom, then Cancel, then Next.
    setTabOrder(rows_.last(), cancel_);
    setTabOrder(cancel_, next_);
    // Focus given to the sheet lands on the first row, so the keyboard works at once.
    setFocusProxy(rows_.first());
    // Needed even though getPracticeCount() refreshes too: offline that returns early, and the
    // rows would have no text while rows and spinners were shown together.
    refresh();
    startTask("PracticeBottomSheet.getPracticeCount", getPracticeCount());
}

// Stacks the button row and a spinner of the same height, 54, in one strip. refresh() shows one of
// the two at a time, so the strip does not change size while loading.
QWidget* PracticeBottomSheet::buildButtons() {
    auto* strip = new ButtonStrip(this);
    auto* stack = new QVBoxLayout(strip);
    stack->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    buttons_ = new QWidget(strip);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Cancel is never strong. The callbacks may capture `this` because the buttons are children of
    // the sheet and go with it.
    cancel_ = new PracticeButton(QStringLiteral("Cancel"), [] { return false; }, [this] { kit_host::close(this); }, buttons_);
    cancel_->setObjectName(QStringLiteral("PracticeCancel"));
    // Next turns blue once a row is selected. A tap before that still reaches next(), which
    // answers with a toast.
    next_ = new PracticeButton(QStringLiteral("Next"), [this] { return selected_.has_value(); },
                               [this] { startTask("PracticeBottomSheet.next", next()); }, buttons_);
    next_->setObjectName(QStringLiteral("PracticeNext"));
    row->addWidget(cancel_, 1);
    row->addWidget(next_, 1);
    stack->addWidget(buttons_);
    buttonSpinner_ = new QWidget(strip);
    buttonSpinner_->setFixedHeight(54);
    auto* ring = new QVBoxLayout(buttonSpinner_);
    ring->addWidget(new KitSpinner(26, 3, &AppTokens::accent, buttonSpinner_), 0, Qt::AlignCenter);
    stack->addWidget(buttonSpinner_);
    return strip;
}

// The one place where counts, selection and loading state reach the widgets; code that changes any
// of them has to call it afterwards.
void PracticeBottomSheet::refresh() {
    const QList<OptionView> views = optionViews(answered_, unanswered_);
    for (int i = 0; i < rows_.size(); ++i) {
        rows_[i]->setView(views[i]);
        // An empty optional equals no index, so before the first choice each row is told it is not
        // selected.
        rows_[i]->setSelected(selected_ == i);
    }
    optionsBox_->setVisible(!loading_);
    spinnerBox_->setVisible(loading_);
    buttons_->setVisible(!loading_);
    buttonSpinner_->setVisible(loading_);
    next_->update();
}

// `index` is not checked here; the rows pass 0 to 2. The old row fades out and the new one fades
// in through refresh().
void PracticeBottomSheet::onOptionSelected(int index) {
    selected_ = index;
    refresh();
}

QString practice_sheet::practiceRefusedText() {
    return QString::fromUtf8("Couldn't start practice \u2014 the server didn't return a session. Please try again.");
}

QString PracticeBottomSheet::listId() const {
    return input_.mainId.isEmpty() ? defaultPracticeCustomTestId() : input_.mainId;
}

// With a duration of "01:30" a start at 09:30 ends at 11:00. A duration that reads as 0 gives an
// end equal to the start.
Json PracticeBottomSheet::attemptBody(int option, const QDateTime& now) const {
    const QDateTime end = now.addSecs(qint64(durationMinutes(input_.timeDuration)) * 60);
    // Only the "All Questions" drill names the list from listId(); the other two name the set the
    // sheet was opened for.
    Json body{{"customTest_id", (option == 0 ? listId() : input_.id).toStdString()},
              {"start_time", isoLocal(now).toStdString()},
              {"end_time", isoLocal(end).toStdString()},
              {"isAllQSolve", input_.isAll},
              {"isPractice", true}};
    // The key is sent for the answered drill only; for the others it is absent, not false.
    if (option == 1) body["isCustom"] = input_.isCustom;
    return body;
}

// Puts the spinners up, waits for the counts and shows them. The rows and buttons come back on
// failure as well as on success.
QCoro::Task<void> PracticeBottomSheet::getPracticeCount() {
    qCDebug(lcKit).noquote() << QStringLiteral("practice counts type=%1 isCustom=%2").arg(input_.type, input_.isCustom ? "true" : "false");
    // An unset action is tested before it is called. Returning here leaves loading_ false, so the
    // sheet stays usable with counts of 0.
    if (!actions_.isOnline || !actions_.isOnline() || !actions_.practiceCount) co_return;
    // The sheet may be closed and deleted while the request runs; from the co_await on, `this` may
    // dangle and only `self` tells.
    QPointer<PracticeBottomSheet> self(this);
    loading_ = true;
    refresh();
    try {
        auto task = actions_.practiceCount(input_.id, input_.type, input_.isCustom);
        const PracticeCountModel counts = co_await std::move(task);
        if (self) {
            // A count missing from the reply is taken as 0.
            self->answered_ = counts.attempted.value_or(0);
            self->unanswered_ = counts.notVisited.value_or(0);
        }
    } catch (const std::exception& e) {
        // The counts stay as they were (none at first, shown as 0).
        qCDebug(lcKit).noquote() << QStringLiteral("Error fetching today quiz: ") + QString::fromUtf8(e.what());
    }
    // Reached from both the normal path and the catch, so one check covers the two before the
    // sheet is touched again.
    if (!self) co_return;
    self->loading_ = false;
    self->refresh();
}

QCoro::Task<void> PracticeBottomSheet::next() {
    // starting_ turns away a second tap while the first is still waiting, which would otherwise
    // create a second attempt.
    if (!isVisible() || starting_) co_return;
    if (!selected_) {
        BottomToast::showBottomToastOverlay(AppTokens::accent(this), this, QStringLiteral("Please selected one option"));
        co_return;
    }
    QPointer<PracticeBottomSheet> self(this);
    // All that is needed after the waits is copied into locals, which live in the coroutine's
    // frame; the members are gone if the sheet is deleted meanwhile.
    const Input in = input_;
    const int option = *selected_;
    const QString list = listId();
    QWidget* context = window();
    const practice_sheet::PracticeActions actions = actions_;
    starting_ = true;

    // The answered and unanswered drills cover the screen while they wait.
    QPointer<QWidget> loadingPanel;
    // "All Questions" waits without this panel, so there starting_ alone holds off a repeated
    // Next.
    if (option != 0) {
        loadingPanel = new LoadingPanel();
        kit_host::openDialog(context, loadingPanel, false);
    }
    QList<test_data::TestData> questions;
    // At most one fetch runs. With the matching action unset, `questions` stays empty.
    if (option == 0 && actions.allQuestions) {
        auto fetch = actions.allQuestions(QStringLiteral("All Questions"), list, in.isAll, in.type == QLatin1String("MockBookmark"),
                                           in.isCustom);
        questions = co_await std::move(fetch);
    } else if (option != 0 && actions.drillQuestions) {
        auto fetch = actions.drillQuestions(option == 1 ? QStringLiteral("Answered") : QStringLiteral("Unanswered"), in.type, in.id,
                                             in.isAll, in.isCustom);
        questions = co_await std::move(fetch);
    }
    // The clock is read after the questions have arrived, so the time spent fetching is not taken
    // from the attempt. If the sheet is gone by now, no attempt is created.
    const Json body = self ? self->attemptBody(option, Clock::now()) : Json();
    // Stays empty when the action is unset as well as when the call yields nothing; both lead to
    // the refusal message below.
    std::optional<Json> attempt;
    if (self && actions.createPracticeAttempt) {
        auto create = actions.createPracticeAttempt(in.type, body);
        attempt = co_await std::move(create);
    }
    // Comes before the check on `self`, so that the panel does not stay on screen when the sheet
    // has gone.
    if (loadingPanel) kit_host::close(loadingPanel);
    if (!self) co_return;
    self->starting_ = false;
    // From here on only the locals are used, because closing may end the sheet's life. The page is
    // reached through `context`.
    kit_host::close(self);
    // The server would not create the attempt: nothing opens, and the page under the sheet says
    // so, so the student is not left wondering why Next did nothing.
    if (!attempt) {
        if (context) startTask(QStringLiteral("PracticeBottomSheet.refused"),
                               BottomToast::showBottomToastOverlay(AppTokens::danger(context), context, practice_sheet::practiceRefusedText()));
        co_return;
    }
    // The questions go to the player's store before the route opens, so they are there when the
    // player starts.
    if (actions.handOverPracticeQuestions) actions.handOverPracticeQuestions(questions, in.type);
    // The id is read only from an object whose "_id" is a string; any other reply gives an empty
    // id, and the player opens with that.
    const QString attemptId = attempt->is_object() && attempt->contains("_id") && (*attempt)["_id"].is_string()
                                  ? QString::fromStdString((*attempt)["_id"].get<std::string>())
                                  : QString();
    const QVariantMap testData{{QStringLiteral("examName"), in.title},
                               {QStringLiteral("questions"), QVariant::fromValue(questions)},
                               {QStringLiteral("day"), QStringLiteral("0")}};
    const QVariantMap args{{QStringLiteral("testData"), testData},   {QStringLiteral("userexamId"), attemptId},
                           {QStringLiteral("isPracticeExam"), true}, {QStringLiteral("id"), in.id},
                           {QStringLiteral("isAll"), in.isAll},      {QStringLiteral("mainId"), in.mainId},
                           {QStringLiteral("isCustom"), in.isCustom}, {QStringLiteral("type"), in.type}};
    kit_host::openRoute(context, QStringLiteral("practicetestExams"), args);
}

QCoro::Task<void> PracticeBottomSheet::show(QWidget* context, Input input, practice_sheet::PracticeActions actions,
                                            bool asDialog) {
    // The constructor has already started the count request, so online the sheet can appear with
    // its spinner up. It is built without a parent and handed to kit_host, whose task ends this
    // one.
    auto* sheet = new PracticeBottomSheet(std::move(input), std::move(actions));
    auto shown = asDialog ? kit_host::showDialog(context, sheet) : kit_host::showSheet(context, sheet);
    co_await std::move(shown);
}

