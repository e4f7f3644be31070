#pragma once
#include <QList>
#include <QWidget>

#include "app/modules/attempt_engine/attempt_engine.h"

class QHBoxLayout;

// "Pick up where you left off": the five most recently saved practice-like sessions (practice,
// tests, custom practice and tests, bookmark practice) as a sideways strip of cards that resume
// them; a card's close icon forgets its session. Nothing while there is none. It reads the saved
// sessions when created, when the app comes back to the foreground and when its width changes.
class McqBankContinueStrip : public QWidget {
    Q_OBJECT
public:
    explicit McqBankContinueStrip(QWidget* parent = nullptr);

    void load();
    void discard(const McqSessionState& session);
    const QList<McqSessionState>& sessions() const { return sessions_; }
    bool loaded() const { return loaded_; }
    QList<QWidget*> cards() const { return cards_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    QList<McqSessionState> sessions_;
    QList<QWidget*> cards_;
    bool loaded_ = false;
    bool listening_ = false;
    int cardWidth_ = 0;
    QWidget* row_ = nullptr;
    QHBoxLayout* cardsRow_ = nullptr;
};
