#pragma once
#include "app/core/app_export.h"
#include <QAbstractButton>
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/widgets/tappable.h"

// Drives an exam page from the keyboard: arrows move between questions, A–D pick options, R and
// G toggle the review and guess marks, 1–9 jump. Keys reach it from the focused control upwards
// (a control that uses a key keeps it); it takes the focus when first shown so the keys act at
// once, and Tab passes it by. What each action means is the page's business.
class APP_EXPORT ExamKeyboardShortcuts : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> next;
        std::function<void()> previous;
        std::function<void(int)> selectOption;
        std::function<void()> toggleReview;
        std::function<void()> toggleGuess;
        std::function<void(int)> jump;
    };

    ExamKeyboardShortcuts(QWidget* page, Actions actions, int questionCount, QWidget* parent = nullptr);
    void setQuestionCount(int count) { questionCount_ = count; }
    QWidget* page() const { return page_; }
    // Runs the action of an exam key; false for any other key. The screen hands on the keys its
    // controls outside the wrapped body leave (its top bar), so they act wherever the focus is.
    bool handle(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* page_;
    Actions actions_;
    int questionCount_;
    bool focused_ = false;
};

// The 32 × 32 keyboard button that opens the list of exam keys.
class APP_EXPORT ExamShortcutsHelpButton : public Tappable {
    Q_OBJECT
public:
    explicit ExamShortcutsHelpButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
};

// The help dialog's content: the keys and what they do.
class APP_EXPORT ExamShortcutsHelpPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExamShortcutsHelpPanel(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // (key caps, description) of each row.
    static QList<QPair<QStringList, QString>> rows();

signals:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Opens the keyboard help as a modal dialog; completes when it closes.
APP_EXPORT QCoro::Task<void> showExamShortcutsHelp(QWidget* context);
// Whether `page` is an exam driven by these keys: it wraps its body in ExamKeyboardShortcuts or
// shows their help button. The app's help key lists these keys there, not the app's own.
APP_EXPORT bool usesExamKeys(const QWidget* page);

// "Ask Faculty" and "Report issue": two circular icon buttons in a question's header line.
class APP_EXPORT AttemptHelpButtons : public QWidget {
    Q_OBJECT
public:
    // The glyph size and the gap between the buttons; a screen with a tighter header gives its own.
    struct Sizes {
        int icon = 16;
        int gap = 8;
    };
    AttemptHelpButtons(std::function<void()> onAskFaculty, std::function<void()> onReportIssue, QWidget* parent = nullptr);
    AttemptHelpButtons(std::function<void()> onAskFaculty, std::function<void()> onReportIssue, Sizes sizes, QWidget* parent = nullptr);
    QList<QAbstractButton*> buttons() const;
};
