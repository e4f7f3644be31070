#include "app/modules/bookmark_tests/view/bookmark_instruction_screen.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/kit_color.h"
#include <QLinearGradient>

#include <QScrollArea>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/bookmark_tests/store/bookmark_paused_test.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/store/bookmark_durations.h"
#include "app/helpers/wording.h"
#include "app/modules/bookmark_tests/store/bookmark_new_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/styled_text.h"

using namespace bookmark_test_parts;

namespace {

// "I have read the instructions.": a box that is ticked (accent fill, white tick) or empty.
class BookmarkAgreeCheck : public Tappable {
public:
    BookmarkAgreeCheck(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setAccessibleName(QStringLiteral("I have read the instructions."));
        setCheckable(true);
        setMinimumHeight(40);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {260, 40}; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void nextCheckState() override {}
    // Sketch: a 22-square box at the left, then the line.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(2, (height() - 22) / 2.0, 22, 22);
        p.setPen(QPen(isChecked() ? AppTokens::accent(this) : AppTokens::borderStrong(this), 1.5));
        p.setBrush(isChecked() ? AppTokens::accent(this) : Qt::transparent);
        p.drawRoundedRect(box, 5, 5);
        if (isChecked()) KitIcon::paint(p, box, QStringLiteral("check"), AppTokens::onAccent(this), 18);
        const TextStyle st = AppTokens::body(this);
        p.setFont(st.font);
        p.setPen(st.color);
        p.drawText(QRectF(34, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, accessibleName());
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    }

private:
    std::function<void()> onTap_;
};

// The short bar over a section's title, in the brand gradient (0xFF0048D0 to 0xFF497BDC).
class InstructionSectionBar : public QWidget {
public:
    explicit InstructionSectionBar(QWidget* parent) : QWidget(parent) { setFixedSize(36, 4); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor::fromRgba(0xFF0048D0));
        g.setColorAt(1, QColor::fromRgba(0xFF497BDC));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// A pill filled with a token colour at 12 % (the marking scheme's chips).
class InstructionMarkPill : public QWidget {
public:
    InstructionMarkPill(TokenColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(colour_(this), 0.12));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    TokenColor colour_;
};

// A section card: a short bar in the brand gradient, the bold title, then its rows.
QWidget* bookmarkSection(const QString& title, const QList<QWidget*>& rows, QWidget* parent) {
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(parent, &col, Space::s8);
    auto* bar = new InstructionSectionBar(box);
    col->addWidget(bar);
    col->addWidget(styledText(title, &AppTokens::titleMd, box, 800));
    for (QWidget* r : rows) {
        r->setParent(box);
        col->addWidget(r);
    }
    return box;
}

// The time line's value: the minutes the clock will run, or in a few words why there are none
// (the words the timed test's own instructions use for such a length).
QString bookmarkLengthWording(const QString& duration) {
    const bookmark_durations::TimedLength length = bookmark_durations::timedLength(duration);
    if (length.minutes) return Wording::count(*length.minutes, QStringLiteral("minute"));
    if (length.refusal == bookmark_durations::kTooLongTime) return QStringLiteral("too long to run");
    if (length.refusal == bookmark_durations::kNoTimeSet) return QStringLiteral("not set");
    return QStringLiteral("can't be read");
}

// One instruction line after the shipped bullet.
QWidget* bookmarkBullet(const QString& line, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(Space::s8);
    auto* bullet = new AssetIcon(QStringLiteral("assets/image/bullet_icon.svg"), QStringLiteral("circle"), 14, &AppTokens::accent, row);
    bullet->setObjectName(QStringLiteral("bullet"));
    lay->addWidget(bullet, 0, Qt::AlignTop);
    auto* t = styledText(line, &AppTokens::body, row);
    t->setObjectName(QStringLiteral("bulletText"));
    lay->addWidget(t, 1);
    return row;
}

// A mark chip of the marking scheme: its picture, label and figure (when the test's marking is
// known) in its colour on that colour at 12 %.
QWidget* bookmarkMarkChip(const QString& label, const QString& figure, const QString& imagePath, TokenColor colour, QWidget* parent) {
    auto* chip = new InstructionMarkPill(colour, parent);
    chip->setObjectName(QStringLiteral("markChip"));
    chip->setAccessibleName(figure.isEmpty() ? label : label + QLatin1Char(' ') + figure);
    auto* lay = new QHBoxLayout(chip);
    lay->setContentsMargins(Space::s8, Space::s4, Space::s12, Space::s4);
    lay->setSpacing(Space::s6);
    lay->addWidget(new AssetIcon(imagePath, QStringLiteral("circle"), 16, nullptr, chip));
    lay->addWidget(styledText(label, &AppTokens::caption, chip, 700, colour));
    if (!figure.isEmpty()) {
        auto* value = styledText(figure, &AppTokens::caption, chip, 800, colour);
        value->setObjectName(QStringLiteral("markFigure"));
        lay->addWidget(value);
    }
    return chip;
}

// The chips' figures in the timed test's own wording ("+4", "-1.0"); none while the test's
// marking is not known.
QPair<QString, QString> bookmarkMarkFigures(const BookmarkTimedStart& start) {
    if (!start.marksAwarded || !start.marksDeducted) return {};
    TestExamPaperListModel marking;
    marking.marksAwarded = qRound64(*start.marksAwarded);
    marking.marksDeducted = *start.marksDeducted;
    return {test_start_rules::correctMarks(marking), test_start_rules::incorrectMarks(marking)};
}

}  // namespace

QString BookmarkInstructionScreen::headerTitle(const QString& title) {
    return title.isEmpty() ? QStringLiteral("Before you begin") : title;
}

BookmarkInstructionScreen::BookmarkInstructionScreen(BookmarkTimedStart start, QWidget* parent) : BookmarkPage(parent), start_(std::move(start)) {
    setObjectName(QStringLiteral("bookmarkInstructionScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* band = new HeaderBand(this);
    band->backRow(this, QStringLiteral("INSTRUCTIONS"));
    auto* title = onBand(headerTitle(start_.title), &AppTokens::titleLg, band, 800);
    title->setObjectName(QStringLiteral("instructionTitle"));
    title->setMaxLines(2);
    band->column()->addWidget(title);
    page->addWidget(band);
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s12);
    auto* marks = new QWidget(scroll.body);
    auto* marksRow = new QHBoxLayout(marks);
    marksRow->setContentsMargins(0, 0, 0, 0);
    marksRow->addWidget(styledText(QStringLiteral("Marking Scheme :"), &AppTokens::body, marks, 700));
    marksRow->setSpacing(Space::s8);
    const auto [correct, incorrect] = bookmarkMarkFigures(start_);
    marksRow->addWidget(bookmarkMarkChip(QStringLiteral("Correct Marks"), correct, QStringLiteral("assets/image/correct_i.svg"), &AppTokens::success, marks));
    marksRow->addWidget(bookmarkMarkChip(QStringLiteral("Incorrect Marks"), incorrect, QStringLiteral("assets/image/wrong_i.svg"), &AppTokens::danger, marks));
    marksRow->addStretch();
    QList<QWidget*> instructions{bookmarkBullet(QStringLiteral("The timer starts at the beginning of the test. The countdown at the top shows the remaining time. "
                                                              "The test auto-submits when time is up, or you can submit early."), scroll.body)};
    // The clock the test will run, read as the start reads it: the student knows the time
    // before it starts counting, and a length the start will refuse is named here too rather
    // than left out.
    QWidget* time = bookmarkBullet(QStringLiteral("Time Duration: ") + bookmarkLengthWording(start_.duration), scroll.body);
    time->setObjectName(QStringLiteral("timeDuration"));
    instructions << time;
    instructions << marks << bookmarkBullet(QStringLiteral("The Question Palette shows the status of each question."), scroll.body);
    scroll.column->addWidget(bookmarkSection(QStringLiteral("Instructions"), instructions, scroll.body));
    // The key is the timed test's own: each state drawn as the exam's palette cell of that state,
    // so the colours read here are the ones the exam's legend and palette show.
    const QList<QWidget*> key = timed_exam::createStatusKeyRows(scroll.body);
    for (QWidget* row : key) row->setObjectName(QStringLiteral("statusPoint"));
    scroll.column->addWidget(bookmarkSection(QStringLiteral("Status Key"), key, scroll.body));
    scroll.column->addWidget(bookmarkSection(
        QStringLiteral("Navigation"),
        {bookmarkBullet(QStringLiteral("Click a question number in the Question Palette to jump directly to it. Progress will be saved automatically."), scroll.body)},
        scroll.body));
    scroll.column->addStretch();
    page->addWidget(scroll.area, 1);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    agree_ = new BookmarkAgreeCheck([this] { setAgreed(!agreed_); }, bar);
    row->addWidget(agree_, 1);
    auto* go = accentButton(QStringLiteral("Start Exam"), QStringLiteral("play_arrow"),
                            [this] { startTask(QStringLiteral("bookmark timed start"), onStartTapped()); }, bar);
    go->setObjectName(QStringLiteral("startExam"));
    go->setMaximumWidth(360);
    row->addWidget(go, 1);
    go_ = go;
    page->addWidget(bar);
}

void BookmarkInstructionScreen::showEvent(QShowEvent* event) {
    BookmarkPage::showEvent(event);
    readPausedTest();
}

// A re-attempt chosen while the test's last attempt is still paused would otherwise start a
// second attempt beside it: the paused one is offered instead, with nothing to confirm (its
// rules were read when it began).
void BookmarkInstructionScreen::readPausedTest() {
    auto* services = AppScope::find<AttemptEngineServices>(this);
    paused_.reset();
    if (services) {
        try {
            BookmarkLaunch test;
            test.type = start_.type;
            test.testId = start_.customTestId;
            test.isAll = start_.isAllQSolve;
            paused_ = bookmark_paused_test::of(services->sessions().listResumable(), test);
        } catch (const std::exception&) {
            // An unreadable store offers nothing to resume: the start stays as it is.
        }
    }
    const QString label = paused_ ? QStringLiteral("Resume Test") : QStringLiteral("Start Exam");
    CustomButton::Props props = go_->props();
    if (props.text != label) {
        props.text = label;
        go_->setProps(props);
        go_->setAccessibleName(label);
    }
    agree_->setVisible(!paused_);
}

void BookmarkInstructionScreen::setAgreed(bool agreed) {
    agreed_ = agreed;
    agree_->setChecked(agreed);
    agree_->update();
}

void BookmarkInstructionScreen::say(const QString& message, bool danger) {
    const QColor colour = danger ? AppTokens::danger(this) : AppTokens::accent(this);
    startTask(QStringLiteral("bookmark instruction toast"), BottomToast::showBottomToastOverlay(colour, this, message));
}

// A reason the student has to read before going back: the kit's reading length, not a short toast.
void BookmarkInstructionScreen::sayAtLength(const QString& message) {
    startTask(QStringLiteral("bookmark instruction refusal"),
              BottomToast::showSnackBar(this, message, AppTokens::danger(this), BottomToast::kReadMs));
}

QCoro::Task<void> BookmarkInstructionScreen::onStartTapped() {
    QPointer<BookmarkInstructionScreen> self(this);
    if (paused_ && !starting_) {
        starting_ = true;
        auto resumed = bookmark_test_parts::resumePausedTest(this, *paused_, [self](const QString& message) {
            if (self) self->say(message);
        });
        co_await std::move(resumed);
        if (self) starting_ = false;
        co_return;
    }
    if (!agreed_) {
        say(QStringLiteral("Please agree to instructions"));
        co_return;
    }
    if (starting_) co_return;
    // A length the exam clock can't run is refused here, before any question is fetched or any
    // attempt made on the server: an exam opened on it would only say it can't be started, with
    // an attempt left open behind it.
    const bookmark_durations::TimedLength length = bookmark_durations::timedLength(start_.duration);
    QPointer<BookmarkNewStore> store = AppScope::find<BookmarkNewStore>(this);
    if (!length.minutes || !store) {
        sayAtLength(length.refusal.isEmpty() ? bookmark_durations::kNoTimeSet : length.refusal);
        co_return;
    }
    const std::optional<int> minutes = length.minutes;
    starting_ = true;
    QPointer<QWidget> box = timed_exam::openLoadingBox(this);
    const auto finish = [&](const QString& message) {
        if (box) kit_host::close(box);
        if (!self) return;
        starting_ = false;
        if (!message.isEmpty()) say(message);
    };
    auto fetch = store->ongetBookmarkMacqQuestionsListApiCall(start_.userExamType, start_.poolId(), start_.isAllQSolve,
                                                              start_.mockQuestions(), start_.customQuestions());
    const QList<test_data::TestData> questions = co_await std::move(fetch);
    if (!self || !store) co_return finish({});
    if (!store->isConnected()) co_return finish(QStringLiteral("You're offline. Connect to start the test."));
    if (questions.isEmpty()) co_return finish(QStringLiteral("There are no questions in this pool yet."));
    const QDateTime begin = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    const QDateTime end = begin.addSecs(qint64(*minutes) * 60);
    auto create = store->onCreateCustomeExamApiCall(start_.type, start_.body(begin, end));
    const std::optional<Json> reply = co_await std::move(create);
    if (!self) co_return finish({});
    const QString id = reply && reply->is_object() && (*reply)["_id"].is_string() ? QString::fromStdString((*reply)["_id"].get<std::string>()) : QString();
    if (id.isEmpty()) co_return finish(QStringLiteral("The test could not be started. Try again in a moment."));
    finish({});
    if (auto* exam = AppScope::find<ExamStore>(this)) exam->setData(questions, start_.type);
    ExamLaunch launch;
    launch.id = id;
    launch.userexamId = id;
    launch.remainingTime = length.clockText;
    launch.examName = start_.title;
    launch.type = start_.type;
    launch.customTestId = start_.customTestId;
    launch.isAllQSolve = start_.isAllQSolve;
    kit_host::openRoute(this, QStringLiteral("examScreen"), launch.toArguments());
}
