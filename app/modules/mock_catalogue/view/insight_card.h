#pragma once
#include <QWidget>
#include <functional>

class KitIconView;
class KitText;
class QVBoxLayout;
class TappableRow;

// A collapsible card of the mock home: a header with a tinted icon, the title, a one-line
// subtitle and a chevron; the body shows only while the card is open. The host keeps whether
// it is open and builds the body only then.
class InsightCard : public QWidget {
    Q_OBJECT
public:
    using ColorFor = QColor (*)(const QObject*);
    InsightCard(QString icon, ColorFor tint, std::function<void()> onToggle, QWidget* parent = nullptr);

    void setHead(const QString& title, const QString& subtitle);
    // Replaces the body (null: closed).
    void setBody(QWidget* body);
    bool open() const { return body_ != nullptr; }
    QString title() const;
    QString subtitle() const;
    // The header, the control that opens and closes the card.
    QWidget* header() const;

private:
    TappableRow* header_ = nullptr;
    KitText* title_ = nullptr;
    KitText* subtitle_ = nullptr;
    KitIconView* chevron_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
