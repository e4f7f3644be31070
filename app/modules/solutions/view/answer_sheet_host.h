#pragma once
#include <QCoroTask>

class QWidget;

// The question sheets that close with the service's answer (ask faculty, report an issue): shown
// as a centred dialog on windows at least 720 wide, else as a bottom sheet; when the sheet closes
// with its answer (the message and whether it was taken), the message is shown on `context`, on
// the danger colour when it was not taken.
namespace answer_sheet_host {

QCoro::Task<void> show(QWidget* context, QWidget* sheet);

}  // namespace answer_sheet_host
