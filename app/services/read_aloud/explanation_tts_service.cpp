/*
 * Cleans an explanation, hands it to the host's speech channel and keeps an idle or speaking state
 * for the control. Requests go out over a method channel, while the end of a reading comes back
 * over a separate event channel. Those events, a stop and a failed request all meet in
 * onComplete(), which forgets the text and returns to idle. Coroutines here can outlive the
 * service, so they hold a QPointer and test it after each wait before touching members.
 */
#include "app/services/read_aloud/explanation_tts_service.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>

#include "app/core/task_starter.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

Q_LOGGING_CATEGORY(lcReadAloud, "pelskora.read_aloud")

namespace {
QString ttsChannelName() { return QString::fromLatin1(engine::channels::kTextToSpeech); }

// Arguments by value: the coroutine keeps its own copies while the call is away.
QCoro::Task<void> applyVoiceSetting(engine::MethodChannel channel, QString method, QVariantMap args) {
    // Exceptions end here, so one rejected setting does not affect the others or the construction
    // of the service.
    try {
        auto call = channel.invoke(method, args);
        co_await std::move(call);
    } catch (const std::exception& e) {
        qCDebug(lcReadAloud).noquote() << method << "ignored:" << e.what();
    }
}
}  // namespace

ExplanationTtsService::ExplanationTtsService(engine::Messenger* messenger, QObject* parent)
    : QObject(parent),
      messenger_(messenger),
      events_(new engine::EventChannel(QString::fromLatin1(engine::channels::kTextToSpeechEvents), this, messenger)) {
    // Other event names are ignored. With this object as the connection's context, no handler runs
    // after it is destroyed.
    connect(events_, &engine::EventChannel::event, this, [this](const QVariant& value) {
        const QString event = value.toMap().value(QStringLiteral("event")).toString();
        if (event == QLatin1String("completion") || event == QLatin1String("cancel") || event == QLatin1String("error")) onComplete();
    });
    // An error of the event channel counts as the end of a reading too, since the completion event
    // might then not arrive.
    connect(events_, &engine::EventChannel::error, this, [this](const QString&, const QString&) { onComplete(); });
    configureVoice();
}

// Rate, pitch and volume on the channel's scales (0.5 is the normal rate, 1 the normal pitch).
// Not waited for: without an engine they answer nothing and a failure changes nothing.
void ExplanationTtsService::configureVoice() {
    const engine::MethodChannel channel(ttsChannelName(), messenger_);
    const QList<std::pair<QString, QVariantMap>> settings{
        {QStringLiteral("setSpeechRate"), {{QStringLiteral("rate"), 0.5}}},
        {QStringLiteral("setPitch"), {{QStringLiteral("pitch"), 1.0}}},
        {QStringLiteral("setVolume"), {{QStringLiteral("volume"), 1.0}}}};
    // The tasks may still be running when this method returns and the list is gone, which is why
    // applyVoiceSetting() takes its arguments by value.
    for (const auto& [method, args] : settings)
        startTask(QStringLiteral("read aloud ") + method, applyVoiceSetting(channel, method, args));
}

QString ExplanationTtsService::stripHtml(const QString& text) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString out = text;
    // Tags go before entities are decoded. The other way round, "5 &lt; 10 &gt; 2" would turn into
    // "5 < 10 > 2" and lose the 10 as if it were a tag.
    out.replace(tag, QStringLiteral(" "));
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Comes last because the steps above leave runs of spaces. One space may remain at either end,
    // which speak() trims.
    out.replace(spaces, QStringLiteral(" "));
    return out;
}

QCoro::Task<ExplanationTtsService::SpeakOutcome> ExplanationTtsService::speak(QString explanation) {
    const QString text = stripHtml(explanation).trimmed();
    if (text.isEmpty()) co_return SpeakOutcome::nothingToRead;
    QPointer<ExplanationTtsService> self(this);
    // The comparison uses the cleaned text, so the same words with different markup still count as
    // the same explanation and toggle it off.
    if (state_ == TtsState::speaking && spokenText_ == text) {
        auto stopping = stop();
        co_await std::move(stopping);
        // stop() swallows its own failures, so this answer is given even when the engine did not
        // respond to the request.
        co_return SpeakOutcome::stopped;
    }
    const engine::MethodChannel channel(ttsChannelName(), messenger_);
    try {
        // The channel is called directly rather than through stop(), which would pass through idle
        // and hide a failure. Here a failure reaches the handlers below and the new text is not
        // sent.
        if (state_ == TtsState::speaking) {
            auto stopping = channel.invoke(QStringLiteral("stop"));
            co_await std::move(stopping);
            if (!self) co_return SpeakOutcome::failed;
        }
        // The text is set before the state because setState() emits at once, and a directly
        // connected slot may read spokenText(). Both are set before the request, so an event that
        // arrives during the wait finds the reading already recorded.
        self->spokenText_ = text;
        self->setState(TtsState::speaking);
        auto saying = channel.invoke(QStringLiteral("speak"), QVariantMap{{QStringLiteral("text"), text}});
        co_await std::move(saying);
        if (!self) co_return SpeakOutcome::failed;
        qCDebug(lcReadAloud).noquote() << "reading" << text.size() << "characters aloud";
        // Means that the request came back without an error, not that the reading is over; the end
        // is reported by an event.
        co_return SpeakOutcome::started;
    } catch (const engine::ChannelError& e) {
        // No engine event follows a refused request, so the state must be reset here or the
        // control would stay "speaking" for good.
        if (self) self->onComplete();
        qCDebug(lcReadAloud).noquote() << "speak refused:" << e.code() << e.message();
        // Two codes mean that nothing here can speak: the channel reports itself unavailable, or
        // the method has no implementation. Any other code is an ordinary failure.
        const bool noEngine = e.code() == QLatin1String(engine::channels::kUnavailable) || e.code() == QLatin1String(engine::kNotImplemented);
        co_return noEngine ? SpeakOutcome::noEngine : SpeakOutcome::failed;
    } catch (const std::exception& e) {
        if (self) self->onComplete();
        qCDebug(lcReadAloud).noquote() << "speak failed:" << e.what();
        co_return SpeakOutcome::failed;
    }
}

QCoro::Task<void> ExplanationTtsService::stop() {
    QPointer<ExplanationTtsService> self(this);
    try {
        const engine::MethodChannel channel(ttsChannelName(), messenger_);
        auto stopping = channel.invoke(QStringLiteral("stop"));
        co_await std::move(stopping);
    } catch (const std::exception& e) {
        qCDebug(lcReadAloud).noquote() << "stop failed:" << e.what();
    }
    // Runs after a failed request too, so the control does not stay on "speaking".
    if (self) self->onComplete();
}

// May run twice for one reading, for instance from a cancel event and then from stop(). The second
// run changes nothing and emits nothing. The text is cleared first, so slots of stateChanged
// already find it absent.
void ExplanationTtsService::onComplete() {
    spokenText_.reset();
    setState(TtsState::idle);
}

void ExplanationTtsService::setState(TtsState state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}
