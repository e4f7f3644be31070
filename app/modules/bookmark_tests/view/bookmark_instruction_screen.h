#pragma once
#include <QVariantMap>
#include <QCoroTask>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/bookmark_tests/store/bookmark_launch.h"
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"

// The rules of a timed attempt of a bookmark test or custom module, the confirmation that they
// were read, and "Start Exam": the pool's questions go to the exam store, the user exam is created
// and the timed exam opens on it. A start that cannot go ahead (offline, no questions, no exam id,
// a duration the exam clock can't run: none, negative, unreadable or too long) says why and closes its loading box.
// While the test has an attempt left paused on this device, the button reads "Resume Test" and
// takes that attempt up instead.
class BookmarkInstructionScreen : public bookmark_test_parts::BookmarkPage {
    Q_OBJECT
public:
    explicit BookmarkInstructionScreen(BookmarkTimedStart start, QWidget* parent = nullptr);
    const BookmarkTimedStart& start() const { return start_; }
    bool agreed() const { return agreed_; }
    void setAgreed(bool agreed);
    QCoro::Task<void> onStartTapped();
    // The test's attempt left paused on this device, as read when the page last showed.
    const std::optional<McqSessionState>& pausedTest() const { return paused_; }
    // The header's title: the test's name, or "Before you begin".
    static QString headerTitle(const QString& title);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readPausedTest();
    void say(const QString& message, bool danger = true);
    void sayAtLength(const QString& message);

    BookmarkTimedStart start_;
    bool agreed_ = false;
    bool starting_ = false;
    Tappable* agree_ = nullptr;
    CustomButton* go_ = nullptr;
    std::optional<McqSessionState> paused_;
};
