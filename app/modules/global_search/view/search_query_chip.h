#pragma once
#include <QString>

#include "app/widgets/tappable.h"

// A recent or trending query of the search page's cold state: a small muted icon (a clock face
// for a recent query, a flame for a trending one) and the query in bold ink, on the surface
// colour with a border. A press searches the query again.
//   ╭──────────────────╮
//   │ ◷ heart failure  │
//   ╰──────────────────╯
class SearchQueryChip : public Tappable {
    Q_OBJECT
public:
    SearchQueryChip(QString query, QString icon, QWidget* parent = nullptr);
    QString query() const { return query_; }
    QString icon() const { return icon_; }
    QSize sizeHint() const override;

signals:
    void chosen(const QString& query);

protected:
    void tap() override { emit chosen(query_); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString query_;
    QString icon_;
};
