#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// The tail of the press that rated a card. A student who rates with Enter and, fast, Enter again
// (or holds the key, or double-clicks the rating) means the one rating: the second press would
// otherwise land on the card that has just come and turn it, or rate it, before it was read.
// Armed as a rating is made, it swallows inside the page, for a moment, the same key pressed
// again with no other key between, that key's repeats until it is let go, and a double click's
// second press. Another key (Space to turn the new card, Tab) acts at once, however fast, and
// ends the moment.
class RatedInputEcho : public QObject {
public:
    explicit RatedInputEcho(QWidget* page);
    // How long after a rating the same press again counts as its echo.
    static constexpr int kEchoMs = 450;
    // Starts the moment after a rating; `byKeys` says whether a key (else a click) made it.
    void arm(bool byKeys);
    bool armed() const { return armed_; }
    // Held while the page itself hands the keys on (to the new card, the summary's way on): a
    // focus the student moves by Tab or a click ends the moment; one the page moves does not.
    class OwnMove {
    public:
        explicit OwnMove(RatedInputEcho* echo) : echo_(echo) { ++echo_->ownMoves_; }
        ~OwnMove() { --echo_->ownMoves_; }
        OwnMove(const OwnMove&) = delete;
        OwnMove& operator=(const OwnMove&) = delete;

    private:
        RatedInputEcho* echo_;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void disarm();
    bool inPage(QObject* watched) const;
    QPointer<QWidget> page_;
    QTimer moment_;
    bool armed_ = false;
    bool byKeys_ = false;
    int key_ = 0;        // the key that rated, learnt from its release or its first repeat
    bool held_ = false;  // that key not yet let go
    int ownMoves_ = 0;   // the page's own focus moves under way
};
