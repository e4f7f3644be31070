#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

// The page a link that names a paused attempt opens (the coach's "Finish …" nudge): it finds the
// attempt among the sessions this device keeps and hands it to the one resume path, whose screen
// then takes this page's place, so Back from the attempt lands where the link was followed. An
// attempt this device does not keep (paused elsewhere, or already handed in) opens the list the
// link would open without it: the student's own tests in the MCQ bank.
class ResumeLinkPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "resumeAttempt";
    explicit ResumeLinkPage(QString attemptId, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<void> resume(QPointer<ResumeLinkPage> self);
    void replaceWith(const QString& route, const QVariantMap& arguments);

    QString attemptId_;
    bool started_ = false;
};
