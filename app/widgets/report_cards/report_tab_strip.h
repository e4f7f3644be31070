#pragma once
#include "app/core/app_export.h"
#include <QStringList>
#include <QWidget>
#include <functional>

class Tappable;

// A row of text tabs on the surface with an accent underline under the selected one and a
// hairline below (the report's outer and inner tab bars). Tab and arrow keys move between tabs;
// Enter or Space or a click selects.
class APP_EXPORT ReportTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit ReportTabStrip(const QStringList& labels, QWidget* parent = nullptr);

    int current() const { return current_; }
    void setCurrent(int index);
    QStringList labels() const { return labels_; }
    QWidget* tab(int index) const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList labels_;
    QList<QWidget*> tabs_;
    int current_ = 0;
};
