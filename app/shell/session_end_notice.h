#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class Navigator;
class QWidget;
class SignInSession;

// Tells the student, once per ended sign-in, that the server no longer takes it, and opens the
// sign-in pages over the page the student was on (the same student comes back to it; another
// student starts at the home). Until then the pages would only show empty lists and refuse
// what the student sends, without a word.
//
// It waits while a sign-in page is on top (the student is there already, or the start has not
// chosen its first page yet) and while the page on top tells the student itself (a timed exam
// asks, and lets the student finish first): it tells once such a page has gone.
class APP_EXPORT SessionEndNotice : public QObject {
    Q_OBJECT
public:
    // A page that sets this property to true answers an ended sign-in itself.
    static constexpr char kAnswersItself[] = "answersSessionEnd";
    static inline const QString kTitle = QStringLiteral("Session ended");
    static inline const QString kMessage = QStringLiteral("Your session has ended. Please sign in again.");
    // The pages of signing in (and the start's splash), where nothing is told.
    static const QStringList& signInPages();

    SessionEndNotice(Navigator* navigator, SignInSession& session, QObject* parent = nullptr);

    // An ended sign-in that the student has not been told of yet.
    bool pending() const { return pending_; }
    // The notice on screen (null when none is).
    QWidget* notice() const { return notice_; }

private:
    void consider();
    QCoro::Task<void> tell(QPointer<QWidget> page);

    QPointer<Navigator> navigator_;
    SignInSession& session_;
    bool pending_ = false;
    QPointer<QWidget> notice_;
};
