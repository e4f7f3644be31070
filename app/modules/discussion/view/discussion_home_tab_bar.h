#pragma once
#include <QList>
#include <QWidget>

class Tappable;

// The five tabs of the community home (Inbox, Trending, Recent, My, Top), side by side and
// scrolling sideways when narrow. The chosen tab is accent and extra bold over an accent
// indicator; the Inbox tab carries the unread pill.
class DiscussionHomeTabBar : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionHomeTabBar(QWidget* parent = nullptr);

    static const QStringList& titles();
    void setCurrent(int index);
    int current() const { return current_; }
    void setUnread(int count);
    int unread() const { return unread_; }
    Tappable* tabButton(int index) const { return tabs_.value(index); }
    // The pill's text: empty below 1, the count up to 99, "99+" from 100.
    static QString pillText(int count);

signals:
    void chosen(int index);

private:
    QList<Tappable*> tabs_;
    int current_ = 0;
    int unread_ = 0;
};
