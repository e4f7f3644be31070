#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

struct DuzeriMessage;
class DuzeriMessageList;
class DuzeriStore;
class KitText;

// The open chat inside the tutor home: its title with a "New chat" pill, and its messages, which
// offer only saving a reply as a snippet, and a retry under a last reply that failed (it came
// back empty, ended with an error, or ended before the server named it); the home's composer
// continues the chat and sends the retried question (`onRetry`).
class DuzeriInlineThread : public QWidget {
    Q_OBJECT
public:
    DuzeriInlineThread(DuzeriStore* store, std::function<void()> onNewChat, std::function<void(QString)> onRetry,
                       QWidget* parent = nullptr);
    DuzeriMessageList* list() const { return list_; }

private:
    void refreshTitle();
    bool failedLastReply(int index, const DuzeriMessage& m) const;
    void retryLast();
    std::function<void(QString)> onRetry_;
    QPointer<DuzeriStore> store_;
    KitText* title_ = nullptr;
    DuzeriMessageList* list_ = nullptr;
};
