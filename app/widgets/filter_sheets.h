#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "app/widgets/tappable.h"

class QVBoxLayout;
class QScrollArea;

namespace filter_sheets {

// One option of a filter sheet: 56 high, radius 12; the selected one in the blue gradient with
// white text and a check mark, the others on surface2 with a border. Click, Enter or Space picks;
// Up and Down move to the tile before or after it.
class APP_EXPORT FilterOptionTile : public Tappable {
    Q_OBJECT
public:
    FilterOptionTile(QString option, bool selected, QWidget* parent = nullptr);
    QString option() const { return option_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected);

signals:
    void tapped(const QString& option);

protected:
    void tap() override { emit tapped(option_); }
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString option_;
    bool selected_;
};

// The shared body of both sheets: title, hint and one tile per option; a tap marks the option
// and closes the sheet with it.
class APP_EXPORT FilterSheetBase : public QWidget {
    Q_OBJECT
public:
    QStringList options() const { return options_; }
    std::optional<QString> marked() const { return marked_; }
    QList<FilterOptionTile*> tiles() const { return tiles_; }
    FilterOptionTile* tile(const QString& option) const;
    QScrollArea* list() const { return list_; }

signals:
    // The picked option (the sheet has also asked its overlay to close with it).
    void picked(const QString& option);

protected:
    FilterSheetBase(QStringList options, std::optional<QString> marked, QString title, QWidget* parent);
    QVBoxLayout* column() const { return column_; }
    void pick(const QString& option);

private:
    QStringList options_;
    std::optional<QString> marked_;
    QList<FilterOptionTile*> tiles_;
    QVBoxLayout* column_;
    QScrollArea* list_;
};

}  // namespace filter_sheets

// "Response Filter" as a bottom sheet: a grab handle, the title and hint, and a scrolling list
// of tiles filling `height`. It starts with no option marked.
class APP_EXPORT CustomBottomSheet : public filter_sheets::FilterSheetBase {
    Q_OBJECT
public:
    CustomBottomSheet(QStringList options, double height, QString selectedOption, QWidget* parent = nullptr);
    // Shows the sheet; the tapped option, or nothing when it was dismissed.
    static QCoro::Task<std::optional<QString>> show(QWidget* context, QStringList options, QString selectedOption);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Filter" in a dialog: a panel at most 560 wide whose list grows to half the window height and
// then scrolls. It starts with the applied option marked and logs the options when first shown.
class APP_EXPORT CustomBottomSheetWindow : public filter_sheets::FilterSheetBase {
    Q_OBJECT
public:
    CustomBottomSheetWindow(QStringList options, QString selectedOption, QWidget* parent = nullptr);
    static QCoro::Task<std::optional<QString>> show(QWidget* context, QStringList options, QString selectedOption);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int listHeight() const;
    bool logged_ = false;
};
