#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

// The page a link that names a paused attempt opens (the coach's "Finish …" nudge): it finds the
// attempt among the sessions this device keeps and hands it to the one resume path, whose screen
// then takes this page's place, so Back from the attempt lands where the link was followed. An
// attempt this device does not keep (paused on another device, or on this home before it was
// set up again) opens its paper's page the link names, which offers to go on with it from the
// server's record; without one, the list of the student's own tests in the MCQ bank.
class ResumeLinkPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "resumeAttempt";
    ResumeLinkPage(QString attemptId, QString paperRoute, QVariantMap paperArguments, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<void> resume(QPointer<ResumeLinkPage> self);
    void replaceWith(const QString& route, const QVariantMap& arguments);
    void openPaperPage();

    QString attemptId_;
    QString paperRoute_;
    QVariantMap paperArguments_;
    bool started_ = false;
};
