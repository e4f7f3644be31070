#pragma once
#include <QCoroTask>
#include <QWidget>

// A question before a step that cannot be undone: a title, a line, "Cancel" and "Submit".
// True only for "Submit"; Cancel, Escape or a click outside answer false.
class SprintConfirmDialog : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<bool> ask(QWidget* context, QString title, QString text);
    SprintConfirmDialog(const QString& title, const QString& text, QWidget* parent = nullptr);
};
