#pragma once
#include <QString>
#include <QWidget>
#include <functional>

// Above results the device's own index gave when the server's search failed: says the search
// failed and why, in the student's words, with the same search again.
//   ┌──────────────────────────────────────────────────────────┐
//   │ (!)  Couldn't search right now               [↻ Try again] │
//   │      Something went wrong on our side. …                   │
//   └──────────────────────────────────────────────────────────┘
class SearchFailedNotice : public QWidget {
    Q_OBJECT
public:
    SearchFailedNotice(QString title, QString line, std::function<void()> retry, QWidget* parent = nullptr);
    QString title() const { return title_; }
    QString line() const { return line_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString line_;
};
