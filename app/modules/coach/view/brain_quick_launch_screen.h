#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/coach/store/quick_launch_plan.h"

class BrainService;
class KitText;
class QStackedWidget;

// Turns a coach suggestion into practice without a question: a custom test of the given
// questions, else a topic practice taken from today's plan, else the MCQ bank's custom tab after
// a short message. It replaces itself with what it opens.
class BrainQuickLaunchScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kRedirectMs = 800;
    explicit BrainQuickLaunchScreen(quick_launch_plan::Arguments arguments, BrainService* service = nullptr, QWidget* parent = nullptr);

    QString message() const { return message_; }
    bool launching() const { return launching_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> launch();
    QCoro::Task<bool> launchFromQuestionIds(quick_launch_plan::Preset preset);
    void showMessage(const QString& message);

    quick_launch_plan::Arguments arguments_;
    QPointer<BrainService> service_;
    QStackedWidget* icon_ = nullptr;
    KitText* title_ = nullptr;
    KitText* redirecting_ = nullptr;
    QString message_;
    bool launching_ = true;
    bool started_ = false;
};
