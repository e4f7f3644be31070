#pragma once
#include <QWidget>
#include <functional>

class QVBoxLayout;
class KitIconView;

// One openable section of the MCQ bank home (progress, today's plan, insights): a card whose
// header (icon tile, title, a summary line while closed, an optional pill, an arrow) toggles it,
// and whose body shows below a divider while open. The summary is built only while closed and
// the body only while open, so each is made afresh (and loads afresh) at every change.
class HomeSection : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    HomeSection(QString title, QString icon, Factory body, Factory summary, std::function<void()> onToggle,
                QWidget* parent = nullptr);

    // Shows the state; rebuilds the summary or body when it changes (or when `force`).
    void setOpen(bool open, bool force = false);
    bool isOpen() const { return open_; }
    // The pill at the header's right (replaced; null removes it).
    void setTrailing(QWidget* pill);
    QWidget* header() const { return header_; }
    QWidget* bodyView() const { return body_; }
    QWidget* summaryView() const { return summary_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    Factory bodyFactory_;
    Factory summaryFactory_;
    QWidget* header_ = nullptr;
    QVBoxLayout* titleColumn_ = nullptr;
    class QHBoxLayout* headerRow_ = nullptr;
    class QHBoxLayout* trailingSlot_ = nullptr;
    QWidget* trailing_ = nullptr;
    KitIconView* arrow_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* summary_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool open_ = false;
    bool built_ = false;
};
