#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QVariantAnimation;
class CustomButton;
namespace sheet_parts { class CtaButton; }

// One page of the intro.
struct APP_EXPORT IntroPage {
    QString icon;
    QColor accent;
    QString title;
    QStringList bullets;
    std::optional<QString> actionLabel;
    std::optional<QString> routeName;
};

// A horizontal pager: the pages side by side, the current one filling the view. Dragging and a
// horizontal wheel move between pages; `animateTo` slides. It takes no keyboard focus: it has
// nothing to act on, so the screen's keys turn its pages and scroll the page shown.
class APP_EXPORT IntroPager : public QWidget {
    Q_OBJECT
public:
    explicit IntroPager(QWidget* parent = nullptr);
    void addPage(QWidget* page);
    int count() const { return int(pages_.size()); }
    int currentIndex() const { return current_; }
    void animateTo(int index, int ms = 320);
    void jumpTo(int index);
    // Scrolls the page shown by `steps` lines (down when positive), where its text is longer
    // than the view.
    void scrollCurrentPage(int steps);

signals:
    void pageChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutPages();
    void setCurrent(int index);

    QList<QWidget*> pages_;
    double offset_ = 0;  // in pages
    int current_ = 0;
    QVariantAnimation* slide_;
    std::optional<QPointF> dragStart_;
    double dragOffset_ = 0;
    int wheelAccum_ = 0;
};

// The full-screen "What's new" intro of six pages, shown once after the theme question and
// again from the drawer's "What's new" entry. Pages with a screen of their own offer to open it.
class APP_EXPORT WhatsNewIntroScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTourId = "whats_new_intro_v2";

    explicit WhatsNewIntroScreen(QWidget* parent = nullptr);

    // Shows the intro when the walkthrough service says so and records it as seen once closed.
    static QCoro::Task<void> showIfFirstLaunch(QWidget* context);
    // Pushes the intro as a full-screen page; resolves when it is closed. Records nothing.
    static QCoro::Task<void> push(QWidget* context);

    static QList<IntroPage> pages();
    int currentPage() const { return pager_->currentIndex(); }
    IntroPager* pager() const { return pager_; }
    // The footer of the current page.
    QString primaryLabel() const;
    bool routeButtonShown() const;
    QString routeButtonLabel() const;

    void next();
    void close();
    void skip() { close(); }
    // The route button: closes the intro, then opens the page's route.
    void openPageRoute();

private:
    void rebuildFooter();

    QList<IntroPage> pages_;
    IntroPager* pager_;
    QWidget* dots_;
    CustomButton* routeButton_;
    sheet_parts::CtaButton* primary_;
};
