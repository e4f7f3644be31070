#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

class DuzeriMessageList;
class DuzeriStore;
class KitText;

// The open chat inside the tutor home: its title with a "New chat" pill, and its messages, which
// offer only saving a reply as a snippet; the home's composer continues the chat.
class DuzeriInlineThread : public QWidget {
    Q_OBJECT
public:
    DuzeriInlineThread(DuzeriStore* store, std::function<void()> onNewChat, QWidget* parent = nullptr);
    DuzeriMessageList* list() const { return list_; }

private:
    void refreshTitle();
    QPointer<DuzeriStore> store_;
    KitText* title_ = nullptr;
    DuzeriMessageList* list_ = nullptr;
};
