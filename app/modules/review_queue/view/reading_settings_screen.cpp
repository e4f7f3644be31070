/*
 * Builds a scrolling column of switches and sliders and ties each one to a setter of the
 * preferences. Data makes a round trip: a control changes, its handler writes the new value to the
 * store, and refresh() reads all values back into the controls and their texts. The store is first
 * read when the screen is shown, so until then the controls have their initial states and the
 * value texts are empty.
 */
#include "app/modules/review_queue/view/reading_settings_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/reading_prefs.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

// The order matters: controls are built first, then the fixed subtitles are set, and signals are
// connected last. Setting a slider's range can change its value and emit valueChanged, which must
// not reach the store during construction.
ReadingSettingsScreen::ReadingSettingsScreen(ReadingPrefs* readingPrefs, QWidget* parent) : QWidget(parent), prefs_(readingPrefs) {
    setObjectName(QStringLiteral("readingSettingsScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(review_view_parts::appBar(this, QStringLiteral("Reading & study preferences")));
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s8);
    QWidget* body = scroll.body;
    QVBoxLayout* col = scroll.column;
    col->addWidget(review_view_parts::sectionLabel(QStringLiteral("🧘 Focus & flow"), body));
    focus_ = addSwitch(body, col, QStringLiteral("Focus mode"), nullptr);
    advance_ = addSwitch(body, col, QStringLiteral("Auto-advance after answer"), &advanceSubtitle_);
    seconds_ = addSlider(body, col, ReadingPrefs::kMinAdvanceSeconds, ReadingPrefs::kMaxAdvanceSeconds, 1, &secondsValue_);
    // The row that addSlider() made around the slider and its value text. refresh() hides this
    // row, so both disappear together.
    secondsRow_ = seconds_->parentWidget();
    seconds_->setAccessibleName(QStringLiteral("Auto-advance delay"));
    col->addWidget(review_view_parts::sectionLabel(QStringLiteral("⚡ Speed reading"), body));
    speed_ = addSwitch(body, col, QStringLiteral("Speed-reading mode"), &speedSubtitle_);
    wpm_ = addSlider(body, col, ReadingPrefs::kMinWpm, ReadingPrefs::kMaxWpm, 25, &wpmValue_);
    wpmRow_ = wpm_->parentWidget();
    wpm_->setAccessibleName(QStringLiteral("Reading pace"));
    col->addWidget(review_view_parts::sectionLabel(QStringLiteral("🧠 Metacognition"), body));
    confidence_ = addSwitch(body, col, QStringLiteral("Prompt for confidence before reveal"), nullptr);
    col->addWidget(review_view_parts::sectionLabel(QStringLiteral("🔊 Audio"), body));
    tts_ = addSwitch(body, col, QStringLiteral("Auto-start TTS on explanation open"), nullptr);
    col->addStretch(1);
    root->addWidget(scroll.area, 1);

    // Fixed subtitles; the two that carry a value are set by refresh().
    auto subtitleOf = [](KitSwitch* s) { return s->parentWidget()->findChild<KitText*>(QStringLiteral("subtitle")); };
    subtitleOf(focus_)->setText(QStringLiteral("Hide top bar + nav · full-screen MCQ"));
    subtitleOf(confidence_)->setText(QStringLiteral("Captures pre-reveal confidence for calibration analytics"));
    subtitleOf(tts_)->setText(QStringLiteral("Reads the explanation aloud when answer is revealed"));

    connect(focus_, &KitSwitch::toggled, this, [this](bool on) { prefs()->setFocusMode(on); refresh(); });
    connect(advance_, &KitSwitch::toggled, this, [this](bool on) { prefs()->setAutoAdvance(on); refresh(); });
    connect(speed_, &KitSwitch::toggled, this, [this](bool on) { prefs()->setSpeedReading(on); refresh(); });
    connect(confidence_, &KitSwitch::toggled, this, [this](bool on) { prefs()->setPromptConfidence(on); refresh(); });
    connect(tts_, &KitSwitch::toggled, this, [this](bool on) { prefs()->setTtsAutoStart(on); refresh(); });
    connect(seconds_, &QSlider::valueChanged, this, [this](int v) { prefs()->setAutoAdvanceSeconds(v); refresh(); });
    // Dragging passes every whole value: the pace keeps to its steps of 25.
    connect(wpm_, &QSlider::valueChanged, this, [this](int v) {
        // Rounds to the nearest step counted from the minimum, using integer division. A value 37
        // above the minimum gives (37 + 12) / 25 = 1 and is saved as 25 above it; 38 gives 50 / 25
        // = 2 and is saved as 50 above. refresh() then moves the handle to the saved value.
        prefs()->setWpm(ReadingPrefs::kMinWpm + (v - ReadingPrefs::kMinWpm + 12) / 25 * 25);
        refresh();
    });
}

// Looked up on first use: the object passed in, else one from AppScope, else a new one owned by
// this screen. If the store is destroyed, the QPointer turns null and the next call looks again.
ReadingPrefs* ReadingSettingsScreen::prefs() {
    if (!prefs_) prefs_ = AppScope::find<ReadingPrefs>(this);
    if (!prefs_) prefs_ = new ReadingPrefs(nullptr, this);
    return prefs_;
}

// Matches the accessible name, which addSwitch() sets to the title, so the text must be identical
// to the one shown. Returns null when no switch has it.
KitSwitch* ReadingSettingsScreen::switchFor(const QString& title) const {
    for (KitSwitch* s : {focus_, advance_, speed_, confidence_, tts_})
        if (s->accessibleName() == title) return s;
    return nullptr;
}

void ReadingSettingsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // Loading comes before refresh(), which copies the store's values into the controls. The flag
    // above limits this to the first show.
    prefs()->load();
    refresh();
}

// Makes a row with the title over a subtitle on the left and the switch on the right. Pass an
// address in `subtitle` when the text changes later; null is fine for a fixed one, which can still
// be found by its object name.
KitSwitch* ReadingSettingsScreen::addSwitch(QWidget* body, QVBoxLayout* column, const QString& title, KitText** subtitle) {
    auto* row = new QWidget(body);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, Space::s4, 0, Space::s4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(new KitText(title, [](const QObject* c) { return AppTokens::body(c); }, row));
    KitText* sub = mutedCaption(QString(), row);
    sub->setObjectName(QStringLiteral("subtitle"));
    texts->addWidget(sub);
    if (subtitle) *subtitle = sub;
    line->addLayout(texts, 1);
    auto* toggle = new KitSwitch(row);
    toggle->setAccessibleName(title);
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    column->addWidget(row);
    return toggle;
}

// Makes a row with a slider and a value text beside it. Unlike the subtitle in addSwitch(),
// `value` is written without a check and must not be null. The text stays empty until refresh()
// fills it.
QSlider* ReadingSettingsScreen::addSlider(QWidget* body, QVBoxLayout* column, int min, int max, int step, KitText** value) {
    auto* row = new QWidget(body);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, Space::s4);
    auto* slider = new QSlider(Qt::Horizontal, row);
    slider->setRange(min, max);
    slider->setSingleStep(step);
    // Arrow keys and page jumps both move by one step, such as 25 for the reading pace. Dragging
    // is not bound by these settings.
    slider->setPageStep(step);
    slider->setTickInterval(step);
    line->addWidget(slider, 1);
    *value = new KitText(QString(), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c)); }, row);
    (*value)->setMinimumWidth(64);
    line->addWidget(*value);
    column->addWidget(row);
    return slider;
}

void ReadingSettingsScreen::refresh() {
    ReadingPrefs* p = prefs();
    // setChecked() and setValue() emit change signals, and the handlers would save the value and
    // call refresh() again from within itself. Blocking the signals of all seven controls lets the
    // values be set without writing anything back. A new control needs a place in both lists.
    for (QObject* o : std::initializer_list<QObject*>{focus_, advance_, speed_, confidence_, tts_, seconds_, wpm_}) o->blockSignals(true);
    focus_->setChecked(p->focusMode());
    advance_->setChecked(p->autoAdvance());
    speed_->setChecked(p->speedReading());
    confidence_->setChecked(p->promptConfidence());
    tts_->setChecked(p->ttsAutoStart());
    seconds_->setValue(p->autoAdvanceSeconds());
    wpm_->setValue(p->wpm());
    for (QObject* o : std::initializer_list<QObject*>{focus_, advance_, speed_, confidence_, tts_, seconds_, wpm_}) o->blockSignals(false);
    // The texts are made from the stored values, not from the sliders, so they show what the store
    // holds after the handler's write.
    advanceSubtitle_->setText(QStringLiteral("After viewing answer for %1s, auto-jump to next Q").arg(p->autoAdvanceSeconds()));
    speedSubtitle_->setText(QStringLiteral("Larger font · auto-paced at %1 WPM").arg(p->wpm()));
    secondsValue_->setText(QStringLiteral("%1s").arg(p->autoAdvanceSeconds()));
    wpmValue_->setText(QStringLiteral("%1 WPM").arg(p->wpm()));
    // Each delay or pace row is visible only while its switch is on. Hiding it leaves the stored
    // number alone, so it is back when the switch is turned on again.
    secondsRow_->setVisible(p->autoAdvance());
    wpmRow_->setVisible(p->speedReading());
}
