#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// The page of a route whose feature module could not be loaded (its library missing, broken or
// without its entry point): what happened, the reason, and a way back. Painted in the scaffold
// colour of its theme, as the empty page is.
class APP_EXPORT ModuleErrorPage : public QWidget {
    Q_OBJECT
public:
    ModuleErrorPage(QString route, QString reason, QWidget* parent = nullptr);

    QString route() const { return route_; }
    QString reason() const { return reason_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString route_, reason_;
};
