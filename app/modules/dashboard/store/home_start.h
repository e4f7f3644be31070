#pragma once
#include "app/core/app_export.h"
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <functional>

class HomeStore;

// The home's start: a list of named steps that all begin at once, none waiting for another, so
// the page fills in piece by piece. A step that fails is logged and counted; the others go on.
class APP_EXPORT HomeStart : public QObject {
    Q_OBJECT
public:
    struct Step {
        QString name;
        std::function<QCoro::Task<void>()> start;
    };

    explicit HomeStart(QList<Step> steps, QObject* parent = nullptr);

    // The steps of the home that only need the home store, in the home's order (profile,
    // featured content, offers, mock counts, continue learning). `context` is the home screen.
    static QList<Step> storeSteps(HomeStore& store, QObject* context);
    // Hands the signed-in student's id and profile ("user_id", "exam_target", "user_group",
    // "user_speciality") to analytics; nothing without a user id.
    static void pinAnalyticsIdentity();

    // Starts every step in list order without awaiting any (a second call does nothing).
    void run();
    bool allSettled() const { return settled_ == steps_.size(); }
    int settledCount() const { return settled_; }
    // The names of the steps that ended with an error.
    const QStringList& failedSteps() const { return failed_; }
    // Milliseconds from run() until the last step settled (-1 before).
    qint64 elapsedMs() const { return elapsedMs_; }

signals:
    void stepSettled(const QString& name, bool ok);
    void finished();

private:
    static QCoro::Task<void> userDetailsThenIdentity(HomeStore& store, QPointer<QObject> context);
    QCoro::Task<void> runStep(Step step);
    void settle(const QString& name, bool ok);

    QList<Step> steps_;
    bool started_ = false;
    int settled_ = 0;
    QStringList failed_;
    QElapsedTimer timer_;
    qint64 elapsedMs_ = -1;
};
