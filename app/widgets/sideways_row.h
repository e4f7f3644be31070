#pragma once
#include "app/core/app_export.h"
#include <QMargins>
#include <QScrollArea>

class QHBoxLayout;

// A row of chips that scrolls sideways when the page is narrower than the chips (a large text
// scale, a narrow window) instead of squeezing their labels. The caller adds its chips to
// `row()`, then calls `fit()`, which ends the row and sizes the strip to its chips' height. On a
// very wide window the chips start where the page's column does.
class APP_EXPORT SidewaysRow : public QScrollArea {
    Q_OBJECT
public:
    SidewaysRow(QWidget* parent, const QString& objectName, const QMargins& margins, int spacing);
    QHBoxLayout* row() const { return row_; }
    void fit();

private:
    QWidget* box_;
    QHBoxLayout* row_;
};
