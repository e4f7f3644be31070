#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/modules/dashboard/view/drawer_entries.h"

class KitText;
class QVBoxLayout;

// The dashboard's side panel from the right edge: the student (a way into the profile and the
// exam-track switch), the theme and text-size controls, four collapsible sections of links and
// the version footer. Built afresh each time it opens, so every section starts collapsed.
class APP_EXPORT AppDrawer : public QWidget {
    Q_OBJECT
public:
    explicit AppDrawer(QWidget* parent = nullptr);

    // What the header shows now.
    QString headerName() const;
    QString headerInitials() const;
    QString headerExamChip() const;
    // The footer's state.
    QString versionLine() const;
    // Whether the version card shows its version line whole (at any text size).
    bool versionShownWhole() const;
    QString statusLine() const;

    // Runs an entry's action (tests and the rows come here).
    void run(const DrawerEntry& entry);
    // Closes the drawer, waits 80 ms for the close to start, then opens the route by name.
    void go(const QString& route);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillHeader();
    QCoro::Task<void> runVersionCheck();
    QCoro::Task<void> replayTours();
    void showHelp();
    void shareApp();
    void showTextSize();

    QWidget* header_ = nullptr;
    QVBoxLayout* headerColumn_ = nullptr;
    QString name_, initials_, examChip_;
    KitText* version_ = nullptr;
    KitText* status_ = nullptr;
    QWidget* versionCard_ = nullptr;
    bool checked_ = false;
};
