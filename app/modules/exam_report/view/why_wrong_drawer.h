#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/api_service/exam_analytics_api.h"

class QStackedLayout;

namespace report_why_wrong {

// "Why your answer was wrong": the platform's explanation of the student's answer to one
// question of an attempt, marked "(cached)" when the platform served it from its cache, with
// the platform's reason when it has no explanation, and a way on to the doubt chat.
class WhyWrongDrawer : public QWidget {
    Q_OBJECT
public:
    WhyWrongDrawer(WhyWrongResult result, std::function<void()> onFollowUp, QWidget* parent = nullptr);

    // The body's text: the explanation, or the reason line when there is an error and no text.
    static QString bodyText(const WhyWrongResult& result);
};

// The sheet that asks for the explanation and shows the drawer: a spinner while it waits, a
// plain failure line when the request fails. "Ask a follow-up" closes it and opens the doubt
// chat of the same question and attempt.
class WhyWrongSheet : public QWidget {
    Q_OBJECT
public:
    WhyWrongSheet(QString questionId, QString userExamId, ExamAnalyticsApi api = ExamAnalyticsApi(), QWidget* parent = nullptr);

    // Opens the sheet over `context`; completes when it closes (the doubt chat it may lead to
    // opens on its own).
    static QCoro::Task<void> open(QWidget* context, QString questionId, QString userExamId, ExamAnalyticsApi api = ExamAnalyticsApi());

signals:
    // The request finished (tests).
    void settled();

private:
    QCoro::Task<void> load();
    void followUp();

    QString questionId_, userExamId_;
    ExamAnalyticsApi api_;
    QStackedLayout* pages_;
};

}  // namespace report_why_wrong
