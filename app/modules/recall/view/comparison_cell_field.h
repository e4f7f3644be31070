#pragma once
#include <QTextEdit>

// A comparison table's cell to type into: borderless, centred, with a faint "—" while empty.
// A typed text longer than the cell wraps between words and the field grows to its lines, so
// the whole answer stays in sight at every text size (a one-line field scrolled its start out of
// the cell). Tab moves on; Enter types nothing (only "Check All" checks).
class ComparisonCellField : public QTextEdit {
    Q_OBJECT
public:
    explicit ComparisonCellField(QString hint, QWidget* parent = nullptr);
    QString text() const { return toPlainText(); }
    const QString& hint() const { return hint_; }
    // The height its lines need at its width: the document and the field's own margins.
    int neededHeight() const;

signals:
    void neededHeightChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString hint_;
};
