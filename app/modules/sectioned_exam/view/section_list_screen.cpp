/*
 * Lists the sections of a mock as painted cards and opens the next one from a single start button.
 * The first show finds the two stores and loads the list; the reply fills nextSection_, which
 * drives the button and, mid-attempt or on resume, an automatic start. Starting a section fetches
 * its questions, registers it with the server, mirrors the attempt into the exam engine and
 * replaces this page with the exam. Those steps are coroutines, so the page may be gone after any
 * wait and is checked through a QPointer before its members are touched again.
 */
#include "app/modules/sectioned_exam/view/section_list_screen.h"

#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <limits>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/store/section_screen_rules.h"
#include "app/modules/sectioned_exam/view/section_notice_dialog.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;
namespace rules = section_screen_rules;

namespace {
namespace section_list_detail {

// Drops the route's result so that the push can be run as a task without a value. The task is
// taken by value, which keeps it in this coroutine's frame until the page it opened has closed.
QCoro::Task<void> ignoreHubRoute(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

// Whether a field of the test store was written while a request ran: a store that was offline
// sends nothing and leaves the last reply in place, which must not be taken for this one.
class FieldWatch {
public:
    // Build it before the request goes out, since a write made earlier is not seen. The lambda
    // holds this, so the object must stay at one address; the callers construct it in place inside
    // an optional for that reason.
    FieldWatch(TestCategoryStore* store, TestCategoryStore::Field field) {
        connection_ = QObject::connect(store, &TestCategoryStore::changed, store, [this, field](TestCategoryStore::Field f) {
            if (f == field) written_ = true;
        });
    }
    // Cuts the link before written_ goes away; the store outlives a watch and would otherwise
    // write through a dangling pointer at its next change.
    ~FieldWatch() { QObject::disconnect(connection_); }
    bool written() const { return written_; }

private:
    QMetaObject::Connection connection_;
    bool written_ = false;
};

// One section card: the icon box, "Section X", its time and size, the progress bar, the unlock
// hint and the status pill.
class HubSectionCard : public QWidget {
public:
    // The third row (bar or unlock hint) is painted between y = 68 and y = 88, which an 80-pixel
    // card would cut off, so a card that has one is 104 high. The card never changes after this:
    // new data means new cards from rebuildCards.
    HubSectionCard(rules::HubCard card, QWidget* parent) : QWidget(parent), c_(std::move(card)) {
        setFixedHeight(c_.showProgress || !c_.unlockHint.isEmpty() ? 104 : 80);
        setAccessibleName(QStringLiteral("%1, %2, %3").arg(c_.title, c_.pill, c_.questions));
        // The effect fades the whole card, border and pill included, on top of the muted tone that
        // paintEvent picks. The widget takes ownership of it.
        if (c_.locked) {
            auto* dim = new QGraphicsOpacityEffect(this);
            dim->setOpacity(0.72);
            setGraphicsEffect(dim);
        }
    }

protected:
    // Sketch: [▶]  Section A                         (Active)
    //              ⏱ 00:30:00   ? 5 Questions
    //              [=======-----]  3 / 5          or   🔒 Unlocks after Section A
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool active = !c_.completed && !c_.locked;
        // Completed is tested before locked here and in both icon choices, so a section that is
        // both shows as completed, though still dimmed.
        const QColor tone = c_.completed ? AppTokens::success(this) : c_.locked ? AppTokens::muted(this) : AppTokens::accent(this);
        p.setPen(QPen(active ? kit_color::at(AppTokens::accent(this), 0.6) : AppTokens::border(this), active ? 1.4 : 1));
        p.setBrush(AppTokens::surface(this));
        // The inset of 0.7 is half of the 1.4 pen, which keeps the thicker outline of an active
        // card inside the widget instead of clipped at its edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 16, 16);
        const QRectF iconBox(16, 16, 44, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(active ? AppTokens::accent(this) : kit_color::at(tone, 0.14));
        p.drawRoundedRect(iconBox, 12, 12);
        const QString icon = c_.completed ? QStringLiteral("check") : c_.locked ? QStringLiteral("lock") : QStringLiteral("play_arrow");
        KitIcon::paint(p, iconBox, icon, active ? AppTokens::onAccent(this) : tone, 22);

        const QString pill = c_.pill;
        const TextStyle pillStyle = AppTokens::base(this, 700, 12);
        // The 34 is the room around the text: 26 on the left for the icon and its gaps, 8 on the
        // right, matching the insets used when the text is drawn. A text 40 wide gives a pill of
        // 74.
        const double pw = QFontMetricsF(pillStyle.font).horizontalAdvance(pill) + 34;
        const QRectF pillRect(width() - 16 - pw, 18, pw, 26);
        p.setBrush(kit_color::at(tone, 0.14));
        p.drawRoundedRect(pillRect, 13, 13);
        const QString pillIcon = c_.completed ? QStringLiteral("check") : c_.locked ? QStringLiteral("lock") : QStringLiteral("play_arrow");
        KitIcon::paint(p, QRectF(pillRect.left() + 8, pillRect.top() + 6, 14, 14), pillIcon, tone, 14);
        p.setFont(pillStyle.font);
        p.setPen(tone);
        p.drawText(pillRect.adjusted(26, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, pill);

        // The icon box ends at 16 + 44 = 60, so the text column starts at 74, and the title,
        // caption row, bar and hint all line up on it.
        const double x = iconBox.right() + 14;
        const TextStyle title = AppTokens::base(this, 700, 16);
        p.setFont(title.font);
        p.setPen(title.color);
        // The title stops 8 pixels before the pill. On a card 400 wide with a pill of 74, the pill
        // starts at 310 and the title gets 310 - 74 - 8 = 228 pixels before it is elided.
        p.drawText(QRectF(x, 14, pillRect.left() - x - 8, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(title.font).elidedText(c_.title, Qt::ElideRight, int(pillRect.left() - x - 8)));
        const TextStyle caption = AppTokens::caption(this);
        p.setFont(caption.font);
        // A running left edge for the caption row. Without a duration the question count starts at
        // x; with one 60 wide it moves to 74 + 18 + 60 + 16 = 168.
        double lx = x;
        const QColor muted = AppTokens::muted(this);
        if (!c_.duration.isEmpty()) {
            KitIcon::paint(p, QRectF(lx, 42, 14, 14), QStringLiteral("schedule"), muted, 14);
            p.setPen(muted);
            p.drawText(QRectF(lx + 18, 40, 90, 18), Qt::AlignLeft | Qt::AlignVCenter, c_.duration);
            lx += 18 + QFontMetricsF(caption.font).horizontalAdvance(c_.duration) + 16;
        }
        KitIcon::paint(p, QRectF(lx, 42, 14, 14), QStringLiteral("help_outline"), muted, 14);
        p.setPen(muted);
        p.drawText(QRectF(lx + 18, 40, 160, 18), Qt::AlignLeft | Qt::AlignVCenter, c_.questions);

        if (c_.showProgress) {
            // The 90 leaves room for an 8-pixel gap, 70 for the progress text and a 12-pixel
            // margin. On a card 400 wide the track runs from 74 to 310 and the text from 318 to
            // 388.
            const QRectF track(x, 74, width() - x - 90, 8);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface3(this));
            p.drawRoundedRect(track, 4, 4);
            // A section under way fills in the bright green of progress, a finished one in the
            // theme's success colour.
            p.setBrush(c_.completed ? AppTokens::success(this) : ThemeManager::progressGreen());
            // The fraction is not clamped here, so hubCard has to deliver at most 1 or the fill
            // would run past the track. At 0.6 a track of 236 is filled for 141.6 pixels; at zero
            // nothing is drawn, not even the rounded ends.
            if (c_.progress > 0) p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * c_.progress, track.height()), 4, 4);
            p.setPen(AppTokens::ink2(this));
            p.drawText(QRectF(track.right() + 8, 68, 70, 20), Qt::AlignLeft | Qt::AlignVCenter, c_.progressText);
        } else if (!c_.unlockHint.isEmpty()) {
            KitIcon::paint(p, QRectF(x, 72, 14, 14), QStringLiteral("lock_clock"), muted, 14);
            p.setPen(muted);
            p.drawText(QRectF(x + 18, 70, width() - x - 30, 18), Qt::AlignLeft | Qt::AlignVCenter, c_.unlockHint);
        }
    }

private:
    rules::HubCard c_;
};

}  // namespace section_list_detail
}  // namespace

using namespace section_list_detail;

// Only builds the widgets; the stores are looked up in showEvent. Until then nextSection_ is empty
// and the start button is inactive.
SectionListScreen::SectionListScreen(SectionHubArgs args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("SectionListScreen"));
    setAccessibleName(QStringLiteral("Exam sections"));
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    headerRow->setSpacing(Space::s12);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                               [this] { startTask(QStringLiteral("SectionListScreen.exit"), confirmExit()); }, 40, header);
    back->setFixedWidth(44);
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    headerRow->addWidget(back);
    auto* title = new KitText(rules::hubTitle(args_.paper), [](const QObject* c) { return AppTokens::appBarTitle(c); }, header);
    title->setSingleLine();
    headerRow->addWidget(title, 1);
    column->addWidget(header);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // No parent is needed: the scroll area takes ownership in setWidget below.
    cardsPage_ = new QWidget;
    auto* centre = new QHBoxLayout(cardsPage_);
    centre->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    auto* list = new QWidget(cardsPage_);
    list->setMaximumWidth(720);
    cards_ = new QVBoxLayout(list);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->setSpacing(Space::s12);
    // The stretch takes the spare height, so a short list stays at the top instead of spreading
    // out.
    cards_->addStretch(1);
    centre->addStretch(1);
    centre->addWidget(list, 10);
    centre->addStretch(1);
    scroll->setWidget(cardsPage_);
    // Has to follow setWidget, which turns the background fill on. With it off here and on the
    // viewport, the scaffold colour from paintEvent shows through.
    cardsPage_->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    bottom_ = new QWidget(this);
    auto* bottomRow = new QHBoxLayout(bottom_);
    bottomRow->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s16);
    // The section is read at the moment of the press, so a reload since the button was built is
    // taken into account.
    start_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Start Section"), QStringLiteral("play_arrow"), [this] {
        if (nextSection_) startTask(QStringLiteral("SectionListScreen.start"), startSection(*nextSection_));
    }, 52, bottom_);
    start_->setMaximumWidth(720);
    bottomRow->addWidget(start_);
    column->addWidget(bottom_);
    setFocusProxy(start_);
    // Comes last because it uses both bottom_ and start_.
    refreshStart();
}

// Qt sends a show event each time the page reappears, so begun_ keeps the connections and the
// first load from being made twice.
void SectionListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (begun_) return;
    begun_ = true;
    testStore_ = AppScope::find<TestCategoryStore>(this);
    store_ = AppScope::find<SectionExamStore>(this);
    // Without either store nothing is loaded and the button stays inactive, as nextSection_ is
    // never filled.
    if (!testStore_ || !store_) {
        qCWarning(lcSectionedExam) << "section hub without its stores";
        return;
    }
    // Connected before the load starts, so its loading state and its reply both reach the page.
    // The rebuild just below shows whatever list the store already holds while the new one is on
    // its way.
    connect(testStore_, &TestCategoryStore::isLoadingChanged, this, &SectionListScreen::refreshStart);
    connect(testStore_, &TestCategoryStore::changed, this, [this](TestCategoryStore::Field f) {
        if (f == TestCategoryStore::Field::getSectionList) rebuildCards();
    });
    rebuildCards();
    startTask(QStringLiteral("SectionListScreen.init"), initializeData());
}

QCoro::Task<void> SectionListScreen::initializeData() {
    QPointer<SectionListScreen> self(this);
    // The chain handed in by the caller is what startEngineMirror seeds the engine from; it is
    // kept apart from the list the server returns and has to be set before a section starts.
    chain_ = args_.sectionsList;
    auto load = getSectionList();
    co_await std::move(load);
    // The page may have been destroyed during the wait, and emitting or reading a member would
    // then touch freed memory. The same check follows the other waits in this class.
    if (!self) co_return;
    emit listLoaded();
    // A student in the middle of a strict mock, or resuming one, does not have to press the
    // button. The section is tested again inside the timer, and the timer is dropped if the page
    // is destroyed first.
    if ((args_.midStrictMockAttempt() || args_.isResuming) && nextSection_) {
        // After the first frame, and only while this hub is still the page shown.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && nextSection_) startTask(QStringLiteral("SectionListScreen.autoStart"), startSection(*nextSection_));
        });
    }
}

QCoro::Task<void> SectionListScreen::getSectionList() {
    QPointer<SectionListScreen> self(this);
    if (!testStore_ || !store_) co_return;
    auto load = testStore_->onGetSectionListApiCall(args_.paper.sId.value_or(QString()), args_.userexamId);
    co_await std::move(load);
    if (!self || !store_) co_return;
    const QList<GetSectionListModel> sections = testStore_->getSectionList();
    // The exam store gets the same list, so the screen that follows can work from it.
    store_->setSectionList(sections);
    // If the rule finds no next section, the earlier choice is kept.
    if (const auto next = rules::nextSection(sections)) nextSection_ = next;
    if (rules::isLastSection(sections)) isLastSection_ = true;
    rebuildCards();
    refreshStart();
}

void SectionListScreen::rebuildCards() {
    // Runs on first show, on each change of the section list and after a load, so it starts over
    // from the store's current list and keeps nothing of the old cards.
    if (!testStore_) return;
    // The closing stretch goes with the rest and comes back, so new cards sit above it.
    clearLayout(cards_, DroppedWidgets::hideThenDeleteLater);
    cards_->addStretch(1);
    cardTitles_.clear();
    const QList<GetSectionListModel> sections = testStore_->getSectionList();
    emptyText_ = sections.isEmpty() ? QStringLiteral("No sections available") : QString();
    if (sections.isEmpty()) {
        auto* empty = new KitText(emptyText_, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, cardsPage_);
        empty->setAlignment(Qt::AlignHCenter);
        cards_->insertWidget(0, empty);
        return;
    }
    for (int i = 0; i < sections.size(); ++i) {
        const rules::HubCard card = rules::hubCard(sections, i);
        cardTitles_ << card.title;
        // Inserting at i keeps the list's order and pushes the stretch down: three sections take
        // places 0, 1 and 2 and the stretch ends at 3.
        cards_->insertWidget(i, new HubSectionCard(card, cardsPage_));
    }
}

QStringList SectionListScreen::cardTitles() const { return cardTitles_; }
QString SectionListScreen::emptyText() const { return emptyText_; }

// Derives the button's whole state from nextSection_, starting_ and the store's loading flag. Call
// it after changing either member, as nothing else carries the change to the button.
void SectionListScreen::refreshStart() {
    // Only an explicit true hides the bar. A completion flag that is missing or false leaves it
    // visible, and so does having no next section, in which case the button shows but is inactive.
    const bool hidden = nextSection_ && nextSection_->isCompleteSection == std::optional<bool>(true);
    bottom_->setVisible(!hidden);
    start_->setLabel(QStringLiteral("Start Section ") + (nextSection_ ? nextSection_->section.value_or(QString()) : QString()));
    // The trim matters when the section has no name: the label then ends in a space, which a
    // screen reader's text should not carry.
    start_->setAccessibleName(start_->label().trimmed());
    start_->setLoading(starting_ || (testStore_ && testStore_->isLoading()));
    start_->setActive(nextSection_.has_value());
}

// The toast runs as a task of its own, so the caller goes on without waiting for it to close.
void SectionListScreen::toast(const QString& message, const QColor& colour) {
    startTask(QStringLiteral("SectionListScreen.toast"), BottomToast::showBottomToastOverlay(colour, this, message));
}

// Takes the section by value, because nextSection_ may be replaced by a reload while the requests
// are running.
QCoro::Task<void> SectionListScreen::startSection(GetSectionListModel section) {
    QPointer<SectionListScreen> self(this);
    // The button and the automatic start can both arrive here; starting_ lets the first through
    // and turns the second away before it sends a request.
    if (!testStore_ || !store_ || starting_) co_return;
    starting_ = true;
    refreshStart();
    const QString paperId = args_.paper.sId.value_or(QString());
    const QString sectionId = section.sectionId.value_or(QString());

    std::optional<FieldWatch> questionsWatch(std::in_place, testStore_, TestCategoryStore::Field::sectionExamPaperData);
    auto loadQuestions = testStore_->onGetSectionExamPaperDataApiCall(paperId, sectionId);
    co_await std::move(loadQuestions);
    if (!self || !testStore_ || !store_) co_return;
    // Questions left from an earlier request (no connection) are not this section's.
    QList<test_data::TestData> questions;
    // The questions stay empty when the field was not written, which leads to the "not found"
    // toast further down rather than to another section's paper.
    if (questionsWatch->written())
        for (const SectionExamPaperDataModel& q : testStore_->sectionExamPaperData()) questions << rules::toAttemptQuestion(q);
    questionsWatch.reset();
    // Must come before startEngineMirror and the exam arguments, which both read the questions
    // from args_.paper.
    args_.paper.test = questions;
    // The overall time is passed only for the first section; once there is a prior section marker,
    // the store gets no total.
    if (!questions.isEmpty())
        store_->setSectionData(questions, args_.paper, args_.priorSectionMarker ? std::nullopt : rules::effectiveTotalHms(args_.paper));

    std::optional<FieldWatch> createWatch(std::in_place, testStore_, TestCategoryStore::Field::startSectionMasterExam);
    auto create = testStore_->startCreateSectionMaterExam(args_.userexamId, sectionId);
    co_await std::move(create);
    if (!self || !testStore_ || !store_) co_return;
    // Read before the reset, which destroys the watch and its flag.
    const bool created = createWatch->written();
    createWatch.reset();
    // Cleared before the outcome is examined, so each failure below leaves a button that can be
    // pressed again.
    starting_ = false;
    refreshStart();
    if (questions.isEmpty()) {
        toast(QStringLiteral("Exam Paper Not Found!"), ThemeManager::redAlert());
        co_return;
    }
    const auto& reply = testStore_->startSectionMasterExam();
    // The stored reply is consulted only if this request wrote it. Otherwise an error left by an
    // earlier request would be shown for this one.
    const QString message = created && reply && reply->err ? reply->err->message.value_or(QString()) : QString();
    if (!message.isEmpty()) {
        toast(message, AppTokens::danger(this));
        co_return;
    }
    // No reply to this request (no connection): the section was not registered, so it does not
    // open; the student can start it again.
    if (!created) {
        toast(SectionExamStore::kOfflineMessage, AppTokens::danger(this));
        co_return;
    }
    // Runs only once the server has accepted the section, so a refused start leaves the engine as
    // it was.
    startEngineMirror(section);

    SectionExamArgs exam;
    exam.paper = args_.paper;
    exam.id = paperId;
    exam.userexamId = args_.userexamId;
    exam.isTrend = false;
    exam.isLastSection = isLastSection_;
    exam.sectionData = section;
    exam.isFirstSection = !args_.priorSectionMarker.has_value();
    exam.sectionsList = args_.sectionsList;
    exam.isResuming = args_.isResuming;
    exam.resumeQuestionIndex = args_.resumeQuestionIndex;
    exam.resumeElapsedSeconds = args_.resumeElapsedSeconds;
    exam.resumeWallClockElapsedSeconds = args_.resumeWallClockElapsedSeconds;
    // The values copied above stand for a fresh start; on a resume the three places and times are
    // overwritten here with ones weighed against the server's clock.
    if (args_.isResuming) {
        // A strict mock's clocks run while it is away: the section goes on from when the server
        // started it, never with more time than that leaves, whatever the device last counted;
        // and a section the server closed meanwhile leaves its place behind it.
        const auto server = rules::serverElapsed(testStore_->getSectionList(), reply ? reply->createdAt : std::nullopt, Clock::now());
        // Falls back to the section's own elapsed time when no wall-clock count was kept: a wall
        // clock of 0 with 90 seconds elapsed gives 90.
        const qint64 deviceOverall = args_.resumeWallClockElapsedSeconds > 0 ? args_.resumeWallClockElapsedSeconds : args_.resumeElapsedSeconds;
        const rules::SectionResume place = rules::sectionResume(section, server, args_.resumeQuestionIndex, args_.resumeElapsedSeconds, deviceOverall);
        // The elapsed times are 64-bit while the exam arguments take an int; capping first keeps a
        // very long absence from wrapping round to a negative time.
        constexpr qint64 kMost = std::numeric_limits<int>::max();
        exam.resumeQuestionIndex = place.questionIndex;
        exam.resumeElapsedSeconds = int(std::min(place.sectionElapsed, kMost));
        exam.resumeWallClockElapsedSeconds = int(std::min(place.overallElapsed, kMost));
        exam.sectionCreatedAt = reply ? reply->createdAt : std::nullopt;
    }
    Navigator* nav = Navigator::of(this);
    if (!nav) co_return;
    // Replaces the hub instead of covering it, so going back from the exam does not land here. The
    // push runs as a separate task, because its result comes only when the exam page closes.
    startTask(QStringLiteral("SectionListScreen.open"),
              ignoreHubRoute(nav->pushReplacementNamed(sectioned_exam::kExamRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(exam)}})));
}

// Copies the attempt into the shared exam engine. It is an extra to the exam itself: a missing
// service, an empty id or an empty chain just skips it, and a standard exception is logged so that
// startSection still opens the exam.
void SectionListScreen::startEngineMirror(const GetSectionListModel& section) {
    try {
        if (args_.userexamId.isEmpty() || chain_.isEmpty()) return;
        auto* services = AppScope::find<AttemptEngineServices>(this);
        if (!services) return;
        ExamEngine& engine = services->engine();
        // Later sections of the same attempt arrive here too. Starting again would replace the
        // state the engine already holds, so an engine with this attempt id is left alone.
        if (engine.state() && engine.state()->attemptId == args_.userexamId) return;
        const QString name = args_.paper.examName.value_or(QString());
        engine.startNewAttempt(args_.userexamId, args_.userexamId, name.isEmpty() ? QStringLiteral("Mock test") : name, true,
                               rules::engineSeeds(chain_, section.sectionId.value_or(QString()), args_.paper.test.value_or(QList<test_data::TestData>())));
    } catch (const std::exception& e) {
        qCWarning(lcSectionedExam).noquote() << "[AACL] section ExamEngine start failed: " << e.what();
    }
}

// In the middle of a strict mock this only shows a notice and never leaves. Otherwise it asks
// first, and a yes clears the page stack before opening the mock home.
QCoro::Task<void> SectionListScreen::confirmExit() {
    QPointer<SectionListScreen> self(this);
    if (args_.midStrictMockAttempt()) {
        auto shown = SectionNoticeDialog::notice(this, section_texts::kMockInProgress, section_texts::kHubBackText, section_texts::kContinueExam);
        co_await std::move(shown);
        co_return;
    }
    auto asked = SectionNoticeDialog::askExit(this);
    const bool leave = co_await std::move(asked);
    if (!self || !leave) co_return;
    Navigator* nav = Navigator::of(this);
    if (!nav) co_return;
    // The predicate accepts no route, so the popping has no page to stop at. After it only the
    // local nav is used, since this page is among those being closed.
    nav->popUntil([](const PageRoutePtr&) { return false; });
    startTask(QStringLiteral("SectionListScreen.home"), ignoreHubRoute(nav->pushNamed(QStringLiteral("mockexamhome"))));
}

// These keys differ from the header's back button after a fresh start: the button goes through
// confirmExit and asks, while Escape or Back pops the page without a question.
void SectionListScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        // Between sections the hub stays; after a fresh start back simply closes it.
        if (args_.midStrictMockAttempt()) startTask(QStringLiteral("SectionListScreen.back"), confirmExit());
        else if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SectionListScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
