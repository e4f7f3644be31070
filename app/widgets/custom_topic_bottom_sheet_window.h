#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/widgets/tappable.h"

class QScrollArea;

namespace topic_sheet {

// One option of the topic list: a fully rounded pill, 52 high; the selected one in the blue
// gradient with white text and a check mark after it, the others on surface2 with a border.
// Click, Enter or Space picks it.
class APP_EXPORT TopicPill : public Tappable {
    Q_OBJECT
public:
    TopicPill(QString option, bool selected, std::function<void(const QString&)> onTap, QWidget* parent);
    QString option() const { return option_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    QSize sizeHint() const override;
    bool tappable() const override { return bool(onTap_); }

protected:
    void tap() override { onTap_(option_); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString option_;
    bool selected_;
    std::function<void(const QString&)> onTap_;
};

}  // namespace topic_sheet

// "Filter": a single choice over topic names in a card `height` high (at most 560 wide). The
// option equal to the selected one is drawn selected; a tap selects an option and closes the
// dialog with its text. The list scrolls once it is taller than 45 % of the window.
class APP_EXPORT CustomTopicBottomSheetWindow : public QWidget {
    Q_OBJECT
public:
    CustomTopicBottomSheetWindow(QStringList options, double height, QString selected, QWidget* parent = nullptr);
    // Shows the list in a dialog 56 % of the window high; the chosen option, or nothing when
    // the dialog was dismissed.
    static QCoro::Task<std::optional<QString>> show(QWidget* context, QStringList options, QString selected);

    QString selected() const { return selected_; }
    QList<topic_sheet::TopicPill*> pills() const { return pills_; }
    QScrollArea* list() const { return list_; }
    void pick(const QString& option);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int listLimit() const;

    QStringList options_;
    double height_;
    QString selected_;
    QList<topic_sheet::TopicPill*> pills_;
    QScrollArea* list_;
};
