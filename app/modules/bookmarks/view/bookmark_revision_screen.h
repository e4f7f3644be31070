#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "app/modules/bookmarks/store/bookmark_rules.h"

class QVBoxLayout;

// Every question bookmarked under one kind in one flat list ("bookmarkrevision"), revised as
// the error book (the ones answered wrongly, as read cards), read mode (all of them, as read
// cards) or review (the flashcard deck). Changing the mode never reloads; Refresh and Retry
// gather again, and a newer gathering makes an older one's result moot.
class BookmarkRevisionScreen : public QWidget {
    Q_OBJECT
public:
    using Row = bookmark_rules::Row;
    // How long the mode bar's segments take to trade looks.
    static constexpr int kModeFadeMs = 180;
    BookmarkRevisionScreen(bookmark_rules::RevisionMode mode, bookmark_rules::BookmarkKind kind, QWidget* parent = nullptr);

    bookmark_rules::RevisionMode mode() const { return mode_; }
    void setMode(bookmark_rules::RevisionMode mode);
    bool loading() const { return loading_; }
    const QList<Row>& questions() const { return questions_; }
    QWidget* modeBarWidget() const { return modes_; }
    // Gathers the questions again.
    void reload();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> gather();
    void redraw();
    QWidget* modeBar();
    QWidget* modeSegmentContent(const QString& icon, const QString& label, qsizetype count, bool current);
    QWidget* body();
    QWidget* readList(const QList<Row>& rows, bool errorBook);
    QWidget* readCard(const Row& row, int number, bool errorBook, QWidget* parent);

    bookmark_rules::RevisionMode mode_;
    bookmark_rules::BookmarkKind kind_;
    bool loading_ = true;
    bool started_ = false;
    quint64 generation_ = 0;
    QString error_;
    QList<Row> questions_;
    QVBoxLayout* root_ = nullptr;
    QWidget* bar_ = nullptr;
    QWidget* modes_ = nullptr;
    QWidget* body_ = nullptr;
};
