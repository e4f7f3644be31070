#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QVariant>
#include <QWidget>
#include <functional>

class KitText;
class QVBoxLayout;

// The two-button confirmation before pausing or leaving an attempt: a glyph, the title and a
// close button, the message, then the cancel label (outlined) and the confirm label (filled);
// or, as a plain question, the centred message above the two buttons alone.
class APP_EXPORT ExitConfirmDialog : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString message;
        QString cancel;  // empty: a notice with the confirm button alone
        QString confirm;
        QString glyph;
        // The cancel button takes the focus as the dialog opens, so an Enter keeps the student
        // where they are; otherwise the confirm button does.
        bool focusCancel = false;
        // A bare question: no glyph, title or close button; the message centred; the cancel
        // label filled with the brand gradient (the way to stay, the one to see first) and the
        // confirm label outlined in the deep blue on the surface. The card's corners round by 16.
        bool plainQuestion = false;
    };
    // The practice player's pause and exit confirmations.
    static Texts pauseTexts();
    static Texts exitTexts();
    // The pause limit reached: "Back", or "Manage" (confirm) to open the paused sessions.
    static Texts pauseLimitTexts(int paused, int max);

    // true on confirm, false on cancel or close, a null value when dismissed outside.
    static QCoro::Task<QVariant> show(QWidget* context, Texts texts);
    // The same, its message read from `liveMessage` while it is open: a message that quotes a
    // running clock runs with the clock behind the dialog.
    static QCoro::Task<QVariant> show(QWidget* context, Texts texts, std::function<QString()> liveMessage);

    explicit ExitConfirmDialog(Texts texts, QWidget* parent = nullptr);
    // Reads the message from `read` now and a few times a second from then on.
    void followMessage(std::function<QString()> read);
    QSize sizeHint() const override;

signals:
    void decided(bool confirm);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildHead(const Texts& texts, QVBoxLayout* column);
    void buildButtons(const Texts& texts, QVBoxLayout* column);
    void readMessageSoon();

    KitText* message_ = nullptr;
    std::function<QString()> liveMessage_;
};
