#pragma once
#include <QList>
#include <QWidget>
#include <functional>

class QVBoxLayout;
class Tappable;

// Under the reader's AI tools: the annotations the student made on this PDF on another device,
// counted by family (highlights, notes, drawings) and listed by page; a row moves the PDF to its
// page. The desktop reader only reads them.
class AnnotationsListPanel : public QWidget {
    Q_OBJECT
public:
    struct Row {
        int pageIndex = 0;  // 0-based
        QString family;     // "highlight", "note" or "drawing"
        QString text;
    };
    // The family of a change record's type ("ink", shapes and the rest count as drawings).
    static QString familyOf(const QString& typeSimple);

    explicit AnnotationsListPanel(std::function<void(int page)> onJumpToPage, QWidget* parent = nullptr);

    void setLoading();
    void setRows(const QList<Row>& rows);
    QStringList chipTexts() const { return chipTexts_; }
    QList<Tappable*> rowButtons() const { return rowButtons_; }
    QString noteText() const;

private:
    void clear();
    std::function<void(int)> onJump_;
    QVBoxLayout* body_;
    QStringList chipTexts_;
    QList<Tappable*> rowButtons_;
};
