#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

class QHBoxLayout;
class IconButton;

// The top bar of the dashboard's inner pages: a back arrow, the title in the app-bar style and
// trailing actions, on the surface colour with a hairline along its bottom edge. The back arrow
// runs `onBack`, by default closing the page (or opening the dashboard when the page is the
// only one on the stack, so the student is never left without a way on).
class APP_EXPORT PageAppBar : public QWidget {
    Q_OBJECT
public:
    explicit PageAppBar(QString title, QWidget* parent = nullptr);
    void addAction(QWidget* action);
    IconButton* backButton() const { return back_; }
    void setOnBack(std::function<void()> onBack) { onBack_ = std::move(onBack); }

    // Closes the page of `context`, or replaces the stack with the dashboard when it is the last.
    static void goBack(QWidget* context);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* row_;
    IconButton* back_;
    std::function<void()> onBack_;
};
