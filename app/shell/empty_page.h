#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class IconButton;

// The page of a screen that is not built yet: a top bar with a way back and a title, and a short
// note in the middle, on the scaffold colour of its theme. A student who follows a link to such
// a screen is never left on a blank page with nowhere to go.
class APP_EXPORT EmptyPage : public QWidget {
    Q_OBJECT
public:
    // `withBack` false for a page that is not on the navigator's stack of its own (a tab of the
    // dashboard), which has its own way on.
    explicit EmptyPage(bool withBack = true, QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("Coming soon"); }
    IconButton* backButton() const { return back_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void goBack();
    IconButton* back_ = nullptr;
};
