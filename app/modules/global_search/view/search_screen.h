#pragma once
#include <QWidget>

#include "app/services/search/local_search_index.h"

class HomeStore;
class KitIconView;
class KitSwitch;
class KitText;
class KitTextField;
class QHBoxLayout;
class QVBoxLayout;

// The older catalogue search ("searchScreen"): a query field, a switch for searching only
// downloaded content, five category chips and the results. Online it asks the catalogue
// search through the home store (the newest reply wins); offline, or with the switch on, it
// searches the index of downloaded content.
class SearchScreen : public QWidget {
    Q_OBJECT
public:
    // A category chip's change of look fades over this long (at once on the low tier).
    static constexpr int kChipFadeMs = 160;

    SearchScreen(QString selectedValue, QString text, QWidget* parent = nullptr);
    // The titles shown, in order, and the result area's empty-state title when it shows one.
    QStringList resultTitles() const { return titles_; }
    QString emptyTitle() const { return emptyTitle_; }
    // The switch row's line ("Search only downloaded content", or the offline line).
    QString switchLine() const;
    KitTextField* field() const { return field_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    HomeStore* store() const;
    bool online() const;
    void search();
    void rebuild();
    void rebuildChips();
    void keepFocusOn(const QString& chip);
    QWidget* emptyState(const QString& icon, const QString& title, const QString& subtitle);

    QString selected_;
    QString query_;
    bool offlineOnly_ = false;
    QList<local_search::Hit> localHits_;
    KitTextField* field_ = nullptr;
    KitSwitch* switch_ = nullptr;
    KitIconView* switchIcon_ = nullptr;
    KitText* switchText_ = nullptr;
    QWidget* chips_ = nullptr;
    QHBoxLayout* chipRow_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* page_ = nullptr;
    QStringList titles_;
    QString emptyTitle_;
    bool started_ = false;
    // The focus a rebuild took away, handed back from the event loop (see keepFocusOn).
    bool focusPending_ = false;
    bool focusByKeys_ = false;
    QString focusChip_;
};
