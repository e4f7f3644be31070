#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Keeps a page's figures of the student's record (solved counts, accuracies, attempts, errors)
// on what the server holds now. The student changes the record on other pages (a test submitted,
// a practice answered, an error retaken), and Back brings this page out from under them with the
// figures it read before; so a change the server took while the page was hidden makes it read
// its figures again when it is next shown. A change while the page is on screen is its own work
// and left to it, unless the page asks to read again at once (a page whose figures come from work
// saved as a page over it closes, after the page is back). Owned by the page.
class APP_EXPORT RecordChangeFollower : public QObject {
    Q_OBJECT
public:
    enum class WhileShown { leftToPage, readAgain };
    RecordChangeFollower(QWidget* page, std::function<void()> reload, WhileShown whileShown = WhileShown::leftToPage);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> page_;
    std::function<void()> reload_;
    bool stale_ = false;
};
