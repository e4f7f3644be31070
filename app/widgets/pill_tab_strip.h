#pragma once
#include "app/core/app_export.h"
#include <QStringList>
#include <QWidget>

class PillTab;

// A row of tabs on a rounded, recessed track in which the selected tab is a raised pill. The
// tabs share the track's width; a click, Enter or Space selects one, and Left and Right move the
// selection while a tab has the focus.
class APP_EXPORT PillTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit PillTabStrip(const QStringList& labels, QWidget* parent = nullptr);

    int current() const { return current_; }
    void setCurrent(int index);
    QStringList labels() const { return labels_; }
    PillTab* tab(int index) const;

signals:
    void currentChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList labels_;
    QList<PillTab*> tabs_;
    int current_ = -1;
};
