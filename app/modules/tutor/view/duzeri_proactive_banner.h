#pragma once
#include <QList>
#include <QWidget>

#include "app/modules/tutor/store/duzeri_moment.h"

class QHBoxLayout;
class HttpTransport;

// The tutor's proactive moments as a row of cards: each can be dismissed (its kind stays hidden
// for a day) or asked, which starts a chat with its question. Loads when first shown, and again
// after the student's work changed the record they are made of ("3 wrong answers so far"): at
// once while its page is on screen, else when the page shows again. Hidden while first loading,
// on any failure and when nothing is left.
class DuzeriProactiveBanner : public QWidget {
    Q_OBJECT
public:
    explicit DuzeriProactiveBanner(HttpTransport* transport = nullptr, QWidget* parent = nullptr);
    const QList<DuzeriMoment>& moments() const { return moments_; }
    bool isLoading() const { return loading_; }
    void dismiss(const QString& kind);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void refresh();
    void fitRow();
    void ask(const DuzeriMoment& moment);

    HttpTransport* transport_;
    QList<DuzeriMoment> moments_;
    bool loading_ = true;
    bool started_ = false;
    // Work was recorded while the page was out of sight: the moments are read again when it shows.
    bool stale_ = false;
    int generation_ = 0;  // only the newest load's answer is shown
    QHBoxLayout* row_ = nullptr;
    QWidget* scroll_ = nullptr;
};
