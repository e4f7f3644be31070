#pragma once
#include <QWidget>

class QHBoxLayout;
namespace sheet_parts {
class NoteField;
}

// Editing one's own post: its text and an optional tag (tapping the chosen tag clears it). It
// closes with {"text", "tag"} (both trimmed) on Save, with nothing on Cancel.
class DiscussionEditDialog : public QWidget {
    Q_OBJECT
public:
    DiscussionEditDialog(const QString& content, const QString& tag, QWidget* parent = nullptr);

    static QList<QPair<QString, QString>> tags();

private:
    void drawTags();
    void markTags();

    QString tag_;
    QWidget* tagBox_ = nullptr;
    sheet_parts::NoteField* field_ = nullptr;
};

// "Delete your post?" (or a thread card's "Delete your doubt?"): answers true on Delete.
class DiscussionDeleteConfirm : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionDeleteConfirm(QString title = QStringLiteral("Delete your post?"),
                                     QString text = QStringLiteral("This can be undone within 24 hours. Replies under this post remain visible."),
                                     QWidget* parent = nullptr);
};
