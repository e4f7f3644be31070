#pragma once
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

// The controls of the query sheets and the pieces of the faculty chat link.
namespace query_controls {

// The two ways a query view is shown: a card in a centred dialog, or a panel along the bottom.
enum class FormKind { window, sheet };

// One issue flag: a small check box (accent when ticked) and its label in the caption style;
// a click anywhere on the row, Space or Enter flips it.
class FlagCheck : public QWidget {
    Q_OBJECT
public:
    FlagCheck(QString label, QWidget* parent = nullptr);
    QString label() const { return label_; }
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    void toggle();
    QSize sizeHint() const override;

signals:
    void toggled(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString label_;
    bool checked_ = false;
};

// An outlined row on surface2: the icon in accent on an accent-soft square, the label and a
// chevron; the whole row is clickable (Enter and Space too).
class OutlinedActionRow : public QWidget {
    Q_OBJECT
public:
    OutlinedActionRow(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    QString label() const { return label_; }
    void tap();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString icon_;
    QString label_;
    std::function<void()> onTap_;
};

// "Question:" + question + "\n" + options + "\n\n" + doubt + "\n\n" + "Query by:" + name.
QString facultyMessage(const QString& questionText, const QString& optionsText, const QString& doubt,
                       const QString& fullname);
// The click-to-chat link: "https://wa.me/91<number>?text=<message>".
QUrl facultyChatUrl(const QString& number, const QString& message);

}  // namespace query_controls
