#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

namespace mock_retake {
// The report bars' "Retake": "Setting up practice attempt…" for a second while a practice attempt
// of the mock is set up and opened; when that fails and the page is still shown, "Could not start
// practice attempt — please try again." for three seconds.
QCoro::Task<void> start(QWidget* page, QString examId, QString title);
}  // namespace mock_retake
