#pragma once
#include <QCoroTask>
#include <QHash>
#include <QWidget>

#include "app/services/annotations/annotation_records.h"

class KitText;
class KitTextField;
class QStackedLayout;
class QTimer;
class QVBoxLayout;
class ReaderToolButton;
class Tappable;

// The student's tagged highlights across the notes library: chips by preset tag with their
// counts, a search over the highlighted text, one row per highlight that opens the reader at its
// page, and the list as a Markdown study sheet (share sheet or clipboard). The newest refresh
// wins: an older answer arriving later is dropped.
class MyHighlightsScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 250;
    // The screen's snack bars stay up a second longer than the app's usual ones: the copy and
    // share confirmations are read after a glance back from another app.
    static constexpr qint64 kSnackMs = 4000;
    explicit MyHighlightsScreen(QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const QList<TaggedAnnotation>& items() const { return items_; }
    qint64 total() const { return total_; }
    QString selectedTag() const { return selectedTag_; }
    QString appliedQuery() const { return appliedQuery_; }
    QStringList chipTexts() const;
    QList<Tappable*> rows() const { return rows_; }
    KitTextField* searchField() const { return search_; }
    QString footerText() const;

    QCoro::Task<void> refresh();
    void selectTag(const QString& tag);
    QCoro::Task<void> openAnnotation(TaggedAnnotation item);
    QString exportText() const;
    QCoro::Task<void> copyExport();
    QCoro::Task<void> shareExport();

private:
    void buildChips();
    void render();
    void onSearchChanged();
    void showExportMenu();

    QString selectedTag_;
    QString appliedQuery_;
    bool loading_ = false;
    bool pageFailed_ = false;  // the last list could not be read: nothing is known of this tag
    quint64 generation_ = 0;
    QList<TaggedAnnotation> items_;
    qint64 total_ = 0;
    QHash<QString, qint64> tagCounts_;

    ReaderToolButton* export_ = nullptr;
    ReaderToolButton* refresh_ = nullptr;
    KitTextField* search_ = nullptr;
    ReaderToolButton* clear_ = nullptr;
    QList<Tappable*> chips_;
    QWidget* chipRow_ = nullptr;
    QStackedLayout* body_ = nullptr;
    QWidget* skeleton_ = nullptr;
    QWidget* emptyHost_ = nullptr;
    QWidget* listHost_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    KitText* footer_ = nullptr;
    QList<Tappable*> rows_;
    QTimer* searchTimer_ = nullptr;
};
