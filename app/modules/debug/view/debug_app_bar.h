#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class QHBoxLayout;

// The top bar of the developer screens: a back arrow (when the page can be closed), the title
// in the app-bar style, and trailing actions; a rule along its bottom edge.
class APP_EXPORT DebugAppBar : public QWidget {
    Q_OBJECT
public:
    DebugAppBar(QString title, QWidget* parent = nullptr);
    // Adds a trailing action.
    void addAction(QWidget* action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* row_;
};
