#pragma once
#include <QWidget>

#include "app/services/mock/mock_schedule.h"

// The discussions entry of one scheduled mock: open (talk happens in the per-question threads
// of the attempt review) or not yet, with the time they open. Shows the record as it was when
// the student opened it.
class MockDiscussionsScreen : public QWidget {
    Q_OBJECT
public:
    explicit MockDiscussionsScreen(const MockScheduleData& schedule, QWidget* parent = nullptr);

    // "Discussions - " and the mock's name ("Mock" when the record names none).
    static QString titleFor(const MockScheduleData& schedule);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
