#pragma once
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "app/modules/mock_attempt/store/linear_mock_launch.h"
#include "app/modules/mock_attempt/store/mock_answer_rules.h"

// What the server recorded for each question of a mock attempt, as both palettes show it: one
// mark per question of the paper, all "not visited" until the attempt's palette has loaded.
// The load goes through the app-wide test store found from `context` (the view that shows it).
class MockPaletteMarks : public QObject {
    Q_OBJECT
public:
    MockPaletteMarks(MockLaunch launch, QWidget* context);

    const QList<mock_answer_rules::QuestionMark>& marks() const { return marks_; }
    bool loaded() const { return loaded_; }
    // Loads the attempt's palette (again after a save); the newest answer wins.
    void load();

signals:
    void marksChanged();

private:
    QCoro::Task<void> fetch(int generation);

    MockLaunch launch_;
    QPointer<QWidget> context_;
    QList<mock_answer_rules::QuestionMark> marks_;
    bool loaded_ = false;
    int generation_ = 0;
};
