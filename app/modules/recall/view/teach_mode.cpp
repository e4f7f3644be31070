#include "app/modules/recall/view/teach_mode.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shadow_underlay.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "app/services/platform/dictation_events.h"
#include "app/widgets/styled_text.h"
#include "engine/method_channel.h"

namespace {
engine::MethodChannel teachSpeech() { return engine::MethodChannel(QString::fromLatin1(engine::channels::kSpeechToText)); }
}  // namespace

namespace {
// The result card's tones: a green edge and mark when passed, pale orange with an orange edge
// and flag when not, and the missed points' red mark; the theme's success, warning and danger
// colours in the dark theme.
using recall_parts::markShade;
QColor teachPassedEdge(const QObject* c) { return markShade(c, QColor(0x66, 0xBB, 0x6A), &AppTokens::success); }
QColor teachPassedMark(const QObject* c) { return markShade(c, QColor(0x43, 0xA0, 0x47), &AppTokens::success); }
QColor teachNotPassedFill(const QObject* c) { return markShade(c, QColor(0xFF, 0xF3, 0xE0), &AppTokens::warningSoft); }
QColor teachNotPassedEdge(const QObject* c) { return markShade(c, QColor(0xFF, 0xB7, 0x4D), &AppTokens::warning); }
QColor teachNotPassedMark(const QObject* c) { return markShade(c, QColor(0xFB, 0x8C, 0x00), &AppTokens::warning); }
QColor teachMissedMark(const QObject* c) { return markShade(c, QColor(0xEF, 0x53, 0x50), &AppTokens::danger); }
QColor teachPaleInk(const QObject* c) { return markShade(c, QColor(0x21, 0x21, 0x21), &AppTokens::ink); }

// The explanation field: the kit's note field on a faint muted tint, with corner radius 10.
class TeachField : public sheet_parts::NoteField {
public:
    using NoteField::NoteField;
    InputDecoration decoration() const override {
        InputDecoration d = NoteField::decoration();
        d.fill = kit_color::at(AppTokens::muted(this), 0.06);
        for (OutlineBorder* b : {&d.enabledBorder, &d.focusedBorder, &d.errorBorder, &d.focusedErrorBorder}) b->radius = 10;
        return d;
    }
};
}  // namespace

QString TeachMode::withDictation(const QString& prefix, const QString& words) {
    return prefix.isEmpty() ? words : prefix + QLatin1Char(' ') + words;
}

TeachMode::TeachMode(VozazaItem item, RecallRate rate, VozazaService* service, QWidget* parent)
    : RecallModeView(std::move(item), std::move(rate), service, parent) {
    column()->addWidget(recall_parts::pill(QStringLiteral("record_voice_over"), QStringLiteral("Teach mode"), this, QStringLiteral("recallChip")), 0, Qt::AlignLeft);
    const recall_parts::ScrollCard sc = recall_parts::scrollingCard(this, QStringLiteral("recallCard"), {18, 16, 18, 16}, 10);
    QWidget* card = sc.card;
    cardColumn_ = sc.column;
    cardColumn_->addWidget(recall_parts::content(item_.front.isEmpty() ? QStringLiteral("Teach: ") + item_.topic : item_.front, 15.5, card));
    beats_ = buildBeats(card);
    cardColumn_->addWidget(beats_);
    // The instruction row sits in the card's own column, not in a box of its own, so the
    // listening pill's glow spreads into the card's padding instead of being cut at a box edge.
    QWidget* body = cardColumn_->parentWidget();
    auto* row = new QHBoxLayout;
    instruction_ = recall_parts::caption(QStringLiteral("Type OR tap the mic to dictate your explanation:"), body, true);
    row->addWidget(instruction_, 1);
    mic_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Speak"), QStringLiteral("mic_none"), [this] { toggleVoice(); }, 34, body);
    mic_->setObjectName(QStringLiteral("teachMic"));
    mic_->setAccessibleName(QStringLiteral("Dictate your explanation"));
    mic_->setFill(&AppTokens::accentSoft);
    row->addWidget(mic_);
    cardColumn_->addLayout(row);
    form_ = new QWidget(card);
    auto* fl = new QVBoxLayout(form_);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(8);
    field_ = new TeachField(QStringLiteral("Start with the most important fact…"), 4, 8, form_);
    field_->editor()->setObjectName(QStringLiteral("teachExplanation"));
    field_->editor()->setAccessibleName(QStringLiteral("Your explanation"));
    field_->editor()->setTabChangesFocus(true);
    fl->addWidget(field_);
    cardColumn_->addWidget(form_);
    cardColumn_->addStretch(1);
    column()->addWidget(card, 1);
    submit_ = recall_parts::primary(QStringLiteral("Submit & Evaluate"), QString(), [this] { submit(); }, this, QStringLiteral("teachSubmit"));
    column()->addWidget(submit_);
}

QWidget* TeachMode::openingControl() const { return field_->editor(); }

TeachMode::~TeachMode() {
    if (listening_) startTask(QStringLiteral("teach dictation stop"), []() -> QCoro::Task<void> {
            auto stop = teachSpeech().invoke(QStringLiteral("stop"));
            co_await std::move(stop);
        });
}

// The beats are what a good explanation covers: they guide the student while writing and stay
// on the card beside the grade. An item without beats leaves the block out entirely.
QWidget* TeachMode::buildBeats(QWidget* card) {
    auto* beats = new QWidget(card);
    beats->setObjectName(QStringLiteral("teachBeats"));
    auto* column = new QVBoxLayout(beats);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(styledText(QStringLiteral("Cover these beats"), &AppTokens::caption, beats, 800, &AppTokens::ink));
    for (const QString& point : item_.expected_points) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        auto* dot = new RoundedBox(&AppTokens::accent, {}, 3, beats);
        dot->setFixedSize(6, 6);
        line->addWidget(dot, 0, Qt::AlignVCenter);
        line->addWidget(namedText(point, &AppTokens::body, beats, QStringLiteral("teachBeat")), 1);
        column->addLayout(line);
    }
    beats->setVisible(!item_.expected_points.isEmpty());
    return beats;
}

void TeachMode::submit() {
    if (busy_ || evaluation_) return;
    const QString text = field_->text().trimmed();
    if (text.size() < 20) {
        startTask(QStringLiteral("teach too short"), BottomToast::showSnackBar(this, QStringLiteral("Write at least 20 characters before submitting."), AppTokens::ink2(this), 4000));
        return;
    }
    startTask(QStringLiteral("teach evaluate"), evaluate(text));
}

QCoro::Task<void> TeachMode::evaluate(QString text) {
    QPointer<TeachMode> self(this);
    busy_ = true;
    submit_->setLoading(true);
    std::optional<TeachEvaluation> result;
    if (service_) {
        auto ask = service_->evaluateTeach(item_.id, text);
        result = co_await std::move(ask);
    }
    if (!self) co_return;
    busy_ = false;
    submit_->setLoading(false);
    if (!result) co_return;  // the form stays with the text kept; the student may submit again
    evaluation_ = result;
    showEvaluation();
    const recall_answer::Verdict v = recall_answer::fromTeach(result->passed, result->score);
    report(v.rating, v.correct);
}

void TeachMode::showEvaluation() {
    instruction_->hide();
    mic_->hide();
    submit_->hide();
    // The grade takes the field's place: a graded explanation is not written again.
    form_->hide();
    const TeachEvaluation& e = *evaluation_;
    // The score box (green with a check when passed, orange with a flag when not), then the
    // focus line and the missed points under it.
    auto* result = new QWidget(this);
    result->setObjectName(QStringLiteral("teachResult"));
    auto* column = new QVBoxLayout(result);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* box = new RoundedBox(e.passed ? ColorRole(&AppTokens::successSoft) : ColorRole(&teachNotPassedFill), e.passed ? &teachPassedEdge : &teachNotPassedEdge, 12, result);
    box->setObjectName(QStringLiteral("teachScoreBox"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto* icon = new KitIconView(e.passed ? QStringLiteral("check_circle") : QStringLiteral("flag"), 22,
                                 e.passed ? &teachPassedMark : &teachNotPassedMark, box);
    icon->setObjectName(e.passed ? QStringLiteral("teachPassed") : QStringLiteral("teachNotPassed"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The not-passed box is pale orange in the light theme, so its texts keep a dark ink there.
    const bool pale = !e.passed;
    texts->addWidget(namedText(
        QString::number(e.score) + QStringLiteral("% covered (threshold ") + QString::number(e.threshold) + QStringLiteral("%)"),
        [pale](const QObject* c) { return recall_parts::tone(AppTokens::titleSm(c), pale ? teachPaleInk(c) : AppTokens::ink(c), 800); }, box,
        QStringLiteral("teachScore")));
    if (!e.praise.isEmpty())
        texts->addWidget(namedText(
            e.praise, [pale](const QObject* c) { return recall_parts::tone(AppTokens::body(c), pale ? teachPaleInk(c) : AppTokens::ink2(c)); }, box,
            QStringLiteral("teachPraise")));
    row->addLayout(texts, 1);
    column->addWidget(box);
    if (!e.fix_focus.isEmpty())
        column->addWidget(namedText(QStringLiteral("Focus next: ") + e.fix_focus, [](const QObject* c) {
            TextStyle s = recall_parts::tone(AppTokens::caption(c), AppTokens::ink2(c));
            s.font.setItalic(true);
            return s;
        }, result, QStringLiteral("teachFocus")));
    if (!e.missed.isEmpty()) {
        column->addWidget(
            namedText(QStringLiteral("You missed"), restyled(&AppTokens::body, 800, &AppTokens::ink), result, QStringLiteral("teachMissedHeading")));
        for (const QString& m : e.missed) {
            auto* point = new QHBoxLayout;
            point->setSpacing(8);
            auto* bullet = new RoundedBox(&teachMissedMark, {}, 1, result);
            bullet->setFixedSize(6, 6);
            point->addWidget(bullet, 0, Qt::AlignVCenter);
            point->addWidget(namedText(m, restyled(&AppTokens::caption, 0, &AppTokens::ink2), result, QStringLiteral("teachMissedPoint")), 1);
            column->addLayout(point);
        }
    }
    cardColumn_->insertWidget(cardColumn_->count() - 1, result);
    // The result goes under the prompt and its beats: on a short window that is below the
    // card's fold, so the card scrolls to it as the card's length takes it in (else the grade
    // is there but out of sight until the session moves on).
    for (QWidget* up = result->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, result, [area, result] { area->ensureWidgetVisible(result, 0, 0); });
            QTimer::singleShot(0, result, [area, result] { area->ensureWidgetVisible(result, 0, 0); });
            break;
        }
}

void TeachMode::setListening(bool on) {
    if (listening_ == on) return;
    // The pill changes look over a short cross-fade (at once while off screen).
    const QPixmap before = CrossFadeCover::picture(mic_);
    listening_ = on;
    mic_->setLabel(on ? QStringLiteral("Listening…") : QStringLiteral("Speak"));
    // The empty field says what it waits for: the voice while listening, else the typing.
    field_->editor()->setPlaceholderText(on ? QStringLiteral("Speak your explanation…") : QStringLiteral("Start with the most important fact…"));
    mic_->setIcon(on ? QStringLiteral("mic") : QStringLiteral("mic_none"));
    mic_->setKind(on ? sheet_parts::CtaButton::Kind::danger : sheet_parts::CtaButton::Kind::outline);
    setGlow(on);
    CrossFadeCover::start(mic_, before, kMicFadeMs, QEasingCurve::InOutQuad);
}

// While listening the pill glows softly in the danger colour all round (no offset), as a live
// microphone does; the glow goes with the listening, and with the device's shadows.
void TeachMode::setGlow(bool on) {
    delete glow_;
    glow_ = nullptr;
    if (!on) return;
    glow_ = new ShadowUnderlay(mic_, 12, [](const QObject* c) -> QList<BoxShadow> {
        if (AppTokens::shadow1(c).isEmpty()) return {};  // the device or skin has shadows off
        return {BoxShadow{kit_color::at(AppTokens::danger(c), kMicGlowOpacity), QPointF(0, 0), kMicGlowBlur, 1}};
    });
    glow_->setObjectName(QStringLiteral("teachMicGlow"));
}

void TeachMode::toggleVoice() { startTask(QStringLiteral("teach dictation"), dictate()); }

// Where the host has no recogniser it answers "unavailable" (or false to initialize): the student
// is told so and types.
QCoro::Task<void> TeachMode::dictate() {
    QPointer<TeachMode> self(this);
    const engine::MethodChannel speech = teachSpeech();
    try {
        if (listening_) {
            auto stop = speech.invoke(QStringLiteral("stop"));
            co_await std::move(stop);
            if (self) self->setListening(false);
            co_return;
        }
        if (!available_.value_or(false)) {
            listenForSpeechEvents();
            bool ok = false;
            try {
                auto init = speech.invoke(QStringLiteral("initialize"));
                ok = (co_await std::move(init)).toBool();
            } catch (...) {
                ok = false;  // no plug-in, or it refused: asked again on the next tap
            }
            if (!self) co_return;
            available_ = ok;
        }
        if (!*available_) {
            startTask(QStringLiteral("teach mic denied"), BottomToast::showSnackBar(self, QStringLiteral("Mic permission denied. Enable in Settings to dictate."), AppTokens::ink2(self), 4000));
            co_return;
        }
        prefix_ = field_->text().trimmed();
        setListening(true);
        auto listen = speech.invoke(QStringLiteral("listen"), QVariantMap{{QStringLiteral("listenMode"), QStringLiteral("dictation")},
                                                                          {QStringLiteral("partialResults"), true},
                                                                          {QStringLiteral("onDevice"), false},
                                                                          {QStringLiteral("autoPunctuation"), false},
                                                                          {QStringLiteral("enableHaptics"), false},
                                                                          {QStringLiteral("listenForSeconds"), 90},
                                                                          {QStringLiteral("pauseForSeconds"), 3}});
        const QVariant heard = co_await std::move(listen);
        if (!self) co_return;
        self->setListening(false);
        const QString words = heard.toString().trimmed();
        if (words == QLatin1String("unavailable")) {
            self->available_ = false;
            startTask(QStringLiteral("teach mic denied"), BottomToast::showSnackBar(self, QStringLiteral("Mic permission denied. Enable in Settings to dictate."), AppTokens::ink2(self), 4000));
        } else {
            self->putDictation(words);
        }
    } catch (const engine::ChannelError& e) {
        if (!self) co_return;
        const bool wasListening = self->listening_;  // an error event may have ended it and said so
        self->setListening(false);
        if (wasListening) self->micError(e.message());
    }
}

QString TeachMode::speechEventsChannel() { return DictationEvents::channelName(); }

// While it listens, each partial result puts the prefix and everything heard so far in the field;
// the words heard stay there when listening ends. An error ends listening with its message.
void TeachMode::listenForSpeechEvents() {
    if (speechEvents_) return;
    speechEvents_ = new DictationEvents(this);
    connect(speechEvents_, &DictationEvents::stopped, this, [this] { setListening(false); });
    connect(speechEvents_, &DictationEvents::heard, this, [this](const QString& words) {
        if (listening_) putDictation(words);
    });
    connect(speechEvents_, &DictationEvents::failed, this, [this](const QString& message) {
        if (!listening_) return;
        setListening(false);
        micError(message);
    });
}

void TeachMode::putDictation(const QString& heard) {
    const QString words = heard.trimmed();
    if (words.isEmpty() || evaluation_) return;  // the graded text stays as it was graded
    field_->setText(withDictation(prefix_, words));
    field_->editor()->moveCursor(QTextCursor::End);
}

void TeachMode::micError(const QString& message) {
    startTask(QStringLiteral("teach mic error"), BottomToast::showSnackBar(this, QStringLiteral("Mic: ") + message, AppTokens::danger(this), 4000));
}
