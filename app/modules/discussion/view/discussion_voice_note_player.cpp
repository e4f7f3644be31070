/*
 * Draws a post's voice note and plays it through the host's audio channel, using a player id that
 * the first tap obtains. A tap runs the toggle, which makes sure there is a player, then sends
 * pause, or the source followed by play. The commands leave the shown state alone: the host's
 * events change the playing flag and position, and each handled event redraws the bar, time and
 * button. Because the view can be deleted during any wait, the coroutines test a guarded pointer
 * before touching members again.
 */
#include "app/modules/discussion/view/discussion_voice_note_player.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

namespace {

engine::MethodChannel player() { return engine::MethodChannel(QString::fromLatin1(engine::channels::kAudioPlayer)); }

// Takes the id by value and uses no view, so it can finish after the note that owned the player is
// gone. A failed dispose is dropped because nobody is left to tell.
QCoro::Task<void> disposePlayer(qint64 id) {
    try {
        auto dispose = player().invoke(QStringLiteral("dispose"), QVariantMap{{QStringLiteral("id"), id}});
        co_await std::move(dispose);
    } catch (const std::exception&) {
    }
}

// The 4-pixel bar: accent over the border tone.
class ProgressLine : public QWidget {
public:
    explicit ProgressLine(QWidget* parent) : QWidget(parent) { setFixedHeight(4); }
    void setValue(double v) {
        value_ = v;
        update();
    }
    double value() const { return value_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::border(this));
        p.drawRoundedRect(QRectF(rect()), 2, 2);
        // At zero only the border-toned track is drawn. Otherwise the accent covers that share of
        // the width: 0.25 on a 200-pixel bar fills 50 pixels.
        if (value_ <= 0) return;
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(QRectF(0, 0, width() * value_, height()), 2, 2);
    }

private:
    double value_ = 0;
};

}  // namespace

// A negative length is stored as 0, which gives an empty bar and a total of "00:00". No player is
// requested here.
DiscussionVoiceNotePlayer::DiscussionVoiceNotePlayer(QString audioUrl, QString transcript, int durationSeconds, QWidget* parent)
    : QWidget(parent), audioUrl_(std::move(audioUrl)), transcript_(std::move(transcript)), durationSeconds_(std::max(0, durationSeconds)) {
    setObjectName(QStringLiteral("DiscussionVoiceNotePlayer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s8 + 2, Space::s12, Space::s8 + 2);
    column->setSpacing(Space::s8);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    button_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QString(), QStringLiteral("play_arrow"), [this] { toggle(); }, 36, this);
    button_->setFixedWidth(36);
    button_->setCornerRadius(18);  // a round button, not a rounded square
    button_->setAccessibleName(QStringLiteral("Play voice note"));
    row->addWidget(button_);
    auto* right = new QVBoxLayout;
    right->setSpacing(Space::s4);
    bar_ = new ProgressLine(this);
    right->addWidget(bar_);
    time_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    time_->setObjectName(QStringLiteral("DiscussionVoiceTime"));
    right->addWidget(time_);
    row->addLayout(right, 1);
    column->addLayout(row);
    // A note without a transcript gets no box at all, so no empty frame appears below the bar.
    if (!transcript_.isEmpty()) {
        auto* box = new RoundedBox([](const QObject* c) { return AppTokens::scaffold(c); }, [](const QObject* c) { return AppTokens::border(c); }, 8, this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
        line->setSpacing(Space::s6);
        line->addWidget(new KitIconView(QStringLiteral("subtitles"), 14, [](const QObject* c) { return AppTokens::muted(c); }, box), 0, Qt::AlignTop);
        auto* text = new KitText(transcript_, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c).withColor(AppTokens::ink(c));
            s.height = 1.4;
            return s;
        }, box);
        text->setObjectName(QStringLiteral("DiscussionVoiceTranscriptText"));
        line->addWidget(text, 1);
        column->addWidget(box);
    }
    // Must come after the button, bar and time label exist, since it writes to all three.
    redraw();
}

// An id of 0 means no player was obtained, or that its creation is still pending; in the pending
// case ensurePlayer disposes of the player when the reply arrives.
DiscussionVoiceNotePlayer::~DiscussionVoiceNotePlayer() {
    if (playerId_ <= 0) return;
    startTask(QStringLiteral("discussion voice dispose"), disposePlayer(playerId_));
}

double DiscussionVoiceNotePlayer::progress(qint64 positionMs, int durationSeconds) {
    if (durationSeconds < 1) return 0;
    // The integer division drops the part second, so the bar steps together with the clock: 7900
    // ms of 30 s gives 7 / 30, about 0.23. A position past the stated length stays at 1.
    return std::clamp(double(positionMs / 1000) / durationSeconds, 0.0, 1.0);
}

QString DiscussionVoiceNotePlayer::clock(qint64 seconds) {
    seconds = std::max<qint64>(0, seconds);
    // Hours are dropped, not carried: 3725 s is 62 minutes, shown as 2, so the text is "02:05".
    return QStringLiteral("%1:%2").arg((seconds / 60) % 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString DiscussionVoiceNotePlayer::timeText() const { return clock(positionMs_ / 1000) + QStringLiteral(" / ") + clock(durationSeconds_); }

void DiscussionVoiceNotePlayer::redraw() {
    // The cast holds because the constructor only ever puts a ProgressLine in bar_; the header
    // sees a plain QWidget as that type is local to this file.
    static_cast<ProgressLine*>(bar_)->setValue(progress(positionMs_, durationSeconds_));
    time_->setText(timeText());
    button_->setIcon(playing_ ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    button_->setAccessibleName(playing_ ? QStringLiteral("Pause voice note") : QStringLiteral("Play voice note"));
}

void DiscussionVoiceNotePlayer::toggle() { startTask(QStringLiteral("discussion voice toggle"), runToggle()); }

// Made on the first tap rather than with the view: a thread of many voice notes would otherwise
// open a media player and an audio output per note before any is played.
QCoro::Task<void> DiscussionVoiceNotePlayer::ensurePlayer() {
    // A tap during a pending creation returns here with no id yet, so runToggle drops that tap
    // instead of making a second player.
    if (playerId_ > 0 || creating_) co_return;
    QPointer<DiscussionVoiceNotePlayer> self(this);
    creating_ = true;
    qint64 id = 0;
    try {
        auto create = player().invoke(QStringLiteral("create"));
        id = (co_await std::move(create)).toLongLong();
    } catch (const std::exception&) {
    }
    // The view was deleted while the host was creating the player. Its destructor saw no id, so
    // the new player has to be released here or it would leak.
    if (!self) {
        if (id > 0) startTask(QStringLiteral("discussion voice dispose"), disposePlayer(id));
        co_return;
    }
    // Cleared after a failure too, so the next tap can try again.
    creating_ = false;
    if (id <= 0) co_return;
    // Set before the events are connected, because onEvent compares each event with this id.
    playerId_ = id;
    events_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kAudioPlayerEvents), this);
    connect(events_, &engine::EventChannel::event, this, &DiscussionVoiceNotePlayer::onEvent);
}

QCoro::Task<void> DiscussionVoiceNotePlayer::runToggle() {
    QPointer<DiscussionVoiceNotePlayer> self(this);
    auto make = ensurePlayer();
    co_await std::move(make);
    if (!self || playerId_ <= 0) co_return;
    // A local copy of the id, so the later calls need nothing from the view for it.
    const QVariantMap id{{QStringLiteral("id"), playerId_}};
    try {
        if (playing_) {
            auto pause = player().invoke(QStringLiteral("pause"), id);
            co_await std::move(pause);
        } else {
            // The source is sent before every play, also when resuming after a pause.
            QVariantMap source = id;
            source.insert(QStringLiteral("url"), audioUrl_);
            auto set = player().invoke(QStringLiteral("setSource"), source);
            co_await std::move(set);
            // If the view went away during setSource, its destructor has already started the
            // dispose, so play must not follow.
            if (!self) co_return;
            auto play = player().invoke(QStringLiteral("play"), id);
            co_await std::move(play);
        }
    } catch (const std::exception&) {
        // A note that cannot be played shows nothing.
    }
}

void DiscussionVoiceNotePlayer::onEvent(const QVariant& value) {
    const QVariantMap m = value.toMap();
    // The channel name is the same for every note, so events of other players are filtered out by
    // id.
    if (m.value(QStringLiteral("id")).toLongLong() != playerId_) return;
    const QString event = m.value(QStringLiteral("event")).toString();
    if (event == QLatin1String("state")) {
        // Any state other than "playing" counts as not playing, and the button then offers play.
        playing_ = m.value(QStringLiteral("value")).toString() == QLatin1String("playing");
    } else if (event == QLatin1String("position")) {
        positionMs_ = m.value(QStringLiteral("value")).toLongLong();
    } else if (event == QLatin1String("completed")) {
        playing_ = false;
        // Back to the start, so a finished note shows an empty bar and "00:00" as elapsed.
        positionMs_ = 0;
    } else {
        return;
    }
    redraw();
}

void DiscussionVoiceNotePlayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface2(this));
    // The half-pixel inset keeps the 1-pixel outline, which is centred on its path, fully inside
    // the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
