#pragma once
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/core/route_types.h"
#include "app/modules/mock_attempt/store/mock_dialog_content.h"

class ExamEngine;
class Navigator;
class KitText;

// The leave confirmation of a mock attempt: "Leave this exam?", the running attempt's figures
// (answered, unanswered, time left), a note that the timer keeps running, "Continue Exam" and the
// leave button. Leaving runs the caller's `onLeave` (stop its countdown), resets the app-wide
// exam store and opens the mock categories over the exam; Back from them shows the question
// again, and carrying on then opens the exam's page afresh at the attempt's saved state.
class CustomMasterTestCancelDialogBox : public QWidget {
    Q_OBJECT
public:
    // true when the student left, false for "Continue Exam", Escape or a tap outside. `figures`
    // are the attempt's as the calling screen holds them; without them, the engine's.
    static QCoro::Task<bool> show(QWidget* context, std::optional<mock_dialog_content::LiveFigures> figures, std::function<void()> onLeave);
    // The same question; leaving closes the exam back to the page `returnRoute` names when it
    // lies under the exam (the page the attempt was opened or resumed from), so no Back returns
    // into the exam that was left; else the mock categories open on top as above.
    static QCoro::Task<bool> show(QWidget* context, std::optional<mock_dialog_content::LiveFigures> figures, std::function<void()> onLeave,
                                  QString returnRoute);

    // The route of the page the student came to the exam from (the one under it: the mock's
    // page, the MCQ bank, the home), the return route leaving lands on; empty when the exam is
    // the only page.
    static QString pageBeneath(const QWidget* exam);

    // The figures of the attempt `engine` runs, or none when it runs none.
    static std::optional<mock_dialog_content::LiveFigures> figuresOf(const ExamEngine* engine);

    explicit CustomMasterTestCancelDialogBox(mock_dialog_content::ExitContent content, QWidget* parent = nullptr);
    const mock_dialog_content::ExitContent& content() const { return content_; }
    QSize sizeHint() const override;

signals:
    void decided(bool leave);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the dialog shows over `context`: the running attempt's figures, when there is one.
    static mock_dialog_content::ExitContent contentFor(QWidget* context, std::optional<mock_dialog_content::LiveFigures> figures);
    // Shows the dialog over `context`: whether the student chose to leave.
    static QCoro::Task<bool> ask(QWidget* context, mock_dialog_content::ExitContent content);
    static void resetExamStore(QWidget* context);
    // Pops the pages above the topmost one opened under `name`; false when none was.
    static bool popBackTo(Navigator& nav, const QString& name);
    static QCoro::Task<void> stayUnderCategories(QPointer<QWidget> where, mock_dialog_content::ExitContent content, std::function<void()> onLeave,
                                                 std::optional<RouteSettings> examRoute);

    // Shows the time the screen's clock reads now in the time rows (the answered rows stay).
    void tick();

    mock_dialog_content::ExitContent content_;
    QHash<QString, KitText*> values_;  // row label -> its value
};
