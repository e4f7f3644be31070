#include "app/modules/recall/view/comparison_cell_field.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextOption>
#include <cmath>

#include "app/helpers/app_tokens.h"

ComparisonCellField::ComparisonCellField(QString hint, QWidget* parent) : QTextEdit(parent), hint_(std::move(hint)) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    // The app's field look (border, padding, surface fill) would squeeze the line into the cell.
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0; }"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { emit neededHeightChanged(); });
}

int ComparisonCellField::neededHeight() const {
    const QMargins m = contentsMargins() + viewportMargins();
    const int lines = std::max(int(std::ceil(document()->size().height())), fontMetrics().height());
    return lines + m.top() + m.bottom();
}

void ComparisonCellField::keyPressEvent(QKeyEvent* event) {
    // A cell holds one answer: Enter neither checks nor starts a second paragraph.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ComparisonCellField::insertFromMimeData(const QMimeData* source) {
    // A pasted text with line breaks becomes one answer on the cell's own lines.
    QString text = source->text();
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    insertPlainText(text);
}

void ComparisonCellField::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    if (!document()->isEmpty()) return;
    // QTextEdit draws its own hint at the top left; the cell's hint sits at its centre.
    QPainter p(viewport());
    p.setPen(AppTokens::muted(this));
    p.setFont(font());
    p.drawText(viewport()->rect(), Qt::AlignHCenter | Qt::AlignTop, hint_);
}

void ComparisonCellField::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    emit neededHeightChanged();
}
