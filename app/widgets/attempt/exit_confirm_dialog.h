#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QVariant>
#include <QWidget>

// The two-button confirmation before pausing or leaving an attempt: a glyph, the title and a
// close button, the message, then the cancel label (outlined) and the confirm label (filled).
class APP_EXPORT ExitConfirmDialog : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString message;
        QString cancel;  // empty: a notice with the confirm button alone
        QString confirm;
        QString glyph;
    };
    // The practice player's pause and exit confirmations.
    static Texts pauseTexts();
    static Texts exitTexts();
    // The pause limit reached: "Back", or "Manage" (confirm) to open the paused sessions.
    static Texts pauseLimitTexts(int paused, int max);

    // true on confirm, false on cancel or close, a null value when dismissed outside.
    static QCoro::Task<QVariant> show(QWidget* context, Texts texts);

    explicit ExitConfirmDialog(Texts texts, QWidget* parent = nullptr);
    QSize sizeHint() const override;

signals:
    void decided(bool confirm);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
