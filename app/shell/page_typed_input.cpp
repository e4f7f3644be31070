/*
 * Attaches one watcher to a page as its direct child, feeds it the key and input-method events
 * seen application-wide, and reports whether the page still holds typed input.
 */
#include "app/shell/page_typed_input.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "app/widgets/kit_host.h"

namespace {

PageTypedInput* watchOf(const QWidget* page) {
    return page ? page->findChild<PageTypedInput*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void PageTypedInput::watch(QWidget* page) {
    if (page && !watchOf(page)) new PageTypedInput(page);
}

bool PageTypedInput::holdsTypedInput(const QWidget* page) {
    const PageTypedInput* watch = watchOf(page);
    // The watch is tested first: a null page gives no watch, so it is not dereferenced here, and
    // an unwatched page answers false.
    return watch && !page->property(kit_host::kKeepsTypedInputProperty).toBool() && watch->typed_.holdsTypedInput();
}

// The keys reach the page's fields directly, so they are seen on their way, application-wide.
PageTypedInput::PageTypedInput(QWidget* page) : QObject(page), typed_(page) { qApp->installEventFilter(this); }

bool PageTypedInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) typed_.note(watched, event);
    return false;
}
