#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/services/engagement/desktop_shortcuts.h"

// The keyboard-shortcuts help: every shortcut of the app grouped by where it works ("Global",
// "MCQ Attempt", "Timed Exam", "Notes Reader"), each a key cap beside its label and description. Escape, a
// click outside or the close button closes it; the arrows, Page Up/Down, Home and End and the
// wheel anywhere over it scroll it.
class APP_EXPORT DesktopShortcutsDialog : public QWidget {
    Q_OBJECT
public:
    explicit DesktopShortcutsDialog(QList<DesktopShortcut> shortcuts = kDesktopShortcuts(), QWidget* parent = nullptr);

    // The section names in order of first appearance.
    static QStringList sectionsOf(const QList<DesktopShortcut>& shortcuts);

    QSize sizeHint() const override;

signals:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* sectionBlock(const QString& section, const QList<DesktopShortcut>& shortcuts);
    bool scrollByKey(int key);
    bool scrollByWheel(QWheelEvent* event);

    QPointer<class QScrollArea> scroll_;
};

// Opens the help over `context`; completes when it closes.
APP_EXPORT QCoro::Task<void> showDesktopShortcutsOverlay(QWidget* context);
