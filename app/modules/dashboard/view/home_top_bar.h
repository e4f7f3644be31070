#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/widgets/tappable.h"

class DailyStreakService;
class KitText;
class NotificationInboxService;

namespace home_top_bar {

// A 36 × 36 circle with a hairline border and an icon at 19, with a tooltip; an optional red
// badge on its top-right corner.
class APP_EXPORT CircleIconButton : public Tappable {
    Q_OBJECT
public:
    CircleIconButton(QString icon, QString tooltip, std::function<void()> onTap, QWidget* parent = nullptr);
    void setBadge(const QString& badge);
    QString badge() const { return badge_; }
    QSize sizeHint() const override { return QSize(40, 40); }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_, badge_;
    std::function<void()> onTap_;
};

// The bell: asks the inbox for a fresh unread count when built, follows the count and shows it
// as a badge ("99+" from 100); a press opens the notification centre. The day's first answer asks
// again: a reminder that the day's streak is at risk is no longer true then, and the server no
// longer counts it.
class APP_EXPORT TopBarBell : public CircleIconButton {
    Q_OBJECT
public:
    TopBarBell(NotificationInboxService* inbox, DailyStreakService* streak, std::function<void()> onTap, QWidget* parent = nullptr);
    void showCount(int count);

private:
    void refreshCount();
    void onStreak();

    QPointer<NotificationInboxService> inbox_;
    QPointer<DailyStreakService> streak_;
    std::optional<bool> answeredToday_;  // unknown until the first streak snapshot
};

// The row at the top of the home: the greeting over the first name, the connection chip, the
// bell, the Daily Vozaza button and the Menu button.
class APP_EXPORT HomeTopBar : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString& route)> open;
        std::function<void()> openMenu;
    };
    HomeTopBar(NotificationInboxService* inbox, DailyStreakService* streak, Actions actions, QWidget* parent = nullptr);
    // The greeting for the hour and the student's first name.
    void setGreeting(const QString& greeting, const QString& name);
    QString greetingText() const;
    QString nameText() const;
    CircleIconButton* vozazaButton() const { return vozaza_; }
    CircleIconButton* menuButton() const { return menu_; }
    TopBarBell* bell() const { return bell_; }

private:
    KitText* greeting_;
    KitText* name_;
    TopBarBell* bell_;
    CircleIconButton* vozaza_;
    CircleIconButton* menu_;
};

// The search bar: an icon, "Search MCQs, topics, notes, videos…" and the shortcut's key cap.
class APP_EXPORT SearchEntry : public Tappable {
    Q_OBJECT
public:
    // `onType` is given the text of a key typed while the bar has the focus: the search opens
    // with it in its field, as if typed there.
    explicit SearchEntry(std::function<void()> onTap, std::function<void(QString)> onType = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(400, 48); }
    QSize minimumSizeHint() const override { return QSize(200, 48); }
    // "Ctrl+K" (or the Mac's "⌘K"): the search shortcut as this system names its keys.
    static QString shortcutLabel();

protected:
    void tap() override { onTap_(); }
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    std::function<void(QString)> onType_;
};

}  // namespace home_top_bar
