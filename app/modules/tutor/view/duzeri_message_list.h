#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/tutor/view/duzeri_bubble.h"

class DuzeriStore;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;

// The messages of the store's open chat as bubbles, with a spinner while the chat opens, an
// empty state, and a thinking row while a reply is being prepared. It follows the store: a
// streamed piece refreshes one bubble, and the list keeps to its end as the reply grows.
class DuzeriMessageList : public QWidget {
    Q_OBJECT
public:
    // The actions a bubble is given (index in the store's messages, the message).
    using ActionsFor = std::function<DuzeriBubble::Actions(int, const DuzeriMessage&)>;

    // The row shown while a reply is prepared: the chat screen's avatar with its dots, or the
    // home's "Thinking" line.
    enum class Preparing { typingDots, thinking };

    DuzeriMessageList(DuzeriStore* store, ActionsFor actionsFor, QString emptyText, Preparing preparing, QWidget* parent = nullptr);

    void refresh();
    void refreshMessage(int index);
    // The glide after new rows, and the home's slightly longer one to the thread's end (after a
    // chat is opened inline or a send).
    static constexpr int kGlideMs = 200;
    static constexpr int kOpenGlideMs = 220;
    void scrollToEnd(int ms = kGlideMs);
    int bubbleCount() const { return int(bubbles_.size()); }
    // The row shown while a reply is prepared (shown only then).
    QWidget* preparingRow() const { return thinking_; }

private:
    QPointer<DuzeriStore> store_;
    ActionsFor actionsFor_;
    QString emptyText_;
    QScrollArea* scroll_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QList<DuzeriBubble*> bubbles_;
    QWidget* placeholder_ = nullptr;
    QWidget* thinking_ = nullptr;
    QPointer<QPropertyAnimation> glide_;
    int lastMaximum_ = 0;  // the bar's end at its last change: a view there follows the end
};
