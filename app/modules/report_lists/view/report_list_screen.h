#pragma once
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class KitTextField;
class ReportsCategoryStore;

// "Solutions": every report group of the student in one flat searchable list (category,
// optionally narrowed to a subcategory and topic, with its date); a row opens the test list of
// the narrowest level it names.
class ReportListScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportListScreen(bool fromHome, QWidget* parent = nullptr);
    // The labels the query lets through, in the store's order.
    QStringList visibleLabels() const;
    void setQuery(const QString& query);
    void openRow(int visibleIndex);
    // The back arrow (shown only from home) and the back request both open the dashboard.
    void requestBack();
    bool hasBackButton() const { return fromHome_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QList<int> visibleIndexes() const;

    bool fromHome_;
    QString query_;
    bool started_ = false;
    QPointer<ReportsCategoryStore> store_;
    QVBoxLayout* column_;
    QWidget* holder_;  // the search field and the body, no wider than the content width
    KitTextField* search_;
    QPointer<QWidget> body_;
};
