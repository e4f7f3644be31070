/*
 * Builds the form that names a new module and sets its question count and minutes, sends it, then
 * leaves the builder. The first show looks up the selection store and the shared lists; before
 * that the page behaves as if nothing were picked. Steppers, sliders and name edits go through
 * refresh(), which clamps both numbers to the picked bookmarks and redraws the labels, buttons and
 * Create. Create runs handleCreate(), which holds the button with creating_ while it awaits the
 * store, then either keeps the form with a toast or reloads the list and pops back.
 */
#include "app/modules/bookmark_tests/view/book_mark_configration_screen.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/bookmark_tests/store/bookmark_durations.h"
#include "app/modules/bookmark_tests/store/bookmark_tree_lists.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tinted_pill.h"

using namespace bookmark_test_parts;

// The match is exact and case-sensitive. Another kind is only upper-cased, with no space put in:
// "FooBookmark" gives "FOOBOOKMARK".
QString BookMarkConfigrationScreen::typeLabel(const QString& type) {
    if (type == QLatin1String("McqBookmark")) return QStringLiteral("MCQ BOOKMARK");
    if (type == QLatin1String("MockBookmark")) return QStringLiteral("MOCK BOOKMARK");
    return type.toUpper();
}

namespace {

// A stepper card: title, caption, the value, minus, a slider and plus, and under them the foot
// line, "1" at the left and the card's upper end (`foot`, filled at each refresh) at the right.
QWidget* configStepper(const QString& title, const QString& caption, KitText** value, QSlider** slider, QWidget** minus, QWidget** plus,
                       std::function<void(int)> step, std::function<void(int)> slide, QWidget* parent, KitText** foot) {
    // The caller gets the live widgets back through the pointer arguments. The buttons pass a
    // change of -1 or +1 to `step`, while the slider passes its new absolute value to `slide`, so
    // the two callbacks can't be swapped.
    QVBoxLayout* col = nullptr;
    QWidget* box = cardFrame(parent, &col, Space::s8);
    auto* head = new QHBoxLayout;
    head->addWidget(styledText(title, &AppTokens::titleSm, box, 800), 1);
    *value = styledText(QString(), &AppTokens::titleSm, box, 800, &AppTokens::accent);
    head->addWidget(*value);
    col->addLayout(head);
    col->addWidget(styledText(caption, &AppTokens::caption, box, 0, &AppTokens::ink2));
    auto* row = new QHBoxLayout;
    *minus = roundButton(QStringLiteral("remove"), QStringLiteral("Less ") + title, [step] { step(-1); }, box);
    row->addWidget(*minus);
    *slider = new QSlider(Qt::Horizontal, box);
    (*slider)->setAccessibleName(title);
    // The card is the connection's context object, so the callback ends with the card.
    QObject::connect(*slider, &QSlider::valueChanged, box, [slide](int v) { slide(v); });
    row->addWidget(*slider, 1);
    *plus = roundButton(QStringLiteral("add"), QStringLiteral("More ") + title, [step] { step(1); }, box);
    row->addWidget(*plus);
    col->addLayout(row);
    auto* footRow = new QHBoxLayout;
    footRow->addWidget(styledText(QStringLiteral("1"), &AppTokens::caption, box, 0, &AppTokens::ink2));
    footRow->addStretch(1);
    *foot = styledText(QString(), &AppTokens::caption, box, 0, &AppTokens::ink2);
    (*foot)->setObjectName(QStringLiteral("stepperFoot"));
    footRow->addWidget(*foot);
    col->addLayout(footRow);
    return box;
}

// Both keys are written even when the value is missing: an absent id or name becomes JSON null,
// which stays distinct from an empty string.
Json configLevel(const char* idKey, const char* nameKey, const std::optional<QString>& id, const std::optional<QString>& name) {
    Json o = Json::object();
    o[idKey] = id ? Json(id->toStdString()) : Json(nullptr);
    o[nameKey] = name ? Json(name->toStdString()) : Json(nullptr);
    return o;
}

}  // namespace

// Only builds the widgets. The store and lists are looked up at the first show, and the value
// labels stay blank until the first refresh().
BookMarkConfigrationScreen::BookMarkConfigrationScreen(QString type, QWidget* parent) : BookmarkPage(parent), type_(std::move(type)) {
    setObjectName(QStringLiteral("bookMarkConfigrationScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* band = new HeaderBand(this);
    // The count chip: white on a translucent white pill, like the band's other pills.
    chip_ = new TintedPill(QString(), &bookmark_test_parts::white, TintedPill::Style{.size = 13, .fillOpacity = 0.2, .padding = 10, .minHeight = 28}, band);
    chip_->setObjectName(QStringLiteral("pickedChip"));
    // The header's arrow goes back to the preview; every other back request (Escape, Alt+Left,
    // the window's back) is caught by the guard below.
    band->backRow(this, QStringLiteral("STEP 5/5 \u00B7 CONFIGURE"), chip_);
    keepOnOutsideBack();
    band->column()->addWidget(onBand(QStringLiteral("Configure your module"), &AppTokens::titleLg, band, 800));
    band->column()->addWidget(onBand(QStringLiteral("Name it, add a note, and dial in the question count and duration before you launch."), &AppTokens::body, band));
    page->addWidget(band);
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s12);
    scroll.body->setMaximumWidth(600);
    scroll.area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QVBoxLayout* sc = nullptr;
    QWidget* summary = cardFrame(scroll.body, &sc, Space::s4);
    sc->addWidget(styledText(typeLabel(type_), &AppTokens::overline, summary, 800, &AppTokens::accent));
    summary_ = styledText(QString(), &AppTokens::body, summary, 600);
    summary_->setObjectName(QStringLiteral("summaryLine"));
    sc->addWidget(summary_);
    scroll.column->addWidget(summary);
    scroll.column->addWidget(styledText(QStringLiteral("Module details"), &AppTokens::titleSm, scroll.body, 800));
    scroll.column->addWidget(styledText(QStringLiteral("Name of test"), &AppTokens::caption, scroll.body, 700));
    name_ = new KitTextField(QStringLiteral("e.g. Thyroid \u2014 High-Yield Revision"), scroll.body);
    name_->lineEdit()->setAccessibleName(QStringLiteral("Name of test"));
    // Create depends on the name, so each edit has to refresh the button. The description has no
    // such link because nothing in refresh() or createEnabled() reads it.
    connect(name_->lineEdit(), &QLineEdit::textChanged, this, [this] { refresh(); });
    scroll.column->addWidget(name_);
    scroll.column->addWidget(styledText(QStringLiteral("Description"), &AppTokens::caption, scroll.body, 700));
    description_ = new sheet_parts::NoteField(QStringLiteral("Add a short note so you remember what this module focuses on."), 2, 5, scroll.body);
    description_->editor()->setAccessibleName(QStringLiteral("Description"));
    scroll.column->addWidget(description_);
    scroll.column->addWidget(styledText(QStringLiteral("Shape the test"), &AppTokens::titleSm, scroll.body, 800));
    // The `v != questions_` test drops a slider signal that only repeats the held value. The
    // question buttons take steppers_ 0 and 1, the duration buttons 2 and 3; refresh() and
    // stepperEnabled() rely on that order.
    scroll.column->addWidget(configStepper(QStringLiteral("No. of Questions"), QStringLiteral("Pick how many bookmarks this module pulls into one session."),
                                           &questionValue_, &questionSlider_, &steppers_[0], &steppers_[1], [this](int d) { setQuestionCount(questions_ + d); },
                                           [this](int v) { if (v != questions_) setQuestionCount(v); }, scroll.body, &questionFoot_));
    scroll.column->addWidget(configStepper(QStringLiteral("Duration"), QStringLiteral("Set how much time you want on the clock when you run this module."),
                                           &durationValue_, &durationSlider_, &steppers_[2], &steppers_[3], [this](int d) { setDuration(minutes_ + d); },
                                           [this](int v) { if (v != minutes_) setDuration(v); }, scroll.body, &durationFoot_));
    scroll.column->addStretch();
    form_ = scroll.area;
    page->addWidget(scroll.area, 1);
    // While a step list still loads (the shared lists are busy), the body is a centred
    // progress indicator instead of the form.
    loadingView_ = new QWidget(this);
    loadingView_->setObjectName(QStringLiteral("configLoading"));
    auto* centre = new QVBoxLayout(loadingView_);
    centre->addStretch(1);
    centre->addWidget(spinnerView(loadingView_));
    centre->addStretch(1);
    loadingView_->hide();
    page->addWidget(loadingView_, 1);
    create_ = addFooterButton(page, QStringLiteral("Create Module"), QStringLiteral("rocket_launch"), QStringLiteral("createModule"));
}

void BookMarkConfigrationScreen::showEvent(QShowEvent* event) {
    BookmarkPage::showEvent(event);
    // A page can be shown many times. Without this guard each show would connect the signals again
    // and refresh() would run several times per change.
    if (started_) return;
    started_ = true;
    store_ = followSelection([this] { refresh(); });
    lists_ = AppScope::find<BookmarkTreeLists>(this);
    if (lists_) connect(lists_, &BookmarkTreeLists::isLoadingChanged, this, [this] { refresh(); });
    refresh();
}

// A test without a bookmark count adds 0, and so does a missing store: counts of 12, none and 8
// give 20.
qint64 BookMarkConfigrationScreen::selectedCount() const {
    qint64 sum = 0;
    if (store_)
        for (const auto& t : store_->selectedBookmarkTest()) sum += t.bookmarkCount.value_or(0);
    return sum;
}

// The clamp is done in 64 bits before the cast, so a huge sum can't overflow int: 250000 gives
// 100000. With nothing picked the result is 1, which keeps every later clamp range valid.
int BookMarkConfigrationScreen::upperBound() const { return int(std::clamp<qint64>(selectedCount(), 1, 100'000)); }

// Out-of-range values are pulled in, not refused: with 20 bookmarks picked, 35 becomes 20 and 0
// becomes 1. Before the store is found the bound is 1, so a value set then ends as 1.
void BookMarkConfigrationScreen::setQuestionCount(int n) {
    questions_ = std::clamp(n, 1, upperBound());
    refresh();
}

// Minutes share the question bound, so 20 picked bookmarks allow at most 20 minutes.
void BookMarkConfigrationScreen::setDuration(int minutes) {
    minutes_ = std::clamp(minutes, 1, upperBound());
    refresh();
}

// Setting a different text fires textChanged, which runs refresh(), so Create follows without a
// call here.
void BookMarkConfigrationScreen::setName(const QString& name) { name_->lineEdit()->setText(name); }
void BookMarkConfigrationScreen::setDescription(const QString& description) { description_->setText(description); }

QStringList BookMarkConfigrationScreen::footTexts() const { return {questionFoot_->text(), durationFoot_->text()}; }
QString BookMarkConfigrationScreen::chipText() const { return chip_->text(); }
QString BookMarkConfigrationScreen::summaryText() const { return summary_->text(); }

// An index outside 0 to 3 is clamped to the nearest button: 7 reads button 3 and -1 reads button
// 0.
bool BookMarkConfigrationScreen::stepperEnabled(int index) const { return steppers_[std::clamp(index, 0, 3)]->isEnabled(); }

// A name of blanks alone doesn't count. The check on selectedCount() is needed besides the one on
// questions_, because questions_ stays at least 1 even with nothing picked. While creating_ is set
// this is false, which stops a second request.
bool BookMarkConfigrationScreen::createEnabled() const {
    return store_ && !store_->isLoading() && !creating_ && !name_->text().trimmed().isEmpty() && questions_ > 0 && minutes_ > 0 && selectedCount() > 0;
}

// The name goes out as typed, since trimming is used only for the blank check. The question count
// is sent as a number but the duration as converted text. All four level lists are present even
// when empty, and "exam" is filled from the selected tests.
Json BookMarkConfigrationScreen::requestBody() const {
    Json body = Json::object();
    body["testName"] = name_->text().toStdString();
    body["Description"] = description_->text().toStdString();
    body["NumberOfQuestions"] = questions_;
    body["time_duration"] = bookmark_durations::convertMinutesToHHMMSS(minutes_).toStdString();
    Json categories = Json::array(), subcategories = Json::array(), topics = Json::array(), exams = Json::array();
    if (store_) {
        for (const auto& c : store_->selectedBookmarkCategory()) categories.push_back(configLevel("category_id", "category_name", c.categoryId, c.categoryName));
        for (const auto& s : store_->selectedBookmarkSubCategory())
            subcategories.push_back(configLevel("subcategory_id", "subcategory_name", s.subcategoryId, s.subcategoryName));
        for (const auto& t : store_->selectedBookmarkTopic()) topics.push_back(configLevel("topic_id", "topic_name", t.topicId, t.topicName));
        for (const auto& e : store_->selectedBookmarkTest()) exams.push_back(configLevel("exam_id", "exam_name", e.examId, e.examName));
    }
    body["category"] = categories;
    body["subcategory"] = subcategories;
    body["topic"] = topics;
    body["exam"] = exams;
    return body;
}

bool BookMarkConfigrationScreen::showsLoading() const { return lists_ && lists_->isLoading(); }

// Brings the whole page in line with the store and the held values. It may run before the first
// show, when store_ and lists_ are still null.
void BookMarkConfigrationScreen::refresh() {
    // The form keeps what was typed while it is hidden behind the indicator.
    form_->setVisible(!showsLoading());
    // Uses the opposite condition to the form, so one of the two fills the body at a time.
    loadingView_->setVisible(showsLoading());
    const int bound = upperBound();
    // The selection may have shrunk since the last run: with 35 questions set and picks falling
    // from 50 to 20, the count drops to 20. It doesn't climb back if the picks grow again.
    questions_ = std::clamp(questions_, 1, bound);
    minutes_ = std::clamp(minutes_, 1, bound);
    const qint64 total = selectedCount();
    // The count is padded to two digits: 7 shows as "07 picked", 120 as "120 picked".
    chip_->setText(QStringLiteral("%1 picked").arg(total, 2, 10, QLatin1Char('0')));
    summary_->setText(total < 1 ? QStringLiteral("No bookmarks picked yet") : QStringLiteral("%1 bookmarks ready for this module").arg(total));
    for (QSlider* s : {questionSlider_, durationSlider_}) {
        // Changing the range can move the slider's value and emit valueChanged, which would lead
        // back into refresh() through the setters.
        const QSignalBlocker block(s);
        // The slider's range is at least 1 to 2, even when the bound is 1. Dragging to 2 then
        // calls the setter with 2, which clamps to 1, and the setValue below puts the handle back.
        s->setRange(1, std::max(bound, 2));
    }
    {
        // Set after the ranges, because a slider cuts a value to the range it has at that moment.
        const QSignalBlocker a(questionSlider_), b(durationSlider_);
        questionSlider_->setValue(questions_);
        durationSlider_->setValue(minutes_);
    }
    // Minus stops at 1, plus at the bound: at the ends the buttons are off.
    steppers_[0]->setEnabled(questions_ > 1);
    steppers_[1]->setEnabled(questions_ < bound);
    steppers_[2]->setEnabled(minutes_ > 1);
    steppers_[3]->setEnabled(minutes_ < bound);
    questionValue_->setText(QString::number(questions_));
    durationValue_->setText(QStringLiteral("%1 min").arg(minutes_));
    questionFoot_->setText(QString::number(bound));
    durationFoot_->setText(QStringLiteral("%1   %2 max").arg(bookmark_durations::convertMinutesToHHMMSS(minutes_)).arg(bound));
    CustomButton::Props p = create_->props();
    // Shows the busy state for the store's own loading as well as for this page's request. When
    // creation isn't allowed, the tap handler below is left empty.
    p.isLoading = (store_ && store_->isLoading()) || creating_;
    p.onTap = createEnabled() ? std::function<void()>([this] { startTask(QStringLiteral("bookmark module create"), handleCreate()); })
                              : std::function<void()>();
    create_->setProps(p);
}

// The page or the store may be destroyed while the request is awaited, so both are held through
// QPointer.
QCoro::Task<void> BookMarkConfigrationScreen::handleCreate() {
    QPointer<BookMarkConfigrationScreen> self(this);
    QPointer<BookmarkNewStore> store = store_;
    // Checked again here because the method is public and can be called without the button.
    if (!createEnabled() || !store) co_return;
    creating_ = true;
    refresh();
    // The body is built from the fields at this point, so edits made during the wait don't change
    // the request.
    auto create = store->createModule(requestBody(), type_);
    const BookmarkWriteOutcome outcome = co_await std::move(create);
    // Must come before any member is touched: the page may have been closed during the wait.
    if (!self) co_return;
    creating_ = false;
    using State = BookmarkWriteOutcome::State;
    // A queued module counts as success and goes on to the dashboard. Other outcomes stay here:
    // offline has its own text, and the rest use the outcome's message or a general one when it is
    // empty.
    if (outcome.state != State::done && outcome.state != State::queued) {
        // The form stays as typed, with the reason, so nothing picked is lost.
        const QString why = outcome.state == State::offline ? QStringLiteral("You're offline. Connect to create the module.")
                            : outcome.message.isEmpty()     ? QStringLiteral("The module could not be created. Try again.")
                                                            : outcome.message;
        startTask(QStringLiteral("bookmark create toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, why));
        // creating_ is already false again, so this ends the busy state and makes Create available
        // for another try.
        refresh();
        co_return;
    }
    // This toast is given the window and not the page, because the page is popped just below.
    if (outcome.pending())
        startTask(QStringLiteral("bookmark create toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::warning(this), window(), QStringLiteral("You're offline: the module will be created once you're back online.")));
    if (store) startTask(QStringLiteral("bookmark tests list"), store->ongetAllMyCustomTestApiCall(type_));
    popAfterCreate();
}

// The loop uses only local values after `steps` is set, so it doesn't depend on this page
// surviving its own pop. It stops early when canPop() turns false: with three pops possible, an
// "McqBookmark" run makes three of its six.
void BookMarkConfigrationScreen::popAfterCreate() {
    // Back to the dashboard the builder was started from, however many steps lie between.
    if (Navigator* nav = Navigator::of(this)) {
        const int steps = type_ == QLatin1String("McqBookmark") ? 6 : 4;
        for (int i = 0; i < steps && nav->canPop(); ++i) nav->pop();
    }
}
