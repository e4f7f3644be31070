/*
 * Shows a running test and turns presses into calls on one FeaturedTestSession, which holds the
 * attempt's state. The session answers through signals: changed rebuilds the question and the
 * buttons, tick touches the countdown alone, and timeUp and submitRequested open the submission
 * sheet. The sender and reader handed to the session connect it to the API client and the store.
 * The student leaves through confirmExit or openSubmission, which both stop the countdown; a
 * confirmed submission goes on to generateReport and the report route. Coroutines that use the
 * page after an await check a QPointer to it first.
 */
#include "app/modules/featured/view/featured_test_exam_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/featured/store/featured_test_session.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"
#include "app/widgets/kit_text.h"
#include "app/modules/featured/view/featured_option_row.h"
#include "app/modules/featured/view/featured_state_colours.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tinted_pill.h"

namespace {
namespace featured_page_detail {

using Kind = sheet_parts::CtaButton::Kind;

// Tidies one piece of a question's text: outer blanks go, runs of line breaks become one, and each
// double dash becomes a bullet, so "A", three line breaks and "B -- c" give "A", one break and "B
// • c". Four dashes would become two bullets, which is why `rebuild` takes out the four-dash
// picture markers before calling this.
QString featuredPlainSegment(const QString& text) {
    QString t = text.trimmed();
    t.replace(QRegularExpression(QStringLiteral("\n{2,}")), QStringLiteral("\n"));
    t = t.trimmed();
    t.replace(QStringLiteral("--"), QStringLiteral("•"));
    return t;
}

// Turns the session's palletStatuses codes into the palette sheet's states. Code 2 is an answer
// that is also flagged, 4 a flag without an answer; 0 and any unknown number show as unseen.
PalletStatus featuredStatus(int code) {
    switch (code) {
    case 1: return PalletStatus::answered;
    case 2: return PalletStatus::answeredFlagged;
    case 3: return PalletStatus::skipped;
    case 4: return PalletStatus::markedForReview;
    case 5: return PalletStatus::guess;
    default: return PalletStatus::unseen;
    }
}

using DrawerColour = FeaturedTestSession::DrawerColour;

// The fill and label of a panel cell: the fixed state colours with white labels, the surface
// tokens for a question not visited.
QColor featuredDrawerFill(DrawerColour c, const QObject* o) {
    switch (c) {
    case DrawerColour::attempted: return QColor::fromRgba(0xFF33AD48);
    case DrawerColour::marked: return QColor::fromRgba(0xFF1E88E5);
    case DrawerColour::attemptedMarked: return QColor::fromRgba(0xFFE89B20);
    case DrawerColour::skipped: return QColor::fromRgba(0xFFE23B3B);
    case DrawerColour::guess: return QColor::fromRgba(0xFF8E44AD);
    // `own` arrives here when the question brings no fill of its own, since the cell handles the
    // other case itself, and it then looks like a question not visited.
    case DrawerColour::own:
    case DrawerColour::notVisited: break;
    }
    return AppTokens::surface3(o);
}

// The spoken form of a state, for the cell's accessible name, because the colour alone cannot be
// read out. A cell still in its own colours has had no state set by a load, so it is announced as
// not visited.
QString featuredDrawerName(DrawerColour c) {
    switch (c) {
    case DrawerColour::attempted: return QStringLiteral("attempted");
    case DrawerColour::marked: return QStringLiteral("marked");
    case DrawerColour::attemptedMarked: return QStringLiteral("attempted and marked");
    case DrawerColour::skipped: return QStringLiteral("skipped");
    case DrawerColour::guess: return QStringLiteral("guess");
    case DrawerColour::own:
    case DrawerColour::notVisited: break;
    }
    return QStringLiteral("not visited");
}

// One 44 × 44 cell of the panel, rounded 12, filled with its state's colour, its number on it.
//   ╭────╮
//   │ 12 │
//   ╰────╯
class FeaturedDrawerCell : public Tappable {
public:
    // `own`: the question's own fill and label colours (ARGB), none for the not-visited tokens.
    struct Own {
        // The two are independent: a question may bring one without the other, and the missing one
        // alone falls back to a token.
        std::optional<qint64> fill, label;
    };
    FeaturedDrawerCell(int number, DrawerColour colour, Own own, bool current, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), number_(number), colour_(colour), own_(own), current_(current), onTap_(std::move(onTap)) {
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("panelCell%1").arg(number));
        setAccessibleName(QStringLiteral("Question %1, %2").arg(number).arg(featuredDrawerName(colour)));
    }

protected:
    // Called without a check, so a cell must be built with a callback; an empty std::function
    // would throw here.
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 1 is half the 2-wide outline of the current question, which would otherwise
        // be clipped at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(current_ ? QPen(AppTokens::ink(this), 2) : Qt::NoPen);
        p.setBrush(fill());
        p.drawRoundedRect(box, 12, 12);
        const TextStyle style = sheet_parts::weighted(AppTokens::body(this), 700).withColor(label());
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(box, Qt::AlignCenter, QString::number(number_));
        paintFocusRing(p, box, 12);
    }

private:
    QColor fill() const {
        // The value is 64-bit because an opaque colour does not fit a signed 32-bit number:
        // 0xFF33AD48 is 4281576776. The cast keeps the low 32 bits, and fromRgba reads the top
        // byte as alpha, so a value with a zero top byte would paint nothing.
        if (colour_ == DrawerColour::own && own_.fill) return QColor::fromRgba(QRgb(quint32(*own_.fill)));
        return featuredDrawerFill(colour_, this);
    }
    QColor label() const {
        // White is kept for the fixed state colours; on the pale not-visited surface the label
        // needs the ink token, and so does an `own` cell without a label colour.
        if (colour_ == DrawerColour::own) return own_.label ? QColor::fromRgba(QRgb(quint32(*own_.label))) : AppTokens::ink2(this);
        return colour_ == DrawerColour::notVisited ? AppTokens::ink2(this) : QColor(Qt::white);
    }

    int number_;
    DrawerColour colour_;
    Own own_;
    bool current_;
    std::function<void()> onTap_;
};

// A legend entry: a 10 × 10 dot of the colour, 8 apart from its caption.
QWidget* featuredLegendRow(QColor (*fill)(DrawerColour, const QObject*), DrawerColour colour, const QString& label, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s8);
    // The dot is the round "circle" icon in the state's colour.
    auto* icon = new KitIconView(QStringLiteral("circle"), 10, nullptr, row);
    // The fill is asked for once, when the row is built, so the dot keeps that colour until the
    // panel is rebuilt.
    icon->setFixedColor(fill(colour, row));
    icon->setProperty("drawerColour", int(colour));
    line->addWidget(icon);
    auto* text = new KitText(label, &AppTokens::caption, row);
    text->setSingleLine();
    text->setProperty("textMayBeCut", true);
    line->addWidget(text, 1);
    return row;
}

// The countdown's chip: the remaining time on the soft success colour, on the soft danger
// colour in the last five minutes.
class CountdownChip : public QWidget {
public:
    // `low` is a question and not a value: the chip asks it again at each paint, so the page just
    // calls update() when time has passed.
    CountdownChip(std::function<bool()> low, QWidget* parent) : QWidget(parent), low_(std::move(low)) {
        setObjectName(QStringLiteral("countdownChip"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
    }
    QColor fill() const { return low_() ? AppTokens::dangerSoft(this) : AppTokens::successSoft(this); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill());
        const QRectF box = QRectF(rect());
        // Half the height as the radius gives round ends whatever height the text needs.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    std::function<bool()> low_;
};

}  // namespace featured_page_detail
}  // namespace

using namespace featured_page_detail;

// Order matters here. The session comes first because the title, the chip and the countdown read
// it while they are being built, and every widget that `rebuild` touches, panel_ included, must
// exist before the call at the end.
FeaturedTestExamPage::FeaturedTestExamPage(featured_list_model::TestsPaper test, QString userExamId, std::optional<qint64> queNo,
                                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("FeaturedTestExamPage"));
    QPointer<FeaturedTestExamPage> self(this);
    // Captures nothing of the page and makes its own client, so a save under way does not depend
    // on the page staying open. A std::exception from the call becomes `refused`, which gives the
    // session an outcome to act on instead of a throw.
    FeaturedTestSession::AnswerSender send = [](ApiService::AnswerWrite answer) -> QCoro::Task<FeaturedTestSession::SaveOutcome> {
        try {
            const ApiService api;
            auto call = api.userAnswerExamTest(answer);
            const UserExamAnswer saved = co_await std::move(call);
            // The client answers a queued write with the sent fields alone; the server's record
            // carries its id.
            co_return saved.sId ? FeaturedTestSession::SaveOutcome::sent : FeaturedTestSession::SaveOutcome::queued;
        } catch (const std::exception&) {
            co_return FeaturedTestSession::SaveOutcome::refused;
        }
    };
    // Two lifetimes are checked: the page before the store is looked up through it, and the store
    // once the load has returned. A missing page or store gives none, the same result as a
    // question without a stored answer.
    FeaturedTestSession::AnswerReader read = [self](QString userExamId, QString questionId) -> QCoro::Task<std::optional<UserExamAnswer>> {
        TestCategoryStore* s = self ? self->store() : nullptr;
        if (!s) co_return std::nullopt;
        QPointer<TestCategoryStore> guard(s);
        auto load = s->questionAnswerById(userExamId, questionId);
        co_await std::move(load);
        if (!guard) co_return std::nullopt;
        co_return guard->userAnswerExam();
    };
    session_ = new FeaturedTestSession(std::move(test), std::move(userExamId), queNo, send, read, this);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, Space::s8);
    col->setSpacing(Space::s8);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s16, Space::s8, Space::s8, Space::s4);
    auto* title = new KitText(session_->test().examName.value_or(QStringLiteral("Test")),
                              [](const QObject* o) { return sheet_parts::weighted(AppTokens::appBarTitle(o), 700); }, bar);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setSingleLine();
    title->setProperty("textMayBeCut", true);
    row->addWidget(title, 1);
    auto* cancel = new IconButton(QStringLiteral("close"), &AppTokens::ink, QStringLiteral("Cancel test"), bar);
    cancel->setAccessibleName(QStringLiteral("Cancel test"));
    connect(cancel, &IconButton::clicked, this, [this] { startTask(QStringLiteral("featured exit"), confirmExit()); });
    auto* panelButton = new IconButton(QStringLiteral("view_sidebar"), &AppTokens::ink, QStringLiteral("Palette panel"), bar);
    panelButton->setObjectName(QStringLiteral("paletteDrawerButton"));
    panelButton->setAccessibleName(QStringLiteral("Palette panel"));
    connect(panelButton, &IconButton::clicked, this, [this] {
        panel_->setVisible(!panel_->isVisible());
        // Read after the toggle, so what follows runs on opening and not on closing.
        if (panel_->isVisible()) {
            // Draws the cells at once from the colours the session already has, so the panel is
            // not empty during the load; the task below draws them again with the fresh palette.
            rebuildPanel();
            if (TestCategoryStore* s = store())
                startTask(QStringLiteral("featured drawer palette"), [self = QPointer<FeaturedTestExamPage>(this), s]() -> QCoro::Task<void> {
                    auto load = s->getQuestionPallete(self ? self->session_->userExamId() : QString());
                    co_await std::move(load);
                    // A panel closed during the load is left alone; the next opening asks the
                    // store again.
                    if (!self || !self->panel_->isVisible()) co_return;
                    self->session_->recolourDrawer(s->testQuePallete());
                    self->rebuildPanel();
                });
        }
    });
    auto* sheetButton = new IconButton(QStringLiteral("grid_view"), &AppTokens::ink, QStringLiteral("Question palette"), bar);
    sheetButton->setObjectName(QStringLiteral("paletteSheetButton"));
    sheetButton->setAccessibleName(QStringLiteral("Question palette"));
    connect(sheetButton, &IconButton::clicked, this, [this] { startTask(QStringLiteral("featured palette sheet"), openPaletteSheet()); });
    row->addWidget(cancel);
    row->addWidget(panelButton);
    row->addWidget(sheetButton);
    col->addWidget(bar);

    auto* info = new QHBoxLayout;
    info->setContentsMargins(Space::s16, 0, Space::s16, 0);
    // "Q 3" on an accent pill, then "of 10" in the muted caption.
    questionChip_ = new TintedPill(QString(), &AppTokens::accent, TintedPill::Style{}, this);
    questionChip_->setObjectName(QStringLiteral("questionChip"));
    info->addWidget(questionChip_);
    info->addSpacing(Space::s8);
    position_ = new KitText(QString(), [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, this);
    position_->setObjectName(QStringLiteral("questionPosition"));
    info->addWidget(position_, 1);
    // 300 seconds is five minutes. The comparison is strict, so 05:00 still shows the success
    // colour and 04:59 the danger one. The text colour below repeats the same test, and the two
    // must change together.
    auto* chip = new CountdownChip([this] { return session_->remainingSeconds() < 300; }, this);
    countdown_ = new KitText(FeaturedTestSession::hms(session_->remainingSeconds()), [this](const QObject* o) {
        const bool low = session_->remainingSeconds() < 300;
        return sheet_parts::weighted(AppTokens::numeric(o, 14), 700).withColor(low ? AppTokens::danger(o) : AppTokens::success(o));
    }, chip);
    countdown_->setObjectName(QStringLiteral("countdown"));
    // The layout was set by the chip's own constructor; without it layout() would be null here.
    chip->layout()->addWidget(countdown_);
    countdownChip_ = chip;
    info->addWidget(chip);
    col->addLayout(info);

    auto* middle = new QHBoxLayout;
    content_ = new QVBoxLayout;
    // The stretch gives the question all the width that the panel leaves, and the whole width
    // while the panel is hidden.
    middle->addLayout(content_, 1);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("palettePanel"));
    panel_->setFixedWidth(300);
    panelCells_ = new QVBoxLayout(panel_);
    // Starts hidden, and `rebuild` skips the cells while it stays so; the toolbar button fills it
    // on opening.
    panel_->hide();
    middle->addWidget(panel_);
    col->addLayout(middle, 1);

    // The steps and the toggles under the question keep one column on a 4K window, not its
    // whole width.
    auto* controls = new QWidget(this);
    auto* controlsColumn = new QVBoxLayout(controls);
    controlsColumn->setContentsMargins(0, 0, 0, 0);
    controlsColumn->setSpacing(col->spacing());
    auto* moves = new QHBoxLayout;
    moves->setContentsMargins(Space::s16, 0, Space::s16, 0);
    previous_ = new sheet_parts::CtaButton(Kind::outline, QStringLiteral("Previous"), {}, [this] { session_->previous(); }, 44, this);
    // Next awaits the save, so it runs as a task, while Previous is a plain call. `rebuild` makes
    // the button inactive while the session is saving.
    next_ = new sheet_parts::CtaButton(Kind::primary, QStringLiteral("Next"), {}, [this] { startTask(QStringLiteral("featured next"), session_->next()); }, 44, this);
    next_->setObjectName(QStringLiteral("nextButton"));
    moves->addWidget(previous_, 1);
    moves->addWidget(next_, 1);
    controlsColumn->addLayout(moves);
    auto* marks = new QHBoxLayout;
    marks->setContentsMargins(Space::s16, 0, Space::s16, 0);
    // Filled buttons whose colour carries the question's marks (see `rebuild`).
    mark_ = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Mark for review"), QStringLiteral("flag"), [this] { session_->toggleMarkForReview(); }, 40, this);
    guess_ = new sheet_parts::CtaButton(Kind::accent, QStringLiteral("Guess"), QStringLiteral("psychology"), [this] { session_->toggleGuess(); }, 40, this);
    mark_->setObjectName(QStringLiteral("markButton"));
    guess_->setObjectName(QStringLiteral("guessButton"));
    mark_->setCheckable(true);
    guess_->setCheckable(true);
    marks->addWidget(mark_, 1);
    marks->addWidget(guess_, 1);
    controlsColumn->addLayout(marks);
    ColumnSides::keep(controls, 0);
    col->addWidget(controls);

    connect(session_, &FeaturedTestSession::changed, this, &FeaturedTestExamPage::rebuild);
    // Kept apart from `changed` on purpose: a full rebuild on each tick would replace the option
    // rows under the student's pointer. The chip is a widget of its own and has to be repainted
    // too, or its fill would keep the old colour when 300 seconds become 299.
    connect(session_, &FeaturedTestSession::tick, this, [this] {
        countdown_->setText(FeaturedTestSession::hms(session_->remainingSeconds()));
        countdown_->update();
        countdownChip_->update();
    });
    connect(session_, &FeaturedTestSession::message, this, &FeaturedTestExamPage::snack);
    // `false` keeps the way back open: the sheet shows the time left and a Resume button.
    connect(session_, &FeaturedTestSession::submitRequested, this, [this] { startTask(QStringLiteral("featured submission"), openSubmission(false)); });
    connect(session_, &FeaturedTestSession::timeUp, this, [this] {
        // The toast is started and not awaited, so the submission sheet does not wait for it to go
        // away.
        startTask(QStringLiteral("featured time up"), BottomToast::showBottomToastOverlay(AppTokens::accent(this), this, QStringLiteral("Your Exam Time is Up!")));
        startTask(QStringLiteral("featured time-up sheet"), openSubmission(true));
    });
    // The connections above have carried no signal yet, so the first question is drawn by hand.
    rebuild();
}

// Stops the ticks while the labels they write to still exist. The session is a child of the page
// and is deleted after this body, by the base class.
FeaturedTestExamPage::~FeaturedTestExamPage() { session_->stop(); }

// Looked up at each use and not kept, and callers test the result for null.
TestCategoryStore* FeaturedTestExamPage::store() const { return AppScope::find<TestCategoryStore>(this); }
bool FeaturedTestExamPage::paletteShown() const { return panel_->isVisible(); }
// Puts the two labels back into one line: "Q 3" and "of 10" read "Q 3 of 10".
QString FeaturedTestExamPage::positionText() const { return questionChip_->text() + QLatin1Char(' ') + position_->text(); }
// The cast holds because the constructor stores a CountdownChip in this member; a widget of
// another type there would break it.
QColor FeaturedTestExamPage::countdownFill() const { return static_cast<CountdownChip*>(countdownChip_)->fill(); }

void FeaturedTestExamPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page that is hidden and shown again gets another show event; starting the countdown and
    // recording the attempt belong to the first one.
    if (started_) return;
    started_ = true;
    session_->start();
    // The home's continue cards offer this attempt again (once per opening, with a user exam).
    if (!session_->userExamId().isEmpty())
        if (auto* attempts = AppScope::find<AttemptEngineServices>(this))
            attempts->smartResume().recordMockExam(session_->index() + 1, session_->test().sid.value_or(QString()),
                                                   session_->test().examName.value_or(QStringLiteral("Mock test")), session_->count(),
                                                   session_->userExamId(), session_->remainingSeconds());
}

void FeaturedTestExamPage::keyPressEvent(QKeyEvent* event) {
    // Escape goes back one question while there is one before it and asks about leaving on the
    // first. It is consumed in both cases.
    if (event->key() == Qt::Key_Escape) {
        if (session_->index() > 0) session_->previous();
        else startTask(QStringLiteral("featured exit"), confirmExit());
        return;
    }
    QWidget::keyPressEvent(event);
}

// Starts the toast without waiting for it, so it can serve directly as the handler of the
// session's message signal.
void FeaturedTestExamPage::snack(const QString& text, int ms) {
    startTask(QStringLiteral("featured snack"), BottomToast::showSnackBar(this, text, AppTokens::ink2(this), ms));
}

// Draws everything from the session's present state, so it can run at any time after construction.
// The scroll area with the question is replaced and not updated, so nothing outside may keep a
// pointer to a row in it.
void FeaturedTestExamPage::rebuild() {
    // A test without its question list reads "of 0"; otherwise the count takes two digits.
    const QString of = session_->count() == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(session_->count(), 2, 10, QLatin1Char('0'));
    // The index counts from 0 and the label from 1: index 2 in a test of 7 reads "Q 3" and "of
    // 07".
    questionChip_->setText(QStringLiteral("Q %1").arg(session_->index() + 1));
    position_->setText(QStringLiteral("of %1").arg(of));
    previous_->setActive(!session_->isFirst());
    next_->setLabel(session_->isLast() ? QStringLiteral("Submit") : QStringLiteral("Next"));
    next_->setActive(!session_->saving());
    // Either kind of review mark checks the button; the fill below tells them apart.
    mark_->setChecked(session_->markedForReview() || session_->attemptedMarkedForReview());
    guess_->setChecked(session_->guess());
    // The button may ask for its fill after the session is gone; the QPointer then reads as null,
    // the flags as unset, and the accent is used.
    mark_->setFill([s = QPointer<FeaturedTestSession>(session_)](const QObject* o) {
        return FeaturedStateColours::markButton(s && s->markedForReview(), s && s->attemptedMarkedForReview(), o);
    });
    guess_->setFill([s = QPointer<FeaturedTestSession>(session_)](const QObject* o) { return FeaturedStateColours::guessButton(s && s->guess(), o); });
    if (contentPage_) {
        // A tap on an option can lead back here while that row's handler is still running inside
        // the old page. deleteLater lets the handler return first, where a plain delete would
        // destroy the row under it. Hiding it now keeps the old and the new question from showing
        // together.
        contentPage_->hide();
        contentPage_->deleteLater();
    }
    const PageScroll page = PageScroll::make(nullptr, QMargins(Space::s16, Space::s8, Space::s16, Space::s8), Space::s8);
    const featured_list_model::FeaturedTestData* q = session_->question();
    // No question at the index leaves just this notice in the content; the labels and buttons
    // above have already been brought up to date.
    if (!q) {
        page.column->addWidget(new KitText(QStringLiteral("No filtered data available"), &AppTokens::body, page.body));
    } else {
        const ContentEnv env{ImageLoader::of(this), nullptr};
        QString text = q->questionText.value_or(QString());
        // A picture marker is text between two runs of four dashes: "Look ----a---- here" becomes
        // "Look splittedImage here", which the split cuts into "Look " and " here". The lazy match
        // ends at the nearest closing run, so two markers in one line stay two. A text without
        // markers gives one segment.
        text.replace(QRegularExpression(QStringLiteral("----(.*?)----"), QRegularExpression::MultilineOption), QStringLiteral("splittedImage"));
        const QStringList segments = text.split(QStringLiteral("splittedImage"));
        const int images = q->questionImage ? int(q->questionImage->size()) : 0;
        for (int i = 0; i < segments.size(); ++i) {
            // Stems arrive as markup: drawn by the content renderer, never with their tags showing.
            auto* stem = new SmartContent({featuredPlainSegment(segments[i]), ContentFormat::automatic, 16, false, true}, env, page.body);
            stem->setObjectName(QStringLiteral("questionText"));
            page.column->addWidget(stem);
            addQuestionImages(*q, page.column, page.body);
            if (i + 1 >= images - 1) break;
        }
        // value_or returns a temporary, and binding it to a const reference keeps it alive to the
        // end of the scope. A question without options gives an empty list, and no rows are added.
        const auto& options = q->options.value_or(QList<featured_list_model::Options>{});
        for (int i = 0; i < options.size(); ++i) {
            // With nothing chosen the session's selection is -1, which no row matches.
            const bool on = i == session_->selected();
            auto* option = new FeaturedOptionRow(options[i].value.value_or(QString()), options[i].answerTitle.value_or(QString()), on, env,
                                                 [this, i] { session_->tapOption(i); }, page.body);
            option->setObjectName(QStringLiteral("option%1").arg(i));
            page.column->addWidget(option);
            // The option's picture under it; a press opens the zoom viewer.
            const QString image = options[i].answerImage.value_or(QString());
            // An empty address counts as no picture, just like a missing one.
            if (!image.isEmpty()) {
                auto* picture = new SmartImage(image, 250, QStringLiteral("Option %1 image").arg(options[i].value.value_or(QString())), env, page.body);
                picture->setObjectName(QStringLiteral("optionImage%1").arg(i));
                picture->setAccessibleName(QStringLiteral("Option %1 image").arg(options[i].value.value_or(QString())));
                page.column->addWidget(picture);
            }
        }
    }
    // Takes up the spare height, so a short question stays at the top.
    page.column->addStretch(1);
    contentPage_ = page.area;
    // The area was made without a parent. Changing the parent hides a widget, so it has to be
    // shown explicitly once it is in the layout.
    contentPage_->setParent(this);
    content_->addWidget(contentPage_);
    contentPage_->show();
    // The panel outlines the current question, so it has to follow each move; a hidden one is
    // filled when it is next opened.
    if (panel_->isVisible()) rebuildPanel();
}

// The palette panel beside the question: a bar with Back and "Question palette", the legend
// of the six states, and one numbered cell per question in the colour of its state.
// Every image of the question, each filling the width (a press opens the zoom viewer), then
// the hint under them.
void FeaturedTestExamPage::addQuestionImages(const featured_list_model::FeaturedTestData& q, QVBoxLayout* column, QWidget* body) {
    const QStringList urls = q.questionImage.value_or(QStringList{});
    // Returns before the hint is added, so a question without pictures does not invite a tap on
    // one.
    if (urls.isEmpty()) return;
    const ContentEnv env{ImageLoader::of(this), nullptr};
    for (int i = 0; i < urls.size(); ++i) {
        auto* picture = new SmartImage(urls[i], 480, QStringLiteral("Question image %1").arg(i + 1), env, body);
        picture->setObjectName(QStringLiteral("questionImage"));
        picture->setAccessibleName(QStringLiteral("Question image %1").arg(i + 1));
        column->addWidget(picture);
    }
    auto* hint = new KitText(QStringLiteral("Tap the image to zoom In/Out"), [](const QObject* o) {
        return AppTokens::caption(o).withColor(AppTokens::muted(o));
    }, body);
    hint->setObjectName(QStringLiteral("zoomHint"));
    column->addWidget(hint);
}

// Empties the panel and fills it again, on opening, after a palette load and with each `rebuild`
// while it is open. A tap on a cell comes back here through jumpTo and `changed` while the cell's
// handler is still running, so the old widgets are hidden now and deleted later.
void FeaturedTestExamPage::rebuildPanel() {
    clearLayout(panelCells_, DroppedWidgets::hideThenDeleteLater);
    auto* bar = new QWidget(panel_);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Close palette"), bar);
    back->setObjectName(QStringLiteral("panelBack"));
    back->setAccessibleName(QStringLiteral("Close palette"));
    connect(back, &IconButton::clicked, this, [this] { panel_->hide(); });
    barRow->addWidget(back);
    barRow->addWidget(new KitText(QStringLiteral("Question palette"), [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 700); }, bar), 1);
    panelCells_->addWidget(bar);

    auto* legend = new QWidget(panel_);
    legend->setObjectName(QStringLiteral("paletteLegend"));
    auto* legendGrid = new QGridLayout(legend);
    legendGrid->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    legendGrid->setVerticalSpacing(Space::s12);
    // Two columns, filled row by row: entry 3, "Skipped", lands in row 1, column 1. `own` has no
    // entry because it stands for no state.
    const QList<QPair<DrawerColour, QString>> entries{{DrawerColour::attempted, QStringLiteral("Attempted")},
                                                      {DrawerColour::marked, QStringLiteral("Marked")},
                                                      {DrawerColour::attemptedMarked, QStringLiteral("Attempted + Marked")},
                                                      {DrawerColour::skipped, QStringLiteral("Skipped")},
                                                      {DrawerColour::guess, QStringLiteral("Guess")},
                                                      {DrawerColour::notVisited, QStringLiteral("Not visited")}};
    for (int i = 0; i < entries.size(); ++i)
        legendGrid->addWidget(featuredLegendRow(&featuredDrawerFill, entries[i].first, entries[i].second, legend), i / 2, i % 2);
    panelCells_->addWidget(legend);

    auto* cells = new QWidget(panel_);
    auto* grid = new QGridLayout(cells);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(Space::s8);
    // The cells read this list with value(i), which gives a default question past the end instead
    // of reading out of range.
    const QList<featured_list_model::FeaturedTestData> questions = session_->test().questions.value_or(QList<featured_list_model::FeaturedTestData>{});
    const int count = session_->count();
    // Four cells of 44 take 176 of the panel's 300, which leaves room for the gaps. Index 5 lands
    // in row 1, column 1 and carries the number 6.
    constexpr int kColumns = 4;
    for (int i = 0; i < count; ++i)
        grid->addWidget(new FeaturedDrawerCell(i + 1, session_->drawerColour(i),
                                               {questions.value(i).statusColor, questions.value(i).txtColor}, i == session_->index(),
                                               [this, i] { session_->jumpTo(i); }, cells),
                        i / kColumns, i % kColumns, Qt::AlignLeft);
    panelCells_->addWidget(cells);
    panelCells_->addStretch(1);
}

QCoro::Task<void> FeaturedTestExamPage::openPaletteSheet() {
    QPointer<FeaturedTestExamPage> self(this);
    PalletSection section;
    // Uses the palette entries the store holds now; this method starts no load of its own, unlike
    // the panel. Without a store the statuses are worked out from an empty list.
    const QList<int> statuses = FeaturedTestSession::palletStatuses(session_->test().questions.value_or(QList<featured_list_model::FeaturedTestData>{}),
                                                                    store() ? store()->testQuePallete() : QList<QuestionPalleteModel>{});
    for (int i = 0; i < statuses.size(); ++i) section.items << PalletItem{QString::number(i + 1), featuredStatus(statuses[i])};
    // A chosen cell moves this page: one attempt, one countdown.
    auto shown = McqQuestionPallet::show(this, session_->index(), [self](int position) {
        // The sheet's callback holds the page weakly, so a cell chosen after the page is gone does
        // nothing.
        if (self) self->session_->jumpTo(position);
    }, {section});
    co_await std::move(shown);
}

QCoro::Task<void> FeaturedTestExamPage::confirmExit() {
    QPointer<FeaturedTestExamPage> self(this);
    // "Yes" ends the attempt: its countdown stops before the category page opens over it, so no
    // time-up sheet rises later from the page left beneath.
    CustomTestCancelDialogBox::Actions onYes;
    // Holds the session weakly, because the dialog keeps this action and may run it when the page
    // no longer exists.
    onYes.disposeExamStore = [session = QPointer<FeaturedTestSession>(session_)] {
        if (session) session->stop();
    };
    auto asked = CustomTestCancelDialogBox::show(this, nullptr, nullptr, std::move(onYes));
    const bool leave = co_await std::move(asked);
    // "No" changes nothing: the countdown was not paused for the dialog, so the time spent on it
    // is used up.
    if (!self || !leave) co_return;
    // Follows the stop in the action above, and the destructor stops the session once more, so
    // stop() must stay harmless when repeated.
    session_->stop();
    if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
}

// Loads the counts, shows the sheet and waits for the answer. With `timeUp` the time left, the
// question and the Resume button are left out and Submit is the one button; what follows a
// submission is the same either way.
QCoro::Task<void> FeaturedTestExamPage::openSubmission(bool timeUp) {
    QPointer<FeaturedTestExamPage> self(this);
    TestCategoryStore* s = store();
    if (s) {
        QPointer<TestCategoryStore> guard(s);
        auto load = s->getQuestionPalleteCount(session_->userExamId());
        co_await std::move(load);
        // If the page or the store went away during the load, no sheet is opened. With no store to
        // begin with, the sheet still opens, and each count reads "0".
        if (!self || !guard) co_return;
    }
    const std::optional<QuestionPalleteCountModel> counts = s ? s->testQuePalleteCount() : std::nullopt;
    // Pads to two digits: 7 gives "07", 12 stays "12", and a counted zero gives "00". A missing
    // count gives a single "0", so the two can be told apart.
    auto two = [](const std::optional<qint64>& v) { return v ? QStringLiteral("%1").arg(*v, 2, 10, QLatin1Char('0')) : QStringLiteral("0"); };
    // Made after the await above, so the early return has no parentless widget to clean up.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("submissionSheet"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    col->addWidget(new KitText(QStringLiteral("Test Submission"), [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleMd(o), 700); }, sheet));
    // The time is written once, when the sheet is built; it does not tick while the sheet is open,
    // although the countdown goes on.
    if (!timeUp) col->addWidget(new KitText(QStringLiteral("Time Left  ") + FeaturedTestSession::hms(session_->remainingSeconds()), &AppTokens::body, sheet));
    using Count = FeaturedStateColours::Count;
    struct CountRow {
        Count state;
        QString label;
        QString count;
    };
    const QList<CountRow> rows{{Count::attempted, QStringLiteral("Attempted"), two(counts ? counts->attempted : std::nullopt)},
                               {Count::marked, QStringLiteral("Marked for Review"), two(counts ? counts->markedForReview : std::nullopt)},
                               {Count::attemptedMarked, QStringLiteral("Attempted and Marked for Review"), two(counts ? counts->attemptedMarkedForReview : std::nullopt)},
                               {Count::skipped, QStringLiteral("Skipped"), two(counts ? counts->skipped : std::nullopt)},
                               {Count::guess, QStringLiteral("Guess"), two(counts ? counts->guess : std::nullopt)},
                               {Count::notVisited, QStringLiteral("Not Visited"), two(counts ? counts->notVisited : std::nullopt)}};
    for (const CountRow& r : rows) {
        // The state's dot, its name, and its count at the right.
        auto* line = new QWidget(sheet);
        line->setObjectName(QStringLiteral("countRow"));
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(Space::s8);
        auto* dot = new KitIconView(QStringLiteral("circle"), 10, nullptr, line);
        dot->setObjectName(QStringLiteral("countDot"));
        dot->setFixedColor(FeaturedStateColours::countDot(r.state));
        dot->setProperty("dotColour", FeaturedStateColours::countDot(r.state));
        h->addWidget(dot);
        h->addWidget(new KitText(r.label, &AppTokens::body, line), 1);
        h->addWidget(new KitText(r.count, [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700); }, line));
        // Gives the row one spoken name, such as "Skipped 07", in place of separate pieces.
        line->setAccessibleName(r.label + QStringLiteral(" ") + r.count);
        col->addWidget(line);
    }
    if (!timeUp) col->addWidget(new KitText(QStringLiteral("Are you sure you want to submit the test?"), &AppTokens::body, sheet));
    auto* buttons = new QHBoxLayout;
    if (!timeUp) {
        // The value passed to close is what the await below receives: false here, true from
        // Submit.
        auto* resume = new sheet_parts::CtaButton(Kind::outline, QStringLiteral("Resume"), {}, [sheet] { kit_host::close(sheet, false); }, 44, sheet);
        buttons->addWidget(resume, 1);
    }
    auto* submit = new sheet_parts::CtaButton(Kind::primary, QStringLiteral("Submit"), {}, [sheet] { kit_host::close(sheet, true); }, 44, sheet);
    submit->setObjectName(QStringLiteral("submitButton"));
    buttons->addWidget(submit, 1);
    col->addLayout(buttons);
    auto shown = kit_host::showSheet(this, sheet, false);
    const QVariant answer = co_await std::move(shown);
    // An answer that carries no value converts to false, so it is handled like Resume.
    if (!self || !answer.toBool()) co_return;
    // The countdown ends here, after the confirmation, and not when the sheet opens; a student who
    // resumes goes on with whatever time is left by then.
    session_->stop();
    auto report = generateReport();
    co_await std::move(report);
}

QCoro::Task<void> FeaturedTestExamPage::generateReport() {
    QPointer<FeaturedTestExamPage> self(this);
    // A request made while a report is still loading ends here, so one attempt does not open two
    // report routes at once.
    if (reporting_) co_return;
    reporting_ = true;
    // Stays empty when the call throws, so the single check further down covers the failure.
    std::optional<ReportByCategoryModel> report;
    try {
        // This attempt's own report, asked for now: never one the store kept from another attempt.
        const ApiService api;
        auto call = api.reportsByExam(session_->userExamId());
        report = co_await std::move(call);
    } catch (const std::exception&) {
    }
    // Comes before the flag is cleared, because the flag is a member of the page.
    if (!self) co_return;
    // Cleared for both outcomes, so a failed load can be asked for again.
    reporting_ = false;
    if (!report) {
        snack(QStringLiteral("Couldn't load the report — try again"), 4000);
        co_return;
    }
    // The variant holds its own copy of the report, so the route's arguments do not depend on this
    // coroutine's local. The attempt's and the test's ids travel beside it, with an empty string
    // for a test without one.
    kit_host::openRoute(this, QStringLiteral("testreportscreen"),
                        QVariantMap{{"report", QVariant::fromValue(*report)},
                                    {"title", session_->test().examName.value_or(QString())},
                                    {"userexamId", session_->userExamId()},
                                    {"examId", session_->test().sId.value_or(QString())}});
}
