/*
 * Listens to the speech plug-in's event channel and translates its raw maps into the signals
 * stopped, heard and failed. The channel object is a child of this one, so both end together.
 */
#include "app/services/platform/dictation_events.h"

#include <QVariantMap>

#include "engine/channel_names.h"
#include "engine/event_channel.h"

DictationEvents::DictationEvents(QObject* parent) : QObject(parent), channel_(new engine::EventChannel(channelName(), this)) {
    connect(channel_, &engine::EventChannel::event, this, [this](const QVariant& value) {
        const QVariantMap event = value.toMap();
        const QString status = event.value(QStringLiteral("status")).toString();
        // One event can carry both a final status and words; stopped is then emitted before heard.
        if (status == QLatin1String("notListening") || status == QLatin1String("done")) emit stopped();
        if (!event.contains(QStringLiteral("words"))) return;
        const QString words = event.value(QStringLiteral("words")).toString().trimmed();
        // Text of nothing but spaces is empty after trimming and is not announced.
        if (!words.isEmpty()) emit heard(words);
    });
    connect(channel_, &engine::EventChannel::error, this, [this](const QString&, const QString& message) { emit failed(message); });
}

QString DictationEvents::channelName() { return QString::fromLatin1(engine::channels::kSpeechToText) + QStringLiteral("/events"); }
