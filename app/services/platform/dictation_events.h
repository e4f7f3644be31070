#pragma once
#include <QObject>
#include <QString>

#include "app/core/app_export.h"

namespace engine {
class EventChannel;
}

// The speech-to-text facility's stream while it listens, as the screens that dictate read it:
// {"status": …} as it starts and stops ("done" or "notListening" when it ends by itself),
// {"words": …} for each partial result (all heard so far), and an error that ends listening.
class APP_EXPORT DictationEvents : public QObject {
    Q_OBJECT
public:
    explicit DictationEvents(QObject* parent = nullptr);

    // The stream's channel name.
    static QString channelName();

signals:
    // The facility stopped listening by itself. An event that also carries words says so first,
    // so a screen that stops listening here does not take those words.
    void stopped();
    // What was heard so far, trimmed; never empty.
    void heard(const QString& words);
    // Listening failed with the facility's message.
    void failed(const QString& message);

private:
    engine::EventChannel* channel_;
};
