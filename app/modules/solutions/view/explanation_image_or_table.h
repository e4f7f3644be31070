#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/widgets/smart_content/content_env.h"

class ExtractedTableService;
class QVBoxLayout;

// An explanation image, or the table the server read out of it: the picture shows while the
// table is looked up (the cache first, then the server) and stays when there is none or the
// lookup fails.
class ExplanationImageOrTable : public QWidget {
    Q_OBJECT
public:
    // `tables` may be null: the window's own service is used once the view is shown.
    ExplanationImageOrTable(QString url, ExtractedTableService* tables, ContentEnv env, QWidget* parent = nullptr);
    bool isResolved() const { return resolved_; }
    bool showsTable() const { return resolved_ && !markdown_.value_or(QString()).trimmed().isEmpty(); }

signals:
    void resolvedChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void settle(std::optional<QString> markdown);
    void draw();

    QString url_;
    QPointer<ExtractedTableService> tables_;
    ContentEnv env_;
    std::optional<QString> markdown_;
    bool resolved_ = false;
    bool started_ = false;
    QVBoxLayout* column_;
    QWidget* shown_ = nullptr;
};
