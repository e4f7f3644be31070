#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/error_book/store/error_book_service.h"
#include "app/widgets/sheet_parts.h"

class QVBoxLayout;

// The five-minute warm-up before a mock: up to five of the student's past errors of the mock's
// category, one card at a time, each with its correct option and the earlier answer marked. The
// screen never starts the mock itself: every way out (close, "Skip", "Start Mock", or nothing to
// show) closes it and then runs the continue action once.
class WarmupScreen : public QWidget {
    Q_OBJECT
public:
    WarmupScreen(ErrorBookService* service, std::optional<QString> categoryId, QString title, std::function<void()> onContinue,
                 QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* card(const ErrorBookEntry& entry);
    static QWidget* letterBadge(const QString& letter, int tone, QWidget* parent);
    QWidget* noteBox(const QString& icon, const QString& text, bool answer, QWidget* parent);
    sheet_parts::CtaButton* startCta(bool big);
    void confirmCurrent();
    // "Start Mock" and "Skip": a firm tick, then the page closes and the mock starts.
    void startMock();
    void leave();

    QPointer<ErrorBookService> service_;
    std::optional<QString> categoryId_;
    QString title_;
    std::function<void()> onContinue_;
    bool started_ = false;
    bool loading_ = true;
    bool left_ = false;
    QList<ErrorBookEntry> entries_;
    int index_ = 0;
    QSet<int> reviewed_;
    QVBoxLayout* header_ = nullptr;
    QVBoxLayout* body_ = nullptr;
};
