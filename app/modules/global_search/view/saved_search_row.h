#pragma once
#include <QColor>
#include <QString>

#include "app/services/search/search_records.h"
#include "app/widgets/tappable.h"

class IconButton;

// One saved search of the cold state: the saved bucket's icon on a tinted tile (a danger dot on
// its corner while the search has new results), the label over "N results" (" · new" in the
// danger colour while unread), and a small cross that deletes it. The row opens the search.
//   ╭──────────────────────────────────────╮
//   │ [▣•]  Cardiology                  ⊗  │
//   │       12 results · new               │
//   ╰──────────────────────────────────────╯
class SavedSearchRow : public Tappable {
    Q_OBJECT
public:
    explicit SavedSearchRow(SavedSearch saved, QWidget* parent = nullptr);

    const SavedSearch& saved() const { return saved_; }
    // The label, or the query when the search was saved without one.
    QString title() const;
    QString countLine() const;
    QColor countColour() const;
    // The icon of the saved bucket; the apps grid for "all" or a name the app does not know.
    QString iconName() const;
    bool unreadDot() const { return saved_.isUnread; }
    IconButton* deleteButton() const { return delete_; }

    QSize sizeHint() const override;

signals:
    void chosen();
    void deleteRequested();

protected:
    void tap() override { emit chosen(); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SavedSearch saved_;
    IconButton* delete_ = nullptr;
};
